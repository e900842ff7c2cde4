#pragma once
// What the layer machinery needs of a scene: its list of associated objects, a full redraw, its
// frame count and the automatic limiting magnitude of its projector. The sky view's scene
// implements it.

#include "layers/scene/DrawnObjectHooks.h"

#include <cstdint>

class SelectionSituation;
class TSelection;
class TNameList;
class TSceneAssociationMixin;
class THRDiagramPane;

class LayerScene
{
public:
    virtual ~LayerScene() = default;

    // Appends to the end of the scene's list of associated objects.
    virtual void AddAssociatedObject(TSceneAssociationMixin* object) = 0;
    // Removes the first entry equal to the object.
    virtual void RemoveAssociatedObject(TSceneAssociationMixin* object) = 0;
    virtual void ForceRedraw() = 0;
    // One more at the start of each frame.
    virtual int32_t GetFrameNumber() const = 0;
    // Hundredths of a magnitude.
    virtual int16_t GetAutoLimitingMagnitude() = 0;
    // The Julian date (UT) of the time of the situation shown; false without one.
    virtual bool GetSituationJulianDate(double& outJulianDate) const
    {
        (void)outJulianDate;
        return false;
    }
    // The situation the scene shows, as selections see it (null when none).
    virtual SelectionSituation* GetSelectionSituation() const { return nullptr; }
    // 1.0 on the screen; larger while the view is printed or exported.
    virtual double GetDrawingScale() const { return 1.0; }

    // ---- The label pass ----
    // True while this draw collects name lists: a layer makes its list only then.
    virtual bool IsCollectingNames() const { return false; }
    // Takes over a filled list with the level of its names (null: nothing); a scene that is
    // not collecting deletes it.
    virtual void AddNameList(TNameList* list, double scale);
    // Draws at once the lists the layer handed over (those drawn on request too).
    virtual void DrawNameListsOfLayer(int32_t layerId) { (void)layerId; }

    // ---- The hit test of a click ----
    // True while this draw looks for the object under a point.
    virtual bool IsCollectingHits() const { return false; }
    // Whether an object drawn at the window point and distance (light-years) would be taken.
    virtual bool WouldTakeHit(float v, float h, double distance) const
    {
        (void)v, (void)h, (void)distance;
        return false;
    }
    // Takes the candidate (deletes it when it is not kept).
    virtual void OfferHitCandidate(float v, float h, double distance, TSelection* candidate);

    // What the drawn-object hooks asked of the current draw; the scene asks at its start.
    const SFrameHookRequest& GetFrameHookRequest() const { return mFrameHookRequest; }
    void SetFrameHookRequest(const SFrameHookRequest& request) { mFrameHookRequest = request; }
    // The Hertzsprung-Russell pane that plots this scene's stars; the pane sets and clears it.
    THRDiagramPane* GetDiagramPane() const { return mDiagramPane; }
    void SetDiagramPane(THRDiagramPane* pane) { mDiagramPane = pane; }

private:
    SFrameHookRequest mFrameHookRequest;
    THRDiagramPane* mDiagramPane = nullptr; // not owned
};
