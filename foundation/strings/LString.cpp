// Length-prefixed strings: assignment, appending, searching, editing, case, numbers, escapes.

#include "foundation/strings/LString.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/PStrings.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The quiet NaN that ToDouble gives for a text without a number: the single-precision bit
// pattern 0x7FFFFFFF widened to double.
double UnreadableNumber()
{
    const uint32_t bits = 0x7FFFFFFFu;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return double(value);
}

// Reads a double the way scanf's "%lf" does, in the C locale whatever the process locale:
// leading white space, an optional sign, a decimal or hexadecimal number, "inf" or "nan".
// False when no number starts the text.
bool ReadCDouble(const char* text, size_t length, double& out)
{
    const char* p = text;
    const char* end = text + length;
    while (p < end && IsCSpace(uint8_t(*p)))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || *p == '+' || *p == '-')
        return false;

    auto format = std::chars_format::general;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
        (IsHexDigit(uint8_t(p[2])) || (p[2] == '.' && end - p > 3 && IsHexDigit(uint8_t(p[3]))))) {
        format = std::chars_format::hex;
        p += 2;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(p, end, value, format);
    if (stop == p)
        return false;
    if (error == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives 0, as the C library does. The order of
        // magnitude decides: digits before the point plus the exponent.
        int order = 0;
        const char* q = p;
        while (q < stop && *q == '0')
            ++q;
        while (q < stop && IsDigit(uint8_t(*q)))
            ++order, ++q;
        if (order == 0 && q < stop && *q == '.') {
            ++q;
            while (q < stop && *q == '0')
                --order, ++q;
        }
        const char* e = std::find_if(p, stop, [](char c) { return c == 'e' || c == 'E' || c == 'p' || c == 'P'; });
        if (e < stop) {
            const bool negativeExponent = e + 1 < stop && e[1] == '-';
            order += negativeExponent ? -100000 : 100000;
        }
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

LString::LString(uint16_t capacity, unsigned char* text)
    : mText(text), mCompareFunc(&LString::CompareBytes), mCapacity(capacity)
{
}

LString::~LString() = default;

// ---- Assignment -----------------------------------------------------------------------------

LString& LString::AssignBytes(const void* bytes, uint8_t count)
{
    count = std::min(count, MaxLength());
    if (bytes == nullptr)
        count = 0;
    if (count > 0)
        std::memmove(mText + 1, bytes, count);
    SetLength(count);
    return *this;
}

LString& LString::AssignString(const LString& source, uint8_t start, uint8_t count)
{
    if (source.mText == nullptr || count == 0) {
        SetLength(0);
        return *this;
    }
    if (start == 0)
        start = 1; // position 0 would be the length byte
    const int length = source.Length();
    if (start > length) {
        SetLength(0);
        return *this;
    }
    const int n = std::min<int>(count, length - start + 1);
    return AssignBytes(source.mText + start, uint8_t(n));
}

LString& LString::AssignPString(const unsigned char* text)
{
    return text ? AssignBytes(text + 1, text[0]) : AssignBytes(nullptr, 0);
}

LString& LString::AssignCString(const char* text)
{
    return AssignBytes(text, CStringLength(text));
}

LString& LString::AssignChar(char c)
{
    return AssignBytes(&c, 1);
}

LString& LString::AssignBool(bool value)
{
    return AssignCString(value ? "Yes" : "No");
}

LString& LString::AssignInteger(int32_t value)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(value));
    return AssignBytes(digits, uint8_t(n));
}

LString& LString::AssignFloat(double value, int8_t style, int16_t digits)
{
    if (digits < 0)
        digits = 0;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%d%c", int(digits), style == 0 ? 'e' : 'f');
    char text[256];
    const int n = std::snprintf(text, sizeof text, format, value);
    return AssignBytes(text, uint8_t(std::clamp(n, 0, 255)));
}

LString& LString::AssignFourCharCode(FourCharCode code)
{
    if (MaxLength() < 5)
        return *this;
    const unsigned char bytes[4] = {uint8_t(code >> 24), uint8_t(code >> 16), uint8_t(code >> 8),
                                    uint8_t(code)};
    return AssignBytes(bytes, 4);
}

