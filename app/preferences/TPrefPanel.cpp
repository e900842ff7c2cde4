// The preference panel: its listener's frame and its routines.
#include "app/preferences/TPrefPanel.h"

#include "app/TProgramWindows.h"
#include "app/preferences/PrefPanelReactions.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPreferenceDialog.h"
#include "app/preferences/TSoundPopup.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"
#include "ui/controls/TNeoSlider.h"

#include <numbers>

namespace {
constexpr int16_t A = kPrefKeysA;
constexpr int16_t B = kPrefKeysB;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

TPreferences* Record()
{
    const PrefPanelServices& services = GetPrefPanelServices();
    return services.preferences ? services.preferences() : nullptr;
}
} // namespace

TPrefPanel::TPrefPanel(LStream* stream) : LView(stream) {}

LRegisteredObject* TPrefPanel::CreateFromStream(LStream* stream) { return new TPrefPanel(stream); }

TPrefPanel::~TPrefPanel() = default;

// ---- The listener's frame ----

void TPrefPanel::ListenToMessage(TMessage& message)
{
    TValueList changes(true, 2);
    LStr255 scratch;
    const int32_t code = message.GetMessage();
    if (const prefpanel::Reaction* row = prefpanel::FindReaction(code))
        prefpanel::RunReaction(*row, *this, message, changes, scratch);
    if (code != C("Nvis")) {
        const TPreferences* prefs = Record();
        changes.SetBoolRes(B, 112, prefs != nullptr && prefs->mNightVision, false);
    }
    ApplyChanges(changes);
    // The home-zoom switch tells the record's listeners (the tool bar's zoom slider) once the
    // program holds the new value.
    if (code == C("Zoom") && mDialog != nullptr && mDialog == gPreferenceDialog)
        if (TPreferences* prefs = Record())
            prefs->SetHomeZoomOption(prefs->mHomeZoomOption);
    // The panes that show adopted values draw again once the program holds them.
    if (code == C("StCo") && mDemo != nullptr)
        mDemo->Draw(nullptr);
    // The sky takes a new star-image set at its next drawing once the program holds the name.
    if (code == C("StIm") && GetPrefPanelServices().redrawAllScenes)
        GetPrefPanelServices().redrawAllScenes(false);
    if (code == C("Azim"))
        ShowAzimuthDirection();
}

// ---- The routines ----

void TPrefPanel::ApplyChanges(TValueList& changes)
{
    const PrefPanelServices& services = GetPrefPanelServices();
    LWindow* dialog = mDialog;
    if (dialog != nullptr && dialog == gPreferenceDialog) {
        changes.mAllowAdd = false;
        if (services.applyPreferences)
            services.applyPreferences(changes, EPreferenceOrigin::Dialog);
    } else if (dialog != nullptr && dialog == gDomePreferenceDialog) {
        // The account's password never leaves this machine.
        changes.RemoveValue(LStr255(kPrefKeysB, 151));
        TValueList request(true, 2);
        request.SetString(LStr255(10193, 6), LStr255(10194, 1), false);
        if (services.sendToDomePeers)
            services.sendToDomePeers(request, changes);
    }
}

void TPrefPanel::ChooseSound(int16_t item)
{
    TPreferences* prefs = Record();
    if (prefs == nullptr)
        return;
    const PrefPanelServices& services = GetPrefPanelServices();
    if (prefs->mSoundChoice != 1 && services.closeSoundFile)
        services.closeSoundFile();
    prefs->mSoundChoice = item;
    if (item == 1) {
        prefs->mSoundOn = false;
        return;
    }
    prefs->mSoundOn = true;
    LStr255 text;
    if (auto* popup = Find<TSoundPopup>(C("Soun")))
        popup->GetCurrentItemText(text);
    if (services.openSoundFile && !services.openSoundFile(text))
        prefs->mSoundOn = false;
}

void TPrefPanel::SetStarSliders(const TValueList& list)
{
    double value = 0.0;
    if (auto* range = Find<TNeoSlider>(C("MiMa"))) {
        if (list.GetDoubleRes(A, 72, value))
            range->SetLowerRealValue(value, true);
        if (list.GetDoubleRes(A, 73, value))
            range->SetRealValue(value, true);
        range->Draw(nullptr);
    }
    const struct {
        int32_t id;
        int16_t item;
    } sliders[] = {{C("Rang"), 74}, {C("Blen"), 75}, {C("StCo"), 60}};
    for (const auto& s : sliders) {
        auto* slider = Find<TNeoSlider>(s.id);
        if (slider == nullptr || !list.GetDoubleRes(A, s.item, value))
            continue;
        slider->SetRealValue(value, true);
        slider->Draw(nullptr);
    }
}

void TPrefPanel::ShowAzimuthDirection()
{
    LPane* readout = FindPaneByID(C("AziV"));
    if (readout == nullptr)
        return;
    const TPreferences* prefs = Record();
    const double azimuth = prefs != nullptr ? prefs->mDefaultAzimuth : 0.0;
    LStr255 name;
    FormatCompassPoint(2.0 * std::numbers::pi - azimuth * (std::numbers::pi / 180.0), name, true);
    readout->SetText(name);
    readout->Draw(nullptr);
}

// ---- The set-up ----

void TPrefPanel::OnCreationComplete()
{
    LView::OnCreationComplete();
    mDialog = dynamic_cast<TPreferenceDialog*>(GetRootPane());
    TValueList* working = mDialog != nullptr ? mDialog->GetWorkingPreferences() : nullptr;
    if (working == nullptr)
        return;
    SetUpControls(*working);
}
