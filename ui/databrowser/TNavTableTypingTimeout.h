#pragma once
// Type-ahead: collects the characters typed into a browser and, one time-out after the last key,
// selects the row its text leads to. It runs every half second while text waits.

#include "foundation/strings/LString.h"
#include "framework/shell/LPeriodical.h"

#include <cstdint>

class TDataBrowser;

class TNavTableTypingTimeout : public LPeriodical {
public:
    TNavTableTypingTimeout(TDataBrowser* browser, int32_t timeoutTicks);
    ~TNavTableTypingTimeout() override;

    // Appends the character (the text keeps its first 255) and restarts the time-out.
    void AddChar(char character);
    void Restart();
    void SpendTime(const FrameworkEvent& event) override;
    // Acts on the waiting text at once; nothing when none waits.
    void Flush();
    void Reset();

    const LStr255& GetTypedText() const { return mTypedText; }
    uint32_t GetDeadline() const { return mDeadline; }

    // Where the ticks (60 a second) come from: the media layer's tick count unless a test sets
    // another source; null puts it back.
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);
    static uint32_t CurrentTicks();

private:
    void Fire();

    LStr255 mTypedText;
    TDataBrowser* mBrowser; // not owned
    int32_t mTimeout;
    uint32_t mDeadline = 0;
};
