// The guide options' stored forms, copying, on/off answers, commands and defaults.
#include "guides/base/TGuideOptionsBase.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/local/TLocalOptions.h"

#include "foundation/streams/LHandleStream.h"
#include "guides/base/GuideServices.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/local/TLocalLH.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/handlers/TStandInLH.h"
#include "skyview/situation/SituationServices.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

using namespace layer_test;

namespace {

class GuideOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    StProgramResources resources;
};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

} // namespace

TEST_F(GuideOptionsTest, TheGuidePartOfTheRecordIs188BytesAndReadsBackWhole)
{
    TEquatorialOptions written;
    written.SetDefaults();
    written.mGridSwitch.SetImmediately(true);
    written.mMeridianSwitch.SetFadeTime(7.5);
    written.mGridDensity = 0xFF;
    written.mThreeDCentre = 5;
    written.mThreeDTripod = true;
    written.mZAxisSecondColour = RGBColor{1, 2, 3};
    written.mEquatorNameCode = 17;

    TEquatorialOptions labelsOnly;
    labelsOnly.SetDefaults();
    LHandleStream base;
    labelsOnly.TLabelOptions::WriteStream(base, 1);
    LHandleStream stream;
    written.WriteStream(stream, 1);
    EXPECT_EQ(stream.GetLength() - base.GetLength(), TGuideOptionsBase::kStreamPartBytes);

    stream.SetMarker(4, streamFrom_Start); // the reader of a record takes its class id first
    TEquatorialOptions read(static_cast<LStream*>(nullptr));
    read.ReadStream(stream, 1);
    EXPECT_TRUE(read.mGridSwitch.GetState());
    EXPECT_EQ(read.mGridSwitch.GetLevel(), 1.0);
    EXPECT_EQ(read.mMeridianSwitch.GetFadeTime(), 7.5);
    EXPECT_EQ(read.mGridDensity, 0xFF);
    EXPECT_EQ(read.mThreeDCentre, 5);
    EXPECT_TRUE(read.mThreeDTripod);
    EXPECT_TRUE(Same(read.mZAxisSecondColour, RGBColor{1, 2, 3}));
    EXPECT_EQ(read.mEquatorNameCode, 17);
    EXPECT_EQ(read.GetHandlerID(), 5000);
    EXPECT_EQ(read.GetName().ToStdString(), LStr255(int16_t(10092), int16_t(5)).ToStdString());

    // A byte stored as -1 comes out of a value list as 255.
    TValueList values;
    read.WriteValueList(values);
    int32_t density = 0;
    ASSERT_TRUE(values.GetLong(read.GuideKey(TGuideOptionsBase::kDensityKey), density));
    EXPECT_EQ(density, 255);
}

TEST_F(GuideOptionsTest, ARecordCutShortIsRefusedAndAnOffRecordSwitchesEveryElementOff)
{
    TLocalOptions source;
    source.SetDefaults();
    source.mEquatorSwitch.SetImmediately(true);
    LHandleStream stream;
    source.WriteStream(stream, 1);

    LHandleStream cut;
    std::vector<uint8_t> bytes(size_t(stream.GetLength() - 10));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    cut.WriteBlock(bytes.data(), int32_t(bytes.size()));
    cut.SetMarker(4, streamFrom_Start);
    TLocalOptions damaged;
    damaged.SetDefaults();
    damaged.mGridColour = RGBColor{9, 9, 9};
    EXPECT_THROW(damaged.ReadStream(cut, 1), LException);
    EXPECT_TRUE(Same(damaged.mGridColour, RGBColor{9, 9, 9}));
    EXPECT_FALSE(damaged.mEquatorSwitch.GetState());

    // Stored with the layer off: every element reads off at level 0.
    source.GetEnabled().SetImmediately(false);
    LHandleStream off;
    source.WriteStream(off, 1);
    off.SetMarker(4, streamFrom_Start);
    TLocalOptions read;
    read.ReadStream(off, 1);
    EXPECT_FALSE(read.mEquatorSwitch.GetState());
    EXPECT_EQ(read.mEquatorSwitch.GetLevel(), 0.0);
}

