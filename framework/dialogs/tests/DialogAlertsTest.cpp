// The alert window run for real: a repeating periodical (repeaters run in every dialog step)
// looks at the alert once it is up and answers it with real input.

#include "framework/dialogs/DialogAlerts.h"
#include "framework/dialogs/TCompletionObject.h"
#include "framework/dialogs/tests/DialogTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/controls/LStaticText.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/ShellWindowProcs.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <cstdlib>
#include <functional>
#include <map>

using namespace dialogtest;
using windowtest::WindowFixture;

namespace {

// The alert texts of list 10030 the tests use as titles: a short one and a long one.
constexpr int16_t kAlertTexts = 10030;
constexpr int16_t kShortTitle = 42; // "Turn Off"
constexpr int16_t kLongTitle = 106; // "This One Only"

struct ButtonSeen {
    bool visible = false;
    TRect16 frame;
    std::string title;
};

struct AlertSeen {
    bool up = false;
    std::map<int32_t, ButtonSeen> buttons;
    std::string message;
    std::string explanation;
    int16_t messageHeight = 0;
    bool ownerBusy = false;
    bool timersHeld = false;
};

// Answers the alert with an action once it is up, after noting what it shows.
class Answerer : public LPeriodical {
public:
    using Action = std::function<void(LWindow* alert)>;
    Answerer(LWindow* owner, Action action) : mOwner(owner), mAction(std::move(action)) { AddToRepeaters(); }

    void SpendTime(const FrameworkEvent&) override
    {
        LWindow* alert = GetActiveModalWindow();
        // A few steps first: the alert's showing and activation are taken from the queue.
        if (seen.up || alert == nullptr || alert->GetPaneID() != kAlertViewID || ++mSteps < 3)
            return;
        seen.up = true;
        for (int32_t id : {kAlertOKButton, kAlertCancelButton, kAlertOtherButton}) {
            LPane* button = alert->FindPaneByID(id);
            ButtonSeen& b = seen.buttons[id];
            b.visible = button->IsVisible();
            button->GetFrameInPort(b.frame);
            LStr255 title;
            button->GetText(title);
            b.title = title.ToStdString();
        }
        LStr255 text;
        LPane* message = alert->FindPaneByID(kAlertMessagePane);
        seen.message = message->GetText(text).ToStdString();
        seen.explanation = alert->FindPaneByID(kAlertInfoPane)->GetText(text).ToStdString();
        int16_t width = 0;
        message->GetFrameSize(width, seen.messageHeight);
        seen.ownerBusy = mOwner != nullptr && mOwner->IsWindowBusy();
        seen.timersHeld = TimersHeld();
        mAction(alert);
    }

    AlertSeen seen;

private:
    LWindow* mOwner;
    Action mAction;
    int mSteps = 0;
};

Answerer::Action Click(int32_t id)
{
    return [id](LWindow* alert) { PostClickOn(alert->FindPaneByID(id)); };
}

Answerer::Action Key(int virtualKey)
{
    return [virtualKey](LWindow*) { PressKey(virtualKey); };
}

class AlertTest : public WindowFixture {
protected:
    OSType Run(Answerer& answerer, int16_t ok, int16_t cancel, int16_t other, const char* message = "Save the changes?",
               const char* explanation = "They are lost otherwise.", int16_t list = kAlertTexts)
    {
        (void)answerer;
        return RunDialogAlert(0, list, LStr255(message), LStr255(explanation), ok, cancel, other, nullptr);
    }
};

} // namespace

TEST_F(AlertTest, EachButtonAndTheKeysGiveTheirAnswers)
{
    struct Case {
        const char* what;
        Answerer::Action action;
        OSType answer;
    } cases[] = {
        {"Escape", Key(VK_ESCAPE), kAlertAnswerCancel},
        {"OK", Click(kAlertOKButton), kAlertAnswerOK},
        {"Cancel", Click(kAlertCancelButton), kAlertAnswerCancel},
        {"third", Click(kAlertOtherButton), kAlertAnswerOther},
        {"Return", Key(VK_RETURN), kAlertAnswerOK},
        {"Escape", Key(VK_ESCAPE), kAlertAnswerCancel},
        {"close", [](LWindow* alert) { PostMessageA(alert->GetOwnHWND(), WM_CLOSE, 0, 0); }, kAlertAnswerCancel},
        // The process is asked to end (SIGTERM): the alert ends, the request waits for the loop.
        {"quit request", [](LWindow*) { MainWindowProc(nullptr, kQuitRequestMessage, 0, 0); }, kAlertAnswerCancel},
    };
    for (const Case& c : cases) {
        Answerer answerer(nullptr, c.action);
        EXPECT_EQ(Run(answerer, kShortTitle, kAlertKeepTitle, kShortTitle), c.answer) << c.what;
        EXPECT_TRUE(answerer.seen.up) << c.what;
        EXPECT_TRUE(answerer.seen.timersHeld) << c.what;
    }
    EXPECT_EQ(GetActiveModalWindow(), nullptr); // the alert is gone
    EXPECT_FALSE(TimersHeld());
    EXPECT_TRUE(TakeQuitRequest()) << "the event loop obeys the request after the alert";
    EXPECT_FALSE(IsQuitRequested());
}

