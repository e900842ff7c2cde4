// Resolved paths over realpath.
#include "platform/quicktime/ResolvedPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

OSErr FSpGetResolvedPath(const FSSpec* spec, char* buffer, int32_t bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0)
        return memFullErr;
    buffer[0] = 0;
    if (spec == nullptr || spec->name[0] == 0)
        return fnfErr;
    char path[PATH_MAX + 1];
    if (FSSpecToNativePathName(spec, path, sizeof path, kFSSpecFullPath) != noErr)
        return fnfErr;
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr)
        return errno == ENOMEM ? memFullErr : fnfErr;
    const size_t length = std::strlen(resolved);
    const OSErr result = length < size_t(bufferSize) ? noErr : memFullErr;
    if (result == noErr)
        std::memcpy(buffer, resolved, length + 1);
    std::free(resolved);
    return result;
}
