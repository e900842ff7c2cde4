#pragma once
// The base of the five coordinate-guide layers: the frame, the pole texts, the label painter and
// the centre of the spatial guides; the class-wide grid-spacing tables (string lists 10075-10078,
// rebuilt by every construction); the grid, meridian and equator drawn through a chunk grid whose
// spacing follows the field of view; the pole texts; and the frame pass (Calculate, Draw,
// IsVisible) that calls the drawing in its order.

#include "foundation/strings/LString.h"
#include "guides/base/TGridSpaceInfo.h"
#include "layers/framework/TLayer.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>
#include <memory>
#include <vector>

class TGLColour;
class TGuideSegmentDrawer;
class TGuideOptionsBase;
class TLabelPainter;
class TLocation;
class TPainterGridLabelRenderer;
class TScene;
class TSelection;
class TSituation;
class TSparseChunker;
class TPreferences;

class TGuidesLayerBase : public TLayer
{
public:
    // The farthest observer from the Sun that sees the guides: 900 million light years, AU.
    static constexpr double kVisibilityDistance = 56915761407257.695;
    static constexpr double kGalacticCentreDistance = 1770712577.1146839;
    static constexpr double kTripodSize = 60.0;

    TGuidesLayerBase(int32_t frame, LayerSituation* situation, TLayerHandler* handler);
    ~TGuidesLayerBase() override;

    void Calculate(LayerScene* scene, const TRect32& area, bool printing) override;
    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    // Any of grid, equator, meridian, poles and spatial guides shown, and the observer within
    // the visibility distance.
    bool IsVisible(bool printing) const override;

    // The frame's own marks; nothing here.
    virtual void DrawSpecialGuides(TScene& scene, const TRect32& area);
    // The red marked texts at the frame's poles inside the bounds.
    virtual void DrawPoleLabels(TScene& scene, const FRect& bounds);
    virtual void DrawCoordinateGrid(TScene& scene, const TRect32& area);
    // ---- The spatial guides (guides/space/SpatialGuides.cpp) ----
    // Eight lines each way in the guide plane over +-0.55 d around the guide centre (d the
    // observer's distance from it), depth-cued from d - 1.2R to d + 1.4R, then the ray along the
    // first axis in the circle colour.
    virtual void DrawPlaneGrid(TScene& scene);
    // The three axes through the centre over +-H (H = 0.55 d) with ticks at the three 1-2-5
    // distances below H, in AU or beyond 10000 AU in light-years, the axis names at +H; then the
    // position guides of the selected objects (with their setting on) and of the neighbourhood,
    // whose names go to the label pass. An observer at the centre draws nothing.
    virtual void DrawSpatialAxes(TScene& scene);
    // The line from the centre to the object with its distance at the middle, the construction
    // lines through its foot point in the guide plane, and a dim triangle red above the plane and
    // blue below. Only for an object strictly between 0.05 maxDistance and maxDistance.
    void DrawPositionGuide(const TSelection& selection, TGuideSegmentDrawer& drawer, double maxDistance);
    // The same for a position of frame 4 (AU), on the drawer's canvas.
    void DrawPositionGuideAt(const TCartesian& positionJ2000, TGuideSegmentDrawer& drawer, double maxDistance);
    // The frame's three axes as a small tripod seen along the view, size pixels long across the
    // line of sight (times 0.7), 60 pixels inside the top-right corner (a spaceship: 40 above and
    // 180 left of the view centre). Nothing for an observer or centre that is not finite.
    void DrawAxisTripod(TScene& scene, double size);
    // The window point the tripod stands on.
    FPoint TripodAnchor(TScene& scene, double size) const;
    // The longitude, latitude, meridian and equator codes: all 0 while labels are hidden.
    virtual void GetLabelCodes(int32_t outCodes[4]) const;
    virtual void SetDefaultGuideCentre() { SetGuideCentreToOrigin(); }

    // ---- The spacing tables ----
    static void ReleaseGridSpaceTables();
    // Builds the table from the list's items up to the first empty one (items that do not read
    // are skipped); a table left empty takes "0deg, 20deg". A built table is left alone.
    static void BuildGridSpaceTable(std::unique_ptr<TGridSpaceTable>& table, int16_t listId);
    static void FillGridSpaceTable(TGridSpaceTable& table, const std::vector<LStr255>& items);
    static const TGridSpaceTable* GetHourLongitudeSpacings() { return sHourLongitudeSpacings.get(); }
    static const TGridSpaceTable* GetDeclinationSpacings() { return sDeclinationSpacings.get(); }
    static const TGridSpaceTable* GetLongitudeSpacings() { return sLongitudeSpacings.get(); }
    static const TGridSpaceTable* GetLatitudeSpacings() { return sLatitudeSpacings.get(); }

