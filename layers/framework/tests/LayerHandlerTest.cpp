// The handler base and the handler list: defaults, the saved snapshot, image folder names,
// object types, and the list's orders, ownership and visits.

#include "layers/framework/TLayerHandler.h"

#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLHList.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace layer_test;

namespace {

TOptions* MakePlainOptions(int32_t handlerID)
{
    auto* options = new TOptions(1000);
    options->SetNameAndNumber(handlerID, LStr255("Plain"));
    return options;
}

std::vector<OSType> gRegisteredTypes;
void RecordObjectType(OSType code)
{
    gRegisteredTypes.push_back(code);
}

class LayerHandler : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()) << "build the resource file first"; }
    StProgramResources resources;
};

// The handler list's tests name their handlers from the resource file too.
class HandlerList : public LayerHandler
{
};

// Counts its own deletions.
class CountedHandler : public TestHandler
{
public:
    CountedHandler(int32_t id, int32_t drawOrder, int* deletions) : TestHandler(id, drawOrder), mDeletions(deletions) {}
    ~CountedHandler() override { ++*mDeletions; }

private:
    int* mDeletions;
};

} // namespace

TEST_F(LayerHandler, ABaseHandlerHasNoCommandsNoOptionsAndTheDefaultName)
{
    TestHandler handler(3000, 3000);
    EXPECT_EQ(handler.GetToggleCommand(), 0);
    EXPECT_EQ(handler.GetOptionsCommand(), 0);
    EXPECT_EQ(handler.GetThirdCommand(), 0);
    EXPECT_EQ(handler.GetScopeID(), 0);
    EXPECT_EQ(handler.GetDefaultOptions(), nullptr);
    LStr255 name;
    handler.GetName(name);
    EXPECT_EQ(name.ToStdString(), LStr255(int16_t(10001), int16_t(8)).ToStdString());
    EXPECT_GT(name.Length(), 0) << "string list 10001 item 8";
    EXPECT_FALSE(handler.ClaimTextFile(nullptr, nullptr));

    gRegisteredTypes.clear();
    SetObjectTypeRegistrar(RecordObjectType);
    handler.RegisterObjectTypes();
    SetObjectTypeRegistrar(nullptr);
    EXPECT_EQ(gRegisteredTypes, std::vector<OSType>{FourCC("xxxx")});
}

TEST_F(LayerHandler, SavingAndRestoringTheDefaultsIsImmediateWithOneMessageEach)
{
    StStandInClock clock;
    SetSmoothTransitions(true);
    TestHandler handler(3000, 3000, MakePlainOptions);
    TOptions* defaults = handler.GetDefaultOptions();
    TOptions* saved = handler.GetSavedOptions();
    MessageLog defaultsLog, savedLog;
    defaults->AddListener(&defaultsLog);
    saved->AddListener(&savedLog);

    defaults->SetBrightness(0.25);
    handler.SaveDefaultOptions();
    EXPECT_EQ(saved->GetBrightness(), 0.25);
    defaults->SetBrightness(0.75);
    defaults->GetEnabled().SetImmediately(false);
    defaultsLog.messages.clear();
    handler.RestoreDefaultOptions();
    EXPECT_EQ(defaults->GetBrightness(), 0.25);
    EXPECT_TRUE(defaults->GetEnabled().GetState());
    EXPECT_EQ(defaults->GetEnabled().GetLevel(), 1.0);
    EXPECT_EQ(defaultsLog.Count(msg_OptionsChanged), 1);
    EXPECT_EQ(savedLog.Count(msg_OptionsChanged), 1);
    EXPECT_TRUE(GetSmoothTransitions());
    defaults->RemoveListener(&defaultsLog);
    saved->RemoveListener(&savedLog);
}

