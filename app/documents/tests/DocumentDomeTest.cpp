// The document's dome messages: the tool bar's buttons, the live switch and the requests to the
// peer, through a recording transport.

#include "app/documents/tests/DocumentTestSupport.h"

#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <cmath>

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
