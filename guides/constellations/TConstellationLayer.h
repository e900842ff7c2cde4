#pragma once
// The constellation layer of a situation (handler 6000, frame 4, priority 2000): it finds the
// constellations whose grid cells the view shows and draws their boundaries and illustrations,
// draws the chosen figure set's stick figures and names, and identifies the constellation at the
// view centre, cross-fading over the last 15 frames. A click on the sky selects the constellation
// under it; the layer also answers the name search for constellations and asterisms.

#include "guides/asterisms/AsterismHost.h"
#include "layers/catalogue/TChunkedLayer.h"
#include "math/Points.h"
#include "math/TCartesian.h"

#include <array>
#include <cstdint>

class LString;
class TAsterism;
class TConstellationDI;
class TConstellationLH;
class TConstellationOptions;
class TConstellationSelection;
class TGLColour;
class TScene;
class TSelection;

class TConstellationLayer : public TChunkedLayer, public AsterismDrawingHost
{
public:
    static constexpr int32_t kFrame = 4;
    static constexpr int32_t kPriority = 2000;
    static constexpr int kHistoryLength = 15;
    static constexpr double kParsecsPerAU = 4.848136811e-06;

    TConstellationLayer(LayerSituation* situation, TConstellationLH* handler,
                        TConstellationDI* dataItem);
    ~TConstellationLayer() override;

    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    bool IsVisible(bool printing) const override;
    // The constellation under the window point, hit distance 0; always a selection (number
    // 100 outside every boundary, or when the point has no direction).
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double radius,
                                  bool force) override;
    void CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v,
                               float h, double radius) override;
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override;
    bool IsSearchable() const override { return true; }
    void WriteDebugName() override;
    void DrawChunk(TLayerChunker& chunker, LayerScene* scene) override;

    // ---- Picking and selections ----
    // The selection of a number, with the figure of the standard set (or of the second
    // alternative set while the options choose it). The caller owns it.
    TConstellationSelection* MakeConstellationSelection(uint8_t number) const;
    TConstellationSelection* SelectConstellationAt(const TCartesian& j2000) const;
    TConstellationSelection* MakeAsterismSelection(uint8_t number, const LString& setName,
                                                   const LString& figureName) const;

    // ---- Drawing ----
    void UpdateObserverPosition(TScene* scene);
    void GetObserverPosition(TCartesian& outPosition, double& outDistance) const;
    void DrawStickFigure(TScene* scene, const TAsterism* figure, double level);
    // The polygon's vertices are the boundary frame's fixed vectors.
    void DrawBoundary(TScene* scene, const uint8_t* vertices, int32_t count, double level);
    void DrawParallelArc(TScene* scene, const TCartesian& a, const TCartesian& b,
                         const TGLColour& colour, float width);
    void DrawMeridianSegment(TScene* scene, const TCartesian& a, const TCartesian& b,
                             const TGLColour& colour, float width);
    // Pieces of a meridian edge from its squared chord length times 2^31: 1 to 6, saturating.
    static int GetMeridianPieceCount(double scaledSquaredLength);
    // Pieces of a parallel arc of that many radians: 1 below 10 degrees, else one per 5
    // degrees with a last piece of 5 to 10.
    static int GetParallelPieceCount(double radians);
    void AutoIdentify(TScene* scene);
    // The highlights of the situation's selected and fading constellation selections (drawn
    // also while the layer itself shows nothing).
    void DrawSelectedConstellations(TScene* scene);
    double GetIdentifyWeight(int position) const;
    const std::array<uint8_t, kHistoryLength>& GetIdentifyHistory() const { return mIdentifyHistory; }

    // ---- AsterismDrawingHost ----
    AsterismFrame GetFrame(TRenderScene* scene) const override;
    double GetStickFigureLevel() const override;
    double GetLabelLevel() const override;
    double GetStickFigureLineWidth() const override;
    void SetStickFigureColour(TRenderScene* scene) override;
    int32_t GetFigureSetID() const override;
    void DrawConstellationLabel(TRenderScene* scene, const TCartesian& direction,
                                const LString& secondName, const LString& text, uint8_t number,
                                double level) override;

    TConstellationOptions& GetConstellationOptions() const;
    TConstellationDI* GetDataItem() const { return mDataItem; }

private:
    // Projects a boundary-frame point into the window; whether it lies on the visible side.
    bool ProjectBoundaryPoint(TScene* scene, const TCartesian& b1875, FPoint& outPoint) const;
    TSelection* SelectionAtWindowPoint(LayerScene* scene, float v, float h) const;

    TConstellationDI* mDataItem;  // not owned
    TConstellationLH* mHandler;   // not owned
    TCartesian mObserverPosition{0.0, 0.0, 0.0};
    double mObserverDistance = 0.0;
    std::array<uint8_t, kHistoryLength> mIdentifyHistory{};
};

// The constellation holding a direction of frame 4 in the scene's situation: a new selection, or
// null without a constellation layer or outside every boundary.
TSelection* SelectConstellationInScene(TScene& scene, const TCartesian& j2000);
// Fills the scene services' constellation look-up (the context menu and its command use it).
void InstallConstellationPicking();
