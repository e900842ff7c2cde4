#include "skyview/qtvr/QTVRNodeAtoms.h"

#include "platform/quicktime/MacMemory.h"
#include "skyview/qtvr/QTVRBytes.h"

#include <cstring>
#include <string_view>

namespace {

constexpr OSType kQTVRType = FourCC("qtvr");
constexpr OSType kHotSpotURL = FourCC("url ");
constexpr OSType kHotSpotUndefined = FourCC("undf");
constexpr int16_t kMotionImaging = 2;
constexpr int16_t kStaticImaging = 1;
constexpr uint32_t kImagingFieldsValid = 7; // correction, quality and direct draw
constexpr uint32_t kFullCorrection = 2;

int32_t InsertString(QTAtomContainer container, QTAtom parent, std::string_view text, QTAtomID& outID)
{
    outID = 0;
    if (container == nullptr)
        return paramErr;
    // Names beyond the 16-bit length are cut, never wrapped into a short length.
    if (text.size() > kLongestStringAtomName)
        text = text.substr(0, kLongestStringAtomName);
    TBigEndianRecord record;
    record.U16(1).U16(uint32_t(text.size())).Bytes(text.data(), text.size());
    QTAtom atom = 0;
    const OSErr result = QTInsertChild(container, parent, kQTVRStringAtomType, 0, 0, int32_t(record.Size()),
                                       record.Data(), &atom);
    if (result == noErr)
        QTGetAtomTypeAndID(container, atom, nullptr, &outID);
    return result;
}

std::string_view HandleText(Handle block)
{
    if (block == nullptr || *block == nullptr)
        return {};
    return std::string_view(*block, size_t(GetHandleSize(block)));
}

TBigEndianRecord ImagingRecord(int16_t mode, int32_t quality, bool directDraw)
{
    TBigEndianRecord record;
    record.Version2().U32(uint32_t(mode)).U32(kImagingFieldsValid).U32(kFullCorrection).S32(quality);
    record.U32(directDraw ? 1 : 0);
    for (int i = 0; i < 6; ++i)
        record.U32(0);
    record.U32(0).U32(0);
    return record;
}

int32_t Insert(QTAtomContainer container, QTAtom parent, OSType type, QTAtomID id, int16_t index,
               const TBigEndianRecord* record, QTAtom* outAtom = nullptr)
{
    return QTInsertChild(container, parent, type, id, index, record != nullptr ? int32_t(record->Size()) : 0,
                         record != nullptr ? record->Data() : nullptr, outAtom);
}

// Steps 1 to 4 of the world and 1 and 2 of the node information.
int32_t FillNodeAtoms(OSType nodeType, const char* worldName, const char* nodeName, int32_t motionQuality,
                      int32_t staticQuality, QTAtomContainer world, QTAtomContainer nodeInfo)
{
    // A name that cannot be stored leaves its identifier 0; the node is built all the same.
    QTAtomID worldNameID = 0;
    if (worldName != nullptr && InsertString(world, kParentAtomIsContainer, worldName, worldNameID) != noErr)
        worldNameID = 0;
    TBigEndianRecord header;
    header.Version2().S32(worldNameID).U32(1).U32(0).U32(0).U32(0);
    if (int32_t result = Insert(world, kParentAtomIsContainer, kQTVRWorldHeaderAtomType, 1, 1, &header))
        return result;
    QTAtom imaging = 0;
    if (int32_t result = Insert(world, kParentAtomIsContainer, kQTVRImagingParentAtomType, 1, 1, nullptr, &imaging))
        return result;
    const TBigEndianRecord motion = ImagingRecord(kMotionImaging, motionQuality, true);
    if (int32_t result = Insert(world, imaging, kQTVRPanoImagingAtomType, 0, 0, &motion))
        return result;
    const TBigEndianRecord still = ImagingRecord(kStaticImaging, staticQuality, false);
    if (int32_t result = Insert(world, imaging, kQTVRPanoImagingAtomType, 0, 0, &still))
        return result;
    QTAtom nodes = 0;
    if (int32_t result = Insert(world, kParentAtomIsContainer, kQTVRNodeParentAtomType, 1, 1, nullptr, &nodes))
        return result;
    QTAtom nodeID = 0;
    if (int32_t result = Insert(world, nodes, kQTVRNodeIDAtomType, 1, 0, nullptr, &nodeID))
        return result;
    TBigEndianRecord location;
    location.Version2().Type(nodeType).U32(0).U32(0).U32(0).U32(0);
    if (int32_t result = Insert(world, nodeID, kQTVRNodeLocationAtomType, 1, 1, &location))
        return result;

    QTAtomID nodeNameID = 0;
    if (nodeName != nullptr && InsertString(nodeInfo, kParentAtomIsContainer, nodeName, nodeNameID) != noErr)
        nodeNameID = 0;
    TBigEndianRecord nodeHeader;
    nodeHeader.Version2().Type(nodeType).U32(1).S32(nodeNameID).U32(0).U32(0).U32(0);
    return Insert(nodeInfo, kParentAtomIsContainer, kQTVRNodeHeaderAtomType, 1, 1, &nodeHeader);
}

int32_t BuildNodeAtoms(OSType nodeType, const char* worldName, const char* nodeName, int32_t motionQuality,
                       int32_t staticQuality, QTAtomContainer& outWorld, QTAtomContainer& outNodeInfo)
{
    outWorld = nullptr;
    outNodeInfo = nullptr;
    if (OSErr result = QTNewAtomContainer(&outWorld))
        return result;
    if (OSErr result = QTNewAtomContainer(&outNodeInfo))
        return result;
    return FillNodeAtoms(nodeType, worldName, nodeName, motionQuality, staticQuality, outWorld, outNodeInfo);
}

} // namespace

