/*
 * Reads a whole file; an empty one gives an empty vector, not nullopt.
 */
#include "toolkit/FileBytes.h"

#include <QFile>

std::optional<std::vector<uint8_t>> FileBytes(const std::string &path)
{
    // Qt opens its compiled-in resources (":/...") like files.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself; a partial read shows only here.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
