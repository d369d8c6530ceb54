#pragma once

#include "toolkit/TForm.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The program's application object: the connection to the desktop, the
// title, the main form, the message loop, and the end of a session on the
// system's request. There is one per process; main makes it before any
// window and keeps it until the last window is gone. The static members
// reach the platform's application object whoever made it.
class TApplication {
public:
    // Ends the program with status 1 and a line on standard error when no
    // window can be opened (no display, or an unknown display given).
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Names the taskbar button and captions the windows, the error box and
    // the lines on standard error.
    static std::string Title();
    static void SetTitle(const std::string &title);
    // The icon of every window, from a file or a compiled-in picture.
    static void SetIcon(const std::string &path);
    // Lets docks match the windows to the installed desktop entry of this
    // name. On Windows, which has no such entry, the name tells the
    // program's installer that the program runs.
    static void SetDesktopEntry(const std::string &name);

    // Makes the main form, which the application owns from then on: its
    // constructor runs as the form is made. Once.
    template <typename TMainForm> static TMainForm &CreateForm()
    {
        auto form = std::make_unique<TMainForm>();
        TMainForm &made = *form;
        AdoptMainForm(std::move(form));
        return made;
    }
    // Shows the main form centred on the screen and runs the message loop
    // until Terminate or the end of the session; then hides the main form
    // and destroys it, so that what its destruction does (the game's save)
    // is done before Run returns, on a platform whose program never ends as
    // well as on one whose does. A request to end the session that came
    // while the form was made skips the showing and the loop.
    static void Run();
    // Ends the message loop once control is back in it.
    static void Terminate();

    // Makes SIGTERM, SIGINT and SIGHUP end the session the way Exit does,
    // whatever is on screen, so that the window is destroyed normally and
    // whatever it saves is saved: a Ctrl+C in the terminal, a logout or a
    // service stop must not wait for a person who is not there.
    //
    // On a request every message loop ends, and with them the boxes that are
    // open: an input box as if its close button had been pressed, so its
    // caller enters its default answer; an error box as if OK had been
    // pressed, its text going to standard error. From then on error boxes
    // only write to standard error (so a save that fails at shut-down does
    // not hold the process).
    //
    // The same signal a second time ends the program at once, even in the
    // middle of a save: the person sending it will not wait.
    //
    // On Windows the request is the end of the Windows session (a log off or
    // a shut-down: WM_QUERYENDSESSION, which the program never refuses, then
    // WM_ENDSESSION); closing the window (taskkill without /F) is a close.
    //
    // Call once, after the application object exists.
    static void EndSessionOnTerminationRequests();
    // True once a termination request has been handled. A request that
    // arrives while the window is being created (an error box may be open
    // then) cannot end a message loop that has not started: Run checks this
    // before it runs one.
    static bool TerminationRequested();

    // Some ends of a session do not come back to the message loop, so the
    // windows are never destroyed: Qt ends the process with exit() from
    // inside the loop when the connection to the display breaks (a logout),
    // and Windows may end it at any moment once it has said that the session
    // ends (WM_ENDSESSION). The handler runs then, first: it does what must
    // not be lost and ends the process itself. It may also run at a normal
    // exit, after the windows are gone. Call once, before any window exists.
    static void SetAbruptEndHandler(void (*handler)());

    // A browser's page can be closed, or thrown away while it is hidden,
    // with no word to the program: there the handler keeps what must not be
    // lost, and the program goes on. The browser runs it whenever the page
    // is hidden and whenever the game calls KeepNow; the desktop, whose
    // sessions end through the message loop or the abrupt end above, runs
    // it never.
    static void SetKeepHandler(void (*handler)());
    static void KeepNow();

    // The seed of the games that a test's harness asks for, so that it can
    // play a game it knows; none for a player. Only a browser's page can be
    // given one, and only by a script that runs before the page's own (a
    // test driver's): no address, setting or stored file gives one.
    static std::optional<uint32_t> TestSeed();

private:
    static void AdoptMainForm(std::unique_ptr<TForm> form);

    struct TPlatform;
    std::unique_ptr<TPlatform> platform_;
};
