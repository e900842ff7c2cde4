// The VR node atoms and the panorama sample, checked byte for byte.

#include "platform/quicktime/MacMemory.h"
#include "skyview/qtvr/PanoramaSample.h"
#include "skyview/qtvr/QTVRNodeAtoms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace {

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}
uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] << 8 | bytes[at + 1]); }
float ReadFloat(const std::vector<uint8_t>& bytes, size_t at) { return std::bit_cast<float>(Read32(bytes, at)); }

std::vector<uint8_t> DataOf(QTAtomContainer container, QTAtom atom)
{
    std::vector<uint8_t> data;
    QTCopyAtomData(container, atom, data);
    return data;
}
std::vector<uint8_t> RootData(QTAtomContainer container, OSType type, int16_t index = 1)
{
    return DataOf(container, QTFindChildByIndex(container, kParentAtomIsContainer, type, index, nullptr));
}

Handle HandleOf(const std::string& text)
{
    Handle block = NewHandle(Size(text.size()));
    if (!text.empty())
        std::memcpy(*block, text.data(), text.size());
    return block;
}

// The containers a build hands back, disposed of at the end.
struct StNodeAtoms {
    ~StNodeAtoms()
    {
        if (world != nullptr)
            QTDisposeAtomContainer(world);
        if (node != nullptr)
            QTDisposeAtomContainer(node);
    }
    QTAtomContainer world = nullptr;
    QTAtomContainer node = nullptr;
};

TEST(QTVRNodeAtoms, APanoramaNodeWithoutNamesHasTheHeadersImagingAndLocationOfTheirSizes)
{
    StNodeAtoms atoms;
    ASSERT_EQ(BuildPanoramaNodeAtoms(FourCC("pano"), nullptr, nullptr, 0x300, 0x200, atoms.world, atoms.node), 0);
    EXPECT_EQ(QTCountChildrenOfType(atoms.world, kParentAtomIsContainer, kQTVRStringAtomType), 0);
    EXPECT_EQ(QTCountChildrenOfType(atoms.node, kParentAtomIsContainer, kQTVRStringAtomType), 0);

    const std::vector<uint8_t> header = RootData(atoms.world, kQTVRWorldHeaderAtomType);
    ASSERT_EQ(header.size(), 24u);
    EXPECT_EQ(Read32(header, 0), 0x00020000u);
    EXPECT_EQ(Read32(header, 4), 0u); // no world name
    EXPECT_EQ(Read32(header, 8), 1u); // the default node

    const QTAtom imaging = QTFindChildByIndex(atoms.world, kParentAtomIsContainer, kQTVRImagingParentAtomType, 1, nullptr);
    ASSERT_EQ(QTCountChildrenOfType(atoms.world, imaging, kQTVRPanoImagingAtomType), 2);
    const std::vector<uint8_t> motion = DataOf(atoms.world, QTFindChildByIndex(atoms.world, imaging, kQTVRPanoImagingAtomType, 1, nullptr));
    const std::vector<uint8_t> still = DataOf(atoms.world, QTFindChildByIndex(atoms.world, imaging, kQTVRPanoImagingAtomType, 2, nullptr));
    ASSERT_EQ(motion.size(), 56u);
    ASSERT_EQ(still.size(), 56u);
    EXPECT_EQ((std::vector<uint32_t>{Read32(motion, 4), Read32(motion, 8), Read32(motion, 12), Read32(motion, 16), Read32(motion, 20)}),
              (std::vector<uint32_t>{2, 7, 2, 0x300, 1}));
    EXPECT_EQ((std::vector<uint32_t>{Read32(still, 4), Read32(still, 16), Read32(still, 20)}),
              (std::vector<uint32_t>{1, 0x200, 0}));

    const QTAtom nodes = QTFindChildByIndex(atoms.world, kParentAtomIsContainer, kQTVRNodeParentAtomType, 1, nullptr);
    const QTAtom nodeID = QTFindChildByID(atoms.world, nodes, kQTVRNodeIDAtomType, 1);
    const std::vector<uint8_t> location = DataOf(atoms.world, QTFindChildByID(atoms.world, nodeID, kQTVRNodeLocationAtomType, 1));
    ASSERT_EQ(location.size(), 24u);
    EXPECT_EQ(Read32(location, 4), FourCC("pano"));

    const std::vector<uint8_t> nodeHeader = RootData(atoms.node, kQTVRNodeHeaderAtomType);
    ASSERT_EQ(nodeHeader.size(), 28u);
    EXPECT_EQ((std::vector<uint32_t>{Read32(nodeHeader, 4), Read32(nodeHeader, 8), Read32(nodeHeader, 12)}),
              (std::vector<uint32_t>{FourCC("pano"), 1, 0}));

    StNodeAtoms object;
    ASSERT_EQ(BuildObjectNodeAtoms(FourCC("obje"), object.world, object.node), 0);
    const QTAtom objectImaging = QTFindChildByIndex(object.world, kParentAtomIsContainer, kQTVRImagingParentAtomType, 1, nullptr);
    EXPECT_EQ(Read32(DataOf(object.world, QTFindChildByIndex(object.world, objectImaging, kQTVRPanoImagingAtomType, 1, nullptr)), 16), 256u);
    EXPECT_EQ(Read32(DataOf(object.world, QTFindChildByIndex(object.world, objectImaging, kQTVRPanoImagingAtomType, 2, nullptr)), 16), 768u);
}

