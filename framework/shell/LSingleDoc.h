#pragma once
// A document of one window and one file: the file and the flag kept with it, and the window's
// close, which the document decides.

#include "framework/shell/LDocument.h"

#include <optional>

class LSingleDoc : public LDocument {
public:
    explicit LSingleDoc(LCommander* superCommander);
    ~LSingleDoc() override;

    // Takes the file (and its flag) as the document's; the document is specified then.
    void SetFile(const FSSpec& file, uint8_t fileFlag);
    const FSSpec* GetFile() const { return mFile ? &*mFile : nullptr; }
    uint8_t GetFileFlag() const { return mFileFlag; }

    // The window the document shows itself in (not owned): its close asks the document.
    void SetWindowCommander(LCommander* window) { mWindow = window; }
    LCommander* GetWindowCommander() const { return mWindow; }
    // For the document's own window: AttemptClose, and false (the window never closes by
    // itself); any other sub-commander may close.
    bool MayCloseSub(LCommander* sub) override;

private:
    std::optional<FSSpec> mFile;
    uint8_t mFileFlag = 0;
    LCommander* mWindow = nullptr;
};
