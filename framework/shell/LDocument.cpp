// The framework's document.

#include "framework/shell/LDocument.h"

#include "platform/powerplant/FourCharCode.h"

LDocument::LDocument(LCommander* superCommander)
    : LCommander(superCommander)
{
}

LDocument::~LDocument() = default;

void LDocument::Close() { delete this; }

void LDocument::SetModified(bool modified)
{
    if (modified != mModified)
        SetMenusNeedUpdate(true);
    mModified = modified;
}

std::function<bool(const std::string&, FSSpec&)>& LDocument::AskSaveFileHook()
{
    static std::function<bool(const std::string&, FSSpec&)> hook;
    return hook;
}

bool LDocument::AskSaveAs(FSSpec& outFile, bool)
{
    auto& ask = AskSaveFileHook();
    if (!ask || !ask(GetDocumentName(), outFile))
        return false;
    return SaveAs(outFile, FourCC("****"));
}

void LDocument::AttemptClose(bool) { Close(); }

bool LDocument::SaveAs(const FSSpec&, OSType) { return false; }

bool LDocument::DoCommand(CommandT command, void* ioParam)
{
    FSSpec file {};
    switch (command) {
    case cmd_Close:
        AttemptClose(true);
        return true;
    case cmd_Save:
        if (IsSpecified())
            DoSave();
        else
            AskSaveAs(file, true);
        return true;
    case cmd_SaveAs:
        AskSaveAs(file, true);
        return true;
    case cmd_PrintOne:
        return true;
    default:
        return LCommander::DoCommand(command, ioParam);
    }
}

void LDocument::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                 uint16_t& outMark, unsigned char* outName)
{
    switch (command) {
    case cmd_Close:
    case cmd_SaveAs:
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_PrintOne:
        outEnabled = true;
        break;
    case cmd_Save:
        outEnabled = !IsSpecified() || IsModified();
        break;
    case cmd_Revert:
        outEnabled = IsSpecified() && IsModified();
        break;
    default:
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}
