#pragma once
// Movie files in the QuickTime file format, written by the program itself: a movie of tracks,
// each with one medium of samples (compressed frames, or the data of a VR track), flattened with
// the movie header before the data ('ftyp', 'moov', 'mdat'). Samples go to a data file beside the
// movie while it is being made; adding the movie resource writes the movie file whole.
//
// Movie files are written where the caller says: the callers make a unique temporary file
// (CreateUniqueFileBeside) and rename it over the chosen file only when the movie is whole.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/draw/QDCompression.h"

#include <cstdint>
#include <string>
#include <vector>

using TimeValue = int32_t;
using TimeScale = int32_t;

constexpr OSType VideoMediaType = FourCC("vide");
constexpr OSType kQTVRQTVRType = FourCC("qtvr");
constexpr OSType kQTVRPanoramaType = FourCC("pano");
constexpr OSType kQTVRObjectType = FourCC("obje");
constexpr OSType kQuickTimeMovieType = FourCC("MooV");
constexpr int32_t createMovieFileDeleteCurFile = int32_t(0x80000000u);
constexpr OSErr invalidMovie = -2010;
constexpr OSErr invalidTrack = -2009;
constexpr OSErr invalidMedia = -2008;
constexpr OSErr cantCreateSingleForkFile = -2022;

struct MovieRecord;
struct TrackRecord;
struct MediaRecord;
using Movie = MovieRecord*;
using Track = TrackRecord*;
using Media = MediaRecord*;

// A sample description: the codec (or data kind) of the medium's samples and, for images, the
// frame size and depth, followed by the bytes of the kind's own description (VR tracks).
struct SampleDescription {
    OSType format = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t depth = 24;
    std::vector<uint8_t> extra; // the bytes after the standard fields
};

// Creates (or with createMovieFileDeleteCurFile replaces) the movie file and an empty movie.
// The file is made at once; its samples go to a data file beside it until AddMovieResource.
OSErr CreateMovieFile(const FSSpec* file, OSType creator, int16_t scriptTag, int32_t flags, int16_t* outRefNum,
                      Movie* outMovie);
// A movie held in memory only (its samples in a data file in the temporary folder); it is
// written by FlattenMovieData.
Movie NewMovie(int32_t flags);
void SetMovieTimeScale(Movie movie, TimeScale scale);
TimeScale GetMovieTimeScale(Movie movie);
TimeValue GetMovieDuration(Movie movie);
Track NewMovieTrack(Movie movie, Fixed width, Fixed height, int16_t volume);
void SetTrackEnabled(Track track, bool enabled);
// The reference kind ('imgt' from a VR track to its image track), 1-based index in outIndex.
OSErr AddTrackReference(Track track, Track referenced, OSType kind, int32_t* outIndex);
Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale, Handle dataRef, OSType dataRefType);
// The track's medium (null before NewTrackMedia); the movie's tracks in the order they were made.
Media GetTrackMedia(Track track);
int32_t GetMovieTrackCount(Movie movie);
Track GetMovieIndTrack(Movie movie, int32_t index); // 1-based
bool GetTrackEnabled(Track track);
OSErr BeginMediaEdits(Media media);
OSErr EndMediaEdits(Media media);
// Adds count samples of equal size (size / count each) and duration; outTime gets the media
// time of the first. The first description given stays the medium's.
OSErr AddMediaSample(Media media, const void* data, uint32_t size, TimeValue durationPerSample,
                     const SampleDescription& description, int32_t count, int16_t flags, TimeValue* outTime);
OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration,
                           Fixed rate);
TimeValue GetMediaDuration(Media media);
int32_t GetMediaSampleCount(Media media);
// A user-data item of the movie ('NAVG', 'ctyp', ...), written into 'udta'.
OSErr AddUserData(Movie movie, OSType type, const std::vector<uint8_t>& data);
// Writes the movie file: 'ftyp', then 'moov', then 'mdat'.
OSErr AddMovieResource(Movie movie, int16_t refNum, int16_t* ioResID, const char* name);
// Writes the movie into the file in the flattened form (the header before the data, flag 0x49
// in the calls that ask for it). The file is replaced.
OSErr FlattenMovieData(Movie movie, int32_t flags, const FSSpec* file, OSType creator, int16_t scriptTag,
                       int32_t createFlags);
