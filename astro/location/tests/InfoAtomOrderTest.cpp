// Information rows: the two orders (by code, by label without case) and the deleting of a list of
// its own.

#include "astro/location/TInfoAtom.h"
#include "astro/location/TInfoAtomComparator.h"
#include "astro/location/TStaticAtom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Labels(const TArray<TInfoAtom*>& rows)
{
    std::vector<std::string> labels;
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
        LStr255 label;
        rows[i]->GetLabel(label);
        labels.push_back(label.ToStdString());
    }
    return labels;
}

TEST(InfoAtomOrderTest, RowsSortByCodeOrByLabelWithoutCase)
{
    auto* rows = new TArray<TInfoAtom*>;
    rows->AddItem(new TStaticAtom(7200, 0, LStr255("beta"), LStr255("2")));
    rows->AddItem(new TStaticAtom(7000, 0, LStr255("Alpha"), LStr255("0")));
    rows->AddItem(new TStaticAtom(7110, 0, LStr255("ALPHA2"), LStr255("1")));
    TInfoAtomComparator byCode;
    rows->SetComparator(&byCode, false);
    rows->Sort();
    EXPECT_EQ(Labels(*rows), (std::vector<std::string>{"Alpha", "ALPHA2", "beta"}));
    EXPECT_EQ((*rows)[1]->GetCode(), 7000);
    EXPECT_EQ((*rows)[3]->GetCode(), 7200);

    TInfoAtomTitleComparator byLabel;
    rows->SetComparator(&byLabel, false);
    rows->Sort();
    EXPECT_EQ(Labels(*rows), (std::vector<std::string>{"Alpha", "ALPHA2", "beta"}));
    TStaticAtom upper(1, 0, LStr255("ALPHA"), LStr255(""));
    const TInfoAtom* a = (*rows)[1];
    const TInfoAtom* b = &upper;
    EXPECT_EQ(byLabel.Compare(&a, &b, 0, 0), 0); // Alpha = ALPHA
    rows->SetComparator(nullptr, false);

    // The section, the dynamic flag and the value for a sky view read the same fields.
    EXPECT_EQ((*rows)[1]->GetSection(), 0);
    EXPECT_FALSE((*rows)[1]->IsDynamic());
    LStr255 value;
    (*rows)[1]->GetValue(value, nullptr);
    EXPECT_EQ(value.ToStdString(), "0");

    DeleteInfoAtoms(rows);
    EXPECT_EQ(rows, nullptr);
    DeleteInfoAtoms(rows); // a null list: nothing
}

} // namespace
