#pragma once
// The single-line field that edits one cell of a data browser in place, over the cell. Return
// and Enter commit the text to the row; so does the field losing the target (a click elsewhere,
// another window). No key cancels an edit.

#include "framework/controls/LEditText.h"

class TDataBrowser;

class TInlineEditText : public LEditText {
public:
    static constexpr int16_t kMaxCharacters = 25;

    TInlineEditText(const PaneSettings& settings, LCommander* super, const LString& text,
                    int16_t textTraitsID, MessageT message, int16_t maxChars, uint8_t attributes,
                    TDataBrowser* browser);
    ~TInlineEditText() override;

    bool HandleKey(const FrameworkEvent& event) override;
    void OnStoppedBeingTarget() override;
    void OnHidden() override;
    // The native field lies exactly on the editor's frame.
    void AdjustNativeFrame(TPoint16&, int16_t) override {}

    TDataBrowser* GetBrowser() const { return mBrowser; }

private:
    TDataBrowser* mBrowser; // not owned
};
