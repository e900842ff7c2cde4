// The planet layer's frame: the body pass into a depth-sorted draw list with the frame's name
// lists (Calculate), the body the observer stands on drawn early without OpenGL
// (DrawBodyUnderfoot), and the drawing far to near (Draw).
#include "solarsystem/layer/TPlanetLayer.h"

#include "bodies/dynamic/THorizonSettings.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "framework/draw/TFontFace.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "layers/scene/LayerScene.h"
#include "math/TCartesian.h"
#include "math/TTimer.h"
#include "render/labels/TNameList.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TDrawList.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// The list of each kind of body and the kind number the list carries (its category).
enum : int32_t { kPlanetList = 0, kCometList, kAsteroidList, kSatelliteList, kMissionList };
constexpr int32_t kHorizonStyleDrawnEarly = 2;

TPlanetLayer::HorizonStyleSource& HorizonStyle()
{
    static TPlanetLayer::HorizonStyleSource sSource;
    return sSource;
}

int32_t ListOfKind(int32_t kind)
{
    switch (kind) {
    case kCometKind: return kCometList;
    case kAsteroidKind: return kAsteroidList;
    case kSatelliteKind: return kSatelliteList;
    case kMissionKind: return kMissionList;
    default: return kPlanetList;
    }
}

int16_t ToInt16(float value)
{
    if (std::isnan(value))
        return 0;
    return int16_t(std::clamp(std::floor(value), -32768.0f, 32767.0f));
}

TLabelFace LabelFaceOf(const TFontFace& font)
{
    return TLabelFace(font.GetNameRef().ToStdString().c_str(), int16_t(std::clamp(font.GetSize(), 1, 32767)),
                      int16_t(font.GetStyle()));
}

} // namespace

void TPlanetLayer::SetHorizonStyleSource(HorizonStyleSource source)
{
    HorizonStyle() = std::move(source);
}

SWindowExtent TPlanetLayer::MakeWindowExtent(const FRect& view)
{
    SWindowExtent extent;
    extent.top = ToInt16(view.top);
    extent.left = ToInt16(view.left);
    extent.bottom = ToInt16(view.bottom);
    extent.right = ToInt16(view.right);
    const int32_t height = int32_t(extent.bottom) - extent.top;
    const int32_t width = int32_t(extent.right) - extent.left;
    // Halves rounded down, as integer division of the non-negative sizes.
    extent.centreV = int16_t(extent.top + std::max(height, 0) / 2);
    extent.centreH = int16_t(extent.left + std::max(width, 0) / 2);
    extent.margin = int16_t(std::max(std::max(width, 0) / 2, std::max(height, 0) / 2));
    return extent;
}

TLabelOptions& TPlanetLayer::OptionsOfList(int32_t list) const
{
    switch (list) {
    case kCometList: return *mCometOptions;
    case kAsteroidList: return *mAsteroidOptions;
    case kSatelliteList: return *mSatelliteOptions;
    case kMissionList: return *mSpaceMissionOptions;
    default: return *mPlanetOptions;
    }
}

TNameList* TPlanetLayer::GetNameList(int32_t kind) const
{
    return mNameLists[ListOfKind(kind)].get();
}

int32_t TPlanetLayer::GetNameListCategory(int32_t kind)
{
    return ListOfKind(kind) + 1;
}

void TPlanetLayer::MakeNameLists()
{
    const SPlanetHandlerSettings& settings = GetHandlerSettings();
    const int32_t capacities[kNameListCount] = {settings.planetLabelCapacity, settings.cometLabelCapacity,
                                                settings.asteroidLabelCapacity, settings.satelliteLabelCapacity,
                                                settings.missionLabelCapacity};
    for (int32_t list = 0; list < kNameListCount; ++list) {
        const TLabelOptions& options = OptionsOfList(list);
        mNameLists[list] = std::make_unique<TNameList>(capacities[list], LabelFaceOf(options.GetFontFace()),
                                                       options.GetLabelColour(), true, GetID(), list + 1);
    }
    for (auto& list : mNameLists)
        list->SetDrawnOnRequest();
}

void TPlanetLayer::HandNameListsToScene(LayerScene* scene)
{
    // Planets, comets, satellites, asteroids, space missions.
    for (int32_t list : {kPlanetList, kCometList, kSatelliteList, kAsteroidList, kMissionList}) {
        const TLabelOptions& options = OptionsOfList(list);
        const double scale =
            options.GetEnabled().GetLevel() * options.GetBrightness() * options.GetLabelsSwitch().GetLevel();
        if (scene != nullptr && mNameLists[list] != nullptr)
            scene->AddNameList(mNameLists[list].release(), scale);
        mNameLists[list].reset();
    }
}

