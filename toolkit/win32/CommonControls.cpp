#include "toolkit/win32/CommonControls.h"

#include <windows.h>

#include <commctrl.h>

void UseCommonControls()
{
    static const bool loaded = [] {
        using TInitialise = BOOL(WINAPI *)(const INITCOMMONCONTROLSEX *);
        // Never freed: the classes it registers live in it. Loaded within the
        // manifest's activation context, the name finds version 6.
        const HMODULE library = LoadLibraryW(L"comctl32.dll");
        const FARPROC found = library ? GetProcAddress(library, "InitCommonControlsEx") : nullptr;
        const auto initialise = reinterpret_cast<TInitialise>(reinterpret_cast<void (*)()>(found));
        INITCOMMONCONTROLSEX controls {};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES;
        return initialise && initialise(&controls);
    }();
    static_cast<void>(loaded);
}
