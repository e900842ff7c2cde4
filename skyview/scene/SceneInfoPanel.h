#pragma once
// What a sky view asks of its registered info panel (the panel library implements it): show an
// object (null keeps the one shown), the object it shows, and the view and location lines of its
// export, which the planner's export writes too. The panel registers itself with its scene and
// withdraws the registration when it goes or moves to another scene.

class LFileStream;
class TSelection;

class SceneInfoPanel
{
public:
    virtual ~SceneInfoPanel() = default;
    virtual void ShowSelection(TSelection* object, bool bringToFront) = 0;
    // The panel's own copy of the object it shows (null: the general view); not the caller's.
    virtual TSelection* GetShownSelection() const = 0;
    // A null stream writes nothing.
    virtual void WriteViewInfo(LFileStream* stream) = 0;
};
