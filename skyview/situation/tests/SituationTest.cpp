#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/TimeSituation.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/streams/LHandleStream.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/selection/TSelectionMessage.h"
#include "math/TPolar.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/Refraction.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace situation_test;

namespace {

std::vector<std::string> SelectedNames(const TSituation& situation)
{
    std::vector<std::string> names;
    for (const TSelection* object : situation.GetSelection().Items())
        names.push_back(object->GetNameText());
    return names;
}

std::string Value(const TValueList& list, const char* key)
{
    LStr255 text;
    return list.GetString(LStr255(key), text) ? text.ToStdString() : std::string("(absent)");
}

class Situation : public ::testing::Test {
protected:
    void SetUp() override { SetSmoothTransitions(false); }
    StSituationWorld world;
};

} // namespace

TEST_F(Situation, TheRegistryLivesWithTheFirstAndLastSituation)
{
    EXPECT_FALSE(TSituation::HasRegistry());
    auto first = std::make_unique<TSituation>(nullptr, false);
    EXPECT_TRUE(TSituation::HasRegistry());
    auto second = std::make_unique<TSituation>(nullptr, true);
    EXPECT_EQ(2u, TSituation::GetRegistry().size());
    first.reset();
    EXPECT_TRUE(TSituation::HasRegistry());
    second.reset();
    EXPECT_FALSE(TSituation::HasRegistry());
}

// The default situation is a sub-commander of the top commander, which deletes it when it goes
// (the program's end): the next default is a new one, and deleting it frees it once.
TEST_F(Situation, TheDefaultSituationGoesWithTheCommanderAboveIt)
{
    LCommander* const previous = LCommander::GetTopCommander();
    auto* top = new LCommander();
    LCommander::SetTopCommander(top);
    ASSERT_NE(TSituation::GetDefault(), nullptr);
    EXPECT_TRUE(TSituation::HasRegistry());
    delete top;
    LCommander::SetTopCommander(previous);
    EXPECT_FALSE(TSituation::HasRegistry());
    TSituation* again = TSituation::GetDefault();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetLocation(), nullptr);
    EXPECT_EQ(1u, TSituation::GetRegistry().size());
    TSituation::DeleteDefault();
    EXPECT_FALSE(TSituation::HasRegistry());
}

TEST_F(Situation, ConstructionMakesLayersOptionsTimeLocationAndUndo)
{
    TSituation situation(nullptr, false);
    EXPECT_EQ(5, situation.CountLayers());
    ASSERT_NE(nullptr, situation.GetStarLayer());
    EXPECT_EQ(10000, situation.GetPlanetLayer()->GetID());
    EXPECT_EQ(&situation.GetOptions(), situation.GetOptionsList().front());
    ASSERT_NE(nullptr, situation.GetLocation());
    EXPECT_NE(nullptr, dynamic_cast<TPlanetLocation*>(situation.GetLocation()));
    EXPECT_EQ(&situation.GetOwnTime(), situation.GetFlowingTime());
    EXPECT_NE(nullptr, situation.GetUndoer());
    EXPECT_EQ(nullptr, TSituation(nullptr, true).GetUndoer());
    EXPECT_FALSE(situation.IsModified());
}

TEST_F(Situation, LayersAreFoundByIdAndByName)
{
    TSituation situation(nullptr, true);
    EXPECT_EQ(nullptr, situation.FindLayerById(0));
    EXPECT_EQ(20002, situation.FindLayerById(20002)->GetID());
    EXPECT_EQ(nullptr, situation.FindLayerById(77));
    EXPECT_EQ(20001, situation.FindLayerByName(LStr255("Recorder"))->GetID());
    EXPECT_EQ(20002, situation.FindLayerByName(LStr255("Two"))->GetID());
    EXPECT_EQ(situation.GetLayerAt(1), situation.FindLayerByName(LStr255("")));
    EXPECT_EQ(nullptr, situation.FindLayerByName(LStr255("Comets")));
}