TEST_F(GuideOptionsTest, AValueListIsReadOnlyWithItsMarkerFromFormatTwoOn)
{
    TEquatorialOptions options;
    options.SetDefaults();
    MessageLog log;
    options.AddListener(&log);

    TValueList unmarked(true, 2);
    unmarked.SetBool(options.GuideKey(TGuideOptionsBase::kMeridianKey), true, false);
    options.ReadValueList(unmarked);
    EXPECT_FALSE(options.mMeridianSwitch.GetState());
    EXPECT_EQ(log.Count(msg_OptionsChanged), 0);

    TValueList marked(true, 2);
    marked.SetBool(options.MarkerKey(), true, false);
    marked.SetBool(options.GuideKey(TGuideOptionsBase::kMeridianKey), true, false);
    options.ReadValueList(marked);
    EXPECT_TRUE(options.mMeridianSwitch.GetState());
    EXPECT_EQ(options.mMeridianSwitch.GetLevel(), 1.0);
    EXPECT_FALSE(options.mGridSwitch.GetState());
    EXPECT_EQ(log.Count(msg_OptionsChanged), 1);

    // Format 1 needs no marker; numbers keep their low byte; the plane grid stays when the
    // list turns both spatial presentations off.
    TValueList old(true, 1);
    old.SetLong(options.GuideKey(TGuideOptionsBase::kDensityKey), 259, false);
    old.SetLong(options.GuideKey(TGuideOptionsBase::kCentreKey), 300, false);
    old.SetBool(options.GuideKey(TGuideOptionsBase::kThreeDAxesKey), false, false);
    old.SetBool(options.GuideKey(TGuideOptionsBase::kThreeDPlaneKey), false, false);
    options.ReadValueList(old);
    EXPECT_EQ(options.mGridDensity, 3);
    EXPECT_EQ(options.mThreeDCentre, 44);
    EXPECT_FALSE(options.mThreeDAxes);
    EXPECT_TRUE(options.mThreeDPlane);
    options.RemoveListener(&log);
}

TEST_F(GuideOptionsTest, AWrittenListReadsBackEverySetting)
{
    TLocalOptions written;
    written.SetDefaults();
    written.mPolesSwitch.SetImmediately(true);
    written.mGridDensity = 5;
    written.mCircleSecondColour = RGBColor{4, 5, 6};
    written.mThreeDCurveLabels = false;
    TValueList values;
    written.WriteValueList(values);
    TLocalOptions read;
    read.SetDefaults();
    read.mPanelPageID = 77;
    read.ReadValueList(values);
    EXPECT_TRUE(read.mPolesSwitch.GetState());
    EXPECT_EQ(read.mGridDensity, 5);
    EXPECT_TRUE(Same(read.mCircleSecondColour, RGBColor{4, 5, 6}));
    EXPECT_FALSE(read.mThreeDCurveLabels);
    EXPECT_EQ(read.mLatitudeLabelCode, 3);
    EXPECT_EQ(read.mPanelPageID, 77);
}

TEST_F(GuideOptionsTest, OnOffAnswersAndTheExtraName)
{
    TEquatorialOptions options;
    options.SetDefaults();
    options.mPolesSwitch.SetImmediately(true);
    EXPECT_FALSE(options.IsOn());
    EXPECT_TRUE(options.ArePolesVisible());
    options.mEquatorSwitch.SetImmediately(true);
    options.SetOn(false);
    EXPECT_TRUE(options.IsOn());

    // A switch on at level 0 is named; one off but still fading is not.
    options.mEquatorSwitch.SetLevel(0.0);
    options.mGridSwitch.SetLevel(0.5);
    LStr255 name;
    options.GetExtraName(name);
    const std::string expected = LStr255(int16_t(10167), int16_t(19)).ToStdString() +
                                 LStr255(int16_t(10014), int16_t(20)).ToStdString() +
                                 LStr255(int16_t(10167), int16_t(17)).ToStdString();
    EXPECT_EQ(name.ToStdString(), expected);
}

TEST_F(GuideOptionsTest, CopyingFadesOnlyTheSwitchesThatDiffer)
{
    TLocalOptions source;
    source.SetDefaults();
    source.mGridSwitch.SetImmediately(true);
    source.mGridSwitch.SetFadeTime(9.0);
    source.mPolesSwitch.SetFadeTime(4.0);
    source.mCircleColour = RGBColor{1, 1, 1};
    TLocalOptions copy;
    copy.SetDefaults();
    copy.mPanelPageID = 55;
    copy.mPolesSwitch.SetFadeTime(3.0);
    copy.CopyFrom(nullptr, source);
    EXPECT_TRUE(copy.mGridSwitch.GetState());
    EXPECT_EQ(copy.mGridSwitch.GetFadeTime(), 9.0);
    EXPECT_EQ(copy.mPolesSwitch.GetFadeTime(), 3.0); // same state: left alone
    EXPECT_TRUE(Same(copy.mCircleColour, RGBColor{1, 1, 1}));
    EXPECT_EQ(copy.mPanelPageID, 55);
}

