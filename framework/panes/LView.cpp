// The view: sub-panes, the image and its port origin, state propagation, geometry, drawing,
// printing and hit testing.

#include "framework/panes/LView.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/panes/OffscreenOrigin.h"
#include "framework/panes/PaneArithmetic.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"

#include <algorithm>

LView* LView::sDefaultView = nullptr;
LView* LView::sFocusView = nullptr;

int16_t PortOriginForImageLocation(int32_t imageLocation)
{
    const int64_t c = -int64_t(imageLocation);
    if (c > 16384)
        return int16_t(c & 16383);
    if (c < -32768)
        return -32768;
    return int16_t(c);
}

LView::LView()
{
    ViewSettings settings;
    settings.scrollUnitH = 1;
    settings.scrollUnitV = 1;
    InitView(settings);
}

LView::LView(const PaneSettings& pane, const ViewSettings& view) : LPane(pane)
{
    InitView(view);
    sDefaultView = this;
}

namespace {

ViewSettings ReadViewSettings(LStream* stream)
{
    ViewSettings settings;
    if (stream != nullptr)
        stream->ReadViewInfo(settings);
    return settings;
}

} // namespace

LView::LView(LStream* stream) : LPane(stream)
{
    InitView(ReadViewSettings(stream));
    sDefaultView = this;
}

LRegisteredObject* LView::CreateFromStream(LStream* stream)
{
    return new LView(stream);
}

void LView::InitView(const ViewSettings& settings)
{
    mImageSize = SPoint32{settings.imageWidth, settings.imageHeight};
    mScrollUnit = SPoint32{std::max(settings.scrollUnitH, 1), std::max(settings.scrollUnitV, 1)};
    mReconcile = settings.reconcileOverhang == 1;
    mImageLocation = SPoint32{};
    mPortOrigin = TPoint16{};
    mRevealedRect = TRect16{};
    if (mUpdateRegion == nullptr)
        mUpdateRegion = NewRgn();
    CalcPortOrigin();
    ScrollImageTo(settings.scrollPosH, settings.scrollPosV, false);
    CalcRevealedRect();
}

LView::~LView()
{
    DeleteAllSubPanes();
    if (mUpdateRegion != nullptr)
        DisposeRgn(mUpdateRegion);
    mUpdateRegion = nullptr;
    ForgetFocus(this);
    if (sDefaultView == this)
        sDefaultView = nullptr;
}

void LView::DeleteAllSubPanes()
{
    while (!mSubPanes.empty()) {
        LPane* pane = mSubPanes.back();
        mSubPanes.pop_back();
        delete pane;
    }
}

void LView::ForgetFocus(LView* view)
{
    if (view == nullptr || view == sFocusView)
        sFocusView = nullptr;
}

// ---- Sub-panes ----

void LView::AddSubPane(LPane* pane)
{
    mSubPanes.push_back(pane);
}

void LView::RemoveSubPane(LPane* pane)
{
    auto it = std::find(mSubPanes.begin(), mSubPanes.end(), pane);
    if (it != mSubPanes.end())
        mSubPanes.erase(it);
}

void LView::OrientSubPane(LPane* pane)
{
    if (mEnabled == TriState::On)
        pane->OnSuperEnabled();
    else
        pane->OnSuperDisabled();
    if (mActive == TriState::On)
        pane->OnSuperActivated();
    else
        pane->OnSuperDeactivated();
    if (mVisible == TriState::On)
        pane->OnSuperShown();
    else
        pane->OnSuperHidden();
}

void LView::ExpandSubPane(LPane* pane, bool horizontal, bool vertical)
{
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    int32_t h = 0;
    int32_t v = 0;
    pane->GetFrameLocation(h, v);
    h = SaturateTo32(int64_t(h) - mFrameH);
    v = SaturateTo32(int64_t(v) - mFrameV);
    if (horizontal) {
        h = 0;
        width = mFrameWidth;
    }
    if (vertical) {
        v = 0;
        height = mFrameHeight;
    }
    pane->MoveToInSuperFrame(h, v, false);
    pane->SetFrameSize(width, height, false);
}

void LView::CreateNativeWindow()
{
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->CreateNativeWindow();
}

