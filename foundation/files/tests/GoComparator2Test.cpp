// The family files' order: by the number before the first "_", names without one last, and
// orders at the ends of the 32-bit range compared without overflow.

#include "foundation/files/GoComparator2.h"

#include "foundation/strings/LString.h"
#include "platform/powerplant/TArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string PText(const unsigned char* text)
{
    return text == nullptr ? std::string("(null)") : std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

} // namespace

TEST(GoComparator2, KeepsAListOrderedByTheNumberBeforeTheUnderscore)
{
    std::vector<std::unique_ptr<TOrderedFileEntry>> entries;
    TArray<TOrderedFileEntry*> list(&GetGoComparator2(), true, false);
    for (const char* name : {"3_Galaxies", "1_Stars (bright)", "Nebulae", "10_Clusters", "2_Planets"}) {
        entries.push_back(std::make_unique<TOrderedFileEntry>());
        entries.back()->SetFromFileName(LStr255(name));
        list.AddItem(entries.back().get());
    }
    std::vector<int32_t> orders;
    for (int32_t i = 1; i <= int32_t(list.GetCount()); ++i)
        orders.push_back(list[i]->mOrder);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 10, TOrderedFileEntry::kUnordered}), orders);
    EXPECT_EQ("Stars ", PText(list[1]->mDisplayName));
    EXPECT_EQ("bright)", PText(list[1]->mSecondName));
    EXPECT_EQ("(null)", PText(list[2]->mSecondName));
}

TEST(GoComparator2, ComparesThreeWaysAcrossTheWholeRange)
{
    TOrderedFileEntry high, low, alsoLow;
    high.mOrder = 2147483647;
    low.mOrder = -5;
    alsoLow.mOrder = -5;
    const TOrderedFileEntry* h = &high;
    const TOrderedFileEntry* l = &low;
    const TOrderedFileEntry* l2 = &alsoLow;
    const TGoComparator2& comparator = GetGoComparator2();
    EXPECT_GT(comparator.Compare(&h, &l, 0, 0), 0);
    EXPECT_LT(comparator.Compare(&l, &h, 0, 0), 0);
    EXPECT_EQ(0, comparator.Compare(&l, &l2, 0, 0));
}
