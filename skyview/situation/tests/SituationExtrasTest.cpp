// The labels of the selection during a draw, the head-up display's keys in a value list and the
// user-data layers an old document asks for.

#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LHandleStream.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/options/TLabelOptions.h"
#include "layers/tests/TestLayers.h"
#include "math/TCartesian.h"
#include "layers/selection/TSearchQuery.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/SearchSituation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace situation_test;

namespace {

// Records the labels it is asked to add.
class LabelSelection : public RecordSelection
{
public:
    using RecordSelection::RecordSelection;
    TSelection* Clone() const override { return new LabelSelection(GetNameText()); }
    void CollectName(LayerScene* scene, const RGBColor& colour) override
    {
        sLabels.push_back(GetNameText() + "@" + std::to_string(colour.red >> 8) + "," +
                          std::to_string(colour.green >> 8) + "," + std::to_string(colour.blue >> 8) +
                          (scene != nullptr ? "" : "!"));
    }
    static inline std::vector<std::string> sLabels;
};

std::vector<std::string> SelectedNames(const TSituation& situation)
{
    std::vector<std::string> names;
    for (const TSelection* object : situation.GetSelection().Items())
        names.push_back(object->GetNameText());
    return names;
}

class SituationExtras : public ::testing::Test {
protected:
    void SetUp() override { SetSmoothTransitions(false); }
    StSituationWorld world;
};

} // namespace

TEST_F(SituationExtras, SelectedThenFadingObjectsOfferTheirLabelsInTheirOrder)
{
    layer_test::StStandInClock clock;
    GetSituationServices().preferences.selectionLabelColour = 0x00FF8001;
    TSituation situation(nullptr, true);
    SetSmoothTransitions(true); // so that a deselected object keeps fading
    LabelSelection a("A"), b("B"), c("C");
    situation.SetSelection(&a);
    situation.AddToSelection(&b, false, false);
    situation.AddToSelection(&c, false, false);
    layer_test::AdvanceSeconds(1.1);
    situation.StepAgents();
    situation.Deselect(b, false);
    ASSERT_EQ(1, situation.GetFadingList().GetCount());
    LabelSelection::sLabels.clear();
    layer_test::FakeScene scene;
    situation.CollectSelectionLabels(&scene);
    EXPECT_EQ((std::vector<std::string>{"A@255,128,1", "C@255,128,1", "B@255,128,1"}), LabelSelection::sLabels);
    situation.FinishAllAgents();
}

TEST_F(SituationExtras, TheHeadUpDisplayKeysAreReadOnlyWhereTheEditionAsks)
{
    TSituation situation(nullptr, true);
    int clears = 0;
    std::vector<std::string> given;
    std::vector<std::string> positions;
    GetSituationServices().clearHudObject = [&] { ++clears; };
    GetSituationServices().setHudObject = [&](TSelection* object, const TCartesian* position) {
        given.push_back(object->GetNameText());
        positions.push_back(position != nullptr ? std::to_string(position->x) + " " +
                                                      std::to_string(position->y) + " " +
                                                      std::to_string(position->z)
                                                : "none");
        delete object;
    };
    auto listWith = [](const char* position) {
        TValueList list;
        list.SetBoolRes(10087, 18, true, false);
        list.SetBoolRes(10087, 19, true, false);
        if (position != nullptr)
            list.SetStringRes(10087, 21, LStr255(position), false);
        PutRecord(list, -9999, "Shown");
        list.SetLongRes(10087, 4, 1, false);
        PutRecord(list, 1, "Picked");
        return list;
    };

    // Without the edition's leave, the keys are ignored and the records are a selection.
    TValueList plain = listWith("1, 2, 3");
    situation.ReadValues(plain, false);
    EXPECT_EQ(std::vector<std::string>{"Picked"}, SelectedNames(situation));
    EXPECT_EQ(0, clears);
    EXPECT_TRUE(given.empty());

    GetSituationServices().hudKeysEnabled = [] { return true; };
    situation.SetSelection(nullptr);
    struct Case {
        const char* position;
        const char* expected;
    };
    const Case cases[] = {
        {"1, 2, 3", "1.000000 2.000000 3.000000"},
        {nullptr, "none"},
        {"1, 2", "none"},
        {"1, nan, 3", "none"},
    };
    for (const Case& c : cases) {
        TValueList list = listWith(c.position);
        situation.ReadValues(list, false);
        EXPECT_EQ(c.expected, positions.back());
    }
    EXPECT_EQ(4, clears);
    EXPECT_EQ(std::vector<std::string>(4, "Shown"), given);
    EXPECT_TRUE(SelectedNames(situation).empty()); // the selection is left alone
}

