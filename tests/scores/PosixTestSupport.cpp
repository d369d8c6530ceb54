/*
 * Runs a test's body in a forked child, as nobody when the test is root, and returns its text
 * through a pipe. The child leaves by _exit, so it never goes on into the parent's remaining
 * tests.
 */
#include "tests/scores/PosixTestSupport.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t NobodyId = 65534;

} // namespace

uid_t PlayerId() { return ::geteuid() == 0 ? NobodyId : ::geteuid(); }

std::string RunAsPlayer(const std::function<std::string()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::string("skip:no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        // Groups go before the user id, since after setuid the process may no longer change them.
        // The last setuid(0) has to fail, which shows that root cannot be regained.
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0 || ::setuid(0) == 0))
            text = std::string("skip:cannot become nobody: ") + std::strerror(errno);
        else
            text = body();
        (void)!::write(channel[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    // Drains the pipe before waitpid, otherwise a child with a long text would block on a full
    // pipe.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child died: " + text;
    return text;
}

std::string RunAsAnotherUser(const std::function<std::string()> &body)
{
    if (::geteuid() != 0)
        return "skip:needs root to act as a second user";
    return RunAsPlayer(body);
}
