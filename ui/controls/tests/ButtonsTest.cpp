// The button base and its buttons: the record, the three kinds with their broadcasts, the held
// repeat, and the texture buttons' pictures.
#include "ui/controls/TChoiceButton.h"
#include "ui/controls/TCluster.h"
#include "framework/draw/ThemeDrawing.h"
#include "ui/controls/TTextureButton.h"
#include "ui/controls/TTextureCheckbox.h"
#include "ui/controls/ZBasicTextButton.h"

#include "ui/controls/tests/ControlsTestSupport.h"

#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

using namespace uictl;

namespace {

uint32_t sTicks = 0;
uint32_t FakeTicks() { return sTicks; }

std::vector<uint8_t> ButtonBytes(const char* kind, int32_t value, int32_t maximum, bool repeats,
                                 std::vector<std::string> texts, int16_t width = 40,
                                 int16_t height = 20, bool traits = false)
{
    StreamWriter w;
    w.PaneRecord(FourCC("butt"), width, height, 10, 10);
    w.ControlRecord(900, value, 0, maximum);
    w.Put32(StreamWriter::Code(kind)).Put8(repeats);
    if (traits)
        w.Put16(0);
    for (const std::string& t : texts)
        PutText(w, t);
    return w.bytes();
}

template <class T> T* MakeButton(std::vector<uint8_t> bytes)
{
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    auto* button = new T(&stream);
    button->CompleteCreation();
    return button;
}

struct ButtonFixture : ::testing::Test {
    void SetUp() override
    {
        UseProgramResources();
        LView::SetDefaultView(root.get());
        ZBaseButton::SetTickSource(&FakeTicks);
        sTicks = 1000;
    }
    void TearDown() override
    {
        ZBaseButton::SetTickSource(nullptr);
        LPane::ResetClickState();
    }
    StFakeImages images;
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(400, 400);
    Recorder recorder;
};

TEST_F(ButtonFixture, TheRecordKeepsTheMaximumAtOneAndAShortRecordFails)
{
    auto* button = MakeButton<ZBasicTextButton>(ButtonBytes("chec", 3, 5, false, {"Go"}, 40, 20, true));
    EXPECT_EQ(button->GetMaxValue(), 1);
    EXPECT_EQ(button->GetValue(), 1);
    LStr255 title;
    EXPECT_EQ(button->GetText(title).ToStdString(), "Go");
    std::vector<uint8_t> bytes = ButtonBytes("push", 0, 1, false, {"Go"}, 40, 20, true);
    for (size_t cut : {bytes.size() - 1, bytes.size() - 4, size_t(48)}) {
        LDataStream stream(bytes.data(), int32_t(cut));
        EXPECT_THROW({ ZBasicTextButton b(&stream); }, LException) << cut;
    }
}

TEST_F(ButtonFixture, EachKindActsOnReleaseAsItsCodeSays)
{
    auto* check = MakeButton<ZBasicTextButton>(ButtonBytes("chec", 0, 1, false, {"C"}, 40, 20, true));
    check->AddListener(&recorder);
    for (int32_t expected : {1, 0, 1}) {
        check->OnHotSpotReleased(1);
        EXPECT_EQ(check->GetValue(), expected);
    }
    EXPECT_EQ(recorder.heard.size(), 3u);

    recorder.heard.clear();
    auto* radio = MakeButton<ZBasicTextButton>(ButtonBytes("radi", 0, 1, false, {"R"}, 40, 20, true));
    radio->AddListener(&recorder);
    radio->OnHotSpotReleased(1);
    std::vector<MessageT> codes;
    for (const auto& h : recorder.heard)
        codes.push_back(h.message);
    EXPECT_EQ(codes, (std::vector<MessageT>{900, 203, 203})) << "the value message comes first";
    recorder.heard.clear();
    radio->SetValue(1);
    ASSERT_EQ(recorder.heard.size(), 1u) << "203 again, though the value was 1 already";
    EXPECT_EQ(recorder.heard[0].message, 203);
    recorder.heard.clear();
    radio->SetValue(0);
    EXPECT_EQ(recorder.heard.size(), 1u) << "only the value message";

    recorder.heard.clear();
    auto* push = MakeButton<ZBasicTextButton>(ButtonBytes("xxxx", 0, 1, false, {"P"}, 40, 20, true));
    push->AddListener(&recorder);
    push->OnHotSpotReleased(1);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(push->GetValue(), 0);
}

TEST_F(ButtonFixture, AHeldRepeatButtonRepeatsAfterSixtyTicksThenEveryEight)
{
    auto* button = MakeButton<ZBasicTextButton>(ButtonBytes("push", 0, 1, true, {"R"}, 40, 20, true));
    win32::SetKeyDown(VK_LBUTTON, false);
    std::vector<uint32_t> at;
    struct Stamp : LListener {
        std::vector<uint32_t>* at;
        void ListenToMessage(TMessage&) override { at->push_back(sTicks - 1000); }
    } stamp;
    stamp.at = &at;
    button->AddListener(&stamp);
    // The clock moves by one tick at every poll of the mouse.
    static int polls = 0;
    polls = 0;
    POINT inside{15, 15};
    ClientToScreen(root->GetOwnHWND(), &inside);
    SetCursorPos(inside.x, inside.y);
    win32::SetKeyDown(VK_LBUTTON, true);
    win32::SetHostInputPump([] {
        ++sTicks;
        if (++polls == 120)
            win32::SetKeyDown(VK_LBUTTON, false);
    });
    MouseDownRecord record;
    record.portPoint = TPoint16{15, 15};
    record.localPoint = record.portPoint;
    button->ClickSelf(record);
    win32::SetHostInputPump(nullptr);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at, (std::vector<uint32_t>{61, 70, 79, 88, 97, 106, 115, 120}))
        << "seven repeats while held, then the release inside";
}

