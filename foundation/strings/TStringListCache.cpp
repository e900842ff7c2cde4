// Loading one string list of the resource file.

#include "foundation/strings/TStringListCache.h"

#include "foundation/media/StResourceLoader.h"
#include "foundation/strings/PStrings.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

TStringListCache::TStringListCache(int16_t listId) : mListID(listId)
{
    StResourceLoader resource(FourCC("STR#"), listId, true, false);
    Handle h = resource.Get();
    if (*h == nullptr || GetHandleSize(h) < 2)
        return;
    const auto* data = reinterpret_cast<const unsigned char*>(*h);
    const int32_t size = GetHandleSize(h);
    // The header's count is believed only as far as the resource's bytes can hold items: each
    // takes at least its length byte. A negative count holds nothing.
    const int32_t claimed = int16_t((data[0] << 8) | data[1]);
    const int32_t count = std::min(claimed, size - 2);
    if (count <= 0)
        return;
    // Items are taken from the resource's own bytes up to the first one that would reach past
    // its end; the list holds those.
    int32_t end = 2;
    std::vector<int32_t> starts;
    starts.reserve(size_t(count));
    while (int32_t(starts.size()) < count && end < size && end + 1 + data[end] <= size) {
        starts.push_back(end - 2);
        end += 1 + data[end];
    }
    mItems.assign(data + 2, data + end);
    mStarts = std::move(starts);
    mCount = int32_t(mStarts.size());
}

TStringListCache::~TStringListCache() = default;

bool TStringListCache::GetString(int32_t index, unsigned char* destination) const
{
    destination[0] = 0;
    if (index < 1 || index > mCount)
        return false;
    CopyPString(mItems.data() + mStarts[size_t(index - 1)], destination, 256);
    return true;
}
