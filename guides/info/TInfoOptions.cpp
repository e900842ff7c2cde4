// The on-screen information's options: defaults, copying, stream and value-list forms, the
// panel's controls and the plug-in's item codes.
#include "guides/info/TInfoOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/product/TProduct.h"
#include "guides/info/TInfoOptionRows.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

AppliedDocumentNameHook sAppliedDocumentName = nullptr;

// A switch is read only from a value that is there and not empty; on only for "Yes".
void ReadSwitch(const TValueList& values, const LString& key, bool& ioSwitch)
{
    LStr255 text;
    if (values.GetString(key, text) && text.Length() != 0)
        ioSwitch = text.Length() == 3 && std::memcmp(text.Chars(), "Yes", 3) == 0;
}

// One stored title part with its line breaks made CR LF: a line feed, or the two characters
// "\n". A line feed met once the part has 252 characters stays alone; the part ends at 255.
std::string ConvertStoredPart(const LString& part)
{
    constexpr size_t kMost = 255;
    std::string out;
    const uint8_t length = part.Length();
    const char* chars = part.Chars();
    for (uint8_t i = 0; i < length && out.size() < kMost; ++i) {
        const char c = chars[i];
        if (c == '\n') {
            if (out.size() >= 252)
                out.push_back('\n');
            else
                out.append("\r\n");
        } else if (c == '\\' && i + 1 < length && chars[i + 1] == 'n') {
            out.append("\r\n");
            ++i;
        } else {
            out.push_back(c);
        }
    }
    if (out.size() > kMost)
        out.resize(kMost);
    return out;
}

// A piece of the title as it is stored: with a line feed in it, line feeds become "\n" and
// carriage returns go; without, carriage returns become "\n".
std::string StoredPiece(const char* piece, size_t length)
{
    const bool hasLineFeed = std::memchr(piece, '\n', length) != nullptr;
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        const char c = piece[i];
        if (hasLineFeed && c == '\n')
            out.append("\\n");
        else if (hasLineFeed && c == '\r')
            continue;
        else if (!hasLineFeed && c == '\r')
            out.append("\\n");
        else
            out.push_back(c);
    }
    return out;
}

} // namespace

void SetAppliedDocumentNameHook(AppliedDocumentNameHook hook) { sAppliedDocumentName = hook; }

TInfoOptions::TInfoOptions() : TLabelOptions(kMenuGroup)
{
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(12)));
    SetLabelViewID(kLabelView);
}

TInfoOptions::TInfoOptions(LStream* stream) : TLabelOptions(stream, kMenuGroup) {}

TInfoOptions::~TInfoOptions() = default;

char* TInfoOptions::MakeTitleBlock()
{
    if (mTitleText == nullptr) {
        mTitleText = std::make_unique<char[]>(size_t(kTitleBlock));
        mTitleText[0] = 0;
    }
    return mTitleText.get();
}

void TInfoOptions::SetTitleText(const char* text)
{
    char* block = MakeTitleBlock();
    const size_t length = text != nullptr ? strnlen(text, size_t(kTitleBlock - 1)) : 0;
    std::memcpy(block, text != nullptr ? text : "", length);
    block[length] = 0;
}

// ---- Defaults, copying, the edition's adjustments ----

void TInfoOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    SetOn(true);
    mShowOnlyWhileScrolling = true;
    mFontFace.SetSize(12);
    mFontFace.SetName(LStr255("Verdana"));
    mFontFace.SetNameState(kFaceNameExplicit);
    mShowLocalTime = mShowUniversalTime = mShowJulianDate = false;
    mShowViewCentre = mShowFieldOfView = mShowLocation = mShowElevation = false;
    mShowDirectionMarker = false;
    mShowCompass = true;
    const TProduct* product = GetProduct(true);
    mShowGaze = product == nullptr || product->GetEditionLetter() != 'k';
    RGBColor colour{0x2727, 0xA4A4, 0xFFFF};
    if (product != nullptr)
        product->GetDefaultTextColour(colour);
    mLabelColour = colour;
    mCorner = 1;
    mCentreGazeLine = mShowSiderealTime = mShowLimitingMagnitude = false;
    mSpareFlag = mShowDistances = mShowTitle = false;
    mTitleText.reset();
    mSecondLabelColour = mLabelColour;
    InvertColorLightness(mSecondLabelColour);
    if (product != nullptr)
        product->AdjustInfoOptions(*this);
}

