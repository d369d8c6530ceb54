#pragma once

#include <QByteArray>

// lumaro.ico, the Windows program's icon: the program's icon at 16, 32, 48
// and 256 pixels, with the 16-colour window icon as the 32 x 32.
QByteArray DrawWindowsIcon();
