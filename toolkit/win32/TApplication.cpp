#include "toolkit/TApplication.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Window.h"

namespace {

bool endOnRequests = false;
void (*abruptEnd)() = nullptr;
bool iconWanted = false;

// Windows 10 (1703) on; the manifest says the same for the game, this is for
// programs without it. Looked up at run time, as older systems lack it.
void BePerMonitorDpiAware()
{
    using TSetContext = BOOL(WINAPI *)(DPI_AWARENESS_CONTEXT);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto setContext = user32 ? reinterpret_cast<TSetContext>(
                                reinterpret_cast<void *>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                                   : nullptr;
    if (setContext)
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

} // namespace

LRESULT OnSessionEndMessage(UINT message, WPARAM wParam)
{
    if (message == WM_QUERYENDSESSION) {
        // The game never holds a session up: it saves as it ends.
        if (endOnRequests)
            EndTheSession();
        return TRUE;
    }
    // WM_ENDSESSION. Once it returns, Windows may end the process at any
    // moment, before the loops have wound down.
    if (wParam && endOnRequests) {
        EndTheSession();
        if (abruptEnd)
            abruptEnd();
    }
    return 0;
}

struct TApplication::TPlatform {};

TApplication::TApplication(int &, char **)
    : platform_(std::make_unique<TPlatform>())
{
    // Before the first window, which takes the awareness the process has.
    // Whether a window can be made at all is seen at the first form's.
    BePerMonitorDpiAware();
}

TApplication::~TApplication() = default;

std::string TApplication::Title() { return ApplicationTitle; }

void TApplication::SetTitle(const std::string &title) { ApplicationTitle = title; }

void TApplication::SetIcon(const std::string &)
{
    // The program's own icon resource, in every size it has, whatever the
    // path names (that is the Qt build's compiled-in picture).
    iconWanted = true;
    if (const HWND window = MainWindow()) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(false)));
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(true)));
    }
}

HICON ProgramIcon(bool small)
{
    if (!iconWanted)
        return nullptr;
    // Shared icons stay loaded for the run and are never destroyed.
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(ProgramIconId), IMAGE_ICON,
        GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON), GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON),
        LR_SHARED));
}

// The taskbar groups the program's windows by the program itself. The name
// is the mutex that the program holds from here to its end, the save at its
// end included: its installer and uninstaller find it and wait for the
// player to close the game. The handle is never closed; the system closes
// it when the process is gone, however it ends.
void TApplication::SetDesktopEntry(const std::string &name) { CreateMutexW(nullptr, FALSE, WideText(name).c_str()); }

void RunMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

// Every running message loop ends: a box's as well as the main one, since
// each modal loop that sees the quit message ends and posts it again for the
// loop below it.
void EndEveryEventLoop() { PostQuitMessage(0); }

void TApplication::EndSessionOnTerminationRequests() { endOnRequests = true; }

void TApplication::SetAbruptEndHandler(void (*handler)()) { abruptEnd = handler; }

// The desktop's sessions end through the message loop: nothing is kept
// before.
void TApplication::SetKeepHandler(void (*)()) {}
void TApplication::KeepNow() {}

std::optional<uint32_t> TApplication::TestSeed() { return std::nullopt; }
