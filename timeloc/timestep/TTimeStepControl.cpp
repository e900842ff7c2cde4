#include "timeloc/timestep/TTimeStepControl.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/SmallText.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/PaneArithmetic.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timestep/TTimeStepFields.h"
#include "timeloc/timestep/TTimeUnitDialog.h"
#include "timeloc/timestep/TimeUnits.h"
#include "ui/themes/ThemeHost.h"

#include <memory>

namespace {
constexpr int16_t kMenuTexts = 10162;
constexpr int16_t kRatesHeadingText = 1;
constexpr int16_t kUnitsHeadingText = 8;
constexpr int16_t kUnitDialogText = 9;
constexpr int16_t kAtTheEnd = 32760;
constexpr int16_t kThemeFont = 999;
constexpr int16_t kStripActiveItem = 8;
constexpr int16_t kStripInactiveItem = 9;
constexpr int16_t kStripWidth = 18;
constexpr int16_t kTimeKeys = 10090;
constexpr int16_t kFlowModeKey = 2;
constexpr int16_t kStepPrefixKey = 7;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kStepChoiceItem = 20;
constexpr int16_t kStepEditItem = 24;
constexpr int16_t kPremultipliedMode = 258;
constexpr double kRates[] = {1.0, 30.0, 300.0, 3000.0, 30000.0};

LStr255 StepPrefix() { return LStr255(kTimeKeys, kStepPrefixKey); }

TFlowingTime* TimeOf(TSituation* situation) { return situation != nullptr ? situation->GetFlowingTime() : nullptr; }

char EditionLetter()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetEditionLetter() : 0;
}

bool AlternateColours()
{
    const SThemeHost& host = GetThemeHost();
    return (host.redNightVision != nullptr && host.redNightVision()) || ThemeUsesAlternateColours();
}

void AddItem(LMenu& menu, LStr255 text, int32_t command, bool indented)
{
    if (indented)
        PrependIndent(text);
    menu.InsertItem(text, command, kAtTheEnd);
}

void AddUnits(LMenu& menu)
{
    for (size_t i = 0; i < gTimeUnitList.size(); ++i)
        AddItem(menu, gTimeUnitList[i]->mName, int32_t(2000 + i + 1), true);
}

void TakeUnit(TTimeStep& step, const TTimeStep& unit)
{
    step.mName = unit.mName;
    step.mValue = unit.mValue;
    step.mIsRate = unit.mIsRate;
    step.mMultiplier = unit.mMultiplier;
}

PaneSettings FieldPane(OSType id, int32_t left, int32_t top, int32_t width, int32_t height)
{
    PaneSettings pane;
    pane.paneID = int32_t(id);
    pane.width = SaturateTo16(width < 0 ? 0 : width);
    pane.height = SaturateTo16(height < 0 ? 0 : height);
    pane.visible = true;
    pane.enabled = true;
    pane.left = left;
    pane.top = top;
    pane.userCon = 0;
    pane.superView = kDefaultSuperView;
    return pane;
}

// Makes the control the default superview while its fields are made.
class StDefaultView {
public:
    explicit StDefaultView(LView* view) : mSaved(LView::GetDefaultView()) { LView::SetDefaultView(view); }
    ~StDefaultView() { LView::SetDefaultView(mSaved); }
    StDefaultView(const StDefaultView&) = delete;
    StDefaultView& operator=(const StDefaultView&) = delete;

private:
    LView* mSaved;
};
} // namespace

TTimeStepControl::TTimeStepControl(LStream* stream) : TFieldView(stream)
{
    if (stream == nullptr)
        return;
    if (stream->GetLength() - stream->GetMarker() < 2)
        ThrowError(err_ReadPastEnd, "the time-step control's record is shorter than its two bytes");
    stream->ReadBool();
    stream->ReadBool();
}

LRegisteredObject* TTimeStepControl::CreateFromStream(LStream* stream) { return new TTimeStepControl(stream); }

TTimeStepControl::~TTimeStepControl() { TSituation::GetSharedTime().RemoveListener(this); }

