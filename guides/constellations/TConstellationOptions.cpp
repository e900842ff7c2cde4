// The constellation options: stored forms, defaults, copying, commands, rows and the panel.

#include "guides/constellations/TConstellationOptions.h"

#include "astro/location/TLocation.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/product/TProduct.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationOptionRow.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "math/WholeNumbers.h"
#include "prefs/TPreferences.h"
#include "render/colour/TRGBColour.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int16_t kOptionsNames = 10092;
constexpr int16_t kConstellationFiles = 10046;
constexpr int16_t kDoubleDigits = 18;
constexpr int16_t kShowUndoTexts = 28;
constexpr int16_t kHideUndoTexts = 29;
constexpr int16_t kLabelKeys = 10097;
constexpr int16_t kLabelsShownKey = 6;

// Label options part: base 34 bytes, the font name, then 40 bytes. Own part: three switches,
// two colours, two numbers, the set name, a flag, two colours, the label form and a float.
constexpr int32_t kBaseBytes = 34;
constexpr int32_t kLabelBytesAfterName = 40;
constexpr int32_t kOwnBytesBeforeName = 3 * 18 + 12 + 8;
constexpr int32_t kOwnBytesAfterName = 1 + 12 + 2 + 4;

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

// The length byte at the offset from the marker, or -1 past the end.
int32_t PeekLength(LStream& stream, int32_t offset)
{
    const int32_t marker = stream.GetMarker();
    if (stream.GetLength() - marker <= offset)
        return -1;
    stream.SetMarker(marker + offset, streamFrom_Start);
    uint8_t length = 0;
    stream.PeekData(&length, 1);
    stream.SetMarker(marker, streamFrom_Start);
    return length;
}

// Whether the whole record behind the class id is in the stream.
bool RecordIsWhole(LStream& stream)
{
    const int32_t remaining = stream.GetLength() - stream.GetMarker();
    const int32_t fontName = PeekLength(stream, kBaseBytes);
    if (fontName < 0)
        return false;
    const int32_t setNameAt = kBaseBytes + 1 + fontName + kLabelBytesAfterName + kOwnBytesBeforeName;
    const int32_t setName = PeekLength(stream, setNameAt);
    if (setName < 0)
        return false;
    return remaining >= setNameAt + 1 + setName + kOwnBytesAfterName;
}

PanelControl* Find(OptionsPanel& panel, int32_t paneID)
{
    return panel.FindPaneByID(paneID);
}

PanelControl* FindKind(OptionsPanel& panel, int32_t paneID, PanelControl::Kind kind)
{
    PanelControl* control = panel.FindPaneByID(paneID);
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}

// Any broadcasting control: everything but a plain pane.
PanelControl* FindBroadcaster(OptionsPanel& panel, int32_t paneID)
{
    PanelControl* control = panel.FindPaneByID(paneID);
    return control != nullptr && control->GetKind() != PanelControl::Kind::Pane ? control : nullptr;
}

bool* AutoIdentifyPreference(TPreferences& prefs, int32_t paneID)
{
    switch (paneID) {
    case TConstellationOptions::kIdentifyLabelPane:
        return &prefs.mAutoIdentifyLabel;
    case TConstellationOptions::kIdentifyBoundaryPane:
        return &prefs.mAutoIdentifyBoundary;
    case TConstellationOptions::kIdentifyStickFigurePane:
        return &prefs.mAutoIdentifyStickFigure;
    case TConstellationOptions::kIdentifyIllustrationPane:
        return &prefs.mAutoIdentifyIllustration;
    default:
        return nullptr;
    }
}

// The popup lists the figure sets in load order, as the figure-set menu does: its 1-based
// position of a set id (0 for none), and the id at a position (0 outside the list).
int32_t FigureSetPosition(const TConstellationDI& item, int32_t id)
{
    const auto& sets = item.GetFigureSets();
    for (size_t i = 0; i < sets.size(); ++i)
        if (sets[i]->GetID() == id)
            return int32_t(i + 1);
    return 0;
}

int32_t FigureSetAtPosition(const TConstellationDI& item, int32_t position)
{
    const auto& sets = item.GetFigureSets();
    return position >= 1 && size_t(position) <= sets.size() ? sets[size_t(position) - 1]->GetID() : 0;
}

} // namespace