OSErr CloseMovieFile(int16_t refNum);
// Lets go of the movie and deletes its data file.
void DisposeMovie(Movie movie);
OSErr DeleteMovieFile(const FSSpec* file);

// ---- Tracks of one movie copied into another, and the movie's times ----
// The index-th track (1-based) whose medium is of the type; null when there are fewer.
Track GetMovieIndTrackType(Movie movie, int32_t index, OSType mediaType);
void GetTrackDimensions(Track track, Fixed* outWidth, Fixed* outHeight);
int16_t GetTrackVolume(Track track);
int16_t GetTrackLayer(Track track);
void SetTrackLayer(Track track, int16_t layer);
// The end of the track's last edit, in its movie's time scale.
TimeValue GetTrackDuration(Track track);
TimeScale GetMediaTimeScale(Media media);
// The medium's type ('vide', 'qtvr', ...).
void GetMediaHandlerDescription(Media media, OSType* outMediaType);
// Copies the part of the source track from sourceIn for sourceDuration (source movie time) into
// the destination track at destinationIn: the samples it shows are copied into the destination
// medium (which takes the source medium's description when it has none) and the edits follow.
// The destination medium must be of the source's type and time scale.
OSErr InsertTrackSegment(Track source, Track destination, TimeValue sourceIn, TimeValue sourceDuration,
                         TimeValue destinationIn);
// The enabled state, volume and layer of the source track.
OSErr CopyTrackSettings(Track source, Track destination);
// The next sample boundary of the movie's first picture track from the time (at rate 1): its
// time and the sample's duration, both in movie time; -1 when there is none.
void GetMovieNextInterestingTime(Movie movie, TimeValue time, TimeValue* outTime, TimeValue* outDuration);
TimeValue GetMovieTime(Movie movie);
void SetMovieTimeValue(Movie movie, TimeValue time);
void SetMoviePosterTime(Movie movie, TimeValue time);
TimeValue GetMoviePosterTime(Movie movie);
void SetMoviePreviewTime(Movie movie, TimeValue start, TimeValue duration);
// Drawing hints: this layer draws one way.
void SetMoviePlayHints(Movie movie, int32_t flags, int32_t mask);
constexpr int32_t hintsHighQuality = 0x100;
// The first error of the track and medium calls since the last clearing.
void ClearMoviesStickyError();
OSErr GetMoviesStickyError();
// The movie's user-data item of the type (index from 1); false when there is none.
bool GetUserDataItem(Movie movie, OSType type, int32_t index, std::vector<uint8_t>& outData);

// ---- Files beside files ----
// Makes a new, empty file beside the file (same folder) whose name is the file's with the
// suffix, or with a number before the suffix while that name exists; never an existing file.
// outFile names it. dupFNErr when no name was free after many tries.
OSErr CreateUniqueFileBeside(const FSSpec& file, const std::string& suffix, FSSpec& outFile);
// Renames from over to (replacing it) in one step.
OSErr ReplaceFileWith(const FSSpec& from, const FSSpec& to);

// ---- Reading back (the program's own movies, and tests) ----
// The atoms of a movie file: type, offset and size, depth first; false when the file is not a
// well-formed sequence of atoms.
struct MovieAtom {
    OSType type;
    int64_t offset;
    int64_t size;
    int depth;
};
bool ListMovieAtoms(const FSSpec& file, std::vector<MovieAtom>& outAtoms);

