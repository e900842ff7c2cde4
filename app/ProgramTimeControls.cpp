// The time and tool controls' wiring.
#include "app/ProgramTimeControls.h"

#include "app/TPreferenceParticipants.h"
#include "app/TXApplication.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/shell/ShellWindowProcs.h"
#include "skyview/scene/TSceneTimeLink.h"
#include "skyview/scene/TTools.h"
#include "timeloc/timestep/TimeUnits.h"
#include "timeloc/timewindows/TJulianDialog.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

namespace {

// Where the Julian-date dialog's place is kept in the preferences.
constexpr int16_t kPlacementKeys = 10071;
constexpr int16_t kJulianDialogPlacement = 9;

void ChooseTool(int16_t tool)
{
    TTools::GetTools().SetTool(uint8_t(tool));
}

} // namespace

void InstallTimeControls(TXApplication& application)
{
    SetToolChooser(ChooseTool);
    // The windows' linked time (the time menu's shared time) switches the sky views' situations.
    SetTimeLinkHost(&TSceneTimeLink::Get());
    application.Neighbours().selectPreviousTool = [] { TTools::GetTools().PreviousTool(); };
    application.Neighbours().selectNextTool = [] { TTools::GetTools().NextTool(); };
    GetTimeToolbarServices().playSound = [](int16_t soundId) { TXApplication::PlaySoundResource(soundId); };
    // The time units and the zoom levels travel with every preference list applied or written;
    // a factory reset puts the built-in lists back.
    SPreferenceParticipant& lists = application.GetPreferenceHub().GetParticipants().Slot(EPreferenceSlot::ToolBarControls);
    lists.read = [](const TValueList& preferences) {
        LoadTimeUnits(&preferences);
        LoadZoomLevels(preferences);
        gJulianDialogPlacement.ReadValue(preferences, kPlacementKeys, kJulianDialogPlacement);
    };
    lists.write = [](TValueList& preferences) {
        SaveTimeUnits(&preferences);
        SaveZoomLevels(preferences);
        gJulianDialogPlacement.WriteValue(preferences, kPlacementKeys, kJulianDialogPlacement);
    };
    lists.reset = [](bool) {
        gTimeUnitList.clear();
        gZoomLevels.clear();
        gShowEquipmentInFieldMenu = true;
        gJulianDialogPlacement = WindowPlacement();
        const TValueList none;
        LoadTimeUnits(&none);
        LoadZoomLevels(none);
    };
}

void RemoveTimeControls()
{
    SetToolChooser(nullptr);
    SetTimeLinkHost(nullptr);
    GetTimeToolbarServices().playSound = nullptr;
}
