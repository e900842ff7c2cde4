#pragma once
// The splash window the start-up keeps on screen while it works: the edition's splash view in
// a plain box, owned for the start-up's scope and deleted when the scope ends.

#include <cstdint>

class LCommander;
class LWindow;

// The start-up's splash window (null before it is made and once the start-up is over).
extern LWindow* gSplashWindow;

class StSplashWindow {
public:
    // Makes the window of the view under the supercommander, hidden, with 'More' and 900 hidden.
    // Throws when the view cannot be made.
    StSplashWindow(int16_t viewResourceID, LCommander* superCommander);
    ~StSplashWindow();
    StSplashWindow(const StSplashWindow&) = delete;
    StSplashWindow& operator=(const StSplashWindow&) = delete;

    LWindow* GetWindow() const { return mWindow; }
    // Shown and painted at once.
    void ShowAndPaint();
    // The whole window drawn again (after an alert or slow work that may have covered it).
    void DrawWhole();
    void BringToFront();

    // The frame template of the splash window.
    static constexpr int16_t kWindowTemplateID = 3020;

private:
    LWindow* mWindow = nullptr;
};
