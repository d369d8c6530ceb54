#pragma once

#include <filesystem>
#include <type_traits>

// A path as the W functions of Windows take it. std::filesystem keeps a path
// on Windows in the system's own UTF-16, so the text goes through unchanged;
// a narrow step would lose every name outside ASCII, since path::string() is
// UTF-8 and a path made from a std::string reads it in the ANSI code page.
static_assert(std::is_same_v<std::filesystem::path::value_type, wchar_t>);

inline const wchar_t *WidePath(const std::filesystem::path &path) { return path.c_str(); }
