#pragma once
// The atoms every VR movie of the program carries for its one node: the VR world (the node
// track's sample description), the node information (its one sample), name strings, hot spots and
// the controller kind in the movie's user data.

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/movies/AtomContainers.h"
#include "platform/quicktime/movies/Movies.h"

#include <cstdint>
#include <vector>

constexpr OSType kQTVRStringAtomType = FourCC("vrsg");
constexpr OSType kQTVRWorldHeaderAtomType = FourCC("vrsc");
constexpr OSType kQTVRImagingParentAtomType = FourCC("imgp");
constexpr OSType kQTVRPanoImagingAtomType = FourCC("impn");
constexpr OSType kQTVRNodeParentAtomType = FourCC("vrnp");
constexpr OSType kQTVRNodeIDAtomType = FourCC("vrni");
constexpr OSType kQTVRNodeLocationAtomType = FourCC("nloc");
constexpr OSType kQTVRNodeHeaderAtomType = FourCC("ndhd");
constexpr OSType kQTVRHotSpotParentAtomType = FourCC("hspa");
constexpr OSType kQTVRHotSpotAtomType = FourCC("hots");
constexpr OSType kQTVRHotSpotInfoAtomType = FourCC("hsin");
constexpr OSType kQTVRLinkURLAtomType = FourCC("url ");
constexpr OSType kQTVRControllerKindType = FourCC("ctyp");
// Imaging qualities of an object node.
constexpr int32_t kObjectMotionQuality = 256;
constexpr int32_t kObjectStaticQuality = 768;
// The longest name a string atom holds: its 4-byte head and the characters fit 16 bits.
constexpr size_t kLongestStringAtomName = 65535 - 4;

// One hot spot: its identifier, its name (required: an entry without one is skipped) and a URL
// or none.
struct HotSpotEntry {
    int32_t id = 0;
    Handle name = nullptr;
    Handle url = nullptr;
};

// A 'vrsg' atom (identifier 0, index 0) under the parent; outID gets the identifier taken (0 on
// failure). A longer name is cut to kLongestStringAtomName characters. -50 without a container.
int32_t AppendStringAtom(QTAtomContainer container, QTAtom parent, const char* text, QTAtomID& outID);
int32_t AppendHandleStringAtom(QTAtomContainer container, QTAtom parent, Handle name, QTAtomID& outID);

// The world and node information of a panorama node ('pano'); names may be null. Both
// containers made are handed back in every case: the caller disposes of them.
int32_t BuildPanoramaNodeAtoms(OSType nodeType, const char* worldName, const char* nodeName, int32_t motionQuality,
                               int32_t staticQuality, QTAtomContainer& outWorld, QTAtomContainer& outNodeInfo);
// The same for an object node: no names, the object qualities.
int32_t BuildObjectNodeAtoms(OSType nodeType, QTAtomContainer& outWorld, QTAtomContainer& outNodeInfo);

// The 'hspa' parent and each hot spot under it; nothing for an empty list.
int32_t AppendHotSpots(QTAtomContainer nodeInfo, const std::vector<HotSpotEntry>& hotSpots);
int32_t AppendHotSpot(QTAtomContainer nodeInfo, QTAtom hotSpotParent, int32_t id, Handle name, Handle url);

// The node track's sample description: kind 'qtvr', the world container's bytes after the
// standard header.
SampleDescription MakeNodeTrackDescription(QTAtomContainer world);

// The 'ctyp' user-data item: the player's controller kind ('qtvr', or 'stna' for the older
// object movie). -50 without a movie.
int32_t SetControllerKind(Movie movie, OSType kind);
