#pragma once
// The Hertzsprung-Russell diagram's options (view class 'HRfl', view resource 933): switches for
// absolute magnitudes, the main sequence, the region labels, the fitted magnitude range, the
// labels, dimmed lines and the grid; the horizontal axis; the dot size; the star layer's distance
// cut in light years; and the buttons that copy the diagram to the clipboard and export the sky
// data. Every change goes into the program's diagram settings at once and redraws the scene's
// diagram pane. The controls are read as panel controls of the view.

#include "framework/panes/LView.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"

#include <functional>
#include <memory>

class TStarLayer;

class THRDiagramOptions : public LView, public TSceneAssociationMixin, public LListener {
public:
    static constexpr OSType kClassID = FourCC("HRfl");
    static constexpr int16_t kViewID = 933;

    explicit THRDiagramOptions(LStream* stream);
    ~THRDiagramOptions() override;

    // Ties the options to the scene and fills every control from the settings and the star
    // layer's distance cut. The first call reads the view's controls as panel controls.
    void SetScene(LayerScene* scene) override;
    void ListenToMessage(TMessage& message) override;
    // The distance cut's switch and range slider from the star layer's options.
    void UpdateDistanceCutControls();

    // The controls the options work with (tests hand in their own before the scene).
    void SetPanel(std::unique_ptr<OptionsPanel> panel) { mPanel = std::move(panel); }

private:
    TStarLayer* FindStarLayer() const;
    void RefreshDiagram() const;
    void RedrawScene() const;
    void EnableDependentControls();

    std::unique_ptr<OptionsPanel> mPanel;
};

// How the program reads a view's panes as panel controls (installed at start-up).
void SetHRDiagramPanelMaker(std::function<std::unique_ptr<OptionsPanel>(LView&)> maker);
const std::function<std::unique_ptr<OptionsPanel>(LView&)>& GetHRDiagramPanelMaker();
