#pragma once

// Loads the common controls, in the version the program's manifest asks for
// (6), and registers their window classes; the first call only. The prompt's
// field and buttons and the boxes take the system's look from them. Called
// before the first of those rather than at start-up, which the library
// would slow down and make larger.
void UseCommonControls();
