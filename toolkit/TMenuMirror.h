#pragma once

class TMenuItem;

// What a platform shows of a menu bar (TMainMenu): it hears of each item as
// it is added at the end of its menu and of every change of what an item
// shows (TMenuItem::ShownCaption, Enabled, Checked, Default), and calls the
// item's Click when the player chooses it. The bar owns it; items are never
// removed before the bar goes.
class TMenuMirror {
public:
    virtual ~TMenuMirror() = default;

    virtual void Added(TMenuItem &item) = 0;
    virtual void Changed(const TMenuItem &item) = 0;
};
