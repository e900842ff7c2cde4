// Arrays: 1-based access, sorted arrays and key search, the Shell sort, comparator ownership,
// and iterators in both directions that follow inserts and removals.

#include "platform/powerplant/LComparator.h"
#include "platform/powerplant/LList.h"
#include "platform/powerplant/TArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Items(const TArray<int32_t>& array)
{
    std::vector<int32_t> items;
    for (ArrayIndexT i = 1; i <= array.GetCount(); ++i)
        items.push_back(array[i]);
    return items;
}

// Orders pairs by their first member only, to see the sort's handling of equal keys.
struct Pair
{
    int32_t key;
    int32_t tag;
};
class PairComparator : public LComparator
{
public:
    int32_t Compare(const void* a, const void* b, uint32_t, uint32_t) const override
    {
        return static_cast<const Pair*>(a)->key - static_cast<const Pair*>(b)->key;
    }
    int32_t CompareToKey(const void* item, uint32_t, const void* key) const override
    {
        return static_cast<const Pair*>(item)->key - *static_cast<const int32_t*>(key);
    }
    LComparator* Clone() const override { return new PairComparator(*this); }
};

int sComparatorsAlive = 0;
class CountedComparator : public LLongComparator
{
public:
    CountedComparator() { ++sComparatorsAlive; }
    ~CountedComparator() override { --sComparatorsAlive; }
    LComparator* Clone() const override { return new CountedComparator; }
};

} // namespace

TEST(LArray, InsertRemoveFetchAssignByIndex)
{
    TArray<int32_t> array;
    EXPECT_EQ(array.AddItem(10), 1);
    EXPECT_EQ(array.AddItem(30), 2);
    EXPECT_EQ(array.InsertItemsAt(1, 2, 20), 2);
    EXPECT_EQ(array.InsertItemsAt(2, 0, 5), 1);   // below 1: at the start
    EXPECT_EQ(array.InsertItemsAt(1, 99, 40), 6); // past the end: appended
    EXPECT_EQ(Items(array), (std::vector<int32_t>{5, 5, 10, 20, 30, 40}));

    int32_t item = -1;
    EXPECT_TRUE(array.FetchItemAt(index_Last, item));
    EXPECT_EQ(item, 40);
    for (ArrayIndexT bad : {0, -1, 7}) {
        item = -1;
        EXPECT_FALSE(array.FetchItemAt(bad, item)) << bad;
        EXPECT_EQ(item, -1) << bad; // nothing fetched
    }
    EXPECT_THROW(array[7], LException);
    EXPECT_THROW(LArray(0), LException); // items need a size

    array.RemoveItemsAt(2, 1);
    array.Remove(30);
    array.Remove(99);          // not there: nothing
    array.RemoveItemsAt(5, 3); // cut to what is there
    array.RemoveItemsAt(1, 9); // outside: nothing
    EXPECT_EQ(Items(array), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(array.AssignItemsAt(1, 2, 25), 2);
    EXPECT_EQ(array.AssignItemsAt(1, 3, 99), index_Bad);
    EXPECT_EQ(array.FetchIndexOf(25), 2);
    EXPECT_EQ(array.FetchIndexOf(99), index_Bad);

    array.AddItem(30);
    array.MoveItem(1, 3);
    EXPECT_EQ(Items(array), (std::vector<int32_t>{25, 30, 10}));
    array.SwapItems(1, 3);
    EXPECT_EQ(Items(array), (std::vector<int32_t>{10, 30, 25}));
}

TEST(LArray, KeptSortedPlacesItemsAndFindsKeys)
{
    PairComparator comparator;
    TArray<Pair> array(&comparator, true);
    for (Pair p : {Pair{5, 1}, Pair{1, 2}, Pair{5, 3}, Pair{3, 4}, Pair{9, 5}})
        array.AddItem(p);
    std::vector<int32_t> order;
    for (ArrayIndexT i = 1; i <= array.GetCount(); ++i)
        order.push_back(array[i].tag);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 1, 3, 5})); // equal keys keep their order

    struct Case
    {
        int32_t key;
        ArrayIndexT found, insertAt;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{3, 2, 2}, Case{9, 5, 5}, Case{0, 0, 1}, Case{4, 0, 3},
                          Case{10, 0, 6}}) {
        EXPECT_EQ(array.FetchIndexOfKey(&c.key), c.found) << c.key;
        EXPECT_EQ(array.FetchInsertIndexOfKey(&c.key), c.insertAt) << c.key;
    }
    // An array not marked sorted answers "after the end" for every insert position.
    TArray<Pair> unsorted(&comparator);
    unsorted.AddItem(Pair{3, 0});
    unsorted.AddItem(Pair{1, 0});
    const int32_t key = 1;
    EXPECT_EQ(unsorted.FetchInsertIndexOfKey(&key), 3);
    EXPECT_EQ(unsorted.FetchIndexOfKey(&key), 2);
    unsorted.SetKeepSorted(true); // sorts at once
    EXPECT_EQ(unsorted[1].key, 1);
    EXPECT_TRUE(unsorted.IsSorted());
}

