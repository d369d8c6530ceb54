/*
 * Runs a test's body in a forked child that first gives up its powers, and brings the body's text
 * back through a pipe. The change of user or capabilities happens in the child alone, so the test
 * process keeps its own. Text starting with "skip:" means that the body never ran.
 */
#include "tests/scores/PosixTestSupport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs become, then body, in a child; become's text, when it is not empty,
// says what the child could not do.
std::string RunInAChild(const std::function<std::string()> &become, const std::function<std::string()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::string("skip:no pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string text = become();
        text = text.empty() ? body() : "skip:" + text;
        (void)!::write(channel[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    // Read to the end before waiting: a child with more text than the pipe holds would block in
    // write and never exit.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child died: " + text;
    return text;
}

std::string Become(uid_t user)
{
    const gid_t group = static_cast<gid_t>(user);
    // The groups go first, since after setuid an ordinary user may no longer change them.
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
        return "cannot become user " + std::to_string(user) + ": " + std::strerror(errno);
    // Succeeds only if some user id of root's was left to the process.
    if (::setuid(0) == 0)
        return "user " + std::to_string(user) + " could become root again";
    return "";
}

std::string DropEveryCapability()
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return std::string("cannot drop the capabilities: ") + std::strerror(errno);
    return "";
}

std::string BecomeNobody() { return Become(NobodyId); }

bool CanBecomeNobody()
{
    // Tried once and remembered. A failed try returns text starting with "skip:", which is not
    // "yes".
    static const bool can = RunInAChild(BecomeNobody, [] { return std::string("yes"); }) == "yes";
    return can;
}

} // namespace

uid_t PlayerId() { return CanBecomeNobody() ? NobodyId : ::geteuid(); }

std::string RunAsPlayer(const std::function<std::string()> &body)
{
    return RunInAChild(CanBecomeNobody() ? BecomeNobody : DropEveryCapability, body);
}

std::string RunAsUser(uid_t user, const std::function<std::string()> &body)
{
    return RunInAChild([user] { return Become(user); }, body);
}

std::string RunAsAnotherUser(const std::function<std::string()> &body) { return RunInAChild(BecomeNobody, body); }

bool PassesPermissionChecks()
{
    char name[] = "/tmp/lumaro-permission-probe-XXXXXX";
    const int made = ::mkstemp(name);
    if (made < 0)
        return false;
    ::close(made);
    ::chmod(name, 0);
    // With mode 0 even the owner is refused, unless the process overrides permission bits.
    const int opened = ::open(name, O_WRONLY | O_CLOEXEC);
    ::unlink(name);
    if (opened < 0)
        return false;
    ::close(opened);
    return true;
}
