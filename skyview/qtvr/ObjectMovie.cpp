// The object movie: the grid's angles, its two records, and the writer of both forms.

#include "skyview/qtvr/ObjectMovie.h"

#include "platform/quicktime/movies/AtomContainers.h"
#include "skyview/qtvr/QTVRBytes.h"
#include "skyview/qtvr/QTVRNodeAtoms.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr OSType kCreator = FourCC("TVOD");
constexpr OSType kImageReference = FourCC("imgt");
constexpr OSType kObjectReference = FourCC("obje");
constexpr OSType kStandardController = FourCC("stna");
constexpr int16_t kNodeTrackVolume = 256;
constexpr int32_t kDefaultViewFrameDuration = 60;
constexpr size_t kObjectDescriptionBytes = 16;
// Pan wraps, zooming and moving the view allowed.
constexpr uint32_t kObjectControlSettings = 0x45;

// 16.16 fixed point, cut toward zero.
uint32_t ToFixed1616(float value)
{
    return uint32_t(int32_t(std::trunc(double(value) * 65536.0)));
}

struct ContainerDeleter {
    void operator()(AtomContainerRecord* container) const { QTDisposeAtomContainer(container); }
};
using ContainerPtr = std::unique_ptr<AtomContainerRecord, ContainerDeleter>;

// A movie file opened for reading and its movie, closed and disposed of at the end of the scope.
struct StReadMovie {
    int16_t refNum = 0;
    Movie movie = nullptr;
    OSErr Open(const FSSpec& file)
    {
        if (OSErr err = OpenMovieFile(&file, &refNum, 1))
            return err;
        return NewMovieFromFile(&movie, refNum, nullptr, nullptr, 0, nullptr);
    }
    ~StReadMovie()
    {
        DisposeMovie(movie);
        if (refNum != 0)
            CloseMovieFile(refNum);
    }
};

// A movie file being made, closed and disposed of at the end of the scope.
struct StNewMovie {
    int16_t refNum = 0;
    Movie movie = nullptr;
    ~StNewMovie()
    {
        if (refNum != 0)
            CloseMovieFile(refNum);
        DisposeMovie(movie);
    }
};

// The source's first picture track copied into the movie: the image track.
int32_t CopySourceVideoTrack(Movie source, Movie destination, Track& outTrack)
{
    outTrack = nullptr;
    ClearMoviesStickyError();
    Track from = GetMovieIndTrackType(source, 1, VideoMediaType);
    if (from == nullptr)
        return paramErr;
    Fixed width = 0;
    Fixed height = 0;
    GetTrackDimensions(from, &width, &height);
    Media fromMedia = GetTrackMedia(from);
    OSType type = 0;
    GetMediaHandlerDescription(fromMedia, &type);
    outTrack = NewMovieTrack(destination, width, height, GetTrackVolume(from));
    Media media = outTrack != nullptr ? NewTrackMedia(outTrack, type, GetMediaTimeScale(fromMedia), nullptr, 0) : nullptr;
    if (media == nullptr)
        return outTrack == nullptr ? invalidTrack : invalidMedia;
    InsertTrackSegment(from, outTrack, 0, GetTrackDuration(from), 0);
    CopyTrackSettings(from, outTrack);
    SetTrackLayer(outTrack, GetTrackLayer(from));
    SetTrackEnabled(outTrack, true);
    return GetMoviesStickyError();
}

// The grid as the source movie gives it: its first frame's duration and its default view.
ObjectMovieGrid GridOf(Movie source, int16_t columns, int16_t rows, float startTilt, float endTilt)
{
    ObjectMovieGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.startTilt = startTilt;
    grid.endTilt = endTilt;
    TimeValue first = 0;
    TimeValue duration = 0;
    GetMovieNextInterestingTime(source, 0, &first, &duration);
    grid.viewDuration = std::max<TimeValue>(duration, 1);
    SetDefaultObjectView(grid, GetMovieTime(source));
    return grid;
}

int32_t AddSingleSampleTrack(Track track, OSType mediaType, TimeScale scale, const SampleDescription& description,
                             const std::vector<uint8_t>& sample, TimeValue duration)
{
    Media media = NewTrackMedia(track, mediaType, scale, nullptr, 0);
    if (media == nullptr)
        return invalidMedia;
    if (OSErr err = BeginMediaEdits(media))
        return err;
    if (OSErr err = AddMediaSample(media, sample.data(), uint32_t(sample.size()), duration, description, 1, 0, nullptr))
        return err;
    if (OSErr err = EndMediaEdits(media))
        return err;
    return InsertMediaIntoTrack(track, 0, 0, duration, fixed1);
}

