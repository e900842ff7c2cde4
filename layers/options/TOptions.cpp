#include "layers/options/TOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TAgentList.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/TLayerBrightnessAgent.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <memory>

namespace {
constexpr int16_t kOnKey = 1;
constexpr int16_t kPresentKey = 3;
constexpr int16_t kFadeTimeKey = 4;
constexpr int16_t kBrightnessKey = 5;
constexpr int16_t kBrightnessFadeTimeKey = 6;
constexpr int16_t kDoubleDigits = 18;
constexpr int16_t kTurnOnTexts = 28;
constexpr int16_t kTurnOffTexts = 29;

TLayerHandler* FindHandler(int32_t handlerID)
{
    TLHList* list = TLHList::GetProgramList();
    return list != nullptr ? list->GetHandler(handlerID) : nullptr;
}
} // namespace

TOptions::TOptions(int32_t menuGroup) : mMenuGroup(menuGroup) {}

TOptions::TOptions(LStream*, int32_t menuGroup) : mMenuGroup(menuGroup) {}

TOptions::~TOptions() = default;

double TOptions::SaneBrightness(double brightness)
{
    if (std::isnan(brightness))
        return 1.0;
    if (brightness < 0.0)
        return 0.0;
    return brightness > kBrightest ? kBrightest : brightness;
}

double TOptions::SaneFadeTime(double seconds)
{
    if (std::isnan(seconds))
        return TFadingBoolean::kDefaultFadeTime;
    if (seconds < 0.0)
        return 0.0;
    return seconds > kLongestFadeTime ? kLongestFadeTime : seconds;
}

void TOptions::SetNameAndNumber(int32_t handlerID, const LString& name)
{
    mHandlerID = handlerID;
    mName = name;
}

LStr255 TOptions::MakeKey(int16_t listID, int16_t item) const
{
    return mName + LStr255(listID, item);
}

void TOptions::MakeUndoTexts(int16_t item, LStr255& outUndo, LStr255& outRedo) const
{
    LStr255 displayName;
    GetDisplayName(displayName);
    outUndo.AssignResource(11000, item);
    outUndo.ReplaceParameter(1, displayName);
    outRedo.AssignResource(11001, item);
    outRedo.ReplaceParameter(1, displayName);
}

void TOptions::BroadcastOptionsChanged()
{
    BroadcastMessage(msg_OptionsChanged, 0, nullptr);
}

// ---- Persistence ----

void TOptions::ReadValueList(TValueList& values)
{
    bool on;
    if (values.GetBool(MakeKey(kKeyList, kOnKey), on))
        mEnabled.SetImmediately(on);
    double number;
    if (values.GetDouble(MakeKey(kKeyList, kFadeTimeKey), number))
        mEnabled.SetFadeTime(SaneFadeTime(number));
    if (values.GetDouble(MakeKey(kKeyList, kBrightnessKey), number))
        mBrightness = SaneBrightness(number);
    if (values.GetDouble(MakeKey(kKeyList, kBrightnessFadeTimeKey), number))
        mBrightnessFadeTime = SaneFadeTime(number);
}

void TOptions::WriteValueList(TValueList& values)
{
    values.SetBool(MakeKey(kKeyList, kOnKey), mEnabled.GetState(), false);
    values.SetDouble(MakeKey(kKeyList, kBrightnessKey), mBrightness, 1, kDoubleDigits, false);
    values.SetDouble(MakeKey(kKeyList, kBrightnessFadeTimeKey), mBrightnessFadeTime, 1, kDoubleDigits, false);
}

void TOptions::RequireBytes(LStream& stream, int32_t count)
{
    if (stream.GetLength() - stream.GetMarker() < count)
        ThrowIfError(err_ReadPastEnd);
}

void TOptions::ReadStream(LStream& stream, int32_t)
{
    mEnabled.ReadStream(stream);
    mEnabled.SetFadeTime(SaneFadeTime(mEnabled.GetFadeTime()));
    mBrightness = SaneBrightness(stream.ReadDouble());
    mBrightnessFadeTime = SaneFadeTime(stream.ReadDouble());
}

void TOptions::WriteStream(LStream& stream, int32_t) const
{
    stream.WriteSInt32(int32_t(GetClassID()));
    mEnabled.WriteStream(stream);
    stream.WriteDouble(mBrightness);
    stream.WriteDouble(mBrightnessFadeTime);
}

// ---- Copying and the on/off state ----

void TOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    mBrightnessFadeTime = other.mBrightnessFadeTime;
    if (mBrightness != other.mBrightness) {
        if (GetSmoothTransitions() && situation != nullptr)
            situation->GetAgents().AddAgent(
                new TLayerBrightnessAgent(situation, this, other.mBrightness, other.mBrightnessFadeTime));
        else
            mBrightness = other.mBrightness;
    }
    if (mEnabled.GetState() != other.mEnabled.GetState())
        mEnabled.Assign(other.mEnabled, situation, this);
}

void TOptions::SetDefaults()
{
    SetOn(true);
}

bool TOptions::IsEqual(const TOptions& other) const
{
    return GetClassID() == other.GetClassID() && mHandlerID == other.mHandlerID;
}

void TOptions::SetOn(bool on)
{
    mEnabled.SetImmediately(on);
    BroadcastOptionsChanged();
}

