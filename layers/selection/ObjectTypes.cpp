#include "layers/selection/ObjectTypes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kNames = kObjectTypeNames;
constexpr int16_t kSecond = kObjectTypeSecondNames;

constexpr std::array<SObjectTypeRow, kObjectTypeRowCount> kRows{{
    {FourCC("xxxx"), kNames, 77},
    {FourCC("Cxxx"), kNames, 1}, {FourCC("CAxx"), kNames, 4}, {FourCC("CCxx"), kNames, 2},
    {FourCC("CSxx"), kNames, 3},
    {FourCC("sxxx"), kNames, 6}, {FourCC("sSxx"), kNames, 12}, {FourCC("sPxx"), kNames, 7},
    {FourCC("sCxx"), kNames, 8}, {FourCC("sAxx"), kNames, 9}, {FourCC("sMxx"), kNames, 10},
    {FourCC("ssxx"), kNames, 11}, {FourCC("sOxx"), kNames, 13},
    {FourCC("Sxxx"), kNames, 16}, {FourCC("SMxx"), kNames, 17}, {FourCC("S2xx"), kNames, 18},
    {FourCC("S3xx"), kNames, 19}, {FourCC("SxxV"), kNames, 20}, {FourCC("SMxV"), kNames, 21},
    {FourCC("SxEV"), kNames, 22},
    {FourCC("Gxxx"), kNames, 24}, {FourCC("GCxx"), kNames, 25}, {FourCC("GExx"), kNames, 26},
    {FourCC("GEe-"), kNames, 27}, {FourCC("GEex"), kNames, 28}, {FourCC("GEe+"), kNames, 29},
    {FourCC("GES-"), kNames, 30}, {FourCC("GLSx"), kNames, 31}, {FourCC("GLS+"), kNames, 32},
    {FourCC("GTSx"), kNames, 33}, {FourCC("GSxx"), kNames, 34}, {FourCC("GSSa"), kNames, 35},
    {FourCC("GSSA"), kNames, 36}, {FourCC("GSSb"), kNames, 37}, {FourCC("GSSB"), kNames, 38},
    {FourCC("GSSc"), kNames, 39}, {FourCC("GSSC"), kNames, 40}, {FourCC("GSSd"), kNames, 41},
    {FourCC("GIxx"), kNames, 42}, {FourCC("GISd"), kNames, 43}, {FourCC("GISm"), kNames, 44},
    {FourCC("GImx"), kNames, 45}, {FourCC("GI0x"), kNames, 46},
    {FourCC("Nxxx"), kNames, 50}, {FourCC("NDxx"), kNames, 51}, {FourCC("Ndxx"), kNames, 52},
    {FourCC("NPxx"), kNames, 53}, {FourCC("NRxx"), kNames, 54},
    {FourCC("Kxxx"), kNames, 55}, {FourCC("KGxx"), kNames, 56}, {FourCC("KOxx"), kNames, 57},
    {FourCC("KNxx"), kNames, 78},
    {FourCC("Oxxx"), kNames, 58}, {FourCC("OGxx"), kNames, 59}, {FourCC("OHxx"), kNames, 60},
    {FourCC("OQxx"), kNames, 61}, {FourCC("ORxx"), kNames, 62}, {FourCC("ONxx"), kNames, 63},
    {FourCC("OBxx"), kNames, 64},
    {FourCC("Xxxx"), kNames, 67},
    {FourCC("Mxxx"), kNames, 71}, {FourCC("MSxx"), kNames, 72}, {FourCC("MSGx"), kNames, 73},
    {FourCC("MSAx"), kNames, 74}, {FourCC("MPxx"), kNames, 75}, {FourCC("MMxx"), kNames, 76},
    {FourCC("Zxxx"), kNames, 79},
    {FourCC("Xxxx"), kSecond, 1}, {FourCC("SxEV"), kSecond, 2}, {FourCC("Gxxx"), kSecond, 3},
    {FourCC("Sxxx"), kSecond, 4},
}};

