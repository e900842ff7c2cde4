// Atom containers in memory, and their flattened form.
#include "platform/quicktime/movies/AtomContainers.h"

#include <algorithm>
#include <new>

struct AtomContainerRecord {
    struct Node {
        QTAtomType type = 0;
        QTAtomID id = 0;
        QTAtom parent = kParentAtomIsContainer;
        std::vector<uint8_t> data;
        std::vector<QTAtom> children; // in order
    };
    // Atom n is nodes[n - 1]; the root (0) is `root`.
    std::vector<Node> nodes;
    std::vector<QTAtom> root;

    std::vector<QTAtom>* ChildrenOf(QTAtom parent)
    {
        if (parent == kParentAtomIsContainer)
            return &root;
        if (parent < 1 || size_t(parent) > nodes.size())
            return nullptr;
        return &nodes[size_t(parent) - 1].children;
    }
    Node* NodeOf(QTAtom atom)
    {
        return atom >= 1 && size_t(atom) <= nodes.size() ? &nodes[size_t(atom) - 1] : nullptr;
    }
};

namespace {

constexpr QTAtomType kRootAtomType = FourCC("sean");
constexpr size_t kContainerHeaderSize = 12;

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// The atom with its header; children after a parent's header, a leaf's bytes after its own.
void FlattenAtom(AtomContainerRecord& c, QTAtomType type, QTAtomID id, const std::vector<uint8_t>& data,
                 const std::vector<QTAtom>& children, std::vector<uint8_t>& out)
{
    const size_t start = out.size();
    Put32(out, 0); // the size, filled below
    Put32(out, type);
    Put32(out, uint32_t(id));
    Put16(out, 0);
    Put16(out, uint16_t(children.size()));
    Put32(out, 0);
    if (children.empty()) {
        out.insert(out.end(), data.begin(), data.end());
    } else {
        for (QTAtom child : children) {
            AtomContainerRecord::Node& node = *c.NodeOf(child);
            FlattenAtom(c, node.type, node.id, node.data, node.children, out);
        }
    }
    const uint32_t size = uint32_t(out.size() - start);
    for (int i = 0; i < 4; ++i)
        out[start + size_t(i)] = uint8_t(size >> (24 - 8 * i));
}

} // namespace

OSErr QTNewAtomContainer(QTAtomContainer* outContainer)
{
    if (outContainer == nullptr)
        return paramErr;
    *outContainer = new (std::nothrow) AtomContainerRecord;
    return *outContainer != nullptr ? noErr : memFullErr;
}

OSErr QTDisposeAtomContainer(QTAtomContainer container)
{
    if (container == nullptr)
        return paramErr;
    delete container;
    return noErr;
}

OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, int16_t index,
                    int32_t dataSize, const void* data, QTAtom* outAtom)
{
    if (outAtom != nullptr)
        *outAtom = 0;
    if (container == nullptr || dataSize < 0 || (dataSize > 0 && data == nullptr) || index < 0 || id < 0)
        return paramErr;
    std::vector<QTAtom>* siblings = container->ChildrenOf(parent);
    if (siblings == nullptr)
        return paramErr;
    if (AtomContainerRecord::Node* owner = container->NodeOf(parent); owner != nullptr && !owner->data.empty())
        return paramErr; // a leaf holds bytes or children, not both
    std::vector<QTAtomID> taken;
    std::vector<size_t> placesOfType;
    for (size_t i = 0; i < siblings->size(); ++i) {
        const AtomContainerRecord::Node& node = *container->NodeOf((*siblings)[i]);
        if (node.type == type) {
            taken.push_back(node.id);
            placesOfType.push_back(i);
        }
    }
    if (id == 0) {
        id = 1;
        while (std::find(taken.begin(), taken.end(), id) != taken.end())
            ++id;
    } else if (std::find(taken.begin(), taken.end(), id) != taken.end()) {
        return paramErr;
    }
    if (size_t(index) > placesOfType.size() + 1)
        return paramErr;
    AtomContainerRecord::Node node;
    node.type = type;
    node.id = id;
    node.parent = parent;
    if (dataSize > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        node.data.assign(bytes, bytes + dataSize);
    }
    container->nodes.push_back(std::move(node));
    const QTAtom atom = QTAtom(container->nodes.size());
    siblings = container->ChildrenOf(parent); // the node vector may have moved
    if (index == 0 || size_t(index) == placesOfType.size() + 1)
        siblings->push_back(atom);
    else
        siblings->insert(siblings->begin() + std::ptrdiff_t(placesOfType[size_t(index) - 1]), atom);
    if (outAtom != nullptr)
        *outAtom = atom;
    return noErr;
}

OSErr QTGetAtomTypeAndID(QTAtomContainer container, QTAtom atom, QTAtomType* outType, QTAtomID* outID)
{
    const AtomContainerRecord::Node* node = container != nullptr ? container->NodeOf(atom) : nullptr;
    if (node == nullptr)
        return paramErr;
    if (outType != nullptr)
        *outType = node->type;
    if (outID != nullptr)
        *outID = node->id;
    return noErr;
}

int16_t QTCountChildrenOfType(QTAtomContainer container, QTAtom parent, QTAtomType type)
{
    const std::vector<QTAtom>* children = container != nullptr ? container->ChildrenOf(parent) : nullptr;
    if (children == nullptr)
        return 0;
    int16_t count = 0;
    for (QTAtom child : *children)
        if (container->NodeOf(child)->type == type)
            ++count;
    return count;
}

QTAtom QTFindChildByIndex(QTAtomContainer container, QTAtom parent, QTAtomType type, int16_t index, QTAtomID* outID)
{
    const std::vector<QTAtom>* children = container != nullptr ? container->ChildrenOf(parent) : nullptr;
    if (children == nullptr || index < 1)
        return 0;
    int16_t seen = 0;
    for (QTAtom child : *children) {
        const AtomContainerRecord::Node& node = *container->NodeOf(child);
        if (node.type == type && ++seen == index) {
            if (outID != nullptr)
                *outID = node.id;
            return child;
        }
    }
    return 0;
}

QTAtom QTFindChildByID(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id)
{
    const std::vector<QTAtom>* children = container != nullptr ? container->ChildrenOf(parent) : nullptr;
    if (children == nullptr)
        return 0;
    for (QTAtom child : *children) {
        const AtomContainerRecord::Node& node = *container->NodeOf(child);
        if (node.type == type && node.id == id)
            return child;
    }
    return 0;
}

OSErr QTCopyAtomData(QTAtomContainer container, QTAtom atom, std::vector<uint8_t>& outData)
{
    outData.clear();
    const AtomContainerRecord::Node* node = container != nullptr ? container->NodeOf(atom) : nullptr;
    if (node == nullptr)
        return paramErr;
    outData = node->data;
    return noErr;
}

std::vector<uint8_t> QTFlattenAtomContainer(QTAtomContainer container)
{
    std::vector<uint8_t> out;
    if (container == nullptr)
        return out;
    out.assign(kContainerHeaderSize, 0); // ten reserved bytes and the lock count
    FlattenAtom(*container, kRootAtomType, 1, {}, container->root, out);
    return out;
}
