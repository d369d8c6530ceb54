#include "toolkit/ShellOpen.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, OpenInNewTab, (const char *path), {
    try {
        LumaroPage.openFile(FS.readFile(UTF8ToString(path)), UTF8ToString(path));
    } catch (error) {
        console.error(error);
    }
});
// clang-format on

} // namespace

// The browser's program for a file is a tab of its own: the file's bytes
// open there, as text where its name ends in .txt. Nothing is reported
// when the file cannot be read.
void ShellOpen(const std::filesystem::path &path) { OpenInNewTab(path.string().c_str()); }
