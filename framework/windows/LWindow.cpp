// The top-level window: construction, the native window, showing, activation, suspend and
// resume, closing, commands, painting, colours, the window list and the lookups.

#include "framework/windows/LWindow.h"

#include "framework/windows/ButtonBarNotify.h"
#include "framework/dragdrop/TWin32DragDrop.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/dialogs/LDialogBox.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LApplication.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>

std::vector<LWindow*> LWindow::sWindowList;

namespace {

int16_t Big16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0]) << 8 | p[1]);
}

uint32_t Big32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

int16_t Clamp16(int32_t value)
{
    return int16_t(std::clamp<int32_t>(value, -32768, 32767));
}

RGBColor FromColorRef(COLORREF c)
{
    return RGBColor{uint16_t(GetRValue(c) * 256), uint16_t(GetGValue(c) * 256), uint16_t(GetBValue(c) * 256)};
}

// The frame widths of a content rectangle grown by the native window's current styles.
RECT FrameWidths(HWND window, bool hasMenu, const TRect16& content)
{
    RECT grown{content.left, content.top, content.right, content.bottom};
    AdjustWindowRectEx(&grown, DWORD(GetWindowLongA(window, GWL_STYLE)), hasMenu,
                       DWORD(GetWindowLongA(window, GWL_EXSTYLE)));
    return RECT{content.left - grown.left, content.top - grown.top, grown.right - content.right,
                grown.bottom - content.bottom};
}

} // namespace

// ---- Construction ----

LWindow::LWindow(LStream* stream)
{
    uint8_t record[kWindowRecordSize] = {};
    if (stream != nullptr)
        stream->ReadData(record, kWindowRecordSize); // a short record reads zeros
    const int16_t windowID = Big16(record);
    const int16_t layer = Big16(record + 2);
    const uint32_t layerBit = layer == 0 ? kWindowModalLayer : layer == 1 ? kWindowFloatingLayer : kWindowRegularLayer;
    mAttributes = Big32(record + 4) | layerBit;
    auto limit = [](int16_t value, int16_t negative) { return value < 0 ? negative : value; };
    mSizeLimits = TRect16{Big16(record + 10), Big16(record + 8), limit(Big16(record + 14), 16000),
                          limit(Big16(record + 12), 16000)};
    mStandardWidth = limit(Big16(record + 16), 0x7FFF);
    mStandardHeight = limit(Big16(record + 18), 0x7FFF);
    SetUserValue(int32_t(Big32(record + 20)));

    MakeNativeWindow(windowID);
    TCorvaneGDI::Instance().SetQuickTimePort(mPort);
    mBackColour = FromColorRef(GetSysColor(COLOR_BTNFACE));
    mForeColour = FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    LView::SetDefaultView(this);
    sWindowList.push_back(this);
}

LWindow::LWindow(int16_t windowID, uint32_t attributes, LCommander* superCommander)
    : LCommander(superCommander)
{
    mAttributes = attributes;
    MakeNativeWindow(windowID);
    PrepareDrawing();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.GetForeColour(mForeColour);
    port.GetBackColour(mBackColour);
    sWindowList.push_back(this);
}

LRegisteredObject* LWindow::CreateFromStream(LStream* stream)
{
    return new LWindow(stream);
}

void LWindow::MakeNativeWindow(int16_t windowID)
{
    SetPaneID(windowID);
    const Rect bounds{0, 0, 32, 32};
    NewGWorld(&mPort, 0, &bounds, nullptr, nullptr, 0);
    try {
        HWND hwnd = ::CreateNativeWindow(this, windowID);
        mDC = ::GetDC(hwnd);
    } catch (...) {
        if (mPort != nullptr)
            DisposeGWorld(mPort);
        mPort = nullptr;
        throw;
    }
    RECT client{};
    GetClientRect(GetOwnHWND(), &client);
    mFrameWidth = Clamp16(client.right);
    mFrameHeight = Clamp16(client.bottom);
    SetImageSize(mFrameWidth, mFrameHeight, false);
    CalcRevealedRect();
    RecordUserBounds();
    mVisible = TriState::Off;
    mActive = TriState::Off;
    mEnabled = HasAttribute(kWindowEnabled) ? TriState::On : TriState::Off;
}

