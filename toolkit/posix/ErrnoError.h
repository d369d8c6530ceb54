#pragma once

#include "toolkit/EInOutError.h"

// The error of a failed system call, named after its errno value.
EInOutError ErrnoError(int errorNumber);
