#include "skyview/window/TBaseWindow.h"

#include "skyview/window/TShowHidePane.h"

#include "foundation/strings/LString.h"
#include "framework/menus/LMenuBar.h"
#include "framework/product/TProduct.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <string>

namespace {

TSkyWindowDocument* gDocumentUnderConstruction = nullptr;

constexpr int16_t kSmallWidth = 790;
constexpr int16_t kSmallHeight = 200;
constexpr int16_t kCommandTexts = 10175;
constexpr uint16_t kCheckMark = 18;

void CopyName(const LString& text, unsigned char* outName)
{
    if (outName == nullptr)
        return;
    outName[0] = text.Length();
    for (uint8_t i = 0; i < text.Length(); ++i)
        outName[1 + i] = uint8_t(text.Chars()[i]);
}

} // namespace

void TBaseWindow::SetDocumentUnderConstruction(TSkyWindowDocument* document)
{
    gDocumentUnderConstruction = document;
}

TSkyWindowDocument* TBaseWindow::GetDocumentUnderConstruction()
{
    return gDocumentUnderConstruction;
}

TBaseWindow::TBaseWindow(LStream* stream) : LWindow(stream)
{
    mDocument = gDocumentUnderConstruction;
    mSituation = mDocument != nullptr ? mDocument->GetSituation() : nullptr;
    mWindowMode = cmd_Windowed;
}

TBaseWindow::~TBaseWindow()
{
    LCommander::SetMenusNeedUpdate(true);
}

int16_t TBaseWindow::ScrollBarMargin() const
{
    const LPane* scroller = FindPaneByIDConst(FourCC("ScSc"));
    return scroller != nullptr && GetSkyWindowServices().scrollBarsShown ? 16 : 0;
}

void TBaseWindow::SaveWindowedBounds()
{
    mSavedBounds = GetContentBounds();
    mHadMenuBar = HasMenuBar();
}

bool TBaseWindow::SetWindowMode(int32_t mode)
{
    if (mode < cmd_Windowed || mode > cmd_OtherScreen)
        return false;
    if (mode == mWindowMode && mode != cmd_OtherScreen)
        return true;
    const int16_t margin = ScrollBarMargin();
    HWND window = GetOwnHWND();
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    HMENU programMenu = bar != nullptr ? bar->GetBarHandle() : nullptr;
    switch (mode) {
    case cmd_Windowed:
        if (window != nullptr) {
            const DWORD style = mSavedStyle != 0 ? mSavedStyle : DWORD(GetWindowLongA(window, GWL_STYLE));
            SetWindowLongA(window, GWL_STYLE, LONG(style | WS_CAPTION));
            HMENU menu = programMenu != nullptr ? programMenu : mDetachedMenu;
            if (GetMenu(window) == nullptr && menu != nullptr)
                SetMenu(window, menu);
        }
        SetHasMenuBar(mHadMenuBar);
        SetContentBounds(mSavedBounds);
        break;
    case cmd_FullScreen:
    case cmd_FullScreenWithMenu: {
        if (mWindowMode == cmd_Windowed)
            SaveWindowedBounds();
        if (window != nullptr) {
            // Without its caption the window is a plain pop-up frame (the windowed style returns
            // with mode 8100).
            if (mWindowMode == cmd_Windowed)
                mSavedStyle = DWORD(GetWindowLongA(window, GWL_STYLE));
            SetWindowLongA(window, GWL_STYLE,
                           LONG((DWORD(GetWindowLongA(window, GWL_STYLE)) & ~WS_CAPTION) | WS_POPUP));
            if (mode == cmd_FullScreen) {
                // The window's menu strip goes (the program's bar, or the one the window got
                // when it was made); windowed mode attaches it again.
                if (GetMenu(window) != nullptr) {
                    mDetachedMenu = GetMenu(window);
                    SetMenu(window, nullptr);
                }
            } else if (GetMenu(window) == nullptr) {
                HMENU menu = programMenu != nullptr ? programMenu : mDetachedMenu;
                if (menu != nullptr)
                    SetMenu(window, menu);
            }
        }
        // The frame of a full-screen window holds no menu strip in 8101 (its top is the screen's).
        SetHasMenuBar(mode == cmd_FullScreenWithMenu && mHadMenuBar);
        Refresh();
        const int16_t top = mode == cmd_FullScreen ? 0 : int16_t(GetSystemMetrics(SM_CYMENU));
        SetContentBounds(TRect16{top, 0, int16_t(GetSystemMetrics(SM_CYSCREEN) + margin),
                                 int16_t(GetSystemMetrics(SM_CXSCREEN) + margin)});
        break;
    }
    case cmd_OtherScreen: {
        TRect16 screen;
        const auto& finder = GetSkyWindowServices().findSecondScreen;
        if (!finder || !finder(screen))
            break; // only the mode is recorded
        Refresh();
        if (mWindowMode == cmd_Windowed)
            SaveWindowedBounds();
        const int16_t height = int16_t(screen.bottom - screen.top);
        const int16_t width = int16_t(screen.right - screen.left);
        SetContentBounds(TRect16{mSavedBounds.top, mSavedBounds.left,
                                 int16_t(mSavedBounds.top + height), int16_t(mSavedBounds.left + width)});
        if (auto* scene = dynamic_cast<TScene*>(FindPaneByID(FourCC("SkyV")));
            scene != nullptr && scene->GetProjectorPointer() != nullptr) {
            double w = 0.0;
            double h = 0.0;
            scene->GetProjector().GetHomeFieldOfView(w, h, false);
            scene->GetProjector().SetFieldOfView(w, h, true);
            scene->DrawNow();
        }
        SetContentBounds(screen);
        break;
    }
    default:
        break;
    }
    mWindowMode = mode;
    return true;
}