TEST(SituationDeathTest, WithoutAStarLayerTheProgramEndsWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StSituationWorld world(false);
            TSituation situation(nullptr, true);
        },
        ::testing::ExitedWithCode(1), "star catalogue");
}

TEST(SituationDeathTest, WithoutAHomeLocationTheFirstLocationIsMadeAnyway)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process has no home location until the program sets one.
    EXPECT_EXIT(
        {
            layer_test::StProgramResources resources;
            TLHList handlers;
            handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
            TLHList::SetProgramList(&handlers);
            TSituation situation(nullptr, true);
            TLocation* first = situation.GetLocation();
            std::exit(first != nullptr && first->GetKind() == kLocationKindStationary ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "no home location");
}

TEST_F(Situation, TheSharedTimeIsUsedOnlyWhileTheTimesAreLinked)
{
    TSituation situation(nullptr, true);
    situation.UseSharedTime(true);
    EXPECT_EQ(&TSituation::GetSharedTime(), situation.GetFlowingTime());
    situation.UseSharedTime(false);
    EXPECT_EQ(&situation.GetOwnTime(), situation.GetFlowingTime());
}

TEST_F(Situation, TheTimeConversionSituationIsClearedWhenItsSituationDies)
{
    auto situation = std::make_unique<TSituation>(nullptr, true);
    SetSituationBeingRead(situation.get());
    situation.reset();
    EXPECT_EQ(nullptr, GetSituationBeingRead());
}

TEST_F(Situation, SelectionMessagesComeInTheirOrder)
{
    TSituation situation(nullptr, true);
    SituationLog log;
    situation.AddListener(&log);
    const int32_t counter = situation.GetChangeCounter();
    situation.SetSelection(nullptr);
    EXPECT_EQ((std::vector<MessageT>{10202, 10600, 10601}), log.codes);
    EXPECT_EQ(counter + 1, situation.GetChangeCounter());

    RecordSelection a("A"), b("B"), c("C");
    situation.AddToSelection(&a, false, true);
    situation.AddToSelection(&b, false, true);
    situation.AddToSelection(nullptr, false, false); // an object is required: no change
    log.codes.clear();
    situation.SetSelection(&c);
    EXPECT_EQ((std::vector<MessageT>{10204, 10204, 10202, 10203, 10600, 10601}), log.codes);
    EXPECT_EQ(std::vector<std::string>{"C"}, SelectedNames(situation));
    TSelection* remembered = nullptr;
    EXPECT_TRUE(TSituation::GetSelectionHistory().FindEqual(&c, remembered));
    situation.SetSelection(&c);
    int copies = 0;
    for (const TSelection* object : TSituation::GetSelectionHistory().Items())
        copies += object->GetNameText() == "C";
    EXPECT_EQ(1, copies) << "the history records an object once";
    log.codes.clear();
    situation.Deselect(c, false);
    EXPECT_EQ((std::vector<MessageT>{10204, 10600, 10601}), log.codes);
    EXPECT_EQ(0, situation.GetSelection().GetCount());
}

TEST_F(Situation, AValueListRoundTripKeepsTheSelectionInItsOrder)
{
    TSituation situation(nullptr, true);
    for (const char* name : {"A", "B", "C"}) {
        RecordSelection object(name);
        situation.AddToSelection(&object, false, true);
    }
    situation.GetOptions().SetWhiteSky(true);
    situation.SetNotes("clear skies");
    situation.GetCurrentTime().SetJulianDate(2455000.5);
    TValueList list;
    situation.WriteValues(list);
    EXPECT_EQ("3", Value(list, "SelectionCount"));
    EXPECT_EQ("A", Value(list, NameKey(3).c_str()));
    EXPECT_EQ("C", Value(list, NameKey(1).c_str()));

    TSituation copy(nullptr, true);
    copy.ReadValues(list, false);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), SelectedNames(copy));
    EXPECT_TRUE(copy.GetOptions().IsWhiteSky());
    EXPECT_EQ("clear skies", copy.GetNotes());
    EXPECT_EQ(2455000.5, copy.GetCurrentTime().GetJulianDate());
}

