// The bright-star record's fields, motion, distances, labels and stored forms, and the header.

#include "stars/catalogue/tests/StarTestRecords.h"

#include "stars/catalogue/THTHeader.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(StarRecordFields, MagnitudeCodesDecodeToHundredths)
{
    const struct {
        uint32_t code;
        int16_t hundredths;
    } cases[] = {{128, 0}, {160, 100}, {127, -4}, {0, -400}, {1023, 2796}};
    for (const auto& c : cases) {
        RecordFields f;
        f.magnitudeCode = c.code;
        EXPECT_EQ(MakeRecord(f).GetMagnitude(), c.hundredths) << "code " << c.code;
    }
}

TEST(StarRecordFields, ParallaxWordsGiveCodeAndFlags)
{
    RecordFields f;
    f.parallaxWord = 0xC000;
    HTStarRecord both = MakeRecord(f);
    EXPECT_EQ(both.GetParallaxCode(), 0);
    EXPECT_TRUE(both.HasParallax());
    EXPECT_TRUE(both.HasAuxiliaryRecord());
    f.parallaxWord = 0x3FFF;
    HTStarRecord none = MakeRecord(f);
    EXPECT_DOUBLE_EQ(none.GetParallax(), 819.15);
    EXPECT_FALSE(none.HasParallax());
    EXPECT_FALSE(none.HasAuxiliaryRecord());
    EXPECT_EQ(none.GetAuxiliaryOffset(), -1);
}

TEST(StarRecordFields, IdentifierWordGivesCatalogueRegionAndComponent)
{
    RecordFields f;
    f.identifierWord = (1u << 31) | (1u << 14) | 1u;
    f.numberInRegion = 77;
    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
    MakeRecord(f).GetIdentifiers(LStr255(), catalogue, region, inRegion, component);
    EXPECT_EQ(catalogue, 1);
    EXPECT_EQ(region, 1);
    EXPECT_EQ(component, 2);
    EXPECT_EQ(inRegion, 77);
}

TEST(StarRecordFields, AuxiliaryTailIsReadOnlyFromAWholeTail)
{
    RecordFields f;
    f.parallaxWord = 0x8000;
    f.identifierWord = 0x80000000u | (5u << 14);
    HTStarRecord r = MakeRecord(f);
    const struct {
        std::string text;
        int32_t catalogue, region, component;
    } cases[] = {
        {"", 0, 0, 0},
        {"a", 0, 0, 0},
        {"abcdefg", 0, 0, 0},
        // The tail's bit 31 is ignored and the component is the last character.
        {std::string("Vega\t\t\t") + char(0x80) + char(0x01) + char(0x40) + char(0x02) + std::string(3, '\0') + char(1),
            5, 2, 1},
    };
    for (const auto& c : cases) {
        int32_t catalogue = -1, region = -1, inRegion = -1, component = -1;
        r.GetIdentifiers(LStr255(c.text.data(), uint8_t(c.text.size())), catalogue, region, inRegion, component);
        EXPECT_EQ(catalogue, c.catalogue) << c.text.size();
        EXPECT_EQ(region, c.region) << c.text.size();
        EXPECT_EQ(component, c.component) << c.text.size();
    }
}

TEST(StarRecordFields, VariabilityClassesAndObjectTypes)
{
    const struct {
        int code;
        bool parallax;
        bool multiple;
        int32_t cls;
        const char* type;
    } cases[] = {
        {0, true, false, 1, "Sxxx"},
        {1, true, false, 2, "Sxxx"},
        {2, true, false, 3, "SxxV"},
        {3, true, true, 4, "SMxV"},
        {1, false, false, 5, "Sxxx"},
        {2, false, true, 6, "SMxV"},
        {3, false, true, 7, "SMxx"},
    };
    for (const auto& c : cases) {
        RecordFields f;
        f.variability = c.code;
        f.parallaxWord = c.parallax ? 0x4000 : 0;
        f.multiple = c.multiple;
        HTStarRecord r = MakeRecord(f);
        EXPECT_EQ(r.GetVariabilityClass(), c.cls) << c.code << c.parallax;
        EXPECT_EQ(r.GetObjectType(), FourCC(*reinterpret_cast<const char(*)[5]>(c.type))) << c.type;
    }
}