LString& TBaseWindow::GetText(LString& outText) const
{
    LStr255 title;
    LWindow::GetText(title);
    TProduct* product = GetProduct(false);
    if (product != nullptr)
        product->GetDocumentNameFromTitle(title, outText);
    else
        outText = title;
    return outText;
}

void TBaseWindow::SetText(const LString& text)
{
    LWindow::SetText(text);
}

void TBaseWindow::MakeUntitledTitle()
{
    TProduct* product = GetProduct(false);
    auto withPrefix = [product](const LString& name) {
        LStr255 title;
        if (product != nullptr)
            product->MakeWindowTitle(name, title);
        else
            title = name;
        return title;
    };
    LStr255 name;
    name.AssignResource(kUntitledTexts, 1);
    LStr255 candidate = withPrefix(name);
    auto taken = [](const LString& title) {
        const std::string text = title.ToStdString();
        return FindWindowA("LWindowClass", text.c_str()) != nullptr ||
               FindWindowA("LDialogClass", text.c_str()) != nullptr;
    };
    for (int32_t number = 1; number <= 49 && taken(candidate); ++number) {
        LStr255 numbered;
        numbered.AssignResource(kUntitledTexts, 2);
        numbered.AppendInteger(number);
        candidate = withPrefix(numbered);
    }
    LWindow::SetText(candidate);
}

bool TBaseWindow::IsSmall() const
{
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    return width <= kSmallWidth || height <= kSmallHeight;
}

LPane* TBaseWindow::FindTabs() const
{
    return const_cast<TBaseWindow*>(this)->FindPaneByID(FourCC("TabP"));
}

bool TBaseWindow::AreSidePanelsShown() const
{
    LPane* tabs = FindTabs();
    return tabs == nullptr || tabs->IsVisible();
}

void TBaseWindow::ToggleSidePanels()
{
    const bool shown = AreSidePanelsShown();
    for (OSType id : {FourCC("TabP"), FourCC("TolB"), FourCC("ButB")}) {
        LPane* pane = FindPaneByID(int32_t(id));
        if (pane == nullptr)
            continue;
        if (shown)
            pane->Hide();
        else
            pane->Show();
    }
}

