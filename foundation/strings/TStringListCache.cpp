// Loading one string list of the resource file.

#include "foundation/strings/TStringListCache.h"

#include "foundation/media/StResourceLoader.h"
#include "foundation/strings/PStrings.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <cstdlib>
#include <new>

TStringListCache::TStringListCache(int16_t listId) : mListID(listId)
{
    int32_t count = 0;
    {
        StResourceLoader resource(FourCC("STR#"), listId, true, false);
        Handle h = resource.Get();
        if (*h != nullptr && GetHandleSize(h) >= 2) {
            const auto* data = reinterpret_cast<const unsigned char*>(*h);
            count = int16_t((data[0] << 8) | data[1]); // big-endian; a negative count holds nothing
        }
    }
    if (count <= 0)
        return;
    mEntries = new (std::nothrow) unsigned char*[size_t(count)]();
    if (mEntries == nullptr)
        return;
    mCount = count;
    Str255 entry;
    for (int32_t index = 1; index <= count; ++index) {
        GetIndString(entry, listId, int16_t(index));
        mEntries[index - 1] = NewPStringCopy(entry);
    }
}

TStringListCache::~TStringListCache()
{
    for (int32_t i = 0; i < mCount; ++i)
        std::free(mEntries[i]);
    delete[] mEntries;
    mCount = 0;
}

void TStringListCache::GetString(int32_t index, unsigned char* destination) const
{
    destination[0] = 0;
    if (index >= 1 && index <= mCount)
        CopyPString(mEntries[index - 1], destination, 256);
}
