// The titled plain grey button.
#include "ui/controls/ZBasicTextButton.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/resources/TextTraits.h"
#include "ui/controls/ControlStreams.h"

namespace {
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kDarkGrey{0x5555, 0x5555, 0x5555};
} // namespace

ZBasicTextButton::ZBasicTextButton(LStream* stream) : ZBasicButton(stream)
{
    mTextTraits = controlstream::ReadSInt16(*stream);
    LStr255 title;
    controlstream::ReadText(*stream, title);
    title.TranslateFromFile();
    SetText(title);
}

LRegisteredObject* ZBasicTextButton::CreateFromStream(LStream* stream)
{
    return new ZBasicTextButton(stream);
}

ZBasicTextButton::~ZBasicTextButton() = default;

LString& ZBasicTextButton::GetText(LString& outText) const { return outText = mTitle; }

void ZBasicTextButton::SetText(const LString& text)
{
    if (mTitle.CompareTo(text) == 0 && mTitle.Length() == text.Length())
        return;
    mTitle = text;
    Refresh();
}

void ZBasicTextButton::DrawTitle(const TRect16& frame, const RGBColor& colour)
{
    if (mTitle.Length() == 0)
        return;
    SetPortTextTraits(mTextTraits);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(colour);
    const int32_t width = port.TextWidth(mTitle);
    const int32_t h = frame.left + (frame.right - frame.left) / 2 - width / 2;
    MoveToLocal(int16_t(h), int16_t(frame.bottom - 4));
    port.DrawString(mTitle);
}

void ZBasicTextButton::DrawNormalTitle(const TRect16& frame) { DrawTitle(frame, kBlack); }

void ZBasicTextButton::DrawPressedTitle(const TRect16& frame) { DrawTitle(frame, kBlack); }

void ZBasicTextButton::DrawDimmedTitle(const TRect16& frame)
{
    DrawTitle(frame, kDarkGrey);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.ResetPen();
    port.SetForeColour(kBlack);
}
