#pragma once
// The About window over the window layer: one modeless LWindow holding the edition's splash view.
// The window owns this object (as an attachment), so both go together, and the application hears
// when the user closes the window by its close box.

#include "app/AboutWindow.h"
#include "platform/powerplant/LAttachment.h"

#include <cstdint>

class LWindow;

class TAboutWindow : public IAboutWindow, public LAttachment
{
public:
    // The 'WIND' template of every About window (the views differ by edition, the frame not).
    static constexpr int16_t kWindowTemplateID = 3010;

    // The maker the application installs (AboutWindowMaker): the window of the view under the
    // supercommander, the listener linked to the view's listener links when it has any. Null
    // when the view cannot be made; nothing is left behind then. When the window goes, by
    // whatever path, the running application forgets it.
    static IAboutWindow* Make(int16_t viewId, LCommander* superCommander, LListener* listener);

    ~TAboutWindow() override;

    LView* GetRootView() override;
    void Show() override;
    // Posts the close to the window: the request comes from one of its own controls, which must
    // not be deleted while it is still broadcasting.
    void AttemptClose() override;

private:
    explicit TAboutWindow(LWindow* window);

    LWindow* mWindow; // the owner
};
