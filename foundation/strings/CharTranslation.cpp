// The process-wide character-translation tables.

#include "foundation/strings/CharTranslation.h"

#include "foundation/media/StResourceLoader.h"
#include "platform/quicktime/MacMemory.h"

#include <array>
#include <cstring>

namespace {

using Table = std::array<uint8_t, 256>;

constexpr Table MakeIdentity()
{
    Table table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(i);
    return table;
}

Table sInbound = MakeIdentity();
Table sOutbound = MakeIdentity();

void LoadTable(int16_t id, Table& table)
{
    StResourceLoader resource(FourCC("TrAn"), id, false, false);
    Handle h = resource.Get();
    if (h == nullptr || *h == nullptr || GetHandleSize(h) < Size(table.size()))
        return;
    std::memcpy(table.data(), *h, table.size());
}

void Translate(char* bytes, int32_t count, const Table& table)
{
    if (bytes == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
        bytes[i] = char(table[uint8_t(bytes[i])]);
}

} // namespace

void LoadCharTranslationTables()
{
    LoadTable(128, sOutbound);
    LoadTable(129, sInbound);
}

void TranslateBufferFromFile(char* bytes, int32_t count) { Translate(bytes, count, sInbound); }
void TranslateBufferToFile(char* bytes, int32_t count) { Translate(bytes, count, sOutbound); }

const uint8_t* InboundCharTable() { return sInbound.data(); }
const uint8_t* OutboundCharTable() { return sOutbound.data(); }
