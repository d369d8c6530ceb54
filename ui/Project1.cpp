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

    TApplication::CreateForm<TForm1>();
    // At the end of the message loop the window is hidden and destroyed,
    // which saves the high scores.
    TApplication::Run();
    return 0;
}
