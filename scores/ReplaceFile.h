#pragma once

#include <cstdint>
#include <span>

// Gives the existing file at path new contents so that, whatever happens
// meanwhile (a crash, a kill, a full disk), it holds either all of its old
// contents or all of the new ones.
//
// The file must be one the caller may write: opening it for writing comes
// first, so a read-only or foreign file fails with "File access denied" and
// stays untouched. A file with no write permission bit at all counts as
// read-only for root too, who passes every permission check. A symbolic
// link stays a link, and its target gets the contents.
//
// The new contents go to a file beside the target that takes the old owner
// and mode, is synced and is renamed over it, and the directory is synced.
// That file has no name while it is written, where the file system allows
// (O_TMPFILE), and gets one only for the rename; elsewhere it is named
// ".NAME.XXXXXX.new" from the start. It is locked (flock) for as long as its
// save runs. So a crash leaves at most such a named file, and only in the
// moment before the rename; each replacement removes the ones that no
// running save holds locked, and the ".NAME.XXXXXX" files that older
// versions of the game left, once an hour has passed since they were last
// written. Where the directory takes no new file, or the new file cannot get
// the old owner, the file is overwritten in place instead.
//
// Raises EInOutError at the step that fails.
//
// NamedFromTheStart takes the way of file systems without O_TMPFILE on any
// file system, so that tests see it too.
enum class TNewFileWay { UnnamedWherePossible, NamedFromTheStart };
void ReplaceFile(
    const char *path, std::span<const uint8_t> contents, TNewFileWay way = TNewFileWay::UnnamedWherePossible);
