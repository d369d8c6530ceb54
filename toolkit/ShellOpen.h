#pragma once

#include <filesystem>

// Opens a file with the program the desktop associates with its kind, as a
// double click on it would, and returns at once. Nothing is reported when no
// program opens it.
void ShellOpen(const std::filesystem::path &path);
