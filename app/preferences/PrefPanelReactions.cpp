// The preference panel's reactions to its controls.
#include "app/preferences/PrefPanelReactions.h"

#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPrefPanel.h"
#include "foundation/strings/LString.h"
#include "foundation/text/Clamps.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/panes/LControl.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/TPreferences.h"
#include "render/texture/StarTextures.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TNeoSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace prefpanel {
namespace {

constexpr int16_t A = 10070; // the preference record's first key list
constexpr int16_t B = 10108; // its second
constexpr int16_t kPlanetKeys = 10122;
constexpr int16_t kOrbitKeys = 10105;
// The bounds of what the panel stores: body counts the readers reserve room for, the planet
// rows' capacity, the slowest glide.
constexpr int32_t kMostBodies = 100000;
constexpr int32_t kLeastPlanetCapacity = 2;
constexpr int32_t kMostPlanetCapacity = 1000000;
constexpr double kSlowestGlide = 0.01;
constexpr int16_t kURLs = 10031;
constexpr int16_t kDoubleStyle = 1;
constexpr int16_t kDoubleDigits = 18;
constexpr double kDegreesPerRadian = 57.29577951308232;

constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

PrefPanelServices& Services() { return GetPrefPanelServices(); }

void Redraw(bool drawNow)
{
    if (Services().redrawAllScenes)
        Services().redrawAllScenes(drawNow);
}

void AddDouble(TValueList& changes, int16_t list, int16_t item, double value)
{
    changes.SetDoubleRes(list, item, value, kDoubleStyle, kDoubleDigits, false);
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

// The control that sent a message: controls send themselves as their pane.
LPane* Sender(TMessage& message) { return static_cast<LPane*>(message.GetData2()); }

TNeoSlider* SenderSlider(TMessage& message) { return dynamic_cast<TNeoSlider*>(Sender(message)); }

void OpenURLOfItem(int16_t item, LStr255& scratch)
{
    if (!Services().openURL)
        return;
    scratch.AssignResource(kURLs, item);
    Services().openURL(scratch);
}

// ---- The rows' own routines ----

void RunMovieSettings(TPrefPanel&, TMessage&, TValueList&, LStr255&)
{
    if (Services().doCommand)
        Services().doCommand(6125);
}

void RunCheckNow(TPrefPanel&, TMessage&, TValueList&, LStr255&)
{
    if (Services().doCommand)
        Services().doCommand(8054);
}

void RunSound(TPrefPanel& panel, TMessage& message, TValueList&, LStr255&)
{
    panel.ChooseSound(int16_t(message.GetData1()));
}

void RunStarImages(TPrefPanel& panel, TMessage& message, TValueList& changes, LStr255&)
{
    if (dynamic_cast<LPopupButton*>(Sender(message)) == nullptr)
        return;
    // The set is kept by its item: the folder name is stored, never the text shown for it.
    const std::string* folderName = panel.GetStarImageFolderName(int32_t(message.GetData1()));
    if (folderName == nullptr)
        return;
    ReleaseStarTextures();
    changes.SetStringRes(B, 72, LStr255(folderName->c_str()), false);
    Redraw(true);
}

void RunUniformWidth(TPrefPanel&, TMessage& message, TValueList&, LStr255&)
{
    if (TPreferences* prefs = Services().preferences ? Services().preferences() : nullptr)
        prefs->mPrefB102 = message.GetData1() == 0;
}

void RunOnlineHelp(TPrefPanel&, TMessage& message, TValueList&, LStr255&)
{
    GetHelpSettings().useOnlineHelp = message.GetData1() == 1;
}

void RunClearCache(TPrefPanel& panel, TMessage&, TValueList&, LStr255&)
{
    if (Services().askToClearStarCache)
        Services().askToClearStarCache(panel.GetOwnerWindow());
}

void RunShadows(TPrefPanel& panel, TMessage& message, TValueList&, LStr255&)
{
    if (LPane* shading = panel.FindPaneByID(C("AISh"))) {
        const TProduct* product = GetProduct(true);
        if (product != nullptr && product->GetEditionLetter() == 'l') {
            shading->Show();
            EnableWhen(shading, message.GetData1() == 1);
        } else {
            shading->Disable();
            shading->Hide();
        }
    }
    Redraw(false);
}

void RunLive(TPrefPanel&, TMessage& message, TValueList& changes, LStr255&)
{
    changes.SetBoolRes(A, IsCommandKeyDown() ? 34 : 47, message.GetData1() == 1, false);
}

void RunSliderNow(TPrefPanel& panel, TMessage& message, TValueList& changes, LStr255&)
{
    auto* slider = panel.Find<TNeoSlider>(message.GetMessage());
    if (slider == nullptr)
        return;
    AddDouble(changes, B, message.GetMessage() == C("sFis") ? 114 : 117, slider->GetRealValue());
    const TPreferences* prefs = Services().preferences ? Services().preferences() : nullptr;
    changes.SetBoolRes(B, 112, prefs != nullptr && prefs->mNightVision, false);
    if (Services().applyPreferences) {
        changes.mState = false;
        Services().applyPreferences(changes, EPreferenceOrigin::Dialog);
        changes.mState = true;
    }
}

void RunElasticity(TPrefPanel& panel, TMessage&, TValueList& changes, LStr255&)
{
    auto* slider = panel.Find<TNeoSlider>(C("ElSt"));
    if (slider == nullptr)
        return;
    const double v = slider->GetRealValue();
    const double m = slider->GetMaximum();
    const double x = v * v / m / 100.0;
    AddDouble(changes, A, 42, x);
    AddDouble(changes, A, 43, x / (x + 1.0));
}

void RunUndoDepth(TPrefPanel& panel, TMessage&, TValueList& changes, LStr255&)
{
    auto* field = panel.Find<LEditText>(C("Undo"));
    if (field == nullptr)
        return;
    LStr255 text;
    field->GetText(text);
    const int32_t n = text.ToInteger();
    changes.SetLongRes(A, 53, n < 2 ? 2 : n, false);
}

void RunWebPage(TPrefPanel&, TMessage& message, TValueList&, LStr255& scratch)
{
    const int32_t code = message.GetMessage();
    OpenURLOfItem(code == C("StIf") ? 23 : code == C("GtID") ? 24 : 17, scratch);
}

void RunPluginColour(TPrefPanel& panel, TMessage&, TValueList& changes, LStr255&)
{
    auto* swatch = panel.Find<LGAColorSwatchControl>(C("Colo"));
    if (swatch == nullptr)
        return;
    if (!(Services().pluginManagerExists && Services().pluginManagerExists()))
        return;
    RGBColor colour;
    swatch->GetSwatchColour(colour);
    changes.SetColorRes(B, 23, colour, false);
}

void RunDefaultStars(TPrefPanel& panel, TMessage&, TValueList& changes, LStr255&)
{
    changes.SetBoolRes(A, 56, false, false);
    AddDouble(changes, A, 60, 0.5);
    AddDouble(changes, A, 72, 0.1);
    AddDouble(changes, A, 73, 9.0);
    AddDouble(changes, A, 74, 16.0);
    AddDouble(changes, A, 75, 0.8);
    changes.mState = false;
    panel.SetStarSliders(changes);
    panel.Refresh();
    Redraw(true);
}

void RunRangeSlider(TPrefPanel&, TMessage& message, TValueList& changes, LStr255&)
{
    TNeoSlider* slider = SenderSlider(message);
    if (slider == nullptr)
        return;
    const bool stars = message.GetMessage() == C("MiMa");
    const int16_t list = stars ? A : B;
    AddDouble(changes, list, stars ? 72 : 98, slider->GetLowerRealValue());
    AddDouble(changes, list, stars ? 73 : 99, slider->GetRealValue());
    if (stars)
        Redraw(slider->IsTracking());
}

void RunStarColour(TPrefPanel& panel, TMessage& message, TValueList&, LStr255&)
{
    TNeoSlider* slider = SenderSlider(message);
    if (slider == nullptr)
        return;
    if (LPane* demo = panel.GetDemoPane())
        demo->Draw(nullptr);
    Redraw(slider->IsTracking());
}

void RunOrbitBrightness(TPrefPanel&, TMessage& message, TValueList& changes, LStr255&)
{
    TNeoSlider* slider = SenderSlider(message);
    if (slider == nullptr)
        return;
    double level = std::trunc(slider->GetRealValue() * 65538.0);
    ClampDouble(&level, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    changes.SetLongRes(kOrbitKeys, 17, int32_t(level), false);
}

void RunAllMarkers(TPrefPanel&, TMessage& message, TValueList& changes, LStr255&)
{
    const bool on = message.GetData1() == 1;
    changes.SetBoolRes(kOrbitKeys, 15, on, false);
    changes.SetBoolRes(kOrbitKeys, 16, on, false);
    changes.SetBoolRes(kOrbitKeys, 14, on, false);
}

void RunClientHost(TPrefPanel& panel, TMessage&, TValueList&, LStr255& scratch)
{
    // Read and kept nowhere: the client's host is the dome server's, set under SHst.
    if (auto* field = panel.Find<LEditText>(C("CHst")))
        field->GetText(scratch);
}

void RunAzimuth(TPrefPanel& panel, TMessage& message, TValueList& changes, LStr255&)
{
    auto* dial = dynamic_cast<TCircularSlider*>(Sender(message));
    if (dial == nullptr)
        return;
    AddDouble(changes, A, 4, dial->GetRealValue() * kDegreesPerRadian);
    panel.ShowAzimuthDirection();
}

// clang-format off
const Reaction kReactions[] = {
    // Overlay, display, drawing and animation options.
    {C("shwE"), Read::BoxIs1, B, 164, kNoEffect, 0, nullptr},
    {C("srcH"), Read::BoxIs1, B, 166, kNoEffect, 0, nullptr},
    {C("OvrT"), Read::BoxIs1, B, 134, kNoEffect, 0, nullptr},
    {C("BgCr"), Read::Swatch, B, 135, kRefreshFront, 0, nullptr},
    {C("FgCr"), Read::Swatch, B, 136, kRefreshFront, 0, nullptr},
    {C("Movi"), Read::None, 0, 0, kNoEffect, 0, RunMovieSettings},
    {C("Soun"), Read::None, 0, 0, kNoEffect, 0, RunSound},
    {C("StIm"), Read::None, 0, 0, kNoEffect, 0, RunStarImages},
    {C("SiPW"), Read::None, 0, 0, kNoEffect, 0, RunUniformWidth},
    {C("ThrQ"), Read::BoxIs1, B, 118, kNoEffect, 0, nullptr},
    {C("Zoom"), Read::BoxIs1, A, 40, kNoEffect, 0, nullptr},
    {C("PanF"), Read::BoxIs1, A, 48, kNoEffect, 0, nullptr},
    {C("FulD"), Read::BoxIs1, A, 32, kNoEffect, 0, nullptr},
    {C("ClCa"), Read::None, 0, 0, kNoEffect, 0, RunClearCache},
    {C("InHe"), Read::None, 0, 0, kNoEffect, 0, RunOnlineHelp},
    {C("Snap"), Read::BoxIs1, B, 7, kNoEffect, 0, nullptr},
    {C("FaSt"), Read::BoxIs1, B, 63, kRedraw, 0, nullptr},
    {C("PolY"), Read::BoxIs1, B, 160, kEnableDependent | kRedraw, C("FaSt"), nullptr},
    {C("UsGL"), Read::BoxIs1, B, 167, kNoEffect, 0, nullptr},
    {C("PeCr"), Read::BoxIs1, B, 105, kRedraw, 0, nullptr},
    {C("Shad"), Read::BoxIs1, B, 156, kNoEffect, 0, RunShadows},
    {C("AISh"), Read::BoxIs1, B, 165, kRedraw, 0, nullptr},
    {C("Live"), Read::None, 0, 0, kNoEffect, 0, RunLive},
    {C("Nadi"), Read::BoxIs1, A, 44, kNoEffect, 0, nullptr},
    {C("Moon"), Read::BoxIs1, kPlanetKeys, 20, kRedraw, 0, nullptr},
    {C("Halo"), Read::Number, kPlanetKeys, 32, kRedraw, 0, nullptr},
    {C("DeFo"), Read::Number, A, 23, kNoEffect, 0, nullptr},
    {C("AlFo"), Read::Number, A, 20, kNoEffect, 0, nullptr},
    {C("RAFo"), Read::Number, A, 22, kNoEffect, 0, nullptr},
    {C("AzFo"), Read::Number, A, 21, kNoEffect, 0, nullptr},
    {C("Dist"), Read::BoxIs2, A, 65, kNoEffect, 0, nullptr},
    {C("Anim"), Read::BoxIs1, A, 66, kEnableDependent, C("AniD"), nullptr},
    {C("AniP"), Read::BoxIs0, A, 71, kNoEffect, 0, nullptr},
    {C("EleP"), Read::BoxIs1, A, 80, kNoEffect, 0, nullptr},
    {C("AniI"), Read::BoxIs1, B, 6, kNoEffect, 0, nullptr},
    {C("Save"), Read::BoxIs1, A, 45, kNoEffect, 0, nullptr},
    {C("dSph"), Read::BoxIs1, B, 87, kNoEffect, 0, nullptr},
    {C("AnFi"), Read::BoxIs1, B, 90, kEnableDependent, C("sFis"), nullptr},
    // View, motion, limits, online and colour controls.
    {C("sFis"), Read::None, 0, 0, kNoEffect, 0, RunSliderNow},
    {C("AltF"), Read::None, 0, 0, kNoEffect, 0, RunSliderNow},
    {C("rotL"), Read::BoxIs0, B, 92, kNoEffect, 0, nullptr},
    {C("GCon"), Read::BoxIs1, B, 34, kNoEffect, 0, nullptr},
    {C("Info"), Read::BoxIs1, A, 30, kNoEffect, 0, nullptr},
    {C("Arro"), Read::BoxIs1, A, 24, kRedraw, 0, nullptr},
    {C("PrPr"), Read::BoxIs1, A, 69, kNoEffect, 0, nullptr},
    {C("PrCu"), Read::BoxIs0, A, 69, kNoEffect, 0, nullptr},
    {C("FiPa"), Read::BoxIs0, A, 35, kNoEffect, 0, nullptr},
    {C("ElSt"), Read::None, 0, 0, kNoEffect, 0, RunElasticity},
    {C("PlSt"), Read::PaneSliderWhole, kPlanetKeys, 33, kNoEffect, 0, nullptr},
    {C("AnSp"), Read::PaneSliderWhole, A, 51, kNoEffect, 0, nullptr},
    {C("PaSp"), Read::PaneSliderWhole, A, 49, kNoEffect, 0, nullptr},
    {C("GoSp"), Read::PaneSlider, A, 67, kNoEffect, 0, nullptr},
    {C("Real"), Read::FieldDouble, A, 52, kNoEffect, 0, nullptr},
    {C("Undo"), Read::None, 0, 0, kNoEffect, 0, RunUndoDepth},
    {C("maSa"), Read::FieldCount, kPlanetKeys, 21, kNoEffect, 0, nullptr},
    {C("maAs"), Read::FieldCount, kPlanetKeys, 22, kNoEffect, 0, nullptr},
    {C("maCo"), Read::FieldCount, kPlanetKeys, 23, kNoEffect, 0, nullptr},
    {C("maSm"), Read::FieldCount, kPlanetKeys, 42, kNoEffect, 0, nullptr},
    {C("ZoSt"), Read::PaneSliderHundred, A, 50, kNoEffect, 0, nullptr},
    {20557, Read::BoxIs1, kOrbitKeys, 18, kRedraw, 0, nullptr},
    {C("Feet"), Read::BoxIs1, B, 5, kNoEffect, 0, nullptr},
    {C("BEdi"), Read::BoxIs1, B, 21, kNoEffect, 0, nullptr},
    {C("Mrkr"), Read::BoxIs1, B, 22, kNoEffect, 0, nullptr},
    {C("Noww"), Read::None, 0, 0, kNoEffect, 0, RunCheckNow},
    {C("StIf"), Read::None, 0, 0, kNoEffect, 0, RunWebPage},
    {C("GtID"), Read::None, 0, 0, kNoEffect, 0, RunWebPage},
    {C("SvUP"), Read::BoxIs1, B, 149, kNoEffect, 0, nullptr},
    {C("StID"), Read::FieldText, B, 150, kNoEffect, 0, nullptr},
    {C("StPs"), Read::FieldText, B, 151, kNoEffect, 0, nullptr},
    {C("AskI"), Read::BoxIs1, B, 38, kNoEffect, 0, nullptr},
    {C("Upda"), Read::BoxIs1, B, 26, kEnableDependent, C("UpdD"), nullptr},
    {C("Freq"), Read::FieldLong, B, 40, kNoEffect, 0, nullptr},
    {C("Colo"), Read::None, 0, 0, kNoEffect, 0, RunPluginColour},
    {C("SCol"), Read::Swatch, A, 26, kNoEffect, 0, nullptr},
    {C("DefR"), Read::None, 0, 0, kNoEffect, 0, RunDefaultStars},
    // Star, orbit, movie, dome and view controls.
    {C("MiMa"), Read::None, 0, 0, kNoEffect, 0, RunRangeSlider},
    {C("Rang"), Read::SenderSlider, A, 74, kLiveRedraw, 0, nullptr},
    {C("Blen"), Read::SliderClamp01, A, 75, kLiveRedraw, 0, nullptr},
    {C("StCo"), Read::SenderSlider, A, 60, kNoEffect, 0, RunStarColour},
    {C("FrRa"), Read::SenderSlider, B, 49, kNoEffect, 0, nullptr},
    {20545, Read::None, 0, 0, kNoEffect, 0, RunOrbitBrightness},
    {20559, Read::None, 0, 0, kNoEffect, 0, RunAllMarkers},
    {20525, Read::BoxIs1, kOrbitKeys, 15, kNoEffect, 0, nullptr},
    {20526, Read::BoxIs1, kOrbitKeys, 16, kNoEffect, 0, nullptr},
    {20527, Read::BoxIs1, kOrbitKeys, 14, kNoEffect, 0, nullptr},
    {20560, Read::BoxIs1, A, 36, kNoEffect, 0, nullptr},
    {C("QTvr"), Read::Number, B, 95, kNoEffect, 0, nullptr},
    {C("QTvO"), Read::Number, B, 96, kNoEffect, 0, nullptr},
    {C("VRjp"), Read::BoxIs1, B, 97, kNoEffect, 0, nullptr},
    {C("Tilt"), Read::None, 0, 0, kNoEffect, 0, RunRangeSlider},
    {C("moWi"), Read::FieldShort, B, 62, kNoEffect, 0, nullptr},
    {C("moHe"), Read::FieldShort, B, 61, kNoEffect, 0, nullptr},
    {C("OqtP"), Read::BoxIs1, B, 67, kNoEffect, 0, nullptr},
    {C("SHst"), Read::FieldText, B, 73, kNoEffect, 0, nullptr},
    {C("SPrt"), Read::FieldLong, B, 74, kNoEffect, 0, nullptr},
    {C("CHst"), Read::None, 0, 0, kNoEffect, 0, RunClientHost},
    {C("CPrt"), Read::FieldLong, B, 77, kNoEffect, 0, nullptr},
    {C("LoCo"), Read::BoxIs1, B, 106, kNoEffect, 0, nullptr},
    {C("LoCi"), Read::BoxIs1, B, 107, kNoEffect, 0, nullptr},
    {C("LoOo"), Read::BoxIs1, B, 108, kNoEffect, 0, nullptr},
    {C("LoOi"), Read::BoxIs1, B, 109, kNoEffect, 0, nullptr},
    {C("LoPo"), Read::BoxIs1, B, 110, kNoEffect, 0, nullptr},
    {C("LoPi"), Read::BoxIs1, B, 111, kNoEffect, 0, nullptr},
    {C("LoEo"), Read::BoxIs1, B, 137, kNoEffect, 0, nullptr},
    {C("DonD"), Read::BoxIs1, B, 65, kRedraw, 0, nullptr},
    {C("SubP"), Read::BoxIs1, B, 66, kRedraw, 0, nullptr},
    {C("Nvis"), Read::BoxIs1, B, 112, kNoEffect, 0, nullptr},
    {C("NviF"), Read::SenderSlider, B, 64, kNoEffect, 0, nullptr},
    {C("Azim"), Read::None, 0, 0, kNoEffect, 0, RunAzimuth},
    {C("AltD"), Read::SenderSlider, A, 39, kNoEffect, 0, nullptr},
    {C("xFad"), Read::SenderSlider, B, 75, kNoEffect, 0, nullptr},
    {C("MoGL"), Read::None, 0, 0, kNoEffect, 0, RunWebPage},
};
// clang-format on

} // namespace

const Reaction* Reactions(int& outCount)
{
    outCount = int(std::size(kReactions));
    return kReactions;
}

const Reaction* FindReaction(int32_t code)
{
    for (const Reaction& row : kReactions)
        if (row.code == code)
            return &row;
    return nullptr;
}

bool RunReaction(const Reaction& row, TPrefPanel& panel, TMessage& message, TValueList& changes,
                 LStr255& scratch)
{
    const int32_t v = message.GetData1();
    bool on = false;
    TNeoSlider* slider = nullptr;
    switch (row.read) {
    case Read::None:
        break;
    case Read::BoxIs1:
    case Read::BoxIs0:
    case Read::BoxIs2:
        on = row.read == Read::BoxIs1 ? v == 1 : row.read == Read::BoxIs0 ? v == 0 : v == 2;
        changes.SetBoolRes(row.list, row.item, on, false);
        break;
    case Read::Number:
        changes.SetLongRes(row.list, row.item, v, false);
        break;
    case Read::SenderSlider:
    case Read::SliderClamp01:
        slider = SenderSlider(message);
        if (slider == nullptr)
            return false;
        {
            double value = slider->GetRealValue();
            if (row.read == Read::SliderClamp01)
                ClampDouble(&value, 0.0, 1.0);
            AddDouble(changes, row.list, row.item, value);
        }
        break;
    case Read::PaneSlider:
    case Read::PaneSliderWhole:
    case Read::PaneSliderHundred:
        slider = panel.Find<TNeoSlider>(message.GetMessage());
        if (slider == nullptr)
            return false;
        if (row.read == Read::PaneSliderWhole) {
            double whole = std::trunc(slider->GetRealValue());
            ClampDouble(&whole, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
            if (row.code == C("PlSt")) // the planet rows' capacity: at least 2, at most a million
                ClampDouble(&whole, double(kLeastPlanetCapacity), double(kMostPlanetCapacity));
            changes.SetLongRes(row.list, row.item, int32_t(whole), false);
        } else {
            double value = row.read == Read::PaneSlider ? slider->GetRealValue() : slider->GetRealValue() / 100.0;
            // A glide factor of 0 would never end a flight.
            if (row.code == C("GoSp") && !(value >= kSlowestGlide))
                value = kSlowestGlide;
            AddDouble(changes, row.list, row.item, value);
        }
        break;
    case Read::FieldLong:
    case Read::FieldCount:
    case Read::FieldShort:
    case Read::FieldDouble:
    case Read::FieldText: {
        auto* field = panel.Find<LEditText>(message.GetMessage());
        if (field == nullptr)
            return false;
        field->GetText(scratch);
        // The number a field spells, saturated at the 32-bit ends.
        const int32_t number = scratch.ToInteger();
        if (row.read == Read::FieldLong)
            changes.SetLongRes(row.list, row.item, number, false);
        else if (row.read == Read::FieldCount)
            changes.SetLongRes(row.list, row.item, std::clamp<int32_t>(number, 0, kMostBodies), false);
        else if (row.read == Read::FieldShort)
            changes.SetShortRes(row.list, row.item, int16_t(std::clamp<int32_t>(number, -32768, 32767)), false);
        else if (row.read == Read::FieldDouble)
            AddDouble(changes, row.list, row.item, double(number));
        else
            changes.SetStringRes(row.list, row.item, scratch, false);
        break;
    }
    case Read::Swatch: {
        auto* swatch = panel.Find<LGAColorSwatchControl>(message.GetMessage());
        if (swatch == nullptr)
            return false;
        RGBColor colour;
        swatch->GetSwatchColour(colour);
        changes.SetColorRes(row.list, row.item, colour, false);
        break;
    }
    }
    if (row.effects & kEnableDependent)
        EnableWhen(panel.FindPaneByID(row.dependent), on);
    if (row.effects & kRefreshFront)
        if (Services().refreshFrontWindow)
            Services().refreshFrontWindow();
    if (row.effects & kRedraw)
        Redraw(false);
    if ((row.effects & kLiveRedraw) && slider != nullptr)
        Redraw(slider->IsTracking());
    if (row.routine != nullptr)
        row.routine(panel, message, changes, scratch);
    return true;
}

} // namespace prefpanel
