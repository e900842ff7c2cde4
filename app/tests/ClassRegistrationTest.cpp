// The program's class registrations: the program's id table with families, a foreign family
// refused before its creator runs, replacement in place, and the press-only dismisser.

#include "app/ClassRegistration.h"
#include "app/shell/TCentreView.h"
#include "app/shell/TDismisser.h"
#include "app/shell/TSpinningArrowsPane.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/resources/ClassRegistry.h"
#include "foundation/streams/LDataStream.h"
#include "layers/options/OptionsRegistry.h"
#include "platform/powerplant/LListener.h"
#include "skyview/situation/TSituationOptions.h"
#include "render/picture/TQTImageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

using namespace panetest;

namespace {

struct SProgramClass {
    const char* id;
    const char* className;
    int subsystem;
    EClassFamily family;
};

// The program's 235 class ids, their classes, subsystems and families.
const SProgramClass kProgramClasses[] = {
#include "app/tests/data/ProgramClassTable.inc"
};

const char* const kFrameworkIDs[] = {
    "capt", "gchk", "gpsh", "grad", "gbox", "popm", "butn", "pane", "pict", "plac", "view", "wind",
    "prnt", "radg", "tabg", "cicn", "icnp", "txbt", "tbut", "offv", "eras", "cers", "brda", "pnta",
    "TeRa", "rgpv", "mpvw", "sclv", "wtha", "dlog", "cswt", "tabs", "itab", "dtri", "idtr", "etxt",
    "txtv", "popb", "chbx", "tgbx", "stxt", "push", "rdbt", "sepl", "bbut", "sbar"};

OSType Code(const char* text)
{
    return StreamWriter::Code(text);
}

const SProgramClass* FindProgramClass(OSType id)
{
    for (const SProgramClass& entry : kProgramClasses) {
        if (Code(entry.id) == id)
            return &entry;
    }
    return nullptr;
}

bool IsFrameworkID(OSType id)
{
    return std::any_of(std::begin(kFrameworkIDs), std::end(kFrameworkIDs),
                       [id](const char* text) { return Code(text) == id; });
}

struct RegistryFixture : ::testing::Test {
    static void SetUpTestSuite() { RegisterClasses(); }
};

} // namespace

TEST_F(RegistryFixture, EveryProgramRegistrationIsInTheTableWithItsFamily)
{
    ASSERT_EQ(std::size(kProgramClasses), 235u);
    ASSERT_EQ(std::size(kFrameworkIDs), 46u);
    std::set<OSType> distinct;
    for (const SProgramClass& entry : kProgramClasses) {
        EXPECT_FALSE(IsFrameworkID(Code(entry.id))) << entry.id;
        distinct.insert(Code(entry.id));
    }
    EXPECT_EQ(distinct.size(), 235u);

    int programRegistrations = 0;
    for (OSType id : RegisteredClassIDs()) {
        if (IsFrameworkID(id) || (id >> 24) == 't') // the tests' own ids start with 't'
            continue;
        const SProgramClass* entry = FindProgramClass(id);
        ASSERT_NE(entry, nullptr) << "registered id not in the table: " << std::hex << id;
        EXPECT_EQ(GetClassIDFamily(id), ClassFamilies(entry->family)) << entry->id;
        ++programRegistrations;
    }
    // The classes that exist now: the dismisser, the centre view, the spinning arrows, the planet
    // location, the flowing time and the six element sets.
    EXPECT_GE(programRegistrations, 11);
    for (const char* id : {"Away", "Cent", "SpAp", "PlLo", "FlTi", "KEPL", "KEGM"})
        EXPECT_TRUE(IsClassIDRegistered(Code(id))) << id;
    // A stored time never comes out of a view resource.
    EXPECT_EQ(CreateRegisteredObject(Code("FlTi"), kViewResourceFamilies, nullptr), nullptr);
    // An id of the table whose class does not exist yet answers null.
    EXPECT_EQ(CreateRegisteredObject(Code("OEdi"), kViewResourceFamilies, nullptr), nullptr);
    // The sky view's windows and panes are registered with the view family.
    for (const char* id : {"SkyW", "ConW", "SSce", "Scen", "SiOp"})
        EXPECT_TRUE(IsClassIDRegistered(Code(id))) << id;
    // The framework's ids survive the program's registrations.
    for (const char* id : {"pane", "view", "butn", "eras", "itab"})
        EXPECT_TRUE(IsClassIDRegistered(Code(id))) << id;
    EXPECT_EQ(GetClassIDFamily(Code("eras")), ClassFamilies(kClassFamilyAttachment));
    EXPECT_EQ(GetClassIDFamily(Code("itab")), ClassFamilies(kClassFamilyControlImplementation));
}

