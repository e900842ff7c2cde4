// The application object's run loop, event loop step and common commands.

#include "framework/shell/LApplication.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/MediaLayerStart.h"
#include "framework/shell/TWindowsOS.h"

#include <cstring>

LApplication* LApplication::sApplication = nullptr;
bool LApplication::sHasColourDrawing = false;
LApplication::MessageFilter LApplication::sDialogFilter = nullptr;
LApplication::MessageFilter LApplication::sAcceleratorFilter = nullptr;
LApplication::MenuRefresher LApplication::sMenuRefresher = nullptr;

LApplication::LApplication() : LCommander(nullptr)
{
    SetTopCommander(this);
    sApplication = this;
    int32_t answer = 0;
    sHasColourDrawing = Gestalt(gestaltQuickDraw, &answer) == 0 && answer != 0;
}

LApplication::~LApplication()
{
    if (sApplication == this)
        sApplication = nullptr;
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
    } catch (...) {
        // The start-up has shown its own alerts; the state stays kStartingUp.
    }
    while (mState == kRunning) {
        try {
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

    bool consumed = sDialogFilter != nullptr && sDialogFilter(message);
    if (!consumed)
        consumed = sAcceleratorFilter != nullptr && sAcceleratorFilter(message);
    if (!consumed) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    LPeriodical::RunIdlers(event);
    LPeriodical::RunRepeaters(event);

    if (IsOnDuty() && GetMenusNeedUpdate())
        UpdateMenus();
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

void LApplication::UpdateMenus()
{
    if (sMenuRefresher != nullptr)
        sMenuRefresher(*this);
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
