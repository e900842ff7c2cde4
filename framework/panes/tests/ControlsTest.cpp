// Controls: clamping and broadcast counts, radio buttons and message 203, colour-icon ids, a drag
// out of a button, the placeholder's alignments and returns, text and toggle buttons.

#include "framework/panes/LButton.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/panes/LTextButton.h"
#include "framework/panes/tests/PaneTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LListener.h"

#include <memory>

using namespace panetest;

namespace {

class Recorder : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        messages.push_back(message.GetMessage());
        values.push_back(message.GetData1());
    }
    std::vector<MessageT> messages;
    std::vector<int32_t> values;
};

struct ControlFixture : ::testing::Test {
    void TearDown() override
    {
        LPane::ResetClickState();
        win32::ResetKeyStates();
        win32::SetHostInputPump(nullptr);
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>();
    Recorder recorder;
};

} // namespace

TEST_F(ControlFixture, ValuesAreClampedAndEachChangeIsBroadcastOnce)
{
    LControl control(Pane(2, 10, 10, 0, 0), 900, 0, 0, 10);
    control.AddListener(&recorder);
    control.SetValue(15);
    EXPECT_EQ(control.GetValue(), 10);
    control.SetValue(12);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{900}));
    control.SetMaxValue(5);
    EXPECT_EQ(control.GetValue(), 5);
    control.SetMinValue(2);
    EXPECT_EQ(recorder.values, (std::vector<int32_t>{10, 5}));

    LControl silent(Pane(3, 10, 10, 0, 0), 0, 0, 0, 10);
    silent.AddListener(&recorder);
    silent.SetValue(7);
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_THROW(silent.GetControlData(0, 0, 0, nullptr, nullptr), LException);

    // A stored value beyond the maximum is kept until the value is next set.
    StreamWriter w;
    w.PaneRecord(4, 10, 10).ControlRecord(901, 20, 0, 10);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LControl stored(&stream);
    EXPECT_EQ(stored.GetValue(), 20);
}

TEST_F(ControlFixture, RadioButtonsTurnOnAndSendMessage203)
{
    auto* radio = new TRadioButton(Pane(2, 20, 20, 0, 0), 900, FourCC("ICON"), 128, 129);
    radio->CompleteCreation();
    radio->AddListener(&recorder);
    radio->OnHotSpotReleased(1);
    EXPECT_EQ(radio->GetValue(), 1);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{900, msg_ControlClicked}));
    recorder.messages.clear();
    radio->OnHotSpotReleased(1); // already on: 203 again, not the value message
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{msg_ControlClicked}));

    auto* push = new TRadioButton(Pane(3, 20, 20, 30, 0), 901, FourCC("ICON"), 128, 129);
    push->SetUserValue(TRadioButton::kPushButtonUserValue);
    push->AddListener(&recorder);
    recorder.messages.clear();
    push->OnHotSpotReleased(1);
    EXPECT_EQ(push->GetValue(), 0);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{901}));
}

TEST_F(ControlFixture, ColourIconRecordsMapTheFirstThreeIdsToProgramIcons)
{
    StreamWriter w;
    w.PaneRecord(2, 32, 32).ControlRecord(0, 0, 0, 1).Put16(1).Put16(2);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LCicnButton button(&stream);
    EXPECT_EQ(button.GetNormalIconID(), 3001);
    EXPECT_EQ(button.GetPushedIconID(), 3002);
    button.SetIconIds(1, 2);
    EXPECT_EQ(button.GetNormalIconID(), 1);
}

TEST_F(ControlFixture, ADragOutOfAButtonBroadcastsNothing)
{
    auto* button = new LButton(Pane(2, 20, 20, 10, 10), 900, FourCC("ICON"), 128, 129);
    button->CompleteCreation();
    button->AddListener(&recorder);
    // The host's input, scripted: the button is held, the mouse leaves, the button goes up.
    static int steps = 0;
    steps = 0;
    win32::SetKeyDown(VK_LBUTTON, true);
    win32::SetHostInputPump([] {
        if (++steps == 3) {
            SetCursorPos(500, 500);
        } else if (steps == 6) {
            win32::SetKeyDown(VK_LBUTTON, false);
        }
    });
    POINT inside{15, 15};
    ClientToScreen(root->GetOwnHWND(), &inside);
    SetCursorPos(inside.x, inside.y);
    MouseDownRecord record;
    record.portPoint = TPoint16{15, 15};
    record.localPoint = record.portPoint;
    root->Click(record);
    EXPECT_GE(steps, 6);
    EXPECT_TRUE(recorder.messages.empty());

    // Released inside, it broadcasts once.
    steps = 10;
    win32::SetKeyDown(VK_LBUTTON, true);
    win32::SetHostInputPump([] {
        if (++steps == 13)
            win32::SetKeyDown(VK_LBUTTON, false);
    });
    SetCursorPos(inside.x, inside.y);
    root->Click(record);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{900}));
}

