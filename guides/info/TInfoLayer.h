#pragma once
// The on-screen information layer: at every draw it writes a column of text lines into one
// corner of the sky view (the title, the download and tile lines, the observer's and the time's
// lines, distances, the view centre's coordinates, the field of view, the faint limit, the
// direction marker) and draws the compass below it. Other subsystems add their lines through
// the layer's TInfoTextTarget while it draws. When a chart is printed, the same lines go below
// the chart; LayerDrawWrapper measures how tall they are.

#include "astro/InfoTextTarget.h"
#include "foundation/strings/LString.h"
#include "layers/framework/TLayer.h"
#include "math/Points.h"

#include <cstdint>
#include <functional>

class TInfoLH;
class TInfoOptions;
class TScene;

// The neighbours that write status lines into the column, empty until installed: the URL
// opener's download status (it writes through WriteLine itself) and the all-sky layer's tile
// loading text (the count of waiting tiles; 0 writes nothing).
struct InfoLayerHooks {
    std::function<void(class TInfoLayer& layer)> writeDownloadStatus;
    std::function<int32_t(TScene& scene, LString& outText)> allSkyLoadingText;
};
InfoLayerHooks& GetInfoLayerHooks();

class TInfoLayer : public TLayer, public TInfoTextTarget
{
public:
    static constexpr int32_t kAllSkyLayerID = 2100;
    static constexpr int32_t kTitleLineLimit = 500;
    static constexpr int16_t kPrintTextSize = 9;
    static constexpr double kMetresPerAU = 149597870660.0;
    static constexpr double kDistanceLimit = 1.2771715070277535e26;

    TInfoLayer(LayerSituation* situation, TLayerHandler* handler);

    void Draw(LayerScene* scene, const TRect32& area, bool moving) override;
    // While printing: only with the print text on and the options on; on the screen: the options
    // on, and the view moving when "only while scrolling" is on.
    bool IsVisible(bool moving) const override;
    // What an edition draws instead of the column; nothing here.
    virtual void DrawHook(TScene& scene);

    // ---- The column ----
    void WriteLine(const LString& text);
    void AdvanceLine();
    void DrawTitleText(TScene& scene);
    void GetCompassRect(const TPoint16& topLeft, const TPoint16& bottomRight, FRect& outSquare) const;
    // The mirror line and the two arms towards celestial north and decreasing right ascension.
    void DrawDirectionMarker(TScene& scene);
    int16_t GetPenLine() const { return mPenLine; }
    int16_t GetStartLine() const { return mStartLine; }
    int16_t GetEdgeX() const { return mEdgeX; }
    int16_t GetLineHeight() const { return mLineHeight; }

    // ---- Printing ----
    void SetPrintText(bool on) { mPrintText = on; }
    bool GetPrintText() const { return mPrintText; }
    // The height of the block the layer would print for the scene (already in its printing
    // state), with everything clipped away; 0 when the layer is not printed. The port's text
    // state is as before.
    int16_t LayerDrawWrapper(TScene* scene);

    TInfoOptions& GetInfoOptions() const;
    TInfoLH* GetInfoHandler() const { return mInfoHandler; }

    // ---- TInfoTextTarget ----
    const LString& GetDatePattern() const override;
    const LString& GetJulianDatePattern() const override;
    const LString& GetLineText(int number) const override;
    bool ShowsInfoLine(InfoLine line) const override;
    void DrawInfoLine(const LString& line) override { WriteLine(line); }

    // The program-wide counts of written title lines (selection, flight).
    static void GetTitleLineCounts(int32_t& outSelection, int32_t& outFlight);
    static void SetTitleLineCounts(int32_t selection, int32_t flight);

private:
    void StartColumn(TScene& scene);
    bool IsTopCorner() const;
    bool IsLeftCorner() const;
    bool RunsDownwards() const;
    void WriteTitleLine(TScene& scene);
    void WriteStatusLines(TScene& scene);
    void WriteReadOuts(TScene& scene);
    void WriteDistanceLines(TScene& scene);
    void WriteGazeLine(TScene& scene, int32_t& ioTop);

    TInfoLH* mInfoHandler; // not owned; null when made by another handler
    LStr255 mNorthLabel;
    LStr255 mRightAscensionLabel;
    TRect16 mTextRect;
    int16_t mPenLine = 0;
    int16_t mStartLine = 0;
    int16_t mEdgeX = 0;
    int16_t mLineHeight = 0;
    bool mMeasuring = false;
    bool mPrintText = false;
};
