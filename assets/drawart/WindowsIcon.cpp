/*
 * Draws the icon separately at four sizes and packs them into ICO bytes.
 */
#include "assets/drawart/WindowsIcon.h"

#include "assets/drawart/IcoFile.h"
#include "assets/drawart/Icon.h"

QByteArray DrawWindowsIcon() { return EncodeIco({DrawIcon(16), DrawIcon(32), DrawIcon(48), DrawIcon(256)}); }
