#pragma once
// The transaction record lives in core (the record files use it as well as posting).
#include "core/TransactionRecord.h"
