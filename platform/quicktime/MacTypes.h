#pragma once
// Scalar types and result codes of the media layer: every call of the layer reports one of these
// codes (0 for success, a negative number otherwise).

#include "platform/powerplant/FourCharCode.h"  // OSType, ResType, FourCC

#include <cstdint>

using OSErr = int16_t;
using OSStatus = int32_t;
using Size = int32_t; // byte counts of memory blocks and handles
using Ptr = char*;
using Handle = char**; // a relocatable block: *h is its current address

using Str255 = unsigned char[256]; // length byte, then up to 255 characters
using Str63 = unsigned char[64];
using Str31 = unsigned char[32];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

// Result codes.
constexpr OSErr noErr = 0;
constexpr OSErr dirFulErr = -33;     // folder full
constexpr OSErr dskFulErr = -34;     // disk full
constexpr OSErr nsvErr = -35;        // no such volume
constexpr OSErr ioErr = -36;         // input/output error
constexpr OSErr bdNamErr = -37;      // bad file name
constexpr OSErr fnOpnErr = -38;      // file not open
constexpr OSErr eofErr = -39;        // read past the end of a file
constexpr OSErr posErr = -40;        // position before the start of a file
constexpr OSErr tmfoErr = -42;       // too many files open
constexpr OSErr fnfErr = -43;        // file or folder not found
constexpr OSErr wPrErr = -44;        // volume write-protected (also: a failed copy)
constexpr OSErr fLckdErr = -45;      // file locked
constexpr OSErr vLckdErr = -46;      // volume locked
constexpr OSErr fBsyErr = -47;       // file busy
constexpr OSErr dupFNErr = -48;      // a file of that name exists
constexpr OSErr opWrErr = -49;       // file already open for writing
constexpr OSErr paramErr = -50;      // a bad argument
constexpr OSErr permErr = -54;       // permission refused
constexpr OSErr readErr = -19;       // read past the end of a stream
constexpr OSErr writErr = -20;       // write past the end of a stream that cannot grow
constexpr OSErr memFullErr = -108;   // memory short (or a locked block that cannot grow)
constexpr OSErr nilHandleErr = -109; // a null handle or master pointer
constexpr OSErr memWZErr = -111;     // not a handle of this layer
constexpr OSErr dirNFErr = -120;     // folder not found
constexpr OSErr resNotFound = -192;  // a missing resource (also: a bad resource file)
constexpr OSErr resFNotFound = -193; // no resource file open
