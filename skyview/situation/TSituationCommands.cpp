// The situation as a commander: the status and the carrying out of menu commands walk its layers,
// then its own options, then its own table, then the supercommander.

#include "skyview/situation/TSituation.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLayer.h"
#include "platform/powerplant/LException.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/TOptionsList.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/LBroadcaster.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TDefaultViewOptionsCompletion.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr CommandT cmd_LocationDialog = 4002;
constexpr CommandT cmd_GoToDialog = 4015;
constexpr CommandT cmd_PassedOn4020 = 4020;
constexpr CommandT cmd_BodyCentre = 4024;
constexpr CommandT cmd_DefaultSettings = 4501;
constexpr CommandT cmd_SaveSettingsFile = 4503;
constexpr CommandT cmd_PassedOn4504 = 4504;
constexpr CommandT cmd_SettingsFileMenu = 4505;
constexpr CommandT cmd_ChooseSettingsFile = 4506;
constexpr CommandT cmd_DefaultViewSettings = 4507;
constexpr CommandT cmd_FirstSettingsFile = 4701;
constexpr CommandT cmd_LastSettingsFile = 4749;
constexpr CommandT cmd_PassedOn4804 = 4804;
constexpr CommandT cmd_FirstOrientation = 4805;
constexpr CommandT cmd_LastOrientation = 4809;
constexpr CommandT cmd_PassedOn4903 = 4903;
constexpr CommandT cmd_CloseSlides = 5075;
constexpr CommandT cmd_HideOrbitsAndPaths = 5090;
constexpr CommandT cmd_ClearSelection = 5091;
constexpr CommandT cmd_AllLabels = 5110;
constexpr CommandT cmd_PassedOn5112 = 5112;
constexpr CommandT cmd_StarLabels = 5121;

constexpr int16_t kGoToDialogView = 3063;
constexpr int16_t kBaseLocationDialogView = 32767;
constexpr uint16_t kCheck = 18;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kSettingsTexts = 49;
constexpr int16_t kLabelsTexts = 55;
constexpr int16_t kSelectionTexts = 64;
constexpr int16_t kPathsTexts = 73;
constexpr int16_t kMenuTexts = 10175;
constexpr int16_t kHideAllLabels = 15;
constexpr int16_t kShowAllLabels = 16;
constexpr int16_t kSituationKeys = 10087;
constexpr int16_t kHidePathsKey = 15;
constexpr int16_t kClearSelectionKey = 16;
constexpr int16_t kPathSettingsKey = 17;
constexpr int16_t kOptionsKeys = 10091;
constexpr int16_t kPresentKey = 3;
constexpr int16_t kLabelKeys = 10097;
constexpr int16_t kLabelsShownKey = 6;
constexpr int32_t kAnyBodyKind = 2147483646;
constexpr double kBodyCentreElevation = -1e25;
constexpr int32_t kSnapshotGrowth = 1000;
constexpr int32_t kSnapshotVersion = 33;

void CopyName(const LStr255& from, unsigned char* to)
{
    if (to != nullptr)
        std::memcpy(to, from.ConstTextPtr(), size_t(from.Length()) + 1);
}

bool IsSettingsFileCommand(CommandT command)
{
    return command >= cmd_FirstSettingsFile && command <= cmd_LastSettingsFile;
}

bool IsOrientationCommand(CommandT command)
{
    return command >= cmd_FirstOrientation && command <= cmd_LastOrientation;
}

// The settings-file menu holds more than its one fixed item.
bool SettingsFileMenuHasFiles()
{
    LayerMenuBar* bar = GetLayerMenuBar();
    LayerMenu* menu = bar != nullptr ? bar->FindMenu(gOptionsFileMenuID) : nullptr;
    return menu != nullptr && menu->CountItems() > 1;
}

// The defaults as they stand now, for the undo of a settings change.
std::unique_ptr<LStream> SnapshotDefaults(UOptions& manager, TSituation& situation)
{
    auto snapshot = std::make_unique<TFastHandleStream>(kSnapshotGrowth);
    manager.StoreSituationAsDefaults(&situation);
    manager.WriteDefaultsToStream(*snapshot, kSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    return snapshot;
}

} // namespace

bool TSituation::IsAnyOrbitOrPathShown() const
{
    return mRootBody != nullptr && (mRootBody->IsAnyOrbitShown() || mRootBody->IsLocalPathShown(true) ||
                                    mRootBody->IsPathShown(true));
}

