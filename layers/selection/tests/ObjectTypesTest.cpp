// The object-type registry over the program's string lists 10200 and 10201, the matching rule
// and the three small maps.

#include "layers/selection/ObjectTypes.h"

#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string Text(const LString& s)
{
    return s.ToStdString();
}

std::string NameOf(OSType code)
{
    LStr255 name;
    return Text(GetObjectTypeName(code, name));
}

std::string ListItem(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

class ObjectTypes : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file first";
        ResetObjectTypeRegistry();
    }
    void TearDown() override { ResetObjectTypeRegistry(); }
    layer_test::StProgramResources resources;
};

} // namespace

TEST_F(ObjectTypes, EveryCodeHasItsOwnNamedEntryAndEverySecondNameLeadsBack)
{
    std::set<OSType> codes;
    std::set<std::string> foldedNames;
    for (int32_t position = 1; position <= kObjectTypeRowCount; ++position) {
        const SObjectTypeRow& row = GetObjectTypeRow(position);
        const std::string text = ListItem(row.listID, row.item);
        ASSERT_FALSE(text.empty()) << position;
        std::string folded = text;
        for (char& c : folded)
            c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        EXPECT_TRUE(foldedNames.insert(folded).second) << "two entries share " << text;
        if (position <= kObjectTypeCodeCount) {
            EXPECT_TRUE(codes.insert(row.code).second);
            EXPECT_EQ(NameOf(row.code), text);
        }
        EXPECT_EQ(GetObjectTypeFromName(LStr255(text.c_str())), row.code) << text;
    }
    EXPECT_EQ(codes.size(), 67u);
    // The second names are found, but the code always gives its first name.
    EXPECT_EQ(NameOf(FourCC("SxEV")), ListItem(10200, 22));
    EXPECT_EQ(GetObjectTypeFromName(LStr255(int16_t(10201), int16_t(2))), FourCC("SxEV"));
    EXPECT_EQ(NameOf(FourCC("KNxx")), ListItem(10200, 78));
}

TEST_F(ObjectTypes, UnknownCodesAndNamesGiveTheAnyType)
{
    const std::string any = ListItem(10200, 77);
    for (const char* code : {"xxxx", "Qxxx", "zzzz", "\xC1xxx"})
        EXPECT_EQ(NameOf(FourCC(*reinterpret_cast<const char(*)[5]>(code))), any) << code;
    EXPECT_EQ(NameOf(0xFFFFFFFFu), any);

    const std::string planet = ListItem(10200, 7);
    std::string otherCase = planet;
    for (char& c : otherCase)
        c = (c >= 'a' && c <= 'z') ? char(c - 32) : char(c + 32 * (c >= 'A' && c <= 'Z'));
    EXPECT_EQ(GetObjectTypeFromName(LStr255(otherCase.c_str())), FourCC("sPxx"));
    EXPECT_EQ(GetObjectTypeFromName(LStr255((planet + " ").c_str())), kAnyObjectType);
    EXPECT_EQ(GetObjectTypeFromName(LStr255(planet.substr(0, planet.size() - 1).c_str())), kAnyObjectType);
    EXPECT_EQ(GetObjectTypeFromName(LStr255("Plan\xC9t")), kAnyObjectType);
}

TEST_F(ObjectTypes, AnEmptyNameDoesNotBuildTheRegistryAndOneBuildServesBothLookups)
{
    EXPECT_EQ(GetObjectTypeFromName(LStr255()), kAnyObjectType);
    EXPECT_FALSE(IsObjectTypeRegistryBuilt());
    LStr255 name;
    GetObjectTypeName(FourCC("Cxxx"), name);
    EXPECT_TRUE(IsObjectTypeRegistryBuilt());
    EXPECT_EQ(GetObjectTypeFromName(name), FourCC("Cxxx"));
}

TEST(ObjectTypeCodes, CompareThreeWaysAsUnsignedValuesInTheLettersOrder)
{
    const TObjectTypeIDComparator comparator;
    auto order = [&](OSType a, OSType b) {
        TObjectType ra{a, {}};
        TObjectType rb{b, {}};
        const TObjectType* pa = &ra;
        const TObjectType* pb = &rb;
        return comparator.Compare(&pa, &pb, 0, 0);
    };
    const std::vector<const char*> ascending = {"CAxx", "CCxx", "CSxx", "Cxxx", "GEe+", "GEe-", "GEex",
                                                "GExx", "GLS+", "GLSx", "GSSA", "GSSa", "GSxx", "Gxxx",
                                                "NRxx", "Ndxx", "Nxxx", "Zxxx", "sAxx", "sxxx", "xxxx"};
    for (size_t i = 0; i + 1 < ascending.size(); ++i) {
        const OSType a = FourCC(*reinterpret_cast<const char(*)[5]>(ascending[i]));
        const OSType b = FourCC(*reinterpret_cast<const char(*)[5]>(ascending[i + 1]));
        EXPECT_EQ(order(a, b), -1) << ascending[i];
        EXPECT_EQ(order(b, a), 1) << ascending[i];
    }
    // A top-bit code read from a file orders after every table code, with no overflow.
    EXPECT_EQ(order(0xC1787878u, FourCC("xxxx")), 1);
    EXPECT_EQ(order(FourCC("Axxx"), 0xFFFFFFFFu), -1);
    TObjectType record{FourCC("xxxx"), {}};
    const TObjectType* item = &record;
    EXPECT_EQ(comparator.CompareToKey(&item, 0, reinterpret_cast<const void*>(uintptr_t(0x80000000u))), -1);
}

