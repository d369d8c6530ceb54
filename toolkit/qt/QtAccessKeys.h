#pragma once

#include <QAction>
#include <QList>

// Applies WithAccessKeys to the plain captions of the given actions (one
// menu's items, or the menu bar's menus). Separators are skipped.
void AssignAccessKeys(const QList<QAction *> &actions);
