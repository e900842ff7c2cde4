// The pane: construction, tri-states, geometry, invalidation and drawing through the superview
// chain.

#include "framework/panes/LPane.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LView.h"
#include "framework/panes/PaneArithmetic.h"
#include "framework/panes/ViewResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>

LPane* LPane::sLastClickedPane = nullptr;
LPane* LPane::sPaneUnderMouse = nullptr;

LPane::LPane() = default;

LPane::LPane(const PaneSettings& settings)
{
    InitFromSettings(settings);
}

LPane::LPane(LStream* stream)
{
    PaneSettings settings;
    if (stream != nullptr)
        stream->ReadPaneInfo(settings);
    else
        settings.superView = 0;
    InitFromSettings(settings);
}

LRegisteredObject* LPane::CreateFromStream(LStream* stream)
{
    return new LPane(stream);
}

void LPane::InitFromSettings(const PaneSettings& settings)
{
    mPaneID = settings.paneID;
    mFrameWidth = settings.width;
    mFrameHeight = settings.height;
    mFrameH = 0;
    mFrameV = 0;
    mUserValue = settings.userCon;
    mRefreshWholeOnResize = true;
    mVisible = settings.visible ? TriState::Latent : TriState::Off;
    mActive = TriState::Latent;
    mEnabled = settings.enabled ? TriState::Latent : TriState::Off;
    mBindings = settings.bindings;
    mSuperView = nullptr;
    // 0 means no superview, and only outside a begs block of a view resource: every other value
    // stands for the default view, so that no nested pane is left without an owner.
    const bool useDefault = settings.superView != 0 || IsReadingNestedObjects();
    LView* super = useDefault ? LView::GetDefaultView() : nullptr;
    PutInside(super, false);
    MoveToInSuperImage(settings.left, settings.top, false);
    if (mSuperView != nullptr && (settings.width < 0 || settings.height < 0))
        mSuperView->ExpandSubPane(this, settings.width < 0, settings.height < 0);
}

LPane::~LPane()
{
    RemoveTooltip();
    DestroyNativeWindow();
    PutInside(nullptr, true);
    if (sLastClickedPane == this)
        sLastClickedPane = nullptr;
    if (sPaneUnderMouse == this)
        sPaneUnderMouse = nullptr;
}

// ---- Questions that climb the chain ----

LWindow* LPane::GetOwnerWindow() const
{
    return mSuperView != nullptr ? mSuperView->GetOwnerWindow() : nullptr;
}

bool LPane::IsWindowBusy() const
{
    return mSuperView != nullptr && mSuperView->IsWindowBusy();
}

void LPane::GetMouseLocation(TPoint16& outPoint) const
{
    if (mSuperView != nullptr)
        mSuperView->GetMouseLocation(outPoint);
    else
        outPoint = TPoint16{};
}

void LPane::EraseWithBackground(const TRect16& rect)
{
    ApplyThemeBackground(false);
    TCorvaneGDI::Instance().EraseRect(FRect(rect));
}

// The port drawing a pane is focused on its superview's local coordinates (PrepareDrawing sets
// the origin), as EraseWithBackground draws: a local point goes to the port as it is. (Turned into
// port coordinates first, lines landed off by the view's place in the port, for instance under
// the next tool bar in a window whose button bar had moved its panes down.)
void LPane::MoveToLocal(int16_t h, int16_t v)
{
    TCorvaneGDI::Instance().MoveTo(h, v);
}

void LPane::LineToLocal(int16_t h, int16_t v)
{
    TCorvaneGDI::Instance().LineTo(h, v);
}

