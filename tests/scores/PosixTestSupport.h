#pragma once

// What only POSIX has for the scores' tests: the test's body run as another
// user.
#include "tests/scores/ScoresTestSupport.h"

#include <sys/types.h>

#include <functional>
#include <string>

// Permission bits do not stop root, so tests of them run the body in a child
// process that has become nobody; run by an ordinary user, it runs as that
// user. The body's text comes back; a text starting with "skip:" means the
// child could not become nobody.
std::string RunAsPlayer(const std::function<std::string()> &body);
// The user RunAsPlayer runs as.
uid_t PlayerId();
// Runs body as nobody, another user of the machine than the test's own; needs
// root, and says "skip:" with the reason where the test is not root.
std::string RunAsAnotherUser(const std::function<std::string()> &body);
