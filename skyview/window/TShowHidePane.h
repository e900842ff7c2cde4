#pragma once
// A pane of the sky window that hides and shows itself while a neighbour takes over its room (the
// tool bar): the window's tool bar commands ask it through this interface, which the tool bars of
// a higher library implement.

class TShowHidePane {
public:
    virtual ~TShowHidePane() = default;
    // Hides the pane when it is shown, shows it otherwise.
    virtual void ToggleShown() = 0;
};
