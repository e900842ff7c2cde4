#pragma once
// What the About window needs of the window layer: a modeless window made from a view resource
// under the application, its pane tree, showing it and asking it to close. The window layer
// installs the maker; until then there is no About window.

#include <functional>

class LCommander;
class LListener;
class LView;

class IAboutWindow {
public:
    virtual ~IAboutWindow() = default;
    // The window's pane tree (its panes are found by id).
    virtual LView* GetRootView() = 0;
    virtual void Show() = 0;
    // Closes through the window's normal close path; the window layer then deletes it.
    virtual void AttemptClose() = 0;
};

// Makes the window of the view under the supercommander and links the listener to the view's
// listener links; null when it cannot.
using AboutWindowMaker = std::function<IAboutWindow*(int16_t viewId, LCommander* superCommander,
                                                     LListener* listener)>;
