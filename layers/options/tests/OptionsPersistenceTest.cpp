// Round trips of the options classes built here (base, label, magnitude) through their stream
// records and value lists, and what readers make of missing and insane values.

#include "layers/options/TOptions.h"

#include "foundation/streams/TFastHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace layer_test;

namespace {

struct Kind {
    const char* name;
    std::function<TOptions*()> make;
    int32_t streamLength; // of version 33
};

TOptions* Plain()
{
    auto* options = new TOptions(1000);
    options->SetNameAndNumber(3000, LStr255("Grid"));
    return options;
}
TOptions* Labelled()
{
    auto* options = new TLabelOptions(1000);
    options->SetNameAndNumber(6000, LStr255("Figures"));
    return options;
}
TOptions* Magnitudes()
{
    auto* options = new TMagnitudeOptions(3000);
    options->SetNameAndNumber(9000, LStr255("Stars"));
    return options;
}

// The label tail: name (1 + 5 for "Arial"), size, name state, style, two colours, a switch.
constexpr int32_t kLabelTail = 6 + 4 + 2 + 4 + 6 + 6 + 18;
const Kind kKinds[] = {
    {"base", Plain, 38},
    {"label", Labelled, 38 + kLabelTail},
    {"magnitude", Magnitudes, 38 + kLabelTail + 13},
};

// Sets every setting away from its default.
void Change(TOptions& options)
{
    options.GetEnabled().SetImmediately(true);
    options.GetEnabled().SetFadeTime(3.5);
    options.GetEnabled().SetFadingEnabled(false);
    options.SetBrightness(0.5);
    options.SetBrightnessFadeTime(4.25);
    if (auto* label = dynamic_cast<TLabelOptions*>(&options)) {
        label->GetFontFace().SetName(LStr255("Arial"));
        label->GetFontFace().SetSize(14);
        label->GetFontFace().SetStyle(2);
        label->SetLabelColours(RGBColor{1, 2, 3}, RGBColor{40000, 50000, 60000});
        label->SetLabelsShown(true);
        label->GetLabelsSwitch().SetFadeTime(0.75);
    }
    if (auto* magnitude = dynamic_cast<TMagnitudeOptions*>(&options)) {
        magnitude->SetOffset(150);
        magnitude->SetCutOn(true);
        magnitude->SetCut(-100, 850);
    }
}

std::string Describe(const TOptions& options, bool withFadeTimes)
{
    std::string text = std::to_string(options.GetEnabled().GetState()) + " " +
                       std::to_string(options.GetEnabled().GetLevel()) + " " +
                       std::to_string(options.GetBrightness()) + " " + std::to_string(options.GetBrightnessFadeTime());
    if (withFadeTimes)
        text += " " + std::to_string(options.GetEnabled().GetFadeTime()) + " " +
                std::to_string(options.GetEnabled().IsFadingEnabled());
    if (const auto* label = dynamic_cast<const TLabelOptions*>(&options)) {
        const TFontFace& face = label->GetFontFace();
        text += " | " + face.GetNameRef().ToStdString() + " " + std::to_string(face.GetSize()) + " " +
                std::to_string(face.GetNameState()) + " " + std::to_string(face.GetStyle()) + " " +
                std::to_string(label->GetLabelColour().red) + " " + std::to_string(label->GetSecondLabelColour().blue) +
                " " + std::to_string(label->GetLabelsShown());
        if (withFadeTimes)
            text += " " + std::to_string(label->GetLabelsSwitch().GetFadeTime());
    }
    if (const auto* magnitude = dynamic_cast<const TMagnitudeOptions*>(&options))
        text += " | " + std::to_string(magnitude->GetOffset()) + " " + std::to_string(magnitude->IsCutOn()) + " " +
                std::to_string(magnitude->GetCutBrightEnd()) + " " + std::to_string(magnitude->GetCutFaintEnd());
    return text;
}

class OptionsPersistence : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first"; }
    StProgramResources resources;
};

} // namespace

TEST_F(OptionsPersistence, StreamRecordsRoundTripEverySetting)
{
    for (const Kind& kind : kKinds) {
        std::unique_ptr<TOptions> written(kind.make());
        Change(*written);
        TFastHandleStream stream(256);
        written->WriteStream(stream, 33);
        EXPECT_EQ(stream.GetLength(), kind.streamLength) << kind.name;
        stream.SetMarker(0, streamFrom_Start);
        EXPECT_EQ(FourCharCode(stream.ReadSInt32()), written->GetClassID()) << kind.name;

        std::unique_ptr<TOptions> read(kind.make());
        read->ReadStream(stream, 33);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << kind.name;
        EXPECT_EQ(Describe(*read, true), Describe(*written, true)) << kind.name;
    }
}