LWindow* LWindow::CreateFromResource(int16_t viewID, LCommander* superCommander)
{
    LPane* root = CreatePanesFromResource(viewID, nullptr, superCommander);
    auto* window = dynamic_cast<LWindow*>(root);
    if (window == nullptr) {
        delete root;
        ThrowError(err_NilPointer, "the view resource holds no window");
    }
    window->mAttributes |= kWindowClickThrough;
    if (window->HasAttribute(kWindowShowWhenCreated))
        window->Show();
    return window;
}

LWindow::~LWindow()
{
    // Dialogs that name this window as their owner must not reach it once it is gone.
    for (LWindow* other : sWindowList) {
        if (auto* dialog = dynamic_cast<LDialogBox*>(other))
            dialog->ForgetOwnerWindow(this);
    }
    mAttachedDialog = nullptr;
    GetWindowEnvironment().ForgetWindow(this);
    delete mDropTarget;
    mDropTarget = nullptr;
    if (HWND hwnd = GetOwnHWND()) {
        HideWindowManaged(this);
        DeleteAllSubPanes();
        mButtonBar = nullptr;
        sWindowList.erase(std::remove(sWindowList.begin(), sWindowList.end(), this), sWindowList.end());
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        if (mDC != nullptr) {
            port.ReleasePortDC(mDC);
            HGDIOBJ pen = SelectObject(mDC, GetStockObject(NULL_PEN));
            HGDIOBJ brush = SelectObject(mDC, GetStockObject(NULL_BRUSH));
            port.DeleteReplacedPen(pen);
            port.DeleteReplacedBrush(brush);
        }
        if (LView::GetFocusView() == this)
            LView::ForgetFocus(this);
        DestroyWindow(hwnd);
        SetHWND(nullptr);
        mDC = nullptr;
    }
    sWindowList.erase(std::remove(sWindowList.begin(), sWindowList.end(), this), sWindowList.end());
    if (mPort != nullptr) {
        if (TCorvaneGDI::Instance().CurrentQuickTimePort() == mPort)
            TCorvaneGDI::Instance().SetQuickTimePort(nullptr);
        DisposeGWorld(mPort);
        mPort = nullptr;
    }
}

// ---- The view part ----

LWindow* LWindow::GetOwnerWindow() const
{
    return const_cast<LWindow*>(this);
}

bool LWindow::IsWindowBusy() const
{
    return mAttachedDialog != nullptr || mCompletion != nullptr;
}

HDC LWindow::AcquireDC()
{
    HWND hwnd = GetOwnHWND();
    if (hwnd == nullptr)
        return nullptr;
    if (IsIconic(hwnd))
        return mDC;
    return ::GetDC(hwnd);
}

void LWindow::EnableDropTarget()
{
    if (mDropTarget == nullptr && GetOwnHWND() != nullptr)
        mDropTarget = new TWin32DragDrop(this);
}

TCorvaneGDI* LWindow::GetDrawingPort() const
{
    return &TCorvaneGDI::Instance();
}

TCorvaneGDI* LWindow::GetWindowPort() const
{
    return &TCorvaneGDI::Instance();
}

LString& LWindow::GetText(LString& outText) const
{
    char buffer[254] = {};
    const int length = GetWindowTextA(GetOwnHWND(), buffer, int(sizeof buffer));
    outText.AssignBytes(buffer, uint8_t(std::clamp(length, 0, 253)));
    return outText;
}

void LWindow::SetText(const LString& text)
{
    char buffer[256] = {};
    std::memcpy(buffer, text.ConstTextPtr() + 1, text.Length());
    SetWindowTextA(GetOwnHWND(), buffer);
}

