// The shared dome settings: who sends (a dome controller with the link on), to whom, with which
// request, and which settings, read back from what a recording sender kept.
#include "app/dome/DomeSettingsBroadcast.h"
#include "app/dome/TDomeSender.h"
#include "app/dome/DomeWiring.h"

#include "app/TDomeSettings.h"
#include "app/editions/TFalconProduct.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "app/editions/TOutsetProduct.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "layers/framework/TLHList.h"
#include "prefs/TPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Message {
    std::string host;
    int32_t port, senderId;
    std::unique_ptr<TValueList> requests, state, prefs;
};

class RecordingSender : public TDomeSender {
public:
    void Send(const LString& host, int32_t port, int32_t senderId, const TValueList* requests,
        const TValueList* state, const TValueList* prefs) override
    {
        const auto copy = [](const TValueList* list) {
            return list != nullptr ? std::make_unique<TValueList>(*list) : nullptr;
        };
        messages.push_back({LStr255(host).ToStdString(), port, senderId, copy(requests), copy(state), copy(prefs)});
    }
    std::vector<Message> messages;
};

// The keys a list holds, sorted (the list keeps its own order).
std::vector<std::string> KeysOf(const TValueList& list)
{
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= list.GetCount(); ++i) {
        LStr255 key;
        list.GetPairAt(i)->GetKey(key);
        keys.push_back(key.ToStdString());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> Sorted(std::vector<std::string> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string Key(int16_t list, int16_t item) { return LStr255(list, item).ToStdString(); }

class DomeSettingsBroadcastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        prefs.mServerHost = LStr255("dome-peer.local");
        prefs.mAutoIdentifyBoundary = true;
        DomeBroadcastSources& sources = GetDomeBroadcastSources();
        sources = DomeBroadcastSources();
        sources.preferences = [this] { return &prefs; };
        SetDomeSender(&sender);
    }
    void TearDown() override
    {
        SetDomeSender(nullptr);
        GetDomeBroadcastSources() = DomeBroadcastSources();
    }

    TPreferences prefs;
    RecordingSender sender;
};

TEST_F(DomeSettingsBroadcastTest, OnlyADomeControllerWithTheLinkOnSends)
{
    TValueList prepared(true, 2);
    prepared.SetBoolRes(kPrefKeysA, 12, true, false);
    {
        TFalconProduct other(false);
        TDomeSettings application;
        application.SetDomeLinkFromMessage(1);
        SendSharedDomeSettings();
        SendDomeSettings(&prepared);
    }
    {
        TOutsetProduct controller;
        TDomeSettings application; // the link is off
        SendSharedDomeSettings();
        SendDomeSettings(&prepared);
    }
    EXPECT_TRUE(sender.messages.empty());
    {
        TOutsetLiteProduct controller;
        TDomeSettings application;
        application.SetDomeLinkFromMessage(1);
        SetDomeSender(nullptr);
        SendSharedDomeSettings(); // no transport: nothing, and no fault
        SetDomeSender(&sender);
        SendDomeSettings(nullptr);
        SendDomeSettings(&prepared);
    }
    ASSERT_EQ(sender.messages.size(), 1u);
    EXPECT_EQ(KeysOf(*sender.messages[0].prefs), (std::vector<std::string>{Key(kPrefKeysA, 12)}));
}

TEST_F(DomeSettingsBroadcastTest, TheSharedSettingsGoToThePeerInTheirOrder)
{
    TOutsetProduct controller;
    TDomeSettings application;
    application.SetDomePorts(56990, 56991);
    application.SetDomeLinkFromMessage(1);
    DomeBroadcastSources& sources = GetDomeBroadcastSources();
    sources.writeLightPollution = [](TValueList& list) { list.SetLongRes(10094, 10, 0, false); };
    sources.writeHeadsUpDisplay = [](TValueList& list) { list.SetStringRes(10108, 134, LStr255("Yes"), false); };
    sources.senderId = [] { return 7; };

    SendSharedDomeSettings();
    ASSERT_EQ(sender.messages.size(), 1u);
    const Message& message = sender.messages[0];
    EXPECT_EQ(message.host, "dome-peer.local");
    EXPECT_EQ(message.port, 56990);
    EXPECT_EQ(message.senderId, 7);
    ASSERT_NE(message.requests, nullptr);
    LStr255 request;
    EXPECT_TRUE(message.requests->GetStringRes(10193, 6, request));
    EXPECT_EQ(request.ToStdString(), LStr255(10194, 1).ToStdString());
    EXPECT_EQ(message.requests->GetCount(), 1);
    EXPECT_EQ(message.state, nullptr);
    ASSERT_NE(message.prefs, nullptr);
    EXPECT_EQ(KeysOf(*message.prefs),
              Sorted({Key(kPrefKeysA, 4), Key(kPrefKeysA, 39), Key(10094, 10), Key(kPrefKeysA, 12),
                                        Key(kPrefKeysA, 13), Key(kPrefKeysA, 14), Key(kPrefKeysA, 15),
                                        Key(10108, 134)}));
    double azimuth = 0.0, altitude = 0.0;
    int32_t sources10 = -1;
    bool boundaries = false;
    EXPECT_TRUE(message.prefs->GetDoubleRes(kPrefKeysA, 4, azimuth));
    EXPECT_TRUE(message.prefs->GetDoubleRes(kPrefKeysA, 39, altitude));
    EXPECT_TRUE(message.prefs->GetLongRes(10094, 10, sources10));
    EXPECT_TRUE(message.prefs->GetBoolRes(kPrefKeysA, 13, boundaries));
    EXPECT_EQ(azimuth, 180.0);
    EXPECT_EQ(altitude, 25.0);
    EXPECT_EQ(sources10, 0);
    EXPECT_TRUE(boundaries);
    // The account's password is never among them.
    EXPECT_EQ(message.prefs->FindPair(LStr255(kPrefKeysB, 151)), nullptr);
}

TEST_F(DomeSettingsBroadcastTest, AChangeOfTheLightPollutionSourcesSendsTheSettingsWithThem)
{
    TOutsetProduct controller;
    TDomeSettings application;
    application.SetDomeLinkFromMessage(1);
    TLHList handlers;
    auto* background = new TBackgroundLH();
    handlers.AddHandler(background);
    GetDomeBroadcastSources().writeLightPollution = [background](TValueList& list) { background->WriteToValueList(list); };
    SendDomeSettingsOnLightPollutionChanges(handlers);
    SendDomeSettingsOnLightPollutionChanges(handlers); // tied once
    background->AddDistantSource(std::make_unique<TDistantLightPollutionSource>(LStr255("Town"), true, 90.0, 10.0));
    ASSERT_EQ(sender.messages.size(), 1u);
    int32_t count = 0;
    EXPECT_TRUE(sender.messages[0].prefs->GetLongRes(10094, 10, count));
    EXPECT_EQ(count, 1);
}

} // namespace
