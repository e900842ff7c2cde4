#include "selection/SelectionMenus.h"

#include "skyview/scene/SceneInfoPanel.h"

#include "astro/TFlowingTime.h"
#include "framework/product/TProduct.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TOptions.h"
#include "platform/quicktime/QuickDraw.h"
#include "foundation/text/ModifierKeys.h"
#include "guides/background/TBackgroundLayer.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <array>
#include <memory>

namespace {

constexpr int16_t kMenuTexts = 10044;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kCentreUndoItem = 8;
constexpr uint16_t kCheckMark = 18;

constexpr int32_t kSelectCommand = 1000;
constexpr int32_t kDeselectCommand = 1001;
constexpr int32_t kCentreCommand = 1003;
constexpr int32_t kConstellationCommand = 1004;
constexpr int32_t kCentreAndZoomCommand = 1005;
constexpr int32_t kShowInfoCommand = 1006;
constexpr int32_t kRiseCommand = 1025;
constexpr int32_t kTransitCommand = 1026;
constexpr int32_t kSetCommand = 1027;
constexpr int32_t kLayerSwitchCommand = 1060;
constexpr int32_t kHorizonCommand = 5001;
constexpr int32_t kDaylightCommand = 5002;
constexpr int32_t kEclipticCommand = 5040;
constexpr int32_t kSolarSystemCommand = 5204;
constexpr int32_t kStarsCommand = 5201;
constexpr int32_t kConstellationsCommand = 6011;
constexpr int32_t kLocalLightCommand = 5015;
constexpr int32_t kDistantLightCommand = 5016;

// The display switches the spot offers and a selection hands to the situation.
constexpr std::array<int32_t, 8> kDisplaySwitches = {kHorizonCommand, kDaylightCommand, kEclipticCommand,
                                                     kSolarSystemCommand, kStarsCommand, kConstellationsCommand,
                                                     kLocalLightCommand, kDistantLightCommand};

TSituation* SituationOf(LayerScene* scene)
{
    auto* sky = dynamic_cast<TScene*>(scene);
    return sky != nullptr ? sky->GetSituation() : nullptr;
}

// The text of the list item with its first "*" replaced by the name; an empty name takes the
// "*" and the blank before it away.
LStr255 WithName(int16_t item, const LString& name)
{
    LStr255 text(kMenuTexts, item);
    if (const uint8_t star = text.Find(LStr255("*")); star != 0) {
        if (name.Length() == 0 && star > 1 && text[uint8_t(star - 1)] == ' ')
            text.Replace(uint8_t(star - 1), 2, "", 0);
        else
            text.Replace(star, 1, name.Chars(), name.Length());
    }
    return text;
}

struct SwitchStatus {
    bool answered = false; // the options of the command exist and answered
    uint16_t mark = 0;
    LStr255 name;
};

SwitchStatus AskStatus(TSituation& situation, int32_t command)
{
    SwitchStatus status;
    bool enabled = false;
    bool usesMark = false;
    unsigned char name[256] = {};
    situation.GetCommandStatus(command, enabled, usesMark, status.mark, name);
    status.answered = enabled || usesMark || status.mark != 0 || name[0] != 0;
    status.name.AssignPString(name);
    return status;
}

void Append(std::vector<TContextualMenuItem>& ioItems, const LString& text, int32_t command, int32_t order,
            uint16_t mark = 0)
{
    TContextualMenuItem item;
    item.text = text;
    item.command = command;
    item.order = order;
    item.mark = mark;
    ioItems.push_back(item);
}

// The time to the object's rise, transit or set, as one undoable change; a time that the status
// leaves undefined keeps the time and beeps.
void JumpToEvent(const TSelection& object, TSituation& situation, int32_t command)
{
    SRiseTransitSet times;
    const int32_t status = object.ComputeRiseTransitSet(&situation, times, kObjectsOwnHorizon, false);
    bool defined = false;
    double when = 0.0;
    switch (command) {
    case kRiseCommand:
        defined = status == 0 || status == 4;
        when = times.rise;
        break;
    case kTransitCommand:
        defined = status == 0 || status == 2 || status == 4 || status == 5;
        when = times.transit;
        break;
    default:
        defined = status == 0 || status == 5;
        when = times.set;
        break;
    }
    if (!defined) {
        SysBeep(1);
        return;
    }
    TTime::PostSetTimeAction(&situation, when, false);
}

} // namespace

void AddSpotMenuItems(TSelection& spot, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems)
{
    AddSpotMenuItemsFor(spot, SituationOf(scene), ioItems);
}

