// Edit fields of layout resources in the inline editor's look.

#include "ui/databrowser/TInlineEditTextImp.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"

TInlineEditTextImp::TInlineEditTextImp(LStream* stream) : LEditText(stream) {}

LRegisteredObject* TInlineEditTextImp::CreateFromStream(LStream* stream)
{
    return new TInlineEditTextImp(stream);
}

void TInlineEditTextImp::DrawSelf()
{
    DrawFrame();
    LEditText::DrawSelf();
}

void TInlineEditTextImp::OnBecameTarget()
{
    mHasBeenTarget = true;
    LEditText::OnBecameTarget();
}

void TInlineEditTextImp::DrawFrame()
{
    if (mHasBeenTarget)
        return;
    TRect16 frame{};
    GetFrameInLocal(frame);
    const int32_t state = IsActiveAndVisible() && IsEnabledAndVisible() ? 1 : 0;
    ApplyColours();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenSize(FPoint{1.0f, 1.0f});
    port.SetPenMode(patCopy);
    const TRect16 outline{int16_t(frame.top + 3), int16_t(frame.left + 3), int16_t(frame.bottom - 3),
                          int16_t(frame.right - 3)};
    DrawThemeOutline(outline, state);
}
