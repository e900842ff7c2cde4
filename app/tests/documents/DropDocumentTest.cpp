// A document file dragged from the desktop onto a sky window takes the window's place; a window
// whose document has unsaved changes asks first, and Cancel keeps them.

#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/TConfirmCloseCompletion.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "foundation/files/FileTypes.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/win32/WinOle.h"
#include "skyview/window/TSkyDropper.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace scene_test;

namespace {

namespace fs = std::filesystem;

class DropDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mApplication = apptest::MakeDocumentsApplication();
        InstallProgramDocuments(*mApplication);
        mPreviousAlerts = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString());
            return kAnswerCancel;
        });
        char pattern[] = "/tmp/nc-drop-document-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mFile = (mFolder / "Evening Sky.NCF").string();
        std::ofstream(mFile) << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
                                "<Value key=\"FieldOfView\" value=\"40\">\r\n</NocturoValues>\r\n";
    }
    void TearDown() override
    {
        SetAlertHandler(mPreviousAlerts);
        RemoveProgramDocuments(*mApplication);
        apptest::CloseDocumentsAndServices();
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }
    // Drops the file on the middle of the document's sky view.
    bool DropOn(TNocturoDoc& document)
    {
        TScene* scene = document.GetSkyWindow()->GetScene();
        int16_t width = 0;
        int16_t height = 0;
        scene->GetFrameSize(width, height);
        TPoint16 point{int16_t(height / 2), int16_t(width / 2)};
        scene->LocalToPortPoint(point);
        scene->PortToGlobalPoint(point);
        return win32::DeliverFileDrop({mFile}, POINT{point.h, point.v});
    }

    StSceneWorld mWorld;
    std::unique_ptr<TXApplication> mApplication;
    AlertHandler mPreviousAlerts;
    std::vector<std::string> alerts;
    fs::path mFolder;
    std::string mFile;
};

TEST_F(DropDocumentTest, ADroppedDocumentReplacesAnUnchangedViewAndItsTitle)
{
    TNocturoDoc* document = dynamic_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetSkyWindow()->GetDropper(), nullptr);
    ASSERT_TRUE(DropOn(*document));
    ASSERT_NE(document->GetFile(), nullptr) << (alerts.empty() ? "" : alerts.front());
    EXPECT_NE(document->GetTitle().find("Evening Sky"), std::string::npos) << document->GetTitle();
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DropDocumentTest, UnsavedChangesAreAskedAboutAndCancelKeepsThem)
{
    TNocturoDoc* document = dynamic_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
    ASSERT_NE(document, nullptr);
    const std::string title = document->GetTitle();
    std::shared_ptr<TConfirmCloseCompletion> question;
    GetDocumentServices().askToSave = [] { return true; };
    GetDocumentServices().askCloseQuestion =
        [&question](const std::string&, const std::string&, const std::shared_ptr<TConfirmCloseCompletion>& asked) {
            question = asked;
        };
    document->SetModified(true);
    DropOn(*document);
    ASSERT_NE(question, nullptr) << "the drop did not ask about the unsaved changes";
    EXPECT_EQ(document->GetFile(), nullptr);
    question->Answer(kAnswerCancel);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_EQ(document->GetFile(), nullptr);

    // Don't Save lets the file in.
    question.reset();
    DropOn(*document);
    ASSERT_NE(question, nullptr);
    question->Answer(kAnswerDontSave);
    ASSERT_NE(document->GetFile(), nullptr);
    EXPECT_FALSE(document->IsModified());
}

} // namespace
