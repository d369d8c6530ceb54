#include "toolkit/Sleep.h"

#include <windows.h>

// The toolkit's Sleep takes a uint32_t, Windows' a DWORD: two overloads,
// and the game, which sees only the toolkit's, calls that one.
void Sleep(uint32_t milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }
