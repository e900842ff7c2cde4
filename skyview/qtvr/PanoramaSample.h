#pragma once
// The description of a panoramic movie (tiling, codecs, names, view limits and defaults, window
// size, hot spots), its completion where the caller left limits unset, and the panorama track's
// one sample: the 'pdat' record, a preview reference 'tref' and, for cubes, the cubic view 'cuvw'
// and the face table 'cufa'.

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/movies/AtomContainers.h"
#include "skyview/qtvr/QTVRNodeAtoms.h"

#include <cstdint>
#include <vector>

constexpr int32_t kVerticalCylinder = 2;
constexpr int32_t kHorizontalCylinder = 3;
constexpr int32_t kCubicPanorama = 4;
constexpr int32_t kDefaultPanoramaDuration = 7200;
constexpr size_t kPanoramaSampleRecordSize = 84;
constexpr size_t kCubicViewRecordSize = 36;
constexpr size_t kCubeFaceRecordSize = 32;

struct PanoramaMovieSpec {
    int32_t tilesAcross = 1;
    int32_t tilesDown = 1;
    OSType imageCodec = FourCC("jpeg");
    int32_t imageQuality = 0;
    OSType previewCodec = 0;
    int32_t previewQuality = 0;
    const char* worldName = nullptr;
    const char* nodeName = nullptr;
    int32_t motionQuality = 0;
    int32_t staticQuality = 0;
    int32_t duration = 0;
    int32_t panWraps = 0;
    float minPan = 0, maxPan = 0;
    float minTilt = 0, maxTilt = 0;
    float minFieldOfView = 0, maxFieldOfView = 0;
    float defaultPan = 0, defaultTilt = 0, defaultFieldOfView = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    std::vector<HotSpotEntry> hotSpots;
};

struct PanoramaTrackInfo {
    int32_t kind = kCubicPanorama;
    int32_t imageTileWidth = 0;
    int32_t imageTileHeight = 0;
    int32_t imageReferenceIndex = 0;
    int32_t hotSpotTileWidth = 0;
    int32_t hotSpotTileHeight = 0;
    int32_t hotSpotReferenceIndex = 0;
    int32_t previewTileWidth = 0;
    int32_t previewTileHeight = 0;
    int32_t previewReferenceIndex = 0;
};

void InitPanoramaTrackInfo(PanoramaTrackInfo& info, int32_t kind);
// 2 atan(((n - 1) / 2) / r), radians.
float FieldOfViewForPixels(float radius, int32_t pixels);
float ScaledFieldOfViewForPixels(float radius, int32_t pixels, float factor);
// Fills in the view limits and defaults a movie's settings leave unset (equal min and max,
// fields of 0).
void CompleteViewLimits(PanoramaMovieSpec& spec, const PanoramaTrackInfo& info);

std::vector<uint8_t> FillPanoramaSampleRecord(const PanoramaMovieSpec& spec, const PanoramaTrackInfo& info);
std::vector<uint8_t> FillCubicViewRecord(const PanoramaMovieSpec& spec);
// Every face, within a face the tiles row by row, left to right.
std::vector<uint8_t> FillCubeFaceTable(const PanoramaMovieSpec& spec);
// One entry: orientation (w, x, y, z), centre across and down, aspect 1, skew 0.
std::vector<float> ComputeCubeFaceRecord(float axisX, float axisY, float axisZ, float angleDegrees,
                                         int32_t tilesAcross, int32_t tilesDown, int32_t column, int32_t row);

// The panorama sample of a completed spec; -50 (and no container) for tile counts below 1, and
// no container after a failing insertion.
int32_t BuildPanoramaSample(const PanoramaMovieSpec& spec, const PanoramaTrackInfo& info,
                            QTAtomContainer& outSample);
