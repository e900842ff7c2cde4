// The time and tool controls' wiring.
#include "app/ProgramTimeControls.h"

#include "app/TPreferenceParticipants.h"
#include "app/TXApplication.h"
#include "astro/location/TLocation.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/shell/ShellWindowProcs.h"
#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneTimeLink.h"
#include "skyview/scene/TTools.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timestep/TTimeUnitDialog.h"
#include "timeloc/timestep/TimeUnits.h"
#include "timeloc/timeview/TEditTimeView.h"
#include "timeloc/timeview/TTimePopupHelper.h"
#include "timeloc/timewindows/TJulianDialog.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

namespace {

// The application's remembered window places (items of list 10071, from 5 on) that the
// Julian-date dialog and the time-unit dialogs use.
constexpr int16_t kFirstPlacementItem = 5;
constexpr int16_t kJulianDialogPlacement = 9;
constexpr int16_t kTimeUnitDialogPlacement = 15;

// The body the observer stands on, drawn more than this many pixels across, is dragged with the
// location tool by the automatic tool.
constexpr float kLargeOwnBodyPixels = 100.0f;

void ChooseTool(int16_t tool)
{
    TTools::GetTools().SetTool(uint8_t(tool));
}

bool IsOwnBodyDrawnLarge(TScene& scene, TSelection& object)
{
    const int32_t body = GetSelectedBodyIdentifier(&object);
    TSituation* situation = scene.GetSituation();
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    if (body == 0 || location == nullptr || location->GetBodyID() != body)
        return false;
    FPoint point;
    float radius = 0.0f;
    return object.GetScreenPosition(&scene, point, radius) && 2.0f * radius > kLargeOwnBodyPixels;
}

} // namespace

void InstallTimeControls(TXApplication& application)
{
    SetToolChooser(ChooseTool);
    // The automatic tool turns the ground underfoot when the observer's own body is drawn large.
    GetToolStateServices().isLargeObserverBody = IsOwnBodyDrawnLarge;
    // The windows' linked time (the time menu's shared time) switches the sky views' situations.
    SetTimeLinkHost(&TSceneTimeLink::Get());
    auto& places = application.GetPreferenceHub().mWindowPlacements;
    SetJulianDialogPlacementStore(&places[kJulianDialogPlacement - kFirstPlacementItem]);
    SetTimeUnitDialogPlacementStore(&places[kTimeUnitDialogPlacement - kFirstPlacementItem]);
    application.Neighbours().selectPreviousTool = [] { TTools::GetTools().PreviousTool(); };
    application.Neighbours().selectNextTool = [] { TTools::GetTools().NextTool(); };
    GetTimeToolbarServices().playSound = [](int16_t soundId) { TXApplication::PlaySoundResource(soundId); };
    // The date and time view's button: now, the Julian date, the shared time and the Sun's and
    // the Moon's rise, transit and set.
    GetTimeViewServices().showTimeMenu = TTimePopupHelper::ShowFor;
    // The time units and the zoom levels travel with every preference list applied or written;
    // a factory reset puts the built-in lists back. (The dialogs' places are the application's
    // window records, which it reads and writes itself.)
    SPreferenceParticipant& lists = application.GetPreferenceHub().GetParticipants().Slot(EPreferenceSlot::ToolBarControls);
    lists.read = [](const TValueList& preferences) {
        LoadTimeUnits(&preferences);
        LoadZoomLevels(preferences);
    };
    lists.write = [](TValueList& preferences) {
        SaveTimeUnits(&preferences);
        SaveZoomLevels(preferences);
    };
    lists.reset = [](bool) {
        gTimeUnitList.clear();
        gZoomLevels.clear();
        gShowEquipmentInFieldMenu = true;
        const TValueList none;
        LoadTimeUnits(&none);
        LoadZoomLevels(none);
    };
}

void RemoveTimeControls()
{
    SetToolChooser(nullptr);
    GetToolStateServices().isLargeObserverBody = nullptr;
    SetTimeLinkHost(nullptr);
    SetJulianDialogPlacementStore(nullptr);
    SetTimeUnitDialogPlacementStore(nullptr);
    GetTimeToolbarServices().playSound = nullptr;
    GetTimeViewServices().showTimeMenu = nullptr;
}
