/*
 * Opens a local path with the desktop's handler, ignoring openUrl's result.
 */
#include "toolkit/ShellOpen.h"

#include "toolkit/qt/QtPath.h"

#include <QDesktopServices>
#include <QUrl>

void ShellOpen(const std::filesystem::path &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(QtPath(path))); }