TEST_F(AlertTest, ButtonCodesKeepHideOrTitleTheButtons)
{
    Answerer answerer(nullptr, Click(kAlertOKButton));
    Run(answerer, kAlertHideButton, kAlertHideButton, kAlertHideButton);
    EXPECT_TRUE(answerer.seen.buttons[kAlertOKButton].visible);
    EXPECT_EQ(answerer.seen.buttons[kAlertOKButton].title, "OK");
    EXPECT_FALSE(answerer.seen.buttons[kAlertCancelButton].visible);
    EXPECT_FALSE(answerer.seen.buttons[kAlertOtherButton].visible);

    Answerer kept(nullptr, Click(kAlertOKButton));
    Run(kept, kAlertKeepTitle, kAlertKeepTitle, kAlertKeepTitle);
    EXPECT_EQ(kept.seen.buttons[kAlertCancelButton].title, "Cancel");
    EXPECT_TRUE(kept.seen.buttons[kAlertCancelButton].visible);
    EXPECT_FALSE(kept.seen.buttons[kAlertOtherButton].visible); // hidden as the resource has it

    Answerer titled(nullptr, Click(kAlertOKButton));
    Run(titled, kShortTitle, kShortTitle, kShortTitle);
    for (int32_t id : {kAlertOKButton, kAlertCancelButton, kAlertOtherButton}) {
        EXPECT_EQ(titled.seen.buttons[id].title, "Turn Off") << id;
        EXPECT_TRUE(titled.seen.buttons[id].visible) << id;
    }
}

TEST_F(AlertTest, LongTitlesWidenTheirButtonsAndMoveTheOthers)
{
    Answerer plain(nullptr, Click(kAlertOKButton));
    Run(plain, kShortTitle, kShortTitle, kShortTitle);
    Answerer longOK(nullptr, Click(kAlertOKButton));
    Run(longOK, kLongTitle, kShortTitle, kShortTitle);
    Answerer longCancel(nullptr, Click(kAlertOKButton));
    Run(longCancel, kShortTitle, kLongTitle, kShortTitle);

    auto& p = plain.seen.buttons;
    auto& o = longOK.seen.buttons;
    auto& c = longCancel.seen.buttons;
    // A short title fits: the resource's places.
    const int16_t growth = int16_t(p[kAlertOKButton].frame.left - o[kAlertOKButton].frame.left);
    ASSERT_GT(growth, 0);
    EXPECT_EQ(o[kAlertOKButton].frame.right, p[kAlertOKButton].frame.right);
    EXPECT_EQ(o[kAlertCancelButton].frame.left, p[kAlertCancelButton].frame.left - growth);
    EXPECT_EQ(o[kAlertCancelButton].frame.right, p[kAlertCancelButton].frame.right - growth);
    EXPECT_EQ(o[kAlertOtherButton].frame.left, p[kAlertOtherButton].frame.left - growth);
    // A long Cancel title grows Cancel to the left and moves only the third button.
    EXPECT_EQ(c[kAlertOKButton].frame.left, p[kAlertOKButton].frame.left);
    EXPECT_EQ(c[kAlertCancelButton].frame.right, p[kAlertCancelButton].frame.right);
    EXPECT_EQ(c[kAlertCancelButton].frame.left, p[kAlertCancelButton].frame.left - growth);
    EXPECT_EQ(c[kAlertOtherButton].frame.left, p[kAlertOtherButton].frame.left - growth);
}

TEST_F(AlertTest, TheTextsTakeTheHeightTheyNeed)
{
    Answerer shortText(nullptr, Click(kAlertOKButton));
    Run(shortText, kShortTitle, kShortTitle, kAlertHideButton, "Quit?", "");
    const std::string longMessage(
        "This message is long enough to need several lines in the alert, so the message pane grows and "
        "the explanation moves down with the bottom edge of the window.");
    Answerer longText(nullptr, Click(kAlertOKButton));
    Run(longText, kShortTitle, kShortTitle, kAlertHideButton, longMessage.c_str(), "");
    EXPECT_EQ(shortText.seen.message, "Quit?");
    EXPECT_EQ(longText.seen.message, longMessage);
    EXPECT_GT(longText.seen.messageHeight, shortText.seen.messageHeight);
    EXPECT_LT(shortText.seen.messageHeight, 32); // shorter than the resource's pane
}