void AddSpotMenuItemsFor(TSelection& spot, TSituation* situation, std::vector<TContextualMenuItem>& ioItems)
{
    LStr255 name;
    spot.GetLabelName(name, situation, false);
    Append(ioItems, WithName(2, name), kCentreCommand, 3000);
    const TProduct* product = GetProduct(false);
    const char edition = product != nullptr ? product->GetEditionLetter() : 'l';
    if (edition == 'k' || edition == 'i' || situation == nullptr)
        return;

    // The horizon and the daylight take their whole text from their options.
    if (edition != 'y')
        if (SwitchStatus horizon = AskStatus(*situation, kHorizonCommand); horizon.name.Length() > 0)
            Append(ioItems, horizon.name, kHorizonCommand, 5000);
    if (dynamic_cast<TBackgroundLayer*>(situation->FindLayerById(kBackgroundLayerID)) != nullptr)
        if (SwitchStatus daylight = AskStatus(*situation, kDaylightCommand); daylight.name.Length() > 0)
            Append(ioItems, daylight.name, kDaylightCommand, 5100);

    // The layer switches say which way they will go.
    struct Toggle {
        int32_t command;
        int16_t whenOn, whenOff;
        int32_t order;
    };
    const Toggle toggles[] = {
        {kEclipticCommand, 22, 21, 6000},
        {kSolarSystemCommand, 17, 16, 6100},
        {kStarsCommand, 24, 23, 6200},
        {kConstellationsCommand, 70, 71, 6300},
    };
    for (const Toggle& toggle : toggles) {
        const SwitchStatus status = AskStatus(*situation, toggle.command);
        if (!status.answered)
            continue;
        Append(ioItems, LStr255(kMenuTexts, status.mark == kCheckMark ? toggle.whenOn : toggle.whenOff),
               toggle.command, toggle.order);
    }
    // The light pollution switches carry their marks.
    if (SwitchStatus local = AskStatus(*situation, kLocalLightCommand); local.answered)
        Append(ioItems, LStr255(kMenuTexts, 25), kLocalLightCommand, 7000, local.mark);
    if (SwitchStatus distant = AskStatus(*situation, kDistantLightCommand); distant.answered)
        Append(ioItems, LStr255(kMenuTexts, 26), kDistantLightCommand, 7100, distant.mark);
}

void AddSelectionMenuItems(TSelection& object, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems, bool)
{
    auto* sky = dynamic_cast<TScene*>(scene);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    LStr255 name;
    object.GetLabelName(name, situation, false);
    const bool alive = situation == nullptr || object.IsAliveAt(situation);
    const TProduct* product = GetProduct(false);
    const char edition = product != nullptr ? product->GetEditionLetter() : 'l';

    // Centring, checked and greyed while the view tracks the object.
    const TSelection* tracked = sky != nullptr ? sky->GetTrackedObject() : nullptr;
    const bool isTracked = tracked != nullptr && tracked->IsEqual(object);
    Append(ioItems, WithName(2, name), kCentreCommand, 3000, isTracked ? kCheckMark : 0);
    ioItems.back().enabled = !isTracked && alive;
    // Centring and zooming to the object.
    Append(ioItems, WithName(5, name), kCentreAndZoomCommand, 3100);
    ioItems.back().enabled = alive;
    if (edition == 'i' || edition == 'k' || situation == nullptr || !object.IsObject())
        return;
    // The switch of the object's layer, named after its options.
    TLayer* layer = object.GetLayer(situation);
    if (TOptions* options = layer != nullptr ? layer->GetOptions() : nullptr) {
        LStr255 text(kMenuTexts, options->GetEnabled().GetState() ? 38 : 37);
        LStr255 optionsName;
        options->GetDisplayName(optionsName);
        text.ReplaceParameter(1, optionsName);
        Append(ioItems, text, kLayerSwitchCommand, 26000);
    }
}

bool ObeySelectionCommand(TSelection& object, LayerScene* scene, int32_t command)
{
    auto* sky = dynamic_cast<TScene*>(scene);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    if (situation == nullptr)
        return false;
    switch (command) {
    case kSelectCommand:
    case kDeselectCommand: {
        // Shift adds to the selection; the object already selected is taken out.
        const bool selected = situation->IsSelected(&object);
        situation->ChangeSelectionUndoable(&object, command == kDeselectCommand || selected,
                                           !IsShiftKeyDown() && !selected);
        return true;
    }
    case kConstellationCommand: {
        // The constellation holding the object becomes the selection (or leaves it).
        const auto& find = GetSceneServices().selectConstellationAt;
        TCartesian position;
        object.GetNativePosition(situation, position);
        std::unique_ptr<TSelection> constellation(find ? find(*sky, position) : nullptr);
        if (constellation != nullptr) {
            const bool selected = situation->IsSelected(constellation.get());
            situation->ChangeSelectionUndoable(constellation.get(), selected, !IsShiftKeyDown() && !selected);
        }
        return true;
    }
    case kCentreCommand:
        sky->CentreOnObject(object.Clone(), false, GetSceneCommandServices().preferences.centringLocks, false, true,
                            true, kUndoTexts, kCentreUndoItem);
        return true;
    case kCentreAndZoomCommand:
        sky->CentreOnObject(object.Clone(), true, true, false, true, true, kUndoTexts, kCentreUndoItem);
        return true;
    case kShowInfoCommand:
        // The sky view's own info panel shows (a copy of) the object and comes to the front.
        if (SceneInfoPanel* panel = sky->GetInfoPanel())
            panel->ShowSelection(&object, true);
        return true;
    case kRiseCommand:
    case kTransitCommand:
    case kSetCommand:
        JumpToEvent(object, *situation, command);
        return true;
    case kLayerSwitchCommand:
        if (TLayer* layer = object.GetLayer(situation); layer != nullptr && layer->GetOptions() != nullptr) {
            TOptions* options = layer->GetOptions();
            options->SetOnUndoable(situation, !options->GetEnabled().GetState());
        }
        return true;
    default:
        break;
    }
    for (int32_t display : kDisplaySwitches)
        if (command == display)
            return situation->DoCommand(command, nullptr);
    return false;
}

void InstallSelectionMenus()
{
    SelectionServices& services = GetSelectionServices();
    services.spotMenuItems = &AddSpotMenuItems;
    services.contextMenuItems = &AddSelectionMenuItems;
    services.obeyCommand = &ObeySelectionCommand;
}

void RemoveSelectionMenus()
{
    SelectionServices& services = GetSelectionServices();
    services.spotMenuItems = nullptr;
    services.contextMenuItems = nullptr;
    services.obeyCommand = nullptr;
}
