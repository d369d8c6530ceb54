// Stands in for the program that the desktop opens a text file with:
//     lumaro_open_recorder.exe RECORD FILE
// writes to RECORD the path FILE as it arrived, in UTF-8, a line end, and
// then the bytes of the file at that path. The record takes its name once it
// is whole, so that a test never reads half of one.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Utf8(const std::wstring &text)
{
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    const std::filesystem::path record = argv[1];
    const std::filesystem::path opened = argv[2];
    std::ifstream file(opened, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::path whole = record;
    whole += L".new";
    {
        std::ofstream out(whole, std::ios::binary | std::ios::trunc);
        out << Utf8(argv[2]) << '\n' << contents;
        if (!out.flush())
            return 1;
    }
    return MoveFileExW(whole.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
