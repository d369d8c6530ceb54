#include "toolkit/TypedFile.h"

#include <sys/stat.h>

// The same on POSIX and in the browser, whose file system answers stat as
// POSIX does.
bool FileExists(const char *path)
{
    struct stat status;
    return ::stat(path, &status) == 0 && !S_ISDIR(status.st_mode);
}
