#pragma once

#include "toolkit/EInOutError.h"

#include <cstdint>

// The error of a failed Windows call, named after its GetLastError code:
// the causes the classic runtime numbers (file not found, access denied, a
// full disk, the end of the file) with its texts, any other code with
// Windows' own English text.
EInOutError LastError(uint32_t code);
