// The document's dome messages: the tool bar's buttons, the live switch and the requests to the
// peer, through a recording transport.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/documents/DomeLogs.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/TMessage.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using namespace document_test;

namespace {

struct SSent {
    std::string host;
    int32_t port;
    int32_t senderPort;
    bool apply;
    int part; // the part that was sent
    std::unique_ptr<TValueList> values;
};

class DocumentDome : public ::testing::Test {
protected:
    DocumentDome() : document(nullptr), view(&document.GetSituation())
    {
        world.views = {&view};
        auto& services = GetDocumentServices();
        services.sendDomeMessage = [this](const SDomeMessage& message) {
            const TValueList* part = message.part2 ? message.part2 : message.part1 ? message.part1 : message.part3;
            sent.push_back({message.host, message.port, message.senderPort, message.apply,
                            message.part2 ? 2 : message.part1 ? 1 : 3, std::make_unique<TValueList>(*part)});
        };
        services.peerHost = [] { return std::string("dome-peer"); };
        services.peerPort = [this] { return peerPort; };
        services.crossFadeSeconds = [this] { return transition; };
        services.syncsDocumentsToDome = [] { return true; };
    }

    void Click(const char (&code)[5], int32_t value = 0, void* control = nullptr)
    {
        TMessage message(FourCC(code), value, control);
        document.ListenToMessage(message);
    }

    static double Double(const TValueList& list, int16_t listId, int16_t item)
    {
        double value = NAN;
        list.GetDoubleRes(listId, item, value);
        return value;
    }

    StDocumentWorld world;
    TNocturoDoc document;
    FakeView view;
    std::vector<SSent> sent;
    int32_t peerPort = 56895;
    double transition = 1.0;
};

} // namespace

TEST_F(DocumentDome, EachButtonSendsItsPartOfTheView)
{
    struct Case {
        const char* code;
        int16_t listId, item; // a key the state must hold
        double degrees;       // its value, or NaN for a key not read as a number
        bool transition;
    } cases[] = {
        {"syTi", 10090, 1, NAN, true},   {"syFl", 10090, 2, NAN, true},
        {"syLo", 0, 0, NAN, true},       {"ayLo", 0, 0, NAN, false},
        {"syFi", 10086, 4, 57.29577951308232, true}, {"ayFi", 10086, 22, 28.64788975654116, false},
        {"syGa", 10086, 3, -57.29577951308232, true},
    };
    for (const Case& c : cases) {
        sent.clear();
        TMessage message(MessageT(uint32_t(c.code[0]) << 24 | uint32_t(c.code[1]) << 16 |
                                  uint32_t(c.code[2]) << 8 | uint32_t(c.code[3])), 0, nullptr);
        document.ListenToMessage(message);
        ASSERT_EQ(1u, sent.size()) << c.code;
        const SSent& s = sent.front();
        EXPECT_EQ(2, s.part) << c.code;
        EXPECT_FALSE(s.apply);
        EXPECT_EQ("dome-peer", s.host);
        EXPECT_EQ(56895, s.port);
        EXPECT_EQ(4711, s.senderPort);
        LStr255 text;
        if (c.listId != 0) {
            EXPECT_TRUE(s.values->GetStringRes(c.listId, c.item, text)) << c.code;
        }
        if (!std::isnan(c.degrees)) {
            EXPECT_NEAR(c.degrees, Double(*s.values, c.listId, c.item), 1e-12) << c.code;
        }
        EXPECT_EQ(c.transition, s.values->GetStringRes(10086, 21, text)) << c.code;
    }
    sent.clear();
    Click("ayFi");
    bool zoom = false;
    EXPECT_TRUE(sent.at(0).values->GetBoolRes(10086, 23, zoom) && zoom);
    sent.clear();
    Click("Fade");
    Click("ayGa");
    EXPECT_TRUE(sent.empty());
}

TEST_F(DocumentDome, TheTransitionEntryNeedsMoreThanOneHundredthOfASecond)
{
    for (double seconds : {1.0, 0.02, 0.01, 0.0, -1.0}) {
        transition = seconds;
        sent.clear();
        Click("syTi");
        EXPECT_EQ(seconds > 0.01, !std::isnan(Double(*sent.at(0).values, 10086, 21))) << seconds;
    }
}

TEST_F(DocumentDome, LiveModeSwitchesAndSendsOnTheEditionsThatAskForIt)
{
    std::vector<std::string> titles;
    std::vector<bool> modes;
    bool sendsWhenLive = false;
    auto& services = GetDocumentServices();
    services.setLiveMode = [&](bool on) { modes.push_back(on); };
    services.setControlTitle = [&](void*, const std::string& title) { titles.push_back(title); };
    services.sendsDocumentWhenLive = [&] { return sendsWhenLive && modes.back(); };
    int control = 0;
    for (bool outset : {false, true}) {
        sendsWhenLive = outset;
        sent.clear();
        modes.clear();
        titles.clear();
        for (int32_t value : {0, 1, 2})
            Click("LivE", value, &control);
        EXPECT_EQ((std::vector<bool>{false, true, false}), modes);
        EXPECT_EQ((std::vector<std::string>{"Live: Off", "Live: On", "Live: Off"}), titles);
        EXPECT_EQ(outset ? 1u : 0u, sent.size());
    }
    EXPECT_TRUE(sent.at(0).apply);
    EXPECT_EQ(2, sent.at(0).part);
}

