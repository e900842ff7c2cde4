// The body tree: links, lookups, the stream form of the identifiers and linking a flat list,
// including identifiers that would form cycles.

#include "bodies/catalogue/TFamilyObject.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts destructions so the tests can see subtrees go.
int sDestroyed = 0;

class Node : public TFamilyObject {
public:
    Node(int32_t identifier, int32_t parentIdentifier)
        : TFamilyObject(identifier, parentIdentifier, 0)
    {
    }
    ~Node() override { ++sDestroyed; }
};

std::vector<int32_t> Identifiers(TFamilyObject& root)
{
    TArray<TFamilyObject*> list;
    root.AppendDescendants(list);
    std::vector<int32_t> ids;
    for (int32_t index = 1; index <= list.GetCount(); ++index)
        ids.push_back(list[index]->GetIdentifier());
    return ids;
}

TEST(FamilyTree, LinksAndLookups)
{
    auto* sun = new Node(1, 0);
    auto* earth = new Node(4, 1);
    auto* moon = new Node(5, 4);
    auto* mars = new Node(6, 1);
    earth->SetParent(sun);
    moon->SetParent(earth);
    mars->SetParent(sun);
    EXPECT_EQ(Identifiers(*sun), (std::vector<int32_t>{1, 4, 5, 6}));

    EXPECT_EQ(sun->FindByID(5), moon);
    EXPECT_EQ(moon->FindByID(5), moon);
    EXPECT_EQ(moon->FindByID(6), nullptr);
    // With a duplicate identifier the first in pre-order wins.
    auto* duplicate = new Node(6, 4);
    duplicate->SetParent(earth);
    EXPECT_EQ(sun->FindByID(6), duplicate);

    // Adding a child twice keeps one entry; re-setting the parent moves it to the end.
    sun->AddChild(earth);
    EXPECT_EQ(sun->CountChildren(), 2);
    earth->SetParent(sun);
    EXPECT_EQ(sun->GetChild(1), mars);
    EXPECT_EQ(sun->GetChild(2), earth);
    // Removing a child does not touch its parent pointer; SetParent(null) on a detached node
    // changes nothing.
    Node loose(9, 0);
    loose.SetParent(nullptr);
    EXPECT_EQ(loose.GetParent(), nullptr);

    // Destroying an inner node takes its subtree and leaves the rest.
    sDestroyed = 0;
    delete earth;
    EXPECT_EQ(sDestroyed, 3);
    EXPECT_EQ(Identifiers(*sun), (std::vector<int32_t>{1, 6}));
    sDestroyed = 0;
    delete sun;
    EXPECT_EQ(sDestroyed, 2);
}

TEST(FamilyTree, IdentifiersRoundTripThroughAStream)
{
    Node node(123456, -7);
    LHandleStream stream;
    node.WriteIdentifiers(stream);
    EXPECT_EQ(stream.GetLength(), 8);
    stream.SetMarker(0, streamFrom_Start);
    TFamilyObject read(stream);
    EXPECT_EQ(read.GetIdentifier(), 123456);
    EXPECT_EQ(read.GetParentIdentifier(), -7);
    EXPECT_EQ(read.GetSerial(), 0);
    // A record cut inside the identifiers raises the stream's error.
    uint8_t bytes[6] = {0, 0, 0, 1, 0, 0};
    LDataStream cut(bytes, 6);
    EXPECT_ANY_THROW(TFamilyObject node2(cut));
}

TEST(FamilyTree, ResolvingParents)
{
    Node sun(1, 0);
    auto* earth = new Node(4, 1);
    TArray<TFamilyObject*> candidates;
    candidates.AddItem(&sun);

    // A root detaches even when it was attached, and says it is a root.
    Node root(2, 0);
    root.SetParent(&sun);
    EXPECT_FALSE(root.ResolveParent(candidates));
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(sun.CountChildren(), 0);

    EXPECT_TRUE(earth->ResolveParent(candidates));
    EXPECT_EQ(earth->GetParent(), &sun);
    // A missing parent detaches and still answers true.
    Node orphan(8, 99);
    orphan.SetParent(&sun);
    EXPECT_TRUE(orphan.ResolveParent(candidates));
    EXPECT_EQ(orphan.GetParent(), nullptr);
}

TEST(FamilyTree, BuildingATreeNeverMakesACycle)
{
    // A sorted flat list: the children come out in list order. 20 names itself as its parent;
    // 30 and 31 name each other.
    std::vector<Node*> nodes = {new Node(1, 0),  new Node(6, 1),   new Node(4, 1),
                                new Node(5, 4),  new Node(20, 20), new Node(30, 31),
                                new Node(31, 30), new Node(7, 77)};
    TArray<TFamilyObject*> list;
    for (Node* node : nodes)
        list.AddItem(node);
    list.AddItem(nullptr);
    TFamilyObject* root = BuildFamilyTree(list);
    ASSERT_EQ(root, nodes[0]);
    EXPECT_EQ(Identifiers(*root), (std::vector<int32_t>{1, 6, 4, 5}));

    for (Node* node : nodes) {
        // No node is its own ancestor.
        for (TFamilyObject* up = node->GetParent(); up != nullptr; up = up->GetParent())
            ASSERT_NE(up, node);
    }
    EXPECT_EQ(nodes[4]->GetParent(), nullptr);
    EXPECT_EQ(nodes[4]->CountChildren(), 0);
    EXPECT_EQ(nodes[6]->GetParent(), nullptr); // the second of the pair stays detached
    EXPECT_EQ(nodes[4]->FindByID(99), nullptr);
    EXPECT_EQ(nodes[6]->FindByID(99), nullptr);
    EXPECT_EQ(BuildFamilyTree(TArray<TFamilyObject*>()), nullptr);

    // Destroying each top node frees everything exactly once.
    std::vector<Node*> tops;
    for (Node* node : nodes) {
        if (node->GetParent() == nullptr)
            tops.push_back(node);
    }
    sDestroyed = 0;
    for (Node* top : tops)
        delete top;
    EXPECT_EQ(sDestroyed, int(nodes.size()));
}

} // namespace