void TInfoOptions::SetInfoFont(const LString& faceName, int32_t size)
{
    mFontFace.SetName(faceName);
    mFontFace.SetNameState(kFaceNameExplicit);
    mFontFace.SetSize(SaneFontSize(size));
}

void TInfoOptions::ClearDisplaySwitches()
{
    mShowOnlyWhileScrolling = mShowLocation = mShowCompass = mShowElevation = false;
    mShowJulianDate = mShowLocalTime = mShowSiderealTime = mShowLimitingMagnitude = false;
    mShowUniversalTime = mShowGaze = mShowViewCentre = mShowFieldOfView = false;
    mShowDirectionMarker = mCentreGazeLine = mSpareFlag = mShowDistances = mShowTitle = false;
}

void TInfoOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TInfoOptions*>(&other);
    if (source == nullptr || source == this)
        return;
    mShowOnlyWhileScrolling = source->mShowOnlyWhileScrolling;
    mShowLocation = source->mShowLocation;
    mShowCompass = source->mShowCompass;
    mShowElevation = source->mShowElevation;
    mShowJulianDate = source->mShowJulianDate;
    mShowLocalTime = source->mShowLocalTime;
    mShowSiderealTime = source->mShowSiderealTime;
    mShowLimitingMagnitude = source->mShowLimitingMagnitude;
    mShowUniversalTime = source->mShowUniversalTime;
    mShowGaze = source->mShowGaze;
    mShowViewCentre = source->mShowViewCentre;
    mShowFieldOfView = source->mShowFieldOfView;
    mCorner = source->mCorner;
    mShowDirectionMarker = source->mShowDirectionMarker;
    mCentreGazeLine = source->mCentreGazeLine;
    mSpareFlag = source->mSpareFlag;
    mShowDistances = source->mShowDistances;
    mShowTitle = source->mShowTitle;
    if (source->mTitleText != nullptr) {
        mTitleText = std::make_unique<char[]>(size_t(kTitleBlock));
        std::memcpy(mTitleText.get(), source->mTitleText.get(), size_t(kTitleBlock));
    }
}

int16_t TInfoOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetInfoOptionsPanelID() : int16_t(1130);
}

void TInfoOptions::GetLayerName(LString& outName) const { outName.AssignResource(10261, 2); }

// ---- Stream form ----

namespace {

// The bytes of the information part that come before the title (version 29) or make up all of
// it (older versions).
int64_t FixedInfoBytes(int32_t version)
{
    int64_t bytes = 6 + 2 + 3 * 2;
    if (version >= 6)
        bytes += 3 + 8 + 1;
    if (version >= 9)
        bytes += 1;
    if (version >= 21)
        bytes += 3;
    if (version >= 29)
        bytes += 2 + 2;
    return bytes;
}

void RequireInfoBytes(const LStream& stream, int64_t bytes)
{
    if (int64_t(stream.GetLength()) - int64_t(stream.GetMarker()) < bytes)
        ThrowError(err_AssertFailed, "information options cut short");
}

// A record that ends before the fields its version has (the title's stored length included) is
// refused before anything is taken from it, so the options keep what they had.
void RequireInfoPart(LStream& stream, int32_t version)
{
    const int64_t fixed = FixedInfoBytes(version);
    RequireInfoBytes(stream, fixed);
    if (version < 29)
        return;
    const int32_t start = stream.GetMarker();
    stream.SetMarker(start + int32_t(fixed) - 2, streamFrom_Start);
    const int16_t stored = stream.ReadSInt16();
    stream.SetMarker(start, streamFrom_Start);
    RequireInfoBytes(stream, fixed + std::max<int64_t>(stored, 0) + 2);
}

} // namespace

