#pragma once
// A scroll bar on a native "scrollbar" (made in code; the scroller view makes its two). Its
// range is 16-bit natively: a wider one is shown scaled onto 0..32767. Scroll requests arrive
// from the hosting window (NativeControlMessages.h) and are broadcast; the listener sets the value.

#include "framework/controls/LWin32Control.h"
#include "platform/powerplant/TMessage.h"

// What a scroll request broadcasts: the request's code (205 or 204), data word 1 (the native
// thumb position, or 0), the bar as data word 2, then the bar again and the part code.
constexpr MessageT msg_ScrollRequest = 10100;  // first, for every request, data words 0
constexpr MessageT msg_ScrollEnded = 10101;    // SB_ENDSCROLL, data word 2 the bar
constexpr int16_t kScrollPartLineUp = 20;
constexpr int16_t kScrollPartLineDown = 21;
constexpr int16_t kScrollPartPageUp = 22;
constexpr int16_t kScrollPartPageDown = 23;
constexpr int16_t kScrollPartThumb = 129;

class LScrollBar;

class TScrollerMessage : public TMessage {
public:
    TScrollerMessage(MessageT message, int32_t data1, LScrollBar* bar, int16_t part);
    LScrollBar* mScrollBar;
    int16_t mPart;
};

class LScrollBar : public LWin32Control {
public:
    LScrollBar(const PaneSettings& settings, MessageT valueMessage, int32_t value, int32_t minValue,
               int32_t maxValue);

    // Made once; vertical unless wider than high. Range, page and position follow their next change.
    void CreateNativeWindow() override;
    // Enabled only while the range is not empty.
    void EnableNativeWindow() override;
    void SetValue(int32_t value) override;
    void SyncNativeRange() override;

    virtual void SetPageSize(int32_t page);
    virtual void SetScrollRange(int32_t page);
    int32_t GetPageSize() const;

    // One request of the native bar (SB_* code, the native thumb position): broadcasts 10100,
    // then the request's message.
    void HandleScrollRequest(int code, int32_t thumbPosition);
    // A native position as a value: scaled positions mapped back onto the range.
    int32_t ValueFromNative(int32_t position) const;
};
