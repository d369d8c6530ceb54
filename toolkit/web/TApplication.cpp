#include "toolkit/TApplication.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/EInOutError.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/web/FileStore.h"
#include "toolkit/web/WebImage.h"
#include "toolkit/web/WebMenu.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// The folder the game runs in, which the page's store keeps (FileStore.h),
// and the help that the build compiles in, put there as the launcher of the
// desktop puts it beside the scores.
constexpr const char *GamesFolder = "/lumaro";
constexpr const char *BuiltInHelp = "/help/readme.txt";
constexpr const char *HelpName = "readme.txt";

bool terminated = false;
void (*keepHandler)() = nullptr;

// clang-format off
EM_JS(void, TellPageTitle, (const char *text), {
    LumaroPage.setTitle(UTF8ToString(text));
});

EM_JS(void, TellPageStarted, (int kept), {
    LumaroPage.started(!!kept);
});

EM_JS(void, TellPageEnded, (), {
    LumaroPage.ended();
});

EM_JS(double, PageTestSeed, (), {
    const seed = globalThis.lumaroTestSeed;
    return Number.isInteger(seed) && seed >= 0 && seed <= 4294967295 ? seed : -1;
});
// clang-format on

std::string Contents(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store keeps the whole folder, the help with it: the help that an
// older site left there would come back with the next save's reading of the
// store, so the store takes this site's (that file alone: a save of another
// tab may be on its way to the scores).
void PutHelpInPlace()
{
    const std::string help = Contents(BuiltInHelp);
    if (Contents(HelpName) == help)
        return;
    std::ofstream(HelpName, std::ios::binary | std::ios::trunc) << help;
    try {
        PushFile(HelpName, std::nullopt);
    } catch (const EInOutError &) {
        // The page's copy serves this visit.
    }
}

} // namespace

struct TApplication::TPlatform {};

TApplication::TApplication(int &, char **)
    : platform_(std::make_unique<TPlatform>())
{
    const bool kept = OpenFileStore(GamesFolder);
    std::filesystem::current_path(GamesFolder);
    PutHelpInPlace();
    TellPageStarted(kept);
}

// Past the program's end the page stays: it says that the game has ended
// and offers to start it again.
TApplication::~TApplication()
{
    PaintPage();
    TellPageEnded();
}

std::string TApplication::Title() { return ApplicationTitle; }

void TApplication::SetTitle(const std::string &title)
{
    ApplicationTitle = title;
    TellPageTitle(PageText(title).c_str());
}

// The page's icons are its manifest's.
void TApplication::SetIcon(const std::string &) {}

void TApplication::SetDesktopEntry(const std::string &) {}

// The browser's own loop runs the page; the game waits in it, nested
// (NextPageEvent), for as long as it runs.
void RunMessageLoop()
{
    terminated = false;
    while (!terminated) {
        const TPageEvent event = NextPageEvent();
        switch (event.Kind) {
        case TPageEventKind::Press:
            if (TWebImageView *view = ShownOnPage())
                view->Press(event);
            break;
        case TPageEventKind::MenuChoice:
            if (TMenuItem *item = MenuItemById(event.Id))
                item->Click();
            break;
        case TPageEventKind::Hidden:
            TApplication::KeepNow();
            break;
        case TPageEventKind::DialogClosed:
        case TPageEventKind::Layout:
            break;
        }
    }
}

// No browser asks a page to end (EndSessionOnTerminationRequests), so
// nothing calls this but the shared end of a session: the message loop ends
// at its next event.
void EndEveryEventLoop() { terminated = true; }

void TApplication::Terminate() { terminated = true; }

// No browser asks a page to end: a closed or discarded page simply goes.
// What must not be lost is kept as the game goes (SetKeepHandler).
void TApplication::EndSessionOnTerminationRequests() {}

void TApplication::SetAbruptEndHandler(void (*)()) {}

void TApplication::SetKeepHandler(void (*handler)()) { keepHandler = handler; }

void TApplication::KeepNow()
{
    if (keepHandler)
        keepHandler();
}

std::optional<uint32_t> TApplication::TestSeed()
{
    const double seed = PageTestSeed();
    if (seed < 0)
        return std::nullopt;
    return static_cast<uint32_t>(seed);
}
