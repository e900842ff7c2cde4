#pragma once
// A scroll bar on a native "scrollbar" (made in code; the scroller view makes its two). Its
// range is 16-bit natively: a wider one is shown scaled onto 0..32767. Scroll requests arrive
// from the hosting window (NativeControlMessages.h) and are broadcast; the listener sets the value.

#include "framework/controls/LWin32Control.h"
#include "framework/shell/TScrollerMessage.h"

constexpr int16_t kScrollPartLineUp = 20;
constexpr int16_t kScrollPartLineDown = 21;
constexpr int16_t kScrollPartPageUp = 22;
constexpr int16_t kScrollPartPageDown = 23;
constexpr int16_t kScrollPartThumb = 129;

class LScrollBar : public LWin32Control {
public:
    static constexpr OSType kClassID = FourCC("sbar");

    // From a view resource: the pane and control records only (value, minimum, maximum).
    explicit LScrollBar(LStream* stream) : LWin32Control(stream), mFromResource(true) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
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
    // then the request's message, as the shell's window procedures do for a bar they host.
    void HandleScrollRequest(int code, int32_t thumbPosition);
    // A native position as a value: scaled positions mapped back onto the range.
    int32_t ValueFromNative(int32_t position) const;

private:
    // Puts the native thumb where the value stands.
    void ShowNativePosition(int32_t value);

    // A bar of a view resource sets its native range and thumb itself when the native bar is
    // made (a scroller view sets those of its own bars).
    bool mFromResource = false;
};
