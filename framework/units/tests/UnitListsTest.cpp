// Units in value lists, their order, and the unit dialog's buttons and placement.

#include "framework/units/TUnit.h"
#include "framework/units/TUnitComparator.h"
#include "framework/units/TUnitDialog.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/panes/LControl.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/LArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using windowtest::WindowFixture;

namespace {

class UnitListTest : public WindowFixture {};

} // namespace

TEST_F(UnitListTest, AUnitComesBackFromItsValueList)
{
    struct Case {
        double value;
        const char* name;
    } cases[] = {{0.017453292519943295, "1\xB0"}, {1e-9, "tiny"}, {-2.5, "minus"}, {123456.123456789012, "big"}};
    for (const Case& c : cases) {
        TValueList list;
        TUnit unit;
        unit.mValue = c.value;
        unit.mName = LStr255(c.name);
        // Setters answer true only where they replace an entry: the first write adds both.
        EXPECT_FALSE(unit.WriteToValueList(list, LStr255("FOVUnit"), LStr255("3")));
        EXPECT_TRUE(unit.WriteToValueList(list, LStr255("FOVUnit"), LStr255("3")));
        TUnit back;
        ASSERT_TRUE(back.ReadFromValueList(list, LStr255("FOVUnit"), LStr255("3")));
        EXPECT_NEAR(back.mValue, c.value, 1e-18 + std::abs(c.value) * 1e-15) << c.name;
        EXPECT_EQ(back.mName.ToStdString(), c.name);
        // The key is the prefix, the key word and the suffix.
        LStr255 stored;
        EXPECT_TRUE(list.GetString(TUnit::MakeKey(LStr255("FOVUnit"), kUnitNameKeyWord, LStr255("3")), stored));
    }
}

TEST_F(UnitListTest, MissingOrNonFiniteEntriesAreRefused)
{
    TValueList list;
    TUnit unit;
    EXPECT_FALSE(unit.ReadFromValueList(list, LStr255("U"), LStr255("1"))); // nothing stored
    // Values from a document or the preferences that are not finite numbers (a "nan" reads as 0
    // already in the value list).
    for (const char* bad : {"inf", "-inf", "1e999"}) {
        TValueList written;
        written.SetString(TUnit::MakeKey(LStr255("U"), kUnitValueKeyWord, LStr255("1")), LStr255(bad), false);
        written.SetString(TUnit::MakeKey(LStr255("U"), kUnitNameKeyWord, LStr255("1")), LStr255("bad"), false);
        TUnit back;
        EXPECT_FALSE(back.ReadFromValueList(written, LStr255("U"), LStr255("1"))) << bad;
    }
    // Only the name: refused too.
    TValueList nameOnly;
    nameOnly.SetString(TUnit::MakeKey(LStr255("U"), kUnitNameKeyWord, LStr255("1")), LStr255("x"), false);
    EXPECT_FALSE(unit.ReadFromValueList(nameOnly, LStr255("U"), LStr255("1")));
}

TEST(UnitComparator, OrdersByValueAndCallsNaNEqual)
{
    TUnit a, b, nan;
    a.mValue = 1.0;
    b.mValue = 2.0;
    nan.mValue = std::numeric_limits<double>::quiet_NaN();
    const TUnitComparator& comparator = TUnitComparator::Instance();
    auto compare = [&](const TUnit* x, const TUnit* y) { return comparator.Compare(&x, &y, sizeof x, sizeof y); };
    EXPECT_EQ(compare(&a, &b), -1);
    EXPECT_EQ(compare(&b, &a), 1);
    EXPECT_EQ(compare(&a, &a), 0);
    EXPECT_EQ(compare(&nan, &a), 0);
    EXPECT_EQ(compare(&b, &nan), 0);

    TUnit c;
    c.mValue = 0.5;
    LArray list(sizeof(TUnit*), &TUnitComparator::Instance());
    for (TUnit* unit : {&b, &a, &c}) {
        TUnit* item = unit;
        list.AddItem(&item);
    }
    list.Sort();
    std::vector<double> sorted;
    for (ArrayIndexT i = 1; i <= list.GetCount(); ++i) {
        TUnit* item = nullptr;
        list.FetchItemAt(i, &item);
        sorted.push_back(item->mValue);
    }
    EXPECT_EQ(sorted, (std::vector<double>{0.5, 1.0, 2.0}));
}

// ---- The dialog ----

namespace {

// The unit dialog of the tests (resources/PPob/2091-test-units.txt): add and remove buttons
// beside OK and Cancel.
constexpr int16_t kUnitsDialog = 2091;
constexpr int16_t kUnitsDialogWithoutRemove = 2092;

class TestUnitDialog : public TUnitDialog {
public:
    explicit TestUnitDialog(LStream* stream) : TUnitDialog(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream) { return new TestUnitDialog(stream); }
    void HandleAddButton() override { ++adds; }
    int adds = 0;
};

class UnitDialogTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterClassID(FourCC("TUni"), TestUnitDialog::CreateFromStream);
        TUnitDialog::SetPlacement(&placement);
    }
    void TearDown() override
    {
        TUnitDialog::SetPlacement(nullptr);
        WindowFixture::TearDown();
    }
    TestUnitDialog* Open(int16_t id)
    {
        auto* dialog = dynamic_cast<TestUnitDialog*>(Make(id));
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr)
            dialog->Show();
        return dialog;
    }
    void Broadcast(TestUnitDialog* dialog, int32_t paneID)
    {
        auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(paneID));
        ASSERT_NE(control, nullptr);
        control->BroadcastValueMessage();
    }
    UnitDialogPlacement placement;
};

} // namespace

TEST_F(UnitDialogTest, TheAddButtonIsHeardAndTheRemoveButtonStartsDisabled)
{
    TestUnitDialog* dialog = Open(kUnitsDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->FindPaneByID(kUnitAddButton)->IsEnabled());
    EXPECT_FALSE(dialog->FindPaneByID(kUnitRemoveButton)->IsEnabled());
    Broadcast(dialog, kUnitAddButton);
    Broadcast(dialog, kUnitAddButton);
    EXPECT_EQ(dialog->adds, 2);
    TMessage remove(kUnitRemoveButton);
    dialog->ReceiveMessage(remove);
    TMessage close(104);
    dialog->ReceiveMessage(close); // not passed on: the dialog stays
    EXPECT_EQ(dialog->adds, 2);
    EXPECT_TRUE(dialog->IsVisible());
    delete dialog;

    TestUnitDialog* bare = Open(kUnitsDialogWithoutRemove);
    ASSERT_NE(bare, nullptr);
    Broadcast(bare, kUnitAddButton);
    EXPECT_EQ(bare->adds, 1);
    delete bare;
}

TEST_F(UnitDialogTest, OKAndCancelBothRecordThePlacement)
{
    for (int32_t button : {900, 901}) {
        placement = UnitDialogPlacement{};
        TestUnitDialog* dialog = Open(kUnitsDialog);
        ASSERT_NE(dialog, nullptr);
        TMessage message(button);
        dialog->ReceiveMessage(message);
        EXPECT_FALSE(placement.firstFlag) << button;
        const TRect16 expected = dialog->GetContainerScreenRect();
        EXPECT_EQ(placement.bounds.top, expected.top);
        EXPECT_EQ(placement.bounds.left, expected.left);
        EXPECT_EQ(placement.bounds.bottom, expected.bottom);
        EXPECT_EQ(placement.bounds.right, expected.right);
        EXPECT_GT(placement.bounds.right, placement.bounds.left);
        delete dialog;
    }
}
