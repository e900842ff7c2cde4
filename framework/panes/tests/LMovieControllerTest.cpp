// The movie pane without a movie layer.
#include "framework/panes/LMovieController.h"

#include "framework/panes/tests/PaneTestSupport.h"

#include <memory>

using namespace panetest;

TEST(MovieController, DrawsThatMoviesAreUnavailable)
{
    UseProgramResources();
    auto root = std::make_unique<TestRootView>(200, 60);
    root->Fill(RGB(10, 20, 30));
    auto* pane = new LMovieController(Pane(7, 180, 40, 10, 10), nullptr);
    pane->CompleteCreation();
    EXPECT_EQ(pane->GetController(), nullptr);
    root->DrawAll();
    // The frame in the window colour, with text in it; nothing outside the frame.
    const COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    EXPECT_EQ(root->At(11, 11), window);
    EXPECT_EQ(root->At(5, 5), RGB(10, 20, 30));
    int ink = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 190; ++x)
            ink += root->At(x, y) != window;
    EXPECT_GT(ink, 50);
}