// Form 2: the node track, the object track with its one sample, and the image track.
int32_t WriteObjectNodeMovie(const FSSpec& temporary, const FSSpec& sourceFile, int16_t columns, int16_t rows,
                             float startTilt, float endTilt)
{
    StNewMovie made;
    if (OSErr err = CreateMovieFile(&temporary, kCreator, 0, createMovieFileDeleteCurFile, &made.refNum, &made.movie))
        return err;
    StReadMovie source;
    if (OSErr err = source.Open(sourceFile))
        return err;
    SetMoviePlayHints(source.movie, hintsHighQuality, hintsHighQuality);
    Track image = nullptr;
    if (int32_t err = CopySourceVideoTrack(source.movie, made.movie, image))
        return err;
    const TimeValue duration = GetTrackDuration(image);
    Fixed width = 0;
    Fixed height = 0;
    GetTrackDimensions(image, &width, &height);
    const TimeScale scale = GetMediaTimeScale(GetTrackMedia(image));

    Track node = NewMovieTrack(made.movie, width, height, kNodeTrackVolume);
    if (node == nullptr)
        return invalidTrack;
    QTAtomContainer world = nullptr;
    QTAtomContainer nodeInfo = nullptr;
    const int32_t built = BuildObjectNodeAtoms(kQTVRObjectType, world, nodeInfo);
    ContainerPtr worldOwner(world);
    ContainerPtr nodeOwner(nodeInfo);
    if (built != 0)
        return built;
    if (int32_t err = AddSingleSampleTrack(node, kQTVRQTVRType, scale, MakeNodeTrackDescription(world),
                                           QTFlattenAtomContainer(nodeInfo), duration))
        return err;

    Track object = NewMovieTrack(made.movie, width, height, 0);
    if (object == nullptr)
        return invalidTrack;
    QTAtomContainer sample = nullptr;
    if (OSErr err = QTNewAtomContainer(&sample))
        return err;
    ContainerPtr sampleOwner(sample);
    const std::vector<uint8_t> record =
        ObjectSampleRecord(GridOf(source.movie, columns, rows, startTilt, endTilt));
    if (OSErr err = QTInsertChild(sample, kParentAtomIsContainer, kObjectSampleAtomType, 1, 1, int32_t(record.size()),
                                  record.data(), nullptr))
        return err;
    SampleDescription description;
    description.format = kQTVRObjectType;
    description.extra.assign(kObjectDescriptionBytes, 0);
    if (int32_t err = AddSingleSampleTrack(object, kQTVRObjectType, scale, description, QTFlattenAtomContainer(sample),
                                           GetMovieDuration(source.movie)))
        return err;

    if (OSErr err = AddTrackReference(node, object, kObjectReference, nullptr))
        return err;
    if (OSErr err = AddTrackReference(object, image, kImageReference, nullptr))
        return err;
    if (int32_t err = SetControllerKind(made.movie, kQTVRQTVRType))
        return err;
    return AddMovieResource(made.movie, made.refNum, nullptr, nullptr);
}

// Form 1: the frames with the navigation record in the movie's user data.
int32_t WriteNavigableObjectMovie(const FSSpec& temporary, const FSSpec& sourceFile, int16_t columns, int16_t rows,
                                  float startTilt, float endTilt)
{
    StNewMovie made;
    if (OSErr err = CreateMovieFile(&temporary, kCreator, 0, createMovieFileDeleteCurFile, &made.refNum, &made.movie))
        return err;
    StReadMovie source;
    if (OSErr err = source.Open(sourceFile))
        return err;
    SetMoviePlayHints(source.movie, hintsHighQuality, hintsHighQuality);
    Track image = nullptr;
    if (int32_t err = CopySourceVideoTrack(source.movie, made.movie, image))
        return err;
    const ObjectMovieGrid grid = GridOf(source.movie, columns, rows, startTilt, endTilt);
    const TimeValue now = GetMovieTime(source.movie);
    if (OSErr err = AddUserData(made.movie, kObjectNavigationType, ObjectNavigationRecord(grid)))
        return err;
    if (int32_t err = SetControllerKind(made.movie, kStandardController))
        return err;
    SetMoviePosterTime(made.movie, now);
    SetMovieTimeValue(made.movie, now);
    SetMoviePreviewTime(made.movie, now, grid.viewDuration);
    return AddMovieResource(made.movie, made.refNum, nullptr, nullptr);
}

} // namespace