bool TSituation::AnswerOwnCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                        uint16_t& outMark, unsigned char* outName)
{
    switch (command) {
    case cmd_LocationDialog:
    case cmd_PassedOn4020:
    case cmd_DefaultSettings:
    case cmd_SaveSettingsFile:
    case cmd_PassedOn4504:
    case cmd_ChooseSettingsFile:
    case cmd_DefaultViewSettings:
    case cmd_PassedOn4804:
    case cmd_PassedOn4903:
    case cmd_CloseSlides:
    case cmd_PassedOn5112:
        outEnabled = true;
        return true;
    case cmd_GoToDialog:
        outEnabled = mLocation == nullptr || mLocation->GetKind() != kLocationKindSpaceship;
        return true;
    case cmd_BodyCentre: {
        auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
        outEnabled = onBody != nullptr && onBody->GetKind() == kLocationKindPlanet &&
                     !onBody->IsBelowSurface();
        return true;
    }
    case cmd_SettingsFileMenu:
        outEnabled = SettingsFileMenuHasFiles();
        return true;
    case cmd_HideOrbitsAndPaths:
        outEnabled = IsAnyOrbitOrPathShown();
        return true;
    case cmd_ClearSelection:
        outEnabled = mSelection->GetCount() > 0;
        return true;
    case cmd_AllLabels:
        outEnabled = true;
        outUsesMark = false; // the text says it all: the mark never shows
        outMark = AreStarLabelsShown(false) ? kCheck : 0;
        CopyName(LStr255(kMenuTexts, outMark == kCheck ? kHideAllLabels : kShowAllLabels), outName);
        return true;
    default:
        break;
    }
    if (IsOrientationCommand(command)) {
        outEnabled = true;
        outUsesMark = true;
        outMark = command == mLocalizer->GetOrientationMode() ? kCheck : 0;
        return true;
    }
    if (IsSettingsFileCommand(command)) {
        outEnabled = true;
        return true;
    }
    return false;
}

void TSituation::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                  uint16_t& outMark, unsigned char* outName)
{
    outEnabled = false;
    outUsesMark = false;
    LStr255 name;
    if (outName != nullptr)
        name = outName;
    for (TLayer* layer : mLayers) {
        layer->FindCommandStatus(command, outEnabled, outUsesMark, outMark, name);
        if (outEnabled) {
            CopyName(name, outName);
            return;
        }
    }
    mOptions.FindCommandStatus(this, command, outEnabled, outUsesMark, outMark, name);
    if (outEnabled) {
        CopyName(name, outName);
        return;
    }
    CopyName(name, outName);
    if (AnswerOwnCommandStatus(command, outEnabled, outUsesMark, outMark, outName))
        return;
    LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TSituation::AreStarLabelsShown(bool whenCarryingOut)
{
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    GetCommandStatus(cmd_StarLabels, enabled, usesMark, mark, name.TextPtr());
    const bool marked = usesMark && mark == kCheck;
    return whenCarryingOut ? marked && enabled : marked;
}

bool TSituation::DoCommand(CommandT command, void* ioParam)
{
    for (TLayer* layer : mLayers)
        if (layer->ObeyCommand(command))
            return true;
    if (mOptions.ObeyCommand(this, command))
        return true;
    switch (command) {
    case cmd_LocationDialog: {
        const auto& dialogID = GetSituationServices().locationDialogID;
        OpenDialog(dialogID ? dialogID() : kBaseLocationDialogView, true);
        return true;
    }
    case cmd_GoToDialog:
        OpenDialog(kGoToDialogView, false);
        return true;
    case cmd_BodyCentre:
        if (auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation))
            onBody->SetElevation(kBodyCentreElevation, false);
        return true;
    case cmd_DefaultSettings:
        ApplyBuiltInDefaults();
        return true;
    case cmd_SaveSettingsFile:
        if (UOptions* manager = UOptions::GetProgramOptions()) {
            manager->StoreSituationAsDefaults(this);
            manager->SaveOptionsFileAs();
        }
        return true;
    case cmd_SettingsFileMenu:
        return true; // the menu's title item: nothing to do
    case cmd_ChooseSettingsFile:
        LoadSettingsFile(0);
        return true;
    case cmd_DefaultViewSettings:
        TDefaultViewOptionsCompletion::Ask(*this);
        return true;
    case cmd_CloseSlides:
        if (TSituationScene* scene = GetScene())
            scene->CloseAllSlides();
        return true;
    case cmd_HideOrbitsAndPaths: {
        auto list = std::make_unique<TValueList>();
        list->SetBoolRes(kSituationKeys, kPathSettingsKey, true, false);
        list->SetBoolRes(kSituationKeys, kHidePathsKey, true, false);
        ApplyValuesUndoableByIds(list, kUndoTexts, kPathsTexts, false, true, nullptr);
        return true;
    }
    case cmd_ClearSelection: {
        auto list = std::make_unique<TValueList>();
        list->SetBoolRes(kSituationKeys, kClearSelectionKey, true, false);
        ApplyValuesUndoableByIds(list, kUndoTexts, kSelectionTexts, false, true, nullptr);
        return true;
    }
    case cmd_AllLabels:
        ToggleAllLabels();
        return true;
    default:
        break;
    }
    if (IsOrientationCommand(command)) {
        TMessage message(command);
        BroadcastMessage(message); // the localizer posts the undoable change
        return true;
    }
    if (IsSettingsFileCommand(command)) {
        LoadSettingsFile(command);
        return true;
    }
    return LCommander::DoCommand(command, ioParam);
}

