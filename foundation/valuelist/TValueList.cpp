// The settings record: construction, look-up and the typed getters and setters.

#include "foundation/valuelist/TValueList.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/PStrings.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/ValuePairComparators.h"
#include "platform/powerplant/LException.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

TValueList::TValueList() : mComparator(TFastValuePairComparator::GetComparator()), mPairs(mComparator, true)
{
}

TValueList::TValueList(bool inState, int32_t inVersion) : TValueList()
{
    mState = inState;
    mVersion = inVersion;
}

TValueList::TValueList(const TValueList& source) : TValueList()
{
    mVersion = source.mVersion;
    mState = source.mState;
    mAllowMarkedWrites = source.mAllowMarkedWrites;
    mAllowPlainWrites = source.mAllowPlainWrites;
    mOrigin = source.mOrigin;
    for (int32_t i = 1; i <= source.GetCount(); ++i) {
        const TValuePair* pair = source.GetPairAt(i);
        InsertPair(new TValuePair(pair->GetKey(), pair->ValueBytes(), pair->ValueSize(), pair->IsBlock()));
    }
}

TValueList::TValueList(int16_t inListID, LComparator* inComparator) : TValueList()
{
    SetComparator(inComparator);
    for (int32_t i = 1; i <= 32767; ++i) {
        const LStr255 key(inListID, int16_t(i));
        if (key.Length() == 0)
            break;
        SetString(key, LStr255(i), false);
    }
    mState = false;
    TranslateFromFile();
    mVersion = 2;
}

TValueList::~TValueList()
{
    DeleteAllPairs();
}

void TValueList::DeleteAllPairs()
{
    for (int32_t i = mPairs.GetCount(); i >= 1; --i)
        delete mPairs[i];
    mPairs.RemoveAllItems();
}

void TValueList::SetComparator(LComparator* comparator)
{
    mComparator = comparator != nullptr ? comparator : TFastValuePairComparator::GetComparator();
    mPairs.SetComparator(mComparator);
    if (mPairs.IsKeptSorted())
        mPairs.Sort();
}

const TValuePair* TValueList::GetPairAt(int32_t index) const
{
    const void* item = mPairs.GetItemPtr(index);
    if (item == nullptr)
        return nullptr;
    return *static_cast<TValuePair* const*>(item);
}

TValuePair* TValueList::FindPair(const LString& key) const
{
    const ArrayIndexT index = mPairs.FetchIndexOfKey(key.ConstTextPtr());
    if (index == index_Bad)
        return nullptr;
    return mPairs[index];
}

bool TValueList::RemoveValue(const LString& key)
{
    const ArrayIndexT index = mPairs.FetchIndexOfKey(key.ConstTextPtr());
    if (index == index_Bad)
        return false;
    TValuePair* pair = mPairs[index];
    mPairs.RemoveItemsAt(1, index);
    delete pair;
    return true;
}

void TValueList::InsertPair(TValuePair* pair)
{
    try {
        mPairs.AddItem(pair);
    } catch (...) {
        delete pair;
        throw;
    }
}

// ---- Getters ----

bool TValueList::GetString(const LString& key, LString& outValue) const
{
    const TValuePair* pair = FindPair(key);
    if (pair == nullptr || pair->ValueSize() <= 0)
        return false;
    pair->GetValue(outValue);
    return true;
}

bool TValueList::GetLong(const LString& key, int32_t& outValue) const
{
    LStr255 text;
    if (!GetString(key, text))
        return false;
    outValue = text.ToInteger();
    return true;
}

bool TValueList::GetUnsignedLong(const LString& key, uint32_t& outValue) const
{
    int32_t value;
    if (!GetLong(key, value))
        return false;
    outValue = uint32_t(value);
    return true;
}

bool TValueList::GetShort(const LString& key, int16_t& outValue) const
{
    int32_t value;
    if (!GetLong(key, value))
        return false;
    outValue = int16_t(uint16_t(uint32_t(value) & 0xFFFF));
    return true;
}

bool TValueList::GetUnsignedShort(const LString& key, uint16_t& outValue) const
{
    int32_t value;
    if (!GetLong(key, value))
        return false;
    outValue = uint16_t(uint32_t(value) & 0xFFFF);
    return true;
}

