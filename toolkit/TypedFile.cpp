/*
 * Prints the save lock's timeout warning through standard C++ alone, so platform implementations
 * can share it.
 */
#include "toolkit/TypedFile.h"

#include "toolkit/ApplicationTitle.h"

#include <cstdio>

void TSaveLock::SayItGoesOnWithoutTheLock(const char *path)
{
    std::fprintf(
        stderr, "%s: %s stayed locked by another program; saving without the lock.\n", ApplicationTitle.c_str(), path);
}
