// The preference panel's binding table and the load that runs it.
#include "app/preferences/PrefPanelBindings.h"

#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TSoundPopup.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "framework/panes/LControl.h"
#include "framework/product/TProduct.h"
#include "math/WholeNumbers.h"
#include "platform/powerplant/LBroadcaster.h"
#include "prefs/TPreferences.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TNeoSlider.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace prefpanel {
namespace {

constexpr int16_t A = 10070;       // the preference record's first key list
constexpr int16_t B = 10108;       // its second
constexpr int16_t kOrbits = 10105; // the orbit drawing's keys
constexpr int16_t kPlanets = 10122;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }
constexpr int32_t kSpecular = 0x504D; // "PM" in the low two bytes

// clang-format off
constexpr Binding kBindings[] = {
    // The general switches.
    {C("PanF"), Pane::Control, Show::Switch, A, 48, 1, false, Extra::None, 0, 0},
    {C("FulD"), Pane::Control, Show::Switch, A, 32, 1, false, Extra::None, 0, 0},
    {C("SCol"), Pane::Swatch, Show::Colour, A, 26, 0, false, Extra::None, 0, 0},
    {C("Live"), Pane::Control, Show::Switch, A, 47, 0, false, Extra::None, 0, 0},
    {C("Nadi"), Pane::Control, Show::Switch, A, 44, 0, false, Extra::None, 0, 0},
    {kSpecular, Pane::Control, Show::Switch, kOrbits, 18, 1, false, Extra::None, 0, 0},
    {C("Feet"), Pane::Control, Show::Switch, B, 5, 0, false, Extra::None, 0, 0},
    {C("Save"), Pane::Control, Show::Switch, A, 45, 1, false, Extra::None, 0, 0},
    {C("dSph"), Pane::Control, Show::Switch, B, 87, 0, false, Extra::None, 0, 0},
    {C("AnFi"), Pane::Control, Show::Switch, B, 90, 0, false, Extra::None, 0, 0},
    // View, interface and sound.
    {C("sFis"), Pane::Slider, Show::Slider, B, 114, 0.5, false, Extra::EnableWhenKey, B, 90},
    {C("AltF"), Pane::Slider, Show::Slider, B, 117, 0.2, false, Extra::None, 0, 0},
    {C("rotL"), Pane::Control, Show::SwitchInverted, B, 92, 0, false, Extra::None, 0, 0},
    {C("GCon"), Pane::Control, Show::Switch, B, 34, 1, false, Extra::None, 0, 0},
    {C("Info"), Pane::Control, Show::Switch, A, 30, 1, false, Extra::None, 0, 0},
    {C("Arro"), Pane::Control, Show::Switch, A, 24, 1, false, Extra::None, 0, 0},
    {C("Soun"), Pane::SoundPopup, Show::SoundChoice, A, 29, 1, false, Extra::None, 0, 0},
    // Home zoom to the distance unit.
    {C("Zoom"), Pane::Control, Show::Switch, A, 40, 0, false, Extra::None, 0, 0},
    {C("shwE"), Pane::Control, Show::Switch, B, 164, 1, false, Extra::None, 0, 0},
    {C("srcH"), Pane::Control, Show::Switch, B, 166, 1, false, Extra::None, 0, 0},
    {C("SiPW"), Pane::Control, Show::UniformWidth, B, 102, 1, false, Extra::HideOnEdition, 0, 'g'},
    {C("Moon"), Pane::Control, Show::Switch, kPlanets, 20, 1, false, Extra::None, 0, 0},
    {C("Halo"), Pane::Control, Show::Choice, kPlanets, 32, 2, false, Extra::None, 0, 0},
    {C("DeFo"), Pane::Control, Show::Choice, A, 23, 2, false, Extra::None, 0, 0},
    {C("RAFo"), Pane::Control, Show::Choice, A, 22, 2, false, Extra::None, 0, 0},
    {C("AlFo"), Pane::Control, Show::Choice, A, 20, 2, false, Extra::None, 0, 0},
    {C("AzFo"), Pane::Control, Show::Choice, A, 21, 5, false, Extra::None, 0, 0},
    {C("Dist"), Pane::Control, Show::SwitchTwoChoice, A, 65, 0, false, Extra::None, 0, 0},
    {C("Real"), Pane::EditText, Show::TruncatedField, A, 52, 5, false, Extra::Focus, 0, 0},
    // The online check and the account.
    {C("Upda"), Pane::Control, Show::Switch, B, 26, 1, false, Extra::None, 0, 0},
    {C("UpdD"), Pane::Any, Show::EnableWhenAbove, 0, 0, 0, false, Extra::None, 0, 0},
    {C("Freq"), Pane::EditText, Show::NumberField, B, 40, 7, false, Extra::Focus, 0, 0},
    {C("AskI"), Pane::Control, Show::Switch, B, 38, 1, false, Extra::None, 0, 0},
    {C("StIf"), Pane::Control, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("GtID"), Pane::Control, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("SvUP"), Pane::Control, Show::Switch, B, 149, 0, false, Extra::None, 0, 0},
    {C("StID"), Pane::EditText, Show::TextField, B, 150, 0, false, Extra::None, 0, 0},
    {C("StPs"), Pane::EditText, Show::PasswordField, B, 151, 0, false, Extra::None, 0, 0},
    // Stars, frame rate, tool tips and orbits (the four star sliders are set by the panel's
    // closing step).
    {C("MiMa"), Pane::Slider, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("Rang"), Pane::Slider, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("Blen"), Pane::Slider, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("DefR"), Pane::Control, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("StCo"), Pane::Slider, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("FrRa"), Pane::Slider, Show::Slider, B, 49, 60, false, Extra::None, 0, 0},
    {20545, Pane::Slider, Show::SliderOver65538, kOrbits, 17, 49152, false, Extra::None, 0, 0},
    {20560, Pane::Control, Show::Switch, A, 36, 1, false, Extra::None, 0, 0},
    {20559, Pane::Control, Show::Switch, kOrbits, 15, 1, false, Extra::None, 0, 0},
    {20525, Pane::Control, Show::Switch, kOrbits, 15, 1, false, Extra::None, 0, 0},
    {20526, Pane::Control, Show::Switch, kOrbits, 16, 1, false, Extra::None, 0, 0},
    {20527, Pane::Control, Show::Switch, kOrbits, 14, 1, false, Extra::None, 0, 0},
};
// clang-format on

