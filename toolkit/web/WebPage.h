#pragma once

#include <cstdint>
#include <string>

// The page the game lives in (page/page.js): the C++ half of its events and
// of what the platform shows there. The program's one thread runs until it
// waits; every wait lets the browser run and comes back with the page's next
// event, through Asyncify, as a desktop's nested event loop would.

class TWebImageView;

// Layout, the room the page has for the play area, never leaves
// NextPageEvent: it fits the play area to the page there.
enum class TPageEventKind { Press = 1, MenuChoice = 2, Hidden = 3, DialogClosed = 4, Layout = 5 };

struct TPageEvent {
    TPageEventKind Kind;
    // A press: where, in the page's CSS pixels, and where the play area's
    // corner was, at that ratio of device pixels and block of device pixels
    // per picture pixel. A layout: the room in X and Y, at the ratio.
    double X = 0, Y = 0, Left = 0, Top = 0, Ratio = 1;
    int32_t Block = 1;
    // A menu choice: the item's number. A closed dialog: 1 for OK.
    int32_t Id = 0;
};

// Puts every changed picture on the page, then waits for the next event.
TPageEvent NextPageEvent();
// Puts every changed picture on the page; every wait does so first.
void PaintPage();

// The control the page shows, or none.
void ShowOnPage(TWebImageView *control);
TWebImageView *ShownOnPage();

// The text a closed dialog's field held, as the game's Windows-1252 bytes.
std::string DialogText();

// The game's Windows-1252 text as UTF-8 for the page, and back ('?' for a
// character the code page lacks).
std::string PageText(const std::string &gameText);
std::string GameText(const std::string &pageText);