namespace {
int sCreatorCalls = 0;
void* CountingCreator(LStream*)
{
    ++sCreatorCalls;
    return &sCreatorCalls;
}
void* OtherCreator(LStream*)
{
    return nullptr;
}
} // namespace

TEST_F(RegistryFixture, AForeignFamilyIsRefusedBeforeItsCreatorRuns)
{
    // HSel is 0x4853656C; stored data naming it as a location or a pane makes nothing.
    ASSERT_EQ(Code("HSel"), 0x4853656Cu);
    RegisterClassID(Code("HSel"), kClassFamilySelection, CountingCreator);
    sCreatorCalls = 0;
    EXPECT_EQ(CreateObjectByClassID(Code("HSel"), kClassFamilyLocation, nullptr), nullptr);
    EXPECT_EQ(CreateObjectByClassID(Code("HSel"), kViewResourceFamilies, nullptr), nullptr);
    EXPECT_EQ(sCreatorCalls, 0);
    EXPECT_EQ(CreateObjectByClassID(Code("HSel"), kDocumentRecordFamilies, nullptr), &sCreatorCalls);
    EXPECT_EQ(sCreatorCalls, 1);
    // Ids are case-sensitive.
    EXPECT_EQ(CreateObjectByClassID(Code("hSel"), kClassFamilySelection, nullptr), nullptr);
    EXPECT_FALSE(IsClassIDRegistered(Code("hSel")));
    // A window id never comes out of an older document.
    EXPECT_EQ(CreateObjectByClassID(Code("Away"), kDocumentRecordFamilies, nullptr), nullptr);

    // Registering again replaces the creator in place.
    const std::vector<OSType> before = RegisteredClassIDs();
    RegisterClassID(Code("HSel"), kClassFamilySelection, OtherCreator);
    EXPECT_EQ(RegisteredClassIDs(), before);
    EXPECT_EQ(CreateObjectByClassID(Code("HSel"), kClassFamilySelection, nullptr), nullptr);
    EXPECT_EQ(sCreatorCalls, 1);
}

TEST_F(RegistryFixture, TheSituationOptionsAreMadeAsOptionsOnly)
{
    UseProgramResources(); // the options' names
    ASSERT_TRUE(IsClassIDRegistered(Code("SiOp")));
    EXPECT_EQ(GetClassIDFamily(Code("SiOp")), ClassFamilies(kClassFamilyOptions));
    std::unique_ptr<TOptions> made(
        static_cast<TOptions*>(CreateObjectByClassID(Code("SiOp"), kClassFamilyOptions, nullptr)));
    ASSERT_NE(dynamic_cast<TSituationOptions*>(made.get()), nullptr);
    EXPECT_EQ(made->GetClassID(), Code("SiOp"));
    // Stored data naming it as a view or a location makes nothing.
    EXPECT_EQ(CreateObjectByClassID(Code("SiOp"), kViewResourceFamilies, nullptr), nullptr);
    EXPECT_EQ(CreateObjectByClassID(Code("SiOp"), kClassFamilyLocation, nullptr), nullptr);
    // The options lists' reader makes it by the same id.
    std::unique_ptr<TOptions> listed(CreateOptionsByClassID(Code("SiOp"), nullptr));
    EXPECT_NE(dynamic_cast<TSituationOptions*>(listed.get()), nullptr);
}

namespace {
class Recorder : public LListener {
public:
    void ListenToMessage(TMessage& message) override { messages.push_back(message.GetMessage()); }
    std::vector<MessageT> messages;
};

std::unique_ptr<LRegisteredObject> MakeFromRecord(const char* id, int32_t valueMessage)
{
    StreamWriter w;
    w.PaneRecord(7, 20, 20, 0, 0, 0).ControlRecord(valueMessage, 0, 0, 1);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    return std::unique_ptr<LRegisteredObject>(
        CreateRegisteredObject(Code(id), kViewResourceFamilies, &stream));
}
} // namespace