bool TValueList::GetChar(const LString& key, int8_t& outValue) const
{
    int32_t value;
    if (!GetLong(key, value))
        return false;
    outValue = int8_t(uint8_t(uint32_t(value) & 0xFF));
    return true;
}

bool TValueList::GetUnsignedChar(const LString& key, uint8_t& outValue) const
{
    int32_t value;
    if (!GetLong(key, value))
        return false;
    outValue = uint8_t(uint32_t(value) & 0xFF);
    return true;
}

bool TValueList::GetBool(const LString& key, bool& outValue) const
{
    LStr255 text;
    if (!GetString(key, text))
        return false;
    outValue = text.Length() == 3 && std::memcmp(text.Chars(), "Yes", 3) == 0;
    return true;
}

namespace {

// Reads count comma fields as whole numbers; false when the text ends before one of them.
bool ReadNumberFields(const LString& text, int32_t* outValues, int count, int32_t& ioPosition)
{
    LStr255 field;
    for (int i = 0; i < count; ++i) {
        if (ioPosition > text.Length())
            return false;
        ReadCommaField(text, ioPosition, field, true);
        outValues[i] = field.ToInteger();
    }
    return true;
}

} // namespace

bool TValueList::GetColor(const LString& key, RGBColor& outValue) const
{
    LStr255 text;
    if (!GetString(key, text))
        return false;
    int32_t values[3];
    int32_t position = 1;
    // A colour with fewer than three fields leaves the output untouched.
    if (!ReadNumberFields(text, values, 3, position))
        return false;
    outValue.red = uint16_t(uint32_t(values[0]) & 0xFFFF);
    outValue.green = uint16_t(uint32_t(values[1]) & 0xFFFF);
    outValue.blue = uint16_t(uint32_t(values[2]) & 0xFFFF);
    return true;
}

bool TValueList::GetDouble(const LString& key, double& outValue) const
{
    LStr255 text;
    if (!GetString(key, text))
        return false;
    const double value = text.ToDouble();
    outValue = std::isnan(value) ? 0.0 : value;
    return true;
}

bool TValueList::GetFloat(const LString& key, float& outValue) const
{
    double value;
    if (!GetDouble(key, value))
        return false;
    outValue = float(value);
    return true;
}

bool TValueList::GetFSSpec(const LString& key, FSSpec& outValue) const
{
    LStr255 text;
    if (!GetString(key, text))
        return false;
    int32_t numbers[2];
    int32_t position = 1;
    if (!ReadNumberFields(text, numbers, 2, position) || position > text.Length())
        return false;
    LStr255 name;
    ReadCommaField(text, position, name, true);
    FSSpecFromStoredParts(int16_t(uint16_t(uint32_t(numbers[0]) & 0xFFFF)), numbers[1], name, outValue);
    return true;
}

bool TValueList::GetBlock(const LString& key, void** ioBlock, int32_t& outByteCount) const
{
    const TValuePair* pair = FindPair(key);
    if (pair == nullptr || pair->ValueSize() <= 0 || ioBlock == nullptr)
        return false;
    void* copy = AllocBlock(uint32_t(pair->ValueSize()));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, pair->ValueBytes(), size_t(pair->ValueSize()));
    std::free(*ioBlock);
    *ioBlock = copy;
    outByteCount = pair->ValueSize();
    return true;
}

bool TValueList::GetValueData(const LString& key, void** ioBlock, int32_t& outByteCount) const
{
    // A copy, so that two calls with the same pointer never free the entry's own bytes.
    return GetBlock(key, ioBlock, outByteCount);
}

#define NC_RES_GETTER(Name, Type)                                                                 \
    bool TValueList::Name##Res(int16_t listId, int16_t index, Type& outValue) const               \
    {                                                                                             \
        return Name(LStr255(listId, index), outValue);                                            \
    }
NC_RES_GETTER(GetString, LString)
NC_RES_GETTER(GetLong, int32_t)
NC_RES_GETTER(GetUnsignedLong, uint32_t)
NC_RES_GETTER(GetShort, int16_t)
NC_RES_GETTER(GetUnsignedShort, uint16_t)
NC_RES_GETTER(GetUnsignedChar, uint8_t)
NC_RES_GETTER(GetBool, bool)
NC_RES_GETTER(GetColor, RGBColor)
NC_RES_GETTER(GetDouble, double)
NC_RES_GETTER(GetFloat, float)
#undef NC_RES_GETTER