TEST(StarRecordMotion, DirectionMovesByTheProperMotion)
{
    RecordFields f;
    f.pmRA = 2500;
    TCartesian moved;
    MakeRecord(f).GetDirectionAt(moved, 0, 1.0);
    TCartesian expected(1.0, 4.84813681109536e-04, 0.0);
    expected.Normalize();
    EXPECT_NEAR(moved.x, expected.x, 1e-9);
    EXPECT_NEAR(moved.y, expected.y, 1e-9);
    EXPECT_NEAR(moved.z, 0.0, 1e-9);

    RecordFields pole;
    pole.x = 0;
    pole.z = 1;
    pole.pmDec = 2500;
    TCartesian p;
    MakeRecord(pole).GetDirectionAt(p, 0, 1.0);
    EXPECT_LT(p.x, -4e-4);
    EXPECT_NEAR(p.y, 0.0, 1e-12);

    // At the threshold a motion is not applied; above it, it is.
    RecordFields slow;
    slow.pmRA = 3;
    slow.pmDec = -2;
    TCartesian s;
    MakeRecord(slow).GetDirectionAt(s, 5, 10.0);
    EXPECT_EQ(s.y, 0.0);
    slow.pmDec = -3;
    MakeRecord(slow).GetDirectionAt(s, 5, 10.0);
    EXPECT_NE(s.y, 0.0);
}

TEST(StarRecordMotion, DistanceAndAbsoluteMagnitude)
{
    RecordFields f;
    f.parallaxWord = 20;
    double ly = 0;
    EXPECT_TRUE(MakeRecord(f).GetDistance(ly));
    EXPECT_NEAR(ly, 3261.633, 1e-9);
    f.parallaxWord = 0;
    EXPECT_FALSE(MakeRecord(f).GetDistance(ly));
    EXPECT_DOUBLE_EQ(ly, 65232.66);
    TCartesian position;
    EXPECT_FALSE(MakeRecord(f).GetPosition(position));
    EXPECT_NEAR(position.Length(), 65232.66 * 63239.73489695299, 1e-3);

    f.parallaxWord = 0x4000 | 200;
    f.magnitudeCode = 160;
    double absolute = 1;
    EXPECT_TRUE(MakeRecord(f).GetAbsoluteMagnitude(absolute));
    EXPECT_NEAR(absolute, -4.0, 1e-12);
    f.parallaxWord = 200;
    EXPECT_FALSE(MakeRecord(f).GetAbsoluteMagnitude(absolute));
    EXPECT_EQ(absolute, 0.0);
}

TEST(StarRecordMotion, ViewFromPointChangesBrightnessAndPlace)
{
    RecordFields f;
    f.parallaxWord = 2000; // 10 parsecs along +x
    HTStarRecord r = MakeRecord(f);
    const struct {
        double observerX;
        int16_t before, after;
    } cases[] = {
        {0.0, 500, 500},   // at the Sun
        {5.0, 500, 352},   // halfway: -148
        {8.1, 500, 150},   // 1.9 pc from the star: -350
        {-20.0, 500, 750}, // far side: +100, then +150
        {20.0, 500, 350},  // beyond the star: 0, then -150
    };
    for (const auto& c : cases) {
        TCartesian direction, position;
        double distance = 0;
        int16_t m = c.before;
        r.ViewFromPoint(TCartesian(c.observerX, 0, 0), std::fabs(c.observerX), direction, distance, position, m);
        EXPECT_EQ(m, c.after) << "observer at " << c.observerX;
        EXPECT_FALSE(std::isnan(direction.x));
    }
    // An observer at the star: no division by zero, the stored direction and the brightest change.
    TCartesian direction, position;
    double distance = 1;
    int16_t m = 500;
    r.ViewFromPoint(TCartesian(10.0, 0, 0), 10.0, direction, distance, position, m);
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(direction.x, 1.0);
    EXPECT_EQ(m, 150);
}

