#pragma once
// Where a file specification really leads: its path with links and "." or ".." levels resolved.

#include "platform/quicktime/Files.h"

#include <cstdint>

// The item's resolved path (a folder's without a final "/"); fnfErr when it is missing,
// memFullErr when it does not fit the buffer.
OSErr FSpGetResolvedPath(const FSSpec* spec, char* buffer, int32_t bufferSize);
