#include "timeloc/timestep/TTimeStepFields.h"

#include "astro/TTimeStep.h"
#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/product/TProduct.h"
#include "skyview/scene/TScene.h"
#include "timeloc/timestep/TTimeStepControl.h"
#include "ui/themes/ThemeColours.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int16_t kThemeFont = 999;
constexpr int16_t kInactiveTextColour = 2;
constexpr int16_t kDeadBand = 15;
constexpr int16_t kPixelsPerStep = 10;
constexpr int16_t kDateWords = 10021;

bool IsPavilion()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->GetEditionLetter() == 'i';
}

// The rate's name for the power of 1000 in force (1, 1e3, 1e6, 1e9 seconds per second).
void NameRatePower(TTimeStep& step)
{
    if (!step.mIsRate)
        return;
    int power = 0;
    for (double value = step.mValue; value >= 999.5 && power < 3; value /= 1000.0)
        ++power;
    step.mName.AssignResource(kDateWords, kRateUnitNameItems[power]);
}
} // namespace

// ---- TTimeStepField ----

TTimeStepField::TTimeStepField(const PaneSettings& pane, LCommander* superCommander) : TField(pane, superCommander)
{
    mControl = dynamic_cast<TTimeStepControl*>(GetSuperView());
}

TTimeStepField::~TTimeStepField() = default;

void TTimeStepField::MouseWheelSelf(const TPoint16&, uint16_t, int16_t, int32_t steps)
{
    // A turn of less than a notch carries no step.
    if (steps == 0)
        return;
    if (steps > 0)
        IncrementValue();
    else
        DecrementValue();
    if (mControl == nullptr)
        return;
    mControl->ApplyFieldValues(true);
    mControl->UpdateFieldValues();
    mControl->Refresh();
    if (auto* scene = dynamic_cast<TScene*>(mControl->GetScene()))
        scene->Refresh();
}

void TTimeStepField::DrawStepText(const LString& text, int16_t justification, bool singleLine)
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    const bool lit = IsActiveAndVisible() && IsEnabledAndVisible();
    if (mControl != nullptr && mControl->DrawsFrame() && !lit)
        SetThemeTextColour(kInactiveTextColour, 32, true);
    DrawThemeText(text, frame, kThemeFont, lit ? 1 : 8, justification, singleLine, singleLine ? 1 : 0);
}

// ---- TUnitField ----

TUnitField::~TUnitField() = default;

void TUnitField::ClickSelf(MouseDownRecord& record)
{
    if (IsPavilion() || mControl == nullptr)
        return;
    mControl->ClickStrip(record);
    // After the menu (also a dismissed one) the multiplier takes the keyboard.
    if (auto* multiplier = dynamic_cast<TMultiplierField*>(mControl->FindPaneByID(int32_t(FourCC("Fact")))))
        multiplier->TField::ClickSelf(record);
}

void TUnitField::DrawSelf()
{
    StColourSaver colours;
    RGBColor colour{0, 0, 0};
    if (mControl == nullptr || !mControl->DrawsFrame())
        GetThemeFieldTextColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
    LStr255 text;
    if (mControl != nullptr)
        text = mControl->GetShownStep().mName;
    DrawStepText(text, 0, true);
}

// ---- TMultiplierField ----

TMultiplierField::~TMultiplierField() = default;

void TMultiplierField::FormatMultiplier(double multiplier, LString& outText)
{
    char text[32];
    if (!std::isfinite(multiplier)) {
        outText.AssignCString("");
        return;
    }
    if (multiplier >= 10.0) {
        std::snprintf(text, sizeof text, "%.0f", std::trunc(multiplier));
    } else {
        std::snprintf(text, sizeof text, "%.1f", multiplier);
        const size_t length = std::char_traits<char>::length(text);
        if (length >= 2 && text[length - 1] == '0' && text[length - 2] == '.')
            text[length - 2] = 0;
    }
    outText.AssignCString(text);
}

void TMultiplierField::DrawSelf()
{
    StColourSaver colours;
    DrawFieldBackground();
    LStr255 text;
    if (mControl != nullptr)
        FormatMultiplier(mControl->GetShownStep().mMultiplier, text);
    DrawStepText(text, -1, false);
}

bool TMultiplierField::IncrementValue()
{
    if (mControl != nullptr)
        mControl->GetShownStep().Increase();
    return true;
}

bool TMultiplierField::DecrementValue()
{
    if (mControl != nullptr)
        mControl->GetShownStep().Decrease();
    return true;
}

bool TMultiplierField::AcceptCharacter(char character, bool startNew)
{
    if (mControl == nullptr || character < '0' || character > '9')
        return false;
    const int digit = character - '0';
    TTimeStep& step = mControl->GetShownStep();
    double next = digit;
    if (!startNew) {
        const double typed = 10.0 * std::trunc(step.mMultiplier) + digit;
        next = typed - 1000.0 * std::floor(typed / 1000.0);
    }
    step.mMultiplier = next == 0.0 ? 1.0 : next;
    return true;
}

void TMultiplierField::ClickSelf(MouseDownRecord& record)
{
    if (IsPavilion())
        return;
    RememberPressState();
    TTimeTracker tracker(record.localPoint, this, mControl != nullptr ? mControl->GetSituation() : nullptr, this,
                         kDeadBand);
    tracker.Track();
    if (!tracker.HasMoved())
        TField::ClickSelf(record);
}

void TMultiplierField::RememberPressState()
{
    if (mControl == nullptr)
        return;
    const TTimeStep& step = mControl->GetShownStep();
    mPressMultiplier = step.mMultiplier;
    mPressUnitValue = step.mValue;
    mPressIsRate = step.mIsRate;
}

void TMultiplierField::OnTrackerMoved(TTimeTracker&, int16_t distance)
{
    const int steps = std::abs(int(distance)) / kPixelsPerStep;
    if (mControl == nullptr)
        return;
    TTimeStep& step = mControl->GetShownStep();
    step.mMultiplier = mPressMultiplier;
    step.mValue = mPressUnitValue;
    // The restored power of 1000 carries its own name, whatever the last step made it.
    if (mPressIsRate && step.mIsRate)
        NameRatePower(step);
    for (int i = 1; i < steps; ++i) {
        if (distance > 0)
            step.Increase();
        else
            step.Decrease();
    }
    mControl->ApplyFieldValues(true);
    mControl->UpdateFieldValues();
    mControl->Draw(nullptr);
}

// ---- TUnitPopupHelper ----

TUnitPopupHelper::TUnitPopupHelper(TTimeStepControl* control) : TPopupHelper(0, false, nullptr), mControl(control) {}

void TUnitPopupHelper::BuildMenu(LMenu* menu)
{
    if (mControl != nullptr)
        mControl->FillStepMenu(menu);
}

bool TUnitPopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    return mControl != nullptr && mControl->ObeyStepCommand(command);
}
