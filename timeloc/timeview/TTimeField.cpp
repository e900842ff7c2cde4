#include "timeloc/timeview/TTimeField.h"

#include "astro/TFlowingTime.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/product/TProduct.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timeview/TEditTimeView.h"

namespace {
constexpr int16_t kInactiveTextColour = 2;
} // namespace

bool TimeFieldsIgnoreClicks()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->GetEditionLetter() == 'i';
}

TTimeField::TTimeField(const PaneSettings& pane, LCommander* superCommander, int16_t themeFont, bool lcd,
                       bool smallDigits)
    : TField(pane, superCommander), mThemeFont(themeFont), mLCD(lcd), mSmallDigits(smallDigits)
{
    mView = dynamic_cast<TEditTimeView*>(GetSuperView());
}

TTimeField::~TTimeField() = default;

void TTimeField::ClickSelf(MouseDownRecord& record)
{
    if (TimeFieldsIgnoreClicks())
        return;
    TSituation* situation = mView != nullptr ? mView->GetSituation() : nullptr;
    if (GetClickCount() >= 2) {
        TFlowingTime* time = situation != nullptr ? situation->GetFlowingTime() : nullptr;
        if (mView != nullptr && time != nullptr) {
            time->PostGoToNowAction(situation, true, false);
            SwitchTarget(mView->GetSuperCommander());
            mView->UpdateFieldValues();
        }
        return;
    }
    TTimeTracker tracker(record.localPoint, this, situation, this, kTimeFieldDeadBand);
    tracker.Track();
    if (!tracker.HasMoved())
        PlainClick(record);
}

void TTimeField::MouseWheelSelf(const TPoint16&, uint16_t, int16_t, int32_t steps)
{
    if (steps == 0)
        return;
    const bool changed = steps > 0 ? IncrementValue() : DecrementValue();
    if (mView == nullptr)
        return;
    if (changed)
        mView->ApplyFieldValues(true);
    mView->UpdateFieldValues();
    mView->Draw(nullptr);
    if (auto* scene = dynamic_cast<TScene*>(mView->GetScene()))
        scene->Refresh();
}

void TTimeField::DrawSelf()
{
    GetText(mDrawnText);
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    if (mLCD) {
        if (mSmallDigits)
            DrawSmallDigits(mDrawnText, frame, IsTarget());
        else
            DrawLargeDigits(mDrawnText, frame, IsTarget());
        return;
    }
    DrawFieldBackground();
    const bool lit = IsActiveAndVisible() && IsEnabledAndVisible();
    if (mView != nullptr && mView->DrawsFrame() && !lit)
        SetThemeTextColour(kInactiveTextColour, 32, true);
    DrawThemeText(mDrawnText, frame, mThemeFont, lit ? 1 : 8, -1, true, 0);
}

bool TTimeField::TextChanged()
{
    LStr255 now(mDrawnText);
    GetText(now);
    return LString::CompareBytes(now.Chars(), mDrawnText.Chars(), now.Length(), mDrawnText.Length()) != 0;
}
