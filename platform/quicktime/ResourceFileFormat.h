#pragma once
// The binary layout of our resource files (.qtr), shared by the reader and by the resource
// compiler. All numbers big-endian.
//
//   offset  size  field
//   0       4     magic 'NCRF'
//   4       2     format version (kResourceFileVersion)
//   6       2     reserved, 0
//   8       4     entry count n
//   12      4     offset of the entry table (16 as written)
//   16 ...        the entry table: n entries of 16 bytes, then the resource data
//   entry:  type (4), id (2, signed), reserved (2, 0), data offset (4), data length (4)
//
// A reader refuses: a file shorter than the header, another magic or version, a table or any
// data block outside the file, a file above kMaxResourceFileSize, two entries with the same
// type and id.

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr FourCharCode kResourceFileMagic = FourCC("NCRF");
constexpr uint16_t kResourceFileVersion = 1;
constexpr uint32_t kResourceFileHeaderSize = 16;
constexpr uint32_t kResourceEntrySize = 16;
constexpr uint32_t kMaxResourceFileSize = 256u * 1024u * 1024u;

struct ResourceFileEntry
{
    FourCharCode type = 0;
    int16_t id = 0;
    std::vector<uint8_t> data;
};

// Lays out a resource file from its entries (in the order given). Returns false and a message
// when two entries share a type and id or the file would pass kMaxResourceFileSize.
bool BuildResourceFile(const std::vector<ResourceFileEntry>& entries,
                       std::vector<uint8_t>& outBytes, std::string& outError);
