// The requests a list carries: which origins run them, their fixed order, their values, and the
// applying of a saved state around them.

#include "app/documents/tests/DocumentTestSupport.h"

#include "skyview/situation/TSituation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace document_test;

namespace {

class DocumentRequests : public ::testing::Test {
protected:
    DocumentRequests() : document(nullptr), view(&document.GetSituation())
    {
        world.views = {&view};
        view.sharedLog = &log;
        auto& services = GetDocumentServices();
        services.syncsDocumentsToDome = [] { return true; };
        services.isDomeController = [] { return true; };
        services.sendDomeMessage = [this](const SDomeMessage& message) {
            LStr255 value;
            std::string what = message.part2 != nullptr ? "document" : "message";
            if (message.part1 != nullptr && message.part1->GetStringRes(10193, 7, value))
                what = "preferences";
            if (message.part1 != nullptr && message.part1->GetStringRes(10193, 3, value))
                what = "status";
            log.push_back("send " + what + " to " + message.host + ":" + std::to_string(message.port) +
                          " from " + std::to_string(message.senderPort));
        };
        services.showPeerStatus = [this](TDocumentView*) { log.push_back("show peer status"); };
        services.keepPeerPreferences = [this](TDocumentView*) { log.push_back("keep preferences"); };
        services.applyPeerPreferences = [this](TDocumentView*) { log.push_back("apply preferences"); };
        services.setHUDPeerItem = [this](bool on) { log.push_back(on ? "peer item on" : "peer item off"); };
        services.isQuitPending = [this] { return quitPending; };
        services.startQuit = [this] { quitPending = true; log.push_back("quit"); };
        services.minimiseFrontDocumentWindow = [this] { log.push_back("minimise"); };
        services.restoreFrontDocumentWindow = [this] { log.push_back("restore"); };
        services.runSlideRequest = [this](TValueList&) { log.push_back("slide"); };
        services.findPostalCode = [this](const std::string& code) { log.push_back("postal " + code); };
        services.storeSituationAsDefaults = [this](TSituation&) { log.push_back("store defaults"); };
        services.saveDefaultsFiles = [this](int32_t which) { log.push_back("save defaults " + std::to_string(which)); };
        services.pictureFolder = [this] { return world.folder.Root(); };
        services.peerHost = [] { return std::string("127.0.0.1"); };
        services.peerPort = [] { return 56895; };
    }

    // A list holding the request keys with their values, of the origin, asking for the requests.
    static TValueList Requests(std::initializer_list<std::pair<int16_t, const char*>> keys,
                               ValueListOrigin origin = ValueListOrigin::Local)
    {
        TValueList list(true, 2);
        for (const auto& [key, value] : keys)
            list.SetStringRes(10193, key, LStr255(value), false);
        list.SetStringRes(10193, 14, LStr255("Yes"), false);
        list.mOrigin = origin;
        return list;
    }

    std::vector<std::string> Run(std::initializer_list<std::pair<int16_t, const char*>> keys)
    {
        log.clear();
        TValueList list = Requests(keys);
        document.RunDocumentRequests(&list, "peer", 9);
        return log;
    }

    StDocumentWorld world;
    TNocturoDoc document;
    FakeView view;
    std::vector<std::string> log;
    bool quitPending = false;
};

} // namespace

TEST_F(DocumentRequests, RequestsRunFromLocalAndRemoteListsButNeverFromAFile)
{
    world.clock += 10;
    for (ValueListOrigin origin : {ValueListOrigin::Local, ValueListOrigin::File, ValueListOrigin::Remote}) {
        for (int16_t key = 1; key <= 17; ++key) {
            if (key == 14)
                continue;
            log.clear();
            quitPending = false;
            TValueList list = Requests({{key, "Yes"}}, origin);
            document.ApplyValueList(&list, false);
            const bool expected = origin != ValueListOrigin::File && key != 8 && key != 17;
            EXPECT_EQ(expected, !log.empty()) << "origin " << int(origin) << " key " << key;
        }
    }
}

TEST_F(DocumentRequests, RequestsRunInTheirFixedOrder)
{
    world.clock += 10;
    // Every key at once: the list's own (key text) order must not show.
    EXPECT_EQ((std::vector<std::string>{
                  "send document to peer:9 from 4711", "send status to peer:9 from 4711",
                  "show peer status", "peer item off", "stop tracking", "keep preferences",
                  "send preferences to peer:9 from 4711", "apply preferences", "quit",
                  "store defaults", "save defaults 2", "minimise", "restore", "slide", "picture",
                  "postal 5000"}),
              Run({{16, "5000"}, {15, "Yes"}, {13, "Yes"}, {12, "Yes"}, {11, "Yes"}, {10, "7"},
                   {9, "Yes"}, {8, "Yes"}, {7, "Yes"}, {6, "Yes"}, {5, "Yes"}, {4, "Yes"},
                   {3, "Yes"}, {2, "Yes"}, {1, "Yes"}, {17, "Yes"}}));
    EXPECT_EQ(1, view.pictures);
}

TEST_F(DocumentRequests, TheDefaultsRequestClampsItsValue)
{
    struct Case {
        const char* value;
        const char* saved;
    } cases[] = {{"7", "save defaults 2"}, {"-3", "save defaults 0"}, {"x", "save defaults 0"},
                 {"1", "save defaults 1"}};
    for (const Case& c : cases)
        EXPECT_EQ((std::vector<std::string>{"store defaults", c.saved}), Run({{10, c.value}})) << c.value;
    EXPECT_TRUE(Run({{10, ""}}).empty()); // an empty value is no request
}

