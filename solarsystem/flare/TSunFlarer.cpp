#include "solarsystem/flare/TSunFlarer.h"

#include "bodies/draw/BodyScene.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/Files.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "render/texture/TMipMappedTiledImageArray.h"
#include "render/texture/TTexture.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/options/TOptions.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/options/TPlanetOptions.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int16_t kFileNames = 10042;
constexpr int16_t kImageFolderItem = 5;
constexpr int16_t kGlowListItem = 7;
constexpr int16_t kFlareListItem = 25;
constexpr int16_t kKeyItem = 26;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Beyond this distance from the Sun (AU) there is no flare.
constexpr double kFlareReach = 70.0;
// An observer up to this height (metres) stands on the body's surface: its horizon hides the Sun.
constexpr double kSurfaceHeight = 200000.0;

std::string Resource(int16_t item)
{
    LStr255 text(kFileNames, item);
    return std::string(text.Chars(), text.Length());
}

std::string ProgramImageFolder()
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 dataPath;
    GetDataFolder(volume, folderId, dataPath);
    std::string data(dataPath.Chars(), dataPath.Length());
    if (data.empty())
        return data;
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    return data + "/" + Resource(kImageFolderItem);
}

} // namespace

double LensFlareBrightness(const SLensFlareView& view)
{
    if (!view.flareOn || view.glareMode == 1 || (view.glareMode == 3 && !view.skyLimited))
        return 0.0;
    if (!view.optionsOn || !(view.optionsLevel > 0.0) || !view.sunInView || !(view.sunPixelRadius <= 20.0))
        return 0.0;
    if (!(view.fieldWidth >= 10.0 * kRadiansPerDegree) || !(view.observerDistance <= kFlareReach))
        return 0.0;
    return 1.0 - std::clamp(view.observerDistance / kFlareReach, 0.0, 1.0);
}

namespace {

// Whether the body the observer stands on, or any planet or moon in or near the window whose
// shadow holds the observer, keeps the Sun from the eye.
bool IsSunHidden(TBodyScene& scene, TDynamicPlanet& sun, TBodyObserver& observer, TArray<TDynamicPlanet*>* bodies)
{
    TCartesian eye;
    SubtractVectors(eye, sun.GetAbsolutePosition(), sun.GetObserverVector());
    TCartesian toSun;
    SubtractVectors(toSun, sun.GetAbsolutePosition(), eye);
    if (const int32_t home = observer.GetBodyID(); home != 0 && home != kSunIdentifier) {
        if (TDynamicPlanet* ground = sun.FindDynamicByID(home)) {
            const TStaticPlanet* description = ground->GetDescription();
            if (description != nullptr && description->GetKind() != kBodySun) {
                if (observer.GetElevation() <= kSurfaceHeight) {
                    // Below the horizon: the Sun lies on the far side of the plane through the eye
                    // square to the body's vertical.
                    TCartesian up;
                    SubtractVectors(up, eye, ground->GetAbsolutePosition());
                    if (up.x * toSun.x + up.y * toSun.y + up.z * toSun.z < 0.0)
                        return true;
                } else {
                    ground->PrepareForScene(scene);
                    TCartesian hit;
                    if (ground->IntersectRay(eye, toSun, hit, false, false, true))
                        return true;
                }
            }
        }
    }
    if (bodies == nullptr)
        return false;
    for (int32_t i = 1; i <= bodies->GetCount(); ++i) {
        TDynamicPlanet* body = (*bodies)[i];
        const TStaticPlanet* description = body != nullptr ? body->GetDescription() : nullptr;
        if (description == nullptr || (description->GetKind() != 1 && description->GetKind() != 3))
            continue;
        FPoint point;
        if (!body->IsOnScreen(scene, point))
            continue;
        double darkness = 0.0;
        if (body->GetShadowFactor(darkness, eye))
            return true;
    }
    return false;
}

} // namespace

void DrawSceneLensFlare(TScene& scene)
{
    auto* flarer = dynamic_cast<TSunFlarer*>(GetBodyServices().lensFlarer);
    TSituation* situation = scene.GetSituation();
    auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr;
    if (flarer == nullptr || layer == nullptr || scene.FindOpenGLDrawer() == nullptr || scene.IsPrinting())
        return;
    TArray<TDynamicPlanet*>* bodies = layer->GetAllBodies();
    TDynamicPlanet* sun = nullptr;
    for (int32_t i = 1; bodies != nullptr && i <= bodies->GetCount() && sun == nullptr; ++i)
        if ((*bodies)[i] != nullptr && (*bodies)[i]->GetIdentifier() == kSunIdentifier)
            sun = (*bodies)[i];
    TBodySituation* bodySituation = sun != nullptr ? sun->GetSituation() : nullptr;
    TBodyObserver* observer = bodySituation != nullptr ? bodySituation->GetObserver() : nullptr;
    if (observer == nullptr)
        return;

    SLensFlareView view;
    const SPlanetHandlerSettings& settings = layer->GetHandlerSettings();
    view.flareOn = settings.lensFlare;
    view.glareMode = settings.glowMode;
    view.skyLimited = scene.GetSkyLimitingMagnitude() != kNoSkyLimit;
    const TPlanetOptions* options = layer->GetPlanetOptions();
    view.optionsOn = options != nullptr && options->IsOn();
    view.optionsLevel = options != nullptr ? options->GetEnabled().GetLevel() * options->GetBrightness() : 0.0;
    FPoint sunPoint;
    view.sunInView = sun->IsOnScreen(scene, sunPoint);
    view.sunPixelRadius = sun->GetPixelRadius();
    double height = 0.0;
    scene.GetProjector().GetFieldOfView(view.fieldWidth, height, false);
    TCartesian eye;
    observer->GetPosition(eye);
    view.observerDistance = eye.Length();
    const double brightness = LensFlareBrightness(view);
    if (!(brightness > 0.0) || IsSunHidden(scene, *sun, *observer, bodies))
        return;
    flarer->DrawFlare(scene, sunPoint, brightness, view.optionsLevel);
}

