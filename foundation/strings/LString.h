#pragma once
// The program's everyday text value: length-prefixed strings of 8-bit Windows-1252 characters.
// LString works on a buffer it does not own; LStr255 holds its own 256 bytes (up to 255
// characters). No operation fails or allocates: what does not fit is cut. Positions are 1-based.

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <string>

class LStr255;

class LString {
public:
    // Gives a negative number, 0 or a positive number (the compare functions below give exactly
    // -1, 0 or 1). Never looks past the given lengths.
    using CompareFunc = int16_t (*)(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB);

    LString(uint16_t capacity, unsigned char* text);
    virtual ~LString();

    // Copies the characters (never the buffer pointer).
    LString& operator=(const LString& other) { return AssignString(other, 1, 255); }

    uint8_t Length() const { return mText ? mText[0] : 0; }
    uint16_t Capacity() const { return mCapacity; }
    unsigned char* TextPtr() { return mText; }
    const unsigned char* ConstTextPtr() const { return mText; }
    // The characters (after the length byte).
    const char* Chars() const { return reinterpret_cast<const char*>(mText + 1); }
    // Character at a 1-based position (position 0 is the length byte).
    unsigned char& operator[](uint8_t position) { return mText[position]; }
    unsigned char operator[](uint8_t position) const { return mText[position]; }

    // Assignment.
    LString& AssignBytes(const void* bytes, uint8_t count);
    LString& AssignString(const LString& source, uint8_t start = 1, uint8_t count = 255);
    LString& AssignPString(const unsigned char* text);
    LString& AssignCString(const char* text);
    LString& AssignChar(char c);
    LString& AssignBool(bool value);
    LString& AssignInteger(int32_t value);
    LString& AssignFloat(double value, int8_t style, int16_t digits);
    LString& AssignFourCharCode(FourCharCode code);
    LString& AssignHandle(Handle handle);
    // UTF-16 text in the ANSI code page (missing characters become '?'); a negative count
    // reads up to the terminator.
    LString& AssignWide(const char16_t* text, int32_t unitCount);

    // String lists of the resource file: index 1 and up reads an entry of list listId (cached),
    // index 0 or less the single string resource listId. A missing list or entry reads as "".
    LString& AssignResource(int16_t listId, int16_t index);
    LString& AssignIndexedString(int16_t listId, int16_t index);
    LString& AssignStringResource(int16_t id);
    // Replaces the first marker "@n" by value (as much of it as fits); false when the marker is
    // not in the text.
    bool ReplaceParameter(int16_t n, const LString& value);

    // Appending.
    LString& AppendChar(char c);
    LString& AppendBytes(const void* bytes, uint8_t count);
    LString& AppendString(const LString& other) { return AppendBytes(other.Chars(), other.Length()); }
    LString& AppendPString(const unsigned char* text);
    LString& AppendCString(const char* text);
    LString& AppendInteger(int32_t value);
    LString& AppendCRLF();
    LString& operator+=(const LString& other) { return AppendString(other); }
    LString& operator+=(const char* text) { return AppendCString(text); }
    LString& operator+=(char c) { return AppendChar(c); }

    // Searching, through this string's compare function.
    uint8_t Find(const void* pattern, uint8_t patternLength, uint8_t start = 1) const;
    uint8_t Find(const LString& pattern, uint8_t start = 1) const
    {
        return Find(pattern.Chars(), pattern.Length(), start);
    }
    uint8_t ReverseFind(const void* pattern, uint8_t patternLength, uint8_t start = 255) const;
    bool BeginsWith(const void* bytes, uint8_t count) const;
    bool EndsWith(const void* bytes, uint8_t count) const;
    uint32_t FindInBuffer(const void* buffer, uint32_t bufferLength, uint32_t start = 1) const;
    // The position of word in this text when its first occurrence stands as a whole word
    // (blanks or the text's ends around it), else 0; later occurrences are not looked at. The
    // word's compare function decides what matches.
    uint8_t FindWholeWord(const LString& word) const;