TEST_F(SituationExtras, AnOldUserDataSelectionShowsTheUserDataLayersAndTheirLabels)
{
    using Labelled = layer_test::KindOptions<TLabelOptions>;
    auto makeOptions = [](int32_t id) -> TOptions* {
        return new Labelled(FourCC("tUDa"), id, 0, "User Data");
    };
    world.mHandlers.AddHandler(new layer_test::TestHandler(20200, 20200, makeOptions,
                                                           LStr255(int16_t(10124), int16_t(6)).ToStdString().c_str()));
    world.mHandlers.AddHandler(new layer_test::TestHandler(20201, 20201, makeOptions,
                                                           LStr255(int16_t(10124), int16_t(7)).ToStdString().c_str()));
    TSituation situation(nullptr, true);
    auto labelsOf = [&](int32_t id) {
        TArray<TOptions*> options;
        situation.FindLayerById(id)->CollectOptions(options);
        return dynamic_cast<TLabelOptions*>(options[1]);
    };
    for (int32_t id : {20200, 20201}) {
        labelsOf(id)->SetOn(false);
        labelsOf(id)->SetLabelsShown(false);
    }
    auto stream = std::make_unique<LHandleStream>();
    situation.GetCurrentTime().WriteStream(*stream, 33);
    situation.GetLocation()->WriteToStream(*stream, 33);
    stream->WriteSInt32(4805);
    stream->WriteSInt32(1);
    stream->WriteSInt32(int32_t(FourCC("USel")));
    for (int i = 0; i < 30; ++i)
        stream->WriteUInt8(0);
    situation.GetOptions().WriteStream(*stream, 33);
    stream->WriteSInt32(0);
    stream->WriteSInt32(0);
    stream->SetMarker(0, streamFrom_Start);
    situation.ReadStream(*stream, 33);
    for (int32_t id : {20200, 20201}) {
        EXPECT_TRUE(labelsOf(id)->IsOn()) << id;
        EXPECT_TRUE(labelsOf(id)->GetLabelsShown()) << id;
    }
}

TEST_F(SituationExtras, AVersionTwoStreamLeavesItsOldRecordForTheDocumentToReadAgain)
{
    TSituation situation(nullptr, true);
    auto streamWith = [&](int32_t flag, int32_t& outRemembered) {
        auto stream = std::make_unique<LHandleStream>();
        // The old time record: class id, date, real-time flag, a double, step, unit, rate.
        stream->WriteSInt32(int32_t(situation.GetCurrentTime().GetClassID()));
        stream->WriteDouble(2451545.0);
        stream->WriteUInt8(0);
        stream->WriteDouble(0.0);
        stream->WriteSInt32(1);
        stream->WriteSInt8(2);
        stream->WriteDouble(0.0);
        situation.GetLocation()->WriteToStream(*stream, 2);
        outRemembered = stream->GetMarker();
        for (int i = 0; i < 24; ++i)
            stream->WriteUInt8(7);
        stream->WriteSInt32(flag);
        if (flag == 1)
            stream->WriteSInt32(int32_t(FourCC("Gone"))); // a class this program does not have
        stream->WriteSInt32(0); // no selection
        situation.GetOptions().WriteStream(*stream, 2);
        stream->WriteSInt32(0);
        stream->WriteSInt32(0);
        stream->SetMarker(0, streamFrom_Start);
        return stream;
    };
    int32_t remembered = 0;
    auto plain = streamWith(0, remembered);
    TSituation reader(nullptr, true);
    reader.ReadStream(*plain, 2);
    EXPECT_EQ(remembered, plain->GetMarker());
    EXPECT_EQ(0, reader.GetSelection().GetCount());

    auto unknown = streamWith(1, remembered);
    EXPECT_ANY_THROW(reader.ReadStream(*unknown, 2));
}

namespace {

// Answers "rises and sets" at the hours the test gives, and remembers the date it was asked for.
class RisingSelection : public RecordSelection
{
public:
    using RecordSelection::RecordSelection;
    TSelection* Clone() const override { return new RisingSelection(GetNameText()); }
    int32_t ComputeRiseTransitSet(SelectionSituation* situation, SRiseTransitSet& outTimes, double, bool) const override
    {
        auto* concrete = dynamic_cast<TSituation*>(situation);
        sAskedIn = situation;
        sAskedDate = concrete != nullptr ? concrete->GetCurrentTime().GetJulianDate() : 0.0;
        outTimes.rise = sAskedDate + 0.1;
        outTimes.transit = sAskedDate + 0.3;
        outTimes.set = sAskedDate + 0.5;
        return 0;
    }
    static inline SelectionSituation* sAskedIn = nullptr;
    static inline double sAskedDate = 0.0;
};

} // namespace

TEST_F(SituationExtras, VisibilityWindowsAreTestedInTheSearchSituationAtTheSearchedDate)
{
    TSituation searched(nullptr, true);
    searched.GetCurrentTime().SetJulianDate(2460705.375);
    const RisingSelection star("Star");
    TSearchQuery query(LStr255("Star"), kMatchEquals, kAllLayersScope, 25);
    query.window1On = true;
    query.window1Start = 2460705.375;
    query.window1End = 2460705.5;
    EXPECT_FALSE(query.MatchesSelection(&star, &searched, 0)) << "no search situation: nothing passes";

    InstallSearchSituation(nullptr);
    SelectionSituation* search = GetSearchSituation();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search, GetSearchSituation()) << "made once";
    EXPECT_NE(search, static_cast<SelectionSituation*>(&searched));
    EXPECT_TRUE(query.MatchesSelection(&star, &searched, 0));
    EXPECT_EQ(RisingSelection::sAskedIn, search);
    EXPECT_DOUBLE_EQ(RisingSelection::sAskedDate, 2460705.375) << "the searched situation's date";
    RemoveSearchSituation();
    EXPECT_EQ(GetSearchSituation(), nullptr);
}
