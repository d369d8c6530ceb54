// What Explorer's Properties and Settings › Apps read from lumaro.exe: its
// version resource, as Windows' own version functions find it.
#include "ExpectedVersion.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The length of -1 makes both calls count the terminating null, so pop_back takes it off again;
// otherwise the comparison with the expected text would fail.
std::string Utf8(const wchar_t *text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

struct TVersionValueCase {
    const char *Name;
    const char *Expected; // UTF-8
};

// GoogleTest finds this by argument lookup and prints the value's name for a case, not its raw
// bytes.
void PrintTo(const TVersionValueCase &c, std::ostream *os) { *os << c.Name; }

class VersionResource : public testing::TestWithParam<TVersionValueCase> {};

TEST_P(VersionResource, NamesWhatThePlayerSees)
{
    const wchar_t *program = LUMARO_WINDOWS_GAME;
    const DWORD size = GetFileVersionInfoSizeW(program, nullptr);
    ASSERT_NE(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(program, 0, size, info.data()));
    // The key is a path: the language and code page of the string table in hex, then the value's
    // name. Widening char by char is enough for these ASCII names.
    const std::wstring name = std::wstring(L"\\StringFileInfo\\040904B0\\")
        + std::wstring(GetParam().Name, GetParam().Name + std::char_traits<char>::length(GetParam().Name));
    // The query hands back a pointer into info, so info has to outlive the comparison.
    void *value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), name.c_str(), &value, &length)) << "no " << GetParam().Name;
    EXPECT_EQ(Utf8(static_cast<const wchar_t *>(value)), GetParam().Expected);
}

// The value names double as test name suffixes, which must be alphanumeric and distinct.
INSTANTIATE_TEST_SUITE_P(Values, VersionResource,
    testing::Values(TVersionValueCase {"CompanyName", LUMARO_PUBLISHER},
        TVersionValueCase {"LegalCopyright", LUMARO_COPYRIGHT}, TVersionValueCase {"ProductName", "Lumaro"},
        TVersionValueCase {"ProductVersion", LUMARO_VERSION}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
