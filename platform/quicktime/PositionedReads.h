#pragma once
// Positioned reads of an open data fork, for tables searched by halves: one step a read, the
// mark left where it was.

#include "platform/quicktime/MacTypes.h"

#include <cstdint>

// Reads *ioCount bytes at offset; *ioCount becomes the number read, eofErr when fewer.
OSErr FSReadAt(int16_t refNum, int32_t offset, int32_t* ioCount, void* buffer);
