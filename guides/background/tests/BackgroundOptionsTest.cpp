// The background options and the handler's sources: stored forms, defaults, the light-pollution
// figures, the three commands with their undo texts, and the source list read from outside.
#include "guides/background/tests/BackgroundTestSupport.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "layers/options/OptionsPanel.h"
#include "platform/powerplant/LListener.h"
#include "framework/shell/LAction.h"
#include "skyview/undo/TMultiUndoer.h"
#include "stars/layer/SituationStarSkyHost.h"

#include <cmath>
#include <string>
#include <vector>

using namespace background_test;

namespace {

std::string Text(const TValueList& values, const LStr255& key)
{
    LStr255 text;
    if (!values.GetString(key, text))
        return "(absent)";
    return std::string(text.Chars(), text.Length());
}

class CountingListener : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { count += message.GetMessage() == msg_LightPollutionSourcesChanged; }
    int count = 0;
};

LStr255 SourceKey(int16_t item, int32_t number)
{
    LStr255 key;
    MakeDistantSourceKey(10094, item, key, number);
    return key;
}

} // namespace

class BackgroundOptionsTest : public ::testing::Test
{
protected:
    StBackgroundWorld world;
};

TEST_F(BackgroundOptionsTest, NewAndDefaultedOptionsWriteTheSameKeysAndA102ByteStream)
{
    TBackgroundOptions fresh;
    TBackgroundOptions defaulted;
    defaulted.mDaylight.SetImmediately(false);
    defaulted.mLightPollutionLevel = 0.9;
    defaulted.SetDefaults();
    for (TBackgroundOptions* options : {&fresh, &defaulted}) {
        TValueList values(true, 2);
        options->WriteValueList(values);
        EXPECT_EQ(Text(values, LStr255("BackgroundDaylight")), "Yes");
        EXPECT_EQ(Text(values, LStr255("BackgroundLocalLightPollution")), "No");
        EXPECT_EQ(Text(values, LStr255("BackgroundDistantLightPollution")), "No");
        EXPECT_EQ(Text(values, LStr255("BackgroundReserved")), "Yes");
        EXPECT_EQ(Text(values, LStr255("BackgroundBlackSkyShortcut")), "No");
        double level = 0.0;
        EXPECT_TRUE(values.GetDouble(LStr255("BackgroundLightPollutionLevel"), level));
        EXPECT_EQ(level, 0.5);
    }
    fresh.mLocalLightPollution.SetImmediately(true);
    fresh.mBlackSkyShortcut = true;
    fresh.mLightPollutionLevel = 0.25;
    LHandleStream stream;
    fresh.WriteStream(stream, 33);
    EXPECT_EQ(stream.GetLength(), TBackgroundOptions::kStreamBytes);
    stream.SetMarker(4, streamFrom_Start);
    TBackgroundOptions back(static_cast<LStream*>(nullptr));
    back.ReadStream(stream, 33);
    EXPECT_TRUE(back.mLocalLightPollution.GetState());
    EXPECT_TRUE(back.mBlackSkyShortcut);
    EXPECT_EQ(back.mLightPollutionLevel, 0.25);
    EXPECT_EQ(back.GetHandlerID(), 1000);
    // A record cut short fails in the stream and leaves the options as they were.
    LHandleStream cut;
    fresh.WriteStream(cut, 33);
    cut.SetLength(60);
    cut.SetMarker(4, streamFrom_Start);
    TBackgroundOptions untouched;
    EXPECT_ANY_THROW(untouched.ReadStream(cut, 33));
    EXPECT_FALSE(untouched.mBlackSkyShortcut);
}

TEST_F(BackgroundOptionsTest, GlowAndLimitOfLocalLightPollution)
{
    TBackgroundOptions& options = world.Options();
    options.mLocalLightPollution.SetImmediately(false);
    EXPECT_EQ(options.GetPollutedLimitingMagnitude(), 6.5);
    RGBColor glow = options.GetLightPollutionColour(world.situation.get());
    EXPECT_EQ(glow.red + glow.green + glow.blue, 0);
    options.mLocalLightPollution.SetImmediately(true);
    options.mLightPollutionLevel = 1.0;
    EXPECT_EQ(options.GetPollutedLimitingMagnitude(), 3.0);
    options.mLightPollutionLevel = 0.5;
    EXPECT_EQ(options.GetPollutedLimitingMagnitude(), 4.75);
    glow = options.GetLightPollutionColour(world.situation.get());
    EXPECT_EQ(glow.red, 2500);
    EXPECT_EQ(glow.green, 1500);
    EXPECT_EQ(glow.blue, 500);
    // Halfway up the fade band at level 1: half the full glow.
    options.mLightPollutionLevel = 1.0;
    world.observer->mMetres = 5500.0;
    glow = options.GetLightPollutionColour(world.situation.get());
    EXPECT_EQ(glow.red, 2500);
    EXPECT_EQ(glow.green, 1500);
    EXPECT_EQ(glow.blue, 500);
    // Off the Earth: no glow.
    world.situation->SetLocation(new FixedSkyLocation(10.0, 6), false, false);
    glow = world.Options().GetLightPollutionColour(world.situation.get());
    EXPECT_EQ(glow.red + glow.green + glow.blue, 0);
}

