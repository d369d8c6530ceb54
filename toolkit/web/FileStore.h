#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The browser keeps files only as long as the page: the folder that holds
// the game's files is mirrored in the browser's IndexedDB, which keeps them
// across visits and which every tab of the game shares. Each call waits
// (through Asyncify) for the store and lets the browser run meanwhile. Where
// no folder has been given a store (the tests of the file steps under node),
// the calls do nothing.

// Gives folder a store, creating the folder, and fills it from the store.
// False when the browser keeps no IndexedDB (a private window of some
// browsers): the folder then lives as long as the page.
bool OpenFileStore(const char *folder);
// The folder as the store holds it now: what other tabs saved since.
void PullFileStore();
// Keeps the folder in the store. Raises EInOutError "Disk full" when the
// browser refuses it room, and the error's own text for any other failure.
void PushFileStore();

// What a page read of a file that the store held: its size, and its bytes
// from the start, as many as it read.
struct TStoredFile {
    size_t Size;
    std::vector<uint8_t> Start;
};

// Keeps the page's copy of the file at path in the store, in one step of
// the store that no other tab's step comes between: where seen is given,
// only while the store still holds that file as seen, so that a tab never
// writes over what another tab put there since it read; false then, with
// the store unchanged. Raises as PushFileStore does.
bool PushFile(const char *path, const std::optional<TStoredFile> &seen);

// The lock that every tab of the game shares (the Web Locks API): held
// from the moment it is granted until the value goes. It waits at most
// waitMilliseconds for another tab's lock; Granted() then says false and
// the caller goes on without it. Where there are no Web Locks (node, which
// runs one program alone), it is never granted and Available() says false.
class TStoreLock {
public:
    TStoreLock(const char *name, int waitMilliseconds);
    ~TStoreLock();
    TStoreLock(const TStoreLock &) = delete;
    TStoreLock &operator=(const TStoreLock &) = delete;

    bool Granted() const { return id_ > 0; }
    bool Available() const { return id_ >= 0; }

private:
    int id_;
};
