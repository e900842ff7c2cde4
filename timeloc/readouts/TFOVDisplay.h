#pragma once
// The field-of-view read-out ('fovD'): the sky view's field across and up, each in its largest
// whole unit ("45°", "30′", "<1″"), or the zoom factor in the edition that shows one (100° is 1×). A click opens
// the field-of-view menu in the editions with the advanced features. The tool bar, the zoom
// buttons and the zoom slider rebuild the text and draw it at once.

#include "layers/scene/TSceneAssociationMixin.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "ui/toolbars/TReadoutSource.h"

class TScene;

class TFOVDisplay : public TLCDDisplay, public TSceneAssociationMixin, public TReadoutSource {
public:
    static constexpr OSType kClassID = FourCC("FOVd");

    // The read-out pane's record; nothing of its own.
    explicit TFOVDisplay(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TFOVDisplay() override;

    void ClickSelf(MouseDownRecord& record) override;
    // Joins the scene and rebuilds the text (no drawing). Without a scene the last text stays.
    void SetScene(LayerScene* scene) override;

    // TReadoutSource. Without a scene nothing changes (false).
    Kind GetReadoutKind() const override { return Kind::fieldOfView; }
    bool UpdateText() override;
    void SetSituation(TSituation*) override {}

    TScene* GetFieldScene() const;
    // The text of a field of view (radians): the template of list 10022 item 30 with each angle
    // in its largest whole unit; empty when either angle is not a finite number.
    static void FormatFieldOfView(double width, double height, LString& outText);
};