bool IsArdentEdition()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->GetEditionLetter() == 'k';
}

TConstellationOptions::TConstellationOptions() : TLabelOptions(kBrowserID)
{
    InitFields();
    SetNameAndNumber(kLayerID, LStr255(kOptionsNames, int16_t(2)));
}

TConstellationOptions::TConstellationOptions(LStream* stream) : TLabelOptions(stream, kBrowserID)
{
    InitFields();
}

TConstellationOptions::~TConstellationOptions() = default;

void TConstellationOptions::InitFields()
{
    mStickFigures.SetImmediately(false);
    mBoundaries.SetImmediately(false);
    mIllustrations.SetImmediately(false);
    mIllustrationSet = 1;
    GetEnabled().SetImmediately(true);
}

double TConstellationOptions::SaneLineWidth(double width)
{
    if (std::isnan(width))
        return 1.0;
    return std::clamp(width, kSmallestLineWidth, kLargestLineWidth);
}

int32_t TConstellationOptions::SaneOpacity(double opacity)
{
    if (std::isnan(opacity))
        return 32768;
    return TruncateToWhole<int32_t>(std::clamp(opacity, 0.0, double(kOpaque)));
}

int16_t TConstellationOptions::SaneLabelForm(int32_t form)
{
    return form >= 1 && form <= 3 ? int16_t(form) : int16_t(2);
}

// ---- Value lists ----

void TConstellationOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    bool flag = false;
    if (values.GetBool(Key(kBoundariesKey), flag))
        mBoundaries.SetImmediately(flag);
    if (values.GetBool(Key(kStickFiguresKey), flag))
        mStickFigures.SetImmediately(flag);
    if (values.GetBool(Key(kIllustrationsKey), flag))
        mIllustrations.SetImmediately(flag);
    values.GetColor(Key(kBoundaryColourKey), mBoundaryColour);
    values.GetColor(Key(kBoundaryColour2Key), mBoundaryColour2);
    values.GetColor(Key(kStickFigureColourKey), mStickFigureColour);
    values.GetColor(Key(kStickFigureColour2Key), mStickFigureColour2);
    bool secondAlternative = false, firstAlternative = false;
    const bool haveSecond = values.GetBool(Key(kSecondAlternativeKey), secondAlternative);
    const bool haveFirst = values.GetBool(Key(kFirstAlternativeKey), firstAlternative);
    values.GetBool(Key(kAutoIdentifyKey), mAutoIdentify);
    int16_t form = 0;
    if (values.GetShort(Key(kLabelFormKey), form))
        mLabelForm = SaneLabelForm(form);
    values.GetLong(Key(kReservedKey), mReservedSetting);
    int32_t opacity = 0;
    if (values.GetLong(Key(kOpacityKey), opacity))
        mIllustrationOpacity = SaneOpacity(opacity);
    LStr255 setName;
    if (values.GetString(Key(kFigureSetKey), setName) && setName.Length() > 0) {
        SetFigureSetByName(setName);
    } else if (haveSecond && haveFirst) {
        if (secondAlternative)
            SetFigureSetByName(LStr255(kConstellationFiles, int16_t(7)));
        if (firstAlternative)
            SetFigureSetByName(LStr255(kConstellationFiles, int16_t(6)));
    }
    double width = 0.0;
    if (values.GetDouble(Key(kLineWidthKey), width))
        mStickFigureLineWidth = SaneLineWidth(width);
    BroadcastOptionsChanged();
}

void TConstellationOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetBool(Key(kBoundariesKey), mBoundaries.GetState(), false);
    values.SetColor(Key(kBoundaryColourKey), mBoundaryColour, false);
    values.SetColor(Key(kBoundaryColour2Key), mBoundaryColour2, false);
    values.SetBool(Key(kStickFiguresKey), mStickFigures.GetState(), false);
    values.SetColor(Key(kStickFigureColourKey), mStickFigureColour, false);
    values.SetColor(Key(kStickFigureColour2Key), mStickFigureColour2, false);
    values.SetBool(Key(kSecondAlternativeKey), false, false);
    values.SetBool(Key(kFirstAlternativeKey), false, false);
    values.SetBool(Key(kIllustrationsKey), mIllustrations.GetState(), false);
    values.SetLong(Key(kReservedKey), mReservedSetting, false);
    values.SetLong(Key(kOpacityKey), mIllustrationOpacity, false);
    values.SetBool(Key(kAutoIdentifyKey), mAutoIdentify, false);
    LStr255 setName;
    GetFigureSetName(setName);
    values.SetString(Key(kFigureSetKey), setName, false);
    values.SetShort(Key(kLabelFormKey), mLabelForm, false);
    values.SetDouble(Key(kLineWidthKey), mStickFigureLineWidth, 1, kDoubleDigits, false);
}

