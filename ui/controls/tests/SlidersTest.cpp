// The linear and range slider: its record, the setters' pushing and clamping, the pixel mapping,
// ticks and snapping, drags with their broadcasts, and the linked fields.
#include "ui/controls/TNeoSlider.h"

#include "ui/controls/tests/ControlsTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace uictl;

namespace {

struct SliderRecord {
    int32_t message = 77;
    std::string minimum = "0";
    std::string maximum = "100";
    std::string lower = "0";
    std::string upper = "0";
    bool hasLower = false;
    bool hasUpper = true;
    int32_t lowerField = 0;
    int32_t upperField = 0;
    int16_t decimals = 1;
    int16_t ticks = 0;
    bool snap = false;
    std::string snapValue = "0";
    int16_t width = 200;
};

std::vector<uint8_t> Bytes(const SliderRecord& r)
{
    StreamWriter w;
    w.PaneRecord(FourCC("sldr"), r.width, 24, 0, 0);
    w.Put32(uint32_t(r.message));
    PutText(w, r.minimum);
    PutText(w, r.maximum);
    PutText(w, r.lower);
    PutText(w, r.upper);
    w.Put8(r.hasLower).Put8(r.hasUpper).Put32(uint32_t(r.lowerField)).Put32(uint32_t(r.upperField));
    w.Put8(1).Put16(uint16_t(r.decimals)).Put16(uint16_t(r.ticks)).Put8(r.snap);
    PutText(w, r.snapValue);
    return w.bytes();
}

// A slider that logs its tick marks.
struct TickSlider : TNeoSlider {
    using TNeoSlider::TNeoSlider;
    std::vector<int16_t> ticks;
    void DrawTickMark(const TPoint16& p) override { ticks.push_back(p.h); }
};

// A text field that broadcasts its own pane id, as the live field does.
struct FakeField : LControl {
    explicit FakeField(int32_t id) : LControl(Pane(id, 60, 20, 0, 40), id, 0, 0, 0) {}
    LStr255 text;
    int writes = 0;
    LString& GetText(LString& out) const override { return out = text; }
    void SetText(const LString& t) override
    {
        text = t;
        ++writes;
    }
    void Type(const char* t)
    {
        text = LStr255(t);
        TMessage m(GetPaneID(), 0, this);
        BroadcastMessage(m);
    }
};

struct SliderFixture : ::testing::Test {
    void SetUp() override
    {
        UseProgramResources();
        LView::SetDefaultView(root.get());
    }
    void TearDown() override { LPane::ResetClickState(); }

