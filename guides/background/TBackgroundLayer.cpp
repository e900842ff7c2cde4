// The background layer's frame pass, daylight pass and debug lines.
#include "guides/background/TBackgroundLayer.h"

#include "astro/TLocalizer.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TAmbientAudioOptions.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "layers/framework/LayerServices.h"
#include "math/NumericFunctions.h"
#include "math/TMatrix.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjector.h"
#include "render/texture/TTexture.h"
#include "layers/agents/SmoothTransitions.h"
#include "skyview/scene/SceneMedium.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{65535, 65535, 65535};
constexpr double kMetresToAU = 6.684587124055793e-12;
constexpr double kDegreesPerRadian = 57.29577951308232;
// The scene medium's kind of a sound file.
constexpr uint8_t kSoundMediumKind = 3;

bool IsBlack(const RGBColor& colour) { return int32_t(colour.red) + colour.green + colour.blue == 0; }

int16_t Saturated16(int32_t value) { return int16_t(std::clamp(value, -32768, 32767)); }

// One clear-sky picture per body for the whole run, shared by every document: made (loaded or
// not) at the first daylight pass on that body, dropped when the program "Sky" fails its test.
std::map<int32_t, std::unique_ptr<TTexture>>& ClearSkyTextures()
{
    static std::map<int32_t, std::unique_ptr<TTexture>> sTextures;
    return sTextures;
}

TTexture* ClearSkyTextureFor(TPlanetDescription* body, TScene& scene)
{
    auto& textures = ClearSkyTextures();
    const int32_t id = body->GetIdentifier();
    auto found = textures.find(id);
    if (found != textures.end())
        return found->second.get();
    auto texture = std::make_unique<TTexture>();
    LStr255 name;
    body->GetName(name);
    name += "_ClearSky.png";
    FSSpec spec{};
    if (FindStandardFile(1, LStr255(int16_t(10042), int16_t(5)), name, spec, false) == 0)
        texture->LoadFileForScreen(spec, 2, scene.GetScreenEnvironment(), 0);
    return (textures[id] = std::move(texture)).get();
}

// The view that shows the situation, or null.
TScene* SceneShowing(const TSituation* situation)
{
    if (situation == nullptr)
        return nullptr;
    for (TScene* scene : TScene::GetSceneList())
        if (scene != nullptr && scene->GetSituation() == situation)
            return scene;
    return nullptr;
}

} // namespace

