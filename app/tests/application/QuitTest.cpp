// Quitting: one question for several modified documents, the quit periodical closing the windows
// one by one, cancelling, and the dome peers.

#include "app/TQuitPeriodical.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/shell/FrameworkEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace apptest;

namespace {

// Windows as the periodical sees them: regular ones front first, and a modal question.
struct FakeWindows {
    std::vector<int> regular; // front first
    int floating = 0;
    bool questionUp = false;
    bool hostDialogUp = false;
    std::vector<int> asked;
    int ids[8] = {0, 1, 2, 3, 4, 5, 6, 7};
};

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        SetProductMaker(&MakeTestProduct);
        GetProduct(true);
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetState(LApplication::kRunning);
        mApplication->SetDocumentList(&mDocuments);
        TQuitPeriodical::InstallWindows({
            [this]() -> const void* { return mWindows.regular.empty() ? nullptr : &mWindows.ids[mWindows.regular[0]]; },
            [this]() -> const void* { return mWindows.questionUp ? &mWindows.ids[7] : nullptr; },
            [this](const void* window) { mWindows.asked.push_back(*static_cast<const int*>(window)); },
            [this] { return mWindows.hostDialogUp; },
        });
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            mAlerts.push_back(request.message.ToStdString());
            return mAnswer;
        });
    }
    void TearDown() override
    {
        SetAlertHandler(mPrevious);
        TQuitPeriodical::InstallWindows({});
        mApplication.reset();
        EXPECT_EQ(gQuitPeriodical, nullptr);
    }
    void Step()
    {
        ASSERT_NE(gQuitPeriodical, nullptr);
        gQuitPeriodical->SpendTime(FrameworkEvent{});
    }
    void CloseFront()
    {
        const void* front = &mWindows.ids[mWindows.regular.front()];
        mWindows.regular.erase(mWindows.regular.begin());
        TQuitPeriodical::WindowDestroyed(front);
        if (!mWindows.regular.empty())
            TQuitPeriodical::WindowActivated(&mWindows.ids[mWindows.regular.front()]);
    }
    bool Quitting() const { return mApplication->GetState() == LApplication::kQuitting; }

    FakeDocuments mDocuments;
    FakeWindows mWindows;
    std::unique_ptr<TXApplication> mApplication;
    std::vector<std::string> mAlerts;
    OSType mAnswer = kAlertAnswerOK;
    AlertHandler mPrevious;
};

} // namespace

TEST_F(QuitTest, TwoModifiedDocumentsGiveOneQuestionAndEachAnswerIsFollowed)
{
    for (int i = 0; i < 2; ++i)
        mDocuments.MakeUntitled()->AsCommander();
    mDocuments.At(0).modified = true;
    mDocuments.At(1).modified = true;
    mWindows.regular = {1, 2};

    mAnswer = kAlertAnswerCancel;
    mApplication->Quit(kSaveOptionAsk);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_NE(mAlerts[0].find('2'), std::string::npos) << mAlerts[0];
    EXPECT_EQ(mAlerts[0].find("@1"), std::string::npos);
    EXPECT_EQ(gQuitPeriodical, nullptr);
    EXPECT_FALSE(mApplication->IsQuitPending());
    EXPECT_FALSE(Quitting());

    mAnswer = kAlertAnswerOK; // review: the periodical closes the windows
    mApplication->Quit(kSaveOptionAsk);
    ASSERT_NE(gQuitPeriodical, nullptr);
    EXPECT_EQ(gQuitPeriodical->GetWindowToClose(), &mWindows.ids[1]);
    EXPECT_DOUBLE_EQ(gQuitPeriodical->GetInterval(), TQuitPeriodical::kPeriodSeconds);
    mApplication->SetQuitPending(false);
    EXPECT_EQ(gQuitPeriodical, nullptr);

    mAnswer = kAlertAnswerOther; // discard: at once
    mApplication->Quit(kSaveOptionAsk);
    EXPECT_EQ(gQuitPeriodical, nullptr);
    EXPECT_TRUE(Quitting());
}