// ---- Streams ----

void TConstellationOptions::ReadStream(LStream& stream, int32_t version)
{
    // Typed reads past the end give zeros: a record cut short is refused before anything of it
    // is applied, and the document reader drops it.
    if (!RecordIsWhole(stream))
        ThrowIfError(err_ReadPastEnd);
    TLabelOptions::ReadStream(stream, version);
    SetNameAndNumber(kLayerID, LStr255(kOptionsNames, int16_t(2)));
    mBoundaries.ReadStream(stream);
    mStickFigures.ReadStream(stream);
    mIllustrations.ReadStream(stream);
    ReadColour(stream, mStickFigureColour);
    ReadColour(stream, mBoundaryColour);
    mReservedSetting = stream.ReadSInt32();
    mIllustrationOpacity = SaneOpacity(stream.ReadSInt32());
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    mFigureSetID = item != nullptr ? item->GetStandardSetID() : 0;
    if (!GetEnabled().GetState()) {
        // Options saved with the layer off come back with the layer on and every part off.
        mBoundaries.SetImmediately(false);
        mIllustrations.SetImmediately(false);
        mStickFigures.SetImmediately(false);
        SetLabelsShown(false);
        SetOn(true);
    }
    SetFigureSetByName(LStr255(kConstellationFiles, int16_t(5)));
    LStr255 setName;
    stream.ReadPString(setName);
    SetFigureSetByName(setName);
    mAutoIdentify = stream.ReadBool();
    mStickFigureColour2 = mStickFigureColour;
    InvertColorLightness(mStickFigureColour2);
    mBoundaryColour2 = mBoundaryColour;
    InvertColorLightness(mBoundaryColour2);
    ReadColour(stream, mStickFigureColour2);
    ReadColour(stream, mBoundaryColour2);
    mLabelForm = SaneLabelForm(stream.ReadSInt16());
    mStickFigureLineWidth = SaneLineWidth(double(stream.ReadFloat()));
    BroadcastOptionsChanged();
}

void TConstellationOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    mBoundaries.WriteStream(stream);
    mStickFigures.WriteStream(stream);
    mIllustrations.WriteStream(stream);
    WriteColour(stream, mStickFigureColour);
    WriteColour(stream, mBoundaryColour);
    stream.WriteSInt32(mReservedSetting);
    stream.WriteSInt32(mIllustrationOpacity);
    LStr255 setName;
    GetFigureSetName(setName);
    stream.WritePString(setName);
    stream.WriteBool(mAutoIdentify);
    WriteColour(stream, mStickFigureColour2);
    WriteColour(stream, mBoundaryColour2);
    stream.WriteSInt16(mLabelForm);
    stream.WriteFloat(float(mStickFigureLineWidth));
}

// ---- Defaults, copying, identity ----

void TConstellationOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    const bool ardent = IsArdentEdition();
    mStickFigureColour = RGBColor{0x2DF6, 0x9415, 0xFFFF};
    mBoundaryColour = ardent ? RGBColor{0x09CF, 0x6ED3, 0xFFFF} : RGBColor{0x4147, 0x4207, 0x4207};
    mStickFigureColour2 = RGBColor{0x7777, 0x7777, 0x7777};
    mBoundaryColour2 = RGBColor{0xBBBB, 0xBBBB, 0xBBBB};
    SetLabelColours(ardent ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0x0F8F, 0x3694, 0x6276},
                    RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
    mStickFigureLineWidth = 1.0;
    mIllustrationOpacity = ardent ? 9830 : 32768;
    mStickFigures.SetImmediately(false);
    mBoundaries.SetImmediately(false);
    mLabelForm = 2;
    SetLabelsShown(false);
    mReservedSetting = 3;
    mIllustrations.SetImmediately(false);
    GetFontFace().SetSize(24);
    mAutoIdentify = false;
    mIllustrationSet = 1;
    mFigureSetID = 0;
    if (TConstellationDI* item = TConstellationDI::GetProgramItem())
        mFigureSetID = item->GetStandardSetID();
    SetFigureSetByName(LStr255(kConstellationFiles, int16_t(5)));
    BroadcastOptionsChanged();
}

void TConstellationOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TConstellationOptions*>(&other);
    if (source == nullptr)
        return;
    mLabelForm = source->mLabelForm;
    for (auto [mine, theirs] : {std::pair{&mStickFigures, &source->mStickFigures},
                                std::pair{&mBoundaries, &source->mBoundaries},
                                std::pair{&mIllustrations, &source->mIllustrations}})
        if (mine->GetState() != theirs->GetState())
            mine->Assign(*theirs, situation, nullptr);
    mIllustrationOpacity = source->mIllustrationOpacity;
    mReservedSetting = source->mReservedSetting;
    mStickFigureColour = source->mStickFigureColour;
    mBoundaryColour = source->mBoundaryColour;
    mStickFigureColour2 = source->mStickFigureColour2;
    mBoundaryColour2 = source->mBoundaryColour2;
    mFigureSetID = source->mFigureSetID;
    mAutoIdentify = source->mAutoIdentify;
    mStickFigureLineWidth = source->mStickFigureLineWidth;
    BroadcastOptionsChanged();
}

bool TConstellationOptions::IsOn() const
{
    return mStickFigures.IsOnOrFading() || mBoundaries.IsOnOrFading() || AreLabelsVisible() ||
           mIllustrations.IsOnOrFading();
}

int16_t TConstellationOptions::GetPanelID() const
{
    return kPanelID;
}

void TConstellationOptions::GetExtraName(LString& outName) const
{
    if (TConstellationDI::GetProgramItem() == nullptr)
        return;
    LStr255 setName, display;
    GetFigureSetName(setName, &display);
    if (setName.Length() > 0)
        outName = display;
}

// ---- The figure set ----

void TConstellationOptions::SetFigureSetByName(const LString& name)
{
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    if (item == nullptr)
        return;
    if (name.Length() > 1)
        mFigureSetID = item->FindFigureSetID(name);
    else
        mFigureSetID = item->FindFigureSetID(LStr255(kConstellationFiles, int16_t(5)));
}

void TConstellationOptions::GetFigureSetName(LString& outName, LString* outDisplayName) const
{
    outName.AssignBytes("", 0);
    if (TConstellationDI* item = TConstellationDI::GetProgramItem())
        item->GetFigureSetName(mFigureSetID, outName, outDisplayName);
}

bool TConstellationOptions::IsSecondAlternativeSetChosen() const
{
    const TConstellationDI* item = TConstellationDI::GetProgramItem();
    return item != nullptr && mFigureSetID != 0 && mFigureSetID == item->GetSecondAlternativeSetID();
}

// ---- Drawing colours ----

void TConstellationOptions::UseStickFigureColour(bool inverted) const
{
    RGBColor colour = mStickFigureColour;
    if (inverted)
        InvertRGBColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
}

void TConstellationOptions::UseBoundaryColour(bool inverted) const
{
    RGBColor colour = mBoundaryColour;
    if (inverted)
        InvertRGBColour(colour);
    TCorvaneGDI::Instance().SetForeColour(colour);
}

RGBColor TConstellationOptions::GetLabelColour(bool inverted) const
{
    RGBColor colour = TLabelOptions::GetLabelColour();
    if (inverted)
        InvertRGBColour(colour);
    return colour;
}

// ---- The plug-in call ----

bool TConstellationOptions::ApplyPluginItem(int32_t code, bool layerOn, bool itemOn)
{
    switch (code) {
    case 800:
        SetOn(layerOn);
        break;
    case 801:
        mBoundaries.SetImmediately(itemOn);
        break;
    case 802:
        mStickFigures.SetImmediately(itemOn);
        break;
    case 803:
        SetLabelsShown(itemOn);
        break;
    case 804:
        mIllustrations.SetImmediately(itemOn);
        break;
    case 805:
        mAutoIdentify = itemOn;
        break;
    default:
        return false;
    }
    BroadcastOptionsChanged();
    return true;
}

