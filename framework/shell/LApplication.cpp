// The application object's run loop, event loop step and common commands.

#include "framework/shell/LApplication.h"

#include "framework/draw/EnvironmentFeatures.h"
#include "framework/resources/FontCache.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/MediaLayerStart.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/TWindowsOS.h"

#include <algorithm>
#include <cstring>
#include <vector>

LApplication* LApplication::sApplication = nullptr;
LApplication::DialogWindowFinder LApplication::sDialogWindowFinder = nullptr;
LApplication::MessageHandler LApplication::sDialogMessageHandler = nullptr;
LApplication::TargetQuery LApplication::sTargetTakesAllKeys = nullptr;
LApplication::MessageHandler LApplication::sAcceleratorTranslator = nullptr;
MenuBarStatus* LApplication::sMenuBar = nullptr;
LApplication::ToolbarFinder LApplication::sToolbarFinder = nullptr;

LApplication::LApplication() : LCommander(nullptr)
{
    SetTopCommander(this);
    sApplication = this;
    int32_t answer = 0;
    SetEnvironmentFeature(kFeatureColourDrawing,
                          Gestalt(gestaltQuickDraw, &answer) == 0 && answer != 0);
}

LApplication::~LApplication()
{
    if (sApplication == this)
        sApplication = nullptr;
    DisposeFontCache();
}

MSG& LApplication::CurrentMessage()
{
    return gOS.mCurrentMessage;
}

FrameworkEvent& LApplication::CurrentEvent()
{
    return gOS.mCurrentEvent;
}

void LApplication::Run()
{
    try {
        PrepareMenus();
        StartUp();
        UpdateMenus();
        mState = kRunning;
        PostWaitingWakeups(); // second starts that came while the start-up ran
    } catch (...) {
        // The start-up has shown its own alerts; the state stays kStartingUp.
    }
    while (mState == kRunning) {
        try {
            // A request to end the process (SIGTERM) is obeyed here, outside any modal loop.
            if (TakeQuitRequest()) {
                DispatchCommand(cmd_Quit, nullptr);
                continue;
            }
            ProcessNextEvent();
        } catch (...) {
            // A failing step is dropped; the loop goes on with the next message.
        }
    }
}

void LApplication::ProcessNextEvent()
{
    SetMenusNeedUpdate(false);
    MSG& message = CurrentMessage();
    GetMessageA(&message, nullptr, 0, 0);
    FrameworkEvent& event = CurrentEvent();
    MakeNullEvent(message, event);

    bool consumed = OfferToDialog(message);
    if (!consumed && sAcceleratorTranslator != nullptr)
        consumed = sAcceleratorTranslator(message.hwnd, message);
    if (!consumed) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    LPeriodical::RunIdlers(event);
    LPeriodical::RunRepeaters(event);

    if (IsOnDuty() && GetMenusNeedUpdate())
        UpdateMenus();
}

bool LApplication::OfferToDialog(MSG& message)
{
    if (sDialogMessageHandler == nullptr || sDialogWindowFinder == nullptr)
        return false;
    HWND dialog = sDialogWindowFinder();
    if (dialog == nullptr)
        return false;
    if (sTargetTakesAllKeys != nullptr && GetTarget() != nullptr && sTargetTakesAllKeys(GetTarget()))
        return false;
    // Tab and the Down and Right arrows reach the dialog's own key handling; Left and Up do not.
    if (message.message == WM_KEYDOWN &&
        (message.wParam == WPARAM(VK_TAB) || message.wParam == WPARAM(VK_RIGHT) || message.wParam == WPARAM(VK_DOWN)))
        return false;
    return sDialogMessageHandler(dialog, message);
}

void LApplication::ShowAboutBox()
{
    LStr255 name("Nocturo");
    DoAlert(0, 0, name, LStr255());
}

void LApplication::Quit(uint32_t saveOption)
{
    if (!ConfirmQuit(saveOption))
        return;
    mState = kQuitting;
    SetMenusNeedUpdate(false);
}

