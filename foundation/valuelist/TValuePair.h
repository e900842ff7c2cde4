#pragma once
// One entry of a value list: a key that the text form can carry (ValueListKeys.h) and a value of
// any number of bytes. Every constructor and SetKey throw 'asrt' for any other key (the
// block constructor frees the block then).

#include <cstdint>
#include <memory>

class LString;

class TValuePair {
public:
    // A value copied from text; inTrim removes blanks (code 32) at both ends of the key.
    TValuePair(const LString& key, const LString& value, bool inTrim);
    // Adopts a block from AllocBlock (freed with std::free) as the value and marks the pair a block.
    TValuePair(const LString& key, void* block, int32_t byteCount, bool inTrim);
    // Copies byteCount bytes as the value; the block mark as given.
    TValuePair(const unsigned char* key, const void* bytes, int32_t byteCount, bool isBlock);
    ~TValuePair();
    TValuePair(const TValuePair&) = delete;
    TValuePair& operator=(const TValuePair&) = delete;

    void SetKey(const LString& key);
    // Replaces the value with the text's characters; the block mark stays.
    void SetValue(const LString& value);
    // Takes the block as the value and marks the pair a block.
    void AdoptValue(void* block, int32_t byteCount);

    // The key as a length-prefixed string.
    const unsigned char* GetKey() const { return mKey; }
    void GetKey(LString& outKey) const;
    // The value as text: at most its first 255 bytes.
    void GetValue(LString& outValue) const;
    void GetValueData(const char*& outBytes, int32_t& outByteCount) const
    {
        outBytes = mValue;
        outByteCount = mValueSize;
    }
    const char* ValueBytes() const { return mValue; }
    int32_t ValueSize() const { return mValueSize; }
    bool IsBlock() const { return mIsBlock; }
    void SetIsBlock(bool isBlock) { mIsBlock = isBlock; }
    // Changes the value's bytes in place (same size).
    char* MutableValueBytes() { return mValue; }
    unsigned char* MutableKey() { return mKey; }

private:
    void AssignKey(const unsigned char* bytes, uint8_t length, bool trim);
    void ReplaceValue(char* block, int32_t byteCount);

    bool mIsBlock = false;
    unsigned char mKey[256];
    char* mValue = nullptr;   // AllocBlock, owned; null for no bytes
    int32_t mValueSize = 0;
};
