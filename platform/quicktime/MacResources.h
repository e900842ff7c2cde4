#pragma once
// The resource file (Win32Data.qtr beside the program): resources addressed by four-character
// type and 16-bit id. Open files form a chain searched from the most recently opened one;
// GetResource searches the whole chain, Get1Resource the current (last opened) file only.
// Resources come back as handles owned by the resource map: asking twice gives the same handle
// until ReleaseResource frees it. ResError() is the result of the calling thread's last call.
//
// Resource data as stored (see resources/README.md):
//   'STR#'  a big-endian 16-bit count, then that many length-prefixed strings
//   'STR '  one length-prefixed string
//   'TrAn'  256 bytes, a character table (128 outbound, 129 inbound)
//   others  raw bytes (pictures, view streams)

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacTypes.h"

#include <cstddef>

// Opens a resource file and makes it the current one. Returns noErr; fnfErr when the file is
// missing or cannot be opened, ioErr when reading it fails, paramErr for an empty path, and
// resNotFound when it is truncated, oversized or corrupt. Nothing is opened on failure.
// *outRefNum (when given) receives the file's reference number.
OSErr OpenResourceFile(const char* path, int16_t* outRefNum = nullptr);
// Opens a resource file from bytes in memory (copied), with the same checks.
OSErr OpenResourceFileFromMemory(const void* bytes, size_t byteCount, int16_t* outRefNum = nullptr);
// Closes one open file; its resource handles are freed.
void CloseResFile(int16_t refNum);
// Closes every open resource file (used at exit and by tests).
void CloseAllResourceFiles();
// The current resource file's reference number, or -1 when none is open.
int16_t CurResFile();
// Makes an open file current; ResError resFNotFound when refNum is not open.
void UseResFile(int16_t refNum);

// The resource, or null (ResError resNotFound; resFNotFound when no file is open).
Handle GetResource(ResType type, int16_t id);
Handle Get1Resource(ResType type, int16_t id);
// Frees a resource handle; a handle that is not a resource is left alone (ResError resNotFound).
void ReleaseResource(Handle resource);
// True for a handle the resource map handed out and still holds.
bool IsResourceHandle(Handle h);
// How many resources of the type the chain holds (a type in several files counts each).
int16_t CountResources(ResType type);
int16_t Count1Resources(ResType type);

// Entry index (1-based) of string list listId into outString; the empty string when the list
// is missing or the index is out of range (ResError resNotFound then).
void GetIndString(Str255 outString, int16_t listId, int16_t index);
// The single string resource ('STR ') id as a handle holding one length-prefixed string, or
// null. Release it with ReleaseResource.
Handle GetString(int16_t id);

OSErr ResError();