namespace {

// A dark theme that draws with its alternate colours: light red words on a dark red face.
constexpr RGBColor kDarkFace{16 * 257, 0, 0};
constexpr RGBColor kLightWords{255 * 257, 110 * 257, 100 * 257};
bool sDarkTheme = false;
bool DarkThemeOn() { return sDarkTheme; }
bool DarkFace(RGBColor& outColour)
{
    outColour = kDarkFace;
    return sDarkTheme;
}
void LightWords(int16_t) { TCorvaneGDI::Instance().SetForeColour(kLightWords); }

struct Colours {
    COLORREF face = 0;
    int words = 0;       // pixels of the message pane in the words' colour, or near it
    int buttonFace = 0;  // pixels of the OK button in the button face's colour
    int buttonWords = 0; // dark pixels of the OK button (its title)
};

// What the alert's window shows: a corner of its face, its message pane, its OK button.
Colours ColoursOf(LWindow* alert, COLORREF words)
{
    Colours seen;
    HWND window = alert->GetOwnHWND();
    UpdateWindow(window);
    HDC dc = GetDC(window);
    seen.face = GetPixel(dc, 3, 3) & 0xFFFFFF;
    auto near = [](COLORREF a, COLORREF b) {
        return std::abs(int(GetRValue(a)) - GetRValue(b)) + std::abs(int(GetGValue(a)) - GetGValue(b)) +
                   std::abs(int(GetBValue(a)) - GetBValue(b)) < 60;
    };
    TRect16 frame;
    alert->FindPaneByID(kAlertMessagePane)->GetFrameInPort(frame);
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x)
            seen.words += near(GetPixel(dc, x, y) & 0xFFFFFF, words);
    ReleaseDC(window, dc);
    HWND ok = alert->FindPaneByID(kAlertOKButton)->GetHWND();
    RECT client{};
    GetClientRect(ok, &client);
    HDC buttonDC = GetDC(ok);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF c = GetPixel(buttonDC, x, y) & 0xFFFFFF;
            seen.buttonFace += c == (GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
            seen.buttonWords += GetRValue(c) + GetGValue(c) + GetBValue(c) < 150;
        }
    ReleaseDC(ok, buttonDC);
    return seen;
}

} // namespace

// The alert's words are readable in every theme: in the standard look black on the button
// face; in a theme's alternate colours, which give texts the theme's text colour, the window's
// face takes the theme's background. The buttons keep their own face and title colour.
TEST_F(AlertTest, TheWordsStandOnAFaceOfTheirThemeAndTheButtonsKeepTheirOwn)
{
    SetThemeHooks(&DarkThemeOn, &DarkFace, &LightWords);
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const struct {
        bool dark;
        COLORREF face;
        COLORREF words;
    } cases[] = {
        {false, buttonFace, RGB(0, 0, 0)},
        {true, PackPortColour(kDarkFace) & 0xFFFFFF, PackPortColour(kLightWords) & 0xFFFFFF},
    };
    for (const auto& c : cases) {
        sDarkTheme = c.dark;
        Colours seen;
        Answerer answerer(nullptr, [&](LWindow* alert) {
            seen = ColoursOf(alert, c.words);
            PostClickOn(alert->FindPaneByID(kAlertOKButton));
        });
        Run(answerer, kShortTitle, kAlertKeepTitle, kAlertHideButton, "The file could not be read.", "");
        EXPECT_EQ(seen.face, c.face) << "dark theme " << c.dark;
        EXPECT_GT(seen.words, 20) << "dark theme " << c.dark;
        EXPECT_GT(seen.buttonFace, 200) << "dark theme " << c.dark;
        EXPECT_GT(seen.buttonWords, 10) << "dark theme " << c.dark;
    }
    sDarkTheme = false;
    SetThemeHooks(nullptr, nullptr, nullptr);
}

TEST_F(AlertTest, ListIdAsResourceLeavesTheAlertAsItIs)
{
    Answerer answerer(nullptr, Click(kAlertCancelButton));
    EXPECT_EQ(Run(answerer, kShortTitle, kShortTitle, kShortTitle, "not placed", "", kAlertAsResource),
              kAlertAnswerCancel);
    EXPECT_EQ(answerer.seen.message, "");
    EXPECT_EQ(answerer.seen.buttons[kAlertCancelButton].title, "Cancel");
    EXPECT_FALSE(answerer.seen.buttons[kAlertOtherButton].visible);
}

