#include "app/documents/TDocumentList.h"

#include "app/documents/TNocturoDoc.h"
#include "platform/powerplant/LException.h"

uint32_t TDocumentList::CountDocuments() const
{
    return uint32_t(TNocturoDoc::GetDocuments().size());
}

IAppDocument* TDocumentList::GetDocument(uint32_t index) const
{
    const auto& documents = TNocturoDoc::GetDocuments();
    return index < documents.size() ? documents[index] : nullptr;
}

IAppDocument* TDocumentList::MakeUntitled()
{
    try {
        return TNocturoDoc::MakeNew(mApplication);
    } catch (const LException&) {
        return nullptr;
    }
}

IAppDocument* TDocumentList::MakeFromFile(const FSSpec& file)
{
    try {
        return TNocturoDoc::MakeOpened(mApplication, file);
    } catch (const LException&) {
        return nullptr;
    }
}

bool TDocumentList::ApplyOptionsToCurrentScene(const FSSpec& optionsFile)
{
    auto& services = GetDocumentServices();
    TDocumentView* current = services.currentView ? services.currentView() : nullptr;
    TNocturoDoc* document = current != nullptr ? TNocturoDoc::FindDocumentForSituation(current->GetSituation()) : nullptr;
    if (document == nullptr)
        return false;
    document->ApplyDefaultOptions(optionsFile);
    return true;
}

bool TDocumentList::AskOpenFile(FSSpec& outFile)
{
    auto& services = GetDocumentServices();
    return services.askOpenDocument && services.askOpenDocument(outFile);
}
