#pragma once
// The program's application object. For now it does the start-up steps that exist (the data
// folder, the character tables, the system check) and runs the framework's event loop until it
// is told to quit; documents, menus and the rest of the start-up grow into it.

#include "framework/shell/LApplication.h"

class TXApplication : public LApplication {
public:
    TXApplication() = default;
    ~TXApplication() override = default;

    // Without the data folder: the alert, then the program ends with exit code 1.
    void StartUp() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    void OpenDocument(const FSSpec& document) override;

    static TXApplication* GetTXApplication() { return sTXApplication; }

private:
    static TXApplication* sTXApplication;
    friend bool RunApplication();
};