TPreferences* Record()
{
    const PrefPanelServices& services = GetPrefPanelServices();
    return services.preferences ? services.preferences() : nullptr;
}

bool HasClass(LPane* pane, Pane kind)
{
    switch (kind) {
    case Pane::Control: return dynamic_cast<LControl*>(pane) != nullptr;
    case Pane::EditText: return dynamic_cast<LEditText*>(pane) != nullptr;
    case Pane::Slider: return dynamic_cast<TNeoSlider*>(pane) != nullptr;
    case Pane::Swatch: return dynamic_cast<LGAColorSwatchControl*>(pane) != nullptr;
    case Pane::SoundPopup: return dynamic_cast<TSoundPopup*>(pane) != nullptr;
    case Pane::Broadcaster: return dynamic_cast<LBroadcaster*>(pane) != nullptr;
    case Pane::Any: return pane != nullptr;
    }
    return false;
}

// The stored text of the key without its surrounding blanks; false when absent.
bool StoredText(const TValueList& working, const Binding& row, std::string& out)
{
    LStr255 text;
    if (!working.GetStringRes(row.list, row.item, text))
        return false;
    out = text.ToStdString();
    const size_t first = out.find_first_not_of(" \t");
    const size_t last = out.find_last_not_of(" \t");
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    return true;
}

// The key's number, or the row's default when the key is absent or does not spell a number
// (NaN included).
double ReadNumber(const TValueList& working, const Binding& row)
{
    std::string text;
    if (!StoredText(working, row, text) || text.empty())
        return row.byDefault;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || std::isnan(value))
        return row.byDefault;
    return value;
}

// The number cut toward zero, saturated at the 32-bit ends.
int32_t ReadLong(const TValueList& working, const Binding& row)
{
    return TruncateToWhole<int32_t>(ReadNumber(working, row));
}

// True exactly when the stored text is "Yes"; the default when the key is absent.
bool ReadSwitch(const TValueList& working, const Binding& row)
{
    bool on = row.byDefault != 0.0;
    working.GetBoolRes(row.list, row.item, on);
    return on;
}

void EnableWhen(LPane* pane, bool on)
{
    if (pane == nullptr)
        return;
    if (on)
        pane->Enable();
    else
        pane->Disable();
}

