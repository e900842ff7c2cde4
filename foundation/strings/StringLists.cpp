// The string class's access to the resource file's string lists and its "@n" markers.

#include "foundation/strings/LString.h"

#include "foundation/media/StResourceLoader.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <algorithm>
#include <cstdio>

LString& LString::AssignResource(int16_t listId, int16_t index)
{
    if (index <= 0)
        AssignStringResource(listId);
    else
        AssignIndexedString(listId, index);
    // The resource file's degree sign is byte 0xBA; the program's (Windows-1252) is 0xB0.
    for (int i = 1; i <= Length(); ++i)
        if (mText[i] == 0xBA)
            mText[i] = 0xB0;
    return *this;
}

// The test build's recorder of the items the code reads but the resource file lacks: the test
// programs' main (cmake/TestMain.cpp) defines it and fails the test that reads one. The program
// leaves it undefined and answers the empty text.
extern "C" void NcMissingStringListItem(int16_t listId, int16_t index) __attribute__((weak));

LString& LString::AssignIndexedString(int16_t listId, int16_t index)
{
    // A missing list or item reads as the empty text: string operations never throw.
    bool found = false;
    try {
        if (mCapacity >= 256) {
            found = GetStringListCache().GetString(mText, listId, index);
        } else {
            Str255 entry;
            found = GetStringListCache().GetString(entry, listId, index);
            AssignBytes(entry + 1, entry[0]);
        }
    } catch (const LException&) {
        SetLength(0);
    }
    if (!found && NcMissingStringListItem != nullptr)
        NcMissingStringListItem(listId, index);
    return *this;
}

LString& LString::AssignStringResource(int16_t id)
{
    StResourceLoader resource(FourCC("STR "), id, false, false);
    Handle h = resource.Get();
    const Size size = h ? GetHandleSize(h) : 0;
    if (h == nullptr || *h == nullptr || size < 1)
        return AssignBytes(nullptr, 0);
    const auto* text = reinterpret_cast<const unsigned char*>(*h);
    // The length byte is trusted only as far as the resource's bytes go.
    const Size length = std::min<Size>(text[0], size - 1);
    return AssignBytes(text + 1, uint8_t(length));
}

bool LString::ReplaceParameter(int16_t n, const LString& value)
{
    char marker[8];
    const int markerLength = std::snprintf(marker, sizeof marker, "@%d", int(n));
    const uint8_t position = Find(marker, uint8_t(markerLength), 1);
    if (position == 0)
        return false;
    Replace(position, uint8_t(markerLength), value.Chars(), value.Length());
    return true;
}
