#pragma once
// Between the handle allocator and the resource map: which handles the map owns.

#include "platform/quicktime/MacTypes.h"

namespace quicktime_internal {

// Marks a handle as held by the resource map (DisposeHandle then tells the map).
void SetResourceMark(Handle h, bool isResource);
bool HasResourceMark(Handle h);
// Frees a handle without telling the resource map (the map's own release).
void FreeHandleBlock(Handle h);
// Called by DisposeHandle for a marked handle: the map forgets it.
void ForgetResourceHandle(Handle h);

} // namespace quicktime_internal