bool LWindow::GetFrameInPort(TRect16& outRect) const
{
    const int32_t h = mFrameH;
    const int32_t v = mFrameV;
    if (h <= -32768 || v <= -32768 || h + mFrameWidth >= 32767 || v + mFrameHeight >= 32767)
        return false;
    outRect = TRect16{int16_t(v), int16_t(h), int16_t(v + mFrameHeight), int16_t(h + mFrameWidth)};
    return true;
}

void LWindow::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    TRect16 before{};
    const bool hadBefore = GetFrameInPort(before);
    mFrameWidth = Clamp16(int32_t(mFrameWidth) + dw);
    mFrameHeight = Clamp16(int32_t(mFrameHeight) + dh);
    CalcRevealedRect();
    if (LView::GetFocusView() == this)
        LView::ForgetFocus(this);
    TRect16 after{};
    if (refresh && hadBefore && GetFrameInPort(after)) {
        RgnHandle area = NewRgn();
        RgnHandle old = NewRgn();
        SetRectRgn(area, after.left, after.top, after.right, after.bottom);
        SetRectRgn(old, before.left, before.top, before.right, before.bottom);
        DiffRgn(area, old, area);
        if (HasAttribute(kWindowGrowBox)) {
            for (const TRect16& r : {before, after}) {
                SetRectRgn(old, int16_t(r.right - kGrowBoxSize), int16_t(r.bottom - kGrowBoxSize), r.right, r.bottom);
                UnionRgn(area, old, area);
            }
        }
        Rect box{};
        GetRegionBounds(area, &box);
        if (box.bottom > box.top && box.right > box.left) {
            SetRectRgn(old, box.left, box.top, box.right, box.bottom);
            InvalidatePortRegion(old, false);
        }
        DisposeRgn(old);
        DisposeRgn(area);
    }
    for (LPane* pane : std::vector<LPane*>(GetSubPanes()))
        pane->FollowSuperResize(dw, dh, refresh);
}

void LWindow::Show()
{
    if (mVisible != TriState::Off)
        return;
    mVisible = TriState::On;
    OnShown();
    for (LPane* pane : std::vector<LPane*>(GetSubPanes()))
        pane->OnSuperShown();
    // A window shown behind a modal window stays disabled and gets no focus: the focus would
    // activate it and take Return and Escape from the modal window.
    HWND hwnd = GetOwnHWND();
    if (hwnd == nullptr || !IsWindowEnabled(hwnd))
        return;
    HWND focus = hwnd;
    if (auto* targetPane = dynamic_cast<LPane*>(LCommander::GetTarget()))
        if (HWND targetWindow = targetPane->GetHWND())
            focus = targetWindow;
    SetFocus(focus);
}

void LWindow::Activate()
{
    HWND hwnd = GetOwnHWND();
    if (hwnd != nullptr && IsWindowEnabled(hwnd))
        SetActiveWindow(hwnd);
    if (mActive == TriState::On)
        return;
    mActive = TriState::On;
    OnActivated();
    for (LPane* pane : std::vector<LPane*>(GetSubPanes()))
        pane->OnSuperActivated();
    if (HasAttribute(kWindowTargetable) && !IsOnDuty())
        RestoreTarget();
}

void LWindow::Deactivate()
{
    LView::Deactivate();
    if (IsOnDuty())
        LCommander::SwitchTarget(GetSuperCommander());
}

void LWindow::Enable()
{
    if (mEnabled != TriState::Off)
        return;
    mEnabled = TriState::On;
    OnEnabled();
    for (LPane* pane : std::vector<LPane*>(GetSubPanes()))
        pane->OnSuperEnabled();
}

void LWindow::InvalidatePortRect(const TRect16& portRect, bool erase)
{
    PrepareDrawing();
    const RECT r{portRect.left, portRect.top, portRect.right, portRect.bottom};
    InvalidateRect(GetOwnHWND(), &r, erase);
}

void LWindow::InvalidatePortRegion(RgnHandle portRegion, bool erase)
{
    Rect box{};
    GetRegionBounds(portRegion, &box);
    InvalidatePortRect(TRect16{box.top, box.left, box.bottom, box.right}, erase);
}

