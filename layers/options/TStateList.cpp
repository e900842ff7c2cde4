#include "layers/options/TStateList.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <iterator>

namespace {
LStr255 NumberedKey(const LString& key, int32_t n)
{
    LStr255 numbered(key);
    numbered += '_';
    numbered.AppendInteger(n);
    return numbered;
}
} // namespace

bool TStateList::Contains(int32_t code) const
{
    if (mMode == kAll)
        return true;
    if (mMode == kNone)
        return false;
    return mCodes.count(code) != 0;
}

bool TStateList::GetItem(int32_t index, int32_t& outCode) const
{
    if (mMode == kAll || mMode == kNone || index < 1 || index > int32_t(mCodes.size()))
        return false;
    outCode = *std::next(mCodes.begin(), index - 1);
    return true;
}

void TStateList::Add(int32_t code, bool exclusive)
{
    mMode = kListed;
    if (exclusive)
        mCodes.clear();
    mCodes.insert(code);
}

void TStateList::Remove(int32_t code)
{
    mCodes.erase(code);
    mMode = mCodes.empty() ? kNone : kListed;
}

void TStateList::SetNone()
{
    mMode = kNone;
    mCodes.clear();
}

void TStateList::Toggle(int32_t code)
{
    if (Contains(code)) {
        Remove(code);
        return;
    }
    SetNone();
    Add(code, false);
}

void TStateList::Assign(const TStateList& from)
{
    mMode = from.mMode;
    mCodes = from.mCodes;
}

void TStateList::WriteValueList(TValueList& values, const LString& key) const
{
    values.SetLong(key, mMode, false);
    int32_t n = 0;
    for (const int32_t code : mCodes)
        values.SetLong(NumberedKey(key, ++n), code, false);
    while (values.RemoveValue(NumberedKey(key, ++n))) {
    }
}

void TStateList::ReadValueList(const TValueList& values, const LString& key)
{
    int32_t mode;
    if (!values.GetLong(key, mode))
        return;
    SetNone();
    mMode = uint8_t(mode & 0xFF);
    int32_t code;
    for (int32_t n = 1; values.GetLong(NumberedKey(key, n), code); ++n)
        Add(code, false);
}

void TStateList::WriteStream(LStream& stream) const
{
    stream.WriteSInt32(mMode);
    stream.WriteSInt32(int32_t(mCodes.size()));
    for (const int32_t code : mCodes)
        stream.WriteSInt32(code);
}

void TStateList::ReadStream(LStream& stream)
{
    const int32_t mode = stream.ReadSInt32();
    const int32_t count = stream.ReadSInt32();
    const int64_t bytesLeft = int64_t(stream.GetLength()) - int64_t(stream.GetMarker());
    if (count < 0 || int64_t(count) > bytesLeft / 4)
        ThrowError(err_AssertFailed, "state list count beyond the stream");
    SetNone();
    mMode = uint8_t(mode & 0xFF);
    for (int32_t i = 0; i < count; ++i)
        Add(stream.ReadSInt32(), false);
}
