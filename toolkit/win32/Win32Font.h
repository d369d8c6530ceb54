#pragma once

#include "toolkit/TFont.h"

#include <windows.h>
// The canvas has a TextOut of its own; the W function is called by its name.
#undef TextOut

// The GDI font that writes a TFont: the named face at its height, regular
// weight and style, never smoothed. Made at the first use of each face and
// height and kept until the program ends, owned here: a caller selects it
// and selects it out again, and never deletes it.
HFONT FontOf(const TFont &font);
