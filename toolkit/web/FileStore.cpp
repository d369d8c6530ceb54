#include "toolkit/web/FileStore.h"

#include "toolkit/EInOutError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <utime.h>

#include <emscripten.h>

namespace {

// clang-format off
// (JavaScript, which the C++ formatter would take apart.)

// The store's steps run one at a time, in the order they were asked for:
// IndexedDB's file system copies a whole folder at each step and must not
// run two at once. Each step answers 0 when done, 1 when the browser
// refused it room, 2 for any other failure.
EM_ASYNC_JS(int, SyncStore, (int fromStore), {
    if (!Module.lumaroStore)
        return 0;
    const step = Module.lumaroStore.then(() => new Promise(done => {
        FS.syncfs(!!fromStore, error => {
            if (!error)
                return done(0);
            done(error.name === "QuotaExceededError" ? 1 : 2);
        });
    }));
    Module.lumaroStore = step;
    return await step;
});

// One file of the page's folder into the store, in one transaction of
// IndexedDB's, which runs alone among the transactions of every tab that
// write the store: the file as the store holds it is compared with what the
// page saw (where it saw anything) and replaced only where it is the same,
// else the transaction ends with nothing written. 3 where it was not the
// same; otherwise as SyncStore. The entry is the one IndexedDB's file system
// itself writes, so that its later steps take it as theirs.
EM_ASYNC_JS(int, PutFile, (const char *folder, const char *file, int compare, double seenSize, const uint8_t *seen,
                              int seenLength), {
    if (!Module.lumaroStore)
        return 0;
    const path = UTF8ToString(file);
    const expected = compare ? HEAPU8.slice(seen, seen + seenLength) : null;
    const step = Module.lumaroStore.then(() => new Promise(done => {
        IDBFS.getDB(UTF8ToString(folder), (error, db) => {
            if (error)
                return done(2);
            let entry, transaction;
            try {
                const status = FS.stat(path);
                entry = {timestamp: status.mtime, mode: status.mode, contents: FS.readFile(path)};
                transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            } catch (failure) {
                return done(2);
            }
            let changed = false;
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            store.get(path).onsuccess = event => {
                const held = event.target.result && event.target.result.contents;
                if (expected && !(held && held.length === seenSize && expected.every((byte, i) => held[i] === byte))) {
                    changed = true;
                    transaction.abort();
                    return;
                }
                store.put(entry, path);
            };
            transaction.oncomplete = () => done(0);
            transaction.onabort = () => {
                const refused = transaction.error && transaction.error.name === "QuotaExceededError";
                done(changed ? 3 : refused ? 1 : 2);
            };
        });
    }));
    Module.lumaroStore = step;
    return await step;
});

EM_ASYNC_JS(int, MountStore, (const char *folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    if (typeof indexedDB === "undefined")
        return 0;
    try {
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        return 0;
    }
    Module.lumaroStore = Promise.resolve(0);
    return 1;
});

EM_ASYNC_JS(int, RequestLock, (const char *name, int waitMilliseconds), {
    if (typeof navigator === "undefined" || !navigator.locks)
        return -1;
    const locks = Module.lumaroLocks || (Module.lumaroLocks = {next: 1, held: new Map()});
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), waitMilliseconds);
    return await new Promise(answer => {
        navigator.locks.request(UTF8ToString(name), {signal: giveUp.signal}, () => {
            clearTimeout(timer);
            const id = locks.next++;
            /* The lock is held until this promise settles. */
            return new Promise(release => {
                locks.held.set(id, release);
                answer(id);
            });
        }).catch(() => answer(0));
    });
});

EM_JS(void, ReleaseLock, (int id), {
    const locks = Module.lumaroLocks;
    const release = locks && locks.held.get(id);
    if (release) {
        locks.held.delete(id);
        release();
    }
});

// clang-format on

// The folder that the store keeps; empty while there is none.
std::string storedFolder;

void Check(int outcome)
{
    if (outcome == 1)
        throw EInOutError(EInOutError::DiskFull, DiskFullText);
    if (outcome != 0)
        throw EInOutError(EIO, std::strerror(EIO));
}

} // namespace

bool OpenFileStore(const char *folder)
{
    if (!MountStore(folder))
        return false;
    storedFolder = folder;
    // A store that cannot be read leaves the folder as the page has it.
    return SyncStore(1) == 0;
}

// IndexedDB's file system copies a file from the store only where its time
// differs from the page's copy, to the millisecond; a save of another tab in
// the same millisecond as this page's last would not come. The page's
// copies take a time no save has first, so that every file comes.
void PullFileStore()
{
    if (!storedFolder.empty()) {
        std::error_code ignored;
        for (const auto &entry : std::filesystem::directory_iterator(storedFolder, ignored))
            if (entry.is_regular_file(ignored)) {
                const utimbuf never {0, 0};
                ::utime(entry.path().c_str(), &never);
            }
    }
    Check(SyncStore(1));
}

void PushFileStore() { Check(SyncStore(0)); }

bool PushFile(const char *path, const std::optional<TStoredFile> &seen)
{
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    const int outcome
        = PutFile(storedFolder.c_str(), absolute.c_str(), seen.has_value(), seen ? static_cast<double>(seen->Size) : 0,
            seen ? seen->Start.data() : nullptr, seen ? static_cast<int>(seen->Start.size()) : 0);
    if (outcome == 3)
        return false;
    Check(outcome);
    return true;
}

TStoreLock::TStoreLock(const char *name, int waitMilliseconds)
    : id_(RequestLock(name, waitMilliseconds))
{
}

TStoreLock::~TStoreLock()
{
    if (id_ > 0)
        ReleaseLock(id_);
}
