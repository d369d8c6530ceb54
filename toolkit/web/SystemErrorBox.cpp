/*
 * Shows an error in a dialog of the page and waits in an event loop of its own until it closes, or
 * writes the error to stderr after the application's title.
 */
#include "toolkit/SystemErrorBox.h"

#include "toolkit/TApplication.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

#include <cstdio>

namespace {

// clang-format off
EM_JS(void, OpenErrorBox, (const char *caption, const char *text), {
    LumaroPage.openErrorBox(UTF8ToString(caption), UTF8ToString(text));
});
// clang-format on

} // namespace

void ShowSystemErrorBox(const std::string &text)
{
    OpenErrorBox(PageText(TApplication::Title()).c_str(), PageText(text).c_str());
    for (;;) {
        const TPageEvent event = NextPageEvent();
        if (event.Kind == TPageEventKind::DialogClosed)
            return;
        // Presses and menu choices that arrive here are dropped, but a page being hidden still
        // runs the keep handler.
        if (event.Kind == TPageEventKind::Hidden)
            TApplication::KeepNow();
    }
}

// The browser's console.
void WriteErrorLine(const std::string &text)
{
    std::fprintf(stderr, "%s: %s\n", PageText(TApplication::Title()).c_str(), PageText(text).c_str());
}
