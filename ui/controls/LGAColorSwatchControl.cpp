// The flat colour swatch.
#include "ui/controls/LGAColorSwatchControl.h"

#include "framework/draw/TCorvaneGDI.h"
#include "platform/quicktime/QuickDraw.h"

namespace {
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kShadowActive{0x9999, 0x9999, 0x9999};
constexpr RGBColor kShadowInactive{0xBBBB, 0xBBBB, 0xBBBB};
constexpr RGBColor kOutlineInactive{0x8888, 0x8888, 0x8888};

TRect16 MakeRect(int t, int l, int b, int r) { return TRect16{int16_t(t), int16_t(l), int16_t(b), int16_t(r)}; }
} // namespace

LGAColorSwatchControl::LGAColorSwatchControl(LStream* stream) : TColourSwatchBase(stream) {}

LRegisteredObject* LGAColorSwatchControl::CreateFromStream(LStream* stream)
{
    return new LGAColorSwatchControl(stream);
}

LGAColorSwatchControl::~LGAColorSwatchControl() = default;

void LGAColorSwatchControl::DrawSelf()
{
    TRect16 f;
    if (!GetFrameInLocal(f))
        return;
    const bool active = IsEnabledAndVisible() && IsActiveAndVisible();
    const bool pushed = IsEnabledAndVisible() && mPushed;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    PenNormal();
    ApplyColours();
    EraseWithBackground(f);
    port.SetForeColour(active ? kShadowActive : kShadowInactive);
    port.PaintRect(FRect(MakeRect(f.top + 2, f.left + 2, f.bottom, f.right)));
    port.PaintRect(FRect(MakeRect(f.top + 1, f.left + 1, f.bottom - 1, f.right - 1)));
    PenNormal();
    const TRect16 face = pushed ? MakeRect(f.top + 2, f.left + 2, f.bottom, f.right)
                                : MakeRect(f.top, f.left, f.bottom - 2, f.right - 2);
    port.SetForeColour(FaceColour(active, pushed));
    port.PaintRect(FRect(face));
    port.SetForeColour(active ? kBlack : kOutlineInactive);
    port.FrameRect(FRect(face));
}