LString& LString::AssignHandle(Handle handle)
{
    if (handle == nullptr || *handle == nullptr)
        return AssignBytes(nullptr, 0);
    const Size size = GetHandleSize(handle);
    return AssignBytes(*handle, uint8_t(std::clamp<Size>(size, 0, MaxLength())));
}

LString& LString::AssignWide(const char16_t* text, int32_t unitCount)
{
    if (text != nullptr && unitCount < 0) {
        // Up to the terminator, which is not part of the text.
        unitCount = 0;
        while (text[unitCount] != 0 && unitCount < 65536)
            ++unitCount;
    }
    char* block = nullptr;
    int32_t byteCount = 0;
    const int32_t converted =
        (text && unitCount > 0) ? ConvertWideToAnsi(text, unitCount, &block, &byteCount) : 0;
    AssignBytes(block, uint8_t(std::clamp<int32_t>(converted, 0, 255)));
    std::free(block);
    return *this;
}

// ---- Appending ------------------------------------------------------------------------------

LString& LString::AppendChar(char c)
{
    if (Length() < MaxLength()) {
        mText[Length() + 1] = uint8_t(c);
        SetLength(uint8_t(Length() + 1));
    }
    return *this;
}

LString& LString::AppendBytes(const void* bytes, uint8_t count)
{
    if (bytes == nullptr)
        return *this;
    const int room = MaxLength() - Length();
    const int n = std::min<int>(count, room);
    if (n > 0) {
        std::memmove(mText + 1 + Length(), bytes, size_t(n));
        SetLength(uint8_t(Length() + n));
    }
    return *this;
}

LString& LString::AppendPString(const unsigned char* text)
{
    return text ? AppendBytes(text + 1, text[0]) : *this;
}

LString& LString::AppendCString(const char* text)
{
    return AppendBytes(text, CStringLength(text));
}

LString& LString::AppendInteger(int32_t value)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(value));
    return AppendBytes(digits, uint8_t(n));
}

LString& LString::AppendCRLF()
{
    AppendChar('\r');
    return AppendChar('\n');
}

LStr255 operator+(const LString& left, const LString& right)
{
    LStr255 result(left);
    result.AppendString(right);
    return result;
}

LStr255 operator+(const LString& left, const unsigned char* right)
{
    LStr255 result(left);
    result.AppendPString(right);
    return result;
}

LStr255 operator+(const unsigned char* left, const LString& right)
{
    LStr255 result(left);
    result.AppendString(right);
    return result;
}

// ---- Searching ------------------------------------------------------------------------------

uint8_t LString::Find(const void* pattern, uint8_t patternLength, uint8_t start) const
{
    if (pattern == nullptr && patternLength > 0)
        return 0;
    const int last = Length() - patternLength + 1;
    for (int p = std::max<int>(start, 1); p <= last; ++p)
        if (mCompareFunc(mText + p, pattern, patternLength, patternLength) == 0)
            return uint8_t(p);
    return 0;
}

uint8_t LString::ReverseFind(const void* pattern, uint8_t patternLength, uint8_t start) const
{
    if ((pattern == nullptr && patternLength > 0) || patternLength > Length())
        return 0;
    for (int p = std::min<int>(start, Length() - patternLength + 1); p >= 1; --p)
        if (mCompareFunc(mText + p, pattern, patternLength, patternLength) == 0)
            return uint8_t(p);
    return 0;
}

bool LString::BeginsWith(const void* bytes, uint8_t count) const
{
    if (count > Length() || (bytes == nullptr && count > 0))
        return false;
    return mCompareFunc(mText + 1, bytes, count, count) == 0;
}

bool LString::EndsWith(const void* bytes, uint8_t count) const
{
    if (count > Length() || (bytes == nullptr && count > 0))
        return false;
    return mCompareFunc(mText + 1 + Length() - count, bytes, count, count) == 0;
}

