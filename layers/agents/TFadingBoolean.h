#pragma once
// The on/off value of an options object with a level from 0 to 1 that drawing multiplies its
// intensity by. A change may fade: the switch hands the timing to a TFadingBooleanAgent of the
// situation, which moves the level in real time. Steady states: off at 0.0, on at 1.0.

#include <cstdint>

class AgentSituation;
class LListener;
class LStream;

// Message a fading-switch agent sends after every step and at its end.
constexpr int32_t msg_FadeStep = 13001;

class TFadingBoolean
{
public:
    static constexpr double kDefaultFadeTime = 2.0;

    TFadingBoolean();

    // Changes the state. With smooth transitions on, fading enabled and a situation given, an
    // agent fades the level (the listener hears every step); otherwise the level jumps.
    // Setting the present state changes nothing, a running fade included.
    void Set(bool on, AgentSituation* situation, LListener* listener);
    // The other's fade time and fading flag, then Set with its state.
    void Assign(const TFadingBoolean& from, AgentSituation* situation, LListener* listener);
    // State and steady level at once; a fade still running for this switch stops at its next
    // step without touching the level.
    bool SetImmediately(bool on);
    void SetLevel(double level) { mLevel = level; }
    double GetLevel() const { return mLevel; }
    bool GetState() const { return mState; }
    bool IsOnOrFading() const { return mState || mLevel > 0.0; }

    double GetFadeTime() const { return mFadeTime; }
    void SetFadeTime(double seconds) { mFadeTime = seconds; }
    bool IsFadingEnabled() const { return mFadingEnabled; }
    void SetFadingEnabled(bool enabled) { mFadingEnabled = enabled; }
    int32_t GetSerialNumber() const { return mSerialNumber; }

    // 18 bytes: state, level, fading enabled, fade time. Reading gives a steady switch: the
    // level of the state read (a level written mid-fade has no agent to finish it); a NaN fade
    // time becomes the default, a negative one 0.
    void ReadStream(LStream& stream);
    void WriteStream(LStream& stream) const;

private:
    double mFadeTime = kDefaultFadeTime;
    bool mFadingEnabled = true;
    int32_t mSerialNumber;
    bool mState = false;
    double mLevel = 0.0;
};
