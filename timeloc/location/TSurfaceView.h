#pragma once
// The surface view ('SuLo'): the location dialog's frame round the location map 'LoSu', with a
// vertical and a horizontal scroll bar ('Vert', 'Horz'), zoom-in and zoom-out buttons ('ZoIn',
// 'ZoOu') and a centre button ('Cent'). It hands its location on to the map, turns the buttons
// and bars into zoom and scroll requests, and keeps the bars at the map's visible centre (message
// 10010): enabled while the map is zoomed in, in the middle and disabled at zoom 1. It draws
// nothing of its own; a missing pane only skips what needs it.

#include "astro/location/TViewWithLocation.h"
#include "platform/powerplant/LListener.h"

class TQTImageView;

class TSurfaceView : public TViewWithLocation, public LListener {
public:
    static constexpr OSType kClassID = FourCC("SuLo");
    static constexpr int32_t kMapPane = FourCC("LoSu");
    static constexpr int32_t kVerticalBar = FourCC("Vert");
    static constexpr int32_t kHorizontalBar = FourCC("Horz");
    static constexpr int32_t kZoomIn = FourCC("ZoIn");
    static constexpr int32_t kZoomOut = FourCC("ZoOu");
    static constexpr int32_t kCentre = FourCC("Cent");
    static constexpr double kZoomInFactor = 1.2;
    static constexpr double kZoomOutFactor = 0.8333333333333334;
    // Steps of an arrow and of a page, times the visible span 1/zoom, in scroll fractions.
    static constexpr double kArrowStep = 0.01;
    static constexpr double kPageStep = 0.75;

    explicit TSurfaceView(LStream* stream) : TViewWithLocation(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSurfaceView() override = default;

    // Listens to the five controls and the map.
    void OnCreationComplete() override;
    // Ties itself and its direct sub-panes, then the map wherever it lies.
    void SetLocation(TLocation* location) override;
    void ListenToMessage(TMessage& message) override;

private:
    TQTImageView* GetMap();
    void ScrollStep(TMessage& message);
    void UpdateScrollBars();
};
