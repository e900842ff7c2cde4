#pragma once
// The base of the program's application object: the top of the command chain, the run loop and
// the event loop step (fetch one message, let dialogs and accelerators have it, dispatch it,
// give the periodicals their time, refresh the menus when asked), About and Quit.

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinUser.h"

#include <cstdint>

struct FSSpec;

// The save option of the Quit command: ask about every unsaved document.
constexpr uint32_t kSaveOptionAsk = FourCC("ask ");

class LApplication : public LCommander {
public:
    enum : uint8_t { kStartingUp = 0, kRunning = 1, kQuitting = 2 };

    // The root of the chain: no supercommander; becomes the top commander.
    LApplication();
    ~LApplication() override;

    virtual void NewDocumentHook() {}
    // Start-up (menus, StartUp, the first menu refresh), then event loop steps while running.
    // An exception during start-up leaves the state at kStartingUp and the loop never runs; an
    // exception escaping a step is dropped and the loop goes on.
    virtual void Run();
    virtual void ProcessNextEvent();
    virtual void ShowAboutBox();
    // Quits when the chain agrees.
    virtual void Quit(uint32_t saveOption);
    virtual void UpdateMenus();
    virtual void UpdateToolbarButtons() {}
    virtual void StartUp() {}
    virtual void PrepareMenus() {}
    virtual bool IsAnimating() { return false; }
    // The program's application opens (or prints) a document handed over by a second start.
    virtual void OpenDocument(const FSSpec&) {}
    // The program came to the front / went to the background.
    virtual void OnActivateProgram() {}
    virtual void OnDeactivateProgram() {}

    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    uint8_t GetState() const { return mState; }
    void SetState(uint8_t state) { mState = state; }
    bool IsRunning() const { return mState == kRunning; }

    // Environment features recorded when the application is made: 1, colour drawing.
    static bool HasEnvironmentFeature(int feature) { return feature == 1 && sHasColourDrawing; }

    // The one application object, or null.
    static LApplication* GetApplication() { return sApplication; }
    // The event loop's current message and event (kept in the OS-services object).
    static MSG& CurrentMessage();
    static FrameworkEvent& CurrentEvent();

    // Dialog-key handling and accelerators of a step: a filter answers true when it consumed
    // the message. The window manager and the menu bar install theirs; none until then.
    using MessageFilter = bool (*)(MSG& message);
    static void SetDialogFilter(MessageFilter filter) { sDialogFilter = filter; }
    static void SetAcceleratorFilter(MessageFilter filter) { sAcceleratorFilter = filter; }
    // The menu bar's refresh (the walk over every item); nothing happens without a menu bar.
    using MenuRefresher = void (*)(LApplication& application);
    static void SetMenuRefresher(MenuRefresher refresher) { sMenuRefresher = refresher; }

    // The item text of Undo when nothing can be undone.
    static constexpr int16_t kUndoTextList = 151;

private:
    uint8_t mState = kStartingUp;

    static LApplication* sApplication;
    static bool sHasColourDrawing;
    static MessageFilter sDialogFilter;
    static MessageFilter sAcceleratorFilter;
    static MenuRefresher sMenuRefresher;
};
