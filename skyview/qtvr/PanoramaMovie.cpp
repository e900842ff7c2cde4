// The cubic panorama movie's tracks, assembled in a temporary file beside the output.

#include "skyview/qtvr/PanoramaMovie.h"

#include "platform/quicktime/draw/QDCompression.h"
#include "skyview/qtvr/QTVRNodeAtoms.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr OSType kCreator = FourCC("TVOD");
constexpr OSType kImageReference = FourCC("imgt");
constexpr OSType kHotSpotReference = FourCC("hott");
constexpr OSType kPanoramaReference = FourCC("pano");
constexpr OSType kQTVRType = FourCC("qtvr");
// Hot-spot faces are kept exactly: their colours name the hot spots.
constexpr OSType kLosslessCodec = kCodecPNG;
constexpr int32_t kLosslessQuality = 1024;
constexpr int16_t kNodeTrackVolume = 256;
constexpr size_t kPanoramaDescriptionBytes = 16;

Fixed ToFixed(int32_t value)
{
    return Fixed(value) << 16;
}

struct ContainerDeleter {
    void operator()(AtomContainerRecord* container) const { QTDisposeAtomContainer(container); }
};
using ContainerPtr = std::unique_ptr<AtomContainerRecord, ContainerDeleter>;

bool Present(const PanoramaFaces* faces)
{
    return faces != nullptr && (*faces)[0] != nullptr;
}

int32_t BuildNodeTrack(const PanoramaMovieSpec& spec, int32_t duration, Movie movie, Track& outTrack)
{
    outTrack = NewMovieTrack(movie, ToFixed(spec.windowWidth), ToFixed(spec.windowHeight), kNodeTrackVolume);
    Media media = outTrack != nullptr ? NewTrackMedia(outTrack, kQTVRType, kPanoramaTimeScale, nullptr, 0) : nullptr;
    if (media == nullptr)
        return outTrack == nullptr ? invalidTrack : invalidMedia;
    SetMovieTimeScale(movie, kPanoramaTimeScale);
    QTAtomContainer world = nullptr;
    QTAtomContainer nodeInfo = nullptr;
    const int32_t built = BuildPanoramaNodeAtoms(kQTVRPanoramaType, spec.worldName, spec.nodeName, spec.motionQuality,
                                                 spec.staticQuality, world, nodeInfo);
    ContainerPtr worldOwner(world);
    ContainerPtr nodeOwner(nodeInfo);
    if (built != 0)
        return built;
    if (world == nullptr || nodeInfo == nullptr)
        return paramErr;
    AppendHotSpots(nodeInfo, spec.hotSpots); // a hot spot that fails is left out
    const SampleDescription description = MakeNodeTrackDescription(world);
    const std::vector<uint8_t> sample = QTFlattenAtomContainer(nodeInfo);
    if (OSErr err = BeginMediaEdits(media))
        return err;
    if (OSErr err = AddMediaSample(media, sample.data(), uint32_t(sample.size()), duration, description, 1, 0, nullptr))
        return err;
    if (OSErr err = EndMediaEdits(media))
        return err;
    return InsertMediaIntoTrack(outTrack, 0, 0, duration, fixed1);
}

