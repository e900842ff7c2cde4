// The object-type menu table over the program's string lists: its entries, commands and names,
// the command look-up at and beyond its ends, the present flags and the menu they make.

#include "layers/selection/ObjectTypeMenu.h"

#include "layers/framework/LayerServices.h"
#include "layers/selection/ObjectTypes.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<int32_t> PresentCommands()
{
    std::vector<int32_t> commands;
    for (const TTypeMenuItem* entry : GetPresentObjectTypeMenuItems())
        commands.push_back(entry->mCommand);
    return commands;
}

class ObjectTypeMenuTable : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file first";
        ClearObjectTypeMenuPresence();
    }
    void TearDown() override { ClearObjectTypeMenuPresence(); }
    layer_test::StProgramResources resources;
};

} // namespace

TEST_F(ObjectTypeMenuTable, HoldsTheFirstSixtySixRegistryTypesWithAnUnbrokenRunOfCommands)
{
    const TArray<TTypeMenuItem*>& table = GetObjectTypeMenuItems();
    ASSERT_EQ(kObjectTypeMenuEntryCount, int32_t(table.GetCount()));
    for (int32_t position = 1; position <= kObjectTypeMenuEntryCount; ++position) {
        TTypeMenuItem* entry = nullptr;
        ASSERT_TRUE(table.FetchItemAt(position, entry));
        const SObjectTypeRow& row = GetObjectTypeRow(position);
        EXPECT_EQ(row.code, entry->mTypeCode) << position;
        EXPECT_EQ(8499 + position, entry->mCommand) << position;
        const LStr255 expected = position == 1 ? LStr255(10004, 2) : LStr255(row.listID, row.item);
        EXPECT_FALSE(expected.ToStdString().empty()) << position;
        EXPECT_EQ(expected.ToStdString(), entry->mName.ToStdString()) << position;
        EXPECT_FALSE(entry->mPresent) << position;
    }
    // The all-types entry has the menu's own name, not the registry's; KNxx breaks the run of
    // name items.
    LStr255 registryName;
    EXPECT_NE(GetObjectTypeName(kAnyObjectType, registryName).ToStdString(),
              FindObjectTypeMenuItem(kAnyObjectType)->mName.ToStdString());
    EXPECT_EQ(LStr255(10200, 78).ToStdString(), FindObjectTypeMenuItem(FourCC("KNxx"))->mName.ToStdString());
    EXPECT_EQ(&GetObjectTypeMenuItems(), &table) << "made once";
}

TEST_F(ObjectTypeMenuTable, TurnsACommandBackIntoItsTypeAndAnswersAllTypesOutsideTheTable)
{
    const struct {
        int32_t command;
        OSType code;
    } cases[] = {
        {8500, FourCC("xxxx")}, {8501, FourCC("Cxxx")}, {8513, FourCC("Sxxx")}, {8525, FourCC("GEe+")},
        {8551, FourCC("KNxx")}, {8559, FourCC("Xxxx")}, {8564, FourCC("MPxx")}, {8565, FourCC("MMxx")},
        // Outside the table: nothing past either end is read.
        {8499, kAnyObjectType}, {8566, kAnyObjectType}, {0, kAnyObjectType}, {-1, kAnyObjectType},
        {INT_MIN, kAnyObjectType}, {INT_MAX, kAnyObjectType},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, GetObjectTypeForMenuCommand(c.command)) << c.command;
}

TEST_F(ObjectTypeMenuTable, EnablingMarksOneWholeCodeAndTheMenuKeepsTableOrder)
{
    EXPECT_EQ(nullptr, EnableObjectTypeMenuItem(FourCC("Zxxx"))) << "in the registry, not in the menu";
    EXPECT_EQ(nullptr, EnableObjectTypeMenuItem(FourCC("Qqqq")));
    EXPECT_TRUE(PresentCommands().empty());

    TTypeMenuItem* galaxies = EnableObjectTypeMenuItem(FourCC("Gxxx"));
    ASSERT_NE(nullptr, galaxies);
    EXPECT_TRUE(galaxies->mPresent);
    EXPECT_EQ(std::vector<int32_t>{galaxies->mCommand}, PresentCommands()) << "x is no wild card here";
    EnableObjectTypeMenuItem(FourCC("Gxxx"));
    EXPECT_EQ(std::vector<int32_t>{galaxies->mCommand}, PresentCommands());

    // Registered out of order, shown in table order with the gaps closed.
    ClearObjectTypeMenuPresence();
    RegisterObjectType(FourCC("SMxx"));
    RegisterObjectType(FourCC("Sxxx"));
    RegisterObjectType(kAnyObjectType);
    EXPECT_EQ((std::vector<int32_t>{8500, 8513, 8514}), PresentCommands());
}