void TBaseWindow::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    const bool wasSmall = IsSmall();
    LWindow::ResizeBy(dw, dh, refresh);
    LPane* tabs = FindTabs();
    if (!IsVisible() || tabs == nullptr)
        return;
    const bool small = IsSmall();
    if ((small && !wasSmall && tabs->IsVisible()) || (!small && wasSmall && !tabs->IsVisible()))
        DoCommand(cmd_ToggleSidePanels, nullptr);
}

void TBaseWindow::OnActivated()
{
    LCommander::SetMenusNeedUpdate(true);
    LWindow::OnActivated();
}

void TBaseWindow::RequestClose()
{
    if (IsWindowBusy())
        return;
    if (mDocument == nullptr) {
        LWindow::RequestClose();
        return;
    }
    if (mDocument->HasUnsavedChanges())
        mDocument->AttemptQuit(kAskToSave);
    else
        mDocument->Close();
}

bool TBaseWindow::DoCommand(CommandT command, void* ioParam)
{
    LPane* toolBar = FindPaneByID(FourCC("TolB"));
    switch (command) {
    case cmd_ToggleToolBar:
    case cmd_HideToolBar:
    case cmd_ShowToolBar:
        if (toolBar == nullptr)
            return false;
        if (command == cmd_ToggleToolBar || (command == cmd_HideToolBar) == toolBar->IsVisible()) {
            // A tool bar moves out of sight and its neighbour takes the room; another pane under
            // the id is only hidden or shown in place.
            if (auto* showHide = dynamic_cast<TShowHidePane*>(toolBar))
                showHide->ToggleShown();
            else if (toolBar->IsVisible())
                toolBar->Hide();
            else
                toolBar->Show();
        }
        return true;
    case cmd_ToggleSidePanels:
        // The edition says what "all controls" are; a window without a profile hides its tabs
        // and bars together.
        if (TProduct* product = GetProduct(false))
            product->ToggleAllControls(*this);
        else
            ToggleSidePanels();
        return true;
    case cmd_Windowed:
        SetWindowMode(cmd_Windowed);
        return true;
    case cmd_FullScreen:
    case cmd_FullScreenWithMenu:
    case cmd_OtherScreen:
        SetWindowMode(mWindowMode == command ? cmd_Windowed : command);
        return true;
    default:
        return LWindow::DoCommand(command, ioParam);
    }
}

void TBaseWindow::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                   uint16_t& outMark, unsigned char* outName)
{
    LPane* toolBar = FindPaneByID(FourCC("TolB"));
    switch (command) {
    case cmd_ToggleToolBar: {
        outEnabled = toolBar != nullptr;
        outUsesMark = false;
        if (toolBar != nullptr) {
            LStr255 text;
            text.AssignResource(kCommandTexts, toolBar->IsVisible() ? 5 : 6);
            CopyName(text, outName);
        }
        return;
    }
    case cmd_ToggleSidePanels: {
        outEnabled = true;
        outUsesMark = false;
        LStr255 text;
        TProduct* product = GetProduct(false);
        const bool shown = product != nullptr ? product->AreAllControlsShown(*this) : AreSidePanelsShown();
        text.AssignResource(kCommandTexts, shown ? 19 : 20);
        if (product != nullptr) {
            outUsesMark = true;
            outMark = shown ? kCheckMark : 0;
        }
        CopyName(text, outName);
        return;
    }
    case cmd_HideToolBar:
        outEnabled = toolBar != nullptr && toolBar->IsVisible();
        outUsesMark = false;
        return;
    case cmd_ShowToolBar:
        outEnabled = toolBar != nullptr && !toolBar->IsVisible();
        outUsesMark = false;
        return;
    case cmd_Windowed:
    case cmd_FullScreen:
    case cmd_FullScreenWithMenu:
    case cmd_OtherScreen:
        outEnabled = true;
        outUsesMark = true;
        outMark = mWindowMode == command ? kCheckMark : 0;
        return;
    default:
        LWindow::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

void TBaseWindow::Zoom(bool toStandard)
{
    if (mSituation != nullptr && mSituation->GetOptions().IsFixedWindowSize())
        return;
    LWindow::Zoom(toStandard);
}
