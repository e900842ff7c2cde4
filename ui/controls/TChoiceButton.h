#pragma once
// The program's standard skinned button (view class 'cTog'): a body drawn from the theme's
// button image (normal, dimmed, pressed and hover looks, each with an on variant) and a one-line
// label or a small picture; a button that is off lights up under the pointer. The title button
// ('cTTg') draws its label with smaller margins in the theme's title colours.

#include "foundation/strings/LString.h"
#include "ui/controls/ZBaseButton.h"

#include <memory>

class TButtonImage;

class TChoiceButton : public ZBaseButton {
public:
    static constexpr OSType kClassID = FourCC("cTog");

    explicit TChoiceButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TChoiceButton() override;

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void MouseEnter(const TPoint16& where, const FrameworkEvent& event) override;
    void MouseLeave() override;
    void DrawNormalFace(const TRect16& frame) override;
    void DrawDimmedFace(const TRect16& frame) override;
    void DrawPressedFace(const TRect16& frame) override;

    virtual void SetPictureName(const LString& name);
    virtual void DrawHover();
    virtual void DrawContent(const TRect16& rect, bool highlighted);

    // The body: the frame, narrowed to the label when the button fits its label.
    TRect16 BodyRect() const;
    // Where the content picture goes for a rectangle (a two-frame strip shows one half).
    TRect16 PictureRect(const TRect16& rect);

protected:
    void DrawBody(const TRect16& body, uint32_t state);
    void DrawPicture(const TRect16& rect, bool highlighted);

    TButtonImage* mButtonImage = nullptr; // not owned: the theme's image, looked up at each draw
    LStr255 mButtonImageName;
    bool mReserved = false;
    std::unique_ptr<TButtonImage> mPicture;
    LStr255 mPictureName;
    LStr255 mLabel;
    bool mFitToLabel = false;
    bool mLeftVariant = false;
    bool mRightVariant = false;
};

class TChoiceTitleButton : public TChoiceButton {
public:
    static constexpr OSType kClassID = FourCC("cTTg");

    explicit TChoiceTitleButton(LStream* stream) : TChoiceButton(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream) { return new TChoiceTitleButton(stream); }
    ~TChoiceTitleButton() override = default;

    void DrawContent(const TRect16& rect, bool highlighted) override;
};