TEST_F(ControlFixture, ThePlaceholderAlignsItsOccupantAndGivesItBack)
{
    struct Case {
        int16_t alignment;
        int16_t placeholderWidth;
        int32_t h, v;
        int16_t width, height;
    } cases[] = {
        {0, 300, 0, 0, 300, 200},   {5, 301, 100, 75, 100, 50}, {14, 300, 200, 0, 100, 50},
        {8, 300, 0, 0, 100, 200},   {-1, 300, 200, 150, 100, 50},
    };
    for (const Case& c : cases) {
        LView::SetDefaultView(root.get());
        auto* home = new LView(Pane(3, 150, 150, 0, 0), Image(150, 150));
        home->CompleteCreation();
        auto* pane = new LPane(Pane(4, 100, 50, 7, 8));
        pane->CompleteCreation();
        auto* holder = new LPlaceHolder(Pane(5, c.placeholderWidth, 200, 0, 0, {}, 0),
                                        Image(c.placeholderWidth, 200), 15);
        holder->InstallOccupant(pane, c.alignment);
        int32_t h = 0;
        int32_t v = 0;
        int16_t width = 0;
        int16_t height = 0;
        pane->GetFrameLocation(h, v);
        pane->GetFrameSize(width, height);
        EXPECT_EQ(h, c.h) << c.alignment;
        EXPECT_EQ(v, c.v) << c.alignment;
        EXPECT_EQ(width, c.width) << c.alignment;
        EXPECT_EQ(height, c.height) << c.alignment;
        EXPECT_EQ(pane->GetSuperView(), holder);

        delete holder; // gives the occupant back
        EXPECT_EQ(pane->GetSuperView(), home);
        pane->GetFrameLocation(h, v);
        pane->GetFrameSize(width, height);
        EXPECT_EQ(h, 7);
        EXPECT_EQ(v, 8);
        EXPECT_EQ(width, 100);
        EXPECT_EQ(pane->GetVisibleState(), TriState::On);
        delete home;
    }

    // A second occupant sends the first one home; a pane without a superview comes back alone.
    LPlaceHolder holder(Pane(5, 300, 200, 0, 0, {}, 0), Image(300, 200), 0);
    LPane first(Pane(6, 10, 10, 0, 0, {}, 0));
    LPane second(Pane(7, 10, 10, 0, 0, {}, 0));
    holder.InstallOccupant(&first, 0);
    holder.InstallOccupant(&second, 0);
    EXPECT_EQ(first.GetSuperView(), nullptr);
    int16_t width = 0;
    int16_t height = 0;
    first.GetFrameSize(width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(holder.RemoveOccupant(), &second);
    EXPECT_EQ(holder.RemoveOccupant(), nullptr);
}

TEST_F(ControlFixture, TextButtonsTurnOnByClicksAndRepeatMessage203)
{
    StreamWriter w;
    w.PaneRecord(2, 60, 20).ControlRecord(900, 0, 0, 1).Put8(2).Put8('O').Put8('K').Put32(0).Put16(1);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* button = new LTextButton(&stream);
    button->CompleteCreation();
    button->AddListener(&recorder);
    LStr255 title;
    button->GetText(title);
    EXPECT_TRUE(title == "OK");

    button->SetValue(1);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{900, msg_ControlClicked}));
    recorder.messages.clear();
    root->invalidated.clear();
    button->SetValue(1);
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{msg_ControlClicked}));
    EXPECT_TRUE(root->invalidated.empty());

    // Already on: a click sends nothing and leaves the frame inverted.
    recorder.messages.clear();
    button->PrepareDrawing();
    button->ShowHotSpotFeedback(1, true, false);
    button->FinishTracking(1, true);
    button->OnHotSpotReleased(1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(button->IsShownInverted());

    // Pressed and released outside: the inversions pair up and the frame ends plain.
    button->SetValue(0);
    button->ShowHotSpotFeedback(1, false, true); // the redraw would clear it
    button->DrawSelf();
    button->ShowHotSpotFeedback(1, true, false);
    button->ShowHotSpotFeedback(1, false, true);
    button->FinishTracking(1, false);
    EXPECT_FALSE(button->IsShownInverted());
}

TEST_F(ControlFixture, ToggleButtonsToggleAndChooseTheirGraphicByState)
{
    StreamWriter w;
    w.PaneRecord(2, 20, 20).ControlRecord(900, 0, 0, 1);
    w.Put32(StreamWriter::Code("ICON")).Put16(10).Put16(11).Put16(20).Put16(21).Put16(32767);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* toggle = new LToggleButton(&stream);
    toggle->CompleteCreation();
    toggle->AddListener(&recorder);
    EXPECT_EQ(toggle->GetShownGraphic(), 20);
    toggle->OnHotSpotReleased(1); // no transition: toggles at once
    EXPECT_EQ(toggle->GetValue(), 1);
    EXPECT_EQ(toggle->GetShownGraphic(), 10);
    toggle->Disable();
    EXPECT_EQ(toggle->GetShownGraphic(), 21); // on but dimmed: the off-pressed graphic
    root->invalidated.clear();
    toggle->SetValue(1);
    EXPECT_TRUE(root->invalidated.empty());
    EXPECT_EQ(recorder.messages, (std::vector<MessageT>{900}));
}