bool TSituation::MayCloseSub(LCommander* sub)
{
    LCommander* super = GetSuperCommander();
    return super == nullptr || super->MayCloseSub(sub);
}

void TSituation::OpenDialog(int16_t viewID, bool withSituation)
{
    const auto& adopt = GetSituationServices().adoptDialog;
    if (!adopt)
        return; // no dialog of that kind in this program yet
    LWindow* window = nullptr;
    try {
        window = LWindow::CreateFromResource(viewID, LCommander::GetTopCommander());
    } catch (const LException& error) {
        // A view missing from the resource file: no dialog, and the command still ends here.
        std::fprintf(stderr, "Nocturo: the dialog view %d cannot be made (%s)\n", int(viewID),
                     error.what());
        return;
    }
    if (window == nullptr)
        return;
    LListener* listener = adopt(window, viewID, withSituation ? this : nullptr);
    if (listener == nullptr) {
        delete window; // not the dialog the command asks for: never left hidden and orphaned
        return;
    }
    LinkListenerToBroadcasters(listener, window, viewID);
    window->Show();
}

void TSituation::ApplyBuiltInDefaults()
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return;
    std::unique_ptr<LStream> snapshot = SnapshotDefaults(*manager, *this);
    if (mRootBody != nullptr) {
        mRootBody->SetOrbitShown(false, true, kAnyBodyKind);
        mRootBody->SetLocalPathShown(false, true, kAnyBodyKind);
        mRootBody->SetPathShown(false, true, kAnyBodyKind);
    }
    manager->ReloadDefaults(UOptions::kEverything);
    manager->ApplyDefaultsToSituation(this, true);
    PostAction(new TOptionsAction(std::move(snapshot), *this, kUndoTexts, kSettingsTexts, true));
}

void TSituation::LoadSettingsFile(CommandT command)
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return;
    std::unique_ptr<LStream> snapshot = SnapshotDefaults(*manager, *this);
    const bool loaded = command == 0 ? manager->ChooseAndLoadOptionsFile()
                                     : manager->LoadOptionsFileByCommand(command);
    if (!loaded)
        return; // cancelled or unreadable: nothing applied, nothing to undo
    manager->ApplyDefaultsToSituation(this, true);
    PostAction(new TOptionsAction(std::move(snapshot), *this, kUndoTexts, kSettingsTexts, true));
}

void TSituation::ToggleAllLabels()
{
    const bool shown = AreStarLabelsShown(true);
    auto list = std::make_unique<TValueList>();
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        TOptionsList& defaults = manager->GetDefaultOptions();
        for (int32_t i = 0; i < defaults.Count(); ++i) {
            auto* labels = dynamic_cast<TLabelOptions*>(defaults.At(i));
            if (labels == nullptr)
                continue;
            list->SetBool(labels->MakeKey(kOptionsKeys, kPresentKey), true, false);
            list->SetBool(labels->MakeKey(kLabelKeys, kLabelsShownKey), !shown, false);
        }
    }
    ApplyValuesUndoableByIds(list, kUndoTexts, kLabelsTexts, false, false, nullptr);
}
