// The bevelled colour swatch.
#include "ui/controls/TColourSwatchControl.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"

namespace {
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kShadowActive{0x9999, 0x9999, 0x9999};
constexpr RGBColor kShadowInactive{0xBBBB, 0xBBBB, 0xBBBB};
constexpr RGBColor kOutlineInactive{0x8888, 0x8888, 0x8888};

TRect16 MakeRect(int t, int l, int b, int r) { return TRect16{int16_t(t), int16_t(l), int16_t(b), int16_t(r)}; }

struct Offsets {
    int dt, dl, db, dr;
};

// From the bottom left up to the top left and across to the top right.
void TopLeftBevel(LPane& pane, const TRect16& i, Offsets o)
{
    pane.MoveToLocal(int16_t(i.left + o.dl), int16_t(i.bottom - 1 - o.db));
    pane.LineToLocal(int16_t(i.left + o.dl), int16_t(i.top + o.dt));
    pane.LineToLocal(int16_t(i.right - 1 - o.dr), int16_t(i.top + o.dt));
}

// From the bottom left across to the bottom right and up to the top right.
void BottomRightBevel(LPane& pane, const TRect16& i, Offsets o)
{
    pane.MoveToLocal(int16_t(i.left + o.dl), int16_t(i.bottom - 1 - o.db));
    pane.LineToLocal(int16_t(i.right - 1 - o.dr), int16_t(i.bottom - 1 - o.db));
    pane.LineToLocal(int16_t(i.right - 1 - o.dr), int16_t(i.top + o.dt));
}
} // namespace

TColourSwatchControl::TColourSwatchControl(LStream* stream) : TColourSwatchBase(stream) {}

LRegisteredObject* TColourSwatchControl::CreateFromStream(LStream* stream)
{
    return new TColourSwatchControl(stream);
}

TColourSwatchControl::~TColourSwatchControl() = default;

void TColourSwatchControl::OnActivated()
{
    if (IsActiveAndVisible())
        Refresh();
}

void TColourSwatchControl::OnDeactivated()
{
    if (!IsActiveAndVisible())
        Refresh();
}

void TColourSwatchControl::DrawSelf()
{
    TRect16 f;
    if (!GetFrameInLocal(f))
        return;
    StPenColourSaver saved;
    ResetPortDrawingState();
    ApplyColours();
    EraseWithBackground(f);
    const bool active = IsEnabledAndVisible() && IsActiveAndVisible();
    const bool pushed = IsEnabledAndVisible() && mPushed;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(active ? kShadowActive : kShadowInactive);
    port.PaintRect(FRect(MakeRect(f.top + 2, f.left + 2, f.bottom, f.right)));
    port.PaintRect(FRect(MakeRect(f.top + 3, f.left + 3, f.bottom + 1, f.right + 1)));
    port.ResetPen();
    const TRect16 face = pushed ? MakeRect(f.top + 3, f.left + 3, f.bottom + 1, f.right + 1)
                                : MakeRect(f.top + 2, f.left + 2, f.bottom, f.right);
    port.SetForeColour(FaceColour(active, pushed));
    port.PaintRect(FRect(face));
    port.SetForeColour(active ? kBlack : kOutlineInactive);
    port.FrameRect(FRect(face));
    if (!active)
        return;
    const TRect16 inner = MakeRect(face.top + 1, face.left + 1, face.bottom - 1, face.right - 1);
    const RGBColor dark1 = DarkenedColour(mColour);
    const RGBColor dark2 = DarkenedColour(dark1);
    const RGBColor dark3 = DarkenedColour(dark2);
    if (!pushed) {
        port.SetForeColour(LightenedColour(mColour));
        TopLeftBevel(*this, inner, {0, 0, 1, 1});
        TopLeftBevel(*this, inner, {1, 1, 2, 2});
        port.SetForeColour(dark1);
        BottomRightBevel(*this, inner, {2, 2, 1, 1});
        port.SetForeColour(dark2);
        BottomRightBevel(*this, inner, {1, 1, 0, 0});
    } else {
        port.SetForeColour(dark2);
        TopLeftBevel(*this, inner, {1, 1, 2, 2});
        port.SetForeColour(dark3);
        TopLeftBevel(*this, inner, {0, 0, 1, 1});
        port.SetForeColour(LightenedColour(dark3));
        BottomRightBevel(*this, inner, {1, 1, 0, 0});
    }
}
