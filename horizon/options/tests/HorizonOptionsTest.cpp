// The horizon options record: the edition's defaults, the stream record old and new, the value
// list's keys and their corrections, copying and the style rules.
#include "horizon/options/THorizonOptions.h"

#include "horizon/options/tests/HorizonEdition.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

namespace {


std::string Text(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

class HorizonOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    layer_test::StProgramResources resources;
};

// A record of the options, at its part after the class id.
std::unique_ptr<LHandleStream> Record(const THorizonOptions& options, int32_t version)
{
    auto stream = std::make_unique<LHandleStream>();
    options.WriteStream(*stream, version);
    stream->SetMarker(4, streamFrom_Start); // the reader takes the class id
    return stream;
}

} // namespace

TEST_F(HorizonOptionsTest, DefaultsFollowTheEdition)
{
    struct Case {
        char letter;
        const char* face;
        int32_t size;
        int32_t style;
    };
    for (const Case& c : {Case{'k', "Arial", 14, 1}, Case{'g', "Verdana", 12, 2}, Case{'y', "Verdana", 12, 2}}) {
        horizon_test::TestEdition edition(c.letter);
        THorizonOptions options;
        options.SetDefaults();
        EXPECT_EQ(c.face, options.GetFontFace().GetNameRef().ToStdString()) << c.letter;
        EXPECT_EQ(c.size, options.GetFontFace().GetSize()) << c.letter;
        EXPECT_EQ(c.style, options.GetFontFace().GetStyle()) << c.letter;
        EXPECT_EQ(0x2727, options.GetLabelColour().red);
        EXPECT_EQ(0xA4A4, options.GetLabelColour().green);
        EXPECT_EQ(0xFFFF, options.GetLabelColour().blue);
        EXPECT_TRUE(options.IsOn());
        EXPECT_TRUE(options.GetLabelsShown());
        EXPECT_EQ(THorizonOptions::kLocationPanorama, options.GetHorizonKind());
        EXPECT_EQ(THorizonOptions::kOpaqueGround, options.GetStoredHorizonStyle());
        EXPECT_TRUE(options.ArePicturesShown());
        EXPECT_TRUE(options.WantsPictureShadows());
        EXPECT_FALSE(options.PicturesAtNight());
    }
    THorizonOptions options;
    EXPECT_EQ(FourCC("HoOp"), options.GetClassID());
    EXPECT_EQ(10001, options.GetHandlerID());
    EXPECT_EQ(Text(10092, 14), options.GetName().ToStdString());
    LStr255 layerName;
    options.GetLayerName(layerName);
    EXPECT_EQ(Text(10261, 1), layerName.ToStdString());
}

TEST_F(HorizonOptionsTest, TheStyleOfAPanoramaIsNeverLineOnly)
{
    struct Case {
        uint8_t kind, stored, drawn;
    };
    THorizonOptions options;
    options.SetDefaults();
    for (const Case& c : {Case{1, 0, 2}, Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 0, 0}, Case{1, 1, 1}, Case{1, 2, 2}}) {
        options.SetHorizonKind(c.kind);
        options.SetStoredHorizonStyle(c.stored);
        EXPECT_EQ(c.drawn, options.GetHorizonStyle()) << int(c.kind) << "/" << int(c.stored);
    }
    options.SetHorizonKind(1);
    options.SetStoredHorizonStyle(2);
    EXPECT_FALSE(options.SetHorizonStyleChecked(0));
    EXPECT_EQ(2, options.GetStoredHorizonStyle());
    EXPECT_TRUE(options.SetHorizonStyleChecked(1));
    options.SetHorizonKind(2);
    EXPECT_TRUE(options.SetHorizonStyleChecked(0));
    EXPECT_EQ(0, options.GetStoredHorizonStyle());
}