void TInfoOptions::ReadStream(LStream& stream, int32_t version)
{
    TLabelOptions::ReadStream(stream, version);
    RequireInfoPart(stream, version);
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(12)));
    mShowLocalTime = stream.ReadBool();
    mShowUniversalTime = stream.ReadBool();
    mShowJulianDate = stream.ReadBool();
    mShowGaze = stream.ReadBool();
    mShowLocation = stream.ReadBool();
    mShowCompass = stream.ReadBool();
    mCorner = stream.ReadSInt16();
    for (int reserved = 0; reserved < 3; ++reserved)
        (void)stream.ReadUInt16();
    if (version >= 6) {
        mShowViewCentre = stream.ReadBool();
        mShowFieldOfView = stream.ReadBool();
        (void)stream.ReadBool();
        (void)stream.ReadDouble();
        (void)stream.ReadBool();
    } else {
        mShowViewCentre = mShowFieldOfView = false;
    }
    mShowDirectionMarker = version >= 9 ? stream.ReadBool() : false;
    if (version >= 21) {
        mShowSiderealTime = stream.ReadBool();
        mShowLimitingMagnitude = stream.ReadBool();
        mShowElevation = stream.ReadBool();
    } else {
        mShowSiderealTime = mShowLimitingMagnitude = mShowElevation = false;
    }
    if (version < 29)
        return;
    mShowOnlyWhileScrolling = stream.ReadBool();
    mShowTitle = stream.ReadBool();
    const int16_t stored = stream.ReadSInt16();
    if (stored > 0) {
        // A length past the block keeps its first kTitleBlock - 1 bytes and skips the rest.
        const int32_t kept = std::min<int32_t>(stored, kTitleBlock - 1);
        char* block = MakeTitleBlock();
        (void)stream.ReadData(block, kept);
        block[kept] = 0;
        for (int32_t skip = kept; skip < stored; ++skip)
            (void)stream.ReadBool();
    }
    mSpareFlag = stream.ReadBool();
    mShowDistances = stream.ReadBool();
}

void TInfoOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteBool(mShowLocalTime);
    stream.WriteBool(mShowUniversalTime);
    stream.WriteBool(mShowJulianDate);
    stream.WriteBool(mShowGaze);
    stream.WriteBool(mShowLocation);
    stream.WriteBool(mShowCompass);
    stream.WriteSInt16(mCorner);
    for (int reserved = 0; reserved < 3; ++reserved)
        stream.WriteUInt16(0);
    if (version >= 6) {
        stream.WriteBool(mShowViewCentre);
        stream.WriteBool(mShowFieldOfView);
        stream.WriteBool(false);
        stream.WriteDouble(0.0);
        stream.WriteBool(false);
    }
    if (version >= 9)
        stream.WriteBool(mShowDirectionMarker);
    if (version >= 21) {
        stream.WriteBool(mShowSiderealTime);
        stream.WriteBool(mShowLimitingMagnitude);
        stream.WriteBool(mShowElevation);
    }
    if (version < 29)
        return;
    stream.WriteBool(mShowOnlyWhileScrolling);
    stream.WriteBool(mShowTitle);
    const int32_t length =
        mTitleText != nullptr ? int32_t(strnlen(mTitleText.get(), size_t(kTitleBlock - 1))) : 0;
    stream.WriteSInt16(int16_t(length));
    if (length > 0) {
        int32_t count = length;
        (void)stream.PutBytes(mTitleText.get(), count);
    }
    stream.WriteBool(mSpareFlag);
    stream.WriteBool(mShowDistances);
}

// ---- Value-list form ----

namespace {

struct SwitchKey {
    int16_t item;
    bool TInfoOptions::*field;
};

// The switches in the order both directions take them; the corner stands between the 14th and
// the 15th.
constexpr SwitchKey kFirstSwitches[] = {
    {TInfoOptions::kLocalTimeKey, &TInfoOptions::mShowLocalTime},
    {TInfoOptions::kUniversalTimeKey, &TInfoOptions::mShowUniversalTime},
    {TInfoOptions::kSiderealTimeKey, &TInfoOptions::mShowSiderealTime},
    {TInfoOptions::kJulianDateKey, &TInfoOptions::mShowJulianDate},
    {TInfoOptions::kGazeKey, &TInfoOptions::mShowGaze},
    {TInfoOptions::kLocationKey, &TInfoOptions::mShowLocation},
    {TInfoOptions::kCompassKey, &TInfoOptions::mShowCompass},
    {TInfoOptions::kElevationKey, &TInfoOptions::mShowElevation},
    {TInfoOptions::kViewCentreKey, &TInfoOptions::mShowViewCentre},
    {TInfoOptions::kFieldOfViewKey, &TInfoOptions::mShowFieldOfView},
    {TInfoOptions::kDirectionMarkerKey, &TInfoOptions::mShowDirectionMarker},
    {TInfoOptions::kLimitingMagnitudeKey, &TInfoOptions::mShowLimitingMagnitude},
    {TInfoOptions::kSpareKey, &TInfoOptions::mSpareFlag},
    {TInfoOptions::kDistancesKey, &TInfoOptions::mShowDistances},
};
constexpr SwitchKey kLastSwitches[] = {
    {TInfoOptions::kCentreGazeKey, &TInfoOptions::mCentreGazeLine},
    {TInfoOptions::kOnlyWhileScrollingKey, &TInfoOptions::mShowOnlyWhileScrolling},
    {TInfoOptions::kShowTitleKey, &TInfoOptions::mShowTitle},
};

} // namespace