int32_t ObjectFrameAngles(int32_t time, int32_t frameDuration, int16_t columns, int16_t rows, int16_t framesPerView,
                          float startPan, float endPan, float startTilt, float endTilt, float& outPan,
                          float& outTilt)
{
    const int32_t duration = std::max<int32_t>(frameDuration, 1);
    const int32_t across = std::max<int32_t>(columns, 1);
    const int32_t down = std::max<int32_t>(rows, 1);
    const int32_t perView = std::max<int32_t>(framesPerView, 1);
    const int32_t frame = std::max<int32_t>(time, 0) / duration / perView;
    const int32_t column = frame % across;
    const int32_t row = frame / across;
    if (across == 1) {
        outPan = startPan;
    } else {
        const float span = endPan - startPan;
        outPan = span == 360.0f ? startPan + float(column) * span / float(across)
                                : startPan + float(column) * span / float(across - 1);
    }
    outTilt = down == 1 ? startTilt : startTilt - float(row) * (startTilt - endTilt) / float(down - 1);
    return 0;
}

void SetDefaultObjectView(ObjectMovieGrid& grid, TimeValue currentTime)
{
    ObjectFrameAngles(currentTime, kDefaultViewFrameDuration, grid.columns, grid.rows, 1, 0.0f, 360.0f, grid.startTilt,
                      grid.endTilt, grid.defaultPan, grid.defaultTilt);
}

std::vector<uint8_t> ObjectSampleRecord(const ObjectMovieGrid& grid)
{
    TBigEndianRecord r;
    r.Version2().U16(1).U16(1).U16(1).U16(1);
    r.S32(grid.viewDuration).S32(grid.columns).S32(grid.rows);
    r.Float(180.0f);
    r.Float(0.0f).Float(360.0f).Float(grid.defaultPan);
    r.Float(grid.startTilt).Float(grid.endTilt).Float(grid.defaultTilt);
    r.Float(8.0f).Float(180.0f).Float(180.0f);
    r.Float(0.0f).Float(0.0f);
    r.Float(1.0f).Float(1.0f);
    r.U32(0).U32(kObjectControlSettings);
    return r.Get();
}

std::vector<uint8_t> ObjectNavigationRecord(const ObjectMovieGrid& grid)
{
    TBigEndianRecord r;
    r.U16(1).U16(uint32_t(grid.columns)).U16(uint32_t(grid.rows)).U16(0);
    r.U16(1).U16(uint32_t(grid.viewDuration) & 0xFFFF).U16(1).U16(0);
    r.U32(ToFixed1616(180.0f)).U32(ToFixed1616(0.0f)).U32(ToFixed1616(360.0f));
    r.U32(ToFixed1616(grid.endTilt)).U32(ToFixed1616(grid.startTilt));
    r.U32(ToFixed1616(grid.defaultPan)).U32(ToFixed1616(grid.defaultTilt));
    r.U32(0);
    return r.Get();
}

int32_t WriteObjectMovie(const FSSpec& source, const FSSpec& output, int16_t form, int16_t columns, int16_t rows,
                         float startTilt, float endTilt)
{
    if (form != 1 && form != 2)
        return paramErr;
    // The movie is made in one temporary file and flattened into another, which becomes the
    // output when whole; neither outlives the call.
    FSSpec made{};
    if (OSErr err = CreateUniqueFileBeside(output, ".obj~", made))
        return err;
    int32_t result = form == 2 ? WriteObjectNodeMovie(made, source, columns, rows, startTilt, endTilt)
                               : WriteNavigableObjectMovie(made, source, columns, rows, startTilt, endTilt);
    FSSpec flat{};
    bool flatMade = false;
    if (result == noErr) {
        StReadMovie movie;
        result = movie.Open(made);
        if (result == noErr)
            result = CreateUniqueFileBeside(output, ".MV~", flat);
        flatMade = result == noErr;
        if (result == noErr)
            result = FlattenMovieData(movie.movie, 0x49, &flat, kCreator, 0, createMovieFileDeleteCurFile);
    }
    DeleteMovieFile(&made);
    if (result == noErr)
        result = ReplaceFileWith(flat, output);
    if (result != noErr && flatMade)
        DeleteMovieFile(&flat);
    return result;
}