void LWindow::ValidatePortRect(const TRect16& portRect)
{
    PrepareDrawing();
    const RECT r{portRect.left, portRect.top, portRect.right, portRect.bottom};
    ValidateRect(GetOwnHWND(), &r);
}

void LWindow::ValidatePortRegion(RgnHandle portRegion)
{
    Rect box{};
    GetRegionBounds(portRegion, &box);
    ValidatePortRect(TRect16{box.top, box.left, box.bottom, box.right});
}

void LWindow::ApplyColours()
{
    RGBColor text{};
    RGBColor background{};
    if (GetWindowEnvironment().GetAlternateColours(text, background)) {
        RGBForeColor(&text);
        RGBBackColor(&background);
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(mForeColour);
    port.SetBackColour(mBackColour);
}

void LWindow::SetColours(const RGBColor* foreground, const RGBColor* background)
{
    if (foreground != nullptr)
        mForeColour = *foreground;
    if (background != nullptr)
        mBackColour = *background;
}

void LWindow::GetColours(RGBColor* outForeground, RGBColor* outBackground) const
{
    if (outForeground != nullptr)
        *outForeground = mForeColour;
    if (outBackground != nullptr)
        *outBackground = mBackColour;
}

void LWindow::UpdateNow()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    GrafPtr saved = port.CurrentQuickTimePort();
    port.SetQuickTimePort(mPort);
    SetOrigin(0, 0);
    LView::ForgetFocus(nullptr);
    SendMessageA(GetOwnHWND(), WM_PAINT, 0, 0);
    port.SetQuickTimePort(saved);
    LView::ForgetFocus(nullptr);
}

void LWindow::DrawSelf()
{
    if (HasAttribute(kWindowApplyColours))
        ApplyColours();
    DrawSizeGrip();
}

void LWindow::GlobalToPortPoint(TPoint16& ioPoint) const
{
    POINT p{ioPoint.h, ioPoint.v};
    ScreenToClient(GetOwnHWND(), &p);
    ioPoint = TPoint16{Clamp16(p.y), Clamp16(p.x)};
}

void LWindow::PortToGlobalPoint(TPoint16& ioPoint) const
{
    POINT p{ioPoint.h, ioPoint.v};
    ClientToScreen(GetOwnHWND(), &p);
    ioPoint = TPoint16{Clamp16(p.y), Clamp16(p.x)};
}

void LWindow::OnShown()
{
    ShowWindowManaged(this);
}

void LWindow::OnHidden()
{
    HideWindowManaged(this);
    Deactivate();
}

void LWindow::OnActivated()
{
    SendActivationMessage(this, true);
    DrawSizeGrip();
}

void LWindow::OnDeactivated()
{
    SendActivationMessage(this, false);
    DrawSizeGrip();
}

bool LWindow::SelectAsPort()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mPort != nullptr && port.CurrentQuickTimePort() != mPort)
        port.SetQuickTimePort(mPort);
    port.SetPortToPane(this);
    return mPort != nullptr || GetOwnHWND() != nullptr;
}

void LWindow::ExpandSubPane(LPane* pane, bool horizontal, bool vertical)
{
    if (pane == nullptr)
        return;
    int32_t h = 0;
    int32_t v = 0;
    pane->GetFrameLocation(h, v);
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    if (horizontal) {
        h = -1;
        width = Clamp16(int32_t(mFrameWidth) + 2);
    }
    if (vertical) {
        v = -1;
        height = Clamp16(int32_t(mFrameHeight) + 2);
    }
    pane->MoveToInSuperFrame(h, v, false);
    pane->SetFrameSize(width, height, false);
}

int16_t LWindow::GetButtonBarHeight() const
{
    if (mButtonBar == nullptr || !mButtonBar->IsVisible())
        return 0;
    TRect16 frame{};
    mButtonBar->GetFrameInLocal(frame);
    return int16_t(frame.bottom - frame.top);
}

// ---- Commands ----

