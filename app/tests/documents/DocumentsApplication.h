#pragma once
// The application the document tests open real documents in: the test edition, the file types,
// ten documents at most and memory to spare; and the tidying after each test.

#include "app/TXApplication.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/files/FileTypes.h"
#include "skyview/window/SkyWindowServices.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <cstdint>
#include <memory>

namespace apptest {

inline std::unique_ptr<TXApplication> MakeDocumentsApplication()
{
    window_test::EnsureSkyViewClasses();
    SetProductMaker(&MakeTestProduct);
    GetProduct(true);
    LoadFileTypeExtensions();
    sMaxDocuments = 10;
    auto application = std::make_unique<TXApplication>();
    application->SetStartingUp(false);
    application->SetSpareMemorySource([] { return int64_t(100'000'000); });
    return application;
}

// Deletes every document still open and puts the document and sky-window services back.
inline void CloseDocumentsAndServices()
{
    while (!TNocturoDoc::GetDocuments().empty())
        delete TNocturoDoc::GetDocuments().back();
    GetDocumentServices() = DocumentServices();
    GetSkyWindowServices() = SkyWindowServices();
    windowtest::Drain();
}

} // namespace apptest