void LPane::PortToLocalRect(TRect16& ioRect) const
{
    TPoint16 topLeft{ioRect.top, ioRect.left};
    TPoint16 bottomRight{ioRect.bottom, ioRect.right};
    PortToLocalPoint(topLeft);
    PortToLocalPoint(bottomRight);
    ioRect = TRect16{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void LPane::LocalToPortRect(TRect16& ioRect) const
{
    TPoint16 topLeft{ioRect.top, ioRect.left};
    TPoint16 bottomRight{ioRect.bottom, ioRect.right};
    LocalToPortPoint(topLeft);
    LocalToPortPoint(bottomRight);
    ioRect = TRect16{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// The pane whose ApplyColours is running on this thread: the top of a chain that is not a window
// must not ask itself again.
thread_local const LPane* LPane::sPaneApplyingColours = nullptr;

bool LPane::ApplyThemeBackground(bool flag)
{
    const int16_t brush = IsActiveAndVisible() ? mActiveThemeBackground : mInactiveThemeBackground;
    if (brush != 0 && !ThemeUsesAlternateColours()) {
        SetThemeBackground(brush, 32, true);
        return true;
    }
    if (mSuperView != nullptr)
        return mSuperView->ApplyThemeBackground(flag);
    // A pane at the top of its chain answers for the colours; when it is that very pane asking
    // (a root that is not a window, with no theme brush), there is nothing further to apply.
    if (sPaneApplyingColours != this)
        ApplyColours();
    return false;
}

void LPane::SetThemeBackgrounds(int16_t active, int16_t inactive)
{
    mActiveThemeBackground = active;
    mInactiveThemeBackground = inactive;
}

bool LPane::GetHelpText(LString&) const { return false; }

HDC LPane::AcquireDC()
{
    if (mNativeWindow != nullptr && !IsIconic(mNativeWindow))
        return ::GetDC(mNativeWindow);
    return mSuperView != nullptr ? mSuperView->AcquireDC() : nullptr;
}

void LPane::EnableDropTarget()
{
    if (mSuperView != nullptr)
        mSuperView->EnableDropTarget();
}

HWND LPane::GetParentHWND() const
{
    return mSuperView != nullptr ? mSuperView->GetHWND() : GetHWND();
}

void LPane::CreateNativeWindow() {}

HWND LPane::GetHWND() const
{
    if (mNativeWindow != nullptr)
        return mNativeWindow;
    return mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
}

void LPane::ShowNativeWindow()
{
    if (mNativeWindow != nullptr)
        ShowWindow(mNativeWindow, SW_SHOW);
}

void LPane::HideNativeWindow()
{
    if (mNativeWindow != nullptr)
        ShowWindow(mNativeWindow, SW_HIDE);
}

void LPane::EnableNativeWindow()
{
    if (mNativeWindow != nullptr)
        EnableWindow(mNativeWindow, TRUE);
}

void LPane::DisableNativeWindow()
{
    if (mNativeWindow != nullptr)
        EnableWindow(mNativeWindow, FALSE);
}

bool LPane::GetNativeFrameRect(TRect16& outRect) const
{
    return GetFrameInPort(outRect);
}

void LPane::DestroyNativeWindow()
{
    if (mNativeWindow == nullptr)
        return;
    // The drawing port must not keep the device context of a window that goes away.
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (port.GetWindow() == mNativeWindow && port.GetDC() != nullptr)
        port.ReleasePortDC(port.GetDC());
    if (port.GetWindow() == mNativeWindow)
        port.SetPort(nullptr, nullptr);
    DestroyWindow(mNativeWindow);
    mNativeWindow = nullptr;
}

// ---- Creation and lookup ----

void LPane::CompleteCreation()
{
    if (mSuperView != nullptr)
        mSuperView->OrientSubPane(this);
    if (ExecuteAttachments(msg_FinishCreate, this))
        OnCreationComplete();
}

LPane* LPane::FindPaneByID(int32_t id)
{
    return mPaneID == id ? this : nullptr;
}

const LPane* LPane::FindPaneByIDConst(int32_t id) const
{
    return mPaneID == id ? this : nullptr;
}

TCorvaneGDI* LPane::GetDrawingPort() const
{
    return mSuperView != nullptr ? mSuperView->GetDrawingPort() : nullptr;
}

TCorvaneGDI* LPane::GetWindowPort() const { return GetDrawingPort(); }

LPane* LPane::QueryContainer() const
{
    return mSuperView != nullptr ? mSuperView->QueryContainer() : nullptr;
}

int32_t LPane::GetValue() const { return 0; }

void LPane::SetValue(int32_t) {}

LString& LPane::GetText(LString& outText) const
{
    outText.AssignCString("");
    if (mNativeWindow == nullptr)
        return outText;
    char buffer[255] = {};
    const LRESULT count = SendMessageA(mNativeWindow, WM_GETTEXT, sizeof buffer, LPARAM(buffer));
    const size_t length = std::min<size_t>(size_t(std::max<LRESULT>(count, 0)), 254);
    outText.AssignBytes(buffer, uint8_t(std::min(length, std::strlen(buffer))));
    return outText;
}

void LPane::SetText(const LString& text)
{
    if (mNativeWindow == nullptr)
        return;
    char buffer[256] = {};
    std::memcpy(buffer, text.ConstTextPtr() + 1, text.Length());
    SendMessageA(mNativeWindow, WM_SETTEXT, 0, LPARAM(buffer));
    Refresh();
}

// ---- Geometry ----

bool LPane::GetFrameInPort(TRect16& outRect) const
{
    // Computed in 64 bits: a frame near the edge of the 32-bit range must not wrap into view.
    const int64_t right = int64_t(mFrameH) + mFrameWidth;
    const int64_t bottom = int64_t(mFrameV) + mFrameHeight;
    if (mFrameH <= -32768 || mFrameV <= -32768 || right >= 32767 || bottom >= 32767)
        return false;
    outRect = TRect16{int16_t(mFrameV), int16_t(mFrameH), int16_t(bottom), int16_t(right)};
    return true;
}

bool LPane::GetFrameInLocal(TRect16& outRect) const
{
    if (!GetFrameInPort(outRect))
        return false;
    PortToLocalRect(outRect);
    return true;
}

bool LPane::GetRevealedRect(TRect16& outRect, bool evenIfHidden) const
{
    if (mVisible != TriState::On && !evenIfHidden)
        return false;
    TRect16 frame;
    if (!GetFrameInPort(frame) || mSuperView == nullptr)
        return false;
    frame.SetIntersection(mSuperView->GetRevealedRectangle(), outRect);
    return outRect.left < outRect.right && outRect.top < outRect.bottom;
}

void LPane::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    TRect16 oldRevealed;
    const bool hadOld = GetRevealedRect(oldRevealed);
    mFrameWidth = SaturatingAdd16(mFrameWidth, dw);
    mFrameHeight = SaturatingAdd16(mFrameHeight, dh);
    TRect16 newRevealed;
    const bool hasNew = GetRevealedRect(newRevealed);
    if (refresh && (hadOld || hasNew)) {
        RgnHandle region = NewRgn();
        RgnHandle other = NewRgn();
        if (hadOld)
            SetRectRgn(region, oldRevealed.left, oldRevealed.top, oldRevealed.right,
                       oldRevealed.bottom);
        if (hasNew)
            SetRectRgn(other, newRevealed.left, newRevealed.top, newRevealed.right,
                       newRevealed.bottom);
        RgnHandle both = NewRgn();
        SectRgn(region, other, both);
        UnionRgn(region, other, region);
        if (!mRefreshWholeOnResize)
            DiffRgn(region, both, region);
        InvalidatePortRegion(region, false);
        DisposeRgn(both);
        DisposeRgn(other);
        DisposeRgn(region);
    }
    SyncNativeWindow(refresh);
}

void LPane::MoveBy(int32_t dh, int32_t dv, bool refresh)
{
    if (dh == 0 && dv == 0)
        return;
    if (refresh)
        Refresh();
    mFrameH = SaturatingAdd32(mFrameH, dh);
    mFrameV = SaturatingAdd32(mFrameV, dv);
    if (refresh)
        Refresh();
    SyncNativeWindow(refresh);
}

void LPane::MoveToInSuperImage(int32_t h, int32_t v, bool refresh)
{
    SPoint32 image;
    if (mSuperView != nullptr)
        mSuperView->GetImageLocation(image);
    const int64_t dh = int64_t(h) + image.h - mFrameH;
    const int64_t dv = int64_t(v) + image.v - mFrameV;
    MoveBy(SaturateTo32(dh), SaturateTo32(dv), refresh);
}

void LPane::MoveToInSuperFrame(int32_t h, int32_t v, bool refresh)
{
    int32_t superH = 0;
    int32_t superV = 0;
    if (mSuperView != nullptr)
        mSuperView->GetFrameLocation(superH, superV);
    MoveBy(SaturateTo32(int64_t(h) + superH - mFrameH), SaturateTo32(int64_t(v) + superV - mFrameV),
           refresh);
}

void LPane::WriteGeometry(LStream& stream) const
{
    stream.WriteSInt16(mFrameWidth);
    stream.WriteSInt16(mFrameHeight);
    stream.WriteSInt32(mFrameH);
    stream.WriteSInt32(mFrameV);
}

void LPane::ReadGeometry(LStream& stream)
{
    const int16_t width = stream.ReadSInt16();
    const int16_t height = stream.ReadSInt16();
    const int32_t h = stream.ReadSInt32();
    const int32_t v = stream.ReadSInt32();
    MoveBy(SaturateTo32(int64_t(h) - mFrameH), SaturateTo32(int64_t(v) - mFrameV), false);
    SetFrameSize(width, height, false);
}

void LPane::UpdateRevealed() {}

void LPane::FollowSuperResize(int16_t dw, int16_t dh, bool refresh)
{
    int16_t resizeW = 0;
    int16_t resizeH = 0;
    int32_t moveH = 0;
    int32_t moveV = 0;
    if (mBindings.right) {
        if (mBindings.left)
            resizeW = dw;
        else
            moveH = dw;
    }
    if (mBindings.bottom) {
        if (mBindings.top)
            resizeH = dh;
        else
            moveV = dh;
    }
    if (moveH != 0 || moveV != 0)
        MoveBy(moveH, moveV, refresh);
    if (resizeW != 0 || resizeH != 0)
        ResizeBy(resizeW, resizeH, refresh);
}

void LPane::FollowSuperScroll(int32_t dh, int32_t dv)
{
    const int32_t moveH = (mBindings.left || mBindings.right) ? 0 : SaturateTo32(-int64_t(dh));
    const int32_t moveV = (mBindings.top || mBindings.bottom) ? 0 : SaturateTo32(-int64_t(dv));
    if (moveH != 0 || moveV != 0)
        MoveBy(moveH, moveV, false);
}

bool LPane::ContainsPoint(int32_t h, int32_t v) const
{
    return h >= mFrameH && int64_t(h) < int64_t(mFrameH) + mFrameWidth && v >= mFrameV &&
           int64_t(v) < int64_t(mFrameV) + mFrameHeight;
}

bool LPane::IsHitBy(int32_t h, int32_t v) const
{
    return ContainsPoint(h, v) && IsEnabledAndVisible();
}

LPane* LPane::FindSubPaneAt(int32_t, int32_t) const { return nullptr; }

bool LPane::ContainsPointForSearch(int32_t h, int32_t v) const { return ContainsPoint(h, v); }

LPane* LPane::FindDeepestPaneAt(int32_t, int32_t) const { return nullptr; }

LPane* LPane::FindVisibleSubPaneAt(int32_t, int32_t) const { return nullptr; }

void LPane::GetFrameSize(int16_t& outWidth, int16_t& outHeight) const
{
    outWidth = mFrameWidth;
    outHeight = mFrameHeight;
}

void LPane::GetFrameLocation(int32_t& outH, int32_t& outV) const
{
    outH = mFrameH;
    outV = mFrameV;
}

void LPane::SetFrameSize(int16_t width, int16_t height, bool refresh)
{
    ResizeBy(SaturateTo16(int32_t(width) - mFrameWidth), SaturateTo16(int32_t(height) - mFrameHeight),
             refresh);
}

void LPane::GetLocationInHostWindow(TPoint16& outPoint) const
{
    int64_t h = mFrameH;
    int64_t v = mFrameV;
    for (const LView* ancestor = mSuperView; ancestor != nullptr;
         ancestor = ancestor->GetSuperView()) {
        if (ancestor->GetOwnHWND() != nullptr) {
            int32_t ah = 0;
            int32_t av = 0;
            ancestor->GetFrameLocation(ah, av);
            h -= ah;
            v -= av;
            break;
        }
    }
    const LPane* root = this;
    while (root->GetSuperView() != nullptr)
        root = root->GetSuperView();
    v += root->GetButtonBarHeight();
    outPoint = TPoint16{SaturateTo16(v), SaturateTo16(h)};
}

int16_t LPane::GetButtonBarHeight() const { return 0; }

LPane* LPane::GetRootPane()
{
    LPane* root = this;
    while (root->GetSuperView() != nullptr)
        root = root->GetSuperView();
    return root;
}

TRect16 LPane::GetContainerScreenRect() const
{
    HWND parent = GetParentHWND();
    RECT client{};
    if (parent == nullptr || !GetClientRect(parent, &client))
        return TRect16{};
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(parent, &topLeft);
    ClientToScreen(parent, &bottomRight);
    return TRect16{SaturateTo16(topLeft.y), SaturateTo16(topLeft.x), SaturateTo16(bottomRight.y),
                   SaturateTo16(bottomRight.x)};
}

bool LPane::IsActiveAndVisible() const
{
    return mActive == TriState::On && mVisible == TriState::On;
}

bool LPane::IsEnabledAndVisible() const
{
    return mEnabled == TriState::On && mVisible == TriState::On;
}

void LPane::PutInside(LView* view, bool orient)
{
    if (mSuperView != nullptr)
        mSuperView->RemoveSubPane(this);
    mSuperView = view;
    if (view != nullptr) {
        view->AddSubPane(this);
        if (orient)
            view->OrientSubPane(this);
    }
    UpdateRevealed();
}

// ---- Tri-states ----

void LPane::Show()
{
    if (mVisible != TriState::Off)
        return;
    if (mSuperView != nullptr && mSuperView->GetVisibleState() == TriState::On) {
        mVisible = TriState::On;
        ShowNativeWindow();
        if (mEnabled == TriState::Off)
            DisableNativeWindow();
        Refresh();
        OnShown();
    } else {
        mVisible = TriState::Latent;
    }
}

void LPane::OnSuperShown()
{
    if (mVisible != TriState::Latent)
        return;
    mVisible = TriState::On;
    ShowNativeWindow();
    OnShown();
}

void LPane::Hide()
{
    if (mVisible == TriState::On) {
        Refresh();
        mVisible = TriState::Off;
        HideNativeWindow();
        OnHidden();
    } else if (mVisible == TriState::Latent) {
        Refresh();
        mVisible = TriState::Off;
    }
}

void LPane::OnSuperHidden()
{
    if (mVisible != TriState::On)
        return;
    mVisible = TriState::Latent;
    HideNativeWindow();
    OnHidden();
}

void LPane::Activate()
{
    if (mActive != TriState::Off)
        return;
    if (mSuperView != nullptr && mSuperView->GetActiveState() == TriState::On) {
        mActive = TriState::On;
        OnActivated();
    } else {
        mActive = TriState::Latent;
    }
}

void LPane::OnSuperActivated()
{
    if (mActive != TriState::Latent)
        return;
    mActive = TriState::On;
    OnActivated();
}

void LPane::Deactivate()
{
    const bool wasOn = mActive == TriState::On;
    mActive = TriState::Off;
    if (wasOn)
        OnDeactivated();
}

void LPane::OnSuperDeactivated()
{
    if (mActive != TriState::On)
        return;
    mActive = TriState::Latent;
    OnDeactivated();
}

void LPane::Enable()
{
    if (mEnabled != TriState::Off)
        return;
    if (mSuperView != nullptr && mSuperView->GetEnabledState() == TriState::On) {
        mEnabled = TriState::On;
        EnableNativeWindow();
        OnEnabled();
    } else {
        mEnabled = TriState::Latent;
    }
}

void LPane::OnSuperEnabled()
{
    if (mEnabled != TriState::Latent)
        return;
    mEnabled = TriState::On;
    EnableNativeWindow();
    OnEnabled();
}

void LPane::Disable()
{
    const bool wasOn = mEnabled == TriState::On;
    mEnabled = TriState::Off;
    if (wasOn) {
        DisableNativeWindow();
        OnDisabled();
    }
}

void LPane::OnSuperDisabled()
{
    if (mEnabled != TriState::On)
        return;
    mEnabled = TriState::Latent;
    DisableNativeWindow();
    OnDisabled();
}

// ---- Invalidation ----

void LPane::Refresh()
{
    TRect16 revealed;
    if (GetRevealedRect(revealed))
        InvalidatePortRect(revealed, false);
}

namespace {

// The local rectangle in port coordinates, cut to the revealed rectangle; false when empty.
bool LocalRectInRevealed(const LPane& pane, const TRect16& localRect, TRect16& outPortRect)
{
    TRect16 revealed;
    if (!pane.GetRevealedRect(revealed))
        return false;
    TRect16 port = localRect;
    pane.LocalToPortRect(port);
    port.SetIntersection(revealed, outPortRect);
    return outPortRect.left < outPortRect.right && outPortRect.top < outPortRect.bottom;
}

// A copy of the local region in port coordinates, cut to the revealed rectangle; null when
// nothing is left.
RgnHandle LocalRegionInRevealed(const LPane& pane, RgnHandle localRegion)
{
    TRect16 revealed;
    if (localRegion == nullptr || !pane.GetRevealedRect(revealed))
        return nullptr;
    TPoint16 origin{0, 0};
    pane.LocalToPortPoint(origin);
    RgnHandle region = NewRgn();
    CopyRgn(localRegion, region);
    OffsetRgn(region, origin.h, origin.v);
    RgnHandle cut = NewRgn();
    SetRectRgn(cut, revealed.left, revealed.top, revealed.right, revealed.bottom);
    SectRgn(region, cut, region);
    DisposeRgn(cut);
    if (EmptyRgn(region)) {
        DisposeRgn(region);
        return nullptr;
    }
    return region;
}

} // namespace

void LPane::RefreshRect(const TRect16& localRect)
{
    TRect16 port;
    if (LocalRectInRevealed(*this, localRect, port))
        InvalidatePortRect(port, false);
}

void LPane::RefreshRegion(RgnHandle localRegion)
{
    if (RgnHandle region = LocalRegionInRevealed(*this, localRegion)) {
        InvalidatePortRegion(region, false);
        DisposeRgn(region);
    }
}

void LPane::Validate(bool evenIfHidden)
{
    TRect16 revealed;
    if (GetRevealedRect(revealed, evenIfHidden))
        ValidatePortRect(revealed);
}

void LPane::ValidateRectangle(const TRect16& localRect)
{
    TRect16 port;
    if (LocalRectInRevealed(*this, localRect, port))
        ValidatePortRect(port);
}

void LPane::ValidateRegion(RgnHandle localRegion)
{
    if (RgnHandle region = LocalRegionInRevealed(*this, localRegion)) {
        ValidatePortRegion(region);
        DisposeRgn(region);
    }
}

void LPane::InvalidatePortRect(const TRect16& portRect, bool erase)
{
    if (mNativeWindow != nullptr) {
        TRect16 local = portRect;
        PortToLocalRect(local);
        const RECT r{local.left, local.top, local.right, local.bottom};
        InvalidateRect(mNativeWindow, &r, erase ? TRUE : FALSE);
    } else if (mSuperView != nullptr) {
        mSuperView->InvalidatePortRect(portRect, erase);
    }
}

void LPane::InvalidatePortRegion(RgnHandle portRegion, bool erase)
{
    if (mSuperView != nullptr)
        mSuperView->InvalidatePortRegion(portRegion, erase);
}

void LPane::ValidatePortRect(const TRect16& portRect)
{
    if (mNativeWindow != nullptr) {
        TRect16 local = portRect;
        PortToLocalRect(local);
        const RECT r{local.left, local.top, local.right, local.bottom};
        ValidateRect(mNativeWindow, &r);
    } else if (mSuperView != nullptr) {
        mSuperView->ValidatePortRect(portRect);
    }
}

void LPane::ValidatePortRegion(RgnHandle portRegion)
{
    if (mSuperView != nullptr)
        mSuperView->ValidatePortRegion(portRegion);
}

RgnHandle LPane::GetLocalUpdateRegion() const
{
    return mSuperView != nullptr ? mSuperView->GetLocalUpdateRegion() : nullptr;
}

// ---- Colours ----

void LPane::ApplyColours()
{
    if (mSuperView != nullptr)
        mSuperView->ApplyColours();
    const LPane* outer = sPaneApplyingColours;
    sPaneApplyingColours = this;
    ApplyThemeBackground(false);
    sPaneApplyingColours = outer;
}

void LPane::SetColours(const RGBColor* foreground, const RGBColor* background)
{
    if (mSuperView != nullptr)
        mSuperView->SetColours(foreground, background);
}

void LPane::GetColours(RGBColor* outForeground, RGBColor* outBackground) const
{
    if (mSuperView != nullptr)
        mSuperView->GetColours(outForeground, outBackground);
}

void LPane::GetContentTextColour(int16_t depth, bool hasColour, bool active,
                                 RGBColor& ioColour) const
{
    if (mSuperView != nullptr) {
        mSuperView->GetContentTextColour(depth, hasColour, active, ioColour);
        return;
    }
    if (!active && depth >= 4 && hasColour) {
        ioColour.red = uint16_t((uint32_t(ioColour.red) + 65535) / 2);
        ioColour.green = uint16_t((uint32_t(ioColour.green) + 65535) / 2);
        ioColour.blue = uint16_t((uint32_t(ioColour.blue) + 65535) / 2);
    } else {
        ioColour = RGBColor{0, 0, 0};
    }
}

// ---- Drawing and printing ----

void LPane::UpdateNow()
{
    if (mSuperView != nullptr)
        mSuperView->UpdateNow();
}

bool LPane::PrepareDrawing(LPane*)
{
    return mSuperView != nullptr && mSuperView->PrepareDrawing(this);
}

bool LPane::PrepareDrawingIfRevealed(bool force)
{
    TRect16 revealed;
    const bool isRevealed = GetRevealedRect(revealed);
    if (!isRevealed && !force)
        return false;
    const bool prepared = PrepareDrawing(nullptr);
    return isRevealed && prepared;
}

namespace {

bool RectMeetsRegion(const TRect16& rect, RgnHandle region)
{
    if (region == nullptr)
        return true;
    RgnHandle test = NewRgn();
    SetRectRgn(test, rect.left, rect.top, rect.right, rect.bottom);
    SectRgn(test, region, test);
    const bool meets = !EmptyRgn(test);
    DisposeRgn(test);
    return meets;
}

} // namespace

void LPane::Draw(RgnHandle updateRegion, bool, bool withSelf)
{
    if (!withSelf)
        return;
    TRect16 revealed;
    if (!GetRevealedRect(revealed) || !RectMeetsRegion(revealed, updateRegion))
        return;
    if (!PrepareDrawing(nullptr))
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    if (ExecuteAttachments(msg_DrawOrPrint, &frame))
        DrawSelf();
}

void LPane::DrawSelf() {}

void LPane::CountPanels(uint32_t& outAcross, uint32_t& outDown) const
{
    outAcross = 1;
    outDown = 1;
}

bool LPane::ScrollToPanel(uint32_t, uint32_t) { return true; }

void LPane::PrintPanel(uint32_t across, uint32_t down, RgnHandle region)
{
    TRect16 frame;
    if (mVisible != TriState::On || !GetFrameInPort(frame) || !RectMeetsRegion(frame, region))
        return;
    PrepareDrawing(nullptr);
    PortToLocalRect(frame);
    if (ExecuteAttachments(msg_DrawOrPrint, &frame))
        PrintPanelSelf(across, down);
}

void LPane::PrintSubPanel(uint32_t across, uint32_t down, RgnHandle region)
{
    PrintPanel(across, down, region);
}

void LPane::PrintPanelSelf(uint32_t, uint32_t) { DrawSelf(); }

// ---- Coordinates ----

void LPane::PortToLocalPoint(TPoint16& ioPoint) const
{
    if (mSuperView != nullptr)
        mSuperView->PortToLocalPoint(ioPoint);
}

void LPane::LocalToPortPoint(TPoint16& ioPoint) const
{
    if (mSuperView != nullptr)
        mSuperView->LocalToPortPoint(ioPoint);
}

void LPane::GlobalToPortPoint(TPoint16& ioPoint) const
{
    if (mSuperView != nullptr)
        mSuperView->GlobalToPortPoint(ioPoint);
}

void LPane::PortToGlobalPoint(TPoint16& ioPoint) const
{
    if (mSuperView != nullptr)
        mSuperView->PortToGlobalPoint(ioPoint);
}

bool LPane::HitTestGlobalPoint(TPoint16& ioPoint) const
{
    GlobalToPortPoint(ioPoint);
    const bool inside = ContainsPoint(ioPoint.h, ioPoint.v);
    PortToLocalPoint(ioPoint);
    return inside;
}

// ---- StPaneFocus ----

StPaneFocus::StPaneFocus(LPane* pane)
{
    bool ready = false;
    if (pane != nullptr && pane->GetSuperView() != nullptr &&
        pane->GetSuperView()->SelectAsPort())
        ready = pane->PrepareDrawingIfRevealed(true);
    if (!ready) {
        mSavedClip = NewRgn();
        GetClip(mSavedClip);
        const Rect empty{0, 0, 0, 0};
        ClipRect(&empty);
        TCorvaneGDI::Instance().ApplyPortClip();
    }
}

StPaneFocus::~StPaneFocus()
{
    if (mSavedClip != nullptr) {
        SetClip(mSavedClip);
        DisposeRgn(mSavedClip);
        TCorvaneGDI::Instance().ApplyPortClip();
    }
}