TEST_F(BackgroundOptionsTest, CommandsAreUndoableStepsWithTheirTextsAndMarks)
{
    TBackgroundLayer& layer = *world.layer;
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    layer.FindCommandStatus(5002, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(std::string(name.Chars(), name.Length()), "Hide Daylight");
    EXPECT_TRUE(layer.ObeyCommand(5002));
    EXPECT_FALSE(world.Options().mDaylight.GetState());
    layer.FindCommandStatus(5002, enabled, usesMark, mark, name);
    EXPECT_EQ(std::string(name.Chars(), name.Length()), "Show Daylight");
    layer.FindCommandStatus(5015, enabled, usesMark, mark, name);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(layer.ObeyCommand(5015));
    layer.FindCommandStatus(5015, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, TOptions::kCheckMark);
    EXPECT_TRUE(layer.ObeyCommand(5016));
    EXPECT_TRUE(world.Options().mDistantLightPollution.GetState());
    EXPECT_FALSE(layer.ObeyCommand(4999));
    // An observer without a daylight sky: 5002 is disabled but keeps its text.
    world.situation->SetLocation(new FixedSkyLocation(10.0, 7), false, false);
    layer.FindCommandStatus(5002, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(std::string(name.Chars(), name.Length()), "Show Daylight");
}

TEST_F(BackgroundOptionsTest, CopyingFadesOnlyTheSwitchesThatDiffer)
{
    TBackgroundOptions source;
    TBackgroundOptions target;
    target.mDaylight.SetLevel(0.4); // a fade under way towards on
    source.mLocalLightPollution.SetImmediately(true);
    source.mLightPollutionLevel = 0.8;
    target.CopyFrom(nullptr, source);
    EXPECT_EQ(target.mDaylight.GetLevel(), 0.4);
    EXPECT_TRUE(target.mLocalLightPollution.GetState());
    EXPECT_EQ(target.mLocalLightPollution.GetLevel(), 1.0);
    EXPECT_EQ(target.mLightPollutionLevel, 0.8);
}

TEST_F(BackgroundOptionsTest, SourcesFromOutsideAreBoundedAndReadByNumber)
{
    TBackgroundLH& handler = *world.background;
    CountingListener heard;
    handler.AddListener(&heard);
    ASSERT_EQ(handler.GetDistantSources().size(), 2u);
    EXPECT_EQ(handler.GetDistantSources()[0]->mSize, 0.6);
    EXPECT_EQ(handler.GetDistantSources()[1]->mDirection, 3.141592653589793);

    TValueList written(true, 2);
    handler.WriteToValueList(written);
    TValueList none(true, 2);
    handler.ReadFromValueList(none);
    EXPECT_EQ(heard.count, 0);

    struct Case {
        int32_t count;
        size_t sources;
    };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-5, 0}, Case{100000, 256}}) {
        SCOPED_TRACE(c.count);
        handler.InitDefaults();
        heard.count = 0;
        TValueList values(true, 2);
        values.SetLong(LStr255("LightPollutionSourceCount"), c.count, false);
        values.SetString(SourceKey(12, 1), LStr255("Harbour"), false);
        values.SetDouble(SourceKey(6, 1), 3.141592653589793, 1, 18, false);
        handler.ReadFromValueList(values);
        ASSERT_EQ(handler.GetDistantSources().size(), c.sources);
        EXPECT_EQ(heard.count, 1);
        if (c.sources >= 1) {
            EXPECT_EQ(std::string(handler.GetDistantSources()[0]->mName.Chars(), 7), "Harbour");
            EXPECT_EQ(handler.GetDistantSources()[0]->mDirection, 3.141592653589793);
        }
        if (c.sources >= 3) {
            const TDistantLightPollutionSource& added = *handler.GetDistantSources()[2];
            EXPECT_FALSE(added.mOn.GetState());
            EXPECT_EQ(added.mDirection, 0.5);
            EXPECT_EQ(added.mSize, 0.5);
        }
    }
    // Writing and reading back restores names, switches, directions, sizes and the order.
    handler.ReadFromValueList(written);
    ASSERT_EQ(handler.GetDistantSources().size(), 2u);
    EXPECT_EQ(handler.GetDistantSources()[0]->mSize, 0.6);
    EXPECT_TRUE(handler.GetDistantSources()[1]->mOn.GetState());
    EXPECT_EQ(handler.GetDistantSources()[1]->mDirection, 3.141592653589793);
    // Directions and sizes out of range are brought in where they are used.
    TDistantLightPollutionSource wild(LStr255("Wild"), true, -INFINITY, NAN);
    EXPECT_EQ(wild.GetUsableDirection(), 0.0);
    EXPECT_EQ(wild.GetUsableSize(), 0.0);
    TDistantLightPollutionSource turned(LStr255("Turned"), true, -1.0, 7.0);
    EXPECT_NEAR(turned.GetUsableDirection(), 2.0 * M_PI - 1.0, 1e-12);
    EXPECT_EQ(turned.GetUsableSize(), 1.0);
    handler.RemoveListener(&heard);
}

