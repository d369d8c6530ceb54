#pragma once

#include "toolkit/TypedFile.h"

#include <cstdint>
#include <span>

// ReplaceFile of toolkit/TypedFile.h on Windows. The new contents go to a
// file ".NAME.XXXXXX.new" beside the file, created new, written through to
// the disk and flushed, which then takes the file's place:
// - ReplaceFileCall: ReplaceFileW, which carries the old file's attributes
//   and security over; where the file system cannot do that, MoveFileExW
//   with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
// - RenameOver: MoveFileExW at once, with the old file's attributes.
// A kill leaves at most that file; the next replacement removes it. A file with the read-only attribute, and
// anything but a regular file (a folder, a device, a link or another
// reparse point), fail with "File access denied" and stay as they are.
//
// Wine's ReplaceFileW moves the old file away before it moves the new one
// in, so that a kill between the two leaves no file at all: under Wine
// ReplaceFile(path, contents) renames over.
enum class TReplaceWay { ReplaceFileCall, RenameOver };
TReplaceWay AtomicReplaceWay();
void ReplaceFile(const char *path, std::span<const uint8_t> contents, TReplaceWay way);
