#include "stars/catalogue/HTStarRecord.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/catalogue/StarRecordKeys.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const TLanguageTranslator* gNameTranslator = nullptr;

constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kIdentifierTexts = 10060;
constexpr int16_t kShortConstellations = 10055;
constexpr int16_t kLongConstellations = 10056;
constexpr int16_t kGenitiveConstellations = 10058;
constexpr int16_t kNameCategoryItem = 54;

int16_t ClampInt16(int32_t v) { return int16_t(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

uint16_t Swap16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }

void Swap16At(uint8_t* p) { StoreBE16(p, Swap16(LoadBE16(p))); }

void Swap32At(uint8_t* p)
{
    uint32_t v = LoadBE32(p);
    StoreBE32(p, (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24));
}

} // namespace

void SetStarNameTranslator(const TLanguageTranslator* translator) { gNameTranslator = translator; }

void ProperMotionOffset(const TCartesian& direction, int32_t pmRA, int32_t pmDec, TCartesian& out)
{
    double z = direction.z;
    double r = std::sqrt(std::fabs(1.0 - z * z));
    double c = 1.0, s = 0.0;
    if (r > 0.0) {
        c = direction.x / r;
        s = direction.y / r;
    }
    double a = pmRA * 0.4, b = pmDec * 0.4;
    out.x = -s * a - z * c * b;
    out.y = c * a - z * s * b;
    out.z = r * b;
}

int16_t HTStarRecord::GetColourIndexCode(bool& known) const
{
    int16_t code = int16_t(LoadBE16(tail + 2));
    known = code != kNoColourIndex;
    return known ? code : 0;
}

int32_t HTStarRecord::GetVariabilityClass() const
{
    int32_t code = GetVariabilityCode();
    if (code == 0)
        return 1;
    return HasParallax() ? 1 + code : 4 + code;
}

OSType HTStarRecord::GetObjectType() const
{
    int32_t cls = GetVariabilityClass();
    bool variable = cls == 3 || cls == 4 || cls == 6;
    if (IsMultiple())
        return variable ? FourCC("SMxV") : FourCC("SMxx");
    return variable ? FourCC("SxxV") : FourCC("Sxxx");
}

int32_t HTStarRecord::GetTemperature() const
{
    bool known = false;
    return int32_t(ColourIndexToTemperature(GetColourIndex(known)));
}

uint8_t HTStarRecord::ReadIdentifierTail(const LString& text, uint32_t& outWord)
{
    outWord = 0;
    int32_t n = text.Length();
    // A text shorter than the tail carries no identifiers.
    if (n < 8)
        return 0;
    const auto* chars = reinterpret_cast<const uint8_t*>(text.Chars());
    outWord = LoadBE32(chars + n - 8);
    return chars[n - 1];
}

void HTStarRecord::GetIdentifiers(const LString& auxText, int32_t& catalogue, int32_t& region,
    int32_t& numberInRegion, int32_t& component) const
{
    numberInRegion = GetNumberInRegion();
    uint32_t word = 0;
    if (HasAuxiliaryRecord()) {
        component = ReadIdentifierTail(auxText, word);
    } else {
        word = GetIdentifierWord();
        component = (word & 0x80000000u) ? 2 : 1;
    }
    region = int32_t(word & 0x3FFF);
    catalogue = int32_t((word >> 14) & 0x1FFFF);
}

void HTStarRecord::GetDirectionAt(TCartesian& out, int32_t threshold, double centuries) const
{
    GetDirection(out);
    int32_t a = GetPMRACode(), b = GetPMDecCode();
    if (std::abs(a) + std::abs(b) <= threshold)
        return;
    TCartesian v;
    ProperMotionOffset(out, a, b, v);
    double f = centuries * 4.84813681109536e-07;
    out.x += f * v.x;
    out.y += f * v.y;
    out.z += f * v.z;
    out.Normalize();
}

bool HTStarRecord::GetDistance(double& outLightYears) const
{
    double p = GetParallax();
    if (p == 0.0) {
        outLightYears = 65232.66;
        return false;
    }
    outLightYears = (1000.0 / p) * 3.261633;
    return true;
}

bool HTStarRecord::GetPosition(TCartesian& outAU) const
{
    double d = 0.0;
    bool known = GetDistance(d);
    GetDirection(outAU);
    outAU.SetLength(d * 63239.73489695299);
    return known;
}