void TPlanetLayer::NoteOrbitParentsAndDrawnBodies()
{
    mOrbitParents.clear();
    mDrawnBodies.clear();
    if (mAllBodies != nullptr)
        for (int32_t index = 1; index <= mAllBodies->GetCount(); ++index)
            if (TDynamicPlanet* body = (*mAllBodies)[index]; body != nullptr && HasShownChildOrbit(*body))
                mOrbitParents.push_back(body);
    for (int32_t index = 0; index < mDrawList->GetCount(); ++index)
        if (auto* entry = dynamic_cast<TPlanetToDraw*>(&mDrawList->GetAt(index)))
            mDrawnBodies.insert(entry->GetBody());
}

void TPlanetLayer::Calculate(LayerScene* scene, const TRect32&, bool fast)
{
    const TTimer total;
    mCalculatingTime = mDrawingTime = mTotalTime = 0.0;
    SetScene(scene, fast);
    for (auto& list : mNameLists)
        list.reset(); // a list left by a frame that failed
    mDrawList.reset();
    if (scene != nullptr && scene->IsCollectingNames())
        MakeNameLists();
    mDrawList = std::make_unique<TDrawList>();

    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TCartesian observer;
    if (situation != nullptr && situation->GetLocation() != nullptr)
        situation->GetLocation()->GetPosition(kFrameOfDate, observer);
    const TTimer calculation;
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootBody() : nullptr;
    if (root != nullptr && bodyScene != nullptr) {
        FRect view{};
        bodyScene->GetViewRect(view);
        root->PrepareFrame(*bodyScene, observer, MakeWindowExtent(view), fast, *mDrawList);
    }
    mDrawList->Sort();
    NoteOrbitParentsAndDrawnBodies();
    HandNameListsToScene(scene);
    mCalculatingTime = calculation.ElapsedMilliseconds();
    mTotalTime = total.ElapsedMilliseconds();
}

void TPlanetLayer::DrawOrbitsOfUndrawnParents(TBodyScene& scene)
{
    for (TDynamicPlanet* parent : mOrbitParents) {
        if (mDrawnBodies.count(parent) != 0)
            continue; // its entry draws them around itself
        PrepareChildOrbits(*parent, scene);
        DrawChildOrbits(*parent, scene, 1);
        DrawChildOrbits(*parent, scene, 2);
    }
}

void TPlanetLayer::Draw(LayerScene* scene, const TRect32& area, bool fast)
{
    const TTimer drawing;
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    if (mDrawList != nullptr && scene != nullptr && bodyScene != nullptr) {
        SetScene(scene, fast);
        UseLabelFont(scene->GetDrawingScale());
        mGlareRect = FRect{};
        DrawOrbitsOfUndrawnParents(*bodyScene);
        mOrbitParents.clear();
        mDrawnBodies.clear();
        for (int32_t index = 0; index < mDrawList->GetCount(); ++index)
            mDrawList->GetAt(index).Draw(*bodyScene, *scene, fast, area);
        mDrawList.reset();
        if (GetHandlerSettings().labelsOnTop)
            scene->DrawNameListsOfLayer(GetID());
    }
    mDrawList.reset();
    mOrbitParents.clear();
    mDrawnBodies.clear();
    mDrawingTime = drawing.ElapsedMilliseconds();
    mTotalTime += mDrawingTime;
}

void TPlanetLayer::DrawBodyUnderfoot(LayerScene* scene, const TRect32& area, bool fast)
{
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    if (mDrawList == nullptr || bodyScene == nullptr)
        return;
    const HorizonStyleSource& source = HorizonStyle();
    const THorizonSettings* horizon = GetHorizonSettings();
    const int32_t style = source ? source(mSituation) : horizon != nullptr ? horizon->GetHorizonStyle() : -1;
    if (style != kHorizonStyleDrawnEarly)
        return;
    for (int32_t index = 0; index < mDrawList->GetCount(); ++index) {
        auto* entry = dynamic_cast<TPlanetToDraw*>(&mDrawList->GetAt(index));
        if (entry == nullptr || entry->GetBody() == nullptr || !entry->GetBody()->IsObserverNearSurface())
            continue;
        std::unique_ptr<TDrawListObject> underfoot = mDrawList->Remove(index);
        underfoot->Draw(*bodyScene, *scene, fast, area);
        return; // one a frame
    }
}