// ---- Playing movie files ----
// Any movie or sound file the system's FFmpeg libraries read (when the program was built with
// them; otherwise every open answers invalidMovie). Files from outside are bounded: at most
// kMaxMovieFileBytes, frames of at most kMaxMovieFrameSide pixels a side, kMaxMovieSeconds long;
// the demuxer probes only the file's start. The sound of a movie is decoded whole when the movie
// is made (mono, at most kMaxMovieSoundSeconds) and plays on the movie's own sound channel.
constexpr int16_t newMovieActive = 1;
constexpr OSErr noMovieFound = -2048;
constexpr int64_t kMaxMovieFileBytes = 256LL * 1024 * 1024;
constexpr int32_t kMaxMovieFrameSide = 8192;
constexpr int32_t kMaxMovieSeconds = 4 * 3600;
constexpr int32_t kMaxMovieSoundSeconds = 15 * 60;

// Opens the file for reading: fnfErr when it is missing, paramErr when it is not a regular file,
// invalidMovie when it is larger than the cap.
OSErr OpenMovieFile(const FSSpec* file, int16_t* outRefNum, int8_t permission);
// A movie of the opened file: its first picture is decoded at once. invalidMovie when the file
// cannot be read (or there is no decoder), noMovieFound when it holds neither pictures nor sound.
OSErr NewMovieFromFile(Movie* outMovie, int16_t refNum, int16_t* ioResID, unsigned char* name, int16_t flags,
                       bool* dataRefWasChanged);
// The movie's picture box at the origin (empty for a sound).
void GetMovieBox(Movie movie, Rect* outBox);
// Only the identity matrix (null) is taken: the picture is drawn at its own size.
void SetMovieMatrix(Movie movie, const void* matrix);
// Lets the movie move on: while it plays, the picture of the movie's time is decoded (frames it
// is late for are skipped), and at its end it starts again when it loops, else it stops.
void MoviesTask(Movie movie, int32_t maxMilliseconds);
// Rate 0 stops (the time stays), any other plays on from the time (from the start when the
// movie had ended). Only rates 0 and 1 are kept.
void SetMovieRate(Movie movie, Fixed rate);
Fixed GetMovieRate(Movie movie);
void StartMovie(Movie movie);
void StopMovie(Movie movie);
void GoToBeginningOfMovie(Movie movie);
void SetMovieLooping(Movie movie, bool looping);
bool IsMovieDone(Movie movie);
// The time in milliseconds, and the whole length (0 when unknown).
int64_t GetMoviePlayTime(Movie movie);
int64_t GetMoviePlayDuration(Movie movie);
bool MovieHasSound(Movie movie);
// The movie's current picture: rows of B, G, R, X bytes, 4 × width each; the serial grows with
// every new picture. False for a movie without pictures.
bool GetMoviePicture(Movie movie, const uint8_t*& outPixels, int32_t& outWidth, int32_t& outHeight,
                     uint32_t& outSerial);

// ---- Movie controllers ----
// A controller plays its movie (the picture above a bar of kMovieControllerBarHeight pixels)
// and answers its actions; it does not own the movie.
struct MovieControllerRecord;
using MovieController = MovieControllerRecord*;
using ComponentResult = int32_t;
constexpr int16_t kMovieControllerBarHeight = 16;
constexpr int16_t mcActionPlay = 8;        // the parameter is the 16.16 rate
constexpr int16_t mcActionSetLooping = 43; // the parameter is a flag
constexpr int16_t mcActionGetLooping = 44; // the parameter points to a bool
constexpr ComponentResult badComponentSelector = int32_t(0x80008002u);
MovieController NewMovieController(Movie movie, const Rect* bounds, int32_t flags);
void DisposeMovieController(MovieController controller);
ComponentResult MCDoAction(MovieController controller, int16_t action, void* parameters);
// The picture and the bar: the box placed at the given bounds' top-left, 16 pixels taller.
ComponentResult MCGetControllerBoundsRect(MovieController controller, Rect* outBounds);
Movie MCGetMovie(MovieController controller);

namespace qt {
// The clock movies play by, in milliseconds (null: the system's monotonic clock). Tests set
// their own.
void SetMovieClock(int64_t (*clock)());
// True when the program was built with the FFmpeg libraries.
bool MoviePlaybackAvailable();
} // namespace qt
