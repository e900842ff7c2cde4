// Drop areas: which one a drag finds, the order of Leave and Enter, hiliting, receiving, and the
// program's drag data.
#include "framework/dragdrop/LDropArea.h"
#include "framework/dragdrop/LDragTask.h"
#include "framework/dragdrop/TCorvaneDataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

// An area over a screen rectangle that takes the program's data of one type.
class FakeArea : public LDropArea {
public:
    FakeArea(const LWindow* key, std::string name, TRect16 rect)
        : LDropArea(key), mName(std::move(name)), mRect(rect)
    {
    }
    bool PointInDropArea(TPoint16 p) override
    {
        return p.h >= mRect.left && p.h < mRect.right && p.v >= mRect.top && p.v < mRect.bottom;
    }
    bool ItemIsAcceptable(IDataObject* data, int32_t) override
    {
        FORMATETC ours = CorvaneDragFormat();
        return data->QueryGetData(&ours) == S_OK;
    }
    void EnterDropArea(IDataObject* data, bool mayHilite) override
    {
        gLog.push_back("enter " + mName + (mayHilite ? " hilite" : ""));
        LDropArea::EnterDropArea(data, mayHilite);
    }
    void LeaveDropArea(IDataObject* data) override
    {
        gLog.push_back("leave " + mName);
        LDropArea::LeaveDropArea(data);
    }
    void ReceiveDragItem(IDataObject* data, int32_t, uint32_t, const TRect16&) override
    {
        char bytes[16] = {};
        int32_t count = sizeof bytes;
        TCorvaneDataObject::FromData(data)->GetDragData(FourCC("sbod"), bytes, count);
        gLog.push_back("receive " + mName + " " + std::string(bytes, size_t(count)));
    }

private:
    std::string mName;
    TRect16 mRect;
};

const LWindow* Key(int n) { return reinterpret_cast<const LWindow*>(uintptr_t(0x1000 * n)); }

struct DropAreaTest : ::testing::Test {
    void SetUp() override
    {
        ResetDropAreaState();
        gLog.clear();
        data.SetDragData(FourCC("sbod"), "Vega", 4);
    }
    TCorvaneDataObject data;
};

} // namespace

TEST_F(DropAreaTest, TheNewerAreaWinsAndLeaveComesBeforeEnter)
{
    FakeArea older(Key(1), "older", TRect16{0, 0, 100, 100});
    FakeArea newer(Key(1), "newer", TRect16{0, 50, 100, 150});
    FakeArea other(Key(1), "other", TRect16{0, 200, 100, 300});
    EXPECT_EQ(FindDropArea(Key(1), TPoint16{10, 60}, &data), &newer);
    EXPECT_EQ(FindDropArea(Key(1), TPoint16{10, 10}, &data), &older);

    TrackDragInWindow(Key(1), &data, TPoint16{10, 10});
    EXPECT_FALSE(older.IsHilited()); // the first area of a run is not hilited
    TrackDragInWindow(Key(1), &data, TPoint16{10, 12});
    TrackDragInWindow(Key(1), &data, TPoint16{10, 250});
    EXPECT_TRUE(other.IsHilited());
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter older", "leave older", "enter other hilite"}));
    EXPECT_EQ(ReceiveDropInWindow(Key(1), 0, &data), 0);
    EXPECT_EQ(gLog.back(), "receive other Vega");
    LeaveCurrentDropArea(&data);
    EXPECT_EQ(CurrentDropArea(), nullptr);
    EXPECT_EQ(ReceiveDropInWindow(Key(1), 0, &data), kDropNotAccepted);
}

TEST_F(DropAreaTest, ADropOnTheFrontWindowNeverReachesAWindowBehind)
{
    FakeArea front(Key(1), "front", TRect16{0, 0, 100, 100});
    FakeArea behind(Key(2), "behind", TRect16{0, 0, 100, 100}); // newer, same screen place
    EXPECT_EQ(FindDropArea(Key(1), TPoint16{10, 10}, &data), &front);
    TrackDragInWindow(Key(1), &data, TPoint16{10, 10});
    EXPECT_EQ(ReceiveDropInWindow(Key(1), 0, &data), 0);
    EXPECT_EQ(gLog.back(), "receive front Vega");
}

TEST_F(DropAreaTest, AnAreaOfThePrivateFormatRefusesOtherData)
{
    FakeArea area(Key(1), "area", TRect16{0, 0, 100, 100});
    TCorvaneDataObject empty; // no data: E_UNEXPECTED, so not acceptable
    EXPECT_EQ(FindDropArea(Key(1), TPoint16{10, 10}, &empty), nullptr);
    {
        FakeArea gone(Key(1), "gone", TRect16{0, 0, 100, 100});
        TrackDragInWindow(Key(1), &data, TPoint16{10, 10});
        EXPECT_EQ(CurrentDropArea(), &gone);
    }
    EXPECT_EQ(CurrentDropArea(), nullptr); // a destroyed area is never left current
}

TEST_F(DropAreaTest, DragDataCopiesAtMostWhatIsThere)
{
    TCorvaneDataObject object;
    ASSERT_TRUE(object.SetDragData(FourCC("rows"), "0123456789", 10));
    struct Case {
        int32_t size;
        int32_t expected;
    };
    for (const Case c : {Case{4, 4}, Case{20, 10}, Case{0, 0}}) {
        char buffer[32] = {};
        int32_t count = c.size;
        EXPECT_EQ(object.GetDragData(FourCC("rows"), buffer, count), 0);
        EXPECT_EQ(count, c.expected);
        EXPECT_EQ(std::string(buffer, size_t(count)), std::string("0123456789", size_t(c.expected)));
    }
    int32_t count = 10;
    char buffer[10];
    EXPECT_EQ(object.GetDragData(FourCC("cols"), buffer, count), kDragDataWrongType);
    EXPECT_EQ(count, 10);
    EXPECT_FALSE(object.SetDragData(FourCC("rows"), "x", -1));
    FORMATETC ours = CorvaneDragFormat();
    EXPECT_EQ(object.QueryGetData(&ours), E_UNEXPECTED);
    FORMATETC other = ours;
    other.lindex = 0;
    EXPECT_EQ(object.QueryGetData(&other), DV_E_FORMATETC);

    MSG start{};
    LDragTask task(start);
    EXPECT_EQ(task.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(task.QueryContinueDrag(FALSE, MK_RBUTTON), S_OK);
    EXPECT_EQ(task.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
}
