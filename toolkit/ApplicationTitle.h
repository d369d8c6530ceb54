#pragma once

#include <string>

// The application's title, where the file steps (lumaro_files, which link no
// class library) reach it too: TApplication::SetTitle keeps it here, and the
// lines that the file steps write to standard error begin with it. Empty
// until it is set.
inline std::string ApplicationTitle;
