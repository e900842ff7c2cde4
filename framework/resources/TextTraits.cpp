// Reading and applying text traits resources.
#include "framework/resources/TextTraits.h"

#include "framework/draw/EnvironmentFeatures.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <algorithm>

namespace {

constexpr size_t kFixedBytes = 16;

int16_t Int16At(const uint8_t* bytes) { return int16_t(uint16_t(bytes[0] << 8 | bytes[1])); }

void DefaultRecord(TextTraitsRecord& outRecord)
{
    outRecord = TextTraitsRecord{};
    outRecord.fontName = GetResetFaceName();
}

void ResolveFontNumber(TextTraitsRecord& record)
{
    record.fontNumber = -1;
    GetFontNumber(record.fontName, record.fontNumber);
}

} // namespace

void ReadTextTraits(int16_t id, TextTraitsRecord& outRecord)
{
    Handle resource = GetResource(FourCC("Txtr"), id);
    const Size size = resource != nullptr ? GetHandleSize(resource) : 0;
    if (resource == nullptr || size < Size(kFixedBytes)) {
        DefaultRecord(outRecord);
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(*resource);
    outRecord.size = Int16At(bytes);
    outRecord.style = Int16At(bytes + 2);
    outRecord.justification = Int16At(bytes + 4);
    outRecord.mode = Int16At(bytes + 6);
    outRecord.colour = RGBColor{uint16_t(Int16At(bytes + 8)), uint16_t(Int16At(bytes + 10)),
                                uint16_t(Int16At(bytes + 12))};
    outRecord.fontNumber = Int16At(bytes + 14);
    outRecord.fontName = LStr255();
    if (size > Size(kFixedBytes)) {
        const size_t present = size_t(size) - kFixedBytes - 1;
        const size_t length = std::min<size_t>(bytes[kFixedBytes], present);
        outRecord.fontName.AssignBytes(bytes + kFixedBytes + 1, uint8_t(length));
    }
    if (outRecord.fontName.Length() == 0)
        outRecord.fontName = outRecord.fontNumber == 0 ? GetResetFaceName() : GetDefaultFaceName();
    ResolveFontNumber(outRecord);
}

int16_t ApplyTextTraits(const TextTraitsRecord* record)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TFontFace face;
    if (record != nullptr) {
        TextTraitsRecord copy = *record;
        if (copy.fontNumber == -1)
            ResolveFontNumber(copy);
        face.SetNameState(copy.fontNumber);
        face.SetSize(copy.size);
        face.SetStyle(copy.style);
        port.SetTextMode(copy.mode);
        face.SetName(copy.fontName);
        if (HasEnvironmentFeature(kFeatureColourDrawing))
            port.SetForeColour(copy.colour);
        face.Apply(1.0);
        return copy.justification;
    }
    face.ResetName();
    face.SetSize(0);
    face.SetStyle(0);
    port.SetTextMode(1);
    if (HasEnvironmentFeature(kFeatureColourDrawing))
        port.SetForeColour(RGBColor{0, 0, 0});
    face.Apply(1.0);
    return 0;
}

int16_t SetPortTextTraits(int16_t id)
{
    if (id == 0)
        return ApplyTextTraits(nullptr);
    TextTraitsRecord record;
    ReadTextTraits(id, record);
    return ApplyTextTraits(&record);
}
