#pragma once
// The framework's document: a commander with a specified state (it has a file to save to), its
// own modified flag, the standard file commands (Close, Save, Save As, Revert) and their status,
// and the save dialog through a hook the file-dialog code installs.

#include "framework/shell/LCommander.h"
#include "platform/quicktime/Files.h"

#include <functional>
#include <string>

constexpr CommandT cmd_Save = 105;
constexpr CommandT cmd_SaveAs = 106;
constexpr CommandT cmd_Revert = 107;
constexpr CommandT cmd_PageSetup = 108;
constexpr CommandT cmd_Print = 109;
constexpr CommandT cmd_PrintOne = 117;
constexpr CommandT cmd_SaveCopyAs = 118;

class LDocument : public LCommander {
public:
    explicit LDocument(LCommander* superCommander);
    ~LDocument() override;

    // Deletes the document (documents live on the heap, as their windows do).
    virtual void Close();
    virtual bool IsModified() const { return mModified; }
    virtual void SetModified(bool modified);
    bool IsSpecified() const { return mSpecified; }
    void SetSpecified(bool specified) { mSpecified = specified; }
    virtual std::string GetDocumentName() const { return {}; }
    // The save dialog proposing the document's name; on OK SaveAs with the chosen file. False
    // when cancelled or the save failed.
    virtual bool AskSaveAs(FSSpec& outFile, bool recordIt);
    virtual void AttemptClose(bool recordIt);
    // Saving: true when written.
    virtual bool SaveAs(const FSSpec& file, OSType fileType);
    virtual bool DoSave() { return true; }
    virtual void DoRevert() {}

    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    // The save dialog: the proposed name in, the chosen file out; false when cancelled. Without
    // it nothing can be saved under a new name.
    static std::function<bool(const std::string& proposedName, FSSpec& outFile)>& AskSaveFileHook();

private:
    bool mModified = false;
    bool mSpecified = false;
};