int32_t BuildPanoramaTrack(const PanoramaFaces& faces, const PanoramaFaces* hotSpotFaces,
                           const PanoramaFaces* previewFaces, const PanoramaMovieSpec& given, Movie movie,
                           Track nodeTrack)
{
    PanoramaMovieSpec spec = given;
    PanoramaTrackInfo info;
    InitPanoramaTrackInfo(info, kCubicPanorama);
    Track track = NewMovieTrack(movie, ToFixed(spec.windowWidth), ToFixed(spec.windowHeight), 0);
    Media media = track != nullptr ? NewTrackMedia(track, kQTVRPanoramaType, kPanoramaTimeScale, nullptr, 0) : nullptr;
    if (media == nullptr)
        return track == nullptr ? invalidTrack : invalidMedia;
    Track previewTrack = nullptr;
    Track imageTrack = nullptr;
    Track hotSpotTrack = nullptr;
    if (Present(previewFaces))
        if (int32_t err = BuildTiledImageTrack(*previewFaces, true, spec.previewCodec != 0 ? spec.previewCodec : kCodecPhotoJPEG,
                                               spec.previewQuality, spec.tilesAcross, spec.tilesDown, 24, movie,
                                               spec.duration, info.previewTileWidth, info.previewTileHeight,
                                               previewTrack))
            return err;
    if (int32_t err = BuildTiledImageTrack(faces, true, spec.imageCodec, spec.imageQuality, spec.tilesAcross,
                                           spec.tilesDown, 24, movie, spec.duration, info.imageTileWidth,
                                           info.imageTileHeight, imageTrack))
        return err;
    if (Present(hotSpotFaces))
        if (int32_t err = BuildTiledImageTrack(*hotSpotFaces, true, kLosslessCodec, kLosslessQuality, spec.tilesAcross,
                                               spec.tilesDown, 8, movie, spec.duration, info.hotSpotTileWidth,
                                               info.hotSpotTileHeight, hotSpotTrack))
            return err;
    int32_t index = 0;
    if (nodeTrack != nullptr)
        if (OSErr err = AddTrackReference(nodeTrack, track, kPanoramaReference, &index))
            return err;
    if (imageTrack != nullptr)
        if (OSErr err = AddTrackReference(track, imageTrack, kImageReference, &info.imageReferenceIndex))
            return err;
    if (hotSpotTrack != nullptr)
        if (OSErr err = AddTrackReference(track, hotSpotTrack, kHotSpotReference, &info.hotSpotReferenceIndex))
            return err;
    if (previewTrack != nullptr)
        if (OSErr err = AddTrackReference(track, previewTrack, kImageReference, &info.previewReferenceIndex))
            return err;

    CompleteViewLimits(spec, info);
    QTAtomContainer sample = nullptr;
    if (int32_t err = BuildPanoramaSample(spec, info, sample))
        return err;
    ContainerPtr sampleOwner(sample);
    const std::vector<uint8_t> bytes = QTFlattenAtomContainer(sample);
    const int32_t duration = spec.duration >= 1 ? spec.duration : kDefaultPanoramaDuration;
    SampleDescription description;
    description.format = kQTVRPanoramaType;
    description.extra.assign(kPanoramaDescriptionBytes, 0);
    if (OSErr err = BeginMediaEdits(media))
        return err;
    if (OSErr err = AddMediaSample(media, bytes.data(), uint32_t(bytes.size()), duration, description, 1, 0, nullptr))
        return err;
    if (OSErr err = EndMediaEdits(media))
        return err;
    return InsertMediaIntoTrack(track, 0, 0, duration, fixed1);
}

} // namespace