bool HTStarRecord::GetAbsoluteMagnitude(double& out) const
{
    double m = GetMagnitude() * 0.01;
    double p = GetParallax();
    out = 0.0;
    if (p == 0.0 || !HasParallax())
        return false;
    out = 5.0 * std::log10(p) + m - 10.0;
    return true;
}

void HTStarRecord::ViewFromPoint(const TCartesian& viewpoint, double viewpointDistance, TCartesian& outDirection,
    double& outDistance, TCartesian& outPosition, int16_t& ioMagnitude) const
{
    TCartesian u;
    GetDirection(u);
    int32_t p = GetParallaxCode();
    if (p < 1)
        p = 1;
    double d = 20000.0 / p;
    outPosition = TCartesian(u.x * d, u.y * d, u.z * d);
    TCartesian rel(outPosition.x - viewpoint.x, outPosition.y - viewpoint.y, outPosition.z - viewpoint.z);
    outDistance = rel.Length();
    // An observer at the star keeps the stored direction and the brightest change.
    if (outDistance < 1e-9) {
        outDirection = u;
        outDistance = 0.0;
        ioMagnitude = ClampInt16(int32_t(ioMagnitude) - 350);
        return;
    }
    outDirection = TCartesian(rel.x / outDistance, rel.y / outDistance, rel.z / outDistance);
    double r = outDistance / d;
    int32_t change;
    if (r < 0.199526231497)
        change = -350;
    else if (r > 1.58489319246)
        change = 100;
    else {
        double x = r - 1.0;
        change = int32_t(217.1472409515 * (x - x * x / 2 + x * x * x / 3 - x * x * x * x / 4));
    }
    int32_t m = int32_t(ioMagnitude) + change;
    if (viewpointDistance > d)
        m = int32_t(double(m) + 150.0 * (outDistance - viewpointDistance) / d);
    ioMagnitude = ClampInt16(m);
}

void HTStarRecord::GetAuxiliaryText(LString& out, const THTStarsDI& item) const
{
    out.AssignBytes("", 0);
    if (HasAuxiliaryRecord() && item.GetAuxData() != nullptr)
        item.GetAuxData()->GetText(GetAuxiliaryOffset(), out);
}

bool HTStarRecord::BuildLabel(LString& out, int16_t style, const LString& auxText, bool longConstellation,
    bool translateName) const
{
    out.AssignBytes("", 0);
    bool result = false;
    LStr255 name, letter, number, constellation;
    if (auxText.Length() > 0) {
        int32_t position = 1;
        ReadTabField(auxText, position, name, false);
        ReadTabField(auxText, position, letter, false);
        ReadTabField(auxText, position, number, false);
        LStr255 field;
        ReadTabField(auxText, position, field, false);
        if (translateName && name.Length() > 0 && gNameTranslator != nullptr) {
            LStr255 translated;
            gNameTranslator->Translate(LStr255(kStoredRecordKeys, kNameCategoryItem), name, translated);
            name = translated;
        }
        if (field.Length() > 0) {
            int code = int(field[1]) - 99;
            // Codes outside the 88 constellations name none.
            // The long form follows a letter or number in the genitive ("Alpha Canis Majoris").
            if (code >= 1 && code <= 88) {
                constellation.AssignResource(longConstellation ? kGenitiveConstellations : kShortConstellations,
                    int16_t(code));
                if (longConstellation && constellation.Length() == 0)
                    constellation.AssignResource(kLongConstellations, int16_t(code));
            }
        }
    }
    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
    GetIdentifiers(auxText, catalogue, region, inRegion, component);
    LStr255 designation;
    if (catalogue != 0) {
        designation.AssignResource(kCatalogueTexts, 1);
        designation.AppendString(LStr255(catalogue));
    } else if (region != 0) {
        // A star without catalogue number and region has no designation that names it.
        LStr255 separator(kIdentifierTexts, 2);
        designation.AssignResource(kCatalogueTexts, 2);
        designation.AppendString(LStr255(region));
        designation.AppendString(separator);
        designation.AppendString(LStr255(inRegion));
        designation.AppendString(separator);
        designation.AppendString(LStr255(component));
    }
    auto withConstellation = [&](const LString& head) {
        out = head;
        if (constellation.Length() > 0) {
            out.AppendChar(' ');
            out.AppendString(constellation);
        }
    };
    switch (style) {
    case 1:
        if (name.Length() > 0)
            out = name;
        else if (letter.Length() > 0) {
            result = true;
            withConstellation(letter);
        } else if (number.Length() > 0)
            withConstellation(number);
        else
            out = designation;
        break;
    case 3:
        out = name;
        break;
    case 4:
        out = designation;
        break;
    case 5:
        if (letter.Length() > 0) {
            result = true;
            withConstellation(letter);
        }
        break;
    case 6:
        if (number.Length() > 0)
            withConstellation(number);
        break;
    case 7: {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", GetMagnitude() * 0.01);
        out.AssignCString(text);
        break;
    }
    default:
        break;
    }
    return result;
}

