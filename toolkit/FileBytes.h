#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes of a file of the game, read whole: one on disk, or one compiled
// into the program, named ":/assets/..." (each platform carries those its
// own way: Qt's resources, the program's RCDATA on Windows). Nothing when it
// cannot be read. The platform's own.
std::optional<std::vector<uint8_t>> FileBytes(const std::string &path);