TEST(QTVRNodeAtoms, NamesStandInStringAtomsWhoseIdentifiersTheHeadersCarryAndLongOnesAreCut)
{
    StNodeAtoms atoms;
    ASSERT_EQ(BuildPanoramaNodeAtoms(FourCC("pano"), "Sky", "Node", 0, 0, atoms.world, atoms.node), 0);
    QTAtomID nameID = 0;
    const std::vector<uint8_t> name =
        DataOf(atoms.world, QTFindChildByIndex(atoms.world, kParentAtomIsContainer, kQTVRStringAtomType, 1, &nameID));
    EXPECT_EQ(name, (std::vector<uint8_t>{0, 1, 0, 3, 'S', 'k', 'y'}));
    EXPECT_NE(nameID, 0);
    EXPECT_EQ(Read32(RootData(atoms.world, kQTVRWorldHeaderAtomType), 4), uint32_t(nameID));
    QTAtomID nodeNameID = 0;
    QTFindChildByIndex(atoms.node, kParentAtomIsContainer, kQTVRStringAtomType, 1, &nodeNameID);
    EXPECT_EQ(Read32(RootData(atoms.node, kQTVRNodeHeaderAtomType), 12), uint32_t(nodeNameID));

    const std::string longName(70000, 'n');
    QTAtomID longID = 0;
    ASSERT_EQ(AppendStringAtom(atoms.node, kParentAtomIsContainer, longName.c_str(), longID), 0);
    const std::vector<uint8_t> cut = DataOf(atoms.node, QTFindChildByID(atoms.node, kParentAtomIsContainer, kQTVRStringAtomType, longID));
    EXPECT_EQ(cut.size(), 65535u);
    EXPECT_EQ(Read16(cut, 2), 65531u);
    QTAtomID none = 7;
    EXPECT_EQ(AppendStringAtom(nullptr, kParentAtomIsContainer, "x", none), paramErr);
    EXPECT_EQ(none, 0);
}