TEST_F(OptionsPersistence, TheBaseRecordIsThirtyEightBytesBeginningWithItsClassID)
{
    std::unique_ptr<TOptions> options(Plain());
    TFastHandleStream stream(64);
    options->WriteStream(stream, 33);
    ASSERT_EQ(stream.GetLength(), 38);
    stream.SetMarker(0, streamFrom_Start);
    char id[4];
    stream.ReadBlock(id, 4);
    EXPECT_EQ(std::string(id, 4), "Opti");
}

TEST_F(OptionsPersistence, MagnitudeFieldsAreInStreamsFromVersion21On)
{
    TMagnitudeOptions written(3000);
    Change(written);
    TFastHandleStream version20(256);
    written.WriteStream(version20, 20);
    TFastHandleStream version21(256);
    written.WriteStream(version21, 21);
    EXPECT_EQ(version21.GetLength() - version20.GetLength(), 13);

    TMagnitudeOptions read(3000);
    read.SetOffset(77);
    version20.SetMarker(4, streamFrom_Start);
    read.ReadStream(version20, 20);
    EXPECT_EQ(read.GetOffset(), 0);
    EXPECT_FALSE(read.IsCutOn());
    EXPECT_EQ(read.GetCutBrightEnd(), -200);
    EXPECT_EQ(read.GetCutFaintEnd(), 600);
    version21.SetMarker(4, streamFrom_Start);
    read.ReadStream(version21, 21);
    EXPECT_EQ(read.GetOffset(), 150);
    EXPECT_EQ(read.GetCutFaintEnd(), 850);
}

TEST_F(OptionsPersistence, ValueListsCarryAppearanceAndGeneralValuesSeparately)
{
    struct Permission {
        const char* name;
        bool marked;
        bool plain;
    };
    const Permission permissions[] = {{"appearance only", true, false}, {"general only", false, true}, {"both", true, true}};
    for (const Kind& kind : kKinds) {
        for (const Permission& permission : permissions) {
            std::unique_ptr<TOptions> written(kind.make());
            Change(*written);
            TValueList values;
            values.mAllowMarkedWrites = permission.marked;
            values.mAllowPlainWrites = permission.plain;
            written->WriteValueList(values);

            std::unique_ptr<TOptions> read(kind.make());
            read->SetDefaults();
            const std::string before = Describe(*read, false);
            read->ReadValueList(values);
            std::unique_ptr<TOptions> expected(kind.make());
            expected->SetDefaults();
            if (permission.plain) {
                expected->GetEnabled().SetImmediately(true);
                expected->SetBrightness(0.5);
                expected->SetBrightnessFadeTime(4.25);
                if (auto* label = dynamic_cast<TLabelOptions*>(expected.get()))
                    label->SetLabelsShown(true);
                if (auto* magnitude = dynamic_cast<TMagnitudeOptions*>(expected.get())) {
                    magnitude->SetOffset(150);
                    magnitude->SetCutOn(true);
                    magnitude->SetCut(-100, 850);
                }
            }
            if (permission.marked) {
                if (auto* label = dynamic_cast<TLabelOptions*>(expected.get())) {
                    label->GetFontFace().SetName(LStr255("Arial"));
                    label->GetFontFace().SetSize(14);
                    label->GetFontFace().SetStyle(2);
                    label->SetLabelColours(RGBColor{1, 2, 3}, RGBColor{40000, 50000, 60000});
                }
            }
            EXPECT_EQ(Describe(*read, false), Describe(*expected, false)) << kind.name << ", " << permission.name;
            // Fade times of the switches are never written.
            EXPECT_EQ(read->GetEnabled().GetFadeTime(), 2.0) << kind.name;
            if (kind.streamLength == 38 && !permission.plain) {
                EXPECT_EQ(Describe(*read, false), before) << "nothing general to read";
            }
        }
    }
}