bool TValueList::GetValueDataRes(int16_t listId, int16_t index, void** ioBlock, int32_t& outByteCount) const
{
    return GetValueData(LStr255(listId, index), ioBlock, outByteCount);
}

// ---- Setters ----

namespace {

// The writer puts the product's name and version in the header of every text and leaves an
// entry under those words out: the setters refuse them, as they refuse any key that would not
// come back as written.
void CheckNotHeaderWord(const LString& key)
{
    std::string_view text(reinterpret_cast<const char*>(key.Chars()), key.Length());
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    for (const int16_t word : {int16_t(13), int16_t(14)}) {
        // Without the words (a resource file that lacks them) there is no header to keep clear.
        unsigned char bytes[256] = {};
        try {
            if (!GetStringListCache().GetString(bytes, kValueListWords, word))
                continue;
        } catch (const LException&) {
            continue;
        }
        const std::string header(reinterpret_cast<const char*>(bytes) + 1, bytes[0]);
        if (!header.empty() && text == header) {
            const std::string message =
                "value-list key \"" + header + "\": a header word of the text form";
            ThrowError(err_AssertFailed, message.c_str());
        }
    }
}

// The common form of a real is fixed notation with 18 decimals. Where that text would not read
// back to the same double (a one-minute step in days, a huge or tiny value, whose text would
// also pass 255 characters), the shortest text that does is written instead: a plain decimal
// number, or, where that would take more than 40 characters, its exponent form.
constexpr int8_t kFixedStyle = 1;
constexpr int16_t kCommonDigits = 18;
constexpr size_t kLongestPlainReal = 40;

bool ReadsBackAs(const LStr255& text, double value)
{
    const double back = text.ToDouble();
    return std::isnan(value) ? std::isnan(back)
                             : back == value && std::signbit(back) == std::signbit(value);
}

LStr255 RealText(double value, int8_t style, int16_t digits)
{
    LStr255 fixed(value, style, digits);
    if (style != kFixedStyle || digits != kCommonDigits || ReadsBackAs(fixed, value))
        return fixed;
    char text[400];
    std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc() || size_t(written.ptr - text) > kLongestPlainReal)
        written = std::to_chars(text, text + sizeof text, value);
    return LStr255(text, uint8_t(written.ptr - text));
}

} // namespace

bool TValueList::SetString(const LString& key, const LString& value, bool inMarked)
{
    CheckNotHeaderWord(key);
    if (!MayWrite(inMarked))
        return false;
    TValuePair* pair = FindPair(key);
    if (pair == nullptr) {
        if (mAllowAdd)
            InsertPair(new TValuePair(key, value, true));
        return false;
    }
    const bool keyChanges = key.Length() != pair->GetKey()[0]
        || std::memcmp(key.Chars(), pair->GetKey() + 1, key.Length()) != 0;
    if (keyChanges)
        pair->SetKey(key); // a refused key throws before the value changes
    pair->SetValue(value);
    // The trimmed key may belong elsewhere in the order.
    if (keyChanges && mPairs.IsKeptSorted())
        mPairs.Sort();
    return true;
}

bool TValueList::SetLong(const LString& key, int32_t value, bool inMarked)
{
    return SetString(key, LStr255(value), inMarked);
}

bool TValueList::SetUnsignedLong(const LString& key, uint32_t value, bool inMarked)
{
    return SetLong(key, int32_t(value), inMarked);
}

bool TValueList::SetShort(const LString& key, int16_t value, bool inMarked)
{
    return SetLong(key, int32_t(value), inMarked);
}

bool TValueList::SetUnsignedShort(const LString& key, uint16_t value, bool inMarked)
{
    return SetLong(key, int32_t(value), inMarked);
}

bool TValueList::SetChar(const LString& key, int8_t value, bool inMarked)
{
    return SetLong(key, int32_t(value), inMarked);
}

bool TValueList::SetUnsignedChar(const LString& key, uint8_t value, bool inMarked)
{
    return SetLong(key, int32_t(value), inMarked);
}

bool TValueList::SetBool(const LString& key, bool value, bool inMarked)
{
    LStr255 text;
    text.AssignBool(value);
    return SetString(key, text, inMarked);
}

bool TValueList::SetColor(const LString& key, const RGBColor& value, bool inMarked)
{
    LStr255 text(int32_t(value.red));
    text += ", ";
    text.AppendInteger(value.green);
    text += ", ";
    text.AppendInteger(value.blue);
    return SetString(key, text, inMarked);
}

