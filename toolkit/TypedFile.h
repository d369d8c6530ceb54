#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// The steps of a typed file of the game (the high-score file), each done by
// the platform's own calls. Every step that fails raises EInOutError
// (toolkit/EInOutError.h), with the text of its cause.
//
// Files that another user can reach are handled with care: on POSIX a
// symbolic link is followed only when the effective user owns it (the rule
// of the kernel's protected_symlinks, here in every folder), and any other
// link on the way fails with "File access denied".

// Whether something other than a folder has the name path.
bool FileExists(const char *path);

// Reads the player's own file at path until data is full or the file ends;
// done counts the bytes read, also when a read fails.
void ReadOwnFile(const char *path, std::span<uint8_t> data, size_t &done);

// How long a save waits for another game's save to finish: as long as a
// save can take on a slow or busy disk, and not for ever on a game that has
// been stopped in the middle of its save.
inline constexpr std::chrono::seconds SaveLockWait {10};

// The exclusive lock that one save of the file at path holds against the
// saves of other games, from its reading of the file to its replacement.
// It waits at most SaveLockWait for another game's lock; after that it goes
// on without it and says so on standard error, in a line that begins with
// the application's title. Something there that is neither a regular file
// nor nothing fails with "File access denied".
class TSaveLock {
public:
    explicit TSaveLock(const char *path);
    ~TSaveLock();
    TSaveLock(const TSaveLock &) = delete;
    TSaveLock &operator=(const TSaveLock &) = delete;

    // Reads the file as it is now, as ReadOwnFile does, and notes which file
    // it read and how that stood. Where the lock found no file it could
    // open, this fails.
    void Read(std::span<uint8_t> data, size_t &done);

    // ReplaceFile(path, contents), done only while path still names the file
    // that the last Read read, as it stood then: that is looked at once more
    // right before the new file takes its place. Where another save (one
    // that went on without the lock) has replaced or rewritten the file
    // since, it changes nothing and returns false: the caller reads the file
    // again. Where no Read noted a file, whatever is there is replaced.
    bool Replace(std::span<const uint8_t> contents) const;

private:
    // The line on standard error of a save that goes on without the lock.
    static void SayItGoesOnWithoutTheLock(const char *path);

    // The platform's own: on POSIX the locked file, on Windows a mutex
    // named after the file; and what the last Read saw.
    struct TState;
    std::unique_ptr<TState> state_;
};

// Gives the existing regular file at path new contents so that, whatever
// happens meanwhile (a crash, a kill, a full disk), it holds either all of
// its old contents or all of the new ones, and leaves no file behind after
// a failure. The contents go to a new file beside it, which is synced and
// then takes its place. Anything but a regular file (a device, a FIFO, a
// folder, someone else's link) fails with "File access denied" and is left
// as it is, and so does a file the player keeps read-only, even where the
// player's rights would let the write go through.
void ReplaceFile(const char *path, std::span<const uint8_t> contents);

// Puts a new file with contents at path, written whole before it takes the
// name and only where nothing has the name; returns false, having changed
// nothing, when something has. A folder there fails. When a write fails
// part-way, what was written takes the name all the same and the error
// follows; written then tells how many bytes reached the file (it stays
// empty when the failure came before the first write).
bool CreateFile(const char *path, std::span<const uint8_t> contents, std::optional<size_t> &written);
