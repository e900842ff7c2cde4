// The date entry view of dialogs: a date record through a dialog layout and back, the day's
// range in the program's calendar, the era and the twelve-hour clock, and its fields' texts,
// steps and typed numbers.
#include "ui/dateview/TEditDateView.h"

#include "framework/windows/tests/WindowTestSupport.h"

#include "astro/TDateFormat.h"
#include "framework/panes/LTabGroup.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/TMessage.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/TFieldView.h"
#include "ui/dateview/TEditDateField.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int16_t kDateDialog = 2986;
uint32_t sTicks = 1000;
uint32_t Ticks() { return sTicks; }

class EditDateViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        static const bool registered = (RegisterUIClasses(), true);
        (void)registered;
        TDateFormat format{TDateFormat::DefaultsTag{}};
        format.BuildPatterns();
        TDateFormat::Install(format);
        SetFieldTickReader(Ticks);
        window.reset(LWindow::CreateFromResource(kDateDialog, nullptr));
        ASSERT_NE(window, nullptr);
        view = dynamic_cast<TEditDateView*>(window->FindPaneByID(int32_t(FourCC("EdDt"))));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        SetFieldTickReader(nullptr);
        windowtest::Drain();
    }
    SDateRec Got() const
    {
        SDateRec date;
        view->GetDate(date);
        return date;
    }
    TEditDateField& Field(MessageT message) { return *view->GetField(message); }

    std::unique_ptr<LWindow> window;
    TEditDateView* view = nullptr; // owned by the window
};

TEST_F(EditDateViewTest, ADateRecordGoesThroughTheDialogUnchanged)
{
    for (const SDateRec& date : {SDateRec{2024, 2, 29, 0, 5, 9, 5}, SDateRec{-44, 3, 15, 12, 0, 0, 3},
                                 SDateRec{1582, 10, 4, 23, 59, 59, 2}, SDateRec{9999, 12, 31, 13, 1, 2, 1}}) {
        view->SetDate(date);
        EXPECT_EQ(Got(), date) << date.year;
        // The fields show it as the clock and the era split it.
        const int32_t shownHour = date.hour % 12 == 0 ? 12 : date.hour % 12;
        EXPECT_EQ(Field(msg_DateHour).GetValue(), shownHour);
        EXPECT_EQ(Field(msg_DateHalfDay).GetValue(), date.hour >= 12 ? 1 : 0);
        EXPECT_EQ(Field(msg_DateYear).GetValue(), date.year < 0 ? -date.year : date.year);
        EXPECT_EQ(Field(msg_DateEra).GetValue(), date.year < 0 ? 0 : 1);
        // Editing a field and putting the same value back gives the same record.
        const int32_t hour = Field(msg_DateHour).GetValue();
        Field(msg_DateHour).SetValue(hour == 5 ? 6 : 5);
        Field(msg_DateHour).SetValue(hour);
        Field(msg_DateEra).StepUp();
        Field(msg_DateEra).StepDown();
        EXPECT_EQ(Got().hour, date.hour);
        EXPECT_EQ(Got().year, date.year);
    }
}

TEST_F(EditDateViewTest, TheDaysFollowTheMonthInTheProgramsCalendar)
{
    struct Case {
        SDateRec start;
        MessageT field;
        int32_t value;
        int16_t day;
        int32_t maximum;
    };
    for (const Case& c : {Case{{2001, 1, 31, 9, 0, 0, 1}, msg_DateMonth, 2, 28, 28},
                          Case{{2000, 2, 29, 9, 0, 0, 1}, msg_DateYear, 2001, 28, 28},
                          Case{{2001, 2, 28, 9, 0, 0, 1}, msg_DateYear, 2000, 28, 29},
                          Case{{2001, 1, 15, 9, 0, 0, 1}, msg_DateMonth, 4, 15, 30},
                          Case{{1500, 1, 29, 9, 0, 0, 1}, msg_DateMonth, 2, 29, 29}}) {
        view->SetDate(c.start);
        Field(c.field).SetValue(c.value);
        EXPECT_EQ(Got().day, c.day) << c.start.year << '-' << c.start.month;
        EXPECT_EQ(Field(msg_DateDay).GetMaxValue(), c.maximum);
    }
    struct Leap {
        int32_t year;
        bool leap;
    };
    for (const Leap& l : {Leap{2000, true}, Leap{2004, true}, Leap{1900, false}, Leap{2001, false},
                          Leap{1500, true}, Leap{1700, false}, Leap{-1, true}, Leap{-5, true}, Leap{-4, false}})
        EXPECT_EQ(TEditDateView::IsLeapYear(l.year), l.leap) << l.year;
    EXPECT_EQ(TEditDateView::DaysInMonth(2, 1900), 28);
    EXPECT_EQ(TEditDateView::DaysInMonth(2, 2000), 29);
}

