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

// What the menu refresh needs of the current menu bar (the menu bar provides it). Menus are
// counted from 0, items from 1; item 0 stands for the whole menu.
class MenuBarStatus {
public:
    virtual ~MenuBarStatus() = default;
    virtual int16_t CountMenus() const = 0;
    virtual int16_t GetMenuID(int16_t menu) const = 0;
    virtual int16_t CountItems(int16_t menu) const = 0;
    // The item's command: 0 none (greyed), -1 none of its own (its synthetic command is asked).
    virtual CommandT GetItemCommand(int16_t menu, int16_t item) const = 0;
    // Enabled and without a mark.
    virtual bool IsItemPlain(int16_t menu, int16_t item) const = 0;
    virtual void EnableItem(int16_t menu, int16_t item, bool enable) = 0;
    virtual void SetItemMark(int16_t menu, int16_t item, uint16_t mark) = 0;
    virtual void SetItemText(int16_t menu, int16_t item, const unsigned char* text) = 0;
    // The item opens a submenu: it stays enabled and counts as an enabled item of its menu.
    virtual bool IsSubmenuItem(int16_t, int16_t) const { return false; }
};

// The tool bar of the front regular window, as the button refresh needs it (index from 0).
class ToolbarStatus {
public:
    virtual ~ToolbarStatus() = default;
    virtual int16_t CountButtons() const = 0;
    virtual CommandT GetButtonCommand(int16_t index) const = 0;
    virtual void EnableButton(CommandT command, bool enable) = 0;
    virtual void CheckButton(CommandT command, bool pressed) = 0;
};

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
    virtual void UpdateToolbarButtons();
    virtual void StartUp() {}
    virtual void PrepareMenus() {}
    virtual bool IsAnimating() { return false; }
    // The program's application opens (or prints) a document handed over by a second start and
    // answers the document (null: none opened).
    virtual LCommander* OpenDocument(const FSSpec&) { return nullptr; }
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
    static bool HasEnvironmentFeature(int feature);

    // The one application object, or null.
    static LApplication* GetApplication() { return sApplication; }
    // The event loop's current message and event (kept in the OS-services object).
    static MSG& CurrentMessage();
    static FrameworkEvent& CurrentEvent();

    // Dialog keys of a step: the window that gets dialog handling (the active modal window, else
    // the front regular window unless it is a sky window; null: none) comes from the window
    // manager, the handling itself (answers true when it consumed the message) from the dialog
    // code, and a target that wants every key itself (a data browser) says so. Accelerators: the
    // menu bar translates with its current table (answers true when it consumed the message).
    using DialogWindowFinder = HWND (*)();
    using MessageHandler = bool (*)(HWND window, MSG& message);
    using TargetQuery = bool (*)(LCommander* target);
    static void SetDialogWindowFinder(DialogWindowFinder finder) { sDialogWindowFinder = finder; }
    static void SetDialogMessageHandler(MessageHandler handler) { sDialogMessageHandler = handler; }
    static void SetTargetTakesAllKeys(TargetQuery query) { sTargetTakesAllKeys = query; }
    static void SetAcceleratorTranslator(MessageHandler translator) { sAcceleratorTranslator = translator; }
    // The installed translator (null: none), for the modal loops that step the queue themselves.
    static MessageHandler GetAcceleratorTranslator() { return sAcceleratorTranslator; }
    // The current menu bar (not owned; null: none, and the menus are not refreshed), and the
    // finder of the front regular window's tool bar (null answers: none). Installed by the menu
    // bar and the window manager.
    static void SetMenuBarStatus(MenuBarStatus* menuBar) { sMenuBar = menuBar; }
    using ToolbarFinder = ToolbarStatus* (*)();
    static void SetToolbarFinder(ToolbarFinder finder) { sToolbarFinder = finder; }
    // The synthetic command of a menu item without a command of its own (item 0: the menu).
    static CommandT SyntheticCommand(int16_t menuID, int16_t item) { return -(int32_t(menuID) * 65536 + item); }

    // The item text of Undo when nothing can be undone.
    static constexpr int16_t kUndoTextList = 151;

private:
    static bool OfferToDialog(MSG& message);

    uint8_t mState = kStartingUp;

    static LApplication* sApplication;
    static DialogWindowFinder sDialogWindowFinder;
    static MessageHandler sDialogMessageHandler;
    static TargetQuery sTargetTakesAllKeys;
    static MessageHandler sAcceleratorTranslator;
    static MenuBarStatus* sMenuBar;
    static ToolbarFinder sToolbarFinder;
};
