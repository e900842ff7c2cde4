// Writing the resource file layout (see ResourceFileFormat.h).

#include "platform/quicktime/ResourceFileFormat.h"

#include <set>
#include <utility>

namespace {

void PutUInt16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void PutUInt32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

std::string TypeText(FourCharCode type)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((type >> shift) & 0xFF);
    return text;
}

} // namespace

bool BuildResourceFile(const std::vector<ResourceFileEntry>& entries,
                       std::vector<uint8_t>& outBytes, std::string& outError)
{
    std::set<std::pair<FourCharCode, int16_t>> seen;
    uint64_t total = kResourceFileHeaderSize + uint64_t(entries.size()) * kResourceEntrySize;
    for (const ResourceFileEntry& entry : entries) {
        if (!seen.insert({entry.type, entry.id}).second) {
            outError = "two resources '" + TypeText(entry.type) + "' " + std::to_string(entry.id);
            return false;
        }
        total += entry.data.size();
    }
    if (total > kMaxResourceFileSize) {
        outError = "the resource file would be larger than " +
                   std::to_string(kMaxResourceFileSize) + " bytes";
        return false;
    }

    std::vector<uint8_t> out;
    out.reserve(size_t(total));
    PutUInt32(out, kResourceFileMagic);
    PutUInt16(out, kResourceFileVersion);
    PutUInt16(out, 0);
    PutUInt32(out, uint32_t(entries.size()));
    PutUInt32(out, kResourceFileHeaderSize);
    uint32_t offset = kResourceFileHeaderSize + uint32_t(entries.size()) * kResourceEntrySize;
    for (const ResourceFileEntry& entry : entries) {
        PutUInt32(out, entry.type);
        PutUInt16(out, uint16_t(entry.id));
        PutUInt16(out, 0);
        PutUInt32(out, offset);
        PutUInt32(out, uint32_t(entry.data.size()));
        offset += uint32_t(entry.data.size());
    }
    for (const ResourceFileEntry& entry : entries)
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    outBytes = std::move(out);
    return true;
}