uint32_t LString::FindInBuffer(const void* buffer, uint32_t bufferLength, uint32_t start) const
{
    const uint32_t length = Length();
    if (start == 0 || buffer == nullptr || bufferLength < length)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const uint64_t last = uint64_t(bufferLength) - length + 1;
    for (uint64_t p = start; p <= last; ++p)
        if (mCompareFunc(mText + 1, bytes + p - 1, uint8_t(length), uint8_t(length)) == 0)
            return uint32_t(p);
    return 0;
}

bool LString::operator==(const char* text) const
{
    const uint8_t n = CStringLength(text);
    return mCompareFunc(Chars(), text ? text : "", Length(), n) == 0;
}

// ---- Editing --------------------------------------------------------------------------------

LString& LString::Insert(const void* bytes, uint8_t count, uint8_t position)
{
    if (bytes == nullptr)
        return *this;
    const int length = Length();
    const int at = std::clamp<int>(position, 1, length + 1);
    const int n = std::min<int>(count, MaxLength() - length);
    if (n <= 0)
        return *this;
    unsigned char copy[256];
    std::memcpy(copy, bytes, size_t(n)); // the bytes may lie inside this string
    std::memmove(mText + at + n, mText + at, size_t(length - at + 1));
    std::memcpy(mText + at, copy, size_t(n));
    SetLength(uint8_t(length + n));
    return *this;
}

LString& LString::Remove(uint8_t position, uint8_t count)
{
    const int length = Length();
    if (position > length)
        return *this;
    const int at = std::max<int>(position, 1);
    const int n = std::min<int>(count, length - at + 1);
    if (n <= 0)
        return *this;
    std::memmove(mText + at, mText + at + n, size_t(length - at - n + 1));
    SetLength(uint8_t(length - n));
    return *this;
}

LString& LString::Replace(uint8_t position, uint8_t count, const void* bytes, uint8_t byteCount)
{
    unsigned char copy[256];
    if (bytes != nullptr && byteCount > 0)
        std::memcpy(copy, bytes, byteCount); // the bytes may lie inside the removed part
    Remove(position, count);
    return Insert(copy, bytes ? byteCount : 0, position);
}

LStr255 LString::SubString(uint8_t start, uint8_t count) const
{
    LStr255 result;
    if (start > Length())
        return result;
    result.AssignString(*this, std::max<uint8_t>(start, 1), count);
    return result;
}

LString& LString::RemoveChar(char c)
{
    int kept = 0;
    for (int i = 1; i <= Length(); ++i)
        if (mText[i] != uint8_t(c))
            mText[1 + kept++] = mText[i];
    SetLength(uint8_t(kept));
    return *this;
}

// Replaces each occurrence of the pattern, searching on after the start of each replacement,
// up to the position 255 - replacementLength; a "%25" is kept when protectEscapedPercent.
LString& LString::ReplaceEach(const unsigned char* pattern, uint8_t patternLength,
                              const unsigned char* replacement, uint8_t replacementLength,
                              bool protectEscapedPercent)
{
    if (patternLength == 0)
        return *this;
    const int limit = 255 - replacementLength;
    int p = Find(pattern, patternLength, 1);
    while (p != 0 && p < limit) {
        const bool escaped = protectEscapedPercent && p + 2 <= Length() && mText[p + 1] == '2' &&
                             mText[p + 2] == '5';
        if (!escaped)
            Replace(uint8_t(p), patternLength, replacement, replacementLength);
        p = Find(pattern, patternLength, uint8_t(p + 1));
    }
    return *this;
}

LString& LString::ReplaceChar(char c, const unsigned char* replacement)
{
    const unsigned char pattern = uint8_t(c);
    const unsigned char empty = 0;
    if (replacement == nullptr)
        replacement = &empty;
    return ReplaceEach(&pattern, 1, replacement + 1, replacement[0], c == '%');
}

LString& LString::ReplaceCharWithCString(char c, const char* replacement)
{
    const unsigned char pattern = uint8_t(c);
    return ReplaceEach(&pattern, 1, reinterpret_cast<const unsigned char*>(replacement ? replacement : ""),
                       CStringLength(replacement), c == '%');
}

LString& LString::ReplaceAll(const unsigned char* pattern, const unsigned char* replacement)
{
    if (pattern == nullptr)
        return *this;
    const unsigned char empty = 0;
    if (replacement == nullptr)
        replacement = &empty;
    return ReplaceEach(pattern + 1, pattern[0], replacement + 1, replacement[0], false);
}

