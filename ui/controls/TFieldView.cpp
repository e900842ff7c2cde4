#include "ui/controls/TFieldView.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LTabGroup.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "platform/win32/WinGdi.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeHost.h"

namespace {
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kStripClickMargin = 6;
constexpr int16_t kFrameInset = 3;
constexpr int16_t kWhiteBrush = -2;
constexpr int16_t kButtonFaceBrush = 52;
constexpr int32_t kCopyMode = 0;

FieldTickReader sTickReader = nullptr;

bool EditionIsPavilion()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->GetEditionLetter() == 'i';
}

TFlowingTime* FlowingTimeOf(TSituation* situation)
{
    return situation != nullptr ? situation->GetFlowingTime() : nullptr;
}

TSituation* SituationOf(LayerScene* scene)
{
    auto* sky = dynamic_cast<TScene*>(scene);
    return sky != nullptr ? sky->GetSituation() : nullptr;
}

RGBColor SystemColourOf(int index)
{
    const COLORREF c = GetSysColor(index);
    return RGBColor{uint16_t(GetRValue(c) * 257), uint16_t(GetGValue(c) * 257), uint16_t(GetBValue(c) * 257)};
}
} // namespace

void SetFieldTickReader(FieldTickReader reader) { sTickReader = reader; }

uint32_t FieldTicks() { return sTickReader != nullptr ? sTickReader() : TickCount(); }

// ---- TFieldView ----

TFieldView::TFieldView(LStream* stream) : LView(stream), LCommander()
{
    if (stream == nullptr)
        return;
    if (stream->GetLength() - stream->GetMarker() < 2)
        ThrowError(err_ReadPastEnd, "the field view record is shorter than 2 bytes");
    mDrawsFrame = stream->ReadBool();
    mHasStrip = stream->ReadBool();
}

TFieldView::~TFieldView()
{
    if (TFlowingTime* time = FlowingTimeOf(GetSituation()))
        time->RemoveListener(this);
    if (mSituation != nullptr)
        mSituation->RemoveListener(this);
}

void TFieldView::ClickSelf(MouseDownRecord& record)
{
    int16_t width = 0;
    GetStripTexture(IsActiveAndVisible(), width);
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    frame.left = int16_t(frame.right - width - kStripClickMargin);
    if (PointInRect(record.localPoint, frame))
        ClickStrip(record);
}

void TFieldView::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TRect16 frame{};
    if (mDrawsFrame && GetFrameInLocal(frame)) {
        const bool lit = IsActiveAndVisible() && IsEnabledAndVisible();
        ApplyColours();
        ApplyThemeBackground(true);
        port.EraseRect(FRect(frame));
        TRect16 inset = frame;
        InsetRect(inset, kFrameInset, kFrameInset);
        int16_t width = 0;
        TButtonImage* strip = nullptr;
        TRect16 stripRect{};
        if (mHasStrip) {
            strip = GetStripTexture(IsActiveAndVisible(), width);
            stripRect = TRect16{int16_t(inset.top - 1), int16_t(inset.right - width), int16_t(inset.bottom + 1),
                                inset.right};
        }
        TRect16 outline = inset;
        if (width > 0)
            outline.right = int16_t(inset.right - width + 1);
        SetThemeBackground(kWhiteBrush, 32, true);
        port.EraseRect(FRect(outline));
        stripRect.top = int16_t(stripRect.top + 1);
        outline.bottom = int16_t(outline.bottom + 1);
        SetThemeBackground(kButtonFaceBrush, 32, true);
        auto drawOutlineAndStrip = [&] {
            DrawThemeOutline(outline, lit ? 1 : 0);
            if (strip != nullptr && mHasStrip)
                strip->DrawInRect(stripRect, kCopyMode, 1.0f);
        };
        if (mShowsFocus) {
            drawOutlineAndStrip();
            DrawThemeFocusFrame(inset, true);
        } else {
            DrawThemeFocusFrame(inset, false);
            drawOutlineAndStrip();
        }
    }
    port.SetForeColour(RGBColor{0, 0, 0});
    DrawExtras();
}

void TFieldView::OnActivated()
{
    Refresh();
    LView::OnActivated();
}

void TFieldView::OnDeactivated()
{
    Refresh();
    LView::OnDeactivated();
}

void TFieldView::OnEnabled()
{
    Refresh();
    LView::OnEnabled();
}

void TFieldView::OnDisabled()
{
    Refresh();
    LView::OnDisabled();
}

void TFieldView::OnPutOnDuty(LCommander* newTarget)
{
    LCommander::OnPutOnDuty(newTarget);
    mShowsFocus = GetUserValue() == 0;
    Refresh();
}

void TFieldView::OnTakenOffDuty()
{
    mShowsFocus = false;
    Refresh();
}