TEST_F(HorizonOptionsTest, TheStreamRecordRoundTripsAndOldRecordsDropTheirLegacyFields)
{
    THorizonOptions source;
    source.SetDefaults();
    source.SetStoredHorizonStyle(2);
    source.SetPicturesShown(false);
    source.SetPictureShadowsShown(false);
    source.SetPicturesAtNight(true);
    source.SetHorizonKind(2);
    source.SetPanoramaName(LStr255("Dunes"));
    source.SetSecondPanoramaName(LStr255("Coast"));
    source.SetSavedPanoramaName(LStr255("Kept"));

    THorizonOptions copy(static_cast<LStream*>(nullptr));
    copy.ReadStream(*Record(source, 21), 21);
    EXPECT_EQ(2, copy.GetStoredHorizonStyle());
    EXPECT_FALSE(copy.ArePicturesShown());
    EXPECT_FALSE(copy.WantsPictureShadows());
    EXPECT_TRUE(copy.PicturesAtNight());
    EXPECT_EQ(2, copy.GetHorizonKind());
    EXPECT_EQ("Dunes", copy.GetPanoramaName().ToStdString());
    EXPECT_EQ("Coast", copy.GetSecondPanoramaName().ToStdString());
    EXPECT_EQ("", copy.GetSavedPanoramaName().ToStdString()); // never stored
    EXPECT_EQ(10001, copy.GetHandlerID());

    // Version 20: the label part, the legacy string, long, short, colour and bool, then style,
    // pictures and shadows; the kind comes out 1 and the names stay as they were.
    auto old = std::make_unique<LHandleStream>();
    source.TLabelOptions::WriteStream(*old, 20);
    old->WritePString(LStr255("legacy"));
    old->WriteSInt32(7);
    old->WriteSInt16(3);
    for (int i = 0; i < 3; ++i)
        old->WriteUInt16(0x1234);
    old->WriteBool(true);
    old->WriteUInt8(0);
    old->WriteBool(true);
    old->WriteBool(false);
    old->SetMarker(4, streamFrom_Start);
    THorizonOptions legacy;
    legacy.SetDefaults();
    legacy.SetPanoramaName(LStr255("Mine"));
    legacy.ReadStream(*old, 20);
    EXPECT_EQ(0, legacy.GetStoredHorizonStyle());
    EXPECT_TRUE(legacy.ArePicturesShown());
    EXPECT_FALSE(legacy.WantsPictureShadows());
    EXPECT_FALSE(legacy.PicturesAtNight());
    EXPECT_EQ(1, legacy.GetHorizonKind());
    EXPECT_EQ("Mine", legacy.GetPanoramaName().ToStdString());
    EXPECT_EQ(old->GetMarker(), old->GetLength());

    // A record cut short fails in the stream layer.
    auto cut = Record(source, 21);
    cut->SetLength(cut->GetLength() - 12);
    THorizonOptions shortOne;
    EXPECT_ANY_THROW(shortOne.ReadStream(*cut, 21));
}

TEST_F(HorizonOptionsTest, TheValueListKeysRoundTripAndCorrectTheirValues)
{
    THorizonOptions source;
    source.SetDefaults();
    source.SetStoredHorizonStyle(0);
    source.SetHorizonKind(2);
    source.SetPicturesAtNight(true);
    source.SetPanoramaName(LStr255("Dunes"));
    TValueList values;
    source.WriteValueList(values);
    THorizonOptions copy;
    copy.SetDefaults();
    copy.ReadValueList(values);
    EXPECT_EQ(0, copy.GetStoredHorizonStyle());
    EXPECT_EQ(2, copy.GetHorizonKind());
    EXPECT_TRUE(copy.PicturesAtNight());
    EXPECT_EQ("Dunes", copy.GetPanoramaName().ToStdString());

    struct Case {
        const char* style;
        uint8_t read;
    };
    for (const Case& c : {Case{"7", 1}, Case{"256", 0}, Case{"2", 2}, Case{"", 0}}) {
        TValueList list;
        list.SetString(copy.MakeKey(10095, 1), LStr255(c.style), false);
        copy.SetStoredHorizonStyle(0);
        copy.ReadValueList(list);
        EXPECT_EQ(c.read, copy.GetStoredHorizonStyle()) << c.style;
    }

    // The animated panorama's name makes the kind 3 whatever the kind key says; another case
    // of letters does not.
    const LStr255 animated(int16_t(10095), int16_t(11));
    TValueList named;
    named.SetString(copy.MakeKey(10095, 7), animated, false);
    named.SetString(copy.MakeKey(10095, 6), LStr255("1"), false);
    copy.ReadValueList(named);
    EXPECT_EQ(3, copy.GetHorizonKind());
    std::string upper = animated.ToStdString();
    for (char& ch : upper)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    named.SetString(copy.MakeKey(10095, 7), LStr255(upper.c_str()), false);
    copy.ReadValueList(named);
    EXPECT_EQ(1, copy.GetHorizonKind());
}

TEST_F(HorizonOptionsTest, CopyingTakesTheHorizonFieldsButNotTheSavedName)
{
    THorizonOptions source;
    source.SetDefaults();
    source.SetStoredHorizonStyle(2);
    source.SetHorizonKind(0);
    source.SetPanoramaName(LStr255("Dunes"));
    source.SetSavedPanoramaName(LStr255("Aside"));
    THorizonOptions target;
    target.SetDefaults();
    target.CopyFrom(nullptr, source);
    EXPECT_EQ(2, target.GetStoredHorizonStyle());
    EXPECT_EQ(0, target.GetHorizonKind());
    EXPECT_EQ("Dunes", target.GetPanoramaName().ToStdString());
    EXPECT_EQ("", target.GetSavedPanoramaName().ToStdString());
    EXPECT_TRUE(target.IsEqual(source));
}
