#pragma once
// The base of the document windows: tied to a document and its situation, it keeps the four
// window modes (windowed 8100, full screen 8101, full screen with the menu bar 8102, another
// screen 8103), the tool-bar and side-panel commands, the rule that hides the side panels of a
// small window, the title rules and the close request.

#include "framework/windows/LWindow.h"
#include "skyview/window/SkyWindowServices.h"

#include <cstdint>

class TSituation;

constexpr CommandT cmd_ToggleToolBar = 4490;
constexpr CommandT cmd_ToggleSidePanels = 4491;
constexpr CommandT cmd_HideToolBar = 4496;
constexpr CommandT cmd_ShowToolBar = 4497;
constexpr CommandT cmd_Windowed = 8100;
constexpr CommandT cmd_FullScreen = 8101;
constexpr CommandT cmd_FullScreenWithMenu = 8102;
constexpr CommandT cmd_OtherScreen = 8103;

class TBaseWindow : public LWindow
{
public:
    static constexpr uint32_t kAskToSave = 0x61736B20; // 'ask '
    static constexpr int16_t kUntitledTexts = 300;

    // The document being built takes its window from the next view resource read.
    static void SetDocumentUnderConstruction(TSkyWindowDocument* document);
    static TSkyWindowDocument* GetDocumentUnderConstruction();

    explicit TBaseWindow(LStream* stream);
    ~TBaseWindow() override;

    // False (and nothing changes) for a mode outside 8100..8103.
    virtual bool SetWindowMode(int32_t mode);
    int32_t GetWindowMode() const { return mWindowMode; }
    const TRect16& GetSavedWindowedBounds() const { return mSavedBounds; }

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void OnActivated() override;
    void RequestClose() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    void Zoom(bool toStandard) override;

    void MakeUntitledTitle();
    // At most 790 wide or at most 200 high.
    bool IsSmall() const;

    TSkyWindowDocument* GetDocument() const { return mDocument; }
    TSituation* GetSituation() const { return mSituation; }

protected:
    // The side panels: the tabs pane, shown or not.
    LPane* FindTabs() const;
    bool AreSidePanelsShown() const;
    void ToggleSidePanels();

private:
    int16_t ScrollBarMargin() const;
    void SaveWindowedBounds();

    TSkyWindowDocument* mDocument = nullptr; // not owned
    TSituation* mSituation = nullptr;        // not owned
    int32_t mWindowMode = cmd_Windowed;
    TRect16 mSavedBounds;
    bool mHadMenuBar = false;
    HMENU mDetachedMenu = nullptr; // not owned
    DWORD mSavedStyle = 0;
};