void TFieldView::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    if (code != msg_FieldStepUp && code != msg_FieldStepDown)
        return;
    if (TField* field = GetTargetField()) {
        const bool changed = code == msg_FieldStepUp ? field->IncrementValue() : field->DecrementValue();
        if (changed)
            ApplyFieldValues(false);
    }
    UpdateFieldValues();
    Draw(nullptr);
}

void TFieldView::SetScene(LayerScene* scene)
{
    mSituation = nullptr;
    if (scene == GetScene())
        return;
    if (TFlowingTime* time = FlowingTimeOf(SituationOf(GetScene())))
        time->RemoveListener(this);
    if (TFlowingTime* time = FlowingTimeOf(SituationOf(scene)))
        time->AddListener(this);
    TSceneAssociationMixin::SetScene(scene);
}

void TFieldView::SetSituation(TSituation* situation)
{
    if (GetScene() != nullptr)
        return;
    if (mSituation != nullptr) {
        if (TFlowingTime* time = FlowingTimeOf(mSituation))
            time->RemoveListener(this);
        mSituation->RemoveListener(this);
    }
    if (situation != nullptr) {
        if (TFlowingTime* time = FlowingTimeOf(situation))
            time->AddListener(this);
        situation->AddListener(this);
    }
    mSituation = situation;
}

TSituation* TFieldView::GetSituation()
{
    if (GetScene() != nullptr) {
        mSituation = nullptr;
        return SituationOf(GetScene());
    }
    return mSituation;
}

void TFieldView::ClickStrip(MouseDownRecord&) {}

void TFieldView::DrawExtras() {}

TButtonImage* TFieldView::GetStripTexture(bool active, int16_t& outWidth)
{
    int16_t activeIndex = kNoStripPicture;
    int16_t inactiveIndex = kNoStripPicture;
    outWidth = 0;
    GetStripTextureInfo(activeIndex, inactiveIndex, outWidth);
    if (outWidth == 0 || activeIndex == kNoStripPicture)
        return nullptr;
    std::unique_ptr<TButtonImage>& slot = active ? mActiveStrip : mInactiveStrip;
    if (slot == nullptr)
        slot = MakeButtonImage();
    if (slot == nullptr)
        return nullptr;
    if (slot->IsLoaded())
        return slot.get();
    PrepareDrawing();
    slot->LoadByName(LStr255(kImageFileList, active ? activeIndex : inactiveIndex));
    return slot.get();
}

void TFieldView::GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth)
{
    outActive = kNoStripPicture;
    outInactive = kNoStripPicture;
    outWidth = 0;
}

void TFieldView::SetFieldsHelpText(int16_t listId, int16_t index)
{
    mFieldsHelpList = listId;
    mFieldsHelpIndex = index;
    for (LPane* pane : GetSubPanes())
        if (dynamic_cast<TField*>(pane) != nullptr)
            ApplyFieldsHelpText(*pane);
}

void TFieldView::ApplyFieldsHelpText(LPane& field) const
{
    if (mFieldsHelpList != 0x7FFF && mFieldsHelpIndex != 0x7FFF)
        field.SetHelpText(mFieldsHelpList, mFieldsHelpIndex);
}

TField* TFieldView::GetTargetField() const
{
    auto* field = dynamic_cast<TField*>(LCommander::GetTarget());
    return field != nullptr && field->GetOwner() == this ? field : nullptr;
}

// ---- TField ----

TField::TField(const PaneSettings& pane, LCommander* superCommander)
    : LPane(pane), LCommander(superCommander), mLastKeyTicks(FieldTicks())
{
    mOwner = dynamic_cast<TFieldView*>(GetSuperView());
    if (mOwner != nullptr)
        mOwner->ApplyFieldsHelpText(*this);
}

TField::~TField() = default;

void TField::ClickSelf(MouseDownRecord&)
{
    if (EditionIsPavilion())
        return;
    SwitchTarget(this);
    mLastKeyTicks -= kFieldTypingPauseTicks;
}

void TField::AdjustCursorSelf(const TPoint16&, const FrameworkEvent&, RgnHandle)
{
    if (EditionIsPavilion())
        return;
    if (CursHandle cursor = GetCursor(kFieldCursorID))
        MacSetCursor(*cursor);
}

bool TField::DoCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case cmd_TabGroupAcceptsFocus: return IsEnabledAndVisible();
    case cmd_FieldStepUp: AfterStep(IncrementValue(), false); return true;
    case cmd_FieldStepDown: AfterStep(DecrementValue(), false); return true;
    default: return LCommander::DoCommand(command, ioParam);
    }
}

void TField::AfterStep(bool changed, bool drawAtOnce)
{
    if (mOwner == nullptr)
        return;
    if (changed)
        mOwner->ApplyFieldValues(true);
    mOwner->UpdateFieldValues();
    if (drawAtOnce)
        mOwner->Draw(nullptr);
    else
        mOwner->Refresh();
}