TEST_F(OptionsPersistence, KeysAreTheNameFollowedByTheItemAndDoublesHaveEighteenDecimals)
{
    TOptions options(1000);
    options.SetNameAndNumber(3000, LStr255("Grids"));
    options.SetBrightness(0.5);
    TValueList values;
    options.WriteValueList(values);
    LStr255 text;
    ASSERT_TRUE(values.GetString(options.MakeKey(10091, 5), text));
    EXPECT_EQ(text.ToStdString(), "0.500000000000000000");
    EXPECT_EQ(options.MakeKey(10091, 5).ToStdString(), "Grids" + LStr255(int16_t(10091), int16_t(5)).ToStdString());

    const LStr255 item(int16_t(10091), int16_t(5));
    TOptions tenFive(1000);
    tenFive.SetNameAndNumber(1, LStr255("Abcde"));
    EXPECT_EQ(tenFive.MakeKey(10091, 5).Length(), 5 + item.Length());
    TOptions longName(1000);
    longName.SetNameAndNumber(1, LStr255(std::string(250, 'x').c_str()));
    EXPECT_EQ(longName.MakeKey(10091, 5).Length(), 255);

    // Every key text of the options' lists differs from every other.
    std::vector<std::string> keys;
    const std::pair<int16_t, std::vector<int16_t>> keyItems[] = {
        {10091, {1, 3, 4, 5, 6}}, {10097, {1, 2, 3, 4, 5, 6, 7, 8}}, {10135, {1, 2, 3, 4}}};
    for (const auto& [list, items] : keyItems)
        for (int16_t i : items) {
            const std::string key = LStr255(list, i).ToStdString();
            EXPECT_FALSE(key.empty()) << list << "/" << i;
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
            keys.push_back(key);
        }
    EXPECT_EQ(keys.size(), 5u + 8u + 4u);
}

TEST_F(OptionsPersistence, MissingKeysChangeNothingAndTheFadeTimeKeyIsReadOnly)
{
    TOptions options(1000);
    options.SetNameAndNumber(3000, LStr255("Grid"));
    options.SetDefaults();
    options.SetBrightness(0.3);
    TValueList empty;
    options.ReadValueList(empty);
    EXPECT_EQ(options.GetEnabled().GetLevel(), 1.0);
    EXPECT_EQ(options.GetBrightness(), 0.3);

    TValueList withFadeTime;
    withFadeTime.SetString(options.MakeKey(10091, 4), LStr255("0.5"), false);
    options.ReadValueList(withFadeTime);
    EXPECT_EQ(options.GetEnabled().GetFadeTime(), 0.5);
    TValueList written;
    options.WriteValueList(written);
    EXPECT_EQ(written.FindPair(options.MakeKey(10091, 4)), nullptr);
}

TEST_F(OptionsPersistence, InsaneValuesFromOutsideAreBroughtIntoRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double brightness;
        double fadeTime;
        double wantBrightness;
        double wantFadeTime;
    };
    const Case cases[] = {
        {"NaN", nan, nan, 1.0, 2.0},
        {"negative", -2.0, -5.0, 0.0, 0.0},
        {"huge", 1e300, 1e300, TOptions::kBrightest, 100.0},
        {"infinite", inf, inf, TOptions::kBrightest, 100.0},
        {"ordinary", 0.8, 7.0, 0.8, 7.0},
    };
    for (const Case& c : cases) {
        // From a stream (a document or an undo snapshot).
        TFastHandleStream stream(64);
        TFadingBoolean fading;
        fading.SetFadeTime(c.fadeTime);
        fading.WriteStream(stream);
        stream.WriteDouble(c.brightness);
        stream.WriteDouble(c.fadeTime);
        stream.SetMarker(0, streamFrom_Start);
        TOptions fromStream(1000);
        fromStream.ReadStream(stream, 33);
        EXPECT_EQ(fromStream.GetBrightness(), c.wantBrightness) << c.name;
        EXPECT_EQ(fromStream.GetBrightnessFadeTime(), c.wantFadeTime) << c.name;
        EXPECT_EQ(fromStream.GetEnabled().GetFadeTime(), c.wantFadeTime) << c.name;

    }

    // From a value list (a settings file): a text that is no number reads as 0.
    struct Text {
        const char* text;
        double wantBrightness;
        double wantFadeTime;
    };
    const Text texts[] = {{"-2", 0.0, 0.0}, {"1e300", TOptions::kBrightest, 100.0}, {"nonsense", 0.0, 0.0}, {"0.8", 0.8, 0.8}};
    for (const Text& t : texts) {
        TOptions fromList(1000);
        fromList.SetNameAndNumber(3000, LStr255("Grid"));
        TValueList values;
        values.SetString(fromList.MakeKey(10091, 5), LStr255(t.text), false);
        values.SetString(fromList.MakeKey(10091, 6), LStr255(t.text), false);
        fromList.ReadValueList(values);
        EXPECT_EQ(fromList.GetBrightness(), t.wantBrightness) << t.text;
        EXPECT_EQ(fromList.GetBrightnessFadeTime(), t.wantFadeTime) << t.text;
    }

    // Label font sizes from a list and a stream.
    for (const auto& [size, want] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {-40, 1}, {9, 9}, {100000, 512}}) {
        TLabelOptions label(1000);
        label.SetNameAndNumber(6000, LStr255("Figures"));
        TValueList values;
        values.SetLong(label.MakeKey(10097, 2), size, true);
        label.ReadValueList(values);
        EXPECT_EQ(label.GetFontFace().GetSize(), want) << size;
    }
}