TEST(ObjectTypeMatching, PatternAcceptsByTheLettersBeforeTheFirstOpenPlace)
{
    struct Case {
        const char* pattern;
        const char* code;
        bool accepted;
    };
    const Case cases[] = {
        {"xxxx", "Zxxx", true}, {"Sxxx", "SMxx", true}, {"Sxxx", "S2xx", true}, {"Sxxx", "SxxV", true},
        {"SMxx", "SMxV", true}, {"SMxx", "S2xx", false}, {"SxxV", "S2xx", true}, {"GSSa", "GSSA", true},
        {"GSSa", "GSSd", true}, {"GSSa", "GSSB", true}, {"GSxx", "GExx", false}, {"Gxxx", "Nxxx", false},
        {"GSxx", "GSSd", true}, {"GSxx", "Gxxx", false}, {"CSxx", "CAxx", false}, {"CSxx", "CCxx", false},
        {"sxxx", "sSxx", true}, {"sxxx", "Sxxx", false}, {"Cxxx", "CAxx", true}, {"NDxx", "Ndxx", false},
        {"Ndxx", "NDxx", false}, {"GEe-", "GEe+", true}, {"GISd", "GISm", true}, {"GI0x", "GImx", false},
    };
    for (const Case& c : cases) {
        const OSType pattern = FourCC(*reinterpret_cast<const char(*)[5]>(c.pattern));
        const OSType code = FourCC(*reinterpret_cast<const char(*)[5]>(c.code));
        EXPECT_EQ(ObjectTypeMatches(pattern, code), c.accepted) << c.pattern << " " << c.code;
    }
}

TEST(ObjectTypeMaps, BodyKindsDatasetNumbersAndImageWords)
{
    EXPECT_EQ(ObjectTypeOfBodyKind(7, false), FourCC("sSxx"));
    EXPECT_EQ(ObjectTypeOfBodyKind(4, true), FourCC("MSGx"));
    EXPECT_EQ(ObjectTypeOfBodyKind(4, false), FourCC("MSxx"));
    EXPECT_EQ(ObjectTypeOfBodyKind(8, false), FourCC("MPxx"));
    EXPECT_EQ(ObjectTypeOfBodyKind(0, false), FourCC("sxxx"));
    EXPECT_EQ(ObjectTypeOfBodyKind(9, true), FourCC("sxxx"));
    EXPECT_EQ(ObjectTypeOf3dTypeNumber(-6), FourCC("GEe-"));
    EXPECT_EQ(ObjectTypeOf3dTypeNumber(0), FourCC("GTSx"));
    EXPECT_EQ(ObjectTypeOf3dTypeNumber(11), FourCC("GI0x"));
    EXPECT_EQ(ObjectTypeOf3dTypeNumber(-7), FourCC("Gxxx"));
    EXPECT_EQ(ObjectTypeOf3dTypeNumber(99), FourCC("Gxxx"));
    EXPECT_EQ(ObjectTypeOfImageTypeWord(1), FourCC("ONxx"));
    EXPECT_EQ(ObjectTypeOfImageTypeWord(13), FourCC("OQxx"));
    EXPECT_EQ(ObjectTypeOfImageTypeWord(14), kAnyObjectType);
    EXPECT_EQ(ObjectTypeOfImageTypeWord(0), kAnyObjectType);
}

TEST(ObjectTypeMenu, OnlyTableCodesAreOffered)
{
    ResetObjectTypeRegistry();
    MarkObjectTypeOffered(FourCC("SxxV"));
    MarkObjectTypeOffered(FourCC("Qxxx"));
    EXPECT_TRUE(IsObjectTypeOffered(FourCC("SxxV")));
    EXPECT_FALSE(IsObjectTypeOffered(FourCC("Sxxx")));
    EXPECT_FALSE(IsObjectTypeOffered(FourCC("Qxxx")));
    ResetObjectTypeRegistry();
}