bool TField::HandleKey(const FrameworkEvent& event)
{
    if ((event.modifiers & kModifierAlt) != 0)
        return false;
    const auto character = char(event.message & 0xFF);
    switch (character) {
    case 9: return LCommander::HandleKey(event);
    case 13:
    case 27:
        if (mOwner != nullptr) {
            SwitchTarget(mOwner->GetSuperCommander());
            mOwner->ApplyFieldValues(true);
            mOwner->UpdateFieldValues();
            mOwner->Refresh();
        }
        return true;
    case 28:
    case 29:
        if (auto* group = dynamic_cast<LTabGroup*>(GetSuperCommander()))
            group->RotateTarget(character == 28);
        return false;
    case 30:
    case '+': AfterStep(IncrementValue(), true); return true;
    case 31:
    case '-': AfterStep(DecrementValue(), true); return true;
    default: break;
    }
    const uint32_t now = FieldTicks();
    const bool startNew = now - mLastKeyTicks >= kFieldTypingPauseTicks;
    const bool accepted = AcceptCharacter(character, startNew);
    mLastKeyTicks = FieldTicks();
    if (!accepted)
        return LCommander::HandleKey(event);
    if (mOwner != nullptr) {
        mOwner->ApplyFieldValues(false);
        mOwner->UpdateFieldValues();
        mOwner->Refresh();
    }
    return false;
}

void TField::OnBecameTarget()
{
    LCommander::OnBecameTarget();
    if (mOwner != nullptr)
        mOwner->UpdateFieldValues();
    Refresh();
}

void TField::OnStoppedBeingTarget()
{
    LCommander::OnStoppedBeingTarget();
    Refresh();
}

bool TField::IncrementValueAlt() { return IncrementValue(); }

bool TField::DecrementValueAlt() { return DecrementValue(); }

namespace {
// One digit strip: large or small, highlighted or not, alternate colours or not.
TButtonImage* DigitStrip(bool large, bool highlighted, LString& outName)
{
    const SThemeHost& host = GetThemeHost();
    const bool alternate = (host.redNightVision != nullptr && host.redNightVision()) || ThemeUsesAlternateColours();
    const int16_t first = large ? 17 : 21;
    const int16_t number = int16_t(first + (alternate ? 2 : 0) + (highlighted ? 1 : 0));
    return GetInterfaceImageTexture(number, outName);
}

void DrawDigits(const LString& text, const TRect16& rect, bool highlighted, bool large)
{
    const int16_t step = large ? 14 : 9;
    const int16_t cellWidth = large ? 13 : 7;
    int32_t slotLeft = rect.right - step;
    for (int i = text.Length(); i >= 1 && slotLeft >= 0; --i, slotLeft -= step) {
        const unsigned char c = text[uint8_t(i)];
        int16_t cell = -1;
        if (c >= '0' && c <= '9')
            cell = int16_t(c - '0');
        else if (c == ' ' && large)
            cell = 10;
        if (cell < 0)
            continue;
        LStr255 name;
        TButtonImage* strip = DigitStrip(large, highlighted, name);
        DrawImageStripCell(strip, name, cell, cellWidth, TPoint16{rect.top, int16_t(slotLeft)}, kCopyMode);
    }
}
} // namespace

void TField::DrawLargeDigits(const LString& text, const TRect16& rect, bool highlighted)
{
    DrawDigits(text, rect, highlighted, true);
}

void TField::DrawSmallDigits(const LString& text, const TRect16& rect, bool highlighted)
{
    DrawDigits(text, rect, highlighted, false);
}

void TField::DrawFieldBackground()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TRect16 frame{};
    GetFrameInLocal(frame);
    const bool framed = mOwner != nullptr && mOwner->DrawsFrame();
    RGBColor text{0, 0, 0};
    if (framed && IsTarget()) {
        const bool active = IsActiveAndVisible();
        SetThemePenColour(active ? -3 : -4);
        if (active) {
            port.PaintRect(FRect(frame));
        } else {
            port.MoveTo(frame.left, frame.top);
            port.LineTo(frame.right, frame.top);
            port.MoveTo(frame.left, frame.bottom);
            port.LineTo(frame.right, frame.bottom);
        }
        text = SystemColourOf(COLOR_HIGHLIGHTTEXT);
    } else if (framed) {
        EraseWithBackground(frame);
        SetThemeBackground(kWhiteBrush, 32, true);
        port.EraseRect(FRect(frame));
    } else if (IsTarget()) {
        GetThemeTargetFieldTextColour(text);
    } else {
        GetThemeFieldTextColour(text);
    }
    port.SetForeColour(text);
    port.MoveTo(frame.left + 2, frame.bottom - 2);
}
