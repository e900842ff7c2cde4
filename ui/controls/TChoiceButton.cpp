// The skinned choice buttons.
#include "ui/controls/TChoiceButton.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "ui/controls/ControlStreams.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeList.h"

namespace {
constexpr int16_t kButtonImage = 0;
constexpr int16_t kCellWidth = 10;
constexpr int32_t kPremultiplied = 258;
constexpr int32_t kStraightAlpha = 256;
constexpr int16_t kThemeFontSmall = 1;
constexpr int16_t kThemeFontSystem = 0;
constexpr int16_t kCentred = 1;
constexpr int16_t kTruncateMiddle = 1;
// Narrower than this, a button's label keeps 2-pixel margins.
constexpr int16_t kSmallButtonWidth = 40;

int16_t BlendMode() { return int16_t(sCurrentThemeIndex == 0 ? kPremultiplied : kStraightAlpha); }
} // namespace

TChoiceButton::TChoiceButton(LStream* stream) : ZBaseButton(stream)
{
    using namespace controlstream;
    mReserved = ReadFlag(*stream);
    ReadText(*stream, mPictureName);
    ReadText(*stream, mLabel);
    mFitToLabel = ReadFlag(*stream);
    mLeftVariant = ReadFlag(*stream);
    mRightVariant = ReadFlag(*stream);
}

LRegisteredObject* TChoiceButton::CreateFromStream(LStream* stream) { return new TChoiceButton(stream); }

TChoiceButton::~TChoiceButton() = default;

LString& TChoiceButton::GetText(LString& outText) const { return outText = mLabel; }

void TChoiceButton::SetText(const LString& text)
{
    mLabel = text;
    Refresh();
}

void TChoiceButton::SetPictureName(const LString& name)
{
    if (name.Length() == mPictureName.Length() && mPictureName.CompareTo(name) == 0)
        return;
    mPictureName = name;
    Refresh();
}

TRect16 TChoiceButton::BodyRect() const
{
    TRect16 body{};
    GetFrameInLocal(body);
    if (mLabel.Length() == 0 || !mFitToLabel)
        return body;
    TPoint16 size{};
    MeasureThemeText(mLabel, kThemeFontSmall, 1, false, size, nullptr);
    int32_t needed = int32_t(body.left) + size.h + 26;
    if (mLeftVariant)
        needed += 4;
    if (mRightVariant)
        needed += 4;
    if (body.right > needed)
        body.right = int16_t(needed);
    return body;
}

void TChoiceButton::DrawBody(const TRect16& body, uint32_t state)
{
    mButtonImage = GetInterfaceImageTexture(kButtonImage, mButtonImageName);
    if (mButtonImage == nullptr)
        return;
    DrawThemeSlicedFrame(mButtonImage, mButtonImageName, body, BlendMode(), state,
                         uint16_t(state == 6 ? 0 : (mValue == 1 ? 1 : 0)), true, mLeftVariant, mRightVariant,
                         kCellWidth);
}

void TChoiceButton::DrawNormalFace(const TRect16&)
{
    const TRect16 body = BodyRect();
    DrawBody(body, 1);
    DrawContent(body, mValue == 1);
}

void TChoiceButton::DrawDimmedFace(const TRect16&)
{
    const TRect16 body = BodyRect();
    DrawBody(body, 0);
    DrawContent(body, mValue == 1);
}

void TChoiceButton::DrawPressedFace(const TRect16&)
{
    const TRect16 body = BodyRect();
    DrawBody(body, 2);
    DrawContent(body, true);
}

void TChoiceButton::DrawHover()
{
    const TRect16 body = BodyRect();
    mButtonImage = GetInterfaceImageTexture(kButtonImage, mButtonImageName);
    if (mValue != 0)
        return;
    if (!IsEnabledAndVisible() || mButtonImage == nullptr)
        return;
    PrepareDrawing();
    ResetPortDrawingState();
    DrawBody(body, 6);
    DrawContent(body, true);
}

void TChoiceButton::MouseEnter(const TPoint16& where, const FrameworkEvent& event)
{
    ZBaseButton::MouseEnter(where, event);
    DrawHover();
}

void TChoiceButton::MouseLeave()
{
    ZBaseButton::MouseLeave();
    if (mValue == 0 && IsEnabledAndVisible() && mButtonImage != nullptr) {
        PrepareDrawing();
        ResetPortDrawingState();
        Refresh();
    }
}

TRect16 TChoiceButton::PictureRect(const TRect16& rect)
{
    if (mPicture == nullptr)
        mPicture = MakeButtonImage();
    if (mPicture != nullptr && !mPicture->IsLoaded())
        mPicture->LoadByName(mPictureName);
    const TPoint16 size = mPicture != nullptr && mPicture->IsLoaded() ? mPicture->GetOriginalSize() : TPoint16{};
    const int32_t cx = rect.left + (rect.right - rect.left) / 2;
    const int32_t cy = rect.top + (rect.bottom - rect.top) / 2;
    const int32_t top = cy - size.v / 2;
    const int32_t left = size.h > 10 ? cx - size.h / 4 : cx - size.h / 2;
    const int32_t width = size.h > 10 ? size.h / 2 : size.h;
    return TRect16{int16_t(top), int16_t(left), int16_t(top + size.v), int16_t(left + width)};
}

void TChoiceButton::DrawPicture(const TRect16& rect, bool highlighted)
{
    const TRect16 where = PictureRect(rect);
    if (mPicture == nullptr || !mPicture->IsLoaded())
        return;
    const TPoint16 size = mPicture->GetOriginalSize();
    if (size.h > 10)
        DrawThemeStripFrame(mPicture.get(), mPictureName, where, int16_t(kPremultiplied), int16_t(highlighted ? 1 : 0),
                            int16_t(size.h / 2), false);
    else
        mPicture->DrawInRect(where, kPremultiplied, 1.0f);
}

void TChoiceButton::DrawContent(const TRect16& rect, bool highlighted)
{
    if (mLabel.Length() != 0) {
        // A small button (a glyph of a label) keeps 2 pixels each side, a wide one 13.
        const int16_t margin = rect.right - rect.left < kSmallButtonWidth ? 2 : 13;
        TRect16 text = rect;
        text.left = int16_t(text.left + margin + (mLeftVariant ? 4 : 0) - (mRightVariant ? 4 : 0));
        text.right = int16_t(text.right - margin);
        text.top = int16_t(text.top + (rect.bottom - rect.top < 20 ? 2 : 4));
        DrawThemeText(mLabel, text, kThemeFontSmall, 1, kCentred, true, kTruncateMiddle);
        return;
    }
    if (mPictureName.Length() != 0)
        DrawPicture(rect, highlighted);
}

void TChoiceTitleButton::DrawContent(const TRect16& rect, bool highlighted)
{
    if (mLabel.Length() == 0) {
        if (mPictureName.Length() != 0)
            DrawPicture(rect, highlighted);
        return;
    }
    const bool small = rect.bottom - rect.top < 22;
    TRect16 text = rect;
    text.left = int16_t(text.left + 2 + (mLeftVariant ? 4 : 0) - (mRightVariant ? 4 : 0));
    text.right = int16_t(text.right - 2);
    text.top = int16_t(text.top + (small ? 2 : 4));
    RGBColor colour{};
    if (highlighted)
        GetThemeHilitedButtonTitleColour(colour);
    else
        GetThemeButtonTitleColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
    DrawThemeText(mLabel, text, small ? kThemeFontSmall : kThemeFontSystem, 1, kCentred, true, kTruncateMiddle);
}
