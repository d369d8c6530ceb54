// Preloaded into the game by the end-to-end tests: notes every sleep of 50 ms
// or more in the file that LUMARO_SLEEP_LOG names, one line "sleep <ms>", so
// that a test sees whether the pause at shut-down ran.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void Note(const timespec *request)
{
    const char *log = std::getenv("LUMARO_SLEEP_LOG");
    if (!request || !log)
        return;
    const long ms = request->tv_sec * 1000 + request->tv_nsec / 1000000;
    if (ms < 50)
        return;
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char line[40];
    const int n = std::snprintf(line, sizeof line, "sleep %ld\n", ms);
    (void)!::write(fd, line, static_cast<size_t>(n));
    ::close(fd);
}

} // namespace

extern "C" int nanosleep(const timespec *request, timespec *remaining)
{
    using TReal = int (*)(const timespec *, timespec *);
    static const auto real = reinterpret_cast<TReal>(::dlsym(RTLD_NEXT, "nanosleep"));
    Note(request);
    return real(request, remaining);
}

extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec *request, timespec *remaining)
{
    using TReal = int (*)(clockid_t, int, const timespec *, timespec *);
    static const auto real = reinterpret_cast<TReal>(::dlsym(RTLD_NEXT, "clock_nanosleep"));
    if (!(flags & TIMER_ABSTIME))
        Note(request);
    return real(clock, flags, request, remaining);
}