TEST_F(LayerHandler, ImageFolderNamesAreCutToThirtyTwoAndStayInsideTheDataFolder)
{
    const LStr255 pattern(int16_t(10124), int16_t(4));
    ASSERT_EQ(pattern.Length(), 8) << "string list 10124 item 4 is an 8-character pattern with one '*'";
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::string longName(35, 'n');
    const Case cases[] = {
        {longName, LStr255(pattern).ToStdString().replace(0, 1, std::string(25, 'n'))},
        {std::string(20, 'm'), LStr255(pattern).ToStdString().replace(0, 1, std::string(20, 'm'))},
        {"../Outside", LStr255(pattern).ToStdString().replace(0, 1, ".._Outside")},
        {"a/b\\c", LStr255(pattern).ToStdString().replace(0, 1, "a_b_c")},
        {"..", LStr255(pattern).ToStdString().replace(0, 1, "__")},
    };
    for (const Case& c : cases) {
        TestHandler handler(7000, 7000, nullptr, c.name.c_str());
        LStr255 folder;
        handler.GetImageFolderName(folder);
        EXPECT_EQ(folder.ToStdString(), c.expected) << c.name;
        EXPECT_LE(folder.Length(), 32) << c.name;
        EXPECT_EQ(folder.ToStdString().find('/'), std::string::npos) << c.name;
    }
}

TEST_F(HandlerList, VisitsInDrawOrderWithTiesInTheOrderAdded)
{
    TLHList list;
    auto* panoramaA = new TestHandler(0, 2000);
    auto* stars = new TestHandler(9000, 9000);
    auto* panoramaB = new TestHandler(0, 2000);
    auto* background = new TestHandler(1000, 1000);
    auto* fill = new TestHandler(55000, 55000);
    for (TLayerHandler* handler : std::vector<TLayerHandler*>{panoramaA, stars, panoramaB, background, fill})
        list.AddHandler(handler);
    list.AddHandler(nullptr);
    list.AddHandler(stars); // held already

    std::vector<TLayerHandler*> order;
    list.StartIteration();
    while (TLayerHandler* handler = list.NextHandler())
        order.push_back(handler);
    EXPECT_EQ(order, (std::vector<TLayerHandler*>{background, panoramaA, panoramaB, stars, fill}));
    EXPECT_EQ(list.NextHandler(), nullptr);
    EXPECT_EQ(list.GetHandler(0), panoramaB);
    EXPECT_EQ(list.GetHandler(12345), nullptr);

    list.RegisterAllObjectTypes();
    for (TLayerHandler* handler : order)
        EXPECT_EQ(static_cast<TestHandler*>(handler)->registrations, 1);
}

TEST_F(HandlerList, RegistersObjectTypesOnceForEachHandlerInDrawOrder)
{
    struct Entry {
        int32_t id, drawOrder;
    };
    const Entry added[] = {{9000, 9000}, {1000, 1000}, {3000, 2000}, {6000, 2000}, {55000, 55000}, {3001, 1500}};
    TLHList list;
    std::vector<int32_t> log;
    for (const Entry& e : added) {
        auto* handler = new TestHandler(e.id, e.drawOrder);
        handler->registrationLog = &log;
        list.AddHandler(handler);
    }
    list.RegisterAllObjectTypes();
    EXPECT_EQ(log, (std::vector<int32_t>{1000, 3001, 3000, 6000, 9000, 55000}));
}

TEST_F(HandlerList, MakesLayersForASituationAndDeletesEachHandlerOnce)
{
    int deletions = 0;
    {
        TLHList list;
        auto* first = new CountedHandler(3000, 3000, &deletions);
        auto* none = new CountedHandler(5000, 5000, &deletions);
        none->makesLayers = false;
        list.AddHandler(none);
        list.AddHandler(first);
        list.AddHandler(new CountedHandler(3000, 3100, &deletions)); // replaces 3000 in the id map

        FakeSituation situation;
        list.MakeLayers(&situation);
        ASSERT_EQ(situation.CountLayers(), 2);
        EXPECT_EQ(situation.GetLayerAt(1)->GetHandler(), first);
        EXPECT_EQ(situation.GetLayerAt(2)->GetDrawOrder(), 3100);
    }
    EXPECT_EQ(deletions, 3);
}
