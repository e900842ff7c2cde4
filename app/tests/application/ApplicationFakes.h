#pragma once
// Shared by the application tests: the edition they run as, and a document list of fakes.

#include "app/documents/ApplicationDocuments.h"
#include "app/editions/TLumenProduct.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// The edition's limit and night-vision ban, switched per test.
inline int32_t sMaxDocuments = 10;
inline bool sForbidNightVision = false;
inline bool sDomeEdition = false;
// The document window's view resource and the edition letter; 0: the edition's own.
inline int16_t sDocumentWindowID = 0;
inline char sEditionLetter = 0;

class TTestProduct : public TLumenProduct {
public:
    TTestProduct() : TLumenProduct(false) {}
    bool ForbidsNightVision() const override { return sForbidNightVision; }
    int32_t GetMaxOpenDocuments() const override { return sMaxDocuments; }
    bool IsDomeEdition() const override { return sDomeEdition; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        const bool separate = TLumenProduct::GetDocumentWindowIDs(outWindowID, outSecondID);
        if (sDocumentWindowID != 0)
            outWindowID = outSecondID = sDocumentWindowID;
        return separate;
    }
    char GetEditionLetter() const override
    {
        return sEditionLetter != 0 ? sEditionLetter : TLumenProduct::GetEditionLetter();
    }
};
inline TProduct* MakeTestProduct()
{
    return new TTestProduct();
}

inline FSSpec Spec(const char* name, int32_t folder = 7)
{
    FSSpec spec{};
    spec.volume = 1;
    spec.parentFolderId = folder;
    spec.name[0] = uint8_t(std::strlen(name));
    std::memcpy(spec.name + 1, name, spec.name[0]);
    return spec;
}

class FakeDocument : public IAppDocument, public LCommander {
public:
    FakeDocument(std::vector<std::string>& log, const FSSpec* file) : LCommander(nullptr), mLog(log)
    {
        if (file != nullptr) {
            mFile = *file;
            mHasFile = true;
        }
    }
    const FSSpec* GetFile() const override { return mHasFile ? &mFile : nullptr; }
    bool IsModified() const override { return modified; }
    void SelectWindow() override { mLog.push_back("select " + Name()); }
    void ObeyCommand(CommandT command) override { mLog.push_back(std::to_string(command) + " " + Name()); }
    void ReadFromFile(const FSSpec& file) override
    {
        mFile = file;
        mHasFile = true;
        mLog.push_back("read " + Name());
    }
    bool AskToSaveChanges() override
    {
        mLog.push_back("save question " + Name());
        return saveAnswer;
    }
    void ApplyDefaultOptions(const FSSpec&) override { mLog.push_back("options to " + Name()); }
    LCommander* AsCommander() override { return this; }
    std::string Name() const
    {
        return mHasFile ? std::string(reinterpret_cast<const char*>(mFile.name + 1), mFile.name[0]) : "untitled";
    }

    bool modified = false;
    bool saveAnswer = true;

private:
    std::vector<std::string>& mLog;
    FSSpec mFile{};
    bool mHasFile = false;
};

class FakeDocuments : public IAppDocumentList {
public:
    uint32_t CountDocuments() const override { return uint32_t(documents.size()); }
    IAppDocument* GetDocument(uint32_t index) const override
    {
        return index < documents.size() ? documents[index].get() : nullptr;
    }
    IAppDocument* MakeUntitled() override
    {
        log.push_back("new untitled");
        documents.push_back(std::make_unique<FakeDocument>(log, nullptr));
        return documents.back().get();
    }
    IAppDocument* MakeFromFile(const FSSpec& file) override
    {
        documents.push_back(std::make_unique<FakeDocument>(log, &file));
        log.push_back("new " + documents.back()->Name());
        return documents.back().get();
    }
    bool ApplyOptionsToCurrentScene(const FSSpec&) override
    {
        if (currentScene)
            log.push_back("options to scene");
        return currentScene;
    }
    bool AskOpenFile(FSSpec& outFile) override
    {
        if (!dialogAnswer)
            return false;
        outFile = Spec("Chosen.NCF");
        return true;
    }
    FakeDocument& At(size_t index) { return *documents.at(index); }

    std::vector<std::unique_ptr<FakeDocument>> documents;
    std::vector<std::string> log;
    bool currentScene = false;
    bool dialogAnswer = true;
};

} // namespace apptest