// ---- Commands ----

void TConstellationOptions::FindCommandStatus(LayerSituation* situation, int32_t command,
                                              bool& outEnabled, bool& outUsesMark,
                                              uint16_t& outMark, LStr255& outName)
{
    const bool figureSet = command >= kFirstFigureSetCommand && command <= kLastFigureSetCommand;
    const auto mark = [&](bool on) {
        outEnabled = true;
        outUsesMark = true;
        outMark = on ? kCheckMark : 0;
    };
    if (figureSet) {
        mark(command == mFigureSetID && mStickFigures.GetState());
        return;
    }
    switch (command) {
    case kOptionsCommand:
    case kFeetCommand:
    case kDeclinedCommand:
        outEnabled = true;
        return;
    case kAutoIdentifyCommand:
        mark(mAutoIdentify);
        return;
    case kStickFiguresCommand:
    case kFiguresAndLabelsCommand:
        mark(mStickFigures.GetState());
        return;
    case kBoundariesCommand:
        mark(mBoundaries.GetState());
        return;
    case kIllustrationsCommand: {
        mark(mIllustrations.GetState());
        auto* sky = dynamic_cast<TSituation*>(situation);
        bool allowed = true;
        if (sky != nullptr) {
            TLocation* observer = sky->GetLocation();
            allowed = !sky->GetOptions().IsWhiteSky() &&
                      (observer == nullptr || observer->GetDistance() < kIllustrationDistance);
        }
        outEnabled = allowed;
        return;
    }
    case kConstellationLabelsCommand:
        mark(GetLabelsShown());
        return;
    default:
        TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark,
                                         outName);
    }
}

void TConstellationOptions::ApplyUndoable(LayerSituation* situation,
                                          std::unique_ptr<TValueList> values, int16_t undoItem)
{
    if (situation != nullptr)
        situation->ApplyValuesUndoableByIds(std::move(values), 11000, undoItem);
}

void TConstellationOptions::ToggleUndoable(LayerSituation* situation, int16_t item, bool on)
{
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(Key(item), on, false);
    ApplyUndoable(situation, std::move(values), kUndoTexts);
}

bool TConstellationOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command >= kFirstFigureSetCommand && command <= kLastFigureSetCommand) {
        if (command == mFigureSetID) {
            ToggleUndoable(situation, kStickFiguresKey, !mStickFigures.GetState());
        } else {
            // The set changes at once; showing its figures is the undoable part.
            mFigureSetID = command;
            ToggleUndoable(situation, kStickFiguresKey, true);
        }
        return true;
    }
    switch (command) {
    case kOptionsCommand:
        OpenPanel(situation, GetPanelID());
        return true;
    case kAutoIdentifyCommand:
        ToggleUndoable(situation, kAutoIdentifyKey, !mAutoIdentify);
        return true;
    case kStickFiguresCommand:
        ToggleUndoable(situation, kStickFiguresKey, !mStickFigures.GetState());
        return true;
    case kBoundariesCommand:
        ToggleUndoable(situation, kBoundariesKey, !mBoundaries.GetState());
        return true;
    case kIllustrationsCommand:
        ToggleUndoable(situation, kIllustrationsKey, !mIllustrations.GetState());
        return true;
    case kFiguresAndLabelsCommand: {
        const bool show = !mStickFigures.GetState();
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetBool(Key(kStickFiguresKey), show, false);
        values->SetBool(MakeKey(kLabelKeys, kLabelsShownKey), show, false);
        if (situation != nullptr) {
            LStr255 undo, redo;
            MakeUndoTexts(GetEnabled().GetState() ? kHideUndoTexts : kShowUndoTexts, undo, redo);
            situation->ApplyValuesUndoable(std::move(values), undo, redo);
        }
        return true;
    }
    case kFeetCommand:
        return TLabelOptions::ObeyCommand(situation, command);
    case kDeclinedCommand:
        return false;
    default:
        return TLabelOptions::ObeyCommand(situation, command);
    }
}

// ---- Browser rows ----

void TConstellationOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser,
                                           int32_t groupID, void* parentRow)
{
    using Kind = TConstellationOptionRow::Kind;
    if (groupID == kBrowserID)
        for (Kind kind : {Kind::Labels, Kind::Boundaries, Kind::Illustrations, Kind::StickFigures,
                          Kind::AutoIdentifyGroup})
            browser.AddSettingRow(std::make_unique<TConstellationOptionRow>(kind, situation, this),
                                  parentRow);
    else if (groupID == kAutoIdentifyBrowserID)
        for (Kind kind : {Kind::IdentifiedLabel, Kind::IdentifiedBoundary,
                          Kind::IdentifiedIllustration, Kind::IdentifiedStickFigure})
            browser.AddSettingRow(std::make_unique<TConstellationOptionRow>(kind, situation, this),
                                  parentRow);
}

// ---- The options panel ----

void TConstellationOptions::AttachToPanel(OptionsPanel& panel)
{
    SetOnOffControlID(kOnOffPane);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    const auto listen = [&](PanelControl* control) {
        if (control != nullptr)
            control->AddListener(this);
    };
    listen(FindBroadcaster(panel, kStickFiguresPane));
    if (PanelControl* popup = FindKind(panel, kFigureSetPopup, PanelControl::Kind::PopupButton)) {
        if (item != nullptr)
            for (const auto& set : item->GetFigureSets()) {
                const std::string& display = set->GetDisplayName();
                popup->AppendItem(LStr255(display.data(), uint8_t(std::min<size_t>(display.size(), 255))));
            }
        listen(popup);
    }
    listen(FindBroadcaster(panel, kStickFigureColourSwatch));
    listen(FindBroadcaster(panel, kStickFigureColour2Swatch));
    listen(FindKind(panel, kLineWidthSlider, PanelControl::Kind::Slider));
    listen(FindBroadcaster(panel, kIllustrationsPane));
    listen(FindKind(panel, kOpacitySlider, PanelControl::Kind::Slider));
    if (PanelControl* popup = FindKind(panel, kIllustrationSetPopup, PanelControl::Kind::PopupButton)) {
        if (item != nullptr)
            for (const std::string& name : item->GetIllustrationSetNames()) {
                if (name.empty())
                    popup->AppendItem(LStr255(kConstellationFiles, int16_t(12)));
                else
                    popup->AppendItem(LStr255(name.data(), uint8_t(std::min<size_t>(name.size(), 255))));
            }
        listen(popup);
    }
    for (int32_t paneID : {kBoundariesPane, kBoundaryColourSwatch, kBoundaryColour2Swatch,
                           kAutoIdentifyPane})
        listen(FindBroadcaster(panel, paneID));
    for (int32_t paneID : {kIdentifyLabelPane, kIdentifyBoundaryPane, kIdentifyStickFigurePane,
                           kIdentifyIllustrationPane, kLabelFormControl})
        listen(FindKind(panel, paneID, PanelControl::Kind::Control));
}

void TConstellationOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    const auto setValue = [&](int32_t paneID, int32_t value) {
        if (PanelControl* control = Find(panel, paneID))
            control->SetValue(value);
    };
    const auto setColour = [&](int32_t paneID, const RGBColor& colour) {
        if (PanelControl* control = FindKind(panel, paneID, PanelControl::Kind::ColourSwatch))
            control->SetColour(colour);
    };
    const auto setReal = [&](int32_t paneID, double value) {
        if (PanelControl* control = FindKind(panel, paneID, PanelControl::Kind::Slider))
            control->SetRealValue(value, true);
    };
    const auto enableWith = [&](int32_t paneID, int32_t dependentID, bool on) {
        if (Find(panel, paneID) == nullptr)
            return;
        if (PanelControl* dependent = Find(panel, dependentID))
            dependent->Enable(on);
    };
    setValue(kStickFiguresPane, mStickFigures.GetState() ? 1 : 0);
    if (TConstellationDI* item = TConstellationDI::GetProgramItem())
        setValue(kFigureSetPopup, FigureSetPosition(*item, mFigureSetID));
    setColour(kStickFigureColourSwatch, mStickFigureColour);
    setColour(kStickFigureColour2Swatch, mStickFigureColour2);
    setReal(kLineWidthSlider, mStickFigureLineWidth);
    setValue(kIllustrationsPane, mIllustrations.GetState() ? 1 : 0);
    enableWith(kIllustrationsPane, kIllustrationsDependent, mIllustrations.GetState());
    setReal(kOpacitySlider, double(mIllustrationOpacity));
    setValue(kIllustrationSetPopup, mIllustrationSet);
    setValue(kBoundariesPane, mBoundaries.GetState() ? 1 : 0);
    setColour(kBoundaryColourSwatch, mBoundaryColour);
    setColour(kBoundaryColour2Swatch, mBoundaryColour2);
    setValue(kAutoIdentifyPane, mAutoIdentify ? 1 : 0);
    enableWith(kAutoIdentifyPane, kAutoIdentifyDependent, mAutoIdentify);
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    setValue(kIdentifyLabelPane, prefs.mAutoIdentifyLabel ? 1 : 0);
    setValue(kIdentifyBoundaryPane, prefs.mAutoIdentifyBoundary ? 1 : 0);
    setValue(kIdentifyStickFigurePane, prefs.mAutoIdentifyStickFigure ? 1 : 0);
    setValue(kIdentifyIllustrationPane, prefs.mAutoIdentifyIllustration ? 1 : 0);
    setValue(kLabelFormControl, mLabelForm);
    if (wasListening)
        StartListening();
}