TEST(StarRecordLabels, StylesPickNameLetterNumberOrDesignation)
{
    UseStarResources();
    RecordFields f;
    f.magnitudeCode = 127;
    f.identifierWord = 1234u << 14;
    HTStarRecord r = MakeRecord(f);
    std::string named = std::string("Sirius\ta\t\t") + char(100);
    std::string lettered = std::string("\ta\t\t") + char(100);
    const struct {
        std::string aux;
        int16_t style;
        const char* label;
        bool letterFirst;
    } cases[] = {
        {named, 1, "Sirius", false},
        {named, 5, "a And", true},
        {named, 6, "", false},
        {lettered, 1, "a And", true},
        {"", 1, "HIP 1234", false},
        {"", 4, "HIP 1234", false},
        {"", 7, "-0.04", false},
        {named, 0, "", false},
        {named, 8, "", false},
        {std::string("\tb\t\t") + char(250), 5, "b", true}, // a constellation code outside the list
    };
    for (const auto& c : cases) {
        LStr255 label;
        bool letter = r.BuildLabel(label, c.style, LStr255(c.aux.data(), uint8_t(c.aux.size())), false, true);
        EXPECT_EQ(label.ToStdString(), c.label) << "style " << c.style;
        EXPECT_EQ(letter, c.letterFirst) << "style " << c.style;
    }
}

TEST(StarRecordLabels, StarWithoutNumberOrRegionHasNoDesignation)
{
    UseStarResources();
    RecordFields f;
    LStr255 label;
    MakeRecord(f).BuildLabel(label, 4, LStr255(), false, false);
    EXPECT_EQ(label.Length(), 0);
    f.numberInRegion = 77;
    f.identifierWord = 5;
    MakeRecord(f).BuildLabel(label, 4, LStr255(), false, false);
    EXPECT_EQ(label.ToStdString(), "TYC 5-77-1");
}

TEST(StarRecordStorage, ValueListAndStreamFormsRoundTrip)
{
    UseStarResources();
    RecordFields f;
    f.x = 0.3;
    f.y = -0.5;
    f.z = 0.8;
    f.magnitudeCode = 333;
    f.parallaxWord = 0x4123;
    f.pmRA = -1365;
    f.pmDec = 716;
    f.identifierWord = 0x80000001u;
    HTStarRecord r = MakeRecord(f);
    TValueList list;
    r.WriteValueList(list, 3);
    HTStarRecord back{};
    back.ReadValueList(list, 3);
    EXPECT_EQ(std::memcmp(&back, &r, 28), 0);

    LHandleStream stream;
    EXPECT_EQ(r.WriteStream(stream), 0);
    stream.SetMarker(0, streamFrom_Start);
    HTStarRecord read{};
    EXPECT_EQ(read.ReadStream(stream), 28);
    EXPECT_EQ(std::memcmp(&read, &r, 28), 0);
    // A short stream gives the count and leaves the rest zero.
    uint8_t bytes[10];
    std::memcpy(bytes, &r, 10);
    LDataStream shortStream(bytes, 10);
    HTStarRecord cut = r;
    EXPECT_EQ(cut.ReadStream(shortStream), 10);
    EXPECT_EQ(cut.GetIdentifierWord(), 0u);
}

