#pragma once
// The tool bar's read-out pane: one line of text on a strip that looks like a small liquid-crystal
// display, painted from the theme's interface images 12 to 16. It keeps the text and draws it;
// the read-outs built on it compute the text. With the menu flag of its record the right end
// shows the menu marker and the text stops 18 pixels earlier.

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"

class TLCDDisplay : public LPane {
public:
    static constexpr OSType kClassID = FourCC("lCdD");

    // The pane record, then one byte: the menu flag.
    explicit TLCDDisplay(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLCDDisplay() override;

    LString& GetText(LString& outText) const override;
    // Stores the text only when it differs (byte by byte, lengths included); never redraws.
    void SetText(const LString& text) override;
    // SetText that answers whether the text changed (the read-outs' UpdateText).
    bool ChangeText(const LString& text);
    // The frame's top-left corner in local coordinates, where the read-out's menu opens; false
    // when the pane has no frame to show.
    bool GetMenuCorner(TPoint16& outCorner) const;
    void DrawSelf() override;

    bool HasMenu() const { return mHasMenu; }

    // The strip's right end: 14 without the menu; with it 16 in red night vision or under the
    // theme's alternate colours, else 15.
    static int16_t RightEndImage(bool hasMenu, bool nightVision, bool alternateColours);
    // 258 (premultiplied) for theme 0, 256 for the others.
    static int16_t StripTransferMode(int16_t themeNumber);
    // The text's rectangle inside the frame: top in by the edition's inset, left in by 8, right
    // in by 4, or by 22 with the menu.
    static TRect16 TextRect(const TRect16& frame, bool hasMenu, int16_t topInset);

private:
    LStr255 mText;
    bool mHasMenu = false;
};
