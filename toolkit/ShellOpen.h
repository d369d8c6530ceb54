#pragma once

#include <string>

// Opens a file with the program the desktop associates with its kind, as a
// double click on it would, and returns at once. The path is in the file
// system's own encoding. Nothing is reported when no program opens it.
void ShellOpen(const std::string &path);
