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

#include <algorithm>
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
constexpr int32_t kMostBodies = 100000; // the most bodies a count may ask the readers for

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
    // The dome logs, movie thread and zoom limit (the zoom switch is bound above).
    {C("LoCo"), Pane::Control, Show::Switch, B, 106, 0, false, Extra::None, 0, 0},
    {C("LoCi"), Pane::Control, Show::Switch, B, 107, 0, false, Extra::None, 0, 0},
    {C("LoOo"), Pane::Control, Show::Switch, B, 108, 0, false, Extra::None, 0, 0},
    {C("LoOi"), Pane::Control, Show::Switch, B, 109, 0, false, Extra::None, 0, 0},
    {C("LoPo"), Pane::Control, Show::Switch, B, 110, 0, false, Extra::None, 0, 0},
    {C("LoPi"), Pane::Control, Show::Switch, B, 111, 0, false, Extra::None, 0, 0},
    {C("LoEo"), Pane::Control, Show::Switch, B, 137, 0, false, Extra::None, 0, 0},
    {C("ThrQ"), Pane::Control, Show::Switch, B, 118, 0, false, Extra::None, 0, 0},
    // Counts and speeds (the undo depth and the elevation slider have routines of their own).
    {C("maSa"), Pane::EditText, Show::CountField, kPlanets, 21, 600, false, Extra::None, 0, 0},
    {C("maAs"), Pane::EditText, Show::CountField, kPlanets, 22, 600, false, Extra::None, 0, 0},
    {C("maCo"), Pane::EditText, Show::CountField, kPlanets, 23, 600, false, Extra::None, 0, 0},
    {C("maSm"), Pane::EditText, Show::CountField, kPlanets, 42, 20, false, Extra::None, 0, 0},
    {C("ZoSt"), Pane::Slider, Show::SliderTimes100, A, 50, 0.12, false, Extra::None, 0, 0},
    {C("ElSt"), Pane::Slider, Show::ElevationSlider, A, 42, 1.0, false, Extra::None, 0, 0},
    {C("PlSt"), Pane::Slider, Show::Slider, kPlanets, 33, 500, false, Extra::None, 0, 0},
    // Set-up, motion and display.
    {C("AnSp"), Pane::Slider, Show::Slider, A, 51, 0, false, Extra::None, 0, 0},
    {C("PaSp"), Pane::Slider, Show::Slider, A, 49, 200, false, Extra::None, 0, 0},
    {C("Anim"), Pane::Control, Show::Switch, A, 66, 1, false, Extra::None, 0, 0},
    {C("AniD"), Pane::Any, Show::EnableWhenAbove, 0, 0, 0, false, Extra::None, 0, 0},
    {C("AniP"), Pane::Control, Show::SwitchInverted, A, 71, 1, false, Extra::None, 0, 0},
    {C("EleP"), Pane::Control, Show::Switch, A, 80, 0, false, Extra::None, 0, 0},
    {C("AniI"), Pane::Control, Show::Switch, B, 6, 1, false, Extra::None, 0, 0},
    {C("GoSp"), Pane::Slider, Show::Slider, A, 67, 1.0, false, Extra::None, 0, 0},
    {C("Snap"), Pane::Control, Show::Switch, B, 7, 0, false, Extra::None, 0, 0},
    {C("OpDi"), Pane::Any, Show::AlwaysEnabled, 0, 0, 0, false, Extra::None, 0, 0},
    {C("PolY"), Pane::Control, Show::Switch, B, 160, 0, false, Extra::None, 0, 0},
    {C("FaSt"), Pane::Control, Show::Switch, B, 63, 0, false, Extra::None, 0, 0},
    {C("PeCr"), Pane::Control, Show::Switch, B, 105, 0, false, Extra::None, 0, 0},
    {C("Shad"), Pane::Control, Show::ShaderSwitch, B, 156, 0, false, Extra::None, 0, 0},
    {C("AISh"), Pane::Control, Show::AllSkyShading, B, 165, 0, false, Extra::None, 0, 'l'},
    // Printing and the observing log (the log's two boxes are disabled without the log).
    {C("PrPr"), Pane::Control, Show::Switch, A, 69, 1, false, Extra::None, 0, 0},
    {C("PrCu"), Pane::Control, Show::SwitchInverted, A, 69, 1, false, Extra::None, 0, 0},
    {C("FiPa"), Pane::Control, Show::SwitchInverted, A, 35, 0, false, Extra::None, 0, 0},
    {C("Mrkr"), Pane::Control, Show::Switch, B, 22, 0, false, Extra::None, 0, 0},
    {C("BEdi"), Pane::Control, Show::Switch, B, 21, 0, false, Extra::None, 0, 0},
    {C("Movi"), Pane::Control, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    {C("Noww"), Pane::Control, Show::ListenOnly, 0, 0, 0, false, Extra::None, 0, 0},
    // Movie export and the dome network (the tilt range and the client's fields have routines
    // of their own).
    {C("QTvr"), Pane::Control, Show::Choice, B, 95, 2, false, Extra::None, 0, 0},
    {C("QTvO"), Pane::Control, Show::Choice, B, 96, 2, false, Extra::None, 0, 0},
    {C("VRjp"), Pane::Control, Show::Switch, B, 97, 1, false, Extra::None, 0, 0},
    {C("moWi"), Pane::EditText, Show::ShortField, B, 62, 400, false, Extra::None, 0, 0},
    {C("moHe"), Pane::EditText, Show::ShortField, B, 61, 240, false, Extra::None, 0, 0},
    {C("OqtP"), Pane::Control, Show::Switch, B, 67, 1, false, Extra::None, 0, 0},
    {C("SHst"), Pane::EditText, Show::TextField, B, 73, 0, false, Extra::None, 0, 0},
    {C("SPrt"), Pane::EditText, Show::NumberField, B, 74, 56895, false, Extra::None, 0, 0},
    {C("OvrT"), Pane::Control, Show::Switch, B, 134, 0, false, Extra::None, 0, 0},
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
void ShowValue(LPane* pane, const Binding& row, const Binding* above, bool aboveBound, const TValueList& working)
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
    case Show::CountField:
        if (auto* field = dynamic_cast<LEditText*>(pane))
            field->SetValue(std::clamp<int32_t>(ReadLong(working, row), 0, kMostBodies));
        break;
    case Show::ShortField:
        if (auto* field = dynamic_cast<LEditText*>(pane))
            field->SetValue(std::clamp<int32_t>(ReadLong(working, row), -32768, 32767));
        break;
    case Show::SliderTimes100:
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
            slider->SetRealValue(ReadNumber(working, row) * 100.0, true);
        break;
    case Show::ElevationSlider:
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) {
            const double product = 100.0 * slider->GetMaximum() * ReadNumber(working, row);
            slider->SetRealValue(product > 0.0 ? std::sqrt(product) : slider->GetMinimum(), true);
        }
        break;
    case Show::AlwaysEnabled:
        pane->Enable();
        break;
    case Show::ShaderSwitch:
        if (control != nullptr)
            control->SetValue(ReadSwitch(working, row) ? 1 : 0);
        break;
    case Show::AllSkyShading: {
        // The shader flag: the row above's switch when its pane was bound, else off.
        const bool shaders = above != nullptr && above->show == Show::ShaderSwitch && aboveBound &&
                             ReadSwitch(working, *above);
        const TProduct* product = GetProduct(true);
        if (product != nullptr && product->GetEditionLetter() == char(row.extraItem)) {
            pane->Show();
            EnableWhen(pane, shaders);
        } else {
            pane->Disable();
            pane->Hide();
        }
        if (control != nullptr)
            control->SetValue(ReadSwitch(working, row) ? 1 : 0);
        break;
    }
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
    bool aboveBound = false;
    for (const Binding& row : kBindings) {
        LPane* pane = panel.FindPaneByID(row.pane);
        const bool bound = HasClass(pane, row.kind);
        if (bound) {
            const bool listens = row.show != Show::EnableWhenAbove && row.show != Show::AlwaysEnabled;
            if (row.listenFirst && listens)
                Listen(panel, pane);
            ShowValue(pane, row, above, aboveBound, working);
            if (!row.listenFirst && listens)
                Listen(panel, pane);
        }
        above = &row;
        aboveBound = bound;
    }
}

} // namespace prefpanel