TEST_F(DocumentDome, TheDocumentGoesOnlyOnEditionsThatShareIt)
{
    for (bool shares : {false, true}) {
        GetDocumentServices().syncsDocumentsToDome = [shares] { return shares; };
        sent.clear();
        Click("Exec");
        EXPECT_EQ(shares ? 1u : 0u, sent.size());
    }
    LStr255 text;
    EXPECT_TRUE(sent.at(0).values->GetString(LStr255("FakeViewField"), text));
    sent.clear();
    Click("Refr");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1, sent[0].part);
    EXPECT_TRUE(sent[0].values->GetStringRes(10193, 1, text));

    // The state reply without a view carries no view values and sender id 0.
    world.views.clear();
    sent.clear();
    document.SendStateReply(nullptr, "asker", 77);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0, sent[0].senderPort);
    EXPECT_FALSE(sent[0].values->GetString(LStr255("FakeViewField"), text));
    EXPECT_TRUE(sent[0].values->GetStringRes(10193, 3, text));
}

// The dome logs in a private user folder.
class DomeLogs : public ::testing::Test {
protected:
    DomeLogs()
    {
        setenv("HOME", home.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", home.Path("share").c_str(), 1);
        ResetProgramFoldersForTesting();
        RecordProgramFolderPath(TestProgramPath("/nocturo"));
        EXPECT_TRUE(LocateDataFolder());
        CloseDomeLogs();
    }
    ~DomeLogs() override
    {
        CloseDomeLogs();
        ResetProgramFoldersForTesting();
    }
    static std::string UserFolder()
    {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 path;
        GetUserFolder(volume, folderId, path);
        return fs::path(path.ToStdString()).lexically_normal().parent_path().string();
    }
    static std::string PathOf(LFileStream* log)
    {
        FSSpec file {};
        log->GetSpecifier(file);
        return FSSpecPath(file);
    }

    StDocumentWorld world;
    nc_test::TempFolder home;
};

TEST_F(DomeLogs, EachRunStartsBothLogsAfreshAndPrivate)
{
    ASSERT_EQ(0u, UserFolder().rfind(home.Path("share"), 0)) << UserFolder();
    LFileStream* received = GetDomeReceiveLog();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received, GetDomeReceiveLog()); // kept for the run
    const std::string receivedPath = PathOf(received);
    EXPECT_EQ(fs::path(UserFolder()), fs::path(receivedPath).parent_path());
    EXPECT_EQ("Dome Received.log", fs::path(receivedPath).filename().string());

    LFileStream* sent = GetDomeSendLog();
    ASSERT_NE(sent, nullptr);
    const std::string sentPath = PathOf(sent);
    // The edition's folder (the user folder itself for a run without an edition profile).
    const TProduct* product = GetProduct(false);
    const std::string editionFolder = product != nullptr ? LStr255(product->GetStringListID(), 3).ToStdString() : "";
    EXPECT_EQ(fs::path(UserFolder()) / editionFolder / "", fs::path(sentPath).parent_path() / "");
    EXPECT_EQ("Dome Sent.log", fs::path(sentPath).filename().string());
    for (const std::string& path : {receivedPath, sentPath})
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
                  fs::status(path).permissions() & fs::perms::all) << path;

    // The next run: what an earlier run logged goes, in each direction on its own first use.
    const char entry[] = "\r\n\r\n----\r\n2026-01-01 00:00\r\n----\r\n";
    int32_t count = int32_t(sizeof entry - 1);
    sent->PutBytes(entry, count);
    CloseDomeLogs();
    CloseDomeLogs(); // a second close does nothing
    EXPECT_EQ(uintmax_t(sizeof entry - 1), fs::file_size(sentPath));
    ASSERT_NE(GetDomeReceiveLog(), nullptr);
    EXPECT_EQ(uintmax_t(sizeof entry - 1), fs::file_size(sentPath)); // the other direction untouched
    ASSERT_NE(GetDomeSendLog(), nullptr);
    EXPECT_EQ(0u, fs::file_size(sentPath));
}

TEST_F(DomeLogs, ALogThatCannotBeMadeAnswersNullAndIsTriedAgain)
{
    // A folder in the log's place can be neither deleted as a file nor replaced.
    const std::string blocked = UserFolder() + "/Dome Received.log";
    fs::create_directories(blocked);
    EXPECT_EQ(nullptr, GetDomeReceiveLog());
    EXPECT_EQ(nullptr, GetDomeReceiveLog());
    fs::remove(blocked);
    EXPECT_NE(nullptr, GetDomeReceiveLog());

    // A link planted in the log's place is replaced by a file of the user's own; its target
    // stays as it was.
    CloseDomeLogs();
    const std::string target = home.Path("elsewhere.txt");
    { std::ofstream(target) << "keep"; }
    fs::remove(blocked);
    fs::create_symlink(target, blocked);
    ASSERT_NE(nullptr, GetDomeReceiveLog());
    EXPECT_FALSE(fs::is_symlink(blocked));
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ("keep", kept);
}
