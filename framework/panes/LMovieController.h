#pragma once
// The pane that shows a movie with its controller: the movie's current picture at its own size
// from the pane's top-left corner, and under it a bar of 16 pixels with the play or pause button
// and how far the movie has played. A click in the bar plays or stops the movie. Without a movie
// (or one that cannot be played) the pane draws its frame in the window colour with a line
// saying that movies are not available. The pane does not own the movie.

#include "framework/panes/LPane.h"
#include "platform/quicktime/movies/Movies.h"

class LMovieController : public LPane {
public:
    LMovieController(const PaneSettings& settings, Movie movie);
    ~LMovieController() override;
    LMovieController(const LMovieController&) = delete;
    LMovieController& operator=(const LMovieController&) = delete;

    void DrawSelf() override;
    void ClickSelf(MouseDownRecord& record) override;
    MovieController GetController() const { return mController; }
    // Lets the movie move on and redraws the pane when its picture or its state changed.
    void Task();

private:
    void DrawBar(const TRect16& bar);
    // The knob's place on a track of that width.
    int32_t Progress(int32_t trackWidth) const;

    Movie mMovie;                          // not owned
    MovieController mController = nullptr; // none without a movie
    uint32_t mShownSerial = 0;
    bool mShownPlaying = false;
    int32_t mShownProgress = -1;
};
