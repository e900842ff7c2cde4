#include "layers/options/TLabelOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"

#include <memory>

namespace {
constexpr int16_t kNameKey = 1;
constexpr int16_t kSizeKey = 2;
constexpr int16_t kNameStateKey = 3;
constexpr int16_t kColourKey = 4;
constexpr int16_t kSecondColourKey = 5;
constexpr int16_t kShownKey = 6;
constexpr int16_t kStyleKey = 7;
constexpr int16_t kFadeTimeKey = 8;
constexpr int16_t kLabelsUndoTexts = 55;
constexpr double kLabelsFadeTime = 1.0;

// Popup items 1 to 4 stand for style bits 0 to 3.
int32_t StyleOfPopupItem(int32_t item)
{
    return item >= 1 && item <= 4 ? item - 1 : 0;
}

int32_t PopupItemOfStyle(int32_t style)
{
    return style >= 1 && style <= 3 ? style + 1 : 1;
}

void WriteColour(LStream& stream, const RGBColor& colour)
{
    stream.WriteUInt16(colour.red);
    stream.WriteUInt16(colour.green);
    stream.WriteUInt16(colour.blue);
}

void ReadColour(LStream& stream, RGBColor& colour)
{
    colour.red = stream.ReadUInt16();
    colour.green = stream.ReadUInt16();
    colour.blue = stream.ReadUInt16();
}

PanelControl* FindControl(OptionsPanel* view, int32_t paneID, PanelControl::Kind kind)
{
    PanelControl* control = view != nullptr ? view->FindPaneByID(paneID) : nullptr;
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}
} // namespace

TLabelOptions::TLabelOptions(int32_t menuGroup) : TOptions(menuGroup)
{
    InitLabelFields();
}

TLabelOptions::TLabelOptions(LStream* stream, int32_t menuGroup) : TOptions(stream, menuGroup)
{
    InitLabelFields();
}

TLabelOptions::~TLabelOptions() = default;

void TLabelOptions::InitLabelFields()
{
    mLabelsShown.SetFadeTime(kLabelsFadeTime);
    mLabelColour = kDefaultLabelColour;
    mSecondLabelColour = kDefaultSecondLabelColour;
}

int32_t TLabelOptions::SaneFontSize(int32_t points)
{
    if (points < kSmallestFontSize)
        return kSmallestFontSize;
    return points > kLargestFontSize ? kLargestFontSize : points;
}

void TLabelOptions::SetLabelColours(const RGBColor& first, const RGBColor& second)
{
    mLabelColour = first;
    mSecondLabelColour = second;
}

void TLabelOptions::SetLabelsShown(bool shown)
{
    if (shown == mLabelsShown.GetState())
        return;
    mLabelsShown.SetImmediately(shown);
    BroadcastMessage(msg_LabelsChanged, 0, nullptr);
}

int32_t TLabelOptions::GetLabelsCommand() const
{
    if (!mHandlerLookedUp) {
        TLHList* list = TLHList::GetProgramList();
        mLabelsHandler = list != nullptr ? list->GetHandler(mHandlerID) : nullptr;
        mHandlerLookedUp = true;
    }
    return mLabelsHandler != nullptr ? mLabelsHandler->GetThirdCommand() : 0;
}

void TLabelOptions::ApplyNameState(int16_t state, bool haveName)
{
    if (state == kFaceNameDefault)
        mFontFace.UseDefaultFace();
    else if (state == kFaceNameReset)
        mFontFace.ResetName();
    else if (!haveName || mFontFace.GetNameRef().Length() == 0)
        mFontFace.UseDefaultFace();
    else
        mFontFace.SetNameState(state);
}

// ---- Persistence ----

void TLabelOptions::ReadStream(LStream& stream, int32_t version)
{
    TOptions::ReadStream(stream, version);
    LStr255 name;
    stream.ReadPString(name);
    mFontFace.SetName(name);
    mFontFace.SetSize(SaneFontSize(stream.ReadSInt32()));
    const int16_t nameState = stream.ReadSInt16();
    ApplyNameState(nameState, true);
    mFontFace.SetStyle(stream.ReadSInt32());
    ReadColour(stream, mLabelColour);
    ReadColour(stream, mSecondLabelColour);
    mLabelsShown.ReadStream(stream);
    mLabelsShown.SetFadeTime(SaneFadeTime(mLabelsShown.GetFadeTime()));
}