double PlanetOptionsLevel(TBodyScene& scene)
{
    auto* sky = dynamic_cast<TScene*>(&scene);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    auto* layer = situation != nullptr ? dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer()) : nullptr;
    if (layer == nullptr)
        return 1.0;
    const TPlanetOptions* options = layer->GetPlanetOptions();
    return options != nullptr ? options->GetEnabled().GetLevel() * options->GetBrightness() : 0.0;
}

void ReadFlareList(const std::string& path, std::vector<std::unique_ptr<TFlareImage>>& outImages)
{
    outImages.clear();
    std::error_code error;
    // Only a plain file is read: reading a missing one would make it.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return;
    FSSpec spec{};
    if (FSMakeFSSpecFromCString(0, 0, path.c_str(), &spec) != noErr)
        return;
    std::unique_ptr<TValueList> list;
    try {
        list.reset(TValueList::NewFromFile(spec, false));
    } catch (...) {
        std::fprintf(stderr, "The flare list %s cannot be read.\n", path.c_str());
        return;
    }
    if (!list)
        return;
    const std::string key = Resource(kKeyItem);
    for (int index = 0; index < TSunFlarer::kMaxImages; ++index) {
        LStr255 value;
        if (!list->GetString(LStr255((key + std::to_string(index)).c_str()), value) || value.Length() == 0)
            break;
        outImages.push_back(std::make_unique<TFlareImage>(std::string(value.Chars(), value.Length())));
    }
}

void TSunFlarer::LoadImages(const std::string& folder)
{
    const std::string images = folder.empty() ? ProgramImageFolder() : folder;
    mLoaded = true;
    mFlareImages.clear();
    mGlowImages.clear();
    if (images.empty())
        return;
    ReadFlareList(images + "/" + Resource(kFlareListItem), mFlareImages);
    ReadFlareList(images + "/" + Resource(kGlowListItem), mGlowImages);
}

void TSunFlarer::Draw(TBodyScene& scene, const FPoint& sunPoint, double intensity, double distance)
{
    if (!mLoaded)
        LoadImages();
    if (!(distance != 0.0) || !std::isfinite(distance))
        return;
    const double pixelsPerRadian = scene.GetProjector().GetScale();
    const double level = PlanetOptionsLevel(scene);
    for (const auto& image : mGlowImages) {
        const double scale = image->mScale * 10.0 * kRadiansPerDegree * pixelsPerRadian / (256.0 * distance);
        image->Draw(scene, sunPoint, scale, intensity, level);
    }
}

void TSunFlarer::DrawFlare(TBodyScene& scene, const FPoint& sunPoint, double brightness, double level)
{
    if (!mLoaded)
        LoadImages();
    for (const auto& image : mFlareImages)
        image->Draw(scene, sunPoint, -1.0, brightness, level);
}

void TSunFlarer::DrawImage(TBodyScene& scene, const FPoint& centre, double size, const std::string& name,
                           double intensity, bool additive)
{
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    const double level = PlanetOptionsLevel(scene);
    if (drawer == nullptr || !(size > 0.0) || !(level > 0.0) || !std::isfinite(level))
        return;
    TTexture* texture = FindMipMappedTexture(LStr255(name.substr(0, 255).c_str()), 2.0 * size);
    if (texture == nullptr || texture->mTextureName == 0)
        return;
    double brightness = intensity;
    if (additive) {
        const RGBColor sky = scene.GetSkyBackgroundColour();
        brightness *= std::clamp((sky.green + double(sky.blue)) / (2.0 * 65535.0), 0.3, 1.0);
    }
    drawer->SetDrawMode(3);
    // Through the drawer, so that its remembered binding and texturing stay true.
    drawer->BindTexture(texture->mTextureName, false);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    glColor4d(brightness * level, brightness * level, brightness * level, level);
    glBegin(GL_QUADS);
    glTexCoord2d(0.0, 0.0);
    glVertex2d(centre.h - size, centre.v - size);
    glTexCoord2d(0.0, 1.0);
    glVertex2d(centre.h - size, centre.v + size);
    glTexCoord2d(1.0, 1.0);
    glVertex2d(centre.h + size, centre.v + size);
    glTexCoord2d(1.0, 0.0);
    glVertex2d(centre.h + size, centre.v - size);
    glEnd();
    glColor4fv(current);
    drawer->DisableTexturing();
}
