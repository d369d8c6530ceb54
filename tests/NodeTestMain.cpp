#include <gmock/gmock.h>

#include <cstdlib>

// The main of every test under node. A program built with Asyncify may end
// its main after a wait, and Emscripten then loses main's result: the
// status goes through exit() instead, or a failing test would end with 0.
int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
