#pragma once
// The scene's undoable actions: a scroll of the view (the view direction and the tracked object
// before it) and a zoom (the field of view before it). Both are built already done and swap the
// state they hold with the scene's when toggled.

#include "math/TPolar.h"
#include "skyview/undo/TToggler.h"

class TScene;
class TSelection;

class TScrollAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("Scrl");
    // Takes the tracked object (may be null). The gaze is a direction of the view's own frame.
    TScrollAction(TScene* scene, const TPolar& gaze, TSelection* tracked, int16_t listId,
                  int16_t index, bool alreadyDone);
    ~TScrollAction() override;
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TScene* mScene;
    TPolar mGaze;
    TSelection* mTracked; // owned while held
};

class TZoomAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("Zoom");
    TZoomAction(TScene* scene, double width, double height, int16_t listId, int16_t index,
                bool alreadyDone);
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TScene* mScene;
    double mWidth;
    double mHeight;
};