LStr255 TInfoOptions::TitlePartKey(int32_t part) const
{
    LStr255 key = Key(kTitlePartKey);
    key.AppendInteger(part);
    return key;
}

void TInfoOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    for (const SwitchKey& entry : kFirstSwitches)
        ReadSwitch(values, Key(entry.item), this->*entry.field);
    LStr255 corner;
    int32_t number = 0;
    if (values.GetString(Key(kCornerKey), corner) && corner.Length() != 0 && values.GetLong(Key(kCornerKey), number))
        mCorner = int16_t(uint16_t(uint32_t(number) & 0xFFFFu));
    for (const SwitchKey& entry : kLastSwitches)
        ReadSwitch(values, Key(entry.item), this->*entry.field);
    ReadTitleParts(values);
    if (HasTitleText() || sAppliedDocumentName == nullptr)
        return;
    LStr255 name;
    if (sAppliedDocumentName(name)) {
        char* block = MakeTitleBlock();
        std::memcpy(block, name.Chars(), name.Length());
        block[name.Length()] = 0;
    }
}

void TInfoOptions::ReadTitleParts(TValueList& values)
{
    int32_t running = 0;
    for (int32_t part = 1;; ++part) {
        LStr255 stored;
        if (!values.GetString(TitlePartKey(part), stored) || stored.Length() == 0)
            break;
        const std::string converted = ConvertStoredPart(stored);
        if (running + int32_t(converted.size()) >= kTitleBlock)
            continue; // would pass the block: later, shorter parts may still fit
        char* block = MakeTitleBlock();
        std::memcpy(block + running, converted.data(), converted.size());
        running += int32_t(converted.size());
        block[running] = 0;
    }
}

void TInfoOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    for (const SwitchKey& entry : kFirstSwitches)
        values.SetBool(Key(entry.item), this->*entry.field, false);
    values.SetShort(Key(kCornerKey), mCorner, false);
    for (const SwitchKey& entry : kLastSwitches)
        values.SetBool(Key(entry.item), this->*entry.field, false);
    WriteTitleParts(values);
}

void TInfoOptions::WriteTitleParts(TValueList& values) const
{
    const size_t length = mTitleText != nullptr ? strnlen(mTitleText.get(), size_t(kTitleBlock - 1)) : 0;
    int32_t part = 0;
    for (size_t offset = 0; offset < length; offset += size_t(kTitlePart)) {
        const size_t count = std::min(length - offset, size_t(kTitlePart));
        const std::string piece = StoredPiece(mTitleText.get() + offset, count);
        LStr255 text;
        text.AssignBytes(piece.data(), uint8_t(piece.size()));
        values.SetString(TitlePartKey(++part), text, false);
    }
    // Parts of an earlier, longer title would be read back as this one's tail.
    for (int32_t stale = part + 1; values.RemoveValue(TitlePartKey(stale)); ++stale) {
    }
}

// ---- Panel ----

bool* TInfoOptions::SwitchOfPane(int32_t paneID)
{
    switch (paneID) {
    case kOnlyWhileScrollingPane: return &mShowOnlyWhileScrolling;
    case kLocationPane: return &mShowLocation;
    case kCompassPane: return &mShowCompass;
    case kDirectionMarkerPane: return &mShowDirectionMarker;
    case kElevationPane: return &mShowElevation;
    case kSparePane: return &mSpareFlag;
    case kDistancesPane: return &mShowDistances;
    case kJulianDatePane: return &mShowJulianDate;
    case kLocalTimePane: return &mShowLocalTime;
    case kSiderealTimePane: return &mShowSiderealTime;
    case kUniversalTimePane: return &mShowUniversalTime;
    case kLimitingMagnitudePane: return &mShowLimitingMagnitude;
    case kGazePane: return &mShowGaze;
    case kViewCentrePane: return &mShowViewCentre;
    case kFieldOfViewPane: return &mShowFieldOfView;
    default: return nullptr;
    }
}