bool LWindow::DoCommand(CommandT command, void* ioParam)
{
    switch (command) {
    case cmd_Close:
        DoClose(); // the window may be gone now
        return true;
    case cmd_ToggleButtonBar:
        if (mButtonBar != nullptr) {
            if (mButtonBar->IsVisible())
                mButtonBar->Hide();
            else
                mButtonBar->Show();
        }
        return true;
    default:
        return LCommander::DoCommand(command, ioParam);
    }
}

void LWindow::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                               unsigned char* outName)
{
    switch (command) {
    case cmd_Close:
        outEnabled = HasAttribute(kWindowCloseBox);
        return;
    case cmd_ToggleButtonBar: {
        outEnabled = mButtonBar != nullptr;
        const bool shown = mButtonBar != nullptr && mButtonBar->IsVisible();
        LStr255 name;
        name.AssignIndexedString(kButtonBarCommandTexts, shown ? 3 : 4);
        if (outName != nullptr)
            std::memcpy(outName, name.ConstTextPtr(), size_t(name.Length()) + 1);
        return;
    }
    default:
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

// ---- The window's own operations ----

void LWindow::RecordUserBounds()
{
    mUserBounds = GetContentBounds();
}

void LWindow::ResizeWindowTo(int16_t width, int16_t height)
{
    SetFrameSize(width, height, true);
    SetImageSize(mFrameWidth, mFrameHeight, false);
    RecordUserBounds();
}

void LWindow::RequestClose()
{
    if (!IsWindowBusy())
        AttemptClose();
}

TCompletionObject* LWindow::SetCompletion(TCompletionObject* completion)
{
    mCompletion = completion;
    return completion;
}

bool LWindow::PointInGrowBox(int16_t h, int16_t v) const
{
    if (!HasAttribute(kWindowGrowBox))
        return false;
    POINT p{h, v};
    ScreenToClient(GetOwnHWND(), &p);
    TRect16 frame{};
    if (!GetFrameInPort(frame))
        return false;
    return frame.right - kGrowBoxSize <= p.x && p.x <= frame.right && frame.bottom - kGrowBoxSize <= p.y &&
           p.y <= frame.bottom;
}

LRESULT LWindow::DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // While the theme draws with its alternate colours, texts take the theme's text colour and
    // panes erase with its background: the window's face takes that background too, so that an
    // alert's or a dialog's words stand on the colour they were chosen for, not on the class's
    // button face.
    RGBColor themed;
    if (message == WM_ERASEBKGND && wParam != 0 && ThemeUsesAlternateColours() && GetThemeBackgroundColour(themed)) {
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH face = CreateSolidBrush(PackPortColour(themed));
        FillRect(reinterpret_cast<HDC>(wParam), &client, face);
        DeleteObject(face);
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int32_t LWindow::ForwardToolbarNotify(HWND window, WPARAM wParam, void* header)
{
    if (auto* bar = dynamic_cast<TButtonBarNotifyTarget*>(mButtonBar))
        return bar->OnToolbarNotify(window, wParam, header);
    return 0;
}

bool LWindow::IsMinimised() const
{
    return GetOwnHWND() != nullptr && IsIconic(GetOwnHWND());
}

void LWindow::HandlePaint(HWND window)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    if (GetWindowEnvironment().IsPrinting()) {
        EndPaint(window, &ps);
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPort(window, dc);
    GrafPtr saved = port.CurrentQuickTimePort();
    port.SetQuickTimePort(mPort);
    SetOrigin(0, 0);
    LView::ForgetFocus(nullptr);
    RgnHandle region = NewRgn();
    SetRectRgn(region, Clamp16(ps.rcPaint.left), Clamp16(ps.rcPaint.top), Clamp16(ps.rcPaint.right),
               Clamp16(ps.rcPaint.bottom));
    ApplyColours();
    Draw(region, true, true);
    DisposeRgn(region);
    port.SetQuickTimePort(saved);
    LView::ForgetFocus(nullptr);
    port.ReleasePortDC(dc);
    EndPaint(window, &ps);
}

void LWindow::Select()
{
    SelectWindowManaged(this);
}

void LWindow::Suspend()
{
    if (HasAttribute(kWindowHideOnSuspend)) {
        LView::OnSuperHidden();
        return;
    }
    if (mActive == TriState::On && mVisible == TriState::On)
        Deactivate();
}

void LWindow::Resume()
{
    const bool modalInFront = IsModalWindowInFront();
    if (HasAttribute(kWindowHideOnSuspend))
        LView::OnSuperShown();
    if (IsFloating() && !modalInFront)
        Activate();
}

TRect16 LWindow::GetContentBounds() const
{
    RECT client{};
    GetClientRect(GetOwnHWND(), &client);
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(GetOwnHWND(), &topLeft);
    ClientToScreen(GetOwnHWND(), &bottomRight);
    return TRect16{Clamp16(topLeft.y), Clamp16(topLeft.x), Clamp16(bottomRight.y), Clamp16(bottomRight.x)};
}

TRect16 LWindow::GetWindowBounds() const
{
    RECT r{};
    GetWindowRect(GetOwnHWND(), &r);
    return TRect16{Clamp16(r.top), Clamp16(r.left), Clamp16(r.bottom), Clamp16(r.right)};
}

void LWindow::ResizeContentTo(int16_t width, int16_t height)
{
    if (width == -1 && height == -1)
        return;
    const TRect16 content = GetContentBounds();
    int32_t w = width == -1 ? content.right - content.left : width;
    int32_t h = height == -1 ? content.bottom - content.top : height;
    TPoint16 origin{0, 0};
    PortToGlobalPoint(origin);
    if (w < mSizeLimits.left)
        w = mSizeLimits.left;
    else if (w > mSizeLimits.right)
        w = mSizeLimits.right;
    if (h < mSizeLimits.top)
        h = mSizeLimits.top;
    else if (h > mSizeLimits.bottom)
        h = mSizeLimits.bottom;
    SetContentBounds(TRect16{origin.v, origin.h, Clamp16(int32_t(origin.v) + h), Clamp16(int32_t(origin.h) + w)});
}

void LWindow::ResizeContentBy(int16_t dw, int16_t dh)
{
    TRect16 frame{};
    GetFrameInPort(frame);
    ResizeContentTo(Clamp16(int32_t(frame.right - frame.left) + dw), Clamp16(int32_t(frame.bottom - frame.top) + dh));
}

void LWindow::SetContentBounds(const TRect16& bounds)
{
    if (bounds.top == kNoMove && bounds.right == kNoBoundsRight)
        return;
    HWND hwnd = GetOwnHWND();
    RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongA(hwnd, GWL_STYLE)), mHasMenu,
                       DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ResizeWindowTo(Clamp16(int32_t(bounds.right) - bounds.left), Clamp16(int32_t(bounds.bottom) - bounds.top));
}

void LWindow::MoveWindowTo(int16_t v, int16_t h)
{
    if (v == kNoMove && h == kNoMove)
        return;
    const TRect16 outer = GetWindowBounds();
    TPoint16 before{0, 0};
    PortToGlobalPoint(before);
    MoveWindow(GetOwnHWND(), h, v, outer.right - outer.left, outer.bottom - outer.top, TRUE);
    TPoint16 after{0, 0};
    PortToGlobalPoint(after);
    const int32_t dv = int32_t(after.v) - mUserBounds.top;
    const int32_t dh = int32_t(after.h) - mUserBounds.left;
    mUserBounds = TRect16{Clamp16(mUserBounds.top + dv), Clamp16(mUserBounds.left + dh),
                          Clamp16(mUserBounds.bottom + dv), Clamp16(mUserBounds.right + dh)};
}

void LWindow::CalcStandardBounds(const TRect16& screen, TRect16& outStandard) const
{
    const TRect16 c = GetContentBounds();
    const RECT frame = FrameWidths(GetOwnHWND(), mHasMenu, c);
    const int32_t roomWidth = int32_t(screen.right) - screen.left - 4 - frame.left - frame.right;
    const int32_t roomHeight = int32_t(screen.bottom) - screen.top - 4 - frame.top - frame.bottom;
    const int32_t width = std::min<int32_t>(mStandardWidth, roomWidth);
    const int32_t height = std::min<int32_t>(mStandardHeight, roomHeight);
    int32_t left = c.left;
    if (left < screen.left + frame.left + 2)
        left = screen.left + frame.left + 2;
    else if (left > screen.right - width - frame.right - 2)
        left = screen.right - width - frame.right - 2;
    int32_t top = c.top;
    if (top < screen.top + frame.top + 2)
        top = screen.top + frame.top + 2;
    else if (top > screen.bottom - height - frame.bottom - 2)
        top = screen.bottom - height - frame.bottom - 2;
    outStandard = TRect16{Clamp16(top), Clamp16(left), Clamp16(top + height), Clamp16(left + width)};
}

bool LWindow::IsAtStandardBounds(TRect16& outStandard)
{
    const TRect16 screen{0, 0, Clamp16(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION)),
                         Clamp16(GetSystemMetrics(SM_CXFULLSCREEN))};
    CalcStandardBounds(screen, outStandard);
    return outStandard == GetContentBounds();
}

void LWindow::Zoom(bool toStandard)
{
    if (!HasAttribute(kWindowZoomable))
        ThrowError(-10003, "the window does not zoom");
    if (toStandard) {
        TRect16 standard{};
        if (!IsAtStandardBounds(standard))
            SetContentBounds(standard);
        return;
    }
    SetContentBounds(mUserBounds);
}

void LWindow::DoClose()
{
    if (LCommander* super = GetSuperCommander(); super != nullptr && !super->MayCloseSub(this))
        return;
    delete this;
}

void LWindow::AttemptClose()
{
    if (LCommander* super = GetSuperCommander(); super != nullptr && !super->MayCloseSub(this))
        return;
    delete this;
}

void LWindow::DrawSizeGrip()
{
    if (!HasAttribute(kWindowGrowBox))
        return;
    TRect16 frame{};
    if (!PrepareDrawing() || !GetFrameInPort(frame))
        return;
    HDC dc = TCorvaneGDI::Instance().GetDC();
    if (dc == nullptr)
        return;
    RECT grip{frame.right - kGrowBoxSize, frame.bottom - kGrowBoxSize, frame.right, frame.bottom};
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void LWindow::SetStandardSize(int16_t width, int16_t height)
{
    mStandardWidth = width;
    mStandardHeight = height;
}

// ---- The window list and lookups ----

LWindow* LWindow::WindowFromHWND(HWND window)
{
    if (window == nullptr)
        return nullptr;
    for (LWindow* w : sWindowList)
        if (w != nullptr && w->GetOwnHWND() == window)
            return w;
    return nullptr;
}

LWindow* FindWindowByTitle(const LString& title)
{
    char text[256] = {};
    std::memcpy(text, title.ConstTextPtr() + 1, title.Length());
    return LWindow::WindowFromHWND(FindWindowA("LWindowClass", text));
}

WindowMenuWindow* FindWindowMenuWindow(const LString& menuText)
{
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->GetOwnHWND() == nullptr)
            continue;
        LStr255 title, entry;
        window->GetText(title);
        LMenu::MakeLiteralMenuText(title, entry);
        if (LString::CompareBytes(entry.ConstTextPtr() + 1, menuText.ConstTextPtr() + 1,
                                  entry.Length(), menuText.Length()) == 0)
            return window->GetWindowMenuEntry();
    }
    return nullptr;
}

LWindow* FindWindowAtPoint(const TPoint16& screenPoint)
{
    LApplication* application = LApplication::GetApplication();
    if (application == nullptr || !application->IsOnDuty())
        return nullptr;
    // Front to back: the window the point is seen on decides, so that a floating window over
    // an older document window takes the hover.
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        LWindow* w = LWindow::WindowFromHWND(h);
        if (w == nullptr || !IsWindowVisible(h))
            continue;
        TPoint16 port = screenPoint;
        w->GlobalToPortPoint(port);
        if (!w->ContainsPoint(port.h, port.v))
            continue;
        return w->IsActiveAndVisible() ? w : nullptr;
    }
    return nullptr;
}
