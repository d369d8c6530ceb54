/*
 * Hands a local file path to the desktop's default program.
 */
#include "toolkit/ShellOpen.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

void ShellOpen(const std::string &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}
