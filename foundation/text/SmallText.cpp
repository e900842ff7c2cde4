// Small helpers used everywhere: indents, byte copies, trimming, hexadecimal text, round steps,
// spare memory and clipboard text.

#include "foundation/text/SmallText.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallTextClipboard.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinProcess.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

void PrependIndent(LString& ioText)
{
    // Built in a local buffer: the indent always stays whole, the text's end is what is cut.
    unsigned char indented[260] = {4, ' ', ' ', ' ', ' '};
    std::memcpy(indented + 5, ioText.Chars(), ioText.Length());
    const int length = 4 + ioText.Length();
    indented[0] = uint8_t(length > 255 ? 255 : length);
    ioText.AssignPString(indented);
}

void MoveBytes(const void* source, void* destination, int32_t count)
{
    if (count <= 0 || source == nullptr || destination == nullptr)
        return;
    std::memmove(destination, source, size_t(count));
}

char* JoinBlocks(const void* a, int32_t countA, const void* b, int32_t countB)
{
    if (countA < 0 || countB < 0)
        return nullptr;
    const uint64_t total = uint64_t(countA) + uint64_t(countB);
    if (total > 0x7FFFFFFFu)
        return nullptr;
    auto* block = static_cast<char*>(AllocBlock(uint32_t(total)));
    if (block == nullptr)
        return nullptr;
    if (countA > 0)
        std::memcpy(block, a, size_t(countA));
    if (countB > 0)
        std::memcpy(block + countA, b, size_t(countB));
    return block;
}

void CopyPStringWhole(unsigned char* destination, const unsigned char* source)
{
    std::memmove(destination, source, size_t(source[0]) + 1);
}

int ComparePStringBytes(const unsigned char* a, const unsigned char* b)
{
    // The length bytes come first, so strings of different length differ at once and the walk
    // never passes the shorter one's end.
    for (int i = 0; i <= b[0]; ++i) {
        if (a[i] != b[i])
            return int(a[i]) - int(b[i]);
    }
    return 0;
}

int UpperCaseASCII(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

int16_t TrimLeadingBlanks(LString& ioText)
{
    return ioText.TrimLeadingBlanks();
}

uint8_t TrimTrailingBlanks(LString& ioText)
{
    return ioText.TrimTrailingBlanks();
}

uint8_t FindWholeWord(const LString& word, const LString& text)
{
    return text.FindWholeWord(word);
}

void BytesToHexString(const void* bytes, int32_t count, LString& outText)
{
    static const char kDigits[] = "0123456789abcdef";
    outText.AssignBytes("", 0);
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (int32_t i = 0; i < count && data != nullptr; ++i) {
        outText.AppendChar(kDigits[data[i] >> 4]);
        outText.AppendChar(kDigits[data[i] & 15]);
    }
}

namespace {
int HexValueLowerCase(unsigned char c)
{
    return c >= 'a' ? c - 87 : c - 48;
}
} // namespace

void HexStringToBytes(const LString& text, void* outBytes, int32_t* ioCount)
{
    if (ioCount == nullptr)
        return;
    const int32_t capacity = std::max<int32_t>(*ioCount, 0);
    auto* out = static_cast<unsigned char*>(outBytes);
    int32_t written = 0;
    for (int j = 1; j < text.Length() && out != nullptr; j += 2) {
        if (written >= capacity)
            break;
        const int high = HexValueLowerCase(text[uint8_t(j)]);
        const int low = HexValueLowerCase(text[uint8_t(j + 1)]);
        out[written++] = static_cast<unsigned char>((high << 4) + low);
    }
    *ioCount = written;
}

double RoundToNiceNumber(double value, bool down)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    double sign = 1;
    if (value < 0) {
        sign = -1;
        value = -value;
    }
    const double f = std::pow(10.0, std::floor(std::log10(value)));
    const double r = value / f;
    double n;
    if (down)
        n = r < 2 ? 1 : (r < 5 ? 2 : 5);
    else
        n = r < 1.5 ? 1 : (r < 3 ? 2 : (r < 7 ? 5 : 10));
    return n * f * sign;
}

namespace {
std::atomic<uint64_t> sTotalPhysicalMemory{0};
} // namespace

void RecordTotalPhysicalMemory(uint64_t totalBytes)
{
    sTotalPhysicalMemory = totalBytes;
}

uint64_t RecordedTotalPhysicalMemory()
{
    return sTotalPhysicalMemory;
}

int64_t GetSpareMemory()
{
    MEMORYSTATUS status{};
    status.dwLength = sizeof(status);
    GlobalMemoryStatus(&status);
    const uint64_t total = sTotalPhysicalMemory;
    const int64_t load = int64_t(status.dwMemoryLoad);
    // In 64 bits: machines with more than 2 GB would overflow a 32-bit result.
    int64_t r = int64_t(double(92 - load) / 100.0 * double(total));
    const int64_t floor = -int64_t(total / 15);
    if (r < floor)
        r = floor;
    // Never promise more than the machine has free now.
    const int64_t available = int64_t(status.dwAvailPhys);
    if (r > 0 && available < r)
        r = available;
    return r;
}

Handle ReadClipboardData(uint32_t format)
{
    if (!OpenProcessClipboard())
        return nullptr;
    std::string bytes;
    Handle result = nullptr;
    if (GetClipboardFormatData(format, bytes) && bytes.size() <= 0x7FFFFFFFu) {
        result = NewHandle(Size(bytes.size()));
        if (result != nullptr) {
            HLock(result);
            if (!bytes.empty())
                std::memcpy(*result, bytes.data(), bytes.size());
            HUnlock(result);
        }
    }
    CloseProcessClipboard();
    return result;
}

void LockHandle(Handle handle)
{
    if (handle != nullptr)
        HLock(handle);
}

void StreamWriteDouble(LStream& stream, double value)
{
    stream.WriteDouble(value);
}

double StreamReadDouble(LStream& stream)
{
    return stream.ReadDouble();
}
