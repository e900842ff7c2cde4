#pragma once
// The pane that shows a scene's Hertzsprung-Russell diagram (view class 'HRpa'). It registers
// itself as its scene's diagram pane, receives the stars the scene draws through the diagram
// plug-in, draws the diagram through an off-screen image and selects the star under a click. A
// caption 'nSta' beside it in the same view tells what is plotted and how many stars.

#include "stars/hr/THRDiagram.h"

#include "framework/panes/LPane.h"
#include "layers/scene/TSceneAssociationMixin.h"

class TScreenEnvironment;

class THRDiagramPane : public LPane, public TSceneAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("HRpa");
    static constexpr int32_t kCaptionID = int32_t(FourCC("nSta"));

    explicit THRDiagramPane(LStream* stream);
    ~THRDiagramPane() override;

    // Leaves the old scene's diagram pane slot and takes the new one's.
    void SetScene(LayerScene* scene) override;
    void OnShown() override;
    void DrawSelf() override;
    void ClickSelf(MouseDownRecord& record) override;

    void BeginCollection() { mDiagram.BeginCollection(); }
    void AddStar(const SDrawnObjectRecord& record) { mDiagram.AddStar(record); }
    void HighlightObject(const TSelection& selection);
    // Puts the picture on the clipboard at the next drawing.
    void RequestCopy() { mCopyRequested = true; }
    bool IsCopyRequested() const { return mCopyRequested; }

    THRDiagram& GetDiagram() { return mDiagram; }

private:
    void UpdateCaption();

    THRDiagram mDiagram;
    bool mCopyRequested = false;
};
