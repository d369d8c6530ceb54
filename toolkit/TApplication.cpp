#include "toolkit/TApplication.h"

#include "toolkit/ErrorBox.h"
#include "toolkit/MessageLoop.h"

namespace {

bool terminationRequested = false;
std::unique_ptr<TForm> mainForm;

} // namespace

// The one place a session ends on a request. An input box that is open
// then returns "closed" and its caller enters the default answer before
// control comes back to the message loop.
void EndTheSession()
{
    if (terminationRequested)
        return;
    terminationRequested = true;
    SetErrorBoxesUnattended(true);
    EndEveryEventLoop();
}

bool TApplication::TerminationRequested() { return terminationRequested; }

void TApplication::AdoptMainForm(std::unique_ptr<TForm> form) { mainForm = std::move(form); }

void TApplication::Run()
{
    if (!mainForm)
        return;
    if (!terminationRequested) {
        mainForm->CentreOnScreen();
        mainForm->Show();
        RunMessageLoop();
    }
    mainForm->Hide();
    mainForm.reset();
}
