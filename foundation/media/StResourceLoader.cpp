// Loading one resource for the length of a scope.

#include "foundation/media/StResourceLoader.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

StResourceLoader::StResourceLoader(ResType type, int16_t id, bool throwWhenMissing,
                                   bool useCurrentFileOnly)
{
    mResource = useCurrentFileOnly ? Get1Resource(type, id) : GetResource(type, id);
    if (mResource == nullptr && throwWhenMissing) {
        const OSErr error = ResError();
        ThrowError(error != noErr ? error : resNotFound);
    }
}

StResourceLoader::~StResourceLoader()
{
    if (mResource == nullptr)
        return;
    if (IsResourceHandle(mResource))
        ReleaseResource(mResource);
    else
        DisposeHandle(mResource);
}
