#pragma once

#include "toolkit/TColor.h"

// The plain colours the toolkit's and the window's tests paint and look for.
inline constexpr TColor Black {0, 0, 0};
inline constexpr TColor White {255, 255, 255};
inline constexpr TColor Red {200, 30, 30};
inline constexpr TColor Blue {20, 20, 220};
inline constexpr TColor Ruby {250, 85, 104};