void TConstellationOptions::ListenToMessage(TMessage& message)
{
    const int32_t code = message.GetMessage();
    if (code == msg_BroadcasterDied) {
        TLabelOptions::ListenToMessage(message);
        return;
    }
    auto* control = static_cast<PanelControl*>(message.GetData2());
    const int32_t value = message.GetData1();
    const auto isKind = [&](PanelControl::Kind kind) {
        return control != nullptr && control->GetKind() == kind;
    };
    const auto enableInWindow = [&](int32_t paneID, bool on) {
        if (control != nullptr)
            if (PanelControl* dependent = control->FindPaneInWindow(paneID))
                dependent->Enable(on);
    };
    switch (code) {
    case kFigureSetPopup:
        if (TConstellationDI* item = TConstellationDI::GetProgramItem())
            mFigureSetID = FigureSetAtPosition(*item, value);
        break;
    case kBoundariesPane:
        mBoundaries.SetImmediately(value == 1);
        break;
    case kIllustrationsPane:
        mIllustrations.SetImmediately(value == 1);
        enableInWindow(kIllustrationsDependent, value == 1);
        break;
    case kOpacitySlider:
        if (isKind(PanelControl::Kind::Slider))
            mIllustrationOpacity = SaneOpacity(control->GetRealValue());
        break;
    case kBoundaryColourSwatch:
    case kStickFigureColourSwatch:
    case kStickFigureColour2Swatch:
    case kBoundaryColour2Swatch:
        if (isKind(PanelControl::Kind::ColourSwatch)) {
            RGBColor& target = code == kBoundaryColourSwatch      ? mBoundaryColour
                               : code == kStickFigureColourSwatch ? mStickFigureColour
                               : code == kStickFigureColour2Swatch ? mStickFigureColour2
                                                                   : mBoundaryColour2;
            control->GetColour(target);
        }
        break;
    case kAutoIdentifyPane:
        mAutoIdentify = value != 0;
        enableInWindow(kAutoIdentifyDependent, mAutoIdentify);
        break;
    case kIdentifyLabelPane:
    case kIdentifyBoundaryPane:
    case kIdentifyStickFigurePane:
    case kIdentifyIllustrationPane:
        if (TPreferences* prefs = GetLivePreferences()) {
            *AutoIdentifyPreference(*prefs, code) = value != 0;
            SendDomeSettings();
        }
        break;
    case kStickFiguresPane:
        mStickFigures.SetImmediately(value == 1);
        break;
    case kIllustrationSetPopup:
        mIllustrationSet = int16_t(value);
        if (TConstellationDI* item = TConstellationDI::GetProgramItem())
            item->SelectIllustrationSet(mIllustrationSet);
        break;
    case kLabelFormControl:
        mLabelForm = SaneLabelForm(value);
        break;
    case kLineWidthSlider:
        if (isKind(PanelControl::Kind::Slider))
            mStickFigureLineWidth = SaneLineWidth(control->GetRealValue());
        break;
    default:
        TLabelOptions::ListenToMessage(message);
        return;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
