// The About window: its window, its view and its deferred close.

#include "app/TAboutWindow.h"

#include "app/TXApplication.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "platform/win32/WinUser.h"

#include <new>

namespace {
// Never sent: the attachment only rides along with the window.
constexpr MessageT kNoMessage = 0x61627574; // 'abut'
} // namespace

TAboutWindow::TAboutWindow(LWindow* window) : LAttachment(kNoMessage, true), mWindow(window) {}

TAboutWindow::~TAboutWindow()
{
    // Past the application's own destructor body there is nothing left to tell.
    if (auto* application = dynamic_cast<TXApplication*>(LApplication::GetApplication()))
        application->ForgetAboutBox(this);
}

IAboutWindow* TAboutWindow::Make(int16_t viewId, LCommander* superCommander, LListener* listener)
{
    LWindow* window = nullptr;
    try {
        window =
            new LWindow(kWindowTemplateID,
                        kWindowRegularLayer | kWindowCloseBox | kWindowEnabled | kWindowTargetable,
                        superCommander);
        // The splash layout's root names no superview (the splash window puts it where it
        // wants): here it goes into the window before its controls make their native windows.
        LView::SetDefaultView(window);
        LCommander::SetDefaultCommander(window);
        LAttachable::SetDefaultAttachable(nullptr);
        LRegisteredObject* built = BuildObjectsFromResource(kViewResourceType, viewId);
        auto* root = dynamic_cast<LPane*>(built);
        if (root == nullptr) {
            delete built;
            delete window;
            return nullptr;
        }
        if (root->GetSuperView() != window)
            root->PutInside(window);
        root->CreateNativeWindow();
        root->CompleteCreation();
    } catch (...) {
        delete window;
        return nullptr;
    }
    // A view without listener links has its controls heard by the application's own step.
    if (listener != nullptr) {
        try {
            LinkListenerToBroadcasters(listener, window, viewId);
        } catch (...) {
        }
    }
    auto* about = new (std::nothrow) TAboutWindow(window);
    if (about == nullptr) {
        delete window;
        return nullptr;
    }
    window->AddAttachment(about, nullptr, true);
    return about;
}

LView* TAboutWindow::GetRootView()
{
    return mWindow;
}

void TAboutWindow::Show()
{
    mWindow->Show();
    mWindow->Select();
}

void TAboutWindow::AttemptClose()
{
    if (HWND native = mWindow->GetOwnHWND(); native != nullptr)
        PostMessageA(native, WM_CLOSE, 0, 0);
}