void TTimeStepControl::OnCreationComplete()
{
    TFieldView::OnCreationComplete();
    TSituation::GetSharedTime().AddListener(this);
    TRect16 frame{};
    GetFrameInLocal(frame);
    int16_t active = 0, inactive = 0, popup = 0;
    GetStripTextureInfo(active, inactive, popup);
    const TPoint16 size = GetThemeTextSize(LStr255("999"), nullptr, kThemeFont, 1);
    const TProduct* product = GetProduct(true);
    const int16_t top = mDrawsFrame ? SaturateTo16(int32_t(frame.bottom) - 5 - size.v)
                                    : (product != nullptr ? product->GetTimeGroupGap() : int16_t(10));
    const int16_t left = SaturateTo16(int32_t(frame.left) + 5);
    StDefaultView inside(this);
    auto* multiplier = new TMultiplierField(FieldPane(FourCC("Fact"), left, top, size.h, size.v), this);
    multiplier->CompleteCreation();
    ApplyFieldsHelpText(*multiplier);
    const int16_t unitLeft = SaturateTo16(int32_t(left) + size.h + (mDrawsFrame ? 4 : 5));
    const int32_t unitWidth = int32_t(frame.right) - unitLeft - popup - 4;
    auto* unit = new TUnitField(FieldPane(FourCC("Kind"), unitLeft, top, unitWidth, size.v), this);
    unit->CompleteCreation();
    ApplyFieldsHelpText(*unit);
}

void TTimeStepControl::DrawSelf()
{
    if (mDrawsFrame) {
        TFieldView::DrawSelf();
        return;
    }
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    LStr255 leftName, middleName, rightName;
    TButtonImage* left = GetInterfaceImageTexture(12, leftName);
    TButtonImage* middle = GetInterfaceImageTexture(13, middleName);
    const int16_t rightNumber = !mHasStrip ? 14 : AlternateColours() ? 16 : 15;
    TButtonImage* right = GetInterfaceImageTexture(rightNumber, rightName);
    DrawThemeThreeImages(left, leftName, middle, middleName, right, rightName, frame, true, kPremultipliedMode);
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    DrawExtras();
}

void TTimeStepControl::GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth)
{
    outActive = kStripActiveItem;
    outInactive = kStripInactiveItem;
    outWidth = kStripWidth;
}

void TTimeStepControl::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() == msg_TimeStepChanged) {
        UpdateFieldValues();
        Refresh();
        return;
    }
    TFieldView::ListenToMessage(message);
}

void TTimeStepControl::SetScene(LayerScene* scene)
{
    TFieldView::SetScene(scene);
    UpdateFieldValues();
    Refresh();
}

void TTimeStepControl::UpdateFieldValues()
{
    if (TFlowingTime* time = TimeOf(GetSituation()))
        mShownStep = time->GetTimeStep();
}

void TTimeStepControl::ReadFieldValues(TValueList* values)
{
    if (values != nullptr)
        mShownStep.ReadValueList(*values, StepPrefix(), LStr255());
}

void TTimeStepControl::ClickStrip(MouseDownRecord&)
{
    PrepareDrawing();
    int16_t active = 0, inactive = 0, popup = 0;
    GetStripTextureInfo(active, inactive, popup);
    TRect16 frame{};
    GetFrameInLocal(frame);
    InsetRect(frame, 3, 3);
    TUnitPopupHelper helper(this);
    helper.Popup(this, TPoint16{frame.top, SaturateTo16(int32_t(frame.right) - popup)});
}

void TTimeStepControl::FillStepMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    AddItem(*menu, LStr255(kMenuTexts, kRatesHeadingText), cmd_RatesHeading, false);
    menu->DisableItem(menu->IndexOfCommand(cmd_RatesHeading));
    for (int i = 0; i < 5; ++i)
        AddItem(*menu, LStr255(kMenuTexts, int16_t(2 + i)), cmd_RateX1 + i, true);
    if (!gTimeUnitList.empty()) {
        AddItem(*menu, LStr255("-("), 0, false);
        AddItem(*menu, LStr255(kMenuTexts, kUnitsHeadingText), cmd_UnitsHeading, false);
        menu->DisableItem(menu->IndexOfCommand(cmd_UnitsHeading));
        AddUnits(*menu);
    }
    const TProduct* product = GetProduct(true);
    if (product != nullptr && product->HasAdvancedFeatures() && product->GetEditionLetter() != 'i') {
        AddItem(*menu, LStr255("-("), 0, false);
        AddItem(*menu, LStr255(kMenuTexts, kUnitDialogText), cmd_TimeUnitDialog, false);
    }
}

