#pragma once

#include <QImage>

// The 300 x 200 background picture: the title-screen board art in
// (0,0)-(200,200) and the side panel in (200,0)-(300,200).
QImage DrawBackground();
