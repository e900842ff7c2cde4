#pragma once
// A static text drawn through the drawing port in its text traits (or a traits record of its
// own), wrapped in its frame.

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/resources/TextTraits.h"

class LStaticText : public LControl {
public:
    static constexpr OSType kClassID = FourCC("stxt");

    // The record: the control record, an int16 (unused), the text traits id, the text (translated).
    explicit LStaticText(LStream* stream);
    LStaticText(const PaneSettings& settings, const LString& text, int16_t textTraitsID);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void DrawSelf() override;

    // From now on the record is used instead of the text traits id; the text is not refreshed.
    void SetTextTraits(const TextTraitsRecord& record);
    void SyncNativeText();
    int16_t GetTextTraitsID() const { return mTextTraitsID; }

private:
    LStr255 mText;
    int16_t mTextTraitsID = 0;
    bool mOwnTraits = false;
    TextTraitsRecord mTraits;
};