    // Editing.
    LString& Insert(const void* bytes, uint8_t count, uint8_t position);
    LString& Remove(uint8_t position, uint8_t count);
    LString& Replace(uint8_t position, uint8_t count, const void* bytes, uint8_t byteCount);
    LStr255 SubString(uint8_t start, uint8_t count = 255) const;
    LString& RemoveChar(char c);
    LString& ReplaceChar(char c, const unsigned char* replacement);
    LString& ReplaceCharWithCString(char c, const char* replacement);
    LString& ReplaceAll(const unsigned char* pattern, const unsigned char* replacement);
    LString& ReplacePathSeparators();
    LString& EscapeURL(bool escapePercent);
    LString& EscapeURLReserved();
    LString& UnescapeURL();
    LString& TranslateFromFile();
    LString& TranslateToFile();

    // Case and blanks.
    // Remove blanks (code 32 only) at the start / at the end: how many were taken away / the
    // new length.
    int16_t TrimLeadingBlanks();
    uint8_t TrimTrailingBlanks();
    LString& MakeUpperAnsi();
    LString& MakeUpper();
    LString& MakeLower();
    LString& TrimLeadingSpaces();
    LString& TrimTrailingSpaces();
    LString& TrimTrailingNuls();
    LString& CollapseSpaces();

    // Conversions.
    int32_t ToInteger() const;
    double ToDouble() const;
    bool IsAllDigits() const;
    uint32_t Hash() const;
    char* CopyToCString(char* destination) const;
    std::string ToStdString() const;
    LString& Self() { return *this; }

    // The compare functions.
    static int16_t CompareBytes(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB);
    static int16_t CompareBytesNoCase(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB);
    // The same case-blind compare under the name the texture code uses.
    static int16_t CompareBytesIgnoringCase(const void* a, const void* b, uint8_t lengthA,
                                            uint8_t lengthB)
    {
        return CompareBytesNoCase(a, b, lengthA, lengthB);
    }
    static int16_t CompareBytesLocale(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB);
    static int16_t CompareBytesNatural(const void* a, const void* b, uint8_t lengthA, uint8_t lengthB);

    // Whole-text comparison through this string's compare function.
    int16_t CompareTo(const LString& other) const
    {
        return mCompareFunc(Chars(), other.Chars(), Length(), other.Length());
    }
    bool operator==(const LString& other) const { return CompareTo(other) == 0; }
    bool operator==(const char* text) const;
    bool operator<(const LString& other) const { return CompareTo(other) < 0; }

    unsigned char* mText;       // the length-prefixed buffer (not owned)
    CompareFunc mCompareFunc;   // used by every search; public so callers can swap it
    uint16_t mCapacity;         // buffer size, the length byte included

    // A copy would share the buffer: copy the characters with AssignString instead.
    LString(const LString&) = delete;

private:
    uint8_t MaxLength() const { return uint8_t(mCapacity > 256 ? 255 : (mCapacity == 0 ? 0 : mCapacity - 1)); }
    void SetLength(uint8_t length) { mText[0] = length; }
    LString& ReplaceEach(const unsigned char* pattern, uint8_t patternLength,
                         const unsigned char* replacement, uint8_t replacementLength,
                         bool protectEscapedPercent);
};

class LStr255 : public LString {
public:
    LStr255();
    LStr255(const LStr255& other);
    LStr255(const LString& other);
    LStr255(const unsigned char* text);
    LStr255(const char* text);
    LStr255(const void* bytes, uint8_t count);
    explicit LStr255(char c);
    explicit LStr255(int32_t value);
    explicit LStr255(int16_t value);
    LStr255(double value, int8_t style, int16_t digits);
    explicit LStr255(FourCharCode code);
    // An entry of a string list (index 1 and up) or a single string resource (index 0 or less).
    LStr255(int16_t listId, int16_t index);
    ~LStr255() override;

    LStr255& operator=(const LStr255& other)
    {
        AssignString(other, 1, 255);
        return *this;
    }
    LStr255& operator=(const LString& other)
    {
        AssignString(other, 1, 255);
        return *this;
    }
    LStr255& operator=(const char* text)
    {
        AssignCString(text);
        return *this;
    }
    LStr255& operator=(const unsigned char* text)
    {
        AssignPString(text);
        return *this;
    }

private:
    unsigned char mBuffer[256];
};

// The left text followed by as much of the right as fits in 255 characters.
LStr255 operator+(const LString& left, const LString& right);
LStr255 operator+(const LString& left, const unsigned char* right);
LStr255 operator+(const unsigned char* left, const LString& right);
