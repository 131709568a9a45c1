// The platform interfaces are pure; their out-of-line anchors keep one copy of each vtable.
#include "platform/Platform.h"
