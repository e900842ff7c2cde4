#pragma once
// The node of the body tree: an identifier, the identifier of the parent, a parent pointer and
// the children it owns. A flat list of nodes is linked into a tree by identifiers alone
// (ResolveParent, BuildFamilyTree); the tree never holds a cycle.

#include "platform/powerplant/TArray.h"

#include <cstdint>

class LStream;

class TFamilyObject {
public:
    TFamilyObject(int32_t identifier, int32_t parentIdentifier, int32_t serial);
    // Reads the identifier, then the parent identifier (big-endian 32-bit each); serial 0.
    explicit TFamilyObject(LStream& stream);
    TFamilyObject(const TFamilyObject&) = delete;
    TFamilyObject& operator=(const TFamilyObject&) = delete;

    // Destroys every child (and so the subtree), then leaves the parent.
    virtual ~TFamilyObject();
    // Appends the child unless it is there already; the child's parent pointer is not touched
    // (SetParent keeps both sides consistent and calls this).
    virtual void AddChild(TFamilyObject* child);
    virtual bool HasChildren() const { return mChildren.GetCount() > 0; }
    // The identifier and the parent identifier, as the stream constructor reads them.
    virtual void WriteIdentifiers(LStream& stream) const;

    void SetIdentifiers(int32_t identifier, int32_t parentIdentifier);
    // Moves the node to the end of newParent's children, or detaches it (null).
    void SetParent(TFamilyObject* newParent);
    void RemoveChild(TFamilyObject* child);

    // This node or its first descendant in pre-order with the identifier; null when none.
    TFamilyObject* FindByID(int32_t identifier);
    const TFamilyObject* FindByID(int32_t identifier) const;
    // Appends this node and its descendants in pre-order.
    void AppendDescendants(TArray<TFamilyObject*>& list);
    // Links the node under the first node with its parent identifier among the candidates and
    // their subtrees; false exactly when the node is a root (parent identifier 0). A parent that
    // is missing, is the node itself or lies in its own subtree leaves the node detached.
    bool ResolveParent(const TArray<TFamilyObject*>& candidates);
    // True when ancestor is this node or one of its ancestors.
    bool IsDescendantOf(const TFamilyObject* ancestor) const;
    // The node reached by following parent pointers to the top.
    TFamilyObject* GetTopmostAncestor();

    int32_t GetIdentifier() const { return mIdentifier; }
    int32_t GetParentIdentifier() const { return mParentIdentifier; }
    int32_t GetSerial() const { return mSerial; }
    TFamilyObject* GetParent() const { return mParent; }
    int32_t CountChildren() const { return mChildren.GetCount(); }
    // 1-based, as the framework's arrays count.
    TFamilyObject* GetChild(int32_t index) const { return mChildren[index]; }

protected:
    void SetSerial(int32_t serial) { mSerial = serial; }
    // Kept for the subclasses that copy tree fields between nodes.
    void CopyTreeFields(const TFamilyObject& source);

private:
    TArray<TFamilyObject*> mChildren; // owned
    TFamilyObject* mParent = nullptr; // not owned
    int32_t mParentIdentifier;
    int32_t mIdentifier;
    int32_t mSerial;
};

// Links a flat list: ResolveParent on every entry in list order (null entries passed over) with
// the list as candidates. The last entry that is a root, or null when there is none.
TFamilyObject* BuildFamilyTree(const TArray<TFamilyObject*>& list);
