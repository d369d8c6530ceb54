#pragma once

#include "toolkit/TForm.h"

// The page is the one window: a form has nothing of its own there beyond
// its menu bar and its client control.
class TFormWindow {};
