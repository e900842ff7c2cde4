// The fading switch and its agent on a stand-in clock: fades in real time, reversals, the
// immediate forms, an immediate change during a fade, and the 18-byte stream form.

#include "layers/agents/TFadingBoolean.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TFadingBooleanAgent.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace layer_test;

namespace {

class FadingSwitch : public testing::Test
{
protected:
    void SetUp() override { SetSmoothTransitions(true); }
    void TearDown() override { SetSmoothTransitions(true); }

    // Moves the clock and steps the situation's agents once, as a frame does.
    void Frame(double seconds)
    {
        AdvanceSeconds(seconds);
        situation.agents.StepAgents();
    }

    StStandInClock clock;
    FakeSituation situation;
    MessageLog log;
};

} // namespace

TEST_F(FadingSwitch, NewSwitchesAreOffWithConsecutiveSerialNumbers)
{
    TFadingBoolean first;
    TFadingBoolean second;
    EXPECT_FALSE(first.GetState());
    EXPECT_EQ(first.GetLevel(), 0.0);
    EXPECT_EQ(first.GetFadeTime(), 2.0);
    EXPECT_TRUE(first.IsFadingEnabled());
    EXPECT_EQ(second.GetSerialNumber(), first.GetSerialNumber() + 1);
}

TEST_F(FadingSwitch, AFadeInRunsInRealTimeAndEndsAtExactlyOne)
{
    TFadingBoolean fading;
    fading.Set(true, &situation, &log);
    EXPECT_TRUE(fading.GetState());
    EXPECT_EQ(fading.GetLevel(), 0.0);
    ASSERT_EQ(situation.agents.CountAgents(), 1);

    Frame(1.0);
    EXPECT_NEAR(fading.GetLevel(), 0.5, 1e-9);
    Frame(0.999);
    EXPECT_LT(fading.GetLevel(), 1.0);
    EXPECT_EQ(situation.agents.CountAgents(), 1);
    Frame(0.001); // exactly 2 s
    EXPECT_EQ(fading.GetLevel(), 1.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    // One message per step that set a level, and one more at the end.
    EXPECT_EQ(log.Count(msg_FadeStep), 3);
}

TEST_F(FadingSwitch, SwitchingOffDuringAFadeInStartsFromTheLevelReached)
{
    TFadingBoolean fading;
    fading.Set(true, &situation, &log);
    Frame(0.6);
    ASSERT_NEAR(fading.GetLevel(), 0.3, 1e-9);
    const TAgent* older = situation.agents.GetAgentAt(0);

    fading.Set(false, &situation, &log);
    ASSERT_EQ(situation.agents.CountAgents(), 1);
    EXPECT_NE(situation.agents.GetAgentAt(0), older);
    Frame(0.3);
    EXPECT_NEAR(fading.GetLevel(), 0.15, 1e-9);
    Frame(0.3);
    EXPECT_EQ(fading.GetLevel(), 0.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
}

TEST_F(FadingSwitch, ChangesAreImmediateWithoutTransitionsFadingOrSituation)
{
    struct Case {
        const char* name;
        bool transitions;
        bool fadingEnabled;
        bool withSituation;
    };
    const Case cases[] = {
        {"transitions off", false, true, true},
        {"fading disabled", true, false, true},
        {"no situation", true, true, false},
    };
    for (const Case& c : cases) {
        SetSmoothTransitions(c.transitions);
        TFadingBoolean fading;
        fading.SetFadingEnabled(c.fadingEnabled);
        fading.Set(true, c.withSituation ? &situation : nullptr, &log);
        EXPECT_EQ(fading.GetLevel(), 1.0) << c.name;
        fading.Set(false, c.withSituation ? &situation : nullptr, &log);
        EXPECT_EQ(fading.GetLevel(), 0.0) << c.name;
        EXPECT_EQ(situation.agents.CountAgents(), 0) << c.name;
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(FadingSwitch, AnImmediateChangeDuringAFadeIsNeverUndoneByTheAgent)
{
    TFadingBoolean fading;
    fading.Set(true, &situation, nullptr);
    Frame(1.0);
    ASSERT_NEAR(fading.GetLevel(), 0.5, 1e-9);

    fading.SetImmediately(false);
    Frame(0.5);
    EXPECT_FALSE(fading.GetState());
    EXPECT_EQ(fading.GetLevel(), 0.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    Frame(5.0);
    EXPECT_EQ(fading.GetLevel(), 0.0);

    // Finishing all agents (a reset) does not undo it either.
    fading.Set(true, &situation, nullptr);
    fading.SetImmediately(false);
    situation.agents.FinishAllAgents();
    EXPECT_EQ(fading.GetLevel(), 0.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
}

TEST_F(FadingSwitch, SettingThePresentStateLeavesARunningFadeAlone)
{
    TFadingBoolean fading;
    fading.Set(true, &situation, nullptr);
    const TAgent* agent = situation.agents.GetAgentAt(0);
    Frame(0.5);
    fading.Set(true, &situation, nullptr);
    EXPECT_EQ(situation.agents.GetAgentAt(0), agent);
    Frame(0.5);
    EXPECT_NEAR(fading.GetLevel(), 0.5, 1e-9);
}

TEST_F(FadingSwitch, AssignCopiesFadeTimeAndFlagAndFadesOnlyAChange)
{
    TFadingBoolean source;
    source.SetFadeTime(4.0);
    source.SetFadingEnabled(false);
    TFadingBoolean target;
    target.Assign(source, &situation, nullptr); // both off
    EXPECT_EQ(target.GetFadeTime(), 4.0);
    EXPECT_FALSE(target.IsFadingEnabled());
    EXPECT_EQ(situation.agents.CountAgents(), 0);

    TFadingBoolean on;
    on.SetImmediately(true);
    on.SetFadeTime(1.0);
    target.SetFadingEnabled(true);
    target.Assign(on, &situation, nullptr);
    EXPECT_EQ(target.GetFadeTime(), 1.0);
    ASSERT_EQ(situation.agents.CountAgents(), 1);
    Frame(0.5);
    EXPECT_NEAR(target.GetLevel(), 0.5, 1e-9);
}

TEST_F(FadingSwitch, AZeroFadeTimeFinishesAtTheFirstStep)
{
    TFadingBoolean fading;
    fading.SetFadeTime(0.0);
    fading.Set(true, &situation, &log);
    Frame(0.0);
    EXPECT_EQ(fading.GetLevel(), 1.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    EXPECT_EQ(log.Count(msg_FadeStep), 1);
}

TEST_F(FadingSwitch, TheStreamFormIsEighteenBytesAndReadsBackSteady)
{
    TFadingBoolean written;
    written.SetFadeTime(1.5);
    written.SetFadingEnabled(false);
    written.SetImmediately(true);
    TFastHandleStream stream(64);
    written.WriteStream(stream);
    ASSERT_EQ(stream.GetLength(), 18);

    TFadingBoolean read;
    stream.SetMarker(0, streamFrom_Start);
    read.ReadStream(stream);
    EXPECT_TRUE(read.GetState());
    EXPECT_EQ(read.GetLevel(), 1.0);
    EXPECT_FALSE(read.IsFadingEnabled());
    EXPECT_EQ(read.GetFadeTime(), 1.5);
    EXPECT_NE(read.GetSerialNumber(), written.GetSerialNumber());
}

TEST_F(FadingSwitch, StreamsFromDocumentsGiveSaneSteadySwitches)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        uint8_t state;
        double level;
        double fadeTime;
        double wantLevel;
        double wantFadeTime;
    };
    const Case cases[] = {
        {"written mid-fade, on", 1, 0.5, 2.0, 1.0, 2.0},
        {"written mid-fade, off", 0, 0.3, 2.0, 0.0, 2.0},
        {"NaN level", 1, nan, 2.0, 1.0, 2.0},
        {"huge level", 0, 1e300, 2.0, 0.0, 2.0},
        {"NaN fade time", 1, 1.0, nan, 1.0, 2.0},
        {"negative fade time", 1, 1.0, -3.0, 1.0, 0.0},
        {"any non-zero byte is on", 7, 1.0, 2.0, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        TFastHandleStream stream(64);
        stream.WriteUInt8(c.state);
        stream.WriteDouble(c.level);
        stream.WriteUInt8(1);
        stream.WriteDouble(c.fadeTime);
        stream.SetMarker(0, streamFrom_Start);
        TFadingBoolean read;
        read.ReadStream(stream);
        EXPECT_EQ(read.GetState(), c.state != 0) << c.name;
        EXPECT_EQ(read.GetLevel(), c.wantLevel) << c.name;
        EXPECT_EQ(read.GetFadeTime(), c.wantFadeTime) << c.name;
    }
}

TEST_F(FadingSwitch, TheTransitionsSaverRestoresTheFlagOnEveryPath)
{
    SetSmoothTransitions(true);
    try {
        StSmoothTransitionsOff off;
        EXPECT_FALSE(GetSmoothTransitions());
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(GetSmoothTransitions());
    SetSmoothTransitions(false);
    {
        StSmoothTransitionsOff off;
    }
    EXPECT_FALSE(GetSmoothTransitions());
}
