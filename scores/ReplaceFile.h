#pragma once

#include <cstdint>
#include <span>

// Gives the existing file at path new contents so that, whatever happens
// meanwhile (a crash, a kill, a full disk), it holds either all of its old
// contents or all of the new ones.
//
// The file must be one the caller may write: opening it for writing comes
// first, so a read-only or foreign file fails with "File access denied" and
// stays untouched. A symbolic link stays a link, and its target gets the
// contents. The new contents go to a temporary file beside the target that
// takes the old owner and mode, is synced and is renamed over it, and the
// directory is synced. Where the directory takes no new file, or the new
// file cannot get the old owner, the file is overwritten in place instead.
//
// Raises EInOutError at the step that fails.
void ReplaceFile(const char *path, std::span<const uint8_t> contents);
