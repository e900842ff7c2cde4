#pragma once
// The scene's undoable actions: a scroll of the view (the view direction in the local horizon
// frame and the tracked object before it) and a zoom (the same, and the field of view). Both are
// built already done and swap the state they hold with the scene's when toggled.

#include "math/TPolar.h"
#include "skyview/undo/TToggler.h"

class TScene;
class TSelection;

class TScrollAction : public TToggler
{
public:
    static constexpr OSType kKind = FourCC("SCRO");
    // Takes the tracked object (may be null). The direction is of the local horizon frame (the
    // projector's GetGazeDirection); it is applied only when no object is tracked again.
    TScrollAction(TScene* scene, const TPolar& direction, TSelection* tracked, int16_t listId,
                  int16_t index, bool alreadyDone);
    ~TScrollAction() override;
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TScene* mScene;
    TPolar mDirection;
    TSelection* mTrackedCopy; // owned while held
};

class TZoomAction : public TScrollAction
{
public:
    static constexpr OSType kKind = FourCC("ZOOM");
    TZoomAction(TScene* scene, double width, double height, const TPolar& direction, TSelection* tracked,
                int16_t listId, int16_t index, bool alreadyDone);
    OSType GetKind() const override { return kKind; }
    void Toggle() override;

private:
    TScene* mZoomScene;
    double mFOVWidth;
    double mFOVHeight;
};