void Listen(TPrefPanel& panel, LPane* pane)
{
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane); broadcaster != nullptr && !broadcaster->HasListener(&panel))
        broadcaster->AddListener(&panel);
}

// Puts the row's value into its pane; the row above is the one an enabling row follows.
void ShowValue(LPane* pane, const Binding& row, const Binding* above, const TValueList& working)
{
    auto* control = dynamic_cast<LControl*>(pane);
    switch (row.show) {
    case Show::Switch:
    case Show::SwitchInverted:
    case Show::SwitchTwoChoice: {
        const bool on = ReadSwitch(working, row);
        if (control != nullptr)
            control->SetValue(row.show == Show::Switch ? (on ? 1 : 0)
                              : row.show == Show::SwitchInverted ? (on ? 0 : 1)
                                                                  : (on ? 2 : 1));
        break;
    }
    case Show::Choice:
        if (control != nullptr)
            control->SetValue(ReadLong(working, row));
        break;
    case Show::NumberField:
        if (auto* field = dynamic_cast<LEditText*>(pane))
            field->SetValue(ReadLong(working, row));
        break;
    case Show::TruncatedField:
        if (auto* field = dynamic_cast<LEditText*>(pane))
            field->SetValue(ReadLong(working, row));
        break;
    case Show::TextField: {
        LStr255 text;
        working.GetStringRes(row.list, row.item, text);
        pane->SetText(text);
        break;
    }
    case Show::PasswordField:
        if (const TPreferences* prefs = Record())
            pane->SetText(prefs->mText151);
        break;
    case Show::Slider:
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
            slider->SetRealValue(ReadNumber(working, row), true);
        break;
    case Show::SliderOver65538:
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
            slider->SetRealValue(double(ReadLong(working, row)) / 65538.0, true);
        break;
    case Show::Colour:
        if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(pane)) {
            RGBColor colour;
            if (working.GetColorRes(row.list, row.item, colour))
                swatch->SetSwatchColour(colour);
        }
        break;
    case Show::UniformWidth:
        if (const TPreferences* prefs = Record(); prefs != nullptr && control != nullptr)
            control->SetValue(prefs->mPrefB102 ? 0 : 1);
        break;
    case Show::SoundChoice: {
        const PrefPanelServices& services = GetPrefPanelServices();
        const TPreferences* prefs = Record();
        if (control == nullptr)
            break;
        if (services.soundAvailable && !services.soundAvailable()) {
            control->SetValue(1);
            pane->Hide();
        } else if (prefs != nullptr) {
            control->SetValue(prefs->mSoundChoice);
        }
        break;
    }
    case Show::ListenOnly:
        break;
    case Show::EnableWhenAbove:
        EnableWhen(pane, above != nullptr && ReadSwitch(working, *above));
        break;
    }
    switch (row.extra) {
    case Extra::None:
        break;
    case Extra::EnableWhenKey: {
        bool key = false;
        working.GetBoolRes(row.extraList, row.extraItem, key);
        EnableWhen(pane, key);
        break;
    }
    case Extra::HideOnEdition:
        if (const TProduct* product = GetProduct(true); product != nullptr && product->GetEditionLetter() == char(row.extraItem))
            pane->Hide();
        break;
    case Extra::Focus:
        // Only a field the user sees takes the keys: the dialog makes its hidden panels too.
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && field->IsVisible()) {
            field->SelectAllAndFocus();
            LCommander::SwitchTarget(field);
        }
        break;
    }
}

} // namespace

const Binding* Bindings(int& outCount)
{
    outCount = int(std::size(kBindings));
    return kBindings;
}

const Binding* FindBinding(int32_t pane)
{
    for (const Binding& row : kBindings)
        if (row.pane == pane)
            return &row;
    return nullptr;
}

void LoadBindings(TPrefPanel& panel, const TValueList& working)
{
    const Binding* above = nullptr;
    for (const Binding& row : kBindings) {
        LPane* pane = panel.FindPaneByID(row.pane);
        if (HasClass(pane, row.kind)) {
            const bool listens = row.show != Show::EnableWhenAbove;
            if (row.listenFirst && listens)
                Listen(panel, pane);
            ShowValue(pane, row, above, working);
            if (!row.listenFirst && listens)
                Listen(panel, pane);
        }
        above = &row;
    }
}

} // namespace prefpanel