bool HTStarRecord::GetLabel(LString& out, const THTStarsDI& item, const TStarOptions* options) const
{
    LStr255 aux;
    GetAuxiliaryText(aux, item);
    return BuildLabel(out, options != nullptr ? options->mLabelStyle : int16_t(1), aux, false, true);
}

uint32_t HTStarRecord::GetCatalogueKey() const
{
    return (LoadBE32(head) & 0xFFFF0000u) | (LoadBE32(head + 4) >> 16);
}

void HTStarRecord::WriteValueList(TValueList& list, int32_t record) const
{
    HubbleStarRecord::WriteValueList(list, record);
    list.SetUnsignedShort(MakeIndexedKey(kStoredRecordKeys, kParallaxKeyItem, record), GetParallaxWord(), false);
    list.SetShort(MakeIndexedKey(kStoredRecordKeys, kColourIndexKeyItem, record), int16_t(LoadBE16(tail + 2)), false);
    list.SetShort(MakeIndexedKey(kStoredRecordKeys, kProperMotionDecKeyItem, record), GetPMDecCode(), false);
    list.SetShort(MakeIndexedKey(kStoredRecordKeys, kProperMotionRAKeyItem, record), GetPMRACode(), false);
    list.SetUnsignedLong(MakeIndexedKey(kStoredRecordKeys, kIdentifierKeyItem, record), GetIdentifierWord(), false);
}

void HTStarRecord::ReadValueList(const TValueList& list, int32_t record)
{
    HubbleStarRecord::ReadValueList(list, record);
    uint16_t parallax = GetParallaxWord();
    list.GetUnsignedShort(MakeIndexedKey(kStoredRecordKeys, kParallaxKeyItem, record), parallax);
    StoreBE16(tail, parallax);
    int16_t value = int16_t(LoadBE16(tail + 2));
    list.GetShort(MakeIndexedKey(kStoredRecordKeys, kColourIndexKeyItem, record), value);
    StoreBE16(tail + 2, uint16_t(value));
    value = GetPMDecCode();
    list.GetShort(MakeIndexedKey(kStoredRecordKeys, kProperMotionDecKeyItem, record), value);
    StoreBE16(tail + 4, uint16_t(value));
    value = GetPMRACode();
    list.GetShort(MakeIndexedKey(kStoredRecordKeys, kProperMotionRAKeyItem, record), value);
    StoreBE16(tail + 6, uint16_t(value));
    uint32_t word = GetIdentifierWord();
    list.GetUnsignedLong(MakeIndexedKey(kStoredRecordKeys, kIdentifierKeyItem, record), word);
    StoreBE32(tail + 8, word);
}

int32_t HTStarRecord::WriteStream(LStream& stream) const
{
    int32_t count = kSize;
    return stream.PutBytes(head, count);
}

int32_t HTStarRecord::ReadStream(LStream& stream)
{
    // Bytes a short stream leaves unread stay zero.
    uint8_t bytes[kSize] = {};
    int32_t count = stream.ReadData(bytes, kSize);
    std::memcpy(head, bytes, 16);
    std::memcpy(tail, bytes + 16, 12);
    return count;
}

void HTStarRecord::RepairByteOrder()
{
    if (!HubbleStarRecord::RepairByteOrder())
        return;
    Swap16At(tail);
    Swap16At(tail + 2);
    Swap16At(tail + 4);
    Swap16At(tail + 6);
    Swap32At(tail + 8);
}
