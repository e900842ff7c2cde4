#pragma once
// A text field on a native "edit": a control (its value message broadcast on every change of the
// text), a commander (the target when the user types in it) and a periodical. Every typed
// character passes a key filter first, which lets the native control take it, refuses it with a
// beep or hands it up the command chain (Return, Escape and Tab reach the dialog that way).

#include "foundation/strings/LString.h"
#include "framework/controls/LWin32Control.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/LPeriodical.h"
#include "platform/win32/WinUser.h"

// What a key filter answers for a typed character.
enum : uint8_t {
    kKeyActionInsert = 0,
    kKeyActionDelete = 1,
    kKeyActionCursor = 2,
    kKeyActionEdit = 3,
    kKeyActionReject = 5,
    kKeyActionPassUp = 6,
};
using KeyFilterFunc = uint8_t (*)(const FrameworkEvent& event);

// Backspace deletes, 28-31 move, 1, 4, 11, 12, 127 (and Escape with key code 0x47) edit, printing
// characters insert, everything else goes up the chain.
uint8_t DefaultKeyFilter(const FrameworkEvent& event);
// The same, except that Return is a character to insert (multi-line fields).
uint8_t MultiLineKeyFilter(const FrameworkEvent& event);

class LEditText : public LWin32Control, public LCommander, public LPeriodical {
public:
    static constexpr OSType kClassID = FourCC("etxt");
    static constexpr uint8_t kMultiLine = 0x40;
    static constexpr uint8_t kAutoScroll = 0x20;

    // The record: the control record, an int16 (unused), the text traits id, the initial text
    // (translated), the maximum length, the attributes byte and the filter code.
    explicit LEditText(LStream* stream);
    LEditText(const PaneSettings& settings, LCommander* super, MessageT valueMessage, int16_t textTraitsID,
              uint8_t attributes, KeyFilterFunc filter);
    ~LEditText() override;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void CreateNativeWindow() override;
    int32_t GetValue() const override;
    void SetValue(int32_t value) override;
    void ClickSelf(MouseDownRecord&) override {}
    void DrawSelf() override;
    void OnHidden() override;
    void OnDisabled() override;

    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    bool HandleKey(const FrameworkEvent& event) override;
    void OnBecameTarget() override;
    void SpendTime(const FrameworkEvent&) override {}

    virtual void SetMaxChars(int16_t count);
    virtual void SetTextTraitsID(int16_t id);
    virtual void SetKeyFilter(KeyFilterFunc filter);
    virtual void SelectAllAndFocus();
    // Broadcasts the value message (data word 2 the field) when it is not 0.
    virtual void TextChanged();
    virtual void AfterCharTyped() {}
    virtual void AdjustNativeFrame(TPoint16& ioLocation, int16_t height);
    virtual bool ReservedQuery(int32_t) { return false; }

    KeyFilterFunc GetKeyFilter() const { return mKeyFilter; }
    int16_t GetMaxChars() const { return mMaxChars; }

    // The native control's procedure for a field: the field's own handling, or the class's.
    static LRESULT EditSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // What a field's keys reach above the chain: the function keys and the Shift/Control/space
    // key-downs. The application installs the sky view's cursor refresh; none by default.
    using CursorRefreshHook = void (*)();
    static void SetCursorRefreshHook(CursorRefreshHook hook);

protected:
    LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT EditKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool TabSelectable() const;

    uint8_t mAttributes = 0;
    LStr255 mInitialText;
    int8_t mFilterCode = 0;
    KeyFilterFunc mKeyFilter = nullptr;
    int16_t mMaxChars = 255;
    int16_t mTextTraitsID = 0;
};

// The class procedure the edit fields replaced (shared by every field and text view).
WNDPROC SavedEditClassProc();
void SaveEditClassProc(LONG_PTR token);
// The function-key code the framework gives F1..F15 (0 for other keys).
uint8_t FunctionKeyCode(int virtualKey);