TEST_F(Situation, AStreamRoundTripKeepsTheSelectionInItsOrder)
{
    TSituation situation(nullptr, true);
    for (const char* name : {"A", "B", "C"}) {
        RecordSelection object(name);
        situation.AddToSelection(&object, false, true);
    }
    situation.GetOptions().SetNearbyLimit(17);
    LHandleStream stream;
    situation.WriteStream(stream, 33);
    stream.SetMarker(0, streamFrom_Start);
    TSituation copy(nullptr, true);
    copy.ReadStream(stream, 33);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), SelectedNames(copy));
    EXPECT_EQ(17, copy.GetOptions().GetNearbyLimit());
}

TEST_F(Situation, BadStreamsRaiseAndKeepTheLocation)
{
    TSituation situation(nullptr, true);
    LHandleStream good;
    situation.WriteStream(good, 33);
    TSituation reader(nullptr, true);
    TLocation* before = reader.GetLocation();
    for (int32_t version : {1, 34, -5}) {
        good.SetMarker(0, streamFrom_Start);
        EXPECT_ANY_THROW(reader.ReadStream(good, version)) << version;
    }
    EXPECT_EQ(before, reader.GetLocation());

    // A location record of a class that is no location.
    LHandleStream wrongLocation;
    situation.GetCurrentTime().WriteStream(wrongLocation, 33);
    wrongLocation.WriteSInt32(int32_t(FourCC("Junk")));
    wrongLocation.WriteSInt32(0);
    wrongLocation.SetMarker(0, streamFrom_Start);
    EXPECT_ANY_THROW(reader.ReadStream(wrongLocation, 33));
    EXPECT_EQ(before, reader.GetLocation());
}

TEST_F(Situation, AnUnmakeableSelectionRecordIsAStreamErrorButAnOldUserSelectionIsSkipped)
{
    TSituation situation(nullptr, true);
    auto streamWith = [&](OSType classID) {
        auto stream = std::make_unique<LHandleStream>();
        situation.GetCurrentTime().WriteStream(*stream, 33);
        situation.GetLocation()->WriteToStream(*stream, 33);
        stream->WriteSInt32(4805);
        stream->WriteSInt32(1);
        stream->WriteSInt32(int32_t(classID));
        for (int i = 0; i < 30; ++i)
            stream->WriteUInt8(0);
        situation.GetOptions().WriteStream(*stream, 33);
        stream->WriteSInt32(0);
        stream->WriteSInt32(0);
        stream->SetMarker(0, streamFrom_Start);
        return stream;
    };
    TSituation reader(nullptr, true);
    auto old = streamWith(FourCC("USel"));
    reader.ReadStream(*old, 33);
    EXPECT_TRUE(old->AtEnd());
    auto unknown = streamWith(FourCC("What"));
    EXPECT_ANY_THROW(reader.ReadStream(*unknown, 33));
}

// A selection count that the bytes left cannot hold is refused before any record is read,
// also where the count times the size of a record would not fit 32 bits (and would wrap to a
// small or negative number of bytes).
TEST_F(Situation, ASelectionCountBeyondTheStreamIsRefused)
{
    TSituation situation(nullptr, true);
    TSituation reader(nullptr, true);
    for (const int32_t count : {-1, -1073741823, 1073741825, 2147483647, 40}) {
        LHandleStream stream;
        situation.GetCurrentTime().WriteStream(stream, 33);
        situation.GetLocation()->WriteToStream(stream, 33);
        stream.WriteSInt32(4805);
        stream.WriteSInt32(count);
        const int32_t afterCount = stream.GetMarker();
        stream.WriteSInt32(int32_t(FourCC("USel")));
        for (int i = 0; i < 30; ++i)
            stream.WriteUInt8(0);
        stream.SetMarker(0, streamFrom_Start);
        EXPECT_ANY_THROW(reader.ReadStream(stream, 33)) << count;
        EXPECT_EQ(stream.GetMarker(), afterCount) << count;
    }
}