    // ---- The grid for the view ----
    void ComputeGridSpans(TScene& scene, double& outLatitudeSpan, double& outLongitudeSpan);
    // The grid's columns and rows for the spans, with the density applied.
    void ComputeGridCounts(double latitudeSpan, double longitudeSpan, int32_t& outColumns,
                           int32_t& outRows) const;
    static int32_t ApplyDensity(int32_t count, uint8_t density);
    std::unique_ptr<TSparseChunker> MakeGridChunker(TScene& scene);

    // ---- The guide centre ----
    void UpdateGuideCentre();
    void SetGuideCentreToOrigin() { mGuideCentre = TCartesian{0.0, 0.0, 0.0}; }
    void SetGuideCentreToEarth();
    void SetGuideCentreToGalacticCentre();
    void SetGuideCentreToSelection();
    void SetGuideCentreToReferenceBody();
    const TCartesian& GetGuideCentre() const { return mGuideCentre; }

    TGuideOptionsBase& GetGuideOptions() const { return *mGuideOptions; }
    int32_t GetFrame() const { return mFrame; }
    bool HasLabelDrawer() const { return mLabelDrawer != nullptr; }
    TPainterGridLabelRenderer* GetLabelRenderer() const { return mLabelRenderer.get(); }
    TLabelPainter* GetLabelDrawer() const { return mLabelDrawer.get(); }
    const LStr255& GetNorthPoleLabel() const { return mNorthPoleLabel; }
    const LStr255& GetSouthPoleLabel() const { return mSouthPoleLabel; }

    // The situation as the sky view's, its observer and the program's preferences (null when
    // there are none).
    TSituation* GetSkySituation() const;
    TLocation* GetObserver() const;
    static const TPreferences* GetPreferences();
    // The observer stands on a body's surface.
    bool IsObserverOnBody() const;
    // The opacity of a line kind: its switch's level times the enabled level and brightness.
    double Opacity(double switchLevel) const;
    // The parallels of a telescope's two slew limits (radians) at full strength in the colour,
    // on a grid three times finer, labelled by the two codes while labels are drawn. A limit of
    // -9999 (none on that side) or one that is not finite draws no circle; others are clamped
    // to the poles.
    void DrawLimitParallels(TScene& scene, const TRect32& area, double low, double high, int32_t lowCode,
                            int32_t highCode, const RGBColor& colour);
    // The colour of the frame's own marks: the circle colour (inverted on a light picture)
    // dimmed by the opacity.
    TGLColour MarkColour(TScene& scene, double opacity) const;
    // A label turned along the window direction from a to b, with its start at the anchor
    // moved back by the share of its width (0.5 centres it).
    void DrawTurnedLabel(const LString& text, const FPoint& anchor, const FPoint& a, const FPoint& b,
                         double widthShare, double fade);

protected:
    // The concrete constructor installs its options (owned through the TLayer part).
    void SetGuideOptions(TGuideOptionsBase* options);

    TGuideOptionsBase* mGuideOptions = nullptr; // the layer's options
    bool mLongitudeLabelsDirect = true;
    LStr255 mSouthPoleLabel;
    LStr255 mNorthPoleLabel;
    int32_t mFrame;
    std::unique_ptr<TLabelPainter> mLabelDrawer;
    std::unique_ptr<TPainterGridLabelRenderer> mLabelRenderer;
    TCartesian mGuideCentre{0.0, 0.0, 0.0};

private:
    void DrawFixedGrid(TScene& scene, const TRect32& area, const RGBColor& gridColour,
                       const RGBColor& circleColour);

    static std::unique_ptr<TGridSpaceTable> sHourLongitudeSpacings;
    static std::unique_ptr<TGridSpaceTable> sDeclinationSpacings;
    static std::unique_ptr<TGridSpaceTable> sLongitudeSpacings;
    static std::unique_ptr<TGridSpaceTable> sLatitudeSpacings;
};

// Restores the options' grid density when it goes, however the scope is left.
class StGridDensitySaver
{
public:
    StGridDensitySaver(TGuideOptionsBase& options, uint8_t density);
    ~StGridDensitySaver();
    StGridDensitySaver(const StGridDensitySaver&) = delete;
    StGridDensitySaver& operator=(const StGridDensitySaver&) = delete;

private:
    TGuideOptionsBase& mOptions;
    uint8_t mSaved;
};
