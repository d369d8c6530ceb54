#include "toolkit/Sleep.h"

#include "toolkit/web/WebPage.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(void, WaitFor, (unsigned milliseconds), {
    await new Promise(done => setTimeout(done, milliseconds));
});
// clang-format on

} // namespace

// The browser runs meanwhile; a wait that spun would hold its one thread.
void Sleep(uint32_t milliseconds)
{
    PaintPage();
    WaitFor(milliseconds);
}
