#pragma once
// The object movie: a grid of views (columns for pan, rows for tilt) that the viewer turns by
// dragging. ObjectFrameAngles says which pan and tilt each frame of the source movie shows (frames
// row by row); WriteObjectMovie turns such a linear source movie into a VR object movie file.

#include "platform/quicktime/movies/Movies.h"

#include <cstdint>
#include <vector>

constexpr OSType kObjectSampleAtomType = FourCC("obji");
constexpr OSType kObjectNavigationType = FourCC("NAVG");
constexpr size_t kObjectSampleBytes = 88;
constexpr size_t kObjectNavigationBytes = 48;

// The pan and tilt (degrees) of the frame shown at the time: frame = time / frame duration /
// frames per view; column = frame mod columns, row = frame / columns. A full circle of pan stops
// one step short of the start; another span reaches its end. Counts and the duration below 1
// count as 1. The result is always 0.
int32_t ObjectFrameAngles(int32_t time, int32_t frameDuration, int16_t columns, int16_t rows, int16_t framesPerView,
                          float startPan, float endPan, float startTilt, float endTilt, float& outPan,
                          float& outTilt);

// The grid and views of an object movie, as both forms store them.
struct ObjectMovieGrid {
    int16_t columns = 1;
    int16_t rows = 1;
    float startTilt = 90.0f; // the first row
    float endTilt = -90.0f;  // the last row
    int32_t viewDuration = 1; // of one frame, in the movie's time
    float defaultPan = 0.0f;
    float defaultTilt = 0.0f;
};
// The default view: the frame the source movie's current time shows, taking 60 units a frame.
void SetDefaultObjectView(ObjectMovieGrid& grid, TimeValue currentTime);
// The 88 bytes of the 2.0 object sample ('obji') and the 48 bytes of the 1.0 navigation record
// ('NAVG', angles in 16.16 fixed point).
std::vector<uint8_t> ObjectSampleRecord(const ObjectMovieGrid& grid);
std::vector<uint8_t> ObjectNavigationRecord(const ObjectMovieGrid& grid);

// Writes the object movie of the source movie's first picture track (its frames in grid order)
// to the output: form 2 a 2.0 object node (node, object and image tracks), form 1 the 1.0 movie
// (the frames with their navigation record). The movie is made in a temporary file beside the
// output and replaces the output only when whole; the temporary file never outlives the call.
// 0 on success, else the failing step's code (-50 for a source without pictures or another
// form); on failure an existing output file is left as it was.
int32_t WriteObjectMovie(const FSSpec& source, const FSSpec& output, int16_t form, int16_t columns, int16_t rows,
                         float startTilt, float endTilt);
