#pragma once
// The base of the controls whose look and input come from a native control of the Win32 layer: a
// control pane owning a child window of a standard class, tagged with the pane through its user
// data. The window procedure of the hosting window turns the child's notifications into values
// (NativeControlMessages.h).

#include "framework/panes/LControl.h"
#include "framework/shell/ShellWindowProcs.h"

#include <string>

// The child-window identifiers the family uses, by which notifications are told apart (the
// scroll bar's and the buttons', 4402-4405, are the shell's).
constexpr int16_t kPopupControlID = 4400;      // 0x1130
constexpr int16_t kSmallPopupControlID = 4401; // a combo box less than 16 pixels high
constexpr int16_t kEditTextControlID = 4410;
constexpr int16_t kTextEditViewControlID = 4412;

class LWin32Control : public LControl {
public:
    explicit LWin32Control(LStream* stream);
    LWin32Control(const PaneSettings& settings, MessageT valueMessage, int32_t value, int32_t minValue,
                  int32_t maxValue);

    // Unchanged limits do nothing; otherwise the control's own rule, then SyncNativeRange.
    void SetMinValue(int32_t minValue) override;
    void SetMaxValue(int32_t maxValue) override;
    // Pushes the range into the native control (the scroll bar does; the others hold none).
    virtual void SyncNativeRange() {}

    static bool FitsInShort(int32_t value) { return value >= -32768 && value <= 32767; }
    // The value in a 16-bit native range: value - minimum, or squeezed onto 0..32767 when the
    // range is wider (computed in 64 bits and doubles: wide ranges do not overflow).
    int32_t ToNativeValue(int32_t value) const;

    bool IsNativeRangeScaled() const { return mNativeRangeScaled; }

protected:
    // Makes the child window over the pane (parent: the superview chain's window), tags it with
    // the pane and stores it as the pane's native window; null when the layer refuses.
    HWND MakeNativeControl(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                           int y, int width, int height, int controlID);
    // The pane behind a child window, from its user data; null for an untagged window.
    static LPane* PaneFromHWND(HWND hwnd);

    bool mNativeRangeScaled = false;

};

// A length-prefixed string as a zero-terminated one (at most 255 characters).
std::string ToCString(const LString& text);
