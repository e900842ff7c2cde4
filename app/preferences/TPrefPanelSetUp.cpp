// The preference panel's set-up: every control shows its preference from the working list, and
// only then does the panel listen to it, so that the set-up raises no change.
#include "app/preferences/TPrefPanel.h"

#include "app/preferences/PrefPanelBindings.h"
#include "app/preferences/PrefPanelReactions.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/StarImageSets.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/panes/LControl.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/TPreferences.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TNeoSlider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using prefpanel::Read;
using prefpanel::Reaction;

constexpr int16_t A = kPrefKeysA;
constexpr int16_t B = kPrefKeysB;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

// The panes the later steps set up, in their order; the earlier steps pass them over.
const int32_t kLaterSteps[] = {C("OvrT"), C("BgCr"), C("FgCr"), C("ClCa"), C("xFad"), C("DonD"), C("SubP"),
                               C("MoGL"), C("Azim"), C("AltD"), C("Nvis"), C("NviF")};

bool IsLaterStep(int32_t code)
{
    return std::find(std::begin(kLaterSteps), std::end(kLaterSteps), code) != std::end(kLaterSteps);
}

bool IsEditField(Read read)
{
    return read == Read::FieldLong || read == Read::FieldCount || read == Read::FieldShort ||
           read == Read::FieldDouble || read == Read::FieldText;
}

bool IsSlider(Read read)
{
    return read == Read::SenderSlider || read == Read::PaneSlider || read == Read::PaneSliderWhole ||
           read == Read::PaneSliderHundred || read == Read::SliderClamp01;
}

} // namespace

namespace prefpanel {

// Shows a row's stored value in its control (a missing key leaves the control as it is).
void ShowRow(TPrefPanel& panel, const Reaction& row, const TValueList& working)
{
    LPane* pane = panel.FindPaneByID(row.code);
    bool b = false;
    int32_t n = 0;
    double d = 0.0;
    switch (row.read) {
    case Read::BoxIs1:
    case Read::BoxIs0:
    case Read::BoxIs2:
        if (auto* control = dynamic_cast<LControl*>(pane); control != nullptr && working.GetBoolRes(row.list, row.item, b))
            control->SetValue(row.read == Read::BoxIs1 ? b : row.read == Read::BoxIs0 ? !b : (b ? 2 : 1));
        break;
    case Read::Number:
        if (auto* control = dynamic_cast<LControl*>(pane); control != nullptr && working.GetLongRes(row.list, row.item, n))
            control->SetValue(n);
        break;
    case Read::FieldLong:
    case Read::FieldShort:
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && working.GetLongRes(row.list, row.item, n))
            field->SetValue(n);
        break;
    case Read::FieldCount:
        // A count from elsewhere beyond the bounds shows bounded (and stays stored until edited).
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && working.GetLongRes(row.list, row.item, n))
            field->SetValue(std::clamp<int32_t>(n, 0, 100000));
        break;
    case Read::FieldDouble:
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && working.GetDoubleRes(row.list, row.item, d))
            field->SetText(LStr255(d, 1, 2));
        break;
    case Read::FieldText: {
        LStr255 text;
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && working.GetStringRes(row.list, row.item, text))
            field->SetText(text);
        break;
    }
    case Read::Swatch: {
        RGBColor colour;
        if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(pane);
            swatch != nullptr && working.GetColorRes(row.list, row.item, colour))
            swatch->SetSwatchColour(colour);
        break;
    }
    default:
        if (!IsSlider(row.read))
            break;
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane); slider != nullptr && working.GetDoubleRes(row.list, row.item, d))
            slider->SetRealValue(row.read == Read::PaneSliderHundred ? d * 100.0 : d, true);
        break;
    }
}

} // namespace prefpanel

namespace {

void Listen(TPrefPanel& panel, int32_t id)
{
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(panel.FindPaneByID(id)))
        if (!broadcaster->HasListener(&panel))
            broadcaster->AddListener(&panel);
}

// The rows whose routine does the reading: what their controls show.
void ShowSpecialRow(TPrefPanel& panel, const Reaction& row, const TValueList& working)
{
    LPane* pane = panel.FindPaneByID(row.code);
    auto* control = dynamic_cast<LControl*>(pane);
    auto* slider = dynamic_cast<TNeoSlider*>(pane);
    double d = 0.0;
    LStr255 text;
    switch (row.code) {
    case C("InHe"):
        if (control != nullptr)
            control->SetValue(GetHelpSettings().useOnlineHelp ? 1 : 0);
        break;
    case C("ElSt"):
        if (slider != nullptr && working.GetDoubleRes(A, 42, d))
            slider->SetRealValue(std::sqrt(100.0 * slider->GetMaximum() * d), true);
        break;
    case C("Colo"):
        if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(pane))
            if (RGBColor colour; working.GetColorRes(B, 23, colour))
                swatch->SetSwatchColour(colour);
        break;
    case C("Tilt"):
        if (slider != nullptr) {
            if (working.GetDoubleRes(B, 98, d))
                slider->SetLowerRealValue(d, true);
            if (working.GetDoubleRes(B, 99, d))
                slider->SetRealValue(d, true);
        }
        break;
    default:
        break;
    }
}

} // namespace