    template <class T = TNeoSlider> T* Make(const SliderRecord& r, bool complete = true)
    {
        const std::vector<uint8_t> bytes = Bytes(r);
        LDataStream stream(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
        LView::SetDefaultView(root.get());
        auto* slider = new T(&stream);
        if (complete)
            slider->CompleteCreation();
        slider->AddListener(&recorder);
        return slider;
    }
    // A click at a local point of the root, with a scripted drag through the points after it.
    void Drag(TNeoSlider* slider, TPoint16 down, std::vector<TPoint16> moves)
    {
        moves.insert(moves.begin(), down);
        for (TPoint16& p : moves) {
            POINT s{p.h, p.v};
            ClientToScreen(root->GetOwnHWND(), &s);
            p = TPoint16{int16_t(s.y), int16_t(s.x)};
        }
        StScriptedDrag drag(moves);
        MouseDownRecord record;
        record.portPoint = down;
        record.localPoint = down;
        slider->ClickSelf(record);
    }

    StFakeImages images;
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(400, 100);
    Recorder recorder;
};

TEST_F(SliderFixture, TheRecordIsReadWholeOrNotAtAll)
{
    std::vector<uint8_t> bytes = Bytes(SliderRecord{});
    for (size_t cut : {bytes.size() - 1, bytes.size() - 3, size_t(40)}) {
        LDataStream stream(bytes.data(), int32_t(cut));
        EXPECT_THROW({ TNeoSlider slider(&stream); }, LException) << cut;
    }
    SliderRecord r;
    r.minimum = "5";
    r.upper = "";
    r.lower = "many";
    r.maximum = "x";
    TNeoSlider* slider = Make(r, false);
    EXPECT_EQ(slider->GetRealValue(), 0.0) << "an empty text reads 0";
    EXPECT_EQ(slider->GetLowerRealValue(), 5.0) << "a text that is no number reads as the minimum";
    EXPECT_EQ(slider->GetMaximum(), 5.0);
    EXPECT_FALSE(std::isnan(slider->GetMaximum()));
}

TEST_F(SliderFixture, CreationLoadsTheThumbsAndSetsTheInsets)
{
    TNeoSlider* plain = Make(SliderRecord{});
    EXPECT_EQ(FakeImage::loads, (std::vector<std::string>{"SliderThumbLower.png", "SliderThumbUpper.png",
                                                          "SliderThumb.png"}));
    EXPECT_EQ(plain->ValueToPixel(0.0), 9);
    EXPECT_EQ(plain->ValueToPixel(100.0), 191);
    SliderRecord range;
    range.hasLower = true;
    TNeoSlider* both = Make(range);
    EXPECT_EQ(both->ValueToPixel(0.0), 12);
    EXPECT_EQ(both->ValueToPixel(100.0), 190);
    EXPECT_EQ(both->PixelToValue(12), 0.0);
    EXPECT_EQ(both->PixelToValue(5), 0.0);
    EXPECT_EQ(both->PixelToValue(300), 100.0);
}

TEST_F(SliderFixture, TheSettersPushTheOtherThumbAndClampAsTheirSideSays)
{
    SliderRecord range;
    range.hasLower = true;
    range.lower = "20";
    range.upper = "60";
    TNeoSlider* slider = Make(range);
    slider->SetLowerRealValue(80.0, false);
    EXPECT_EQ(slider->GetLowerRealValue(), 80.0);
    EXPECT_EQ(slider->GetRealValue(), 80.0);
    slider->SetLowerRealValue(500.0, false);
    EXPECT_EQ(slider->GetRealValue(), 100.0) << "the pushed thumb stops at the maximum";
    EXPECT_EQ(slider->GetLowerRealValue(), 100.0);
    slider->SetRealValue(-7.0, false);
    EXPECT_EQ(slider->GetLowerRealValue(), 0.0);
    EXPECT_EQ(slider->GetRealValue(), 0.0);
    slider->SetRealValue(std::nan(""), true);
    slider->SetLowerRealValue(std::nan(""), true);
    EXPECT_EQ(slider->GetRealValue(), 0.0);

    TNeoSlider* plain = Make(SliderRecord{});
    plain->SetRealValue(-5.0, true);
    EXPECT_EQ(plain->GetRealValue(), -5.0) << "no clamp at the minimum without a lower thumb";
    EXPECT_EQ(plain->ValueToPixel(-5.0), 9);
    plain->SetRealValue(std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(plain->GetRealValue(), 100.0);
    plain->SetUnclamped(true);
    plain->SetRealValue(250.0, true);
    EXPECT_EQ(plain->GetRealValue(), 250.0);
    plain->SetRealValue(std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(plain->ValueToPixel(plain->GetRealValue()), 191) << "an infinity pins to the end";
    plain->SetUnclamped(false);
    plain->SetRealValue(3.0, true);
    plain->SetMinimum(10.0);
    EXPECT_EQ(plain->GetRealValue(), 10.0) << "the new minimum raises the value";
}

TEST_F(SliderFixture, AFrameNoWiderThanItsInsetsMapsEverythingToTheMinimum)
{
    SliderRecord r;
    r.width = 12;
    TNeoSlider* slider = Make(r);
    EXPECT_EQ(slider->ValueToPixel(50.0), 9);
    EXPECT_EQ(slider->PixelToValue(9), 0.0);
    EXPECT_EQ(slider->PixelToValue(100), 0.0);
    root->DrawAll(); // draws without dividing by zero
}

TEST_F(SliderFixture, TickMarksFollowTheirCountAndTheSnapValue)
{
    struct Case {
        int16_t count;
        bool snap;
        std::vector<int16_t> ticks;
    };
    // x0 = 9 - 1 = 8, x1 = 191; the snap value 25 sits at 9 + 25 * 182 / 100 = 54.
    const Case cases[] = {
        {1, true, {54}}, {1, false, {99}}, {2, false, {8, 191}}, {3, true, {54, 8, 191}},
        {3, false, {8, 99, 191}}, {5, false, {8, 53, 99, 145, 191}}, {0, true, {}}, {-2, false, {}},
    };
    for (const Case& c : cases) {
        SliderRecord r;
        r.ticks = c.count;
        r.snap = c.snap;
        r.snapValue = "25";
        auto* slider = Make<TickSlider>(r);
        slider->DrawTickMarks();
        EXPECT_EQ(slider->ticks, c.ticks) << c.count << " " << c.snap;
    }
}

TEST_F(SliderFixture, ADragBroadcastsWhileTrackingAndOnceMoreAtTheEnd)
{
    TNeoSlider* slider = Make(SliderRecord{});
    std::vector<bool> tracking;
    struct Tracker : LListener {
        TNeoSlider* slider;
        std::vector<bool>* flags;
        void ListenToMessage(TMessage&) override { flags->push_back(slider->IsTracking()); }
    } tracker;
    tracker.slider = slider;
    tracker.flags = &tracking;
    slider->AddListener(&tracker);
    // The thumb (13 wide) is centred on pixel 9; drag it 91 pixels right, then hold still.
    Drag(slider, TPoint16{10, 10}, {{10, 55}, {10, 101}, {10, 101}});
    EXPECT_DOUBLE_EQ(slider->GetRealValue(), 91.0 * 100.0 / 182.0);
    EXPECT_EQ(tracking, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(recorder.heard.size(), 3u);
    EXPECT_EQ(recorder.heard[0].message, 77);
    EXPECT_EQ(recorder.heard[0].param, 0);
    EXPECT_EQ(recorder.heard[0].sender, static_cast<void*>(slider));

    // A click that does not move still ends with one broadcast; a click beside the thumb does
    // nothing at all.
    recorder.heard.clear();
    const int16_t at = slider->ValueToPixel(slider->GetRealValue());
    Drag(slider, TPoint16{10, at}, {});
    EXPECT_EQ(recorder.heard.size(), 1u);
    recorder.heard.clear();
    Drag(slider, TPoint16{10, 180}, {{10, 20}});
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_DOUBLE_EQ(slider->GetRealValue(), 91.0 * 100.0 / 182.0);
}

TEST_F(SliderFixture, ADraggedThumbSnapsWithinFivePixels)
{
    SliderRecord r;
    r.snap = true;
    r.snapValue = "50"; // pixel 100
    for (int16_t distance : {5, 6}) {
        TNeoSlider* slider = Make(r);
        Drag(slider, TPoint16{10, 9}, {{10, int16_t(100 - distance)}});
        if (distance == 5)
            EXPECT_EQ(slider->GetRealValue(), 50.0);
        else
            EXPECT_NE(slider->GetRealValue(), 50.0);
    }
}

TEST_F(SliderFixture, RangeThumbsStopAtEachOtherAndTheUpperWinsWhereTheyMeet)
{
    SliderRecord r;
    r.hasLower = true;
    r.lower = "30";
    r.upper = "30";
    TNeoSlider* slider = Make(r);
    const int16_t at = slider->ValueToPixel(30.0);
    EXPECT_EQ(slider->FindThumb(TPoint16{5, at}), kUpperThumb);
    EXPECT_EQ(slider->FindThumb(TPoint16{5, int16_t(at - 3)}), kLowerThumb);
    EXPECT_EQ(slider->FindThumb(TPoint16{5, 300}), kNoThumb);
    // The upper thumb dragged far left stops at the lower value.
    Drag(slider, TPoint16{5, int16_t(at + 2)}, {{5, 0}});
    EXPECT_EQ(slider->GetRealValue(), 30.0);
    // The lower thumb dragged right stops at the upper value.
    slider->SetRealValue(60.0, true);
    Drag(slider, TPoint16{5, int16_t(at - 2)}, {{5, 390}});
    EXPECT_EQ(slider->GetLowerRealValue(), 60.0);
}

TEST_F(SliderFixture, LinkedFieldsFollowTheValueAndTypedValuesStayAsTyped)
{
    auto* lower = new FakeField(501);
    auto* upper = new FakeField(502);
    SliderRecord r;
    r.hasLower = true;
    r.lowerField = 501;
    r.upperField = 502;
    r.lower = "10";
    r.upper = "20";
    TNeoSlider* slider = Make(r);
    EXPECT_EQ(lower->text.ToStdString(), "10.0");
    EXPECT_EQ(upper->text.ToStdString(), "20.0");
    upper->Type("250");
    EXPECT_EQ(slider->GetRealValue(), 100.0);
    EXPECT_EQ(upper->text.ToStdString(), "250") << "the field keeps what was typed";
    ASSERT_EQ(recorder.heard.size(), 1u);
    // Typing a lower value above the upper one pushes the upper thumb and rewrites its field.
    lower->Type("150");
    EXPECT_EQ(slider->GetRealValue(), 100.0);
    EXPECT_EQ(slider->GetLowerRealValue(), 100.0);
    EXPECT_EQ(upper->text.ToStdString(), "100.0") << "the pushed thumb's field is rewritten";
    // An empty text reads 0: below the lower thumb, it pulls the lower value down with it.
    upper->Type("");
    EXPECT_EQ(slider->GetRealValue(), 0.0);
    EXPECT_EQ(slider->GetLowerRealValue(), 0.0);
    EXPECT_EQ(lower->text.ToStdString(), "0.0");
    upper->Type("abc");
    EXPECT_EQ(slider->GetRealValue(), 0.0) << "a text that is no number changes nothing";
    // Disabling the slider disables its fields.
    slider->OnDisabled();
    EXPECT_FALSE(lower->IsEnabled());
}

TEST_F(SliderFixture, MessageNumberZeroBroadcastsNothing)
{
    SliderRecord r;
    r.message = 0;
    TNeoSlider* slider = Make(r);
    Drag(slider, TPoint16{10, 9}, {{10, 60}});
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_GT(slider->GetRealValue(), 0.0);
}

TEST_F(SliderFixture, TheImageSliderPlacesItsThumbByTheFraction)
{
    FakeImage::size = TPoint16{12, 9};
    FakeImage::draws.clear();
    DrawSliderImage(TRect16{0, 10, 12, 110}, 0.5);
    FakeImage::size = TPoint16{18, 13};
    ASSERT_FALSE(FakeImage::draws.empty());
    const TRect16 thumb = FakeImage::draws.back();
    EXPECT_EQ(thumb.left, 10 + (100 - 9) / 2);
    EXPECT_EQ(thumb.right - thumb.left, 9);
}

} // namespace
