#pragma once
// What the movie records and the player share inside the movie layer.

#include "platform/quicktime/movies/Movies.h"

#include <memory>
#include <string>

struct MoviePlayback; // MoviePlayback.cpp

namespace qt::movies {
// The movie of a file this layer wrote, with its tracks, media and samples, and the player
// when one is given; null for a file laid out otherwise.
Movie ReadOwnMovie(const std::string& path, std::shared_ptr<MoviePlayback> playback);
// A movie record that only plays (it writes nothing); it keeps the player.
Movie NewPlayingMovie(std::shared_ptr<MoviePlayback> playback);
MoviePlayback* PlaybackOf(Movie movie);
// The path of a file opened by OpenMovieFile; false for an unknown reference.
bool OpenedPathOf(int16_t refNum, std::string& outPath);
} // namespace qt::movies