bool TTimeStepControl::ObeyStepCommand(int32_t command)
{
    TSituation* situation = GetSituation();
    if (situation == nullptr)
        return false;
    if (command == cmd_TimeUnitDialog) {
        TTimeUnitDialog::Open();
        return false;
    }
    bool rateChosen = false;
    bool stopTime = false;
    if (command >= cmd_RateX1 && command <= cmd_RateX30000) {
        mShownStep.SetScaledMultiplier(kRates[command - cmd_RateX1]);
        rateChosen = true;
    } else if (command >= cmd_FirstTimeUnit && size_t(command - 2000) <= gTimeUnitList.size()) {
        TakeUnit(mShownStep, *gTimeUnitList[size_t(command - cmd_FirstTimeUnit)]);
        stopTime = EditionLetter() != 'i';
    } else {
        return false;
    }
    int16_t mode = 0;
    if (TFlowingTime* time = TimeOf(situation)) {
        if (rateChosen && time->GetFlowMode() == kFlowStopped)
            mode = kFlowForward;
        else if (stopTime)
            mode = kFlowStopped;
    }
    PostShownStep(mode, kStepChoiceItem, false);
    return true;
}

void TTimeStepControl::ApplyFieldValues(bool)
{
    TFlowingTime* time = TimeOf(GetSituation());
    if (time == nullptr)
        return;
    PostShownStep(time->GetFlowMode(), kStepChoiceItem, true);
}

void TTimeStepControl::PostShownStep(int16_t flowMode, int16_t undoItem, bool markModified)
{
    TSituation* situation = GetSituation();
    TFlowingTime* time = TimeOf(situation);
    if (time == nullptr)
        return;
    auto change = std::make_unique<TValueList>(true, 2);
    mShownStep.WriteValueList(*change, StepPrefix(), LStr255());
    if (flowMode != 0)
        change->SetShortRes(kTimeKeys, kFlowModeKey, flowMode, false);
    auto before = std::make_unique<TValueList>(true, 2);
    time->WriteValueList(*before);
    situation->ApplyValuesUndoableByIds(change, kUndoTexts, undoItem, false, false, std::move(before));
    if (markModified)
        situation->SetModified(true);
}

void TTimeStepControl::OnPutOnDuty(LCommander* newTarget)
{
    TFieldView::OnPutOnDuty(newTarget);
    if (TFlowingTime* time = TimeOf(GetSituation()))
        mDutyStartStep = time->GetTimeStep();
}

void TTimeStepControl::OnTakenOffDuty()
{
    TFieldView::OnTakenOffDuty();
    TSituation* situation = GetSituation();
    TFlowingTime* time = TimeOf(situation);
    if (time == nullptr || time->GetTimeStep() == mDutyStartStep)
        return;
    situation->SubmitAction(new TTimeStepAction(*situation, mDutyStartStep, kUndoTexts, kStepEditItem, true));
}

// ---- TDiscreetOnlyTimeStepControl ----

LRegisteredObject* TDiscreetOnlyTimeStepControl::CreateFromStream(LStream* stream)
{
    return new TDiscreetOnlyTimeStepControl(stream);
}

void TDiscreetOnlyTimeStepControl::OnCreationComplete()
{
    TTimeStepControl::OnCreationComplete();
    if (!gTimeUnitList.empty())
        TakeUnit(mShownStep, *gTimeUnitList.front());
}

void TDiscreetOnlyTimeStepControl::FillStepMenu(LMenu* menu)
{
    if (menu != nullptr)
        AddUnits(*menu);
}