void TLabelOptions::WriteStream(LStream& stream, int32_t version) const
{
    TOptions::WriteStream(stream, version);
    stream.WritePString(mFontFace.GetNameRef());
    stream.WriteSInt32(mFontFace.GetSize());
    stream.WriteSInt16(mFontFace.GetNameState());
    stream.WriteSInt32(mFontFace.GetStyle());
    WriteColour(stream, mLabelColour);
    WriteColour(stream, mSecondLabelColour);
    mLabelsShown.WriteStream(stream);
}

void TLabelOptions::ReadValueList(TValueList& values)
{
    TOptions::ReadValueList(values);
    LStr255 name;
    const bool haveName = values.GetString(MakeKey(kKeyList, kNameKey), name);
    if (haveName)
        mFontFace.SetName(name);
    int32_t number;
    if (values.GetLong(MakeKey(kKeyList, kSizeKey), number))
        mFontFace.SetSize(SaneFontSize(number));
    int16_t nameState;
    if (values.GetShort(MakeKey(kKeyList, kNameStateKey), nameState))
        ApplyNameState(nameState, haveName);
    if (values.GetLong(MakeKey(kKeyList, kStyleKey), number))
        mFontFace.SetStyle(number);
    values.GetColor(MakeKey(kKeyList, kColourKey), mLabelColour);
    values.GetColor(MakeKey(kKeyList, kSecondColourKey), mSecondLabelColour);
    bool shown;
    if (values.GetBool(MakeKey(kKeyList, kShownKey), shown))
        mLabelsShown.SetImmediately(shown);
    double fadeTime;
    if (values.GetDouble(MakeKey(kKeyList, kFadeTimeKey), fadeTime))
        mLabelsShown.SetFadeTime(SaneFadeTime(fadeTime));
}

void TLabelOptions::WriteValueList(TValueList& values)
{
    TOptions::WriteValueList(values);
    values.SetString(MakeKey(kKeyList, kNameKey), mFontFace.GetNameRef(), true);
    values.SetLong(MakeKey(kKeyList, kSizeKey), mFontFace.GetSize(), true);
    values.SetShort(MakeKey(kKeyList, kNameStateKey), mFontFace.GetNameState(), true);
    values.SetLong(MakeKey(kKeyList, kStyleKey), mFontFace.GetStyle(), true);
    values.SetColor(MakeKey(kKeyList, kColourKey), mLabelColour, true);
    values.SetColor(MakeKey(kKeyList, kSecondColourKey), mSecondLabelColour, true);
    values.SetBool(MakeKey(kKeyList, kShownKey), mLabelsShown.GetState(), false);
}

// ---- Copying and defaults ----

void TLabelOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TLabelOptions*>(&other);
    if (source == nullptr)
        return;
    if (source->mLabelsShown.GetState() != mLabelsShown.GetState()) {
        mLabelsShown.Assign(source->mLabelsShown, situation, nullptr);
        BroadcastMessage(msg_LabelsChanged, 0, nullptr);
    }
    const TFontFace& sourceFace = source->mFontFace;
    mFontFace.SetName(sourceFace.GetNameRef());
    mFontFace.SetSize(SaneFontSize(sourceFace.GetSize()));
    mFontFace.SetStyle(sourceFace.GetStyle());
    const int16_t state = sourceFace.GetNameState();
    const bool shortName = sourceFace.GetNameRef().Length() < 2;
    if (shortName && state == kFaceNameDefault)
        mFontFace.UseDefaultFace();
    else if (shortName && state == kFaceNameReset)
        mFontFace.ResetName();
    else
        mFontFace.SetNameState(state);
    mLabelColour = source->mLabelColour;
    mSecondLabelColour = source->mSecondLabelColour;
}

void TLabelOptions::SetDefaults()
{
    TOptions::SetDefaults();
    mFontFace.InitDefaults();
    SetLabelsShown(false);
    mLabelColour = kDefaultLabelColour;
    mSecondLabelColour = kDefaultSecondLabelColour;
}

// ---- Panel ----

void TLabelOptions::AttachToPanel(OptionsPanel& panel)
{
    TOptions::AttachToPanel(panel);
    OptionsPanel* view = mLabelViewID != -1 ? panel.FindSubview(mLabelViewID) : nullptr;
    if (view == nullptr)
        return;
    const struct {
        int32_t paneID;
        PanelControl::Kind kind;
    } controls[] = {
        {kLabelsShownControl, PanelControl::Kind::Control}, {kFontPopup, PanelControl::Kind::FontPopup},
        {kSizeCombo, PanelControl::Kind::ComboBox},         {kStylePopup, PanelControl::Kind::PopupButton},
        {kLabelColourSwatch, PanelControl::Kind::ColourSwatch},
        {kSecondColourSwatch, PanelControl::Kind::ColourSwatch},
    };
    for (const auto& entry : controls)
        if (PanelControl* control = FindControl(view, entry.paneID, entry.kind))
            control->AddListener(this);
}

