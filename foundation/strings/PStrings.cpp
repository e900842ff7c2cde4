// Free functions on length-prefixed buffers and zero-terminated texts.

#include "foundation/strings/PStrings.h"

#include "foundation/services/FrameworkServices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsAsciiLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsLowerHexDigit(char c)
{
    const char lower = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    return (lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f');
}

} // namespace

uint8_t CStringLength(const char* text)
{
    if (text == nullptr)
        return 0;
    uint8_t n = 0;
    while (n < 255 && text[n] != 0)
        ++n;
    return n;
}

unsigned char* IntegerToPString(int32_t value, unsigned char* destination)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(value));
    destination[0] = uint8_t(n);
    std::memcpy(destination + 1, digits, size_t(n) + 1); // the terminator too
    return destination;
}

char* PStringToNewCString(const unsigned char* text)
{
    const size_t length = text ? text[0] : 0;
    auto* block = static_cast<char*>(std::malloc(length + 1));
    if (block == nullptr)
        return nullptr;
    if (length > 0)
        std::memcpy(block, text + 1, length);
    block[length] = 0;
    return block;
}

unsigned char* NewPStringCopy(const unsigned char* text)
{
    const size_t length = text ? text[0] : 0;
    auto* block = static_cast<unsigned char*>(std::malloc(length + 1));
    if (block == nullptr)
        return nullptr;
    block[0] = uint8_t(length);
    if (length > 0)
        std::memcpy(block + 1, text + 1, length);
    return block;
}

void PStringToNewBlock(const unsigned char* text, char** outBlock, uint32_t* outCount)
{
    const uint32_t length = text ? text[0] : 0;
    *outCount = length;
    *outBlock = static_cast<char*>(AllocBlock(length));
    if (*outBlock != nullptr && length > 0)
        std::memcpy(*outBlock, text + 1, length);
}

unsigned char* CopyPString(const unsigned char* source, unsigned char* destination, int16_t size)
{
    if (destination == nullptr || size <= 0)
        return destination;
    const int available = source ? source[0] + 1 : 1;
    const int count = available < size ? available : size;
    if (source != nullptr && count > 1)
        std::memmove(destination + 1, source + 1, size_t(count - 1));
    destination[0] = uint8_t(count - 1);
    return destination;
}

unsigned char* AppendPString(unsigned char* destination, const unsigned char* source,
                             int16_t capacity)
{
    if (destination == nullptr || source == nullptr)
        return destination;
    const int maxLength = capacity > 256 ? 255 : capacity - 1;
    const int room = maxLength - destination[0];
    if (room <= 0)
        return destination;
    const int count = source[0] < room ? source[0] : room;
    std::memmove(destination + 1 + destination[0], source + 1, size_t(count));
    destination[0] = uint8_t(destination[0] + count);
    return destination;
}

unsigned char* FourCharCodeToPString(FourCharCode code, unsigned char* destination)
{
    destination[0] = 4;
    destination[1] = uint8_t(code >> 24);
    destination[2] = uint8_t(code >> 16);
    destination[3] = uint8_t(code >> 8);
    destination[4] = uint8_t(code);
    return destination;
}

void PStringToFourCharCode(const unsigned char* text, FourCharCode* outCode)
{
    FourCharCode code = 0;
    for (int i = 1; i <= 4; ++i)
        code = (code << 8) | ((text != nullptr && i <= text[0]) ? text[i] : uint8_t(' '));
    *outCode = code;
}

void CopyCStringToStr63(unsigned char* destination, const char* text)
{
    uint8_t n = 0;
    while (text != nullptr && n < 63 && text[n] != 0) {
        destination[n + 1] = uint8_t(text[n]);
        ++n;
    }
    destination[0] = n;
}

void ConvertCRToLF(char* bytes, int32_t count)
{
    for (int32_t i = 0; bytes != nullptr && i < count; ++i)
        if (bytes[i] == 13)
            bytes[i] = 10;
}

char* DecodePercentEscapes(char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t n = std::strlen(text);
    for (size_t i = 0; text[i] != 0; ++i) {
        if (text[i] == '%' && i + 2 < n && IsLowerHexDigit(text[i + 1]) &&
            IsLowerHexDigit(text[i + 2])) {
            const int value = HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]);
            text[i] = char(value & 0x7F);
            std::memmove(text + i + 1, text + i + 3, n - i - 2); // the tail and its terminator
            n -= 2;
        }
    }
    return text;
}

int HexDigitValue(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 32);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 55;
    return 0;
}

void ReplaceCharInCString(char* text, char from, char to)
{
    for (; text != nullptr && *text != 0; ++text)
        if (*text == from)
            *text = to;
}

bool NormalizeNameForHash(const char* name, char* destination, int size)
{
    if (name == nullptr || destination == nullptr || size < 0)
        return false;
    const size_t length = std::strlen(name);
    int usable = 0;
    for (size_t i = 0; i < length; ++i)
        usable += IsAsciiLetterOrDigit(uint8_t(name[i])) ? 1 : 0;
    if (length < 2 || usable < 3)
        return false;
    int written = 0;
    for (size_t i = 0; written < size; i = (i + 1) % length)
        if (IsAsciiLetterOrDigit(uint8_t(name[i])))
            destination[written++] = name[i];
    destination[written] = 0;
    return true;
}

uint32_t HashName(const char* name)
{
    char buffer[31];
    if (!NormalizeNameForHash(name, buffer, 30))
        return kUnhashableNameHash;
    uint32_t h = 123456789u;
    for (uint32_t i = 0; i < 30; ++i) {
        const uint32_t c = uint8_t(buffer[i]);
        h += i * i * i * c * c;
    }
    return h;
}