TEST_F(BackgroundOptionsTest, TheStarLayerTakesTheSkyMagnitudeAsItsLimit)
{
    SituationStarSkyHost host(*world.situation);
    world.observer->mSky = RGBColor{39321, 52428, 65535};
    world.observer->mMagnitude = -300;
    world.layer->ComputeSkyColours(nullptr);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), -300);
    EXPECT_EQ(host.GetSkyBackgroundLimit(), -300);
    world.Options().mDaylight.SetImmediately(false);
    world.layer->ComputeSkyColours(nullptr);
    EXPECT_EQ(host.GetSkyBackgroundLimit(), 32767);
}

namespace {

class RecordingBrowser : public OptionsBrowser
{
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

std::string Label(const OptionSettingRow& row)
{
    LStr255 label;
    row.GetLabel(label);
    return std::string(label.Chars(), label.Length());
}

} // namespace

TEST_F(BackgroundOptionsTest, BrowserRowsSwitchUndoablyAndSourceRowsOutliveNoSource)
{
    TBackgroundOptions& options = world.Options();
    RecordingBrowser browser;
    options.AddBrowserRows(world.situation.get(), browser, TBackgroundOptions::kGroupID, nullptr);
    ASSERT_EQ(browser.rows.size(), 3u);
    OptionSettingRow& daylight = *browser.rows[0];
    OptionSettingRow& distant = *browser.rows[2];
    EXPECT_EQ(Label(daylight), "Daylight");
    EXPECT_FALSE(daylight.HasSettingsPanel());
    EXPECT_TRUE(browser.rows[1]->HasSettingsPanel());
    EXPECT_EQ(browser.rows[1]->GetSettingsPanelID(), 1117);
    EXPECT_TRUE(distant.IsContainer());
    EXPECT_TRUE(daylight.GetCheck());
    daylight.SetCheck(false);
    EXPECT_FALSE(options.mDaylight.GetState());
    EXPECT_FALSE(daylight.GetCheck());

    options.AddBrowserRows(world.situation.get(), browser, distant.GetChildBranch(), nullptr);
    ASSERT_EQ(browser.rows.size(), 5u);
    OptionSettingRow& city = *browser.rows[3];
    EXPECT_EQ(Label(city), "City");
    EXPECT_FALSE(city.IsEnabled()); // distant light pollution is off
    distant.SetCheck(true);
    EXPECT_TRUE(city.IsEnabled());
    city.SetCheck(false);
    EXPECT_FALSE(world.background->GetDistantSources()[0]->mOn.GetState());
    // The list replaced under the rows: they show nothing and change nothing.
    TValueList one(true, 2);
    one.SetLong(LStr255("LightPollutionSourceCount"), 0, false);
    world.background->ReadFromValueList(one);
    EXPECT_EQ(Label(city), "");
    EXPECT_FALSE(city.IsEnabled());
    EXPECT_FALSE(city.GetCheck());
    city.SetCheck(true);
}

TEST_F(BackgroundOptionsTest, UndoAfterTheDaylightCommandRestoresItUnderItsText)
{
    TSituation document(nullptr, false);
    document.SetLocation(new FixedSkyLocation(), false, false);
    auto* layer = dynamic_cast<TBackgroundLayer*>(document.FindLayerById(1000));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(document.GetUndoer(), nullptr);
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        layer->GetBackgroundOptions().mDaylight.SetImmediately(before);
        EXPECT_TRUE(layer->ObeyCommand(5002));
        EXPECT_EQ(layer->GetBackgroundOptions().mDaylight.GetState(), !before);
        const int32_t current = document.GetUndoer()->GetCurrent();
        ASSERT_GE(current, 1);
        LStr255 redo, undo;
        document.GetUndoer()->GetActionAt(current)->GetDescription(redo, undo);
        EXPECT_EQ(undo.ToStdString(), before ? "Undo Hide Daylight" : "Undo Show Daylight");
        document.GetUndoer()->DoUndo();
        EXPECT_EQ(layer->GetBackgroundOptions().mDaylight.GetState(), before);
    }
}