TEST_F(AlertTest, TheTextFilterRewritesTheTextsOrSkipsTheAlert)
{
    static bool show = true;
    SetAlertTextFilter([](LStr255& message, LStr255&) {
        const uint8_t at = message.Find("@NC", 3, 1);
        if (at != 0)
            message.Replace(at, 3, "Nocturo", 7);
        return show;
    });
    Answerer answerer(nullptr, Click(kAlertOKButton));
    EXPECT_EQ(Run(answerer, kShortTitle, kShortTitle, kAlertHideButton, "@NC and @NC", ""), kAlertAnswerOK);
    EXPECT_EQ(answerer.seen.message, "Nocturo and @NC");

    show = false;
    Answerer unseen(nullptr, Click(kAlertCancelButton));
    EXPECT_TRUE(DoConfirmAlert(kAlertTexts, LStr255("unseen"), LStr255(), kShortTitle, kShortTitle));
    EXPECT_FALSE(unseen.seen.up);
    SetAlertTextFilter(nullptr);
    show = true;
}

TEST_F(AlertTest, TheFoundationsAlertShowsTheDialogOnceInstalled)
{
    InstallDialogs();
    Answerer answerer(nullptr, Click(kAlertOtherButton));
    EXPECT_EQ(DoAlert(1, kAlertTexts, LStr255("Through the foundation"), LStr255(), kShortTitle, kShortTitle,
                      kLongTitle),
              kAlertAnswerOther);
    EXPECT_EQ(answerer.seen.message, "Through the foundation");
    EXPECT_EQ(answerer.seen.buttons[kAlertOtherButton].title, "This One Only");
    SetAlertHandler(nullptr);
    LApplication::SetDialogMessageHandler(nullptr);
}

TEST_F(AlertTest, DoConfirmAlertAnswersTrueOnlyForOK)
{
    Answerer yes(nullptr, Click(kAlertOKButton));
    EXPECT_TRUE(DoConfirmAlert(kAlertTexts, LStr255("Sure?"), LStr255(), kShortTitle, kShortTitle));
    EXPECT_FALSE(yes.seen.buttons[kAlertOtherButton].visible);
    Answerer no(nullptr, Key(VK_ESCAPE));
    EXPECT_FALSE(DoConfirmAlert(kAlertTexts, LStr255("Sure?"), LStr255(), kShortTitle, kShortTitle));
}

// ---- Completions ----

namespace {

class RecordingCompletion : public TCompletionObject {
public:
    RecordingCompletion(LCommander* super, LWindow* window, std::vector<CommandT>& answers)
        : TCompletionObject(super), mWindow(window), mAnswers(answers)
    {
    }
    bool DoCommand(CommandT command, void*) override
    {
        if (command != CommandT(kAlertAnswerOK) && command != CommandT(kAlertAnswerCancel) &&
            command != CommandT(kAlertAnswerOther))
            return false;
        mAnswers.push_back(command);
        mWindow->SetCompletion(nullptr);
        delete this;
        return true;
    }

private:
    LWindow* mWindow;
    std::vector<CommandT>& mAnswers;
};

} // namespace

TEST_F(AlertTest, ACompletionGetsTheAnswerAndKeepsItsWindowBusyMeanwhile)
{
    LWindow* owner = Make(windowtest::kDocument);
    owner->Show();
    std::vector<CommandT> answers;
    auto* completion = new RecordingCompletion(application, owner, answers);
    Answerer answerer(owner, Click(kAlertOtherButton));
    DoAlertWithCompletion(kAlertTexts, LStr255("Replace it?"), LStr255(), kShortTitle, kShortTitle, kShortTitle,
                          completion, owner);
    EXPECT_TRUE(answerer.seen.ownerBusy);
    EXPECT_EQ(answers, std::vector<CommandT>{CommandT(kAlertAnswerOther)});
    EXPECT_FALSE(owner->IsWindowBusy());
    EXPECT_FALSE(TimersHeld());
    delete owner;
}

TEST_F(AlertTest, ACompletionDeletedUnansweredReleasesItsTimerHold)
{
    auto* completion = new TCompletionObject(application);
    completion->EnsureTimerSuspender();
    completion->EnsureTimerSuspender(); // one hold, however often asked
    EXPECT_TRUE(TimersHeld());
    delete completion;
    EXPECT_FALSE(TimersHeld());
}