void TLabelOptions::UpdatePanel(OptionsPanel& panel)
{
    TOptions::UpdatePanel(panel);
    OptionsPanel* view = mLabelViewID != -1 ? panel.FindSubview(mLabelViewID) : nullptr;
    if (view == nullptr)
        return;
    const bool wasListening = IsListening();
    StopListening();
    try {
        const bool shown = mLabelsShown.GetState();
        if (PanelControl* control = FindControl(view, kLabelsShownControl, PanelControl::Kind::Control)) {
            control->SetValue(shown ? 1 : 0);
            if (PanelControl* dependent = view->FindPaneByID(kLabelsDependentPane))
                dependent->Enable(shown);
        }
        if (PanelControl* control = FindControl(view, kFontPopup, PanelControl::Kind::FontPopup))
            control->SetText(mFontFace.GetNameRef());
        if (PanelControl* control = FindControl(view, kSizeCombo, PanelControl::Kind::ComboBox))
            control->SetText(LStr255(mFontFace.GetSize()));
        if (PanelControl* control = FindControl(view, kStylePopup, PanelControl::Kind::PopupButton))
            control->SetValue(PopupItemOfStyle(mFontFace.GetStyle()));
        if (PanelControl* control = FindControl(view, kLabelColourSwatch, PanelControl::Kind::ColourSwatch))
            control->SetColour(mLabelColour);
        if (PanelControl* control = FindControl(view, kSecondColourSwatch, PanelControl::Kind::ColourSwatch))
            control->SetColour(mSecondLabelColour);
    } catch (...) {
        if (wasListening)
            StartListening();
        throw;
    }
    if (wasListening)
        StartListening();
}

void TLabelOptions::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() == msg_BroadcasterDied)
        return; // a control going away: its second word is no live control
    auto* control = static_cast<PanelControl*>(message.GetData2());
    const auto isKind = [&](PanelControl::Kind kind) { return control != nullptr && control->GetKind() == kind; };
    switch (message.GetMessage()) {
    case kLabelsShownControl:
        SetLabelsShown(message.GetData1() == 1);
        if (control != nullptr)
            if (PanelControl* dependent = control->FindPaneInWindow(kLabelsDependentPane))
                dependent->Enable(mLabelsShown.GetState());
        break;
    case kFontPopup:
        if (isKind(PanelControl::Kind::FontPopup)) {
            LStr255 name;
            control->GetText(name);
            mFontFace.SetName(name);
        }
        break;
    case kStylePopup:
        mFontFace.SetStyle(StyleOfPopupItem(message.GetData1()));
        break;
    case kSizeCombo:
        if (isKind(PanelControl::Kind::ComboBox)) {
            LStr255 text;
            control->GetText(text);
            mFontFace.SetSize(SaneFontSize(text.Length() > 0 ? text.ToInteger() : 0));
        }
        break;
    case kLabelColourSwatch:
    case kSecondColourSwatch:
        if (isKind(PanelControl::Kind::ColourSwatch))
            control->GetColour(message.GetMessage() == kLabelColourSwatch ? mLabelColour : mSecondLabelColour);
        break;
    default:
        TOptions::ListenToMessage(message);
        return;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}

// ---- The labels command ----

void TLabelOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                      bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    const int32_t labelsCommand = GetLabelsCommand();
    if (command == kLabelsCommand || (labelsCommand != 0 && command == labelsCommand)) {
        outUsesMark = true;
        outEnabled = mEnabled.GetState();
        outMark = mLabelsShown.GetState() ? kCheckMark : 0;
        return;
    }
    TOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TLabelOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    const int32_t labelsCommand = GetLabelsCommand();
    if (command != kLabelsCommand && (labelsCommand == 0 || command != labelsCommand))
        return TOptions::ObeyCommand(situation, command);
    if (situation == nullptr)
        return true;
    const bool show = !mLabelsShown.GetState();
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(MakeKey(TOptions::kKeyList, 3), true, false);
    values->SetBool(MakeKey(kKeyList, kShownKey), show, false);
    if (show)
        values->SetBool(MakeKey(TOptions::kKeyList, 1), true, false);
    situation->ApplyValuesUndoableByIds(std::move(values), 11000, kLabelsUndoTexts);
    return true;
}
