#include "toolkit/ErrorBox.h"
#include "toolkit/MessageLoop.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/qt/QtForm.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What happened to the main form, in order.
std::vector<std::string> events;

class TWatchedForm : public TForm {
public:
    TWatchedForm() { events.push_back("made"); }
    ~TWatchedForm() override
    {
        events.push_back(WidgetOf(*this)->isVisible() ? "destroyed shown" : "destroyed hidden");
    }
};

// Each case runs in a process of its own (ctest), as a program runs once.
TEST(Application, RunShowsTheMainFormAndDestroysItHiddenWhenTheLoopEnds)
{
    events.clear();
    TWatchedForm &form = TApplication::CreateForm<TWatchedForm>();
    QTimer::singleShot(0, [&form] {
        events.push_back(WidgetOf(form)->isVisible() ? "shown" : "not shown");
        TApplication::Terminate();
    });

    TApplication::Run();

    EXPECT_EQ(events, (std::vector<std::string> {"made", "shown", "destroyed hidden"}));
}

// A request to end that came while the form was made (with the error box of
// a failed load open) ends the run before the window opens; the form is
// destroyed all the same, and what it saves is saved.
TEST(Application, EndOfTheSessionBeforeRunDestroysTheFormUnshown)
{
    events.clear();
    TApplication::CreateForm<TWatchedForm>();
    EndTheSession();
    QTimer::singleShot(0, [] { events.push_back("loop ran"); });

    TApplication::Run();

    EXPECT_EQ(events, (std::vector<std::string> {"made", "destroyed hidden"}));
    EXPECT_TRUE(TApplication::TerminationRequested());
    EXPECT_TRUE(ErrorBoxesUnattended());
}

} // namespace
