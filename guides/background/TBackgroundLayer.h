#pragma once
// The sky background of one situation, the first layer of every frame. The frame pass works out
// the sky colour, the ambient colour that lights the landscape and the sky magnitude (hundredths,
// 32767 no limit) from the observer's daylight sky, the local light pollution and the zoom, then
// clears the frame (OpenGL) or paints it in the sky colour. The daylight pass, run once per frame
// by the first of the ground drawing and the fill outside the sky, lays the sky colour over what
// the sky layers drew (the clear-sky program "Sky" or a blended fill that dims what lies below),
// relights the horizon, lets the Sun draw its glare and draws the distant towns' light domes.

#include "layers/framework/SkyBackground.h"
#include "layers/framework/TLayer.h"
#include "math/Points.h"
#include "math/TTimer.h"
#include "platform/quicktime/Files.h"

#include <memory>

class SceneMedium;
class TAmbientAudioOptions;
class TBackgroundOptions;
class TSituation;
class TScene;
class TTexture;
struct FColour;

class TBackgroundLayer : public TLayer, public SkyBackground
{
public:
    static constexpr int32_t kID = 1000;

    TBackgroundLayer(LayerSituation* situation, TLayerHandler* handler);
    ~TBackgroundLayer() override;

    void CollectOptions(TArray<TOptions*>& options) override;
    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    void StoreOptionsAsDefault(LayerSituation* situation) override;
    void ApplyDefaultOptions(LayerSituation* situation, bool flag) override;
    void FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                           LStr255& outName) override;
    bool ObeyCommand(int32_t command) override;
    void WriteDebugName() override;
    void WriteDebugInfo() override;

    // ---- SkyBackground ----
    int16_t GetSkyMagnitude() const override { return mSkyMagnitude; }
    RGBColor GetSkyColour() const override { return mSkyColour; }
    RGBColor GetAmbientColour() const override { return mAmbientColour; }
    // Daylight on or fading, an observer with a daylight sky above the surface, a sky not black.
    bool IsDaylightVisible() override;
    double GetDaylightLevel() const override;
    bool IsDaylightOn() const override;
    void DrawDaylight(LayerScene* scene, bool stencilOn) override;

    // The frame's colours and magnitude (the frame pass's computation, without drawing).
    void ComputeSkyColours(TScene* scene);
    TBackgroundOptions& GetBackgroundOptions() const { return *mBackgroundOptions; }
    TAmbientAudioOptions& GetAmbientAudioOptions() const { return *mAmbientAudioOptions; }

    // The ambient sound's turn, at the end of every frame pass and when the options change: while
    // the sound is on, its file is opened (the first listed sound when none is chosen; a file
    // that is not one of the listed sounds or does not open switches the sound off) and it plays,
    // looping, only while this situation's scene is the current one. Off, the file is closed.
    void UpdateAmbientSound(LayerSituation* situation);
    // Closes the sound when the file is not the one it plays.
    void CloseSoundIfFileChanges(const FSSpec& file);
    bool IsSoundOpen() const { return mSoundOpen; }
    bool IsSoundPlaying() const { return mSoundPlaying; }
    SceneMedium* GetSoundMedium() const { return mSoundMedium.get(); }
    int32_t GetFillPreset() const { return mFillPreset; }
    bool IsDaylightPending() const { return mDaylightPending; }
    double GetDrawMilliseconds() const { return mDrawMilliseconds; }
    double GetEclipseFactor() const { return mEclipseFactor; }
    double GetAtmosphereFactor() const { return mAtmosphereFactor; }

    // The blended fill's dimming of what lies below: (1 - mean of the sky colour) x 1.5 in
    // [0.3, 1].
    static float ComputeFillDimming(const FColour& sky);
    // The sky magnitude corrected for the zoom ratio z (the field's sum over the default's): a
    // darker sky and a narrower field show fainter stars. No correction for a z that is not a
    // positive finite number or an unlimited magnitude.
    static int16_t CorrectForZoom(int16_t magnitude, const RGBColor& sky, double zoomRatio);

private:
    // The clear-sky overlay: the program "Sky" with the body's picture, else the blended fill.
    void DrawClearSky(TScene& scene);
    bool DrawClearSkyWithProgram(TScene& scene, const FRect& frame, const FColour& colour);
    void DrawLitPanorama(TScene& scene);
    void DrawDistantLightPollution(TScene& scene);
    // The Sun's altitude (radians) the overlay lights the sky by; NaN without a Sun.
    double SunAltitudeForOverlay();

    void CloseSound();

    TBackgroundOptions* mBackgroundOptions; // also the layer's options, which own it
    std::unique_ptr<TAmbientAudioOptions> mAmbientAudioOptions;
    std::unique_ptr<SceneMedium> mSoundMedium; // made for the situation's scene at the first sound
    bool mSoundOpen = false;
    bool mSoundPlaying = false;
    RGBColor mSkyColour{0, 0, 0};
    RGBColor mAmbientColour{0, 0, 0};
    int16_t mSkyMagnitude = kNoLimit;
    bool mDaylightPending = false;
    TRect16 mFrameRect{};
    int32_t mFillPreset = 6;
    double mEclipseFactor = 0.0;
    double mAtmosphereFactor = 1.0;
    double mDrawMilliseconds = 0.0;
    TTimer mStopwatch;
};
