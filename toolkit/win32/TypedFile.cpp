#include "toolkit/TypedFile.h"

#include "toolkit/EInOutError.h"
#include "toolkit/win32/LastError.h"
#include "toolkit/win32/ReplaceFile.h"
#include "toolkit/win32/WideText.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include <windows.h>
// The game's own names, not the A/W pair of windows.h.
#undef CreateFile
#undef ReplaceFile

namespace {

constexpr DWORD LockWaitMs = static_cast<DWORD>(std::chrono::milliseconds(SaveLockWait).count());
// How long the rename waits for other games to close the file.
constexpr ULONGLONG RenameWaitMs = 1000;

[[noreturn]] void FailWith(DWORD code) { throw LastError(code); }

// An open file, closed on every path out.
class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE)
        : handle_(handle)
    {
    }
    THandle(THandle &&other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE))
    {
    }
    THandle &operator=(THandle &&other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~THandle() { Close(); }

    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close()
    {
        if (IsOpen())
            ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE handle_;
};

// Opens the file at path itself, never what a link or junction there
// points to; anything but a regular file there fails with "File access
// denied". Every sharing is allowed, so that the file can be replaced while
// another game reads it.
THandle OpenRegular(const std::wstring &path, DWORD access)
{
    THandle file(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen())
        FailWith(::GetLastError());
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.Get(), &information)
        || (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0
        || ((access & GENERIC_WRITE) != 0 && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0))
        FailWith(ERROR_ACCESS_DENIED);
    return file;
}

// Which file a save read and how it stood: another save's replacement puts
// another file at the name, and its writing changes the size or the time of
// the last write.
struct TFileVersion {
    DWORD Volume, IndexHigh, IndexLow, SizeHigh, SizeLow;
    FILETIME Written;

    bool operator==(const TFileVersion &other) const
    {
        return Volume == other.Volume && IndexHigh == other.IndexHigh && IndexLow == other.IndexLow
            && SizeHigh == other.SizeHigh && SizeLow == other.SizeLow
            && ::CompareFileTime(&Written, &other.Written) == 0;
    }
};

TFileVersion VersionOf(const THandle &file)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(file.Get(), &information))
        FailWith(::GetLastError());
    return {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow,
        information.nFileSizeHigh, information.nFileSizeLow, information.ftLastWriteTime};
}

