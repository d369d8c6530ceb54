#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// A path as Qt's calls take it: the file system's bytes, decoded as Qt
// decodes the names it reads from the file system itself.
inline QString QtPath(const std::filesystem::path &path) { return QFile::decodeName(path.c_str()); }