TEST(StarRecordStorage, RepairByteOrderRestoresASwappedRecord)
{
    RecordFields f;
    f.x = 0.6;
    f.y = 0.0;
    f.z = 0.8;
    f.parallaxWord = 0x4123;
    f.colourIndex = 650;
    f.pmDec = -3;
    f.pmRA = 1000;
    f.identifierWord = 0x01020304;
    HTStarRecord r = MakeRecord(f);
    HTStarRecord swapped = r;
    auto* bytes = reinterpret_cast<uint8_t*>(&swapped);
    for (int w = 0; w < 4; ++w)
        std::swap(bytes[4 * w], bytes[4 * w + 3]), std::swap(bytes[4 * w + 1], bytes[4 * w + 2]);
    for (int h = 16; h < 24; h += 2)
        std::swap(bytes[h], bytes[h + 1]);
    std::swap(bytes[24], bytes[27]);
    std::swap(bytes[25], bytes[26]);
    HTStarRecord same = r;
    same.RepairByteOrder();
    EXPECT_EQ(std::memcmp(&same, &r, 28), 0);
    swapped.RepairByteOrder();
    EXPECT_EQ(std::memcmp(&swapped, &r, 28), 0);
    HTStarRecord zero{};
    zero.RepairByteOrder();
    EXPECT_EQ(zero.GetIdentifierWord(), 0u);
}

TEST(StarRecordStorage, KeyTakesTheUpperHalvesOfXAndY)
{
    RecordFields a;
    a.x = 0.6;
    a.y = 0.8;
    HTStarRecord r = MakeRecord(a);
    uint32_t key = r.GetCatalogueKey();
    EXPECT_EQ(key >> 16, LoadBE32(r.head) >> 16);
    EXPECT_EQ(key & 0xFFFF, LoadBE32(r.head + 4) >> 16);
    HTStarRecord other = r;
    StoreBE32(other.head + 8, 12345);
    EXPECT_EQ(other.GetCatalogueKey(), key);
}

TEST(StarHeader, WritesFourHundredThirtyTwoBytesAndReadsBack)
{
    THTHeader header;
    header.auxiliaryBlockSize = 11;
    header.auxiliaryBlockOffset = 22;
    header.nearbyTableSize = 28;
    header.nearbyTableOffset = 44;
    header.nearbyMagnitudeBound = 8.5;
    header.nearbyParallaxBound = 0.25;
    header.fastTableSize = 56;
    header.fastTableOffset = 66;
    header.fastMotionThreshold = 200.0;
    header.largestMotion = 10.3;
    LHandleStream stream;
    header.Write(stream);
    ASSERT_EQ(stream.GetLength(), 432);
    std::vector<uint8_t> bytes(432);
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), 432);
    for (int i = 160; i < 432; ++i)
        ASSERT_EQ(bytes[std::size_t(i)], 0) << i;
    stream.SetMarker(0, streamFrom_Start);
    THTHeader back(stream);
    EXPECT_EQ(back.version, THTHeader::kFileKind);
    EXPECT_EQ(back.auxiliaryBlockSize, 11);
    EXPECT_EQ(back.auxiliaryBlockOffset, 22);
    EXPECT_EQ(back.nearbyTableSize, 28);
    EXPECT_EQ(back.nearbyTableOffset, 44);
    EXPECT_EQ(back.nearbyMagnitudeBound, 8.5);
    EXPECT_EQ(back.nearbyParallaxBound, 0.25);
    EXPECT_EQ(back.fastTableSize, 56);
    EXPECT_EQ(back.fastTableOffset, 66);
    EXPECT_EQ(back.fastMotionThreshold, 200.0);
    EXPECT_EQ(back.largestMotion, 10.3);
    EXPECT_EQ(MotionUnitsFromHeader(back.largestMotion) * 0.4, 10.0);
}

TEST(StarHeader, MotionUnitsSaturate)
{
    EXPECT_EQ(MotionUnitsFromHeader(std::nan("")), 0);
    EXPECT_EQ(MotionUnitsFromHeader(-5.0), 0);
    EXPECT_EQ(MotionUnitsFromHeader(1e300), 2147483647);
    EXPECT_EQ(MotionUnitsFromHeader(200.0), 500);
}

} // namespace
