// The info browser's rows on their own: their heights, group states kept by title (cut at 255
// bytes, shared by two groups of one title), rows of fixed texts that never change, and the
// description's measuring width.

#include "ui/info/InfoRows.h"

#include "astro/location/TStaticAtom.h"
#include "layers/tests/LayerFakes.h"
#include "ui/browser/TSpacerItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InfoRows, EachKindHasItsHeight)
{
    layer_test::StProgramResources resources;
    const TRect16 frame{0, 0, 300, 260};
    TStaticAtom atom(100, 0, LStr255("Name"), LStr255("Sirius"));
    auto* group = new TInfoGroup(LStr255("Position"), 3);
    auto* spacer = new TSpacerItem(10);
    auto* line = new TSingleLineAtomItem(&atom);
    auto* button = new TInfoButtonItem(&atom, TInfoButtonItem::Kind::Export, nullptr);
    EXPECT_EQ(group->GetRowHeight(frame), 22);
    EXPECT_EQ(spacer->GetRowHeight(frame), 10);
    EXPECT_EQ(line->GetRowHeight(frame), 15);
    EXPECT_EQ(button->GetRowHeight(frame), 20);
    EXPECT_TRUE(group->IsContainer());
    EXPECT_FALSE(spacer->HasCell(kInfoTitleColumn));
    // A fixed text never reports a change.
    EXPECT_FALSE(line->CellChanged(kInfoValueColumn));
    for (TDataBrowserItem* row : {static_cast<TDataBrowserItem*>(group), static_cast<TDataBrowserItem*>(spacer),
                                  static_cast<TDataBrowserItem*>(line), static_cast<TDataBrowserItem*>(button)})
        row->Notify(kRowRemoved); // owned rows delete themselves
}

TEST(InfoRows, GroupsKeepTheirStateByTitle)
{
    layer_test::StProgramResources resources;
    TInfoGroup::ForgetStates();
    auto* first = new TInfoGroup(LStr255("Position"), 3);
    EXPECT_TRUE(first->IsExpanded()); // open until closed
    first->SetExpanded(false);
    auto* second = new TInfoGroup(LStr255("Position"), 4);
    EXPECT_FALSE(second->IsExpanded()); // one title, one state
    EXPECT_TRUE(TInfoGroup::IsRememberedOpen(TInfoGroup(LStr255("Time"), 9).GetStateKey()));
    const std::string longTitle(255, 'x');
    TInfoGroup cut(LStr255(longTitle.c_str()), 1);
    EXPECT_EQ(cut.GetStateKey().size(), 255u);
    first->Notify(kRowRemoved);
    second->Notify(kRowRemoved);
    TInfoGroup::ForgetStates();
}

TEST(InfoRows, TheDescriptionIsMeasuredAtTheBrowsersWidthLessItsMargins)
{
    EXPECT_EQ(TDescriptionItem::MeasureWidth(213), 200);
    EXPECT_EQ(TDescriptionItem::MeasureWidth(100), 200);
    EXPECT_EQ(TDescriptionItem::MeasureWidth(214), 200);
    EXPECT_EQ(TDescriptionItem::MeasureWidth(300), 286);
}

} // namespace
