#pragma once
// The sky window's native button bar ('lbtb', pane 'ButB' of the window layout): a strip of image
// buttons that the window system's toolbar control draws and runs. A click sends the button's
// command to the window, which dispatches it to the current target like a menu command; after
// events the application enables and checks each button from its command's status (the
// ToolbarStatus part). The control exists only in editions with the advanced features and when
// its two image strips (bitmaps 200 and 201, 47 images of 16 x 16) load; otherwise the pane stays
// an empty view and the window works without it.

#include "framework/panes/LView.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LCommander.h"
#include "framework/windows/ButtonBarNotify.h"
#include "platform/win32/WinToolbar.h"

#include <array>

class LButtonBar : public LView, public LCommander, public TButtonBarNotifyTarget, public ToolbarStatus {
public:
    static constexpr OSType kClassID = FourCC("lbtb");
    static constexpr int kButtonCount = 37;
    static constexpr int kImageCount = 47;
    static constexpr int16_t kNormalStrip = 200;
    static constexpr int16_t kHotStrip = 201;

    // The pane and view records only.
    explicit LButtonBar(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LButtonBar() override;

    // Makes the toolbar control once (see above).
    void CreateNativeWindow() override;
    // -520 fills in the tool tip's text; every code answers 0.
    int32_t OnToolbarNotify(HWND window, WPARAM wParam, void* header) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    // The application's button refresh (ToolbarStatus).
    int16_t CountButtons() const override { return kButtonCount; }
    CommandT GetButtonCommand(int16_t index) const override;
    void EnableButton(CommandT command, bool enable) override;
    void CheckButton(CommandT command, bool pressed) override;

    static const std::array<TBBUTTON, kButtonCount>& DefaultButtons();
};

// The button bar of the front regular window, for LApplication::SetToolbarFinder.
ToolbarStatus* FrontWindowButtonBar();
