#pragma once
// What the application's document operations need of the documents: the open documents in the
// order they were made, and making one. The document classes implement it; until they exist no
// list is installed and New and Open make nothing.

#include "framework/shell/LCommander.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

class IAppDocument {
public:
    virtual ~IAppDocument() = default;
    // The document's file; null for an untitled document.
    virtual const FSSpec* GetFile() const = 0;
    virtual bool IsModified() const = 0;
    // Brings the document's window to the front.
    virtual void SelectWindow() = 0;
    // Sends the document a command (107 revert, 117 print).
    virtual void ObeyCommand(CommandT command) = 0;
    // Takes the file as its own in place of its content.
    virtual void ReadFromFile(const FSSpec& file) = 0;
    // The document's save question (Save, Don't Save, Cancel), answered through its close-question
    // completion: false when the user cancelled; true once saved or when the changes may go.
    virtual bool AskToSaveChanges() = 0;
    // Gives the default options of the file to every layer of the document's situation.
    virtual void ApplyDefaultOptions(const FSSpec& optionsFile) = 0;
    virtual LCommander* AsCommander() = 0;
};

class IAppDocumentList {
public:
    virtual ~IAppDocumentList() = default;
    virtual uint32_t CountDocuments() const = 0;
    // 0 is the first made.
    virtual IAppDocument* GetDocument(uint32_t index) const = 0;
    // A new document under the application: untitled, or of the file.
    virtual IAppDocument* MakeUntitled() = 0;
    virtual IAppDocument* MakeFromFile(const FSSpec& file) = 0;
    // Gives the options file to the current scene's situation; false when no scene is current.
    virtual bool ApplyOptionsToCurrentScene(const FSSpec& optionsFile) = 0;
    // The open dialog for documents; false when cancelled.
    virtual bool AskOpenFile(FSSpec& outFile) = 0;
};
