#pragma once
// The cubic panorama movie: six faces of the sky around the observer (front, right, back, left,
// top, bottom; 32-bit pixel maps of one size) written as a VR panorama movie. The movie holds the
// node track ('qtvr': the VR world and the node information), the panorama track ('pano': the
// panorama sample), and disabled image tracks of the faces cut into overlapping tiles (the main
// faces, and hot-spot and preview faces when given).
//
// The movie is made in a new temporary file beside the output and renamed over it only when it
// is whole; a failure leaves an existing output file as it was, and no temporary file.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/quicktime/movies/Movies.h"
#include "skyview/qtvr/PanoramaSample.h"

#include <array>
#include <cstdint>

constexpr int32_t kCubeFaces = 6;
constexpr TimeScale kPanoramaTimeScale = 3600;
using PanoramaFaces = std::array<const PixMap*, kCubeFaces>;

// 0 on success, else the failing step's code: -50 when the faces do not divide into the tiles
// (with their shared edges) or the tile counts are below 1.
int32_t WritePanoramaMovie(const PanoramaMovieSpec& spec, const PanoramaFaces& faces, const PanoramaFaces* hotSpotFaces,
                           const PanoramaFaces* previewFaces, const FSSpec& output);

// The faces' tiles as samples of a new disabled video track: tile duration = duration / (faces ×
// tiles), each tile from the top row and the left column, neighbours sharing one row or column
// with overlap. outTileWidth and outTileHeight are set before the track is made.
int32_t BuildTiledImageTrack(const PanoramaFaces& faces, bool overlap, OSType codec, int32_t quality,
                             int32_t tilesAcross, int32_t tilesDown, int16_t depth, Movie movie, int32_t duration,
                             int32_t& outTileWidth, int32_t& outTileHeight, Track& outTrack);
