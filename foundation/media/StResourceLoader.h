#pragma once
// A stack object over one resource of the resource file: loads it by type and id and releases
// it at the end of its scope.

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacTypes.h"

class StResourceLoader
{
public:
    // Loads (type, id) with GetResource, or Get1Resource (current file only) when
    // useCurrentFileOnly is true. When the resource is missing and throwWhenMissing is true,
    // raises the media layer's resource error, or resNotFound (-192) when that is 0.
    StResourceLoader(ResType type, int16_t id, bool throwWhenMissing = true,
                     bool useCurrentFileOnly = false);
    // Releases the resource; a handle the resource map does not know is disposed of instead.
    ~StResourceLoader();

    StResourceLoader(const StResourceLoader&) = delete;
    StResourceLoader& operator=(const StResourceLoader&) = delete;

    // The loaded handle, null when missing and raising was not asked for.
    Handle Get() const { return mResource; }
    operator Handle() const { return mResource; }
    bool IsValid() const { return mResource != nullptr; }

private:
    Handle mResource = nullptr;
};
