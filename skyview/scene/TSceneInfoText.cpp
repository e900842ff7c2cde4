// What the on-screen information block asks of the sky view (its area, the object it names) and
// the print layout's printing state.
#include "skyview/scene/TScene.h"

#include "skyview/situation/TSituation.h"
#include "skyview/window/TBaseWindow.h"

#include <cmath>

void TScene::GetTextRect(TRect16& outRect) const
{
    GetLocalFrame16(outRect);
    outRect.top = int16_t(outRect.top + 10);
    outRect.left = int16_t(outRect.left + 10);
    outRect.bottom = int16_t(outRect.bottom - 10);
    outRect.right = int16_t(outRect.right - 10);
    const auto* window = dynamic_cast<const TBaseWindow*>(GetOwnerWindow());
    if (window != nullptr && window->GetWindowMode() == cmd_FullScreenWithMenu)
        outRect.top = int16_t(outRect.top + 30);
}

TSelection* TScene::GetShownSelection() const
{
    return mSituation != nullptr ? mSituation->GetSoleSelection() : nullptr;
}

void TScene::SetPrintFactors(double device, double page)
{
    const auto factor = [](double value) { return std::isfinite(value) && value > 0.0 ? value : 1.0; };
    mDeviceFactor = factor(device);
    mPageFactor = factor(page);
}

void TScene::SetPrintingState(bool printing, double scale)
{
    mRenderingCapture = printing;
    const double factor = printing ? scale : 1.0;
    SetPrintFactors(factor, factor);
}
