// One entry of a value list.

#include "foundation/valuelist/TValuePair.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/ValueListKeys.h"
#include "platform/powerplant/LException.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

TValuePair::TValuePair(const LString& key, const LString& value, bool inTrim)
{
    AssignKey(key.ConstTextPtr() + 1, key.Length(), inTrim);
    SetValue(value);
}

TValuePair::TValuePair(const LString& key, void* block, int32_t byteCount, bool inTrim)
{
    try {
        AssignKey(key.ConstTextPtr() + 1, key.Length(), inTrim);
    } catch (...) {
        std::free(block);
        throw;
    }
    AdoptValue(block, byteCount);
}

TValuePair::TValuePair(const unsigned char* key, const void* bytes, int32_t byteCount, bool isBlock)
    : mIsBlock(isBlock)
{
    AssignKey(key + 1, key[0], false);
    if (byteCount > 0) {
        auto* copy = static_cast<char*>(AllocBlock(uint32_t(byteCount)));
        ThrowIfNil(copy);
        std::memcpy(copy, bytes, size_t(byteCount));
        ReplaceValue(copy, byteCount);
    }
}

TValuePair::~TValuePair()
{
    std::free(mValue);
}

void TValuePair::AssignKey(const unsigned char* bytes, uint8_t length, bool trim)
{
    uint8_t first = 0;
    if (trim) {
        while (first < length && bytes[first] == ' ')
            ++first;
        while (length > first && bytes[length - 1] == ' ')
            --length;
    }
    CheckValueListKey(std::string_view(reinterpret_cast<const char*>(bytes) + first, size_t(length - first)));
    mKey[0] = uint8_t(length - first);
    std::memmove(mKey + 1, bytes + first, mKey[0]);
}

void TValuePair::SetKey(const LString& key)
{
    AssignKey(key.ConstTextPtr() + 1, key.Length(), true);
}

void TValuePair::ReplaceValue(char* block, int32_t byteCount)
{
    std::free(mValue);
    mValue = block;
    mValueSize = block == nullptr ? 0 : byteCount;
}

void TValuePair::SetValue(const LString& value)
{
    char* copy = nullptr;
    if (value.Length() > 0) {
        copy = static_cast<char*>(AllocBlock(value.Length()));
        ThrowIfNil(copy);
        std::memcpy(copy, value.Chars(), value.Length());
    }
    ReplaceValue(copy, value.Length());
}

void TValuePair::AdoptValue(void* block, int32_t byteCount)
{
    if (byteCount <= 0) {
        std::free(block);
        block = nullptr;
    }
    ReplaceValue(static_cast<char*>(block), byteCount);
    mIsBlock = true;
}

void TValuePair::GetKey(LString& outKey) const
{
    outKey.AssignPString(mKey);
}

void TValuePair::GetValue(LString& outValue) const
{
    outValue.AssignBytes(mValue, uint8_t(mValueSize > 255 ? 255 : mValueSize));
}
