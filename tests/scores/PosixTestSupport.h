#pragma once

// What only POSIX has for the scores' tests: the test's body run as a player
// without root's powers, or as another user of the machine. What a test
// needs of the machine is tried, never guessed from the user id: where it
// cannot be had, the text that comes back starts with "skip:" and says what
// is missing.
#include "tests/scores/ScoresTestSupport.h"

#include <sys/types.h>

#include <functional>
#include <string>

// The user that tests take for a second user of the machine.
inline constexpr uid_t NobodyId = 65534;

// Permission bits do not stop root, nor root in a user namespace, so tests
// of them run the body in a child process without those powers: one that
// has become nobody where the test may become another user, and otherwise
// one that has dropped every capability (an ordinary user has none to
// drop). The body's text comes back.
std::string RunAsPlayer(const std::function<std::string()> &body);
// The user RunAsPlayer runs as.
uid_t PlayerId();
// Runs body as user, in user's own group alone: a user of the machine other
// than the test's own, which the test must be able to become.
std::string RunAsUser(uid_t user, const std::function<std::string()> &body);
std::string RunAsAnotherUser(const std::function<std::string()> &body);

// Whether this process passes every permission check, as root does: it can
// open a file without any permission bit for writing.
bool PassesPermissionChecks();
