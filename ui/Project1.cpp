#include "toolkit/TApplication.h"
#include "ui/ShutdownSignals.h"
#include "ui/TForm1.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // The application's title: it names the taskbar button and captions the
    // window and the error box.
    TApplication::SetTitle("Lumaro");
    TApplication::SetDesktopEntry(LUMARO_APP_ID);
    // One size, sharp in a taskbar at scales 1 and 2: each size more is
    // decoded at start-up and sent to the X server. Docks take the desktop
    // entry's icons, which the entry's name links.
    TApplication::SetIcon(":/assets/icons/lumaro-48.png");
    TApplication::EndSessionOnTerminationRequests();
    SaveWhenTheSessionIsCutShort([] { return Form1 != nullptr; });

    // Leaving this scope destroys the window, which saves the high scores.
    TForm1 form;
    // A termination request while the window was being created (with the
    // error box of a failed load open) ends the run before it opens.
    if (TApplication::TerminationRequested())
        return 0;
    form.CentreOnScreen();
    form.Show();
    TApplication::Run();
    return 0;
}
