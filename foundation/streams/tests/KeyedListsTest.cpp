// The sorted list's shell sort and the keyed list: key order, counts, removal, listed sources,
// the 'KeyL' block written and read back, and damaged blocks.

#include "foundation/streams/KeyedLists.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Numbers in ascending order; counts the comparisons so the gaps can be checked.
class NumberList : public TSortedList {
public:
    NumberList() : TSortedList(sizeof(int32_t)) {}
    int32_t CompareItems(const void* first, const void* second) const override
    {
        ++comparisons;
        int32_t a, b;
        std::memcpy(&a, first, 4);
        std::memcpy(&b, second, 4);
        return a > b ? 1 : 0;
    }
    std::vector<int32_t> Items() const
    {
        std::vector<int32_t> items;
        for (int32_t i = 1; i <= GetCount(); ++i) {
            int32_t value;
            FetchItemAt(i, &value);
            items.push_back(value);
        }
        return items;
    }
    mutable int comparisons = 0;
};

TEST(SortedList, ShellSortsInPlace)
{
    NumberList empty;
    empty.Sort();
    EXPECT_EQ(empty.comparisons, 0);
    NumberList one;
    int32_t value = 5;
    one.AddItem(&value);
    one.Sort();
    EXPECT_EQ(one.Items(), std::vector<int32_t>{5});

    NumberList list;
    const int32_t values[] = {9, -3, 12, 0, 7, 7, 1, 100, -50, 4, 8, 2, 6};
    for (int32_t v : values)
        list.AddItem(&v);
    list.Sort();
    std::vector<int32_t> expected(std::begin(values), std::end(values));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(list.Items(), expected);
}

std::string Be32(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

TEST(KeyedList, KeysInAscendingUnsignedOrder)
{
    std::string bytes = "abc";
    LDataStream data(bytes.data(), 3);
    UKeyedList list(nullptr);
    list.AddEntry(30, &data, 0, 1);
    list.AddEntry(10, &data, 1, 1);
    list.AddEntry(0xF0000000u, &data, 2, 1);
    EXPECT_EQ(list.AddEntry(20, &data, 2, 1), 1);
    EXPECT_EQ(list.AddEntry(20, &data, 0, 3), 2);
    bool valid = false;
    const uint32_t keys[] = {10, 20, 30, 0xF0000000u};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetKeyAt(i, valid), keys[i]);
        EXPECT_TRUE(valid);
        EXPECT_EQ(list.FindKey(keys[i]), i);
    }
    list.GetKeyAt(4, valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(list.FindKey(25), -1);

    int32_t size = 0;
    bool listed = true;
    bool removed = true;
    std::unique_ptr<unsigned char[]> entry(list.ReadEntry(20, 2, size, listed, removed));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(entry.get()), size_t(size)), "abc");
    EXPECT_FALSE(listed);
    EXPECT_FALSE(removed);
    EXPECT_EQ(list.ReadEntry(20, 3, size, listed, removed), nullptr);
}

TEST(KeyedList, RemovedAndListedEntriesAreNotWritten)
{
    std::string a = "one" "two" "three";
    std::string b = "listed";
    LDataStream streamA(a.data(), int32_t(a.size()));
    LDataStream streamB(b.data(), int32_t(b.size()));
    TArray<LStream*> sources;
    UKeyedList list(&sources);
    list.AddEntry(FourCC("note"), &streamA, 0, 3);
    list.AddEntry(FourCC("note"), &streamA, 3, 3);
    list.AddEntry(FourCC("note"), &streamA, 6, 5);
    list.AddEntry(FourCC("gone"), &streamA, 0, 3);
    list.AddEntry(FourCC("file"), &streamB, 0, 6);
    list.SetSourceListed(&streamB, true);
    EXPECT_TRUE(list.IsSourceListed(&streamB));
    EXPECT_TRUE(list.MarkRemoved(FourCC("note"), 2));
    EXPECT_TRUE(list.MarkRemoved(FourCC("gone"), 1));
    EXPECT_FALSE(list.MarkRemoved(FourCC("gone"), 2));
    EXPECT_EQ(list.CountEntries(FourCC("note"), false), 2);
    EXPECT_EQ(list.CountEntries(FourCC("note"), true), 3);

    TFastHandleStream out(100);
    list.Write(out);
    const std::string expected = std::string("KeyL") + Be32(0) + Be32(1) + "note" + Be32(2) + Be32(3) + "one"
        + Be32(5) + "three";
    ASSERT_EQ(out.GetLength(), int32_t(expected.size()));
    EXPECT_EQ(std::string(*out.GetDataHandle(), expected.size()), expected);
    EXPECT_EQ(out.GetMarker(), out.GetLength());

    // Read back: the stream's entries are found in it.
    out.SetMarker(0, streamFrom_Start);
    TArray<LStream*> readSources;
    readSources.AddItem(&out);
    UKeyedList back(&readSources);
    EXPECT_EQ(back.GetGroupCount(), 1);
    EXPECT_EQ(back.CountEntries(FourCC("note"), true), 2);
    int32_t size = 0;
    bool listed = false;
    bool removed = false;
    std::unique_ptr<unsigned char[]> bytes(back.ReadEntry(FourCC("note"), 2, size, listed, removed));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size_t(size)), "three");
    EXPECT_TRUE(listed);

    // Replacing puts a fresh entry in the same place.
    EXPECT_TRUE(list.ReplaceEntry(FourCC("note"), 2, &streamA, 0, 3));
    EXPECT_EQ(list.CountEntries(FourCC("note"), false), 3);
    EXPECT_FALSE(list.ReplaceEntry(FourCC("none"), 1, &streamA, 0, 3));
}

TEST(KeyedList, EmptyBlocksAndOtherStreams)
{
    TFastHandleStream empty(20);
    UKeyedList::WriteEmpty(empty);
    EXPECT_EQ(empty.GetLength(), 12);
    EXPECT_EQ(empty.GetMarker(), 0);
    std::string other = "not a keyed list at all";
    LDataStream otherStream(other.data(), int32_t(other.size()));
    TArray<LStream*> sources;
    sources.AddItem(&empty);
    sources.AddItem(&otherStream);
    UKeyedList list(&sources);
    bool valid = true;
    list.GetKeyAt(0, valid);
    EXPECT_FALSE(valid);
}

TEST(KeyedList, DamagedBlocksAreRefused)
{
    const std::string cases[] = {
        std::string("KeyL") + Be32(0) + Be32(5) + "abcd" + Be32(1) + Be32(2) + "xy", // too few groups
        std::string("KeyL") + Be32(0) + Be32(1) + "abcd" + Be32(1) + Be32(0x7FFFFFFF) + "xy", // size
        std::string("KeyL") + Be32(0) + Be32(1) + "abcd" + Be32(1) + Be32(uint32_t(-4)) + "xy", // negative
        std::string("KeyL") + Be32(0) + Be32(1) + "abcd" + Be32(400000000) + Be32(2) + "xy", // count
        std::string("KeyL") + Be32(0) + Be32(uint32_t(-1)),
    };
    for (std::string bytes : cases) {
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        TArray<LStream*> sources;
        sources.AddItem(&stream);
        EXPECT_THROW(UKeyedList list(&sources), LException);
    }
}

} // namespace
