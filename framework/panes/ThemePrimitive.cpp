// The theme primitives' plain default drawing and the installed drawer.

#include "framework/panes/ThemePrimitive.h"

#include "framework/draw/TCorvaneGDI.h"

namespace {

ThemePrimitiveDrawer sDrawer = nullptr;

void DrawPlainPrimitive(int32_t kind, const TRect16& rect, const SThemeRequest& request,
                        const SThemeContext& context)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const RGBColor black{0, 0, 0};
    const RGBColor grey{32768, 32768, 32768};
    port.SetForeColour(context.active ? black : grey);
    const FRect frame(rect);
    if (kind == kThemePrimitiveButtonFrame) {
        port.FrameRect(frame);
        if (request.value != 0 || request.state == 2)
            port.InvertRect(FRect(frame.top + 1, frame.left + 1, frame.bottom - 2, frame.right - 2));
    } else if (kind == kThemePrimitiveDisclosureTriangle) {
        const float midH = (frame.left + frame.right) / 2;
        const float midV = (frame.top + frame.bottom) / 2;
        const FColour ink = context.active ? FColour{0, 0, 0, 1} : FColour{0.5f, 0.5f, 0.5f, 1};
        if (request.value != 0) // open: pointing down
            port.DrawTriangle(FPoint{frame.top, frame.left}, FPoint{frame.top, frame.right - 1},
                              FPoint{frame.bottom - 1, midH}, 5, ink, false, 1);
        else // closed: pointing right
            port.DrawTriangle(FPoint{frame.top, frame.left}, FPoint{frame.bottom - 1, frame.left},
                              FPoint{midV, frame.right - 1}, 5, ink, false, 1);
    }
    port.SetForeColour(black);
}

} // namespace

void SetThemePrimitiveDrawer(ThemePrimitiveDrawer drawer)
{
    sDrawer = drawer;
}

void DrawThemePrimitive(int32_t kind, const TRect16& rect, const SThemeRequest& request,
                        const SThemeContext& context)
{
    if (sDrawer != nullptr)
        sDrawer(kind, rect, request, context);
    else
        DrawPlainPrimitive(kind, rect, request, context);
}