int32_t AppendStringAtom(QTAtomContainer container, QTAtom parent, const char* text, QTAtomID& outID)
{
    return InsertString(container, parent, text != nullptr ? std::string_view(text) : std::string_view(), outID);
}

int32_t AppendHandleStringAtom(QTAtomContainer container, QTAtom parent, Handle name, QTAtomID& outID)
{
    return InsertString(container, parent, HandleText(name), outID);
}

int32_t BuildPanoramaNodeAtoms(OSType nodeType, const char* worldName, const char* nodeName, int32_t motionQuality,
                               int32_t staticQuality, QTAtomContainer& outWorld, QTAtomContainer& outNodeInfo)
{
    return BuildNodeAtoms(nodeType, worldName, nodeName, motionQuality, staticQuality, outWorld, outNodeInfo);
}

int32_t BuildObjectNodeAtoms(OSType nodeType, QTAtomContainer& outWorld, QTAtomContainer& outNodeInfo)
{
    return BuildNodeAtoms(nodeType, nullptr, nullptr, kObjectMotionQuality, kObjectStaticQuality, outWorld,
                          outNodeInfo);
}

int32_t AppendHotSpots(QTAtomContainer nodeInfo, const std::vector<HotSpotEntry>& hotSpots)
{
    if (hotSpots.empty())
        return noErr;
    QTAtom parent = 0;
    if (int32_t result = Insert(nodeInfo, kParentAtomIsContainer, kQTVRHotSpotParentAtomType, 1, 1, nullptr, &parent))
        return result;
    for (const HotSpotEntry& entry : hotSpots) {
        if (entry.name == nullptr)
            continue; // an entry without its name block is no hot spot
        if (int32_t result = AppendHotSpot(nodeInfo, parent, entry.id, entry.name, entry.url))
            return result;
    }
    return noErr;
}

int32_t AppendHotSpot(QTAtomContainer nodeInfo, QTAtom hotSpotParent, int32_t id, Handle name, Handle url)
{
    QTAtom hotSpot = 0;
    if (int32_t result = Insert(nodeInfo, hotSpotParent, kQTVRHotSpotAtomType, id, 0, nullptr, &hotSpot))
        return result;
    QTAtomID nameID = 0;
    if (int32_t result = AppendHandleStringAtom(nodeInfo, hotSpot, name, nameID))
        return result;
    TBigEndianRecord info;
    info.Version2().Type(url != nullptr ? kHotSpotURL : kHotSpotUndefined).S32(nameID).U32(0);
    info.U32(0).U32(0).U32(0);                                      // cursors
    info.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f); // best view and centre
    info.U16(0).U16(0).U16(0).U16(0);                               // rectangle
    info.U32(0).U32(0).U32(0);                                      // flags, reserved
    if (int32_t result = Insert(nodeInfo, hotSpot, kQTVRHotSpotInfoAtomType, 1, 0, &info))
        return result;
    if (url == nullptr)
        return noErr;
    HLock(url);
    const std::string_view text = HandleText(url);
    TBigEndianRecord link;
    link.Bytes(text.data(), text.size());
    const int32_t result = Insert(nodeInfo, hotSpot, kQTVRLinkURLAtomType, 1, 0, &link);
    HUnlock(url);
    return result;
}

SampleDescription MakeNodeTrackDescription(QTAtomContainer world)
{
    SampleDescription description;
    description.format = kQTVRType;
    description.extra = QTFlattenAtomContainer(world);
    return description;
}

int32_t SetControllerKind(Movie movie, OSType kind)
{
    if (movie == nullptr)
        return paramErr;
    TBigEndianRecord data;
    data.Type(kind);
    return AddUserData(movie, kQTVRControllerKindType, data.Get());
}
