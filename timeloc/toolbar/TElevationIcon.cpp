#include "timeloc/toolbar/TElevationIcon.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSpotSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/SkyInputWiring.h"
#include "timeloc/toolbar/TimeToolbarServices.h"

#include <memory>

namespace {

constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kElevationKey = 10;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr int16_t kHeightUndo = 5;

// The location's values, the elevation among them (10089/10, fixed with 18 decimals). The whole
// location goes into the undo step: a location away from a body keeps its distance in its
// position, not under the elevation's key.
std::unique_ptr<TValueList> LocationList(TLocation& location)
{
    auto list = std::make_unique<TValueList>(true, 2);
    location.WriteToValueList(*list);
    list->SetDoubleRes(kLocationKeys, kElevationKey, location.GetElevation(), 1, 18, false);
    return list;
}

} // namespace

TElevationIcon::TElevationIcon(LStream* stream) : TScenePushButton(stream)
{
    const TProduct* product = GetProduct(true);
    mHighestElevation = product != nullptr ? product->GetMaxObserverDistance() : kDefaultHighestElevation;
    mRaises = GetUserValue() == 1;
}

LRegisteredObject* TElevationIcon::CreateFromStream(LStream* stream)
{
    return new TElevationIcon(stream);
}

TElevationIcon::~TElevationIcon() = default;

int16_t TElevationIcon::PressSound(bool raises, bool alt)
{
    if (raises)
        return alt ? 9017 : 9018;
    return alt ? 9020 : 9019;
}

void TElevationIcon::OnTrackingStarted()
{
    TScene* scene = GetButtonScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation == nullptr || situation->GetLocation() == nullptr)
        return;
    mElevationAtPress = situation->GetLocation()->GetElevation();
    mValuesAtPress = LocationList(*situation->GetLocation());
    PlayToolbarSound(PressSound(mRaises, IsOptionKeyDown()));
}

void TElevationIcon::PerformAction()
{
    if (TScene* scene = GetButtonScene())
        StepObserverElevation(*scene, mRaises);
}

void TElevationIcon::OnTrackingFinished()
{
    TScene* scene = GetButtonScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation == nullptr || situation->GetLocation() == nullptr)
        return;
    situation->BroadcastMessage(msg_ElevationChangeEnded, 0, nullptr);

    // The location rebuilt from itself, the view turned back to where it looked (unless it
    // follows an object): applied at once, the undo step comes below.
    std::unique_ptr<TSpotSelection> spot;
    TProjector* projector = scene->GetProjectorPointer();
    if (scene->GetTrackedObject() == nullptr && projector != nullptr) {
        TPolar direction;
        projector->GetDirection(direction);
        direction.radius = 1.0;
        spot = std::make_unique<TSpotSelection>(direction, situation->GetLocalizer().GetOrientationFrame(), -1.0, -1.0);
    }
    situation->ApplyLocation(situation->GetLocation()->Clone(), false, false, spot.get(), spot != nullptr, false, 0, 0);
    spot.reset();

    TLocation* location = situation->GetLocation();
    if (location == nullptr)
        return;
    std::unique_ptr<TValueList> before = std::move(mValuesAtPress);
    if (!before) {
        before = std::make_unique<TValueList>(true, 2);
        before->SetDoubleRes(kLocationKeys, kElevationKey, mElevationAtPress, 1, 18, false);
    }
    situation->PostAction(new TValueListAction(std::move(before), LocationList(*location), *situation,
                                               LStr255(kUndoTexts, kHeightUndo), LStr255(kRedoTexts, kHeightUndo),
                                               true));
}
