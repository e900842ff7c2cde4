// The About window: one window for two requests, "@3" replaced once in each caption, a control's
// 203 opening its 10031 item, and the buttons that close it.

#include "app/ClassRegistration.h"
#include "app/TAboutWindow.h"
#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "framework/panes/LControl.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "framework/product/TProduct.h"
#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace panetest;

namespace {

// A caption that keeps its text without a native window.
class CaptionPane : public LPane {
public:
    CaptionPane(int32_t id, const char* text) : LPane(Pane(id, 10, 10, 0, 0, {}, 0)) { mText.AssignCString(text); }
    LString& GetText(LString& outText) const override
    {
        outText = mText;
        return outText;
    }
    void SetText(const LString& text) override { mText = text; }
    std::string Text() const { return mText.ToStdString(); }

private:
    LStr255 mText;
};

class FakeAboutWindow : public IAboutWindow {
public:
    FakeAboutWindow()
    {
        for (const char* id : {"1111", "2222", "Stat"}) {
            captions.push_back(new CaptionPane(int32_t(StreamWriter::Code(id)), "Version @3 of @3"));
            captions.back()->PutInside(&root);
        }
        ok = new LControl(Pane(900, 10, 10, 0, 0, {}, 0), 900, 0, 0, 1);
        more = new LControl(Pane(int32_t(StreamWriter::Code("More")), 10, 10, 0, 0, {}, 0),
                            MessageT(StreamWriter::Code("More")), 0, 0, 1);
        // A link control: its click (203) names the page by its user value.
        link = new LControl(Pane(int32_t(StreamWriter::Code("Link")), 10, 10, 0, 0, {}, 0), 0, 3, 0, 10);
        link->SetUserValue(5);
        for (LControl* c : {ok, more, link})
            c->PutInside(&root);
    }
    LView* GetRootView() override { return &root; }
    void Show() override { ++shows; }
    void AttemptClose() override { ++closes; }

    TestRootView root;
    std::vector<CaptionPane*> captions;
    LControl* ok = nullptr;
    LControl* more = nullptr;
    LControl* link = nullptr;
    int shows = 0;
    int closes = 0;
};

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::UseProgramResources();
        SetProductMaker(&apptest::MakeTestProduct);
        GetProduct(true);
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetAboutWindowMaker([this](int16_t, LCommander*, LListener*) -> IAboutWindow* {
            ++mMade;
            mWindow = std::make_unique<FakeAboutWindow>();
            return mWindow.get();
        });
        mApplication->Neighbours().openURL = [this](const std::string& address) { mOpened.push_back(address); };
    }
    std::unique_ptr<TXApplication> mApplication;
    std::unique_ptr<FakeAboutWindow> mWindow;
    std::vector<std::string> mOpened;
    int mMade = 0;
};

} // namespace

TEST_F(AboutWindowTest, OneWindowWithTheVersionInEachCaption)
{
    mApplication->ShowAboutBox();
    mApplication->ShowAboutBox();
    EXPECT_EQ(mMade, 1);
    ASSERT_NE(mWindow, nullptr);
    EXPECT_EQ(mWindow->shows, 1);
    const std::string version = GetProduct(false)->GetSplashVersionText().ToStdString();
    for (CaptionPane* caption : mWindow->captions)
        EXPECT_EQ(caption->Text(), "Version " + version + " of @3"); // only the first "@3"
}

TEST_F(AboutWindowTest, TheControlsAreHeardAndCloseTheWindow)
{
    mApplication->ShowAboutBox();
    ASSERT_NE(mWindow, nullptr);
    // A control with user value 5 sends 203: item 5 of 10031 opens and the control reads 0.
    TMessage clicked(msg_ControlClicked, 3, mWindow->link);
    mApplication->ListenToMessage(clicked);
    EXPECT_EQ(mOpened, std::vector<std::string>{LStr255(10031, int16_t(5)).ToStdString()});
    EXPECT_EQ(mWindow->link->GetValue(), 0);
    // 'More' opens item 4 and leaves the window open; OK closes it.
    mWindow->more->SetValue(1);
    EXPECT_EQ(mOpened.back(), LStr255(10031, int16_t(4)).ToStdString());
    EXPECT_EQ(mWindow->closes, 0);
    mWindow->ok->SetValue(1); // the OK button broadcasts 900 to the application
    EXPECT_EQ(mWindow->closes, 1);
    EXPECT_EQ(mApplication->GetAboutBox(), nullptr);
    // 'Away' closes a new window too.
    mApplication->ShowAboutBox();
    TMessage away(MessageT(StreamWriter::Code("Away")));
    mApplication->ListenToMessage(away);
    EXPECT_EQ(mWindow->closes, 1);
    EXPECT_EQ(mMade, 2);
}

