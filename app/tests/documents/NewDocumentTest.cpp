// The application's New command with the real documents: one document in one shown sky window
// whose scene draws, and closing that window closes the document.

#include "app/TXApplication.h"
#include "app/documents/TDocumentList.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "foundation/files/FileTypes.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace {

class NewDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mApplication = apptest::MakeDocumentsApplication();
        mList = std::make_unique<TDocumentList>(mApplication.get());
        mApplication->SetDocumentList(mList.get());
    }
    void TearDown() override
    {
        apptest::CloseDocumentsAndServices();
        mApplication->SetDocumentList(nullptr);
    }

    StSceneWorld mWorld;
    std::unique_ptr<TXApplication> mApplication;
    std::unique_ptr<TDocumentList> mList;
};

TEST_F(NewDocumentTest, NewMakesOneDocumentInAShownSkyWindowWhoseSceneDraws)
{
    ASSERT_TRUE(mApplication->DoCommand(cmd_New, nullptr));
    ASSERT_EQ(TNocturoDoc::GetDocuments().size(), 1u);
    EXPECT_EQ(mList->CountDocuments(), 1u);
    TNocturoDoc* document = TNocturoDoc::GetDocuments().front();
    EXPECT_EQ(mList->GetDocument(0), static_cast<IAppDocument*>(document));
    EXPECT_EQ(mList->GetDocument(1), nullptr);
    EXPECT_EQ(document->GetFile(), nullptr);
    EXPECT_FALSE(document->IsModified());

    TSkyWindow* window = document->GetSkyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetDocument(), static_cast<TSkyWindowDocument*>(document));
    EXPECT_EQ(window->GetSituation(), &document->GetSituation());
    EXPECT_EQ(document->GetWindowCommander(), window);
    windowtest::Drain();

    ASSERT_NE(window->GetScene(), nullptr);
    TScene& scene = *window->GetScene();
    ASSERT_TRUE(scene.IsOpenGLReady());
    std::unique_ptr<TCapturedImage> image = scene.CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    int16_t width = 0;
    int16_t height = 0;
    scene.GetViewSize(width, height);
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(RGB(*image, 20, 20), 0xFF0000u);
    EXPECT_EQ(RGB(*image, 40, 40), 0x00FF00u);
}

TEST_F(NewDocumentTest, ClosingTheWindowClosesTheDocumentAndAChangedOneIsAskedFirst)
{
    ASSERT_NE(mApplication->MakeNewDocument(), nullptr);
    ASSERT_NE(mApplication->MakeNewDocument(), nullptr);
    ASSERT_EQ(TNocturoDoc::GetDocuments().size(), 2u);
    TNocturoDoc* first = TNocturoDoc::GetDocuments()[0];
    TNocturoDoc* second = TNocturoDoc::GetDocuments()[1];
    EXPECT_NE(first->GetSkyWindow(), second->GetSkyWindow());

    // A changed document with its question left unanswered stays open.
    int questions = 0;
    GetDocumentServices().askToSave = [] { return true; };
    GetDocumentServices().askCloseQuestion =
        [&questions](const std::string&, const std::string&, const std::shared_ptr<TConfirmCloseCompletion>&) {
            ++questions;
        };
    second->SetModified(true);
    second->GetSkyWindow()->RequestClose();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(TNocturoDoc::GetDocuments().size(), 2u);
    second->ReleaseQuestion();
    second->SetModified(false);

    first->GetSkyWindow()->RequestClose();
    ASSERT_EQ(TNocturoDoc::GetDocuments().size(), 1u);
    EXPECT_EQ(TNocturoDoc::GetDocuments().front(), second);
    EXPECT_EQ(mApplication->CountDocuments(), 1u);
}

} // namespace
