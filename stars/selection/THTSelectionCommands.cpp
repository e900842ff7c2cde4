// The bright-star selection's context-menu entries and commands: going beside the star in space
// (1010) and printing a chart centred on it (1066).

#include "stars/selection/THTSelection.h"

#include "astro/TLocalizer.h"
#include "astro/location/TStationaryLocation.h"
#include "framework/product/TProduct.h"
#include "framework/shell/LDocument.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "layers/selection/TMenuBuilderMixin.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int16_t kMenuTexts = 10044;
constexpr int32_t kGoBesideCommand = 1010;
constexpr int32_t kPrintChartCommand = 1066;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kFieldOfViewUndoItem = 6;
constexpr int16_t kLocationUndoItem = 68;
constexpr int16_t kCentreUndoItem = 8;
constexpr double kAUPerLightYear = 63239.73489695299;
constexpr double kLeastExtraAU = 0.3 * kAUPerLightYear;
constexpr double kMostExtraAU = 50.0 * kAUPerLightYear;
constexpr double kLatitudeStep = 1.0 / 600.0;

TContextualMenuItem Entry(int16_t item, int32_t command, int32_t order)
{
    TContextualMenuItem entry;
    entry.text = LStr255(kMenuTexts, item);
    entry.command = command;
    entry.order = order;
    return entry;
}

} // namespace

TCartesian THTSelection::PlaceBesideStar(const TCartesian& starAU)
{
    TPolar place(starAU);
    place.radius += std::clamp(0.01 * place.radius, kLeastExtraAU, kMostExtraAU);
    place.latitude += place.latitude > 0.0 ? -kLatitudeStep : kLatitudeStep;
    return TCartesian(place);
}

void THTSelection::AddContextMenuItems(LayerScene* scene, const FPoint& point,
    std::vector<TContextualMenuItem>& ioItems, bool flag)
{
    TSelection::AddContextMenuItems(scene, point, ioItems, flag);
    const TProduct* product = GetProduct(false);
    const bool ardent = product != nullptr && product->GetEditionLetter() == 'k';
    double lightYears = 0.0;
    if (!ardent && mRecord.HasParallax() && mRecord.GetDistance(lightYears))
        ioItems.push_back(Entry(12, kGoBesideCommand, 3200));
    ioItems.push_back(Entry(79, kPrintChartCommand, 6000));
}

bool THTSelection::ObeyCommand(LayerScene* scene, int32_t command)
{
    switch (command) {
    case kGoBesideCommand:
        GoToObject(dynamic_cast<TScene*>(scene));
        return true;
    case kPrintChartCommand: {
        auto* sky = dynamic_cast<TScene*>(scene);
        LWindow* window = sky != nullptr ? sky->GetOwnerWindow() : nullptr;
        if (window == nullptr || !GetWindowEnvironment().IsSkyWindow(window))
            return true;
        sky->CentreOnObject(Clone(), false, GetSceneCommandServices().preferences.centringLocks, false, false, true,
            kUndoTexts, kCentreUndoItem);
        sky->StopTracking();
        // The window passes the print on to its document.
        window->DispatchCommand(cmd_Print, nullptr);
        return true;
    }
    default:
        return TSelection::ObeyCommand(scene, command);
    }
}

void THTSelection::GoToObject(void* context)
{
    auto* sky = static_cast<TScene*>(context);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    TProjector* projector = sky != nullptr ? sky->GetProjectorPointer() : nullptr;
    TCartesian star;
    if (situation == nullptr || projector == nullptr || !mRecord.GetPosition(star))
        return;
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, false);
    sky->SetFieldOfViewUndoable(-1.0, -1.0, width, height, kUndoTexts, kFieldOfViewUndoItem);

    auto location = std::make_unique<TStationaryLocation>();
    location->SetPosition(kFrameJ2000, PlaceBesideStar(star));
    location->SetReferencePoint(kFrameJ2000, star);
    // A ship leaves its mode for the move and takes it up again at the end.
    if (situation->IsSpaceshipMode()) {
        situation->SetSpaceshipReentryPending(true);
        situation->SetSpaceshipMode(false, false);
    }
    situation->ApplyLocation(location.release(), true, true, this, true, true, kUndoTexts, kLocationUndoItem);
}
