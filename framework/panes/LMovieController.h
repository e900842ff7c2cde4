#pragma once
// The pane that will show a movie with its controller. There is no movie layer yet: the pane
// draws its frame in the window colour with a line saying that movies are not available, runs
// no periodical, and has no controller.

#include "framework/panes/LPane.h"

struct MovieRecord; // a movie of the media layer (none exists yet)
using Movie = MovieRecord*;
using MovieController = void*;

class LMovieController : public LPane {
public:
    LMovieController(const PaneSettings& settings, Movie movie);
    ~LMovieController() override;

    void DrawSelf() override;
    MovieController GetController() const { return mController; }

private:
    [[maybe_unused]] Movie mMovie;                     // not owned
    MovieController mController = nullptr; // none without a movie layer
};