TEST_F(DocumentRequests, APeerReportWaitsTwoSecondsAfterTheDocumentsOwnTimeChange)
{
    struct Case {
        double elapsed;
        bool shown;
    } cases[] = {{1.9, false}, {2.0, false}, {2.1, true}};
    const double start = world.clock;
    for (const Case& c : cases) {
        world.clock = start + c.elapsed;
        const bool shown = Run({{3, "Yes"}}).front() == "show peer status";
        EXPECT_EQ(c.shown, shown) << c.elapsed;
        EXPECT_EQ("peer item off", log.back()); // the flag is taken in any case
    }
    document.RestartStopwatch(); // a posted time change
    world.clock += 1.0;
    EXPECT_EQ((std::vector<std::string>{"peer item off"}), Run({{3, "Yes"}}));
}

TEST_F(DocumentRequests, QuitTwiceQuitsOnceAndTwoPicturesLeaveTheSecond)
{
    EXPECT_EQ((std::vector<std::string>{"quit"}), Run({{9, "Yes"}}));
    EXPECT_TRUE(Run({{9, "Yes"}}).empty());

    Run({{15, "Yes"}});
    Run({{15, "Yes"}});
    EXPECT_EQ(768, view.lastQuality);
    EXPECT_EQ(std::string("\xFF\xD8\xFF\xE0picture 2\xFF\xD9"), world.folder.Read("NCTemp0"));
    EXPECT_EQ(1, int(std::distance(std::filesystem::directory_iterator(world.folder.Root()),
                                   std::filesystem::directory_iterator())));
}

TEST_F(DocumentRequests, KeepBeforeSendAndTheStateReplyCarriesTheFrameRate)
{
    EXPECT_EQ((std::vector<std::string>{"keep preferences", "send preferences to peer:9 from 4711"}),
              Run({{5, "Yes"}, {7, "Yes"}}));
    double rate = 0;
    GetDocumentServices().sendDomeMessage = [&](const SDomeMessage& message) {
        message.part1->GetDoubleRes(10194, 2, rate);
    };
    Run({{2, "Yes"}});
    EXPECT_DOUBLE_EQ(20.0, rate); // the average frame time starts at 50 ms
}

TEST_F(DocumentRequests, TheFullApplyKeyOverridesTheCaller)
{
    world.situationWorld.scene.situation = &document.GetSituation();
    struct Case {
        const char* key24;
        bool callerFull;
        bool full;
    } cases[] = {{"Yes", false, true}, {"No", true, false}, {nullptr, true, true}, {nullptr, false, false}};
    for (const Case& c : cases) {
        TValueList list(true, 2);
        if (c.key24 != nullptr)
            list.SetStringRes(10086, 24, LStr255(c.key24), false);
        const int before = world.situationWorld.scene.resets;
        document.ApplyValueList(&list, c.callerFull);
        EXPECT_EQ(c.full, world.situationWorld.scene.resets > before) << (c.key24 ? c.key24 : "absent");
    }
    // A full apply without a cross-fade key does not fade.
    world.situationWorld.scene.crossFades.clear();
    TValueList plain(true, 2);
    document.ApplyValueList(&plain, true);
    EXPECT_TRUE(world.situationWorld.scene.crossFades.empty());
    // Cross-fades: not finite none, long ones a minute.
    for (double seconds : {std::numeric_limits<double>::quiet_NaN(), 1e9, 0.02}) {
        world.situationWorld.scene.crossFades.clear();
        document.ResetToDefaultView(seconds);
        if (std::isnan(seconds)) {
            EXPECT_TRUE(world.situationWorld.scene.crossFades.empty());
        } else {
            EXPECT_EQ((std::vector<double>{seconds > 60 ? 60.0 : seconds}), world.situationWorld.scene.crossFades);
        }
    }
}

TEST_F(DocumentRequests, ADefaultViewAskingForAFullApplyEnds)
{
    world.folder.Write("Default.NCF",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n"
        "<Value key=\"FullApply\" value=\"Yes\">\n"
        "<Value key=\"FakeViewField\" value=\"77\">\n"
        "</NocturoValues>\n");
    int reads = 0;
    GetDocumentServices().findDefaultViewFile = [&](FSSpec& outFile) {
        ++reads;
        outFile = world.folder.Spec("Default.NCF");
        return true;
    };
    document.ResetToDefaultView(0);
    EXPECT_EQ(1, reads);
    EXPECT_EQ(77, view.field);
}

TEST_F(DocumentRequests, TheDividerKeyNeedsAGraphAndGoHomeNeedsAView)
{
    struct Graph : TDocumentGraph {
        void WriteValues(TValueList&) override {}
        void ReadValues(TValueList&) override { ++reads; }
        int reads = 0;
    } graph;
    struct Divider : TDocumentDivider {
        int16_t GetPosition() const override { return 0; }
        void SetPosition(int16_t p, bool) override { positions.push_back(p); }
        std::vector<int16_t> positions;
    } divider;
    GetDocumentServices().dividerOf = [&](TDocumentView*) { return &divider; };
    TValueList list(true, 2);
    list.SetShortRes(10108, 51, -5, false);
    document.ApplyValueList(&list, false);
    EXPECT_TRUE(divider.positions.empty());
    GetDocumentServices().graphOf = [&](TDocumentView*) { return &graph; };
    document.ApplyValueList(&list, false);
    EXPECT_EQ((std::vector<int16_t>{0}), divider.positions);
    EXPECT_EQ(1, graph.reads);

    document.GoHome();
    EXPECT_EQ((std::vector<CommandT>{6131}), view.commands);
    world.views.clear();
    try {
        document.GoHome();
        ADD_FAILURE() << "no view: nilP expected";
    } catch (const LException& e) {
        EXPECT_EQ(err_NilPointer, e.GetErrorCode());
    }
}
