#include "toolkit/FileBytes.h"

#include <fstream>
#include <iterator>

// The files compiled in (":/assets/...") are files of the module's own file
// system, under the same name without the colon (assets/CMakeLists.txt).
std::optional<std::vector<uint8_t>> FileBytes(const std::string &path)
{
    std::ifstream in(path.starts_with(":/") ? path.substr(1) : path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}