TEST(QTVRNodeAtoms, HotSpotsCarryTheirNameInformationAndURLAndNamelessEntriesAreSkipped)
{
    StNodeAtoms atoms;
    ASSERT_EQ(BuildPanoramaNodeAtoms(FourCC("pano"), nullptr, nullptr, 0, 0, atoms.world, atoms.node), 0);
    Handle linkName = HandleOf("Moon");
    Handle url = HandleOf("https://example.org/moon");
    Handle emptyName = HandleOf("");
    const std::vector<HotSpotEntry> spots{{10, linkName, url}, {11, nullptr, nullptr}, {12, emptyName, nullptr}};
    ASSERT_EQ(AppendHotSpots(atoms.node, spots), 0);
    const QTAtom parent = QTFindChildByIndex(atoms.node, kParentAtomIsContainer, kQTVRHotSpotParentAtomType, 1, nullptr);
    ASSERT_EQ(QTCountChildrenOfType(atoms.node, parent, kQTVRHotSpotAtomType), 2);

    const QTAtom linked = QTFindChildByID(atoms.node, parent, kQTVRHotSpotAtomType, 10);
    const std::vector<uint8_t> info = DataOf(atoms.node, QTFindChildByID(atoms.node, linked, kQTVRHotSpotInfoAtomType, 1));
    ASSERT_EQ(info.size(), 68u);
    EXPECT_EQ(Read32(info, 4), FourCC("url "));
    QTAtomID nameID = 0;
    QTFindChildByIndex(atoms.node, linked, kQTVRStringAtomType, 1, &nameID);
    EXPECT_EQ(Read32(info, 8), uint32_t(nameID));
    const std::vector<uint8_t> link = DataOf(atoms.node, QTFindChildByID(atoms.node, linked, kQTVRLinkURLAtomType, 1));
    EXPECT_EQ(std::string(link.begin(), link.end()), "https://example.org/moon");

    const QTAtom plain = QTFindChildByID(atoms.node, parent, kQTVRHotSpotAtomType, 12);
    EXPECT_EQ(Read32(DataOf(atoms.node, QTFindChildByID(atoms.node, plain, kQTVRHotSpotInfoAtomType, 1)), 4), FourCC("undf"));
    EXPECT_EQ(QTCountChildrenOfType(atoms.node, plain, kQTVRLinkURLAtomType), 0);
    EXPECT_EQ(DataOf(atoms.node, QTFindChildByIndex(atoms.node, plain, kQTVRStringAtomType, 1, nullptr)),
              (std::vector<uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(AppendHotSpots(atoms.node, {}), 0);
    EXPECT_EQ(QTCountChildrenOfType(atoms.node, kParentAtomIsContainer, kQTVRHotSpotParentAtomType), 1);
    DisposeHandle(linkName);
    DisposeHandle(url);
    DisposeHandle(emptyName);
}

PanoramaMovieSpec CubeSpec(int32_t tiles)
{
    PanoramaMovieSpec spec;
    spec.tilesAcross = tiles;
    spec.tilesDown = tiles;
    spec.windowWidth = 256;
    spec.windowHeight = 256;
    return spec;
}
PanoramaTrackInfo CubeInfo(int32_t tileSize)
{
    PanoramaTrackInfo info;
    InitPanoramaTrackInfo(info, kCubicPanorama);
    info.imageTileWidth = tileSize;
    info.imageTileHeight = tileSize;
    info.imageReferenceIndex = 1;
    return info;
}

TEST(PanoramaSample, UnsetCubeLimitsAreCompletedFromTheFaceAndTheWindow)
{
    PanoramaMovieSpec spec = CubeSpec(1);
    CompleteViewLimits(spec, CubeInfo(256));
    EXPECT_EQ(spec.duration, 7200);
    EXPECT_EQ(spec.panWraps, 1);
    EXPECT_EQ((std::vector<float>{spec.minPan, spec.maxPan, spec.minTilt, spec.maxTilt}),
              (std::vector<float>{0, 360, -90, 90}));
    EXPECT_FLOAT_EQ(spec.maxFieldOfView, 120.0f);
    EXPECT_NEAR(spec.minFieldOfView, 2.0 * std::atan(127.5 / 255.0) * 57.29577951308232, 1e-4);
    EXPECT_NEAR(spec.defaultFieldOfView, 90.0, 1e-4);

    // A wide maximum the caller set is kept, the sample record holds at most 90.
    PanoramaMovieSpec wide = CubeSpec(1);
    wide.maxFieldOfView = 150.0f;
    CompleteViewLimits(wide, CubeInfo(256));
    EXPECT_FLOAT_EQ(wide.maxFieldOfView, 150.0f);
    EXPECT_FLOAT_EQ(ReadFloat(FillPanoramaSampleRecord(wide, CubeInfo(256)), 32), 90.0f);
}

TEST(PanoramaSample, TheSampleHoldsTheRecordsOfTheirSizesAndTheCubeRowsOfTheSampleRecordAreClamped)
{
    PanoramaMovieSpec spec = CubeSpec(2);
    spec.minTilt = -28.65f;
    spec.maxTilt = 90.0f;
    const PanoramaTrackInfo info = CubeInfo(384);
    CompleteViewLimits(spec, info);
    QTAtomContainer sample = nullptr;
    ASSERT_EQ(BuildPanoramaSample(spec, info, sample), 0);
    const std::vector<uint8_t> record = RootData(sample, FourCC("pdat"));
    const std::vector<uint8_t> view = RootData(sample, FourCC("cuvw"));
    const std::vector<uint8_t> faces = RootData(sample, FourCC("cufa"));
    EXPECT_EQ(QTCountChildrenOfType(sample, kParentAtomIsContainer, FourCC("tref")), 0);
    QTDisposeAtomContainer(sample);

    ASSERT_EQ(record.size(), 84u);
    EXPECT_FLOAT_EQ(ReadFloat(record, 20), -28.65f);
    EXPECT_FLOAT_EQ(ReadFloat(record, 24), 45.0f);
    EXPECT_EQ(Read32(record, 48), 384u * 2 * 4); // image size across: four faces wide
    EXPECT_EQ(Read16(record, 56), 8u);           // frames across
    EXPECT_EQ(Read32(record, 76), FourCC("cube"));
    ASSERT_EQ(view.size(), 36u);
    EXPECT_FLOAT_EQ(ReadFloat(view, 8), -28.65f);
    EXPECT_FLOAT_EQ(ReadFloat(view, 12), 90.0f);

    // 2 x 2 tiles: 24 entries of 32 bytes; face 0's centres and its orientation.
    ASSERT_EQ(faces.size(), 24u * 32);
    const float root2 = float(std::sqrt(2.0));
    const std::vector<std::vector<float>> face0{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (size_t entry = 0; entry < 4; ++entry) {
        const size_t at = entry * 32;
        EXPECT_FLOAT_EQ(ReadFloat(faces, at), root2);
        EXPECT_EQ((std::vector<float>{ReadFloat(faces, at + 4), ReadFloat(faces, at + 8), ReadFloat(faces, at + 12)}),
                  (std::vector<float>{0, 0, 0}));
        EXPECT_EQ((std::vector<float>{ReadFloat(faces, at + 16), ReadFloat(faces, at + 20)}), face0[entry]);
        EXPECT_EQ(ReadFloat(faces, at + 24), 1.0f);
    }
}

TEST(PanoramaSample, APreviewAddsItsReferenceAndTileCountsBelowOneGiveNoSample)
{
    PanoramaMovieSpec spec = CubeSpec(1);
    PanoramaTrackInfo info = CubeInfo(256);
    info.previewReferenceIndex = 3;
    CompleteViewLimits(spec, info);
    QTAtomContainer sample = nullptr;
    ASSERT_EQ(BuildPanoramaSample(spec, info, sample), 0);
    EXPECT_EQ(RootData(sample, FourCC("tref")), (std::vector<uint8_t>{'i', 'm', 'g', 't', 0x80, 0, 0, 0, 0, 3}));
    QTDisposeAtomContainer(sample);

    for (int32_t across : {0, 1}) {
        PanoramaMovieSpec bad = CubeSpec(1);
        bad.tilesAcross = across;
        bad.tilesDown = 1 - across;
        QTAtomContainer none = reinterpret_cast<QTAtomContainer>(1);
        EXPECT_EQ(BuildPanoramaSample(bad, info, none), paramErr);
        EXPECT_EQ(none, nullptr);
    }
}

} // namespace
