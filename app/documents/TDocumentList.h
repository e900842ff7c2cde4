#pragma once
// The application's documents: the open documents in the order they were made, and making new
// ones in their sky windows under the application.

#include "app/documents/ApplicationDocuments.h"

class TDocumentList : public IAppDocumentList {
public:
    explicit TDocumentList(LCommander* application) : mApplication(application) {}

    uint32_t CountDocuments() const override;
    IAppDocument* GetDocument(uint32_t index) const override;
    // Null (and nothing left behind) when the window cannot be made.
    IAppDocument* MakeUntitled() override;
    IAppDocument* MakeFromFile(const FSSpec& file) override;
    // The document of the current sky view takes the file's options; false without one.
    bool ApplyOptionsToCurrentScene(const FSSpec& optionsFile) override;
    bool AskOpenFile(FSSpec& outFile) override;

private:
    LCommander* mApplication; // not owned
};
