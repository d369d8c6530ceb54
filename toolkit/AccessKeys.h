#pragma once

#include <QList>
#include <QStringList>

class QAction;

// Picks one access key for each caption of one menu, distinct within that
// menu (ignoring case): the first free initial of a word, else the first
// free letter or digit. Returns the captions with '&' before the chosen
// character and any literal '&' doubled; a caption with no free character
// gets no key.
QStringList WithAccessKeys(const QStringList &captions);

// Applies WithAccessKeys to the plain captions of the given actions (one
// menu's items, or the menu bar's menus). Separators are skipped.
void AssignAccessKeys(const QList<QAction *> &actions);
