/*
 * Blocks only the calling thread, for at least the given time.
 */
#include "toolkit/Sleep.h"

#include <chrono>
#include <thread>

void Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