namespace {

PanelControl* FindControl(OptionsPanel& panel, int32_t paneID)
{
    PanelControl* control = panel.FindPaneByID(paneID);
    return control != nullptr && control->GetKind() == PanelControl::Kind::Control ? control : nullptr;
}

constexpr int32_t kAttachedPanes[] = {20935, 20936, 20937, 20938, 20927, 20928, 20930, 20929, 20931, 20932,
                                      20933, 20934, 20921, 20922, 20923, 20924, 20925, 20926, 20920};

} // namespace

void TInfoOptions::AttachToPanel(OptionsPanel& panel)
{
    TLabelOptions::AttachToPanel(panel);
    for (int32_t paneID : kAttachedPanes)
        if (PanelControl* control = FindControl(panel, paneID))
            control->AddListener(this);
}

void TInfoOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    const bool listening = IsListening();
    StopListening();
    auto set = [&panel](int32_t paneID, bool on) {
        if (PanelControl* control = FindControl(panel, paneID))
            control->SetValue(on ? 1 : 0);
    };
    for (int32_t corner = 0; corner < 4; ++corner)
        set(kFirstCornerPane + corner, mCorner == corner);
    set(kJulianDatePane, mShowJulianDate);
    set(kLocalTimePane, mShowLocalTime);
    set(kUniversalTimePane, mShowUniversalTime);
    set(kSiderealTimePane, mShowSiderealTime);
    set(kLimitingMagnitudePane, mShowLimitingMagnitude);
    set(kGazePane, mShowGaze);
    set(kViewCentrePane, mShowViewCentre);
    set(kFieldOfViewPane, mShowFieldOfView);
    set(kLocationPane, mShowLocation);
    if (PanelControl* elevation = FindControl(panel, kElevationPane)) {
        elevation->SetValue(mShowElevation ? 1 : 0);
        elevation->Enable(mShowLocation);
    }
    set(kDistancesPane, mShowDistances);
    set(kCompassPane, mShowCompass);
    set(kOnlyWhileScrollingPane, mShowOnlyWhileScrolling);
    if (listening)
        StartListening();
}

void TInfoOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number < kOnlyWhileScrollingPane || number > kLastCornerPane) {
        TLabelOptions::ListenToMessage(message);
        return;
    }
    const bool on = message.GetData1() == 1;
    if (bool* field = SwitchOfPane(number)) {
        *field = on;
        if (number == kLocationPane)
            if (auto* control = static_cast<PanelControl*>(message.GetData2()))
                if (PanelControl* elevation = control->FindPaneInWindow(kElevationPane);
                    elevation != nullptr && elevation->GetKind() == PanelControl::Kind::Control)
                    elevation->Enable(mShowLocation);
    } else if (number >= kFirstCornerPane && on) {
        mCorner = int16_t(number - kFirstCornerPane);
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}

// ---- Plug-in ----

int32_t TInfoOptions::ApplyPluginItem(int32_t code, bool on)
{
    switch (code) {
    case 700: break;
    case 701: mShowLocation = on; break;
    case 702: mShowLocalTime = on; break;
    case 703: mShowUniversalTime = on; break;
    case 704: mShowJulianDate = on; break;
    case 705: mShowGaze = on; break;
    case 706: mShowViewCentre = on; break;
    case 707: mShowFieldOfView = on; break;
    case 708: mShowDirectionMarker = on; break;
    case 709: mShowOnlyWhileScrolling = on; break;
    case 710: mShowCompass = on; break;
    case 711: mCorner = 0; break;
    case 712: mCorner = 1; break;
    case 713: mCorner = 3; break;
    case 714: mCorner = 2; break;
    case 715: mShowElevation = on; break;
    case 716: mShowDistances = on; break;
    default: return kPluginUnknownItem;
    }
    return kPluginDone;
}
