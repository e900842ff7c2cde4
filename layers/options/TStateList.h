#pragma once
// A set of 32-bit codes that is every code (mode 0), no code (mode 1, a new list's) or exactly
// the listed codes (mode 2, kept sorted without duplicates), with its value-list form (key =
// mode, key_1 .. key_n = the codes) and stream form (mode, count, codes).

#include <cstdint>
#include <set>

class LStream;
class LString;
class TValueList;

class TStateList
{
public:
    enum : uint8_t { kAll = 0, kNone = 1, kListed = 2 };

    TStateList() = default;
    virtual ~TStateList() = default;

    bool Contains(int32_t code) const;
    // 1-based, in ascending order; false in modes 0 and 1 or outside the list.
    bool GetItem(int32_t index, int32_t& outCode) const;
    void Add(int32_t code, bool exclusive);
    void Remove(int32_t code);
    void SetNone();
    void Toggle(int32_t code);
    void Assign(const TStateList& from);
    uint8_t GetMode() const { return mMode; }
    int32_t CountCodes() const { return int32_t(mCodes.size()); }

    // Writing removes numbered entries that an earlier, longer list left under the key.
    void WriteValueList(TValueList& values, const LString& key) const;
    void ReadValueList(const TValueList& values, const LString& key);
    void WriteStream(LStream& stream) const;
    // A count larger than the bytes left allow is refused ('asrt') before anything changes.
    void ReadStream(LStream& stream);

private:
    uint8_t mMode = kNone;
    std::set<int32_t> mCodes;
};