TEST(LArray, ShellSortOrdersAndReportsProgress)
{
    TArray<int32_t> array(LLongComparator::GetComparator());
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 200; ++i) {
        array.AddItem((i * 7919) % 211 - 100);
        expected.push_back((i * 7919) % 211 - 100);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_FALSE(array.IsSorted());
    int placed = 0;
    LArray::SetSortProgressHook([](void* count) { ++*static_cast<int*>(count); }, &placed);
    array.Sort();
    LArray::SetSortProgressHook(nullptr, nullptr);
    EXPECT_EQ(Items(array), expected);
    EXPECT_TRUE(array.IsSorted());
    // 200 items: gaps 13, 4 and 1 (40 is not below 200 / 9), each placing count - gap items.
    EXPECT_EQ(placed, (200 - 13) + (200 - 4) + (200 - 1));

    // The byte comparator (no comparator given) keeps arrays of pointers searchable.
    TArray<int32_t> plain;
    plain.AddItem(2);
    plain.AddItem(1);
    EXPECT_EQ(plain.GetComparator(), LComparator::GetComparator());
    const int32_t one = 1;
    EXPECT_EQ(plain.FetchIndexOf(one), 2);
}

TEST(LArray, OwnedComparatorsAreDeletedOnceAndClonedOnCopy)
{
    {
        TArray<int32_t> array(new CountedComparator, false, true);
        array.AddItem(3);
        array.AddItem(1);
        {
            TArray<int32_t> copy(array);
            EXPECT_EQ(sComparatorsAlive, 2);
            EXPECT_NE(copy.GetComparator(), array.GetComparator());
        }
        EXPECT_EQ(sComparatorsAlive, 1);
        array.SetComparator(nullptr, true); // ignored
        EXPECT_EQ(sComparatorsAlive, 1);
        array.SetComparator(new CountedComparator, true); // the old one goes
        EXPECT_EQ(sComparatorsAlive, 1);
        EXPECT_FALSE(array.IsSorted());
        CountedComparator shared;
        array.SetComparator(&shared, false);
        EXPECT_EQ(sComparatorsAlive, 1);
    }
    EXPECT_EQ(sComparatorsAlive, 0);
}

TEST(LArrayIterator, WalksBothWaysAndFollowsChanges)
{
    TArray<int32_t> array;
    for (int32_t i : {1, 2, 3, 4, 5})
        array.AddItem(i);

    std::vector<int32_t> seen;
    int32_t item = 0;
    {
        TArrayIterator<int32_t> forward(array);
        while (forward.Next(item)) {
            seen.push_back(item);
            if (item == 2)
                array.Remove(2); // the current item: the walk goes on with 3
            if (item == 3)
                array.RemoveItemsAt(1, 1); // before the current item
            if (item == 4)
                array.AddItem(6); // appended items are seen
        }
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Items(array), (std::vector<int32_t>{3, 4, 5, 6}));

    seen.clear();
    TArrayIterator<int32_t> backward(array, LArrayIterator::from_End);
    while (backward.Previous(item)) {
        seen.push_back(item);
        EXPECT_EQ(backward.GetCurrentIndex(), array.FetchIndexOf(item));
        if (item == 5)
            array.Remove(5); // removing the current item: Previous gives its predecessor
        if (item == 4)
            array.InsertItemsAt(1, 1, 0); // before the current item: still seen, as it lies ahead
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{6, 5, 4, 3, 0}));

    // Next after Previous gives the following item, not the same one again.
    backward.ResetTo(LArrayIterator::from_Start);
    ASSERT_TRUE(backward.Next(item));
    ASSERT_TRUE(backward.Next(item));
    EXPECT_EQ(item, 3);
    ASSERT_TRUE(backward.Previous(item));
    EXPECT_EQ(item, 0);
}

TEST(LArrayIterator, EndsWhenTheArrayIsDestroyed)
{
    auto* array = new TArray<int32_t>;
    array->AddItem(1);
    array->AddItem(2);
    TArrayIterator<int32_t> iterator(*array);
    int32_t item = 0;
    ASSERT_TRUE(iterator.Next(item));
    delete array;
    EXPECT_FALSE(iterator.Next(item));
    EXPECT_FALSE(iterator.Previous(item));
}

TEST(LList, PointersAppendAndComeBackFromTheEnd)
{
    int a = 1, b = 2;
    LList list;
    EXPECT_EQ(list.AddItem(&a), 1);
    EXPECT_EQ(list.AddItem(&b), 2);
    EXPECT_EQ(list.FetchIndexOf(&b), 2);
    void* last = nullptr;
    ASSERT_TRUE(list.RemoveLastItem(last));
    EXPECT_EQ(last, &b);
    list.RemoveAllItems();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.RemoveLastItem(last));
    EXPECT_EQ(last, nullptr);
}
