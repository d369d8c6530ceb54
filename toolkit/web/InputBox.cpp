#include "toolkit/InputBox.h"

#include "toolkit/TApplication.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, OpenInputBox, (const char *caption, const char *prompt, const char *text), {
    LumaroPage.openInputBox(UTF8ToString(caption), UTF8ToString(prompt), UTF8ToString(text));
});
// clang-format on

} // namespace

// A dialog of the page (<dialog>, modal): the rest of the page takes no
// press or choice until it closes; the page may still be hidden meanwhile,
// and the game then keeps what must not be lost.
std::string InputBox(const std::string &caption, const std::string &prompt, const std::string &defaultText)
{
    OpenInputBox(PageText(caption).c_str(), PageText(prompt).c_str(), PageText(defaultText).c_str());
    for (;;) {
        const TPageEvent event = NextPageEvent();
        if (event.Kind == TPageEventKind::DialogClosed)
            return event.Id == 1 ? DialogText() : defaultText;
        if (event.Kind == TPageEventKind::Hidden)
            TApplication::KeepNow();
    }
}
