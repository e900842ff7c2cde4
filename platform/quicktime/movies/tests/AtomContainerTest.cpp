// Atom containers: identifiers, places among siblings, refusals and the flattened layout.

#include "platform/quicktime/movies/AtomContainers.h"

#include <gtest/gtest.h>

namespace {

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

class AtomContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(QTNewAtomContainer(&container), noErr); }
    void TearDown() override { QTDisposeAtomContainer(container); }
    QTAtomContainer container = nullptr;
};

TEST_F(AtomContainerTest, IdentifierZeroTakesTheLowestFreeOneAndAnIndexPlacesAmongTheSameType)
{
    const OSType type = FourCC("abcd");
    QTAtom first = 0;
    QTAtom third = 0;
    ASSERT_EQ(QTInsertChild(container, kParentAtomIsContainer, type, 1, 0, 0, nullptr, &first), noErr);
    ASSERT_EQ(QTInsertChild(container, kParentAtomIsContainer, type, 3, 0, 0, nullptr, &third), noErr);
    QTAtom chosen = 0;
    ASSERT_EQ(QTInsertChild(container, kParentAtomIsContainer, type, 0, 1, 0, nullptr, &chosen), noErr);
    QTAtomID id = 0;
    ASSERT_EQ(QTGetAtomTypeAndID(container, chosen, nullptr, &id), noErr);
    EXPECT_EQ(id, 2);
    // Index 1 put it before the others of its type.
    EXPECT_EQ(QTFindChildByIndex(container, kParentAtomIsContainer, type, 1, &id), chosen);
    EXPECT_EQ(QTFindChildByIndex(container, kParentAtomIsContainer, type, 3, &id), third);
    EXPECT_EQ(QTCountChildrenOfType(container, kParentAtomIsContainer, type), 3);
    EXPECT_EQ(QTFindChildByID(container, kParentAtomIsContainer, type, 3), third);
}

TEST_F(AtomContainerTest, RefusalsLeaveTheContainerAsItWas)
{
    const uint8_t bytes[3] = {1, 2, 3};
    QTAtom leaf = 0;
    ASSERT_EQ(QTInsertChild(container, kParentAtomIsContainer, FourCC("leaf"), 5, 0, 3, bytes, &leaf), noErr);
    QTAtom out = 99;
    struct Case {
        QTAtom parent;
        QTAtomID id;
        int16_t index;
        int32_t size;
        const char* why;
    };
    const Case cases[] = {
        {leaf, 1, 0, 0, "a leaf holding bytes takes no children"},
        {kParentAtomIsContainer, 5, 0, 0, "the identifier is taken"},
        {kParentAtomIsContainer, 6, 3, 0, "the index lies beyond the end"},
        {kParentAtomIsContainer, 6, 0, -1, "a negative size"},
        {42, 1, 0, 0, "no such parent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QTInsertChild(container, c.parent, FourCC("leaf"), c.id, c.index, c.size, nullptr, &out), paramErr)
            << c.why;
        EXPECT_EQ(out, 0) << c.why;
    }
    EXPECT_EQ(QTInsertChild(nullptr, kParentAtomIsContainer, FourCC("leaf"), 1, 0, 0, nullptr, &out), paramErr);
    EXPECT_EQ(QTCountChildrenOfType(container, kParentAtomIsContainer, FourCC("leaf")), 1);
}

TEST_F(AtomContainerTest, FlattensIntoTheContainerHeaderAndTheRootWithTwentyByteAtomHeaders)
{
    QTAtom parent = 0;
    ASSERT_EQ(QTInsertChild(container, kParentAtomIsContainer, FourCC("prnt"), 1, 1, 0, nullptr, &parent), noErr);
    const uint8_t bytes[3] = {7, 8, 9};
    ASSERT_EQ(QTInsertChild(container, parent, FourCC("leaf"), 4, 0, 3, bytes, nullptr), noErr);
    const std::vector<uint8_t> flat = QTFlattenAtomContainer(container);
    ASSERT_EQ(flat.size(), 12u + 20 + 20 + 23);
    EXPECT_EQ(std::vector<uint8_t>(flat.begin(), flat.begin() + 12), std::vector<uint8_t>(12, 0));
    // The root 'sean', identifier 1, one child.
    EXPECT_EQ(Read32(flat, 12), 63u);
    EXPECT_EQ(Read32(flat, 16), FourCC("sean"));
    EXPECT_EQ(Read32(flat, 20), 1u);
    EXPECT_EQ(Read32(flat, 24), 1u); // reserved 16 bits, then the child count
    EXPECT_EQ(Read32(flat, 32), 43u);
    EXPECT_EQ(Read32(flat, 36), FourCC("prnt"));
    EXPECT_EQ(Read32(flat, 52), 23u);
    EXPECT_EQ(Read32(flat, 56), FourCC("leaf"));
    EXPECT_EQ(Read32(flat, 60), 4u);
    EXPECT_EQ(Read32(flat, 64), 0u);
    EXPECT_EQ(std::vector<uint8_t>(flat.end() - 3, flat.end()), (std::vector<uint8_t>{7, 8, 9}));
}

} // namespace