namespace {

struct CommandStatus {
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {};
};

// The target's answer for a command; everything off without a target.
CommandStatus AskTarget(CommandT command)
{
    CommandStatus status;
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchCommandStatus(command, status.enabled, status.usesMark, status.mark, status.name);
    return status;
}

} // namespace

void LApplication::UpdateMenus()
{
    MenuBarStatus* bar = sMenuBar;
    if (bar == nullptr)
        return;
    // Menus filled at run time fill themselves in answer to this question, before the walk.
    if (GetTarget() != nullptr)
        AskTarget(cmd_FillRuntimeMenus);

    const int16_t menuCount = bar->CountMenus();
    std::vector<bool> hasEnabledItem(size_t(std::max<int16_t>(menuCount, 0)), false);
    for (int16_t menu = 0; menu < menuCount; ++menu) {
        const int16_t menuID = bar->GetMenuID(menu);
        const int16_t itemCount = bar->CountItems(menu);
        for (int16_t item = 1; item <= itemCount; ++item) {
            if (bar->IsSubmenuItem(menu, item)) {
                bar->EnableItem(menu, item, true);
                hasEnabledItem[size_t(menu)] = true;
                continue;
            }
            CommandT command = bar->GetItemCommand(menu, item);
            if (command == 0) {
                bar->EnableItem(menu, item, false);
                continue;
            }
            if (command == -1) {
                command = SyntheticCommand(menuID, item);
            } else if (command < 0) {
                if (bar->IsItemPlain(menu, item))
                    hasEnabledItem[size_t(menu)] = true;
                continue;
            }
            const CommandStatus status = AskTarget(command);
            // The mark first: it writes the item's whole state, and a disabled item that carries
            // a mark (a column the user may not hide) must stay greyed, not become choosable.
            if (status.usesMark)
                bar->SetItemMark(menu, item, status.mark);
            bar->EnableItem(menu, item, status.enabled);
            if (status.enabled)
                hasEnabledItem[size_t(menu)] = true;
            if (status.name[0] != 0)
                bar->SetItemText(menu, item, status.name);
        }
    }
    for (int16_t menu = 0; menu < menuCount; ++menu) {
        if (GetTarget() != nullptr && AskTarget(SyntheticCommand(bar->GetMenuID(menu), 0)).enabled)
            hasEnabledItem[size_t(menu)] = true;
        if (!hasEnabledItem[size_t(menu)])
            bar->EnableItem(menu, 0, false);
    }
    UpdateToolbarButtons();
}

void LApplication::UpdateToolbarButtons()
{
    ToolbarStatus* toolbar = sToolbarFinder != nullptr ? sToolbarFinder() : nullptr;
    if (GetTarget() == nullptr || toolbar == nullptr)
        return;
    const int16_t count = toolbar->CountButtons();
    for (int16_t index = 0; index < count; ++index) {
        const CommandT command = toolbar->GetButtonCommand(index);
        if (command == 0)
            continue; // a separator
        const CommandStatus status = AskTarget(command);
        toolbar->EnableButton(command, status.enabled);
        toolbar->CheckButton(command, status.mark != 0);
    }
}

bool LApplication::DoCommand(CommandT command, void* ioParam)
{
    int16_t menuID = 0;
    int16_t item = 0;
    if (IsSyntheticCommand(command, menuID, item))
        return LCommander::DoCommand(command, ioParam);
    switch (command) {
    case cmd_About:
        ShowAboutBox();
        return true;
    case cmd_Quit:
        Quit(kSaveOptionAsk);
        return true;
    default:
        return LCommander::DoCommand(command, ioParam);
    }
}

void LApplication::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                    uint16_t& outMark, unsigned char* outName)
{
    switch (command) {
    case cmd_About:
    case cmd_Quit:
        outEnabled = true;
        return;
    case cmd_Undo: {
        outEnabled = false;
        if (outName != nullptr) {
            LStr255 text(kUndoTextList, int16_t(1));
            std::memcpy(outName, text.ConstTextPtr(), size_t(text.Length()) + 1);
        }
        return;
    }
    default:
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

bool LApplication::HasEnvironmentFeature(int feature)
{
    return feature > 0 && ::HasEnvironmentFeature(uint32_t(feature));
}