void TOptions::SetOnUndoable(LayerSituation* situation, bool on)
{
    if (situation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(MakeKey(kKeyList, kPresentKey), true, false);
    values->SetBool(MakeKey(kKeyList, kOnKey), on, false);
    LStr255 undoText;
    LStr255 redoText;
    MakeUndoTexts(mEnabled.GetState() ? kTurnOffTexts : kTurnOnTexts, undoText, redoText);
    situation->ApplyValuesUndoable(std::move(values), undoText, redoText);
}

void TOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number == msg_BroadcasterDied)
        return;
    if (mOnOffControlID != -1 && number == mOnOffControlID)
        SetOn(message.GetData1() == 1);
    else if (number == msg_FadeStep)
        BroadcastOptionsChanged();
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}

// ---- Names ----

void TOptions::GetLayerName(LString& outName) const
{
    if (const TLayerHandler* handler = FindHandler(mHandlerID))
        handler->GetName(outName);
}

void TOptions::GetDisplayName(LString& outName) const
{
    GetLayerName(outName);
    const TLanguageTranslator* translator = GetLayerTranslator();
    if (translator == nullptr)
        return;
    const LStr255 name(outName);
    LStr255 translated;
    if (translator->Translate(LStr255(int16_t(10093), int16_t(27)), name, translated)) {
        outName = translated;
        return;
    }
    translator->Translate(LStr255(int16_t(10107), int16_t(55)), name, translated);
    outName = translated;
}

void TOptions::GetExtraName(LString& outName) const
{
    outName.AssignCString("");
}

// ---- Commands and menus ----

int32_t TOptions::GetToggleCommand() const
{
    const TLayerHandler* handler = FindHandler(mHandlerID);
    return handler != nullptr ? handler->GetToggleCommand() : 0;
}

int32_t TOptions::GetOptionsCommand() const
{
    const TLayerHandler* handler = FindHandler(mHandlerID);
    return handler != nullptr ? handler->GetOptionsCommand() : 0;
}

void TOptions::FindCommandStatus(LayerSituation*, int32_t command, bool& outEnabled, bool& outUsesMark,
                                 uint16_t& outMark, LStr255&)
{
    outEnabled = false;
    if (command == 0)
        return;
    if (command == GetToggleCommand()) {
        outUsesMark = true;
        outEnabled = true;
        outMark = mEnabled.GetState() ? kCheckMark : 0;
    } else if (command == GetOptionsCommand()) {
        outEnabled = true;
    }
}

bool TOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command == 0)
        return false;
    if (command == GetToggleCommand()) {
        if (situation != nullptr)
            SetOnUndoable(situation, !mEnabled.GetState());
        return true;
    }
    if (command == GetOptionsCommand()) {
        const int16_t panelID = GetPanelID();
        if (panelID != kNoPanel)
            OpenPanel(situation, panelID);
        return true;
    }
    return false;
}

void TOptions::OpenPanel(LayerSituation* situation, int16_t panelID)
{
    if (panelID == kNoPanel)
        return;
    if (OptionsPanelOpener opener = GetOptionsPanelOpener())
        opener(situation, this, panelID);
}

namespace {
struct SGroupMenus {
    int16_t view;
    int16_t options;
};

SGroupMenus MenusOfGroup(int32_t group)
{
    switch (group) {
    case 2000: return {gViewSolarSystemMenuID, gOptionsSolarSystemMenuID};
    case 3000: return {gViewStarsMenuID, gOptionsStarsMenuID};
    case 4000: return {gViewDeepSpaceMenuID, gOptionsDeepSpaceMenuID};
    case 5000: return {gViewConstellationsMenuID, gOptionsOtherMenuID};
    default: return {gViewOtherMenuID, gOptionsOtherMenuID};
    }
}
} // namespace

bool TOptions::AddMenuItem(int32_t menuGroup)
{
    LayerMenuBar* menuBar = GetLayerMenuBar();
    if (menuBar == nullptr || menuGroup != mMenuGroup)
        return false;
    LStr255 text;
    GetDisplayName(text);
    const SGroupMenus menus = MenusOfGroup(menuGroup);
    bool added = false;
    if (const int32_t toggle = GetToggleCommand()) {
        if (LayerMenu* menu = menuBar->FindMenu(menus.view))
            menu->AppendItem(text, toggle);
        added = true;
    }
    if (const int32_t options = GetOptionsCommand()) {
        if (LayerMenu* menu = menuBar->FindMenu(menus.options)) {
            const LStr255 itemText = text + LStr255("...");
            if (menuGroup == 2000)
                menu->InsertItem(itemText, options, 0);
            else
                menu->AppendItem(itemText, options);
        }
        added = true;
    }
    if (const int32_t labels = GetLabelsCommand()) {
        if (LayerMenu* menu = menuBar->FindMenu(gLabelsMenuID))
            menu->AppendItem(text, labels);
        added = true;
    }
    return added;
}

// ---- Browser and panel ----

void TOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parentRow)
{
    if (groupID != mMenuGroup)
        return;
    if (LListener* row = browser.AddOptionRow(mMenuGroup, situation, this, 8000, parentRow))
        AddListener(row);
}

void TOptions::AttachToPanel(OptionsPanel& panel)
{
    PanelControl* control = mOnOffControlID != -1 ? panel.FindPaneByID(mOnOffControlID) : nullptr;
    if (control != nullptr && control->GetKind() != PanelControl::Kind::Pane)
        control->AddListener(this);
}

void TOptions::UpdatePanel(OptionsPanel& panel)
{
    PanelControl* control = mOnOffControlID != -1 ? panel.FindPaneByID(mOnOffControlID) : nullptr;
    if (control == nullptr || control->GetKind() == PanelControl::Kind::Pane)
        return;
    const bool wasListening = IsListening();
    StopListening();
    try {
        control->SetValue(mEnabled.GetState() ? 1 : 0);
    } catch (...) {
        if (wasListening)
            StartListening();
        throw;
    }
    if (wasListening)
        StartListening();
}
