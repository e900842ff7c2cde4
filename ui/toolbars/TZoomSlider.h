#pragma once
// The zoom slider of the scene tool bar: its value 0 is the scene's home field of view and its
// maximum the edition's narrowest, spaced logarithmically. A drag zooms the scene at every step
// and leaves one undoable change on release; a change of the scene's field of view by other
// means moves the thumb without telling anyone.

#include "layers/scene/TSceneAssociationMixin.h"
#include "ui/controls/TNeoSlider.h"

class TReadoutSource;
class TScene;

class TZoomSlider : public TNeoSlider, public TSceneAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("ZoSl");

    explicit TZoomSlider(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TZoomSlider() override;

    bool GetHelpText(LString& outText) const override;
    void ClickSelf(MouseDownRecord& record) override;
    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    bool TrackThumb(int16_t thumb, const TPoint16& start, uint16_t modifiers) override;
    void EndTracking(int16_t thumb, bool completed) override;
    void SetScene(LayerScene* scene) override;

    // The scene's field of view (radians, across the pane's width and height) for a value.
    void FieldOfViewForValue(double value, double& outHorizontal, double& outVertical) const;
    // The value that stands for a field of view (the smaller side's angle, radians); the
    // slider's own rules of following (the 0.005 dead band, maximum + 10) are not applied.
    double ValueForFieldOfView(double angle) const;
    // Moves the thumb to the scene's field of view without broadcasting.
    void FollowScene();

    TScene* GetSliderScene() const;
    static double MinimumFieldOfView();

private:
    double HomeFieldOfView() const;

    double mClickHorizontal = 0.0;
    double mClickVertical = 0.0;
    TReadoutSource* mReadout = nullptr; // not owned: a pane of the same window
};