TEST_F(QuitTest, ThePeriodicalAsksEachWindowWaitsOnItsQuestionAndQuitsAfterTheLast)
{
    mDocuments.MakeUntitled();
    mDocuments.At(0).modified = true; // one modified document: no application question
    mWindows.regular = {1, 2};
    mWindows.floating = 3; // a floating window holds nothing back
    mApplication->Quit(kSaveOptionAsk);
    EXPECT_TRUE(mAlerts.empty());
    Step();
    EXPECT_EQ(mWindows.asked, std::vector<int>{1});
    mWindows.questionUp = true;
    Step();
    Step();
    EXPECT_EQ(mWindows.asked, std::vector<int>{1}); // waits while the question is up
    mWindows.questionUp = false;
    // The Save answer's dialog is up, and the window became active again: nothing is asked
    // from inside the dialog's loop.
    TQuitPeriodical::WindowActivated(&mWindows.ids[1]);
    mWindows.hostDialogUp = true;
    Step();
    EXPECT_EQ(mWindows.asked, std::vector<int>{1});
    mWindows.hostDialogUp = false;
    CloseFront(); // answered: window 1 closes, window 2 becomes active
    Step();
    EXPECT_EQ(mWindows.asked, (std::vector<int>{1, 2}));
    mWindows.regular.clear(); // window 2 closed without activating another
    Step();
    EXPECT_EQ(gQuitPeriodical, nullptr);
    EXPECT_TRUE(Quitting());
}

TEST_F(QuitTest, AWindowLeftUnnamedIsNamedAndADestroyedOneIsSkipped)
{
    mWindows.regular = {1, 2};
    mApplication->Quit(kSaveOptionAsk);
    // Window 1 goes by other means before the first step.
    mWindows.regular = {2};
    TQuitPeriodical::WindowDestroyed(&mWindows.ids[1]);
    Step(); // nothing named: the front regular window is named
    EXPECT_TRUE(mWindows.asked.empty());
    Step();
    EXPECT_EQ(mWindows.asked, std::vector<int>{2});
    EXPECT_FALSE(Quitting());
}

TEST_F(QuitTest, CancelInACloseQuestionOrANewDocumentStopsTheQuit)
{
    mWindows.regular = {1};
    for (int way = 0; way < 2; ++way) {
        mApplication->Quit(kSaveOptionAsk);
        ASSERT_NE(gQuitPeriodical, nullptr);
        if (way == 0)
            mApplication->SetQuitPending(false); // a close question answered Cancel
        else
            mApplication->MakeNewDocument();
        EXPECT_EQ(gQuitPeriodical, nullptr) << way;
        EXPECT_FALSE(Quitting());
    }
}

TEST_F(QuitTest, WithoutTheSaveOptionOrWithNoWindowsTheProgramQuitsAtOnce)
{
    mApplication->GetPreferences().mSaveOption = false;
    mWindows.regular = {1};
    mApplication->Quit(kSaveOptionAsk);
    EXPECT_EQ(gQuitPeriodical, nullptr);
    EXPECT_TRUE(Quitting());

    mApplication->SetState(LApplication::kRunning);
    mApplication->GetPreferences().mSaveOption = true;
    mWindows.regular.clear();
    mApplication->Quit(kSaveOptionAsk);
    Step();
    EXPECT_TRUE(Quitting());
}

TEST_F(QuitTest, CancelToTheDomePeerQuestionStillQuitsThisMachine)
{
    std::vector<std::string> sent;
    mApplication->Neighbours().domePeerConnected = [] { return true; };
    mApplication->Neighbours().sendDomeQuit = [&](const std::string& key, const std::string& value) {
        sent.push_back(key + "=" + value);
    };
    sDomeEdition = false;
    mApplication->QuitNow();
    EXPECT_TRUE(mAlerts.empty()); // no dome feature: no question
    sDomeEdition = true;
    for (OSType answer : {kAlertAnswerCancel, kAlertAnswerOK}) {
        mApplication->SetState(LApplication::kRunning);
        mAnswer = answer;
        mApplication->QuitNow();
        EXPECT_TRUE(Quitting());
    }
    sDomeEdition = false;
    EXPECT_EQ(mAlerts.size(), 2u);
    EXPECT_EQ(sent, std::vector<std::string>{"QuitProgram=Yes"});
}