void TPrefPanel::SetUpStarImages(const TValueList& working)
{
    auto* popup = Find<LPopupButton>(C("StIm"));
    if (popup == nullptr)
        return;
    mStarImageFolderNames.clear();
    const PrefPanelServices& services = GetPrefPanelServices();
    std::string folder;
    if (!(services.starImageFolder && services.starImageFolder(folder))) {
        popup->Hide();
        return;
    }
    LStr255 stored;
    working.GetStringRes(B, 72, stored);
    const std::vector<StarImageSet> sets = ListStarImageSets(folder, services.translateSetName);
    popup->RemoveAllItems();
    for (const StarImageSet& set : sets) {
        popup->AppendItem(LStr255(set.displayText.c_str()));
        mStarImageFolderNames.push_back(set.folderName);
    }
    popup->SetValue(FindStarImageSetItem(sets, stored.ToStdString()));
    Listen(*this, C("StIm"));
}

const std::string* TPrefPanel::GetStarImageFolderName(int32_t item) const
{
    if (item < 1 || item > int32_t(mStarImageFolderNames.size()))
        return nullptr;
    return &mStarImageFolderNames[std::size_t(item - 1)];
}

void TPrefPanel::SetUpControls(TValueList& working)
{
    // The controls of the binding table, then the other earlier panes.
    prefpanel::LoadBindings(*this, working);
    int count = 0;
    const prefpanel::Reaction* rows = prefpanel::Reactions(count);
    for (int i = 0; i < count; ++i) {
        const prefpanel::Reaction& row = rows[i];
        if (IsLaterStep(row.code) || row.code == C("MiMa") || prefpanel::FindBinding(row.code) != nullptr)
            continue;
        if (row.code == C("StIm")) {
            SetUpStarImages(working);
            continue;
        }
        if (IsEditField(row.read) || row.code == C("Undo") || row.code == C("CHst")) {
            // The edit fields, too, are filled before the panel listens to them, so that opening
            // the panel records none of their values as a change.
            if (row.code == C("Undo")) {
                int32_t n = 0;
                if (auto* field = Find<LEditText>(row.code); field != nullptr && working.GetLongRes(A, 53, n))
                    field->SetValue(n);
            } else if (row.code == C("CHst") || row.code == C("CPrt")) {
                // The client's fields show the dome server's host and port.
                LStr255 host;
                int32_t port = 0;
                if (auto* field = Find<LEditText>(row.code)) {
                    if (row.code == C("CHst") && working.GetStringRes(B, 73, host))
                        field->SetText(host);
                    else if (row.code == C("CPrt") && working.GetLongRes(B, 74, port))
                        field->SetValue(port);
                }
            } else {
                prefpanel::ShowRow(*this, row, working);
            }
            Listen(*this, row.code);
            continue;
        }
        if (row.read == prefpanel::Read::None)
            ShowSpecialRow(*this, row, working);
        else
            prefpanel::ShowRow(*this, row, working);
        Listen(*this, row.code);
    }
    const PrefPanelServices& services = GetPrefPanelServices();
    if (!(services.observingLogExists && services.observingLogExists()))
        for (int32_t id : {C("BEdi"), C("Mrkr")})
            if (LPane* box = FindPaneByID(id))
                box->Disable();

    // The overlay, fading, view direction and night-vision controls, in their order.
    const auto step = [&](int32_t id) {
        if (const prefpanel::Reaction* row = prefpanel::FindReaction(id)) {
            if (row->read != prefpanel::Read::None)
                prefpanel::ShowRow(*this, *row, working);
            Listen(*this, id);
        }
    };
    step(C("OvrT"));
    step(C("BgCr"));
    step(C("FgCr"));
    mDemo = FindPaneByID(C("Demo"));
    step(C("ClCa"));
    step(C("xFad"));
    step(C("DonD"));
    step(C("SubP"));
    step(C("MoGL"));
    if (LPane* direction = FindPaneByID(C("WiDi")))
        direction->Show();
    double azimuth = 0.0;
    if (auto* dial = Find<TCircularSlider>(C("Azim"))) {
        if (working.GetDoubleRes(A, 4, azimuth))
            dial->SetRealValue(azimuth * 0.017453292519943295, true);
        Listen(*this, C("Azim"));
    }
    ShowAzimuthDirection();
    step(C("AltD"));
    step(C("Nvis"));
    step(C("NviF"));
    SetStarSliders(working);
}