TBackgroundLayer::TBackgroundLayer(LayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
{
    mBackgroundOptions = new TBackgroundOptions();
    mBackgroundOptions->SetDefaults();
    mOptions = mBackgroundOptions;
    mAmbientAudioOptions = std::make_unique<TAmbientAudioOptions>();
}

TBackgroundLayer::~TBackgroundLayer()
{
    CloseSound();
    mSoundMedium.reset();
}

void TBackgroundLayer::CollectOptions(TArray<TOptions*>& options)
{
    options.AddItem(mBackgroundOptions);
    options.AddItem(mAmbientAudioOptions.get());
}

void TBackgroundLayer::StoreOptionsAsDefault(LayerSituation* situation)
{
    TLayer::StoreOptionsAsDefault(situation);
    auto* handler = dynamic_cast<TBackgroundLH*>(mHandler);
    if (handler == nullptr || handler->GetDefaultAmbientAudioOptions() == nullptr)
        return;
    StSmoothTransitionsOff transitionsOff;
    handler->GetDefaultAmbientAudioOptions()->CopyFrom(situation, *mAmbientAudioOptions);
}

void TBackgroundLayer::ApplyDefaultOptions(LayerSituation* situation, bool flag)
{
    TLayer::ApplyDefaultOptions(situation, flag);
    auto* handler = dynamic_cast<TBackgroundLH*>(mHandler);
    const TAmbientAudioOptions* defaults = handler != nullptr ? handler->GetDefaultAmbientAudioOptions() : nullptr;
    if (defaults == nullptr)
        return;
    CloseSoundIfFileChanges(defaults->mSoundFile);
    mAmbientAudioOptions->CopyFrom(situation, *defaults);
    UpdateAmbientSound(situation);
}

// ---- The ambient sound ----

void TBackgroundLayer::CloseSound()
{
    if (mSoundMedium != nullptr && mSoundOpen)
        mSoundMedium->Unload();
    mSoundOpen = false;
    mSoundPlaying = false;
}

void TBackgroundLayer::CloseSoundIfFileChanges(const FSSpec& file)
{
    if (!EqualFSSpec(file, mAmbientAudioOptions->mSoundFile))
        CloseSound();
}

void TBackgroundLayer::UpdateAmbientSound(LayerSituation* layerSituation)
{
    TAmbientAudioOptions& options = *mAmbientAudioOptions;
    if (!options.IsSoundOn()) {
        if (mSoundOpen)
            CloseSound();
        return;
    }
    auto* situation = dynamic_cast<TSituation*>(layerSituation != nullptr ? layerSituation : mSituation);
    if (!mSoundOpen) {
        if (options.mSoundFile.name[0] == 0) {
            if (!options.HasSoundList())
                options.BuildSoundList();
            options.SelectFirstSound();
        }
        // A document shown in no view yet keeps its sound for the view it gets.
        TScene* scene = SceneShowing(situation);
        if (mSoundMedium == nullptr && scene == nullptr)
            return;
        if (mSoundMedium == nullptr && GetSceneServices().makeMedium)
            mSoundMedium = GetSceneServices().makeMedium(*scene);
        // Only a sound of the ambient folder's list is opened: a document names any file.
        const FSSpec* listed = options.FindListedSound(options.mSoundFile);
        const bool opened = mSoundMedium != nullptr && listed != nullptr &&
                            mSoundMedium->SetFile(*listed, kSoundMediumKind);
        if (!opened) {
            options.SetSoundImmediately(false);
            return;
        }
        mSoundOpen = true;
        mSoundPlaying = false;
    }
    TScene* current = TScene::GetCurrentScene();
    const TSituation* front = current != nullptr ? current->GetSituation() : nullptr;
    if (front != situation && mSoundPlaying) {
        mSoundMedium->Stop();
        mSoundPlaying = false;
    } else if (front == situation && !mSoundPlaying) {
        mSoundMedium->Play(true);
        mSoundPlaying = true;
    }
}

// ---- The frame pass ----

int16_t TBackgroundLayer::CorrectForZoom(int16_t magnitude, const RGBColor& sky, double zoomRatio)
{
    if (magnitude >= kNoLimit || !(zoomRatio > 0.0) || !std::isfinite(zoomRatio))
        return magnitude;
    const double brightest = double(std::max({sky.red, sky.green, sky.blue}));
    const double darkness = 1.0 - brightest / 65535.0;
    return int16_t(SaturatingTrunc(double(magnitude) - 100.0 * darkness * std::log(zoomRatio), -32768, 32767, magnitude));
}

void TBackgroundLayer::ComputeSkyColours(TScene* scene)
{
    TBackgroundOptions& options = *mBackgroundOptions;
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TLocation* observer = situation != nullptr ? situation->GetLocation() : nullptr;
    const bool daylight = options.mDaylight.IsOnOrFading();
    const bool local = options.mLocalLightPollution.IsOnOrFading();
    mSkyColour = kBlack;
    mAmbientColour = kBlack;
    mSkyMagnitude = kNoLimit;
    if (!daylight && !local)
        return;
    if (daylight && observer != nullptr)
        observer->ComputeDaylightSky(&mSkyColour, &mAmbientColour, &mSkyMagnitude, &mEclipseFactor,
                                     &mAtmosphereFactor);
    if (local) {
        const RGBColor glow = options.GetLightPollutionColour(situation);
        if (daylight) {
            mSkyColour.red = std::max(mSkyColour.red, glow.red);
            mSkyColour.green = std::max(mSkyColour.green, glow.green);
            mSkyColour.blue = std::max(mSkyColour.blue, glow.blue);
        } else {
            mSkyColour = glow;
        }
        const int32_t limit = SaturatingTrunc(options.GetPollutedLimitingMagnitude() * 100.0, -32768, 32767, kNoLimit);
        mSkyMagnitude = Saturated16(std::min<int32_t>(mSkyMagnitude, limit));
    }
    if (scene != nullptr && mSkyMagnitude < kNoLimit)
        mSkyMagnitude = CorrectForZoom(mSkyMagnitude, mSkyColour, scene->GetProjector().GetZoomRatio());
}

void TBackgroundLayer::Draw(LayerScene* layerScene, const TRect32& area, bool)
{
    mStopwatch.Start();
    mScene = layerScene;
    mFrameRect = TRect16{Saturated16(area.top), Saturated16(area.left), Saturated16(area.bottom), Saturated16(area.right)};
    mDaylightPending = true;
    auto* scene = dynamic_cast<TScene*>(layerScene);
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TOpenGLDrawer* drawer = scene != nullptr && scene->GetOpenGLDrawer().IsDrawing() ? &scene->GetOpenGLDrawer() : nullptr;
    const FRect frame{float(mFrameRect.top), float(mFrameRect.left), float(mFrameRect.bottom), float(mFrameRect.right)};
    if (scene != nullptr && scene->IsPrinting()) {
        mSkyColour = kWhite;
        mAmbientColour = kBlack;
        mSkyMagnitude = kNoLimit;
    } else if (situation != nullptr && situation->GetOptions().IsWhiteSky()) {
        // The scene inverts the picture later: a black sky becomes white paper.
        mSkyColour = kBlack;
        mAmbientColour = kBlack;
        mSkyMagnitude = kNoLimit;
        if (drawer != nullptr) {
            drawer->DisableTexturing();
            drawer->SetDrawMode(5);
            drawer->FillRect(frame, TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
        } else if (scene != nullptr) {
            TCorvaneGDI& port = TCorvaneGDI::Instance();
            port.SetForeColour(kBlack);
            port.PaintRect(frame);
        }
    } else {
        ComputeSkyColours(scene);
        if (drawer != nullptr) {
            mFillPreset = 12;
            const bool keep = mBackgroundOptions->mBlackSkyShortcut && !scene->IsFading() && IsBlack(mSkyColour);
            if (!keep)
                drawer->Clear(TGLColour(0.0f, 0.0f, 0.0f, 0.0f));
        } else if (scene != nullptr) {
            mFillPreset = 6;
            TCorvaneGDI& port = TCorvaneGDI::Instance();
            port.SetForeColour(mSkyColour);
            if (IsBlack(mSkyColour)) {
                if (TScreenEnvironment* environment = scene->GetScreenEnvironment())
                    environment->FillBlack();
            } else {
                port.PaintRect(frame);
            }
        }
    }
    UpdateAmbientSound(mSituation);
    mDrawMilliseconds = mStopwatch.ElapsedMilliseconds();
}

// ---- Questions of the other layers ----

bool TBackgroundLayer::IsDaylightVisible()
{
    if (!mBackgroundOptions->mDaylight.IsOnOrFading())
        return false;
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TLocation* observer = situation != nullptr ? situation->GetLocation() : nullptr;
    return observer != nullptr && observer->HasAtmosphere() && !observer->IsBelowSurface() && !IsBlack(mSkyColour);
}

double TBackgroundLayer::GetDaylightLevel() const { return mBackgroundOptions->mDaylight.GetLevel(); }

bool TBackgroundLayer::IsDaylightOn() const { return mBackgroundOptions->mDaylight.IsOnOrFading(); }

// ---- The daylight pass ----

void TBackgroundLayer::DrawDaylight(LayerScene* layerScene, bool stencilOn)
{
    if (!mDaylightPending)
        return;
    mDaylightPending = false;
    auto* scene = dynamic_cast<TScene*>(layerScene);
    if (scene == nullptr)
        return;
    TCorvaneGDI::Instance().ResetPen();
    TOpenGLDrawer& drawer = scene->GetOpenGLDrawer();
    const bool openGL = drawer.IsDrawing();
    const bool visible = IsDaylightVisible();
    if (openGL && visible) {
        DrawClearSky(*scene);
        if (stencilOn)
            drawer.SetStencilTest(false);
    }
    BackgroundServices& services = GetBackgroundServices();
    const bool horizon = services.horizonShown && mSituation != nullptr && services.horizonShown(*mSituation);
    if (openGL && visible && horizon)
        DrawLitPanorama(*scene);
    if (visible && services.drawSunGlare)
        services.drawSunGlare(*scene, true);
    if (mBackgroundOptions->mDistantLightPollution.IsOnOrFading() && horizon)
        DrawDistantLightPollution(*scene);
    if (openGL && stencilOn)
        drawer.SetStencilTest(true);
}

float TBackgroundLayer::ComputeFillDimming(const FColour& sky)
{
    const float mean = (sky.red + sky.green + sky.blue) / 3.0f;
    return std::clamp((1.0f - mean) * 1.5f, 0.3f, 1.0f);
}

double TBackgroundLayer::SunAltitudeForOverlay()
{
    auto* observer = dynamic_cast<TPlanetLocation*>(mSituation != nullptr ? static_cast<TSituation*>(mSituation)->GetLocation() : nullptr);
    if (observer == nullptr)
        return std::nan("");
    return observer->ComputeSunAltitude() / kDegreesPerRadian;
}

void TBackgroundLayer::DrawClearSky(TScene& scene)
{
    TOpenGLDrawer& drawer = scene.GetOpenGLDrawer();
    const FRect frame{float(mFrameRect.top), float(mFrameRect.left), float(mFrameRect.bottom), float(mFrameRect.right)};
    TGLColour colour(mSkyColour);
    colour.alpha = (colour.red + colour.green + colour.blue) / 3.0f;
    bool programUsed = DrawClearSkyWithProgram(scene, frame, colour);
    drawer.SetDrawMode(mFillPreset);
    if (!programUsed) {
        drawer.DisableTexturing();
        if (mFillPreset == 12) {
            const float k = ComputeFillDimming(colour);
            SetBlendColour(k, k, k, 1.0f);
        }
        drawer.FillRect(frame, colour);
    }
    drawer.SetDrawMode(1);
}

bool TBackgroundLayer::DrawClearSkyWithProgram(TScene& scene, const FRect& frame, const FColour& colour)
{
    TBackgroundLH* handler = sBackgroundLH;
    if (handler == nullptr || !AreShadersAllowed())
        return false;
    // The program finds each pixel's direction by the flat view's law; the dome's fisheye and
    // the panorama views take the blended fill, which needs no directions.
    if (dynamic_cast<TFlatProjector*>(&scene.GetProjector()) == nullptr)
        return false;
    GLSLProgram& program = handler->GetSkyProgram();
    if (!program.mSetUp)
        handler->LoadSkyShader();
    if (!program.IsUsable())
        return false;
    auto* observer = dynamic_cast<TPlanetLocation*>(static_cast<TSituation*>(mSituation)->GetLocation());
    TPlanetDescription* body = observer != nullptr ? observer->GetStaticPlanet() : nullptr;
    if (body == nullptr)
        return false;
    TOpenGLDrawer& drawer = scene.GetOpenGLDrawer();
    drawer.SetDrawMode(1);
    TTexture* texture = ClearSkyTextureFor(body, scene);
    // A body whose picture did not load takes the blended fill: an empty picture would lay
    // black over the daylight.
    if (texture == nullptr || !texture->IsLoaded() || !program.Enable())
        return false;
    drawer.BindTexture(texture->mTextureName, false);
    double altitude = SunAltitudeForOverlay();
    if (std::isnan(altitude))
        altitude = -1.5707963267948966;
    altitude -= altitude * mEclipseFactor * 1.1;
    TProjector& projector = scene.GetProjector();
    FPoint centre;
    projector.GetCentre(centre);
    TMatrix toView;
    projector.GetFrameMatrix(kFrameLocal, toView);
    float matrix[9];
    toView.ToFloats(matrix);
    const float centreHV[2] = {centre.h, centre.v};
    program.SetSampler("uClearSkyTexture", 0, texture->mTextureName);
    program.SetUniform1f("uTexCoordS", float(LinearStep(-0.3141592653589793, 0.2617993877991494, altitude)));
    program.SetUniform1f("uFadeLevel", float((1.0 - 0.25 * mEclipseFactor) * mAtmosphereFactor * GetDaylightLevel()));
    program.SetUniform1f("uScreenHeight", frame.bottom - frame.top);
    program.SetUniform1f("uPixelsPerRadian", float(projector.GetScale()));
    program.SetUniform2f("uGeometryCenter", centreHV);
    program.SetUniform1i("uHorizontallyFlipped", projector.IsFlippedHorizontally() ? 1 : 0);
    program.SetUniform1i("uVerticallyFlipped", projector.IsFlippedVertically() ? 1 : 0);
    program.SetUniformMatrix3("uCoordinateTransformMatrix", matrix, false);
    const bool verify = !program.ShouldSkipTest() && altitude > -0.17453292519943295;
    const int32_t cv = int32_t((frame.top + frame.bottom) / 2.0f), ch = int32_t((frame.left + frame.right) / 2.0f);
    TGLColour before, after;
    TTimer timer;
    if (verify)
        drawer.ReadPixel(ch, cv, before);
    timer.Start();
    drawer.FillRect(frame, TGLColour(colour));
    if (verify) {
        const double seconds = timer.ElapsedSeconds();
        drawer.ReadPixel(ch, cv, after);
        program.RecordTestResult(!(before == after), seconds);
        if (!program.IsUsable())
            ClearSkyTextures().erase(body->GetIdentifier());
    }
    program.Disable();
    return program.IsUsable();
}

void TBackgroundLayer::DrawLitPanorama(TScene& scene)
{
    BackgroundServices& services = GetBackgroundServices();
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TLocation* observer = situation != nullptr ? situation->GetLocation() : nullptr;
    if (!services.drawLitPanorama || observer == nullptr || !observer->HasAtmosphere())
        return;
    LitPanoramaCall call;
    call.offset = TCartesian(0.0, 0.0, -observer->GetElevation() * kMetresToAU);
    TGLColour tint(mAmbientColour);
    tint.ScaleRGB(1.3f);
    tint.ClampRGB();
    tint.red *= 1.3f;
    tint.blue *= 0.7f;
    tint.ClampRGB();
    const double sum = double(tint.red) + tint.green + tint.blue;
    call.shade = std::clamp(sum < 2.0 ? (2.0 - sum) / 2.0 : 0.0, 0.0, 1.0);
    RGBColor tint16{};
    tint.GetRGBColor(&tint16);
    call.tint = tint16;
    services.drawLitPanorama(scene, *mSituation, call);
}

void TBackgroundLayer::DrawDistantLightPollution(TScene& scene)
{
    BackgroundServices& services = GetBackgroundServices();
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TLocation* observer = situation != nullptr ? situation->GetLocation() : nullptr;
    if (!services.drawLightDome || sBackgroundLH == nullptr || observer == nullptr || observer->IsBelowSurface() ||
        !observer->IsOnEarth())
        return;
    const double elevation = observer->GetElevation();
    const TGLColour ambient(mAmbientColour);
    if (!(elevation >= 0.0 && elevation < 1800.0) || double(ambient.red) + ambient.green + ambient.blue >= 1.2)
        return;
    const double heightFade = std::clamp(elevation > 300.0 ? (1800.0 - elevation) / 1500.0 : 1.0, 0.0, 1.0);
    const float root = std::sqrt(std::sqrt(ambient.blue));
    const double blueFade = std::clamp(1.0 - double(root), 0.0, 1.0);
    const double distantLevel = mBackgroundOptions->mDistantLightPollution.GetLevel();
    for (const auto& source : sBackgroundLH->GetDistantSources()) {
        if (!source->mOn.IsOnOrFading())
            continue;
        LightDomeCall call;
        call.rotationDegrees = source->GetUsableDirection() * kDegreesPerRadian;
        call.shade = source->GetUsableSize() * heightFade * blueFade - 1.0;
        call.level = distantLevel * source->mOn.GetLevel();
        call.offset = TCartesian(0.0, 0.0, -elevation * kMetresToAU);
        services.drawLightDome(scene, call);
    }
}

// ---- Commands and debug lines ----

void TBackgroundLayer::FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                         LStr255& outName)
{
    mBackgroundOptions->FindCommandStatus(mSituation, command, outEnabled, outUsesMark, outMark, outName);
    if (!outEnabled)
        mAmbientAudioOptions->FindCommandStatus(mSituation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TBackgroundLayer::ObeyCommand(int32_t command)
{
    return mBackgroundOptions->ObeyCommand(mSituation, command) ||
           mAmbientAudioOptions->ObeyCommand(mSituation, command);
}

void TBackgroundLayer::WriteDebugName()
{
    if (LayerDebugFloater* floater = GetLayerDebugFloater())
        floater->AddHeading(LStr255(int16_t(10010), int16_t(1)));
}

void TBackgroundLayer::WriteDebugInfo()
{
    TLayer::WriteDebugInfo();
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d", int(mSkyMagnitude));
    floater->AddLine(LStr255("Sky magnitude"), LStr255(text), false, kBlack);
    std::snprintf(text, sizeof text, "%.0f", mDrawMilliseconds);
    floater->AddLine(LStr255("Total ->"), LStr255(text), true, kBlack);
}