// A damaged version-2 document found by feeding the reader generated input: its selection
// count, times four bytes a record, does not fit 32 bits. It is refused at the count.
TEST_F(Situation, ADamagedOldDocumentIsRefusedAtItsSelectionCount)
{
    const std::string encoded =
        "AAAAAkZsVGlBQrQsgAAAAAAAAAAAAAAAAAAAAAMFP/AAAAAAAABQbExvAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAAEQAgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB9gAAAAAAAAAAAAAAAAAAAAADRmxUaUFC"
        "tCyAAAAAAAAAAAAAAAAAAAAAAFNpT3AAAAAAAAAAAAABQAAAAAAAAAA/8AAAAAAAAEAAAAAAAAAAAAAAAAAAAAAA"
        "AAFAAAAAAAAAAAAAAQAAAAMAAAABQCQAAAAAAAA/RsFsFsFsFwBAJAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAMFP/AAAAAAAABQbExvAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEQAgAAAAAAAAA"
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEQAgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABT"
        "aU9wAAAAAAAAAAAAAUAAAAAAAAAAP/AAAAAAAABAAAAAAAAAAAAAAAAqAAAAAAABQAAAAAAAAAAAAAEAAAADAAAA"
        "AUAkAAAAAAAAP0bBbBbBbBcAQCQAAAAAAEEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEAAAAAAAAAAAAAAAAA"
        "U2lPcAAAAAAAAAAAAAFAAAAAAAAAAD/wAAAAAAAAQAAAAAAAAAAAAAAAKgAAAAAAAUAAAAAAAAAAAAABAAAAAwAA"
        "AAFAJAAAAAAAAAAAAAAAAAAAAAAAP0bBbBbBbBcAQCQAAAAAAEEAAAEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAABAAAAAAAAAAAAAAABAAAAAQAAAAD3AA==";
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int held = 0;
    for (const char c : encoded) {
        if (c == '=')
            break;
        bits = bits << 6 | uint32_t(alphabet.find(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(uint8_t(bits >> held));
        }
    }
    ASSERT_EQ(bytes.size(), 685u);

    TSituation reader(nullptr, true);
    LHandleStream stream;
    stream.WriteBlock(bytes.data(), int32_t(bytes.size()));
    stream.SetMarker(4, streamFrom_Start); // after the document's version
    EXPECT_ANY_THROW(reader.ReadStream(stream, 2));
    EXPECT_LE(stream.GetMarker(), 300);
}

TEST_F(Situation, ALocationOfTheSameKindIsReadInPlaceUnlessANewOneIsAsked)
{
    TSituation situation(nullptr, true);
    TLocation* before = situation.GetLocation();
    TValueList list;
    before->WriteToValueList(list);
    situation.ReadValues(list, false);
    EXPECT_EQ(before, situation.GetLocation());
    list.SetCString("New Location", "Yes");
    situation.ReadValues(list, false);
    ASSERT_NE(nullptr, situation.GetDestination()) << "a new location, reached by a flight";
    EXPECT_NE(before, situation.GetDestination());
}

TEST_F(Situation, ABeforeListThatCannotGrowReceivesOnlyItsKeysAndTheNotes)
{
    TSituation situation(nullptr, true);
    situation.SetNotes("notes");
    TValueList before;
    before.SetCString("SituationWhiteSky", "Yes");
    before.mAllowAdd = false;
    situation.WriteValues(before);
    EXPECT_EQ(2, before.GetCount());
    EXPECT_EQ("No", Value(before, "SituationWhiteSky"));
    EXPECT_EQ("notes", Value(before, "Notes"));
}

TEST_F(Situation, AnUndoableChangeIsUndoneAndRedone)
{
    TSituation situation(nullptr, false);
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetCString("SituationWhiteSky", "Yes");
    situation.ApplyValuesUndoableByIds(change, 11000, 49, false, false, nullptr);
    EXPECT_EQ(nullptr, change.get()) << "the list was taken over";
    EXPECT_TRUE(situation.GetOptions().IsWhiteSky());
    EXPECT_TRUE(situation.IsModified());
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_FALSE(situation.GetOptions().IsWhiteSky());
    situation.GetUndoer()->DoRedo();
    EXPECT_TRUE(situation.GetOptions().IsWhiteSky());
}

TEST_F(Situation, PeersReceiveAChangeOnceBeforeItIsApplied)
{
    TSituation situation(nullptr, false);
    std::vector<std::string> sent;
    GetSituationServices().hasDomeNetworking = [] { return true; };
    GetSituationServices().sendDomeState = [&](TSituation* s, TValueList& values, bool) {
        sent.push_back(s->GetOptions().IsWhiteSky() ? "applied" : "not yet");
        (void)values;
    };
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetCString("SituationWhiteSky", "Yes");
    situation.ApplyValuesUndoableByIds(change, 11000, 49, false, false, nullptr);
    EXPECT_EQ(std::vector<std::string>{"not yet"}, sent);
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(2u, sent.size()) << "the undo goes to the peers as a state of its own";
}

TEST_F(Situation, AFailingApplyIsRolledBackFromItsBeforeList)
{
    TSituation situation(nullptr, false);
    world.scene.situation = &situation;
    world.scene.failNextRead = true;
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetCString("SituationWhiteSky", "Yes");
    EXPECT_THROW(situation.ApplyValuesUndoableByIds(change, 11000, 49, false, false, nullptr),
                 std::runtime_error);
    EXPECT_FALSE(situation.GetOptions().IsWhiteSky());
    EXPECT_EQ(0, situation.GetUndoer()->CountActions());
}

TEST_F(Situation, AWholeDocumentChangeWithoutADocumentPostsNothing)
{
    TSituation situation(nullptr, false);
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetCString("SituationWhiteSky", "Yes");
    situation.ApplyValuesUndoableByIds(change, 11000, 68, false, true, nullptr);
    EXPECT_TRUE(situation.GetOptions().IsWhiteSky());
    EXPECT_EQ(0, situation.GetUndoer()->CountActions());
}

TEST_F(Situation, AWholeDocumentChangeRestoresTimeAndLocation)
{
    TSituation situation(nullptr, false);
    world.document = std::make_unique<FakeDocument>(situation);
    situation.GetCurrentTime().SetJulianDate(2450000.5);
    const double latitude = static_cast<TPlanetLocation*>(situation.GetLocation())->GetLatitude();
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetCString("JulianDate", "2460000.5");
    change->SetCString("SituationWhiteSky", "Yes");
    situation.ApplyValuesUndoableByIds(change, 11000, 68, false, true, nullptr);
    EXPECT_EQ(2460000.5, situation.GetCurrentTime().GetJulianDate());
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(2450000.5, situation.GetCurrentTime().GetJulianDate());
    EXPECT_FALSE(situation.GetOptions().IsWhiteSky());
    EXPECT_EQ(latitude, static_cast<TPlanetLocation*>(situation.GetLocation())->GetLatitude());

    // A snapshot that fails halfway leaves the document as it was, and the error passes on.
    situation.GetUndoer()->DoRedo();
    EXPECT_EQ(2460000.5, situation.GetCurrentTime().GetJulianDate());
    world.document->failNextRead = true;
    EXPECT_THROW(situation.GetUndoer()->DoUndo(), std::runtime_error);
    EXPECT_EQ(2460000.5, situation.GetCurrentTime().GetJulianDate());
    EXPECT_TRUE(situation.GetOptions().IsWhiteSky());
}

TEST_F(Situation, EachToggleTwiceReturnsTheTargetToWhereItWas)
{
    TSituation situation(nullptr, true);
    situation.GetCurrentTime().SetJulianDate(2451545.0);
    situation.GetOptions().SetWhiteSky(true); // the value-list action's change is in force
    TTimeStep other = situation.GetCurrentTime().GetTimeStep();
    other.mMultiplier = 7.0;
    auto* home = static_cast<TPlanetLocation*>(situation.GetLocation());
    auto* elsewhere = static_cast<TPlanetLocation*>(home->Clone());
    elsewhere->SetLatitude(0.5, true, false);
    auto after = std::make_unique<TValueList>(true, 2);
    after->SetCString("SituationWhiteSky", "Yes");
    auto before = std::make_unique<TValueList>(true, 2);
    before->SetCString("SituationWhiteSky", "No");

    std::vector<std::unique_ptr<TToggler>> actions;
    actions.push_back(std::make_unique<TTimeAction>(situation, 2400000.5, 11000, 19, true));
    actions.push_back(std::make_unique<TTimeStepAction>(situation, other, 11000, 24, true));
    actions.push_back(std::make_unique<TLocationAction>(situation, elsewhere, 11000, 68, true));
    actions.push_back(std::make_unique<TValueListAction>(std::move(before), std::move(after),
                                                         situation, LStr255("u"), LStr255("r"), true));
    for (auto& action : actions) {
        const double date = situation.GetCurrentTime().GetJulianDate();
        const double multiplier = situation.GetCurrentTime().GetTimeStep().mMultiplier;
        const double latitude = static_cast<TPlanetLocation*>(situation.GetLocation())->GetLatitude();
        const bool whiteSky = situation.GetOptions().IsWhiteSky();
        action->Toggle();
        action->Toggle();
        EXPECT_EQ(date, situation.GetCurrentTime().GetJulianDate()) << action->GetKind();
        EXPECT_EQ(multiplier, situation.GetCurrentTime().GetTimeStep().mMultiplier);
        EXPECT_EQ(latitude, static_cast<TPlanetLocation*>(situation.GetLocation())->GetLatitude());
        EXPECT_EQ(whiteSky, situation.GetOptions().IsWhiteSky());
        action->Toggle(); // once: the other side
    }
    EXPECT_EQ(2400000.5, situation.GetCurrentTime().GetJulianDate());
    EXPECT_EQ(7.0, situation.GetCurrentTime().GetTimeStep().mMultiplier);
    EXPECT_EQ(0.5, static_cast<TPlanetLocation*>(situation.GetLocation())->GetLatitude());
    EXPECT_FALSE(situation.GetOptions().IsWhiteSky());
}

TEST_F(Situation, PostingRecordsTheKindOnlyWhenAsked)
{
    TSituation situation(nullptr, false);
    situation.SubmitActionWithKind(new TTimeAction(situation, 2451545.0, 11000, 19, true));
    EXPECT_EQ(TTimeAction::kKind, situation.GetLastActionKind());
    situation.PostAction(new TTimeAction(situation, 2451545.0, 11000, 19, true));
    EXPECT_EQ(FourCC("    "), situation.GetLastActionKind());
    EXPECT_EQ(2, situation.GetUndoer()->CountActions());
}

TEST_F(Situation, LocationChangesFlyOnlyWhenThePreferencesAllow)
{
    struct Case {
        bool animate;
        bool betweenBodies;
        int32_t body;
        bool flies;
    };
    const Case cases[] = {
        {false, true, kEarthID, false}, {true, false, 10, false},
        {true, true, 10, true},         {true, false, kEarthID, true},
    };
    for (const Case& c : cases) {
        GetSituationServices().preferences.animateLocationChanges = c.animate;
        GetSituationServices().preferences.animateBetweenBodies = c.betweenBodies;
        TSituation situation(nullptr, true);
        auto* there = new TPlanetLocation(c.body);
        there->SetLatitude(0.3, true, false);
        situation.SetLocation(there, false, true);
        EXPECT_EQ(c.flies, situation.IsFlying()) << c.animate << c.betweenBodies << c.body;
        EXPECT_EQ(c.flies, situation.GetLocation() != there);
    }
}

TEST_F(Situation, ADescentToSeaLevelEnds)
{
    TSituation situation(nullptr, true);
    world.scene.situation = &situation;
    auto* here = static_cast<TPlanetLocation*>(situation.GetLocation());
    here->SetElevation(5000.0, false);
    auto* there = static_cast<TPlanetLocation*>(here->Clone());
    there->SetElevation(0.0, false);
    situation.SetLocation(there, false, true);
    ASSERT_TRUE(situation.IsFlying());
    int frames = 0;
    while (situation.IsFlying() && frames < 10000) {
        situation.StepFlight(&world.scene);
        ++frames;
    }
    EXPECT_FALSE(situation.IsFlying());
    EXPECT_LT(frames, 10000);
    EXPECT_EQ(there, situation.GetLocation());
}

TEST_F(Situation, TheRecentListSkipsTheHomeLocationAndDuplicates)
{
    GetSituationServices().preferences.recentLocations = 2;
    TPlanetLocation home(kEarthID);
    TSituation::AddRecentLocation(&home);
    EXPECT_TRUE(TSituation::GetRecentLocations().empty());
    TPlanetLocation a(kEarthID), b(kEarthID), c(kEarthID);
    a.SetLatitude(0.1, true, false);
    b.SetLatitude(0.2, true, false);
    c.SetLatitude(0.3, true, false);
    TSituation::AddRecentLocation(&a);
    TSituation::AddRecentLocation(&a);
    EXPECT_EQ(1u, TSituation::GetRecentLocations().size());
    TSituation::AddRecentLocation(&b);
    TSituation::AddRecentLocation(&c);
    ASSERT_EQ(2u, TSituation::GetRecentLocations().size());
    EXPECT_TRUE(TSituation::GetRecentLocations().front()->IsNearlyEqual(&c));
    GetSituationServices().preferences.recentLocations = -4;
    TPlanetLocation d(kEarthID);
    d.SetLatitude(0.4, true, false);
    TSituation::AddRecentLocation(&d);
    EXPECT_TRUE(TSituation::GetRecentLocations().empty()) << "a length below 0 counts as 0";
}

TEST_F(Situation, RefractionAppliesAtTheObserverOnTheEarth)
{
    TSituation situation(nullptr, true);
    auto* here = static_cast<TPlanetLocation*>(situation.GetLocation());
    TPolar position;
    position.latitude = 0.0;
    position.radius = 3.0;
    situation.ApplyRefraction(kFrameLocal, position);
    double expected = 0.0;
    ASSERT_TRUE(RefractAltitude(expected, here->GetElevation()));
    EXPECT_NEAR(expected, position.latitude, 1e-15);
    EXPECT_GT(position.latitude, 28.0 * 0.017453292519943295 / 60.0);
    EXPECT_EQ(3.0, position.radius);

    TPolar low;
    low.latitude = -5.0 * 0.017453292519943295;
    situation.ApplyRefraction(kFrameLocal, low);
    EXPECT_EQ(-5.0 * 0.017453292519943295, low.latitude);

    TSituation elsewhere(nullptr, true);
    elsewhere.SetLocation(new TPlanetLocation(10), false, false);
    TPolar onMars;
    elsewhere.ApplyRefraction(kFrameLocal, onMars);
    EXPECT_EQ(0.0, onMars.latitude);
}

TEST_F(Situation, SelectedObjectsFadeInAndOutWithSmoothTransitions)
{
    layer_test::StStandInClock clock;
    TSituation situation(nullptr, true);
    SetSmoothTransitions(true);
    RecordSelection vega("Vega");
    vega.GetFade().SetFadeTime(2.0);
    situation.SetSelection(&vega);
    TSelection* selected = situation.GetSelection().GetAt(1);
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(0.0, selected->GetFade().GetLevel());
    layer_test::AdvanceSeconds(0.5);
    situation.StepAgents();
    EXPECT_NEAR(0.5, selected->GetFade().GetLevel(), 1e-9);
    layer_test::AdvanceSeconds(0.6);
    situation.StepAgents();
    EXPECT_EQ(1.0, selected->GetFade().GetLevel()) << "within one second, whatever the switch's time";
    EXPECT_FALSE(situation.AnyAgentRunning());

    situation.Deselect(vega, false);
    EXPECT_EQ(0, situation.GetSelection().GetCount());
    ASSERT_EQ(1, situation.GetFadingList().GetCount());
    layer_test::AdvanceSeconds(0.4);
    situation.StepAgents();
    EXPECT_NEAR(0.6, situation.GetFadingList().GetAt(1)->GetFade().GetLevel(), 1e-9);
    layer_test::AdvanceSeconds(0.7);
    situation.StepAgents();
    EXPECT_EQ(0, situation.GetFadingList().GetCount()) << "the faded copy is deleted";
    EXPECT_EQ(0, situation.GetAgents().CountAgents());

    // Without smooth transitions the change is immediate and nothing fades.
    SetSmoothTransitions(false);
    situation.SetSelection(&vega);
    EXPECT_EQ(1.0, situation.GetSelection().GetAt(1)->GetFade().GetLevel());
    situation.SetSelection(nullptr);
    EXPECT_EQ(0, situation.GetFadingList().GetCount());
    EXPECT_EQ(0, situation.GetAgents().CountAgents());
}

TEST_F(Situation, ASituationWithFadingObjectsIsTornDownCleanly)
{
    layer_test::StStandInClock clock;
    SetSmoothTransitions(true);
    {
        TSituation situation(nullptr, true);
        RecordSelection a("A"), b("B");
        situation.SetSelection(&a);
        layer_test::AdvanceSeconds(0.5);
        situation.StepAgents();
        situation.SetSelection(&b); // A fades out from half-way while B fades in
        EXPECT_EQ(1, situation.GetFadingList().GetCount());
        EXPECT_EQ(2, situation.GetAgents().CountAgents());
    }
    SetSmoothTransitions(false);
}

TEST_F(Situation, TheMessagesOfItsTimeAndLocationAreRelayed)
{
    TSituation situation(nullptr, true);
    SituationLog log;
    situation.AddListener(&log);
    struct Case {
        MessageT code;
        bool counted;
    };
    const Case cases[] = {
        {9600, true},   {9601, true},  {9602, true},  {9700, true},  {10114, true},
        {9701, false},  {9710, false}, {10011, false}, {10021, false}, {10022, false},
    };
    for (const Case& c : cases) {
        log.codes.clear();
        const int32_t before = situation.GetChangeCounter();
        TMessage message(c.code);
        situation.ListenToMessage(message);
        EXPECT_EQ(std::vector<MessageT>{c.code}, log.codes) << c.code;
        EXPECT_EQ(before + (c.counted ? 1 : 0), situation.GetChangeCounter()) << c.code;
    }
    log.codes.clear();
    TMessage other(4242);
    situation.ListenToMessage(other);
    EXPECT_TRUE(log.codes.empty());

    // 9720: the location is going away; the situation forgets it without touching it again.
    TLocation* location = situation.GetLocation();
    TLocationMessage going(msg_LocationDying, location);
    log.codes.clear();
    situation.ListenToMessage(going);
    EXPECT_EQ(nullptr, situation.GetLocation());
    EXPECT_TRUE(log.codes.empty()); // nothing is passed on
    location->RemoveListener(&situation);
    location->SetSituation(nullptr);
    location->Release();
}

TEST_F(Situation, AnUndoableSelectionChangeIsUndoneWholeWhereADocumentOwnsTheSituation)
{
    TSituation situation(nullptr, false);
    RecordSelection a("A"), b("B");
    situation.ChangeSelectionUndoable(&a); // no document: applied, nothing posted
    EXPECT_EQ(std::vector<std::string>{"A"}, SelectedNames(situation));
    EXPECT_EQ(0, situation.GetUndoer()->CountActions());

    world.document = std::make_unique<FakeDocument>(situation);
    situation.ChangeSelectionUndoable(&b);
    EXPECT_EQ(std::vector<std::string>{"B"}, SelectedNames(situation));
    situation.ChangeSelectionUndoable(nullptr);
    EXPECT_TRUE(SelectedNames(situation).empty());
    ASSERT_EQ(2, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(std::vector<std::string>{"B"}, SelectedNames(situation));
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(std::vector<std::string>{"A"}, SelectedNames(situation));
    situation.GetUndoer()->DoRedo();
    EXPECT_EQ(std::vector<std::string>{"B"}, SelectedNames(situation));
}
