#include "common/Text1252.h"
