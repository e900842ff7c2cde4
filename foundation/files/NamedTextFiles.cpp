// Reading the named text files of the data folder.

#include "foundation/files/NamedTextFiles.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinText.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int16_t kSubfolderList = 5001;
constexpr int16_t kTextSubfolderItem = 14;
constexpr int16_t kTextEndingItem = 2;
constexpr OSErr kFileNotFound = -43;

enum class Encoding { None, LittleEndian, BigEndian, Ansi };

// Finds the named file of the text sub-folder; -43 for a name that cannot name one.
OSErr FindTextFile(const LString& name, FSSpec& outSpec)
{
    if (!IsSafeDataFileName(name))
        return kFileNotFound;
    const LStr255 subfolder(kSubfolderList, kTextSubfolderItem);
    const LStr255 ending(kSubfolderList, kTextEndingItem);
    return FindLocalizedFile(kDataFolder, subfolder, name, ending, outSpec, false, false);
}

// The whole file, refused above the limit before anything is allocated; false on any failure.
bool ReadWholeFile(const FSSpec& spec, std::vector<unsigned char>& outBytes)
{
    try {
        LFileStream file(spec);
        file.OpenDataFork(fsRdPerm);
        const int32_t length = file.GetLength();
        if (length < 0 || length > kNamedTextFileLimit)
            return false;
        outBytes.resize(size_t(length));
        int32_t count = length;
        file.SetMarker(0, streamFrom_Start);
        if (length > 0 && (file.GetBytes(outBytes.data(), count) != 0 || count != length))
            return false;
        return true;
    } catch (const LException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

Encoding EncodingOf(const std::vector<unsigned char>& bytes)
{
    const unsigned first = bytes.size() > 0 ? bytes[0] : 0;
    const unsigned second = bytes.size() > 1 ? bytes[1] : 0;
    const unsigned mark = (first << 8) | second;
    if (mark == 0 || mark == 0xEFBB)
        return Encoding::None;
    if (mark == 0xFFFE)
        return Encoding::LittleEndian;
    if (mark == 0xFEFF) {
        const unsigned third = bytes.size() > 2 ? bytes[2] : 0;
        const unsigned fourth = bytes.size() > 3 ? bytes[3] : 0;
        return (third | fourth) == 0 ? Encoding::None : Encoding::BigEndian;
    }
    return Encoding::Ansi;
}

// The UTF-16 units after the mark (a last odd byte dropped), in the host's order.
std::unique_ptr<char16_t[]> UnitsAfterMark(const std::vector<unsigned char>& bytes, Encoding encoding,
                                           int32_t& outLength)
{
    outLength = int32_t((bytes.size() - 2) / 2);
    auto units = std::unique_ptr<char16_t[]>(new char16_t[size_t(outLength) + 1]);
    for (int32_t i = 0; i < outLength; ++i) {
        const unsigned a = bytes[2 + 2 * size_t(i)];
        const unsigned b = bytes[3 + 2 * size_t(i)];
        units[size_t(i)] = char16_t(encoding == Encoding::LittleEndian ? (b << 8) | a : (a << 8) | b);
    }
    return units;
}

bool ReadTextFile(const LString& name, std::vector<unsigned char>& outBytes, Encoding& outEncoding)
{
    FSSpec spec{};
    if (FindTextFile(name, spec) != noErr || !ReadWholeFile(spec, outBytes))
        return false;
    outEncoding = EncodingOf(outBytes);
    return outEncoding != Encoding::None;
}

} // namespace

bool IsSafeDataFileName(const LString& name)
{
    const int32_t length = name.Length();
    if (length == 0)
        return false;
    const std::string text(name.Chars(), size_t(length));
    if (text == "." || text == "..")
        return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return true;
}

void SwapBytePairs(void* block, int32_t byteCount)
{
    auto* bytes = static_cast<unsigned char*>(block);
    for (int32_t i = 0; i + 1 < byteCount; i += 2) {
        const unsigned char first = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = first;
    }
}

std::unique_ptr<char[]> WideToAnsi(const char16_t* text, int32_t length, int32_t& outLength)
{
    outLength = 0;
    if (text == nullptr || length <= 0)
        return nullptr;
    const int needed = WideCharToMultiByte(CP_WINDOWS_1252, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return nullptr;
    auto out = std::unique_ptr<char[]>(new char[size_t(needed) + 1]);
    outLength = WideCharToMultiByte(CP_WINDOWS_1252, 0, text, length, out.get(), needed, nullptr, nullptr);
    return out;
}

std::unique_ptr<char16_t[]> AnsiToWide(const char* text, int32_t length, int32_t& outLength)
{
    outLength = 0;
    if (text == nullptr || length <= 0)
        return nullptr;
    const int needed = MultiByteToWideChar(CP_WINDOWS_1252, MB_PRECOMPOSED, text, length, nullptr, 0);
    if (needed <= 0)
        return nullptr;
    auto out = std::unique_ptr<char16_t[]>(new char16_t[size_t(needed) + 1]);
    outLength = MultiByteToWideChar(CP_WINDOWS_1252, MB_PRECOMPOSED, text, length, out.get(), needed);
    return out;
}

void ReadWideTextFile(const LString& baseName, std::unique_ptr<char16_t[]>& outText, int32_t& outLength,
                      bool preferLong)
{
    outText.reset();
    outLength = 0;
    LStr255 name(baseName);
    OSErr found = kFileNotFound;
    FSSpec spec{};
    if (preferLong) {
        LStr255 longName(baseName);
        longName.AppendCString("_Long");
        found = FindTextFile(longName, spec);
    }
    if (found == kFileNotFound)
        found = FindTextFile(name, spec);
    std::vector<unsigned char> bytes;
    if (found != noErr || !ReadWholeFile(spec, bytes))
        return;
    const Encoding encoding = EncodingOf(bytes);
    try {
        if (encoding == Encoding::LittleEndian || encoding == Encoding::BigEndian)
            outText = UnitsAfterMark(bytes, encoding, outLength);
        else if (encoding == Encoding::Ansi)
            outText = AnsiToWide(reinterpret_cast<const char*>(bytes.data()), int32_t(bytes.size()), outLength);
    } catch (const std::bad_alloc&) {
        outText.reset();
        outLength = 0;
    }
}

void ReadNarrowTextFile(const LString& baseName, std::unique_ptr<char[]>& outText, int32_t& outLength)
{
    outText.reset();
    outLength = 0;
    std::vector<unsigned char> bytes;
    Encoding encoding = Encoding::None;
    if (!ReadTextFile(baseName, bytes, encoding))
        return;
    try {
        if (encoding == Encoding::Ansi) {
            outText = std::unique_ptr<char[]>(new char[bytes.size() + 1]);
            std::memcpy(outText.get(), bytes.data(), bytes.size());
            outLength = int32_t(bytes.size());
            return;
        }
        int32_t units = 0;
        const auto wide = UnitsAfterMark(bytes, encoding, units);
        outText = WideToAnsi(wide.get(), units, outLength);
    } catch (const std::bad_alloc&) {
        outText.reset();
        outLength = 0;
    }
}

void ReadNamedTextFile(const LString& baseName, std::unique_ptr<char[]>& outText, int32_t& outLength)
{
    ReadNarrowTextFile(baseName, outText, outLength);
    if (outLength > kNamedTextFileShownLimit)
        outLength = kNamedTextFileShownLimit; // the rest is not shown; what was read stays as read
}
