// State lists: the set operations and both stored forms, including a shorter list written over a
// longer one and stream counts that the bytes cannot hold.

#include "layers/options/TStateList.h"

#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

TStateList Listed(std::initializer_list<int32_t> codes)
{
    TStateList list;
    for (int32_t code : codes)
        list.Add(code, false);
    return list;
}

std::vector<int32_t> Codes(const TStateList& list)
{
    std::vector<int32_t> codes;
    int32_t code;
    for (int32_t i = 1; list.GetItem(i, code); ++i)
        codes.push_back(code);
    return codes;
}

std::string Entry(const TValueList& values, const char* key)
{
    LStr255 text;
    return values.GetString(LStr255(key), text) ? text.ToStdString() : "(absent)";
}

} // namespace

TEST(StateList, SetOperations)
{
    TStateList none;
    EXPECT_FALSE(none.Contains(4));
    EXPECT_EQ(none.GetMode(), TStateList::kNone);

    TStateList added = Listed({9, 2, 5, 2});
    EXPECT_EQ(Codes(added), (std::vector<int32_t>{2, 5, 9}));
    added.Add(7, true);
    EXPECT_EQ(Codes(added), std::vector<int32_t>{7});
    added.Remove(7);
    EXPECT_EQ(added.GetMode(), TStateList::kNone);

    struct Case {
        const char* name;
        TStateList list;
        std::vector<int32_t> want;
        uint8_t wantMode;
    };
    TStateList all;
    TValueList allValues;
    allValues.SetLong(LStr255("K"), 0, false);
    all.ReadValueList(allValues, LStr255("K"));
    ASSERT_TRUE(all.Contains(12345));
    int32_t unused;
    EXPECT_FALSE(all.GetItem(1, unused));
    std::vector<Case> cases;
    cases.push_back({"4 on {2, 4}", Listed({2, 4}), {2}, TStateList::kListed});
    cases.push_back({"4 on {2}", Listed({2}), {4}, TStateList::kListed});
    cases.push_back({"4 on every code", all, {}, TStateList::kNone});
    cases.push_back({"4 on no code", TStateList(), {4}, TStateList::kListed});
    for (Case& c : cases) {
        c.list.Toggle(4);
        EXPECT_EQ(Codes(c.list), c.want) << c.name;
        EXPECT_EQ(c.list.GetMode(), c.wantMode) << c.name;
    }
}

TEST(StateList, ValueListForm)
{
    TValueList values;
    Listed({3, 7}).WriteValueList(values, LStr255("K"));
    EXPECT_EQ(Entry(values, "K"), "2");
    EXPECT_EQ(Entry(values, "K_1"), "3");
    EXPECT_EQ(Entry(values, "K_2"), "7");

    // A shorter list over a longer one leaves no stale codes behind.
    Listed({1, 2, 3, 4}).WriteValueList(values, LStr255("K"));
    Listed({8}).WriteValueList(values, LStr255("K"));
    EXPECT_EQ(Entry(values, "K_2"), "(absent)");
    EXPECT_EQ(Entry(values, "K_4"), "(absent)");
    TStateList read = Listed({99});
    read.ReadValueList(values, LStr255("K"));
    EXPECT_EQ(Codes(read), std::vector<int32_t>{8});

    TValueList fresh;
    TStateList().WriteValueList(fresh, LStr255("N"));
    EXPECT_EQ(fresh.GetCount(), 1);
    EXPECT_EQ(Entry(fresh, "N"), "1");

    // A missing key leaves the list; mode 2 without codes contains nothing.
    read.ReadValueList(fresh, LStr255("Missing"));
    EXPECT_EQ(Codes(read), std::vector<int32_t>{8});
    TValueList gap;
    gap.SetLong(LStr255("G"), 2, false);
    gap.SetLong(LStr255("G_2"), 5, false);
    read.ReadValueList(gap, LStr255("G"));
    EXPECT_EQ(read.GetMode(), TStateList::kListed);
    EXPECT_TRUE(Codes(read).empty());
    EXPECT_FALSE(read.Contains(5));
}

TEST(StateList, StreamForm)
{
    TFastHandleStream stream(64);
    TStateList().WriteStream(stream);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(stream.ReadSInt32(), 1);
    EXPECT_EQ(stream.ReadSInt32(), 0);

    TFastHandleStream listed(64);
    Listed({5, 1}).WriteStream(listed);
    listed.SetMarker(0, streamFrom_Start);
    TStateList read = Listed({2, 3, 4});
    read.ReadStream(listed);
    EXPECT_EQ(Codes(read), (std::vector<int32_t>{1, 5}));

    // A count beyond the bytes left is refused and changes nothing.
    TFastHandleStream lying(64);
    lying.WriteSInt32(2);
    lying.WriteSInt32(1000000);
    lying.WriteSInt32(6);
    lying.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(read.ReadStream(lying), LException);
    EXPECT_EQ(Codes(read), (std::vector<int32_t>{1, 5}));
}