int32_t CompareCodes(OSType a, OSType b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

unsigned char FoldAToZ(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// The name order: both texts with a-z folded, byte by byte, the shorter first.
int32_t CompareNames(const LString& a, const LString& b)
{
    const uint8_t la = a.Length();
    const uint8_t lb = b.Length();
    const uint8_t common = std::min(la, lb);
    for (int i = 1; i <= int(common); ++i) {
        const unsigned char ca = FoldAToZ(a[i]);
        const unsigned char cb = FoldAToZ(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

const TObjectType* ItemRecord(const void* item)
{
    return *static_cast<const TObjectType* const*>(item);
}

// The built registry: the records it owns and its two sorted views of them.
struct Registry {
    std::vector<std::unique_ptr<TObjectType>> records;
    std::vector<const TObjectType*> byCode;
    std::vector<const TObjectType*> byName;
};

std::unique_ptr<Registry> sRegistry;
std::array<bool, kObjectTypeCodeCount> sOffered{};

// Builds the whole registry in locals and publishes it only once it is complete, so a build that
// fails part way leaves none, and the next look-up tries again.
const Registry& BuildObjectTypeTable()
{
    if (sRegistry)
        return *sRegistry;
    auto made = std::make_unique<Registry>();
    made->records.reserve(kRows.size());
    for (int32_t position = 0; position < kObjectTypeRowCount; ++position) {
        const SObjectTypeRow& row = kRows[size_t(position)];
        auto record = std::make_unique<TObjectType>();
        record->code = row.code;
        record->name.AssignResource(row.listID, row.item);
        if (position < kObjectTypeCodeCount)
            made->byCode.push_back(record.get());
        made->byName.push_back(record.get());
        made->records.push_back(std::move(record));
    }
    const TObjectTypeIDComparator byCode;
    std::sort(made->byCode.begin(), made->byCode.end(), [&](const TObjectType* a, const TObjectType* b) {
        return byCode.Compare(&a, &b, 0, 0) < 0;
    });
    const TObjectTypeNameComparator byName;
    std::stable_sort(made->byName.begin(), made->byName.end(), [&](const TObjectType* a, const TObjectType* b) {
        return byName.Compare(&a, &b, 0, 0) < 0;
    });
    sRegistry = std::move(made);
    return *sRegistry;
}

// Bisection over a sorted view; the first record met that equals the key, or null.
const TObjectType* Bisect(const std::vector<const TObjectType*>& sorted, const LComparator& comparator,
                          const void* key)
{
    int32_t low = 1;
    int32_t high = int32_t(sorted.size());
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const TObjectType* record = sorted[size_t(middle - 1)];
        const int32_t order = comparator.CompareToKey(&record, sizeof record, key);
        if (order == 0)
            return record;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

int32_t TablePlaceOfCode(OSType code)
{
    for (int32_t i = 0; i < kObjectTypeCodeCount; ++i)
        if (kRows[size_t(i)].code == code)
            return i;
    return -1;
}

} // namespace

const SObjectTypeRow& GetObjectTypeRow(int32_t position)
{
    return kRows[size_t(std::clamp(position, int32_t(1), kObjectTypeRowCount) - 1)];
}

int32_t TObjectTypeIDComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    return CompareCodes(ItemRecord(item1)->code, ItemRecord(item2)->code);
}

int32_t TObjectTypeIDComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    return CompareCodes(ItemRecord(item)->code, OSType(reinterpret_cast<uintptr_t>(key)));
}

int32_t TObjectTypeNameComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    return CompareNames(ItemRecord(item1)->name, ItemRecord(item2)->name);
}

int32_t TObjectTypeNameComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    return CompareNames(ItemRecord(item)->name, *static_cast<const LString*>(key));
}

LString& GetObjectTypeName(OSType code, LString& outName)
{
    static const TObjectTypeIDComparator comparator;
    const Registry& registry = BuildObjectTypeTable();
    const TObjectType* found =
        Bisect(registry.byCode, comparator, reinterpret_cast<const void*>(uintptr_t(code)));
    if (found != nullptr)
        outName = found->name;
    else
        outName.AssignResource(kObjectTypeNames, 77);
    return outName;
}

OSType GetObjectTypeFromName(const LString& name)
{
    if (name.Length() == 0)
        return kAnyObjectType;
    static const TObjectTypeNameComparator comparator;
    const TObjectType* found = Bisect(BuildObjectTypeTable().byName, comparator, &name);
    return found != nullptr ? found->code : kAnyObjectType;
}

LString& GetObjectTypeCodeText(OSType code, LString& outText)
{
    return outText.AssignFourCharCode(code);
}

bool ObjectTypeMatches(OSType pattern, OSType code)
{
    if (pattern == kAnyObjectType || pattern == code)
        return true;
    auto letter = [](OSType value, int place) { return uint8_t(value >> (24 - 8 * place)); };
    for (int place = 0; place < 3; ++place) {
        if (place > 0 && letter(pattern, place) == 'x')
            return true;
        if (letter(pattern, place) != letter(code, place))
            return false;
    }
    return true;
}

OSType ObjectTypeOfBodyKind(int32_t bodyKind, bool geostationary)
{
    switch (bodyKind) {
    case 1: return FourCC("sPxx");
    case 2: return FourCC("sCxx");
    case 3: return FourCC("sMxx");
    case 4: return geostationary ? FourCC("MSGx") : FourCC("MSxx");
    case 5: return FourCC("sAxx");
    case 6: return FourCC("sOxx");
    case 7: return FourCC("sSxx");
    case 8: return FourCC("MPxx");
    default: return FourCC("sxxx");
    }
}

OSType ObjectTypeOf3dTypeNumber(int32_t typeNumber)
{
    static constexpr std::array<OSType, 18> kByNumber{
        FourCC("GEe-"), FourCC("GEex"), FourCC("GEe+"), FourCC("GES-"), FourCC("GLSx"), FourCC("GLS+"),
        FourCC("GTSx"), FourCC("GSSa"), FourCC("GSSA"), FourCC("GSSb"), FourCC("GSSB"), FourCC("GSSc"),
        FourCC("GSSC"), FourCC("GSSd"), FourCC("GISd"), FourCC("GISm"), FourCC("GImx"), FourCC("GI0x")};
    if (typeNumber < -6 || typeNumber > 11)
        return FourCC("Gxxx");
    return kByNumber[size_t(typeNumber + 6)];
}

OSType ObjectTypeOfImageTypeWord(int32_t position)
{
    static constexpr std::array<OSType, 13> kByWord{
        FourCC("ONxx"), FourCC("KGxx"), FourCC("KOxx"), FourCC("Xxxx"), FourCC("KNxx"),
        FourCC("NDxx"), FourCC("NPxx"), FourCC("Gxxx"), FourCC("S2xx"), FourCC("Sxxx"),
        FourCC("S3xx"), FourCC("OBxx"), FourCC("OQxx")};
    if (position < 1 || position > int32_t(kByWord.size()))
        return kAnyObjectType;
    return kByWord[size_t(position - 1)];
}

void MarkObjectTypeOffered(OSType code)
{
    const int32_t place = TablePlaceOfCode(code);
    if (place >= 0)
        sOffered[size_t(place)] = true;
}

bool IsObjectTypeOffered(OSType code)
{
    const int32_t place = TablePlaceOfCode(code);
    return place >= 0 && sOffered[size_t(place)];
}

bool IsObjectTypeRegistryBuilt()
{
    return sRegistry != nullptr;
}

void ResetObjectTypeRegistry()
{
    sRegistry.reset();
    sOffered.fill(false);
}