LString& LString::ReplacePathSeparators()
{
    ReplaceCharWithCString(':', "-");
    ReplaceCharWithCString('/', "-");
    return ReplaceCharWithCString('\\', "-");
}

LString& LString::EscapeURL(bool escapePercent)
{
    if (escapePercent)
        ReplaceCharWithCString('%', "%25");
    static constexpr struct {
        char c;
        const char* escape;
    } kEscapes[] = {{' ', "%20"}, {'<', "%3C"}, {'>', "%3E"}, {'#', "%23"}, {'{', "%7B"},
                    {'}', "%7D"}, {'|', "%7C"}, {'\\', "%5C"}, {'^', "%5E"}, {'~', "%7E"},
                    {'[', "%5B"}, {']', "%5D"}, {'`', "%60"}};
    for (const auto& e : kEscapes)
        ReplaceCharWithCString(e.c, e.escape);
    return *this;
}

LString& LString::EscapeURLReserved()
{
    static constexpr struct {
        char c;
        const char* escape;
    } kEscapes[] = {{';', "%3B"}, {'/', "%2F"}, {'?', "%3F"}, {':', "%3A"},
                    {'@', "%40"}, {'=', "%3D"}, {'&', "%26"}};
    for (const auto& e : kEscapes)
        ReplaceCharWithCString(e.c, e.escape);
    return *this;
}

LString& LString::UnescapeURL()
{
    char text[257];
    CopyToCString(text);
    DecodePercentEscapes(text);
    return AssignCString(text);
}

LString& LString::TranslateFromFile()
{
    TranslateBufferFromFile(reinterpret_cast<char*>(mText + 1), Length());
    return *this;
}

LString& LString::TranslateToFile()
{
    TranslateBufferToFile(reinterpret_cast<char*>(mText + 1), Length());
    return *this;
}

// ---- Case and blanks ------------------------------------------------------------------------

LString& LString::MakeUpperAnsi()
{
    CharUpperBuffA(reinterpret_cast<char*>(mText + 1), Length());
    return *this;
}

LString& LString::MakeUpper()
{
    for (int i = 1; i <= Length(); ++i)
        if (mText[i] >= 'a' && mText[i] <= 'z')
            mText[i] = uint8_t(mText[i] - 32);
    return *this;
}

LString& LString::MakeLower()
{
    for (int i = 1; i <= Length(); ++i)
        if (mText[i] >= 'A' && mText[i] <= 'Z')
            mText[i] = uint8_t(mText[i] + 32);
    return *this;
}

LString& LString::TrimLeadingSpaces()
{
    int n = 0;
    while (n < Length() && mText[n + 1] == ' ')
        ++n;
    return Remove(1, uint8_t(n));
}

LString& LString::TrimTrailingSpaces()
{
    int length = Length();
    while (length > 0 && mText[length] == ' ')
        --length;
    SetLength(uint8_t(length));
    return *this;
}

LString& LString::TrimTrailingNuls()
{
    int length = Length();
    while (length > 0 && mText[length] == 0)
        --length;
    SetLength(uint8_t(length));
    return *this;
}

LString& LString::CollapseSpaces()
{
    int kept = 0;
    for (int i = 1; i <= Length(); ++i) {
        const uint8_t c = mText[i];
        if (c != ' ' || (kept > 0 && mText[kept] != ' '))
            mText[++kept] = c;
    }
    if (kept > 0 && mText[kept] == ' ')
        --kept;
    SetLength(uint8_t(kept));
    return *this;
}

// ---- Conversions ----------------------------------------------------------------------------

