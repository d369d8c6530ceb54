#pragma once

#include <cstdint>

// Holds the calling thread for the given time; the windows do not repaint
// meanwhile.
void Sleep(uint32_t milliseconds);