TEST_F(EditDateViewTest, TheEraAndTheHalfOfTheDayCombineIntoTheRecord)
{
    view->SetDate(SDateRec{-44, 3, 15, 0, 30, 0, 1});
    EXPECT_EQ(Field(msg_DateHour).GetValue(), 12) << "midnight shows 12, not 1";
    Field(msg_DateHour).SetValue(1);
    EXPECT_EQ(Got().hour, 1);
    Field(msg_DateHalfDay).SetValue(1);
    EXPECT_EQ(Got().hour, 13);
    Field(msg_DateHour).SetValue(12);
    EXPECT_EQ(Got().hour, 12) << "12 in the afternoon is noon";
    Field(msg_DateYear).SetValue(45);
    EXPECT_EQ(Got().year, -45);
    Field(msg_DateEra).SetValue(1);
    EXPECT_EQ(Got().year, 45);
    Field(msg_DateYear).SetValue(0);
    EXPECT_EQ(Got().year, 1) << "no year 0";
    // Codes no field of the date sends change nothing.
    const SDateRec before = Got();
    for (MessageT code = 1004; code <= 1009; ++code) {
        TMessage other(code, 3, nullptr);
        view->ListenToMessage(other);
    }
    EXPECT_EQ(Got(), before);
}

TEST_F(EditDateViewTest, TheLayoutRunsRightToLeftWithOneTabGroup)
{
    TRect16 frame{};
    view->GetFrameInLocal(frame);
    int32_t h = 0, v = 0;
    int16_t w = 0, height = 0;
    LPane& half = Field(msg_DateHalfDay);
    half.GetFrameLocation(h, v);
    half.GetFrameSize(w, height);
    int32_t viewH = 0, viewV = 0;
    view->GetFrameLocation(viewH, viewV);
    EXPECT_EQ(h + w - viewH, frame.right - frame.left - 13);
    EXPECT_EQ(v + height - viewV, frame.bottom - frame.top - 4);
    std::vector<int32_t> order;
    const TArray<LCommander*>& subs = view->GetTabGroup()->GetSubCommanders();
    for (int32_t i = 1; i <= int32_t(subs.GetCount()); ++i)
        order.push_back(dynamic_cast<LPane*>(subs[i])->GetPaneID());
    // Month, day, year order of the C locale; the half of the day is outside the tab group.
    const std::vector<int32_t> expected = {FourCC("Hour"), FourCC("Minu"), FourCC("Secs"),
                                           FourCC("Mont"), FourCC("Days"), FourCC("Year"), FourCC("BCAD")};
    EXPECT_EQ(order, expected);
}

TEST_F(EditDateViewTest, FieldsClampFormTheirTextAndSaturateTypedNumbers)
{
    struct Text {
        uint8_t format;
        bool zero;
        int32_t value;
        const char* text;
    };
    PaneSettings pane;
    pane.width = 20;
    pane.height = 16;
    pane.superView = 0;
    for (const Text& t : {Text{2, true, 0, "00"}, Text{2, true, 7, "07"}, Text{2, true, 59, "59"},
                          Text{2, false, 7, "7"}, Text{0, true, 7, ""}, Text{5, false, -44, "-44"}}) {
        TEditDateField field(pane, nullptr, -100, 100, t.value, 0, t.format, t.zero);
        EXPECT_EQ(field.GetDisplayText().ToStdString(), t.text);
    }
    TEditDateString era(pane, nullptr, LStr255("BC"), LStr255("AD"), 1, 0);
    EXPECT_EQ(era.GetDisplayText().ToStdString(), "AD");
    era.StepUp();
    EXPECT_EQ(era.GetValue(), 0);
    era.StepDown();
    EXPECT_EQ(era.GetValue(), 1);

    TEditDateField& year = Field(msg_DateYear);
    FrameworkEvent key;
    key.kind = kEventKeyDown;
    for (char c : std::string("99999999999")) {
        key.message = uint8_t(c);
        year.HandleKey(key);
        sTicks += 10;
    }
    EXPECT_EQ(year.GetValue(), 9999);
    key.message = '5';
    key.modifiers = kModifierAlt;
    EXPECT_FALSE(year.HandleKey(key));
    EXPECT_EQ(year.GetValue(), 9999);
}

} // namespace