int32_t BuildTiledImageTrack(const PanoramaFaces& faces, bool overlap, OSType codec, int32_t quality,
                             int32_t tilesAcross, int32_t tilesDown, int16_t depth, Movie movie, int32_t duration,
                             int32_t& outTileWidth, int32_t& outTileHeight, Track& outTrack)
{
    outTrack = nullptr;
    if (tilesAcross < 1 || tilesDown < 1 || faces[0] == nullptr)
        return paramErr;
    const int32_t tileDuration = duration / (kCubeFaces * tilesAcross * tilesDown);
    const Rect& bounds = faces[0]->bounds;
    int32_t width = int32_t(bounds.right) - bounds.left;
    int32_t height = int32_t(bounds.bottom) - bounds.top;
    if (overlap) {
        width += tilesAcross - 1;
        height += tilesDown - 1;
    }
    if (width <= 0 || height <= 0 || width % tilesAcross != 0 || height % tilesDown != 0)
        return paramErr;
    outTileWidth = width / tilesAcross;
    outTileHeight = height / tilesDown;
    for (const PixMap* face : faces)
        if (face == nullptr || face->bounds.right - face->bounds.left != bounds.right - bounds.left ||
            face->bounds.bottom - face->bounds.top != bounds.bottom - bounds.top)
            return paramErr;

    outTrack = NewMovieTrack(movie, ToFixed(outTileWidth), ToFixed(outTileHeight), 0);
    Media media = outTrack != nullptr ? NewTrackMedia(outTrack, VideoMediaType, kPanoramaTimeScale, nullptr, 0) : nullptr;
    if (media == nullptr)
        return outTrack == nullptr ? invalidTrack : invalidMedia;

    StandardCompression* compression = OpenStandardCompression();
    if (compression == nullptr)
        return memFullErr;
    struct Closer {
        StandardCompression* c;
        ~Closer() { CloseStandardCompression(c); }
    } closer{compression};
    const SCSpatialSettings spatial{codec, 0, int16_t(depth == 8 ? 24 : depth),
                                    CodecQ(std::max<int32_t>(0, std::min<int32_t>(quality, int32_t(codecLosslessQuality))))};
    if (OSErr err = SCSetInfo(compression, scSpatialSettingsType, &spatial))
        return err;
    const int32_t stepAcross = overlap ? outTileWidth - 1 : outTileWidth;
    const int32_t stepDown = overlap ? outTileHeight - 1 : outTileHeight;
    SampleDescription kind;
    kind.format = codec;
    kind.width = int16_t(outTileWidth);
    kind.height = int16_t(outTileHeight);
    kind.depth = depth;
    if (OSErr err = BeginMediaEdits(media))
        return err;
    bool begun = false;
    for (const PixMap* face : faces) {
        for (int32_t row = 0; row < tilesDown; ++row) {
            for (int32_t column = 0; column < tilesAcross; ++column) {
                const int16_t top = int16_t(face->bounds.top + row * stepDown);
                const int16_t left = int16_t(face->bounds.left + column * stepAcross);
                const Rect tile{top, left, int16_t(top + outTileHeight), int16_t(left + outTileWidth)};
                if (!begun) {
                    ImageDescription* description = nullptr;
                    if (OSErr err = SCCompressSequenceBegin(compression, face, &tile, &description))
                        return err;
                    begun = true;
                }
                Handle data = nullptr;
                int32_t size = 0;
                int16_t sync = 0;
                if (OSErr err = SCCompressSequenceFrame(compression, face, &tile, &data, &size, &sync)) {
                    SCCompressSequenceEnd(compression);
                    return err;
                }
                if (OSErr err = AddMediaSample(media, *data, uint32_t(size), tileDuration, kind, 1, 0, nullptr)) {
                    SCCompressSequenceEnd(compression);
                    return err;
                }
            }
        }
    }
    SCCompressSequenceEnd(compression);
    if (OSErr err = EndMediaEdits(media))
        return err;
    if (OSErr err = InsertMediaIntoTrack(outTrack, 0, 0, GetMediaDuration(media), fixed1))
        return err;
    SetTrackEnabled(outTrack, false);
    return noErr;
}

int32_t WritePanoramaMovie(const PanoramaMovieSpec& spec, const PanoramaFaces& faces, const PanoramaFaces* hotSpotFaces,
                           const PanoramaFaces* previewFaces, const FSSpec& output)
{
    if (faces[0] == nullptr)
        return paramErr;
    FSSpec temporary{};
    if (OSErr err = CreateUniqueFileBeside(output, ".MV~", temporary))
        return err;
    Movie movie = nullptr;
    int16_t refNum = 0;
    int32_t result = CreateMovieFile(&temporary, kCreator, 0, createMovieFileDeleteCurFile, &refNum, &movie);
    if (result == noErr) {
        Track nodeTrack = nullptr;
        result = BuildNodeTrack(spec, spec.duration, movie, nodeTrack);
        if (result == noErr)
            result = BuildPanoramaTrack(faces, hotSpotFaces, previewFaces, spec, movie, nodeTrack);
        if (result == noErr)
            result = SetControllerKind(movie, kQTVRType);
        if (result == noErr)
            result = AddMovieResource(movie, refNum, nullptr, nullptr); // the header before the data
    }
    if (refNum != 0)
        CloseMovieFile(refNum);
    DisposeMovie(movie);
    if (result == noErr)
        result = ReplaceFileWith(temporary, output);
    if (result != noErr)
        DeleteMovieFile(&temporary);
    return result;
}