TEST_F(RegistryFixture, ADismisserPressBroadcastsAtOnceAndMessageZeroSendsNothing)
{
    Recorder recorder;
    for (const auto& [message, expected] :
         std::vector<std::pair<int32_t, std::vector<MessageT>>>{{900, {900}}, {0, {}}}) {
        std::unique_ptr<LRegisteredObject> object = MakeFromRecord("Away", message);
        auto* dismisser = dynamic_cast<TDismisser*>(object.get());
        ASSERT_NE(dismisser, nullptr);
        recorder.messages.clear();
        dismisser->AddListener(&recorder);
        // The press alone: no tracking, so a release outside cannot cancel it.
        MouseDownRecord press{};
        press.localPoint = {-50, -50};
        dismisser->ClickSelf(press);
        EXPECT_EQ(recorder.messages, expected) << message;
    }
}

TEST_F(RegistryFixture, TheShellViewsAreMadeFromTheirRecords)
{
    StreamWriter w;
    w.PaneRecord(8, 20, 20, 0, 0, 0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    std::unique_ptr<LRegisteredObject> object(
        CreateRegisteredObject(Code("SpAp"), kViewResourceFamilies, &stream));
    auto* arrows = dynamic_cast<TSpinningArrowsPane*>(object.get());
    ASSERT_NE(arrows, nullptr);
    EXPECT_GE(arrows->GetTimer().ElapsedMicroseconds(), 0.0);

    StreamWriter v;
    v.PaneRecord(9, 20, 20, 0, 0, 0).ViewRecord(20, 20);
    LDataStream viewStream(v.bytes().data(), int32_t(v.bytes().size()));
    std::unique_ptr<LRegisteredObject> centre(
        CreateRegisteredObject(Code("Cent"), kViewResourceFamilies, &viewStream));
    EXPECT_NE(dynamic_cast<TCentreView*>(centre.get()), nullptr);
}

namespace {
double sArrowsClock = 0.0;
double ArrowsClock()
{
    return sArrowsClock;
}
} // namespace

TEST_F(RegistryFixture, TheSpinningArrowsStepAtMostEveryFifthOfASecondAndWrapAround)
{
    SetMicrosecondClock(&ArrowsClock);
    sArrowsClock = 1.0e6;
    StreamWriter w;
    w.PaneRecord(8, 20, 20, 0, 0, 0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    TSpinningArrowsPane arrows(&stream);
    TSearchQuery query;
    query.arrowsPane = &arrows;
    query.AdvanceSpinners();
    EXPECT_EQ(arrows.GetFrameID(), 4501) << "no time passed";
    EXPECT_TRUE(arrows.IsSpinning());
    std::vector<int16_t> frames;
    for (int i = 0; i < 9; ++i) {
        sArrowsClock += 100000.0; // 0.1 s: no step
        query.AdvanceSpinners();
        sArrowsClock += 100001.0; // past 0.2 s since the last step
        query.AdvanceSpinners();
        frames.push_back(arrows.GetFrameID());
    }
    EXPECT_EQ(frames, (std::vector<int16_t>{4502, 4503, 4504, 4505, 4506, 4507, 4508, 4501, 4502}));
    query.StopSpinners();
    EXPECT_FALSE(arrows.IsSpinning());
    query.AdvanceSpinners();
    {
        TSearchQuery ending;
        ending.arrowsPane = &arrows;
        EXPECT_TRUE(arrows.IsSpinning());
    }
    EXPECT_FALSE(arrows.IsSpinning()) << "a query that goes away stops its spinners";
    SetMicrosecondClock(nullptr);
}

TEST_F(RegistryFixture, TheSplashViewsShareOneLayoutWithTheDismisser)
{
    UseProgramResources();
    for (int16_t id = 3010; id <= 3018; ++id) {
        std::unique_ptr<LRegisteredObject> root(BuildObjectsFromResource(kViewResourceType, id));
        auto* view = dynamic_cast<LView*>(root.get());
        ASSERT_NE(view, nullptr) << id;
        // The panes whose classes exist are made; the others are passed over.
        EXPECT_NE(dynamic_cast<TDismisser*>(view->FindPaneByID(Code("Away"))), nullptr) << id;
        EXPECT_NE(dynamic_cast<TQTImageView*>(view->FindPaneByID(Code("OpGL"))), nullptr) << id;
        EXPECT_NE(view->FindPaneByID(Code("OpGp")), nullptr) << id;
        EXPECT_NE(view->FindPaneByID(Code("More")), nullptr) << id;
    }
}
