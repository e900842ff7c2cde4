#pragma once
// A text view for longer texts (multi-line or single-line) on a native "edit", up to 31744
// characters: the view places the control and moves text in and out; the control edits.

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinUser.h"

constexpr int32_t kTextEditViewLimit = 31744;
// Raised (after a beep) for a text above the limit; the old text stays.
constexpr int32_t kTextTooLongError = 0x33326B20; // '32k '

class LTextEditView : public LView, public LCommander {
public:
    static constexpr OSType kClassID = FourCC("txtv");
    static constexpr uint16_t kClientEdge = 0x0400;
    static constexpr uint16_t kMultiLineScrolling = 0x0800;
    static constexpr uint16_t kMultiLineWrapping = 0x1000;
    static constexpr uint16_t kSelectable = 0x2000;

    // The record: the view record, the text attributes, the text traits id and an int16 (unused).
    explicit LTextEditView(LStream* stream);
    ~LTextEditView() override;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void CreateNativeWindow() override;
    int32_t GetValue() const override;
    void SetValue(int32_t value) override;
    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    void OnHidden() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void SetTextHandle(Handle text);
    // Above 31744 characters: a beep and '32k ' (the text stays); a negative length counts as 0.
    virtual void SetTextPtr(const char* text, int32_t length);
    virtual void SetTextTraits(int16_t id);
    virtual void SelectAll();
    virtual void SimulateClick();
    virtual void SetSelection(int16_t start, int16_t end);
    virtual bool ReservedQuery() const { return false; }
    // Told by the hosting window when the control reports a change; nothing here.
    virtual void TextChanged() {}

    // The whole text in a new block (std::free), *outLength its characters; null and 0 when no
    // block can be had.
    char* CopyText(int32_t* outLength) const;

    static LRESULT EditViewSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    uint16_t GetTextAttributes() const { return mTextAttributes; }

private:
    int16_t mTextTraitsID = 0;
    uint16_t mTextAttributes = 0;
};
