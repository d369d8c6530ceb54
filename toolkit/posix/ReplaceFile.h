#pragma once

#include "toolkit/TypedFile.h"
#include "toolkit/posix/FileDescriptor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <sys/stat.h>
#include <time.h>

// Files that another user can reach are handled as the kernel's
// protected_symlinks handles them in sticky folders, here in every folder:
// a symbolic link is followed only when the effective user owns it, and any
// other link on the way fails with "File access denied".

// The folder that path leads to and the last name in it, which need not
// exist. Every later step works through this one handle, so a folder swapped
// for a link meanwhile changes nothing.
struct TFileInFolder {
    TFileDescriptor Folder;
    std::string Name;
};
TFileInFolder FollowOwnLinks(const char *path);

// ReplaceFile and CreateFile of toolkit/TypedFile.h, on POSIX:
//
// The file must be one the caller may write: opening it for writing comes
// first, so a read-only or foreign file stays untouched. A file with no
// write permission bit at all counts as read-only for root too, who passes
// every permission check. A link of the player stays a link, and its target
// gets the contents.
//
// The new contents go to a file beside the target that takes the old owner
// and mode (where the file system keeps them), is synced and is renamed over
// it, and the folder is synced. That file has no name while it is written,
// where the file system allows (O_TMPFILE), and gets one only for the
// rename; elsewhere it is named ".NAME.XXXXXX.new" from the start. It is
// locked (flock) for as long as its save runs. So a kill leaves at most such
// a named file, and each replacement removes the ones of the caller's own
// that no running save holds, and the second name of the file itself that a
// killed CreateFile leaves.
//
// A file that the new file cannot take the owner of (another user's table
// that the player may write) is overwritten in place instead, and so is a
// file in a folder that takes no new file; but only a regular file of one
// name, as fstat on the descriptor to be written shows it. A file with a
// second name is never written in place: where the folder takes a new file,
// the player's own new file takes this name and the other name keeps its
// bytes; where it does not, "File access denied" and nothing is written.
//
// The default file of CreateFile is written under a name ".NAME.XXXXXX.new"
// (O_CREAT | O_EXCL | O_NOFOLLOW) and linked into place; a folder there
// fails with "Is a directory".
//
// NamedFromTheStart takes the way of file systems without O_TMPFILE on any
// file system, so that tests see it too; ReplaceFile(path, contents) is
// UnnamedWherePossible.
enum class TNewFileWay { UnnamedWherePossible, NamedFromTheStart };
void ReplaceFile(const char *path, std::span<const uint8_t> contents, TNewFileWay way);

// Which file a save read and how it stood: another save's rename gives the
// name another file, and its writing in place changes the size or the time
// of the last change.
struct TFileVersion {
    dev_t Device;
    ino_t Inode;
    off_t Size;
    timespec Modified;
};
TFileVersion VersionOf(const struct stat &status);
bool operator==(const TFileVersion &a, const TFileVersion &b);

// As above, with one more look at the file right before the new file takes
// its place (or before it is written in place): where seen is given and the
// file no longer is that version, nothing changes and the result is false.
bool ReplaceFile(
    const char *path, std::span<const uint8_t> contents, TNewFileWay way, const std::optional<TFileVersion> &seen);

// Runs, where set, inside a replacement once the new file is written and
// synced, before that last look and the rename: tests set it to hold a save
// up there as a slow disk or a stopped game would. The game never sets it.
extern void (*WhileTheNewFileWaits)();