int32_t LString::ToInteger() const
{
    const int length = Length();
    int i = 1;
    while (i <= length && IsCSpace(mText[i]))
        ++i;
    bool negative = false;
    if (i <= length && (mText[i] == '+' || mText[i] == '-'))
        negative = mText[i++] == '-';
    int64_t value = 0;
    for (; i <= length && IsDigit(mText[i]); ++i)
        value = std::min<int64_t>(value * 10 + (mText[i] - '0'), int64_t(1) << 32);
    value = negative ? -value : value;
    // Beyond the 32-bit range the value saturates.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

double LString::ToDouble() const
{
    if (Length() == 0)
        return 0;
    double value = 0;
    if (!ReadCDouble(Chars(), Length(), value))
        return UnreadableNumber();
    return value;
}

bool LString::IsAllDigits() const
{
    // Windows-1252 has only single-byte characters, so every byte is a character of its own.
    if (Length() == 0)
        return false;
    for (int i = 1; i <= Length(); ++i)
        if (!IsDigit(mText[i]))
            return false;
    return true;
}

uint32_t LString::Hash() const
{
    uint32_t h = 87654321u;
    for (uint32_t i = 1; i <= Length(); ++i) {
        const uint32_t c = mText[i];
        h += i * i * i * c * c;
    }
    return h;
}

char* LString::CopyToCString(char* destination) const
{
    if (destination == nullptr)
        return nullptr;
    std::memcpy(destination, Chars(), Length());
    destination[Length()] = 0;
    return destination;
}

std::string LString::ToStdString() const
{
    return std::string(Chars(), Length());
}

// ---- Compare functions ----------------------------------------------------------------------

int16_t LString::CompareBytes(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const int n = std::min(lengthA, lengthB);
    for (int i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i] > y[i] ? 1 : -1;
    if (lengthA != lengthB)
        return lengthA > lengthB ? 1 : -1;
    return 0;
}

int16_t LString::CompareBytesNoCase(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB)
{
    LStr255 x(a, lengthA);
    LStr255 y(b, lengthB);
    x.MakeUpperAnsi();
    y.MakeUpperAnsi();
    return CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length());
}

int16_t LString::CompareBytesLocale(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB)
{
    const int16_t result = CompareSystemLocale(a, b, lengthA, lengthB);
    return result < 0 ? -1 : result == 0 ? 0 : 1;
}

namespace {

// One token of the natural order: a character's code, or a run of digits worth its first
// character's code times ten per digit plus its number. Consumes the character that ends a run.
double ScanNaturalToken(const unsigned char*& cursor, int& remaining)
{
    double value = *cursor;
    bool sawDigit = false;
    bool afterPoint = false;
    double scale = 0.1;
    while (remaining > 0) {
        const unsigned char c = *cursor++;
        --remaining;
        if (IsDigit(c)) {
            if (afterPoint) {
                value += (c - '0') * scale;
                scale /= 10;
            } else {
                value = value * 10 + (c - '0');
            }
            sawDigit = true;
        } else if (c == '.' && sawDigit) {
            afterPoint = true;
        } else {
            break;
        }
    }
    return value;
}

} // namespace

int16_t LString::CompareBytesNatural(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    int leftA = lengthA, leftB = lengthB;
    while (leftA > 0 && leftB > 0) {
        const double valueA = ScanNaturalToken(x, leftA);
        const double valueB = ScanNaturalToken(y, leftB);
        if (valueA != valueB)
            return valueA > valueB ? 1 : -1;
    }
    if (leftA != leftB)
        return leftA > leftB ? 1 : -1;
    return 0;
}

uint8_t LString::FindWholeWord(const LString& word) const
{
    if (word.Length() == 0)
        return 0;
    const uint32_t p = word.FindInBuffer(Chars(), Length(), 1);
    if (p == 0)
        return 0;
    if (p > 1 && (*this)[uint8_t(p - 1)] != ' ')
        return 0;
    const uint32_t end = p + word.Length();
    if (end > Length())
        return uint8_t(p);
    return (*this)[uint8_t(end)] == ' ' ? uint8_t(p) : 0;
}

int16_t LString::TrimLeadingBlanks()
{
    uint8_t count = 0;
    while (count < Length() && (*this)[uint8_t(count + 1)] == ' ')
        ++count;
    if (count > 0)
        Remove(1, count);
    return count;
}

uint8_t LString::TrimTrailingBlanks()
{
    uint8_t length = Length();
    while (length > 0 && (*this)[length] == ' ')
        --length;
    if (length < Length())
        Remove(uint8_t(length + 1), uint8_t(Length() - length));
    return length;
}