void LView::CompleteCreation()
{
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->CompleteCreation();
    if (mSuperView != nullptr)
        mSuperView->OrientSubPane(this);
    if (ExecuteAttachments(msg_FinishCreate, this))
        OnCreationComplete();
}

const LPane* LView::FindPaneByIDConst(int32_t id) const
{
    if (mPaneID == id)
        return this;
    for (LPane* pane : mSubPanes)
        if (LPane* found = pane->FindPaneByID(id))
            return found;
    return nullptr;
}

LPane* LView::FindPaneByID(int32_t id)
{
    return const_cast<LPane*>(FindPaneByIDConst(id));
}

int32_t LView::GetValueForPaneID(int32_t id) const
{
    const LPane* pane = FindPaneByIDConst(id);
    return pane != nullptr ? pane->GetValue() : 0;
}

void LView::SetValueForPaneID(int32_t id, int32_t value)
{
    if (LPane* pane = FindPaneByID(id))
        pane->SetValue(value);
}

LString& LView::GetTextForPaneID(int32_t id, LString& ioText) const
{
    if (const LPane* pane = FindPaneByIDConst(id))
        pane->GetText(ioText);
    return ioText;
}

void LView::SetTextForPaneID(int32_t id, const LString& text)
{
    if (LPane* pane = FindPaneByID(id))
        pane->SetText(text);
}

// ---- States ----

