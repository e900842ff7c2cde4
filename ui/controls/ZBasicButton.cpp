// The plain grey button faces.
#include "ui/controls/ZBasicButton.h"

#include "framework/draw/TCorvaneGDI.h"

namespace {
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kLightGrey{0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kMidGrey{0x7777, 0x7777, 0x7777};
} // namespace

ZBasicButton::ZBasicButton(LStream* stream) : ZBaseButton(stream) {}

ZBasicButton::~ZBasicButton() = default;

void ZBasicButton::DrawNormalFace(const TRect16& frame)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(kLightGrey);
    port.PaintRect(FRect(frame));
    port.SetForeColour(kWhite);
    MoveToLocal(int16_t(frame.left + 1), int16_t(frame.bottom - 1));
    LineToLocal(int16_t(frame.left + 1), int16_t(frame.top + 1));
    LineToLocal(int16_t(frame.right - 1), int16_t(frame.top + 1));
    port.SetForeColour(kBlack);
    port.FrameRect(FRect(frame));
}

void ZBasicButton::DrawDimmedFace(const TRect16& frame)
{
    DrawNormalFace(frame);
    TCorvaneGDI::Instance().ResetPen();
}

void ZBasicButton::DrawPressedFace(const TRect16& frame)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(kMidGrey);
    port.PaintRect(FRect(frame));
    port.SetForeColour(kBlack);
    port.FrameRect(FRect(frame));
    port.ResetPen();
}