void ReadAll(const THandle &file, std::span<uint8_t> data, size_t &done)
{
    for (done = 0; done < data.size();) {
        DWORD n = 0;
        if (!::ReadFile(file.Get(), data.data() + done, static_cast<DWORD>(data.size() - done), &n, nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                return;
            FailWith(::GetLastError());
        }
        if (n == 0)
            return;
        done += n;
    }
}

void WriteAll(const THandle &file, std::span<const uint8_t> data, size_t &done)
{
    for (done = 0; done < data.size();) {
        DWORD n = 0;
        if (!::WriteFile(file.Get(), data.data() + done, static_cast<DWORD>(data.size() - done), &n, nullptr))
            FailWith(::GetLastError());
        if (n == 0)
            FailWith(ERROR_DISK_FULL);
        done += n;
    }
}

// The path from the drive or share on, which every call takes.
std::wstring FullPath(const char *path)
{
    const std::wstring wide = WideText(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            FailWith(::GetLastError());
        if (length < full.size())
            return full.substr(0, length);
        full.resize(length);
    }
}

// Where the name part of path begins.
size_t NameStart(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// A new file beside the file at path, named ".NAME.XXXXXX.new", that takes
// contents written through to the disk. It removes itself on every failure
// path: unless Keep() is called, it is gone when the value goes. Only a
// kill leaves it, and the next save removes it.
class TNewFile {
public:
    explicit TNewFile(const std::wstring &path)
    {
        static const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::mt19937 generator(::GetCurrentProcessId() ^ static_cast<uint32_t>(::GetTickCount64())
            ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
        std::uniform_int_distribution<size_t> letter(0, std::size(alphabet) - 2);
        const size_t start = NameStart(path);
        for (;;) {
            name_ = path.substr(0, start) + L"." + path.substr(start) + L".XXXXXX.new";
            for (size_t i = name_.size() - 10; i < name_.size() - 4; ++i)
                name_[i] = alphabet[letter(generator)];
            file_ = THandle(::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
            if (file_.IsOpen())
                return;
            if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
                FailWith(::GetLastError());
        }
    }
    ~TNewFile()
    {
        file_.Close();
        if (!name_.empty())
            ::DeleteFileW(name_.c_str());
    }
    TNewFile(const TNewFile &) = delete;
    TNewFile &operator=(const TNewFile &) = delete;

    // Writes contents and flushes them to the disk; done counts the bytes
    // that reached the file, also when a write fails.
    void Write(std::span<const uint8_t> contents, size_t &done)
    {
        WriteAll(file_, contents, done);
        if (!::FlushFileBuffers(file_.Get()))
            FailWith(::GetLastError());
    }
    // The name, once the file is closed.
    const std::wstring &Close()
    {
        file_.Close();
        return name_;
    }
    // The file has taken another name: nothing is left to remove.
    void Keep() { name_.clear(); }

private:
    std::wstring name_;
    THandle file_;
};

// Removes the new files that killed saves left beside the file at path.
// One that a running save is still writing is open without sharing and
// cannot go; anything but a plain file of such a name stays. Saves take
// turns under their lock, so no other save is between closing its file and
// renaming it meanwhile, unless a lock wait ran out.
void RemoveStrays(const std::wstring &path)
{
    const size_t start = NameStart(path);
    const std::wstring folder = path.substr(0, start);
    const std::wstring pattern = folder + L"." + path.substr(start) + L".??????.new";
    WIN32_FIND_DATAW found;
    const HANDLE listing = ::FindFirstFileW(pattern.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0
            && std::wstring(found.cFileName).size() == path.size() - start + 12)
            ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(listing, &found));
    ::FindClose(listing);
}

// The name of the mutex that stands for the lock on the file at path (a
// full path): the same for every spelling of it.
std::wstring LockName(std::wstring full)
{
    ::CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    // Kernel object names take no backslash, and long paths go by a hash.
    uint64_t hash = 14695981039346656037ull;
    for (const wchar_t unit : full)
        hash = (hash ^ static_cast<uint16_t>(unit)) * 1099511628211ull;
    wchar_t digits[17];
    std::swprintf(digits, std::size(digits), L"%016llx", static_cast<unsigned long long>(hash));
    return L"Local\\Lumaro typed file " + std::wstring(digits);
}

} // namespace

bool FileExists(const char *path)
{
    const DWORD attributes = ::GetFileAttributesW(WideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void ReadOwnFile(const char *path, std::span<uint8_t> data, size_t &done)
{
    done = 0;
    ReadAll(OpenRegular(WideText(path), GENERIC_READ), data, done);
}

// A mutex rather than a lock on the file: Windows replaces no file that is
// open, so the lock must not keep the file open while its save replaces it.
struct TSaveLock::TState {
    std::string Path;
    HANDLE Mutex;
    bool Owned;
    std::optional<TFileVersion> Seen;
};

TSaveLock::TSaveLock(const char *path)
{
    const std::wstring wide = FullPath(path);
    if (const DWORD attributes = ::GetFileAttributesW(wide.c_str()); attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        FailWith(ERROR_ACCESS_DENIED);
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, LockName(wide).c_str());
    if (mutex == nullptr)
        FailWith(::GetLastError());
    // A game that ended while it held the lock leaves it abandoned: it is
    // this save's then.
    const DWORD waited = ::WaitForSingleObject(mutex, LockWaitMs);
    const bool owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!owned)
        SayItGoesOnWithoutTheLock(path);
    state_.reset(new TState {path, mutex, owned, std::nullopt});
}

TSaveLock::~TSaveLock()
{
    if (state_->Owned)
        ::ReleaseMutex(state_->Mutex);
    ::CloseHandle(state_->Mutex);
}

void TSaveLock::Read(std::span<uint8_t> data, size_t &done)
{
    done = 0;
    state_->Seen.reset();
    const THandle file = OpenRegular(WideText(state_->Path.c_str()), GENERIC_READ);
    state_->Seen = VersionOf(file);
    ReadAll(file, data, done);
}

TReplaceWay AtomicReplaceWay()
{
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine ? TReplaceWay::RenameOver : TReplaceWay::ReplaceFileCall;
}

namespace {

// ReplaceFile, with one more look at the file right before the new file
// takes its place: where seen is given and the file no longer is that
// version, nothing changes and the result is false.
bool ReplaceSeen(
    const char *path, std::span<const uint8_t> contents, TReplaceWay way, const std::optional<TFileVersion> &seen)
{
    const std::wstring target = FullPath(path);
    // The check for writing comes first, so that a read-only file or
    // anything but a regular file stays as it is.
    const DWORD attributes = [&] {
        const THandle file = OpenRegular(target, GENERIC_WRITE);
        BY_HANDLE_FILE_INFORMATION information;
        return ::GetFileInformationByHandle(file.Get(), &information) ? information.dwFileAttributes : 0;
    }();
    RemoveStrays(target);
    TNewFile file(target);
    size_t done;
    file.Write(contents, done);
    const std::wstring &name = file.Close();
    if (seen && !(VersionOf(OpenRegular(target, 0)) == *seen))
        return false;
    const auto renameOver = [&] {
        constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
            | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        ::SetFileAttributesW(name.c_str(), (attributes & kept) != 0 ? attributes & kept : FILE_ATTRIBUTE_NORMAL);
        // Windows renames over no file that is open, and another game may
        // be reading it this moment: a load takes microseconds.
        const ULONGLONG deadline = ::GetTickCount64() + RenameWaitMs;
        for (;;) {
            if (::MoveFileExW(name.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return true;
            const DWORD error = ::GetLastError();
            if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || ::GetTickCount64() >= deadline)
                return false;
            ::Sleep(1);
        }
    };
    if (way == TReplaceWay::RenameOver) {
        if (!renameOver())
            FailWith(::GetLastError());
    } else if (!::ReplaceFileW(
                   target.c_str(), name.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        const DWORD error = ::GetLastError();
        // File systems that cannot replace a file the Windows way (no
        // attributes or security to carry over) can still rename over it.
        if (error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT
            && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            FailWith(error);
        if (!renameOver())
            FailWith(::GetLastError());
    }
    file.Keep();
    return true;
}

} // namespace

void ReplaceFile(const char *path, std::span<const uint8_t> contents, TReplaceWay way)
{
    ReplaceSeen(path, contents, way, std::nullopt);
}

bool TSaveLock::Replace(std::span<const uint8_t> contents) const
{
    return ReplaceSeen(state_->Path.c_str(), contents, AtomicReplaceWay(), state_->Seen);
}

void ReplaceFile(const char *path, std::span<const uint8_t> contents)
{
    ReplaceFile(path, contents, AtomicReplaceWay());
}

bool CreateFile(const char *path, std::span<const uint8_t> contents, std::optional<size_t> &written)
{
    written.reset();
    const std::wstring target = FullPath(path);
    if (const DWORD attributes = ::GetFileAttributesW(target.c_str()); attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            FailWith(ERROR_ACCESS_DENIED);
        return false;
    }
    TNewFile file(target);
    std::exception_ptr failure;
    try {
        file.Write(contents, written.emplace());
    } catch (const EInOutError &) {
        failure = std::current_exception();
    }
    // Without MOVEFILE_REPLACE_EXISTING: a file that another game created
    // meanwhile stays, and this one goes.
    const bool moved = ::MoveFileExW(file.Close().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved && ::GetLastError() != ERROR_ALREADY_EXISTS && ::GetLastError() != ERROR_FILE_EXISTS)
        FailWith(::GetLastError());
    if (moved)
        file.Keep();
    if (failure)
        std::rethrow_exception(failure);
    return moved;
}
