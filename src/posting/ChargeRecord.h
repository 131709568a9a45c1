#pragma once
// The ledger record lives in core (the record files move ledgers when families change).
#include "core/ChargeRecord.h"
