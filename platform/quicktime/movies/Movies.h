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
