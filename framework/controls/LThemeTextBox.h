#pragma once
// A text drawn like a static text but always in the current theme's text colour; it redraws when
// activated, deactivated, enabled or disabled.

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"

class LThemeTextBox : public LPane {
public:
    static constexpr OSType kClassID = FourCC("ttxb");

    // The record: the pane record, the text (not translated), the text traits id, a uint16 and two
    // flag bytes (held, unused).
    explicit LThemeTextBox(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void DrawSelf() override;
    void OnActivated() override { Refresh(); }
    void OnDeactivated() override { Refresh(); }
    void OnEnabled() override { Refresh(); }
    void OnDisabled() override { Refresh(); }
    void SyncNativeText();

    // The theme's text colour; black until the themes install their query.
    using TextColourQuery = RGBColor (*)();
    static void SetThemeTextColourQuery(TextColourQuery query);

private:
    LStr255 mText;
    int16_t mTextTraitsID = 0;
    uint16_t mStoredValue = 0;
    bool mFlag1 = false;
    bool mFlag2 = false;
};