TEST_F(ButtonFixture, ATexturePictureIsCentredAtItsOwnSize)
{
    FakeImage::size = TPoint16{20, 20};
    auto* button = MakeButton<TTextureButton>(ButtonBytes("push", 0, 1, false, {"n.png", "p.png", "d.png"}, 30, 25));
    FakeImage::draws.clear();
    root->DrawAll();
    ASSERT_EQ(FakeImage::draws.size(), 1u);
    TRect16 frame;
    button->GetFrameInLocal(frame);
    EXPECT_EQ(FakeImage::draws[0].left - frame.left, 5);
    EXPECT_EQ(FakeImage::draws[0].top - frame.top, 2);
    EXPECT_EQ(FakeImage::loads.back(), "n.png");
    button->Disable();
    root->DrawAll();
    EXPECT_EQ(FakeImage::loads.back(), "d.png") << "a disabled button shows the dimmed picture";
    FakeImage::size = TPoint16{18, 13};
}

TEST_F(ButtonFixture, ATextureCheckboxMadeInCodeTogglesAndShowsItsPictures)
{
    auto* box = new TTextureCheckbox(Pane(7, 30, 25, 10, 10), 901, 0, LStr255("on.png"), LStr255("off.png"), false);
    box->CompleteCreation();
    EXPECT_EQ(box->GetKind(), kCheckKind);
    box->AddListener(&recorder);
    root->DrawAll();
    EXPECT_EQ(FakeImage::loads.back(), "off.png");
    box->OnHotSpotReleased(1);
    EXPECT_EQ(box->GetValue(), 1);
    root->DrawAll();
    EXPECT_EQ(FakeImage::loads.back(), "on.png");
    box->OnHotSpotReleased(1);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(recorder.heard.size(), 2u);
}

TEST_F(ButtonFixture, ACheckBoxClusterEnablesItsGroupAndPassesTheHeadsMessageOn)
{
    StreamWriter w;
    w.PaneRecord(FourCC("Clus"), 200, 100, 10, 10).ViewRecord(200, 100);
    w.Put8(1).Put16(0);
    PutText(w, "Grid");
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* cluster = new TClusteredCheckBox(&stream);
    ASSERT_NE(cluster->GetHead(), nullptr);
    EXPECT_EQ(cluster->GetHead()->GetPaneID(), cluster->GetPaneID()) << "the head carries the cluster's id";
    LView::SetDefaultView(cluster);
    auto* member = new InkPane(Pane(31, 50, 20, 20, 30));
    LView::SetDefaultView(root.get());
    cluster->AddListener(&recorder);
    EXPECT_EQ(root->FindPaneByID(FourCC("Clus")), cluster) << "a search finds the cluster before its head";
    cluster->SetValue(0);
    EXPECT_EQ(cluster->GetValue(), 0);
    EXPECT_EQ(member->GetEnabledState(), TriState::Off);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].message, int32_t(FourCC("Clus")));
    EXPECT_EQ(recorder.heard[0].sender, static_cast<void*>(cluster->GetHead())) << "the head is the sender";
    cluster->SetValue(1);
    EXPECT_NE(member->GetEnabledState(), TriState::Off);
    EXPECT_GE(cluster->GetMaxValue(), 1);
    root->DrawAll();
}

TEST_F(ButtonFixture, AChoiceButtonPlacesItsPictureAndFitsItsLabel)
{
    auto choice = [&](const std::string& picture, const std::string& label, bool fit, bool ends, int16_t width) {
        std::vector<uint8_t> bytes = ButtonBytes("chec", 0, 1, false, {}, width, 20);
        StreamWriter w;
        for (uint8_t b : bytes)
            w.Put8(b);
        w.Put8(0);
        PutText(w, picture);
        PutText(w, label);
        w.Put8(fit).Put8(ends).Put8(ends);
        return MakeButton<TChoiceButton>(w.bytes());
    };
    FakeImage::size = TPoint16{16, 32};
    TChoiceButton* pictured = choice("strip.png", "", false, false, 40);
    TRect16 frame;
    pictured->GetFrameInLocal(frame);
    const TRect16 half = pictured->PictureRect(frame);
    EXPECT_EQ(half.left - frame.left, 12);
    EXPECT_EQ(half.top - frame.top, 2);
    EXPECT_EQ(half.right - half.left, 16) << "one frame of the two-frame strip";
    FakeImage::size = TPoint16{18, 13};

    for (bool ends : {false, true}) {
        TChoiceButton* labelled = choice("", "Constellations", true, ends, 200);
        TPoint16 size{};
        MeasureThemeText(LStr255("Constellations"), 1, 1, false, size, nullptr);
        const TRect16 body = labelled->BodyRect();
        EXPECT_EQ(body.right - body.left, size.h + 26 + (ends ? 8 : 0)) << ends;
        labelled->GetFrameInLocal(frame);
        EXPECT_EQ(frame.right - frame.left, 200) << "the whole frame still takes clicks";
    }
    root->DrawAll();
}

} // namespace