bool TValueList::SetDouble(const LString& key, double value, int8_t style, int16_t digits, bool inMarked)
{
    return SetString(key, RealText(value, style, digits), inMarked);
}

bool TValueList::SetFloat(const LString& key, float value, int8_t style, int16_t digits, bool inMarked)
{
    return SetDouble(key, double(value), style, digits, inMarked);
}

bool TValueList::SetFSSpec(const LString& key, const FSSpec& value, bool inMarked)
{
    LStr255 text(int32_t(value.volume));
    text += ", ";
    text.AppendInteger(value.parentFolderId);
    text += ", ";
    text.AppendPString(value.name);
    return SetString(key, text, inMarked);
}

bool TValueList::SetBlock(const LString& key, void* block, int32_t byteCount, bool inMarked)
{
    try {
        CheckNotHeaderWord(key);
    } catch (...) {
        std::free(block);
        throw;
    }
    if (!MayWrite(inMarked))
        return false;
    TValuePair* pair = FindPair(key);
    if (pair == nullptr) {
        InsertPair(new TValuePair(key, block, byteCount, true));
        return false;
    }
    const bool keyChanges = key.Length() != pair->GetKey()[0]
        || std::memcmp(key.Chars(), pair->GetKey() + 1, key.Length()) != 0;
    if (keyChanges) {
        try {
            pair->SetKey(key);
        } catch (...) {
            std::free(block);
            throw;
        }
    }
    pair->AdoptValue(block, byteCount);
    if (keyChanges && mPairs.IsKeptSorted())
        mPairs.Sort();
    return true;
}

#define NC_RES_SETTER(Name, Type)                                                                 \
    bool TValueList::Name##Res(int16_t listId, int16_t index, Type value, bool inMarked)          \
    {                                                                                             \
        return Name(LStr255(listId, index), value, inMarked);                                     \
    }
NC_RES_SETTER(SetString, const LString&)
NC_RES_SETTER(SetLong, int32_t)
NC_RES_SETTER(SetUnsignedLong, uint32_t)
NC_RES_SETTER(SetShort, int16_t)
NC_RES_SETTER(SetUnsignedChar, uint8_t)
NC_RES_SETTER(SetBool, bool)
NC_RES_SETTER(SetColor, const RGBColor&)
#undef NC_RES_SETTER

bool TValueList::SetDoubleRes(int16_t listId, int16_t index, double value, int8_t style, int16_t digits, bool inMarked)
{
    return SetDouble(LStr255(listId, index), value, style, digits, inMarked);
}

bool TValueList::SetFloatRes(int16_t listId, int16_t index, float value, int8_t style, int16_t digits, bool inMarked)
{
    return SetFloat(LStr255(listId, index), value, style, digits, inMarked);
}

bool TValueList::SetBlockRes(int16_t listId, int16_t index, void* block, int32_t byteCount, bool inMarked)
{
    return SetBlock(LStr255(listId, index), block, byteCount, inMarked);
}

bool TValueList::SetCString(const char* key, const char* value)
{
    LStr255 keyText;
    LStr255 valueText;
    keyText.AssignCString(key);
    valueText.AssignCString(value);
    return SetString(keyText, valueText, false);
}

void TValueList::ReadQueryString(char* query)
{
    if (query == nullptr)
        return;
    ReplaceCharInCString(query, '+', ' ');
    char* p = query;
    while (*p != '\0') {
        char* equals = std::strchr(p, '=');
        if (equals == nullptr)
            return; // a name without "=" ends the query
        char name[128];
        const size_t nameLength = std::min<size_t>(size_t(equals - p), 127);
        std::memcpy(name, p, nameLength);
        name[nameLength] = '\0';
        char* valueStart = equals + 1;
        char* ampersand = std::strchr(valueStart, '&');
        const size_t fullLength = ampersand ? size_t(ampersand - valueStart) : std::strlen(valueStart);
        char value[256];
        const size_t valueLength = std::min<size_t>(fullLength, 255);
        std::memcpy(value, valueStart, valueLength);
        value[valueLength] = '\0';
        DecodePercentEscapes(value);
        SetCString(name, value);
        p = valueStart + fullLength;
        if (*p == '&')
            ++p;
    }
}
