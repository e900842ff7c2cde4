// The application's document operations: every document comes into being here, within the
// edition's limit and the memory there is, and an open file is brought forward, not opened twice.

#include "app/TXApplication.h"

#include "foundation/files/FileTypes.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallText.h"
#include "framework/product/TProduct.h"

#include <cstring>

namespace {
constexpr int16_t kQuestions = 10032;
constexpr int16_t kMemoryShortText = 1;
constexpr int16_t kMemoryShortExplanation = 2;
constexpr int64_t kMemoryPerDocument = 300000;
constexpr CommandT kRevertCommand = 107;
constexpr CommandT kPrintFileCommand = 117;

uint32_t MaxDocuments()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? uint32_t(product->GetMaxOpenDocuments()) : 0;
}

// Equal volumes, folders and names byte for byte (letter case counts).
bool SameFile(const FSSpec& a, const FSSpec& b)
{
    return a.volume == b.volume && a.parentFolderId == b.parentFolderId && a.name[0] == b.name[0] &&
           std::memcmp(a.name, b.name, size_t(a.name[0]) + 1) == 0;
}
} // namespace

bool TXApplication::HasMemoryForDocument()
{
    const int64_t headroom = mSpareMemory ? mSpareMemory() : GetSpareMemory();
    if (headroom / kMemoryPerDocument >= 5)
        return true;
    if (CountDocuments() <= 2)
        return true;
    DoAlert(0, kQuestions, LStr255(kQuestions, kMemoryShortText),
            LStr255(kQuestions, kMemoryShortExplanation), kAlertKeepTitle, kAlertHideButton,
            kAlertHideButton);
    return false;
}

uint32_t TXApplication::CountDocuments() const
{
    return mDocuments != nullptr ? mDocuments->CountDocuments() : 0;
}

IAppDocument* TXApplication::MakeNewDocument()
{
    SetQuitPending(false);
    const uint32_t limit = MaxDocuments();
    if (!HasMemoryForDocument())
        return nullptr;
    if (mDocuments == nullptr || CountDocuments() >= limit)
        return nullptr;
    return mDocuments->MakeUntitled();
}

LCommander* TXApplication::OpenDocument(const FSSpec& document)
{
    IAppDocument* opened = OpenDocumentFile(document);
    return opened != nullptr ? opened->AsCommander() : nullptr;
}

IAppDocument* TXApplication::OpenDocumentFile(const FSSpec& document)
{
    const FSSpec file = document;
    bool usable = true;
    const OSType type = GetFileTypeByExtension(file, usable);
    if (type == FourCC("TEXT") || type == FourCC("xDOC"))
        return mStartingUp ? nullptr : OpenOrReuseDocument(file);
    if (type == FourCC("xOPT")) {
        if (mDocuments == nullptr)
            return nullptr;
        if (mDocuments->ApplyOptionsToCurrentScene(file))
            return nullptr;
        IAppDocument* made = mDocuments->MakeUntitled();
        if (made != nullptr)
            made->ApplyDefaultOptions(file);
        return made;
    }
    if (type == FourCC("xSND"))
        mPreferences.GetRecord().mSoundOn = true;
    // Catalogue, scenery, sound and other files: a new document when none is open.
    return CountDocuments() == 0 ? MakeNewDocument() : nullptr;
}

IAppDocument* TXApplication::OpenOrReuseDocument(const FSSpec& file)
{
    if (mDocuments == nullptr || !HasMemoryForDocument())
        return nullptr;
    // An open document of the file comes forward and reverts, at the limit too.
    const uint32_t count = CountDocuments();
    for (uint32_t i = 0; i < count; ++i) {
        IAppDocument* document = mDocuments->GetDocument(i);
        if (document != nullptr && document->GetFile() != nullptr && SameFile(*document->GetFile(), file)) {
            document->SelectWindow();
            document->ObeyCommand(kRevertCommand);
            return document;
        }
    }
    if (count < MaxDocuments())
        return mDocuments->MakeFromFile(file);
    // At the limit the first document takes the file, after its own save question.
    IAppDocument* first = count > 0 ? mDocuments->GetDocument(0) : nullptr;
    if (first == nullptr)
        return nullptr;
    if (first->IsModified() && !first->AskToSaveChanges())
        return nullptr;
    first->SelectWindow();
    first->ReadFromFile(file);
    return first;
}

IAppDocument* TXApplication::ChooseDocument()
{
    FSSpec chosen{};
    if (mDocuments == nullptr || !mDocuments->AskOpenFile(chosen))
        return nullptr;
    return OpenDocumentFile(chosen);
}

void TXApplication::PrintDocument(const FSSpec& file)
{
    if (mDocuments == nullptr)
        return;
    if (IAppDocument* document = mDocuments->MakeFromFile(file))
        document->ObeyCommand(kPrintFileCommand);
}
