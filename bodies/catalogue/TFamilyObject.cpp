// The body-tree node.

#include "bodies/catalogue/TFamilyObject.h"

#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"

TFamilyObject::TFamilyObject(int32_t identifier, int32_t parentIdentifier, int32_t serial)
    : mParentIdentifier(parentIdentifier), mIdentifier(identifier), mSerial(serial)
{
}

TFamilyObject::TFamilyObject(LStream& stream) : mSerial(0)
{
    mIdentifier = ReadElementSInt32(stream);
    mParentIdentifier = ReadElementSInt32(stream);
}

TFamilyObject::~TFamilyObject()
{
    while (mChildren.GetCount() > 0) {
        TFamilyObject* child = mChildren[1];
        mChildren.RemoveItemsAt(1, 1);
        child->mParent = nullptr;
        delete child;
    }
    SetParent(nullptr);
}

void TFamilyObject::AddChild(TFamilyObject* child)
{
    if (child != nullptr && !mChildren.ContainsItem(child))
        mChildren.AddItem(child);
}

void TFamilyObject::WriteIdentifiers(LStream& stream) const
{
    stream.WriteSInt32(mIdentifier);
    stream.WriteSInt32(mParentIdentifier);
}

void TFamilyObject::SetIdentifiers(int32_t identifier, int32_t parentIdentifier)
{
    mIdentifier = identifier;
    mParentIdentifier = parentIdentifier;
}

void TFamilyObject::SetParent(TFamilyObject* newParent)
{
    if (mParent != nullptr)
        mParent->RemoveChild(this);
    mParent = newParent;
    if (newParent != nullptr)
        newParent->AddChild(this);
}

void TFamilyObject::RemoveChild(TFamilyObject* child)
{
    mChildren.Remove(child);
}

TFamilyObject* TFamilyObject::FindByID(int32_t identifier)
{
    if (mIdentifier == identifier)
        return this;
    const int32_t count = mChildren.GetCount();
    for (int32_t index = 1; index <= count; ++index) {
        if (TFamilyObject* found = mChildren[index]->FindByID(identifier))
            return found;
    }
    return nullptr;
}

const TFamilyObject* TFamilyObject::FindByID(int32_t identifier) const
{
    return const_cast<TFamilyObject*>(this)->FindByID(identifier);
}

void TFamilyObject::AppendDescendants(TArray<TFamilyObject*>& list)
{
    list.AddItem(this);
    const int32_t count = mChildren.GetCount();
    for (int32_t index = 1; index <= count; ++index)
        mChildren[index]->AppendDescendants(list);
}

bool TFamilyObject::IsDescendantOf(const TFamilyObject* ancestor) const
{
    for (const TFamilyObject* node = this; node != nullptr; node = node->mParent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

TFamilyObject* TFamilyObject::GetTopmostAncestor()
{
    TFamilyObject* node = this;
    while (node->mParent != nullptr)
        node = node->mParent;
    return node;
}

bool TFamilyObject::ResolveParent(const TArray<TFamilyObject*>& candidates)
{
    if (mParentIdentifier == 0) {
        SetParent(nullptr);
        return false;
    }
    const int32_t count = candidates.GetCount();
    for (int32_t index = 1; index <= count; ++index) {
        TFamilyObject* candidate = candidates[index];
        if (candidate == nullptr)
            continue;
        TFamilyObject* hit = candidate->FindByID(mParentIdentifier);
        if (hit == nullptr)
            continue;
        // Linking under itself or under its own subtree would make the node its own ancestor.
        if (hit->IsDescendantOf(this))
            break;
        SetParent(hit);
        return true;
    }
    SetParent(nullptr);
    return true;
}

void TFamilyObject::CopyTreeFields(const TFamilyObject& source)
{
    mParent = source.mParent;
    mParentIdentifier = source.mParentIdentifier;
    mIdentifier = source.mIdentifier;
    mSerial = source.mSerial;
}

TFamilyObject* BuildFamilyTree(const TArray<TFamilyObject*>& list)
{
    TFamilyObject* root = nullptr;
    const int32_t count = list.GetCount();
    for (int32_t index = 1; index <= count; ++index) {
        TFamilyObject* node = list[index];
        if (node != nullptr && !node->ResolveParent(list))
            root = node;
    }
    return root;
}