namespace {

// The About window the program makes: a real window of the edition's splash view.
class AboutOverRealWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        static const bool registered = [] {
            RegisterClasses();
            return true;
        }();
        (void)registered;
        SetProductMaker(&apptest::MakeTestProduct);
        GetProduct(true);
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetAboutWindowMaker(&TAboutWindow::Make);
        mApplication->Neighbours().openURL = [this](const std::string& address) { mOpened.push_back(address); };
        mWindowsBefore = LWindow::GetWindowList().size();
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
            delete window;
        windowtest::Drain();
        mApplication.reset();
    }
    size_t OpenWindows() const { return LWindow::GetWindowList().size() - mWindowsBefore; }
    LControl* Control(const char* id) const
    {
        LView* root = mApplication->GetAboutBox() != nullptr ? mApplication->GetAboutBox()->GetRootView() : nullptr;
        return root != nullptr ? dynamic_cast<LControl*>(root->FindPaneByID(int32_t(StreamWriter::Code(id)))) : nullptr;
    }
    std::string Caption(const char* id) const
    {
        LPane* pane = mApplication->GetAboutBox()->GetRootView()->FindPaneByID(int32_t(StreamWriter::Code(id)));
        LStr255 text;
        if (pane != nullptr)
            pane->GetText(text);
        return text.ToStdString();
    }

    std::unique_ptr<TXApplication> mApplication;
    std::vector<std::string> mOpened;
    size_t mWindowsBefore = 0;
};

} // namespace

TEST_F(AboutOverRealWindows, TwoAboutCommandsMakeOneWindowOfTheEditionsView)
{
    mApplication->ShowAboutBox();
    mApplication->ShowAboutBox();
    windowtest::Drain();
    ASSERT_EQ(OpenWindows(), 1u);
    ASSERT_NE(mApplication->GetAboutBox(), nullptr);
    EXPECT_TRUE(mApplication->GetAboutBox()->GetRootView()->IsVisible());
    // The version goes into '2222'; '3333' is the splash's alone and keeps its marker.
    EXPECT_EQ(Caption("2222"), GetProduct(false)->GetSplashVersionText().ToStdString());
    EXPECT_EQ(Caption("3333"), "@3");
    // The buttons are the window's own native children.
    LView* root = mApplication->GetAboutBox()->GetRootView();
    LPane* ok = root->FindPaneByID(900);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->GetOwnHWND(), nullptr);
    EXPECT_TRUE(IsChild(root->GetOwnHWND(), ok->GetOwnHWND()));
}

TEST_F(AboutOverRealWindows, OKAndTheDismisserCloseItAndMoreLeavesItOpen)
{
    // OK (900), the press-anywhere dismisser ('Away', which sends 900 too) and, 0, the close box.
    const int32_t kClosers[] = {900, int32_t(StreamWriter::Code("Away")), 0};
    for (const auto& closer : kClosers) {
        mApplication->ShowAboutBox();
        windowtest::Drain();
        ASSERT_EQ(OpenWindows(), 1u);
        // 'More' opens its page (the control's user value names it) and the window stays.
        LControl* more = Control("More");
        ASSERT_NE(more, nullptr);
        mOpened.clear();
        more->BroadcastValueMessage();
        windowtest::Drain();
        EXPECT_EQ(mOpened, std::vector<std::string>{LStr255(10031, int16_t(more->GetUserValue())).ToStdString()});
        EXPECT_EQ(OpenWindows(), 1u);

        LView* root = mApplication->GetAboutBox()->GetRootView();
        if (closer == 0) {
            PostMessageA(root->GetOwnHWND(), WM_CLOSE, 0, 0);
        } else {
            auto* control = dynamic_cast<LControl*>(root->FindPaneByID(closer));
            ASSERT_NE(control, nullptr) << closer;
            control->BroadcastValueMessage();
        }
        windowtest::Drain();
        EXPECT_EQ(OpenWindows(), 0u) << closer;
        EXPECT_EQ(mApplication->GetAboutBox(), nullptr);
    }
}