void LView::Show()
{
    LPane::Show();
    if (mVisible == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperShown();
}

void LView::OnSuperShown()
{
    LPane::OnSuperShown();
    if (mVisible == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperShown();
}

void LView::Hide()
{
    const bool wasOn = mVisible == TriState::On;
    LPane::Hide();
    if (wasOn)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperHidden();
}

void LView::OnSuperHidden()
{
    if (mVisible != TriState::On)
        return;
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->OnSuperHidden();
    LPane::OnSuperHidden();
}

void LView::Activate()
{
    LPane::Activate();
    if (mActive == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperActivated();
}

void LView::OnSuperActivated()
{
    LPane::OnSuperActivated();
    if (mActive == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperActivated();
}

void LView::Deactivate()
{
    if (mActive == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperDeactivated();
    LPane::Deactivate();
}

void LView::OnSuperDeactivated()
{
    if (mActive != TriState::On)
        return;
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->OnSuperDeactivated();
    LPane::OnSuperDeactivated();
}

void LView::Enable()
{
    LPane::Enable();
    if (mEnabled == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperEnabled();
}

void LView::OnSuperEnabled()
{
    LPane::OnSuperEnabled();
    if (mEnabled == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperEnabled();
}

void LView::Disable()
{
    if (mEnabled == TriState::On)
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->OnSuperDisabled();
    LPane::Disable();
}

void LView::OnSuperDisabled()
{
    if (mEnabled != TriState::On)
        return;
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->OnSuperDisabled();
    LPane::OnSuperDisabled();
}

// ---- Geometry ----

void LView::CalcRevealedRect()
{
    TRect16 frame;
    if (!GetFrameInPort(frame)) {
        mRevealedRect = TRect16{};
        return;
    }
    if (mSuperView != nullptr) {
        TRect16 cut;
        frame.SetIntersection(mSuperView->GetRevealedRectangle(), cut);
        if (cut.left >= cut.right || cut.top >= cut.bottom)
            cut = TRect16{};
        mRevealedRect = cut;
    } else {
        mRevealedRect = frame;
    }
}

bool LView::GetRevealedRect(TRect16& outRect, bool evenIfHidden) const
{
    if (mVisible != TriState::On && !evenIfHidden)
        return false;
    outRect = mRevealedRect;
    return mRevealedRect.left < mRevealedRect.right && mRevealedRect.top < mRevealedRect.bottom;
}

void LView::UpdateRevealed()
{
    CalcRevealedRect();
    for (LPane* pane : mSubPanes)
        pane->UpdateRevealed();
}

void LView::FollowSuperResize(int16_t dw, int16_t dh, bool refresh)
{
    LPane::FollowSuperResize(dw, dh, refresh);
    UpdateRevealed();
}

void LView::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    LPane::ResizeBy(dw, dh, refresh);
    CalcRevealedRect();
    ForgetFocus(this);
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->FollowSuperResize(dw, dh, refresh);
    ReconcileFrameAndImage(refresh);
}

void LView::MoveBy(int32_t dh, int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0)
        return;
    if (refresh)
        Refresh();
    mImageLocation.h = SaturatingAdd32(mImageLocation.h, dh);
    mImageLocation.v = SaturatingAdd32(mImageLocation.v, dv);
    mFrameH = SaturatingAdd32(mFrameH, dh);
    mFrameV = SaturatingAdd32(mFrameV, dv);
    CalcPortOrigin();
    CalcRevealedRect();
    ForgetFocus(this);
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->MoveBy(dh, dv, false);
    if (refresh)
        Refresh();
    SyncNativeWindow(refresh);
}

void LView::WriteGeometry(LStream& stream) const
{
    LPane::WriteGeometry(stream);
    stream.WriteSInt32(mImageLocation.h);
    stream.WriteSInt32(mImageLocation.v);
    for (LPane* pane : mSubPanes)
        pane->WriteGeometry(stream);
}

void LView::ReadGeometry(LStream& stream)
{
    LPane::ReadGeometry(stream);
    mImageLocation.h = stream.ReadSInt32();
    mImageLocation.v = stream.ReadSInt32();
    CalcPortOrigin();
    CalcRevealedRect();
    ForgetFocus(this);
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->ReadGeometry(stream);
}

void LView::GetImageSize(SPoint32& outSize) const { outSize = mImageSize; }

void LView::GetScrollPosition(SPoint32& outPosition) const
{
    outPosition = SPoint32{SaturateTo32(int64_t(mFrameH) - mImageLocation.h),
                           SaturateTo32(int64_t(mFrameV) - mImageLocation.v)};
}

void LView::CalcPortOrigin()
{
    mPortOrigin = TPoint16{PortOriginForImageLocation(mImageLocation.v),
                           PortOriginForImageLocation(mImageLocation.h)};
}

void LView::GetPortOrigin(TPoint16& outOrigin) const { outOrigin = mPortOrigin; }

// ---- Coordinates ----

void LView::PortToLocalPoint(TPoint16& ioPoint) const
{
    ioPoint.h = int16_t(uint16_t(ioPoint.h) + uint16_t(mPortOrigin.h));
    ioPoint.v = int16_t(uint16_t(ioPoint.v) + uint16_t(mPortOrigin.v));
}

void LView::LocalToPortPoint(TPoint16& ioPoint) const
{
    ioPoint.h = int16_t(uint16_t(ioPoint.h) - uint16_t(mPortOrigin.h));
    ioPoint.v = int16_t(uint16_t(ioPoint.v) - uint16_t(mPortOrigin.v));
}

void LView::ImageToLocalPoint(const SPoint32& image, TPoint16& outLocal) const
{
    outLocal.h = int16_t(uint32_t(image.h) + uint32_t(mPortOrigin.h) + uint32_t(mImageLocation.h));
    outLocal.v = int16_t(uint32_t(image.v) + uint32_t(mPortOrigin.v) + uint32_t(mImageLocation.v));
}

void LView::LocalToImagePoint(const TPoint16& local, SPoint32& outImage) const
{
    outImage.h = SaturateTo32(int64_t(local.h) - mPortOrigin.h - mImageLocation.h);
    outImage.v = SaturateTo32(int64_t(local.v) - mPortOrigin.v - mImageLocation.v);
}

void LView::LocalToImageRect(const TRect16& local, TRect32& outImage) const
{
    SPoint32 topLeft;
    SPoint32 bottomRight;
    LocalToImagePoint(TPoint16{local.top, local.left}, topLeft);
    LocalToImagePoint(TPoint16{local.bottom, local.right}, bottomRight);
    outImage.top = topLeft.v;
    outImage.left = topLeft.h;
    outImage.bottom = bottomRight.v;
    outImage.right = bottomRight.h;
}

void LView::ImageToLocalRect(const TRect32& image, TRect16& outLocal) const
{
    TPoint16 topLeft;
    TPoint16 bottomRight;
    ImageToLocalPoint(SPoint32{image.left, image.top}, topLeft);
    ImageToLocalPoint(SPoint32{image.right, image.bottom}, bottomRight);
    outLocal = TRect16{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

bool LView::ImagePointIsInFrame(int32_t h, int32_t v) const
{
    return ContainsPoint(SaturateTo32(int64_t(h) + mImageLocation.h),
                         SaturateTo32(int64_t(v) + mImageLocation.v));
}

bool LView::ImageRectIntersectsFrame(int32_t left, int32_t top, int32_t right,
                                     int32_t bottom) const
{
    const int64_t frameRight = int64_t(mFrameH) + mFrameWidth;
    const int64_t frameBottom = int64_t(mFrameV) + mFrameHeight;
    return int64_t(left) + mImageLocation.h < frameRight &&
           int64_t(top) + mImageLocation.v < frameBottom &&
           int64_t(right) + mImageLocation.h > mFrameH &&
           int64_t(bottom) + mImageLocation.v > mFrameV;
}

void LView::GetMouseLocation(TPoint16& outPoint) const
{
    POINT cursor{};
    GetCursorPos(&cursor);
    if (HWND host = GetParentHWND())
        ScreenToClient(host, &cursor);
    outPoint = TPoint16{SaturateTo16(cursor.y), SaturateTo16(cursor.x)};
    PortToLocalPoint(outPoint);
}

RgnHandle LView::GetLocalUpdateRegion() const
{
    RgnHandle region = NewRgn();
    CopyRgn(mUpdateRegion, region);
    OffsetRgn(region, mPortOrigin.h, mPortOrigin.v);
    return region;
}

// ---- Drawing ----

bool LView::SelectAsPort()
{
    const bool selected = mSuperView != nullptr && mSuperView->SelectAsPort();
    TCorvaneGDI::Instance().SetPortToPane(this);
    return selected;
}

TPortRenderer* LView::FindAncestorContext() const
{
    return mSuperView != nullptr ? mSuperView->FindAncestorContext() : nullptr;
}

bool LView::PrepareDrawing(LPane*)
{
    const bool result = mRevealedRect.left < mRevealedRect.right;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetOpenGLRenderer(nullptr);
    if (sFocusView == this) {
        port.SetPortToPane(this);
    } else if (SelectAsPort()) {
        const TPoint16 shift = GetOffscreenDrawingShift(port.GetDC());
        SetOrigin(int16_t(mPortOrigin.h + shift.h), int16_t(mPortOrigin.v + shift.v));
        TRect16 clip = mRevealedRect;
        PortToLocalRect(clip);
        const Rect r{clip.top, clip.left, clip.bottom, clip.right};
        ClipRect(&r);
        port.ApplyPortClip();
        sFocusView = this;
    }
    if (TPortRenderer* renderer = FindAncestorContext())
        if (renderer->IsReady() && renderer->IsDrawingFrame())
            port.SetOpenGLRenderer(renderer);
    return result;
}

bool LView::PrepareDrawingIfRevealed(bool force)
{
    if (mVisible != TriState::On && !force)
        return false;
    return PrepareDrawing(nullptr);
}

void LView::Draw(RgnHandle updateRegion, bool withSubPanes, bool withSelf)
{
    if (!PrepareDrawingIfRevealed(false))
        return;
    SetRectRgn(mUpdateRegion, mRevealedRect.left, mRevealedRect.top, mRevealedRect.right,
               mRevealedRect.bottom);
    if (updateRegion != nullptr)
        SectRgn(mUpdateRegion, updateRegion, mUpdateRegion);
    if (EmptyRgn(mUpdateRegion))
        return;
    if (withSelf) {
        TRect16 frame;
        GetFrameInLocal(frame);
        if (ExecuteAttachments(msg_DrawOrPrint, &frame))
            DrawSelf();
    }
    if (withSubPanes)
        DrawSubPanes();
    SetEmptyRgn(mUpdateRegion);
}

void LView::DrawSubPanes()
{
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->Draw(mUpdateRegion, true, true);
}

void LView::Refresh()
{
    if (mVisible == TriState::On && mRevealedRect.left < mRevealedRect.right &&
        mRevealedRect.top < mRevealedRect.bottom)
        InvalidatePortRect(mRevealedRect, false);
}

void LView::Validate(bool evenIfHidden)
{
    if (mVisible == TriState::On || evenIfHidden)
        ValidatePortRect(mRevealedRect);
}

// ---- Printing ----

void LView::PrintPanel(uint32_t across, uint32_t down, RgnHandle region)
{
    if (mVisible != TriState::On)
        return;
    SetRectRgn(mUpdateRegion, mRevealedRect.left, mRevealedRect.top, mRevealedRect.right,
               mRevealedRect.bottom);
    if (region != nullptr)
        SectRgn(mUpdateRegion, region, mUpdateRegion);
    if (!EmptyRgn(mUpdateRegion) && ScrollToPanel(across, down) && PrepareDrawing(nullptr)) {
        TRect16 frame;
        GetFrameInLocal(frame);
        if (ExecuteAttachments(msg_DrawOrPrint, &frame))
            PrintPanelSelf(across, down);
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->PrintSubPanel(across, down, mUpdateRegion);
    }
    SetEmptyRgn(mUpdateRegion);
}

void LView::PrintSubPanel(uint32_t across, uint32_t down, RgnHandle region)
{
    if (mVisible != TriState::On)
        return;
    SetRectRgn(mUpdateRegion, mRevealedRect.left, mRevealedRect.top, mRevealedRect.right,
               mRevealedRect.bottom);
    if (region != nullptr)
        SectRgn(mUpdateRegion, region, mUpdateRegion);
    if (!EmptyRgn(mUpdateRegion) && PrepareDrawing(nullptr)) {
        TRect16 frame;
        GetFrameInLocal(frame);
        if (ExecuteAttachments(msg_DrawOrPrint, &frame))
            PrintPanelSelf(across, down);
        for (LPane* pane : std::vector<LPane*>(mSubPanes))
            pane->PrintSubPanel(across, down, mUpdateRegion);
    }
    SetEmptyRgn(mUpdateRegion);
}

// ---- Hit testing and events ----

LPane* LView::FindSubPaneAt(int32_t h, int32_t v) const
{
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it)
        if ((*it)->IsHitBy(h, v))
            return *it;
    return nullptr;
}

LPane* LView::FindVisibleSubPaneAt(int32_t h, int32_t v) const
{
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it)
        if ((*it)->ContainsPointForSearch(h, v) && (*it)->GetVisibleState() == TriState::On)
            return *it;
    return nullptr;
}

LPane* LView::FindDeepestPaneAt(int32_t h, int32_t v) const
{
    LPane* sub = FindVisibleSubPaneAt(h, v);
    if (sub == nullptr)
        return nullptr;
    LPane* deeper = sub->FindDeepestPaneAt(h, v);
    return deeper != nullptr ? deeper : sub;
}

void LView::Click(MouseDownRecord& record)
{
    if (LPane* sub = FindSubPaneAt(record.portPoint.h, record.portPoint.v))
        sub->Click(record);
    else
        LPane::Click(record);
}

void LView::MiddleClick(MouseDownRecord& record)
{
    if (LPane* sub = FindSubPaneAt(record.portPoint.h, record.portPoint.v))
        sub->MiddleClick(record);
    else
        LPane::MiddleClick(record);
}

void LView::RightClick(MouseDownRecord& record)
{
    if (LPane* sub = FindSubPaneAt(record.portPoint.h, record.portPoint.v))
        sub->RightClick(record);
    else
        LPane::RightClick(record);
}

void LView::MouseWheel(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps)
{
    if (LPane* sub = FindSubPaneAt(where.h, where.v))
        sub->MouseWheel(where, modifiers, axis, steps);
    else
        LPane::MouseWheel(where, modifiers, axis, steps);
}

void LView::AdjustCursor(const TPoint16& portPoint, const FrameworkEvent& event,
                         RgnHandle mouseRegion)
{
    if (LPane* sub = FindSubPaneAt(portPoint.h, portPoint.v)) {
        sub->AdjustCursor(portPoint, event, mouseRegion);
        return;
    }
    LPane::AdjustCursor(portPoint, event, mouseRegion);
    if (mouseRegion == nullptr)
        return;
    RgnHandle cut = NewRgn();
    for (LPane* pane : mSubPanes) {
        TRect16 frame;
        if (pane->IsEnabledAndVisible() && pane->GetFrameInPort(frame)) {
            SetRectRgn(cut, frame.left, frame.top, frame.right, frame.bottom);
            DiffRgn(mouseRegion, cut, mouseRegion);
        }
    }
    DisposeRgn(cut);
}