TEST_F(GuideOptionsTest, DefaultsOfTheTwoFamilies)
{
    TLocalOptions local;
    MessageLog log;
    local.AddListener(&log);
    local.SetDefaults();
    EXPECT_EQ(log.Count(msg_OptionsChanged), 6);
    local.RemoveListener(&log);
    EXPECT_TRUE(local.GetLabelsShown());
    EXPECT_EQ(local.GetFontFace().GetSize(), 13);
    EXPECT_TRUE(Same(local.mCircleColour, RGBColor{0x8888, 0x8888, 0x8888}));
    EXPECT_EQ(local.mMeridianNameCode, 12);
    EXPECT_TRUE(local.mThreeDAxes && local.mThreeDPlane);
    EXPECT_FALSE(local.mThreeDTripod);

    TEquatorialOptions equatorial;
    equatorial.SetDefaults();
    const int32_t codes[4] = {equatorial.mLongitudeLabelCode, equatorial.mLatitudeLabelCode,
                              equatorial.mMeridianNameCode, equatorial.mEquatorNameCode};
    EXPECT_EQ(std::vector<int32_t>(codes, codes + 4), (std::vector<int32_t>{1, 2, 6, 5}));
    EXPECT_TRUE(Same(equatorial.mGridColour, RGBColor{0x5555, 0, 0}));
    EXPECT_EQ(equatorial.GetPanelID(), 1119);
    EXPECT_EQ(local.GetPanelID(), 1118);
}

TEST_F(GuideOptionsTest, CommandsAreOneUndoableChangeAndTurnOffsAreNeverHandled)
{
    FakeSituation situation;
    TEquatorialOptions options;
    options.SetDefaults();

    bool enabled = false, usesMark = false;
    uint16_t mark = 1;
    LStr255 name;
    options.FindCommandStatus(&situation, 5032, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 0);

    EXPECT_TRUE(options.ObeyCommand(&situation, 5032));
    ASSERT_NE(situation.applied, nullptr);
    EXPECT_EQ(situation.undoItem, 56);
    EXPECT_EQ(situation.AppliedText(options.MarkerKey()), "Yes");
    EXPECT_EQ(situation.AppliedText(options.GuideKey(TGuideOptionsBase::kGridKey)), "Yes");
    options.ReadValueList(*situation.applied);
    options.FindCommandStatus(&situation, 5032, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, TOptions::kCheckMark);

    // 5070-5074 act, even on an element already off, and are passed on.
    const struct {
        int32_t command;
        int16_t item;
    } offs[] = {{5070, 1}, {5071, 8}, {5072, 2}, {5073, 3}, {5074, 4}};
    for (const auto& off : offs) {
        const int before = situation.applications;
        EXPECT_FALSE(options.ObeyCommand(&situation, off.command)) << off.command;
        EXPECT_EQ(situation.applications, before + 1);
        EXPECT_EQ(situation.AppliedText(options.GuideKey(off.item)), "No") << off.command;
    }

    TLocalOptions local;
    local.SetDefaults();
    EXPECT_TRUE(local.ObeyCommand(&situation, 5013));
    EXPECT_FALSE(local.ObeyCommand(&situation, 5072));
    EXPECT_EQ(situation.AppliedText(local.GuideKey(TGuideOptionsBase::kEquatorKey)), "No");
}

TEST_F(GuideOptionsTest, TheStartUpHooksMakeTheFiveFamiliesAndAnswerTheSpatialSwitch)
{
    ScanHooks hooks;
    hooks.makeBuiltInHandler = [](int32_t id) -> TLayerHandler* {
        return id == 6000 ? new TStandInLH(6000, 6000, "Other") : nullptr;
    };
    InstallGuideHandlers(hooks);
    const struct {
        int32_t id;
        bool made;
        int32_t order;
    } cases[] = {{3000, true, 3000}, {5000, true, 5000}, {5500, true, 5500}, {5600, true, 5500},
                 {6000, true, 6000}, {7000, true, 7000}, {7001, false, 0}};
    for (const auto& c : cases) {
        std::unique_ptr<TLayerHandler> handler(hooks.makeBuiltInHandler(c.id));
        EXPECT_EQ(handler != nullptr, c.made) << c.id;
        if (handler != nullptr) {
            EXPECT_EQ(handler->GetID(), c.id);
            EXPECT_EQ(handler->GetDrawOrder(), c.order);
        }
    }
    std::unique_ptr<TLayerHandler> local(hooks.makeBuiltInHandler(3000));
    EXPECT_NE(dynamic_cast<TLocalLH*>(local.get()), nullptr);
    EXPECT_EQ(local->GetDrawOrder(), 3000);

    const auto& centred = GetSituationServices().isCentredGuideOptions;
    ASSERT_TRUE(centred);
    TEquatorialOptions options;
    options.SetDefaults();
    EXPECT_FALSE(centred(static_cast<const TOptions*>(&options)));
    options.mThreeDSwitch.SetImmediately(true);
    EXPECT_TRUE(centred(static_cast<const TOptions*>(&options)));
    TLabelOptions other(1000);
    EXPECT_FALSE(centred(static_cast<const TOptions*>(&other)));
    GetSituationServices().isCentredGuideOptions = nullptr;
}
