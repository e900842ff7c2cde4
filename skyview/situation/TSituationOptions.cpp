#include "skyview/situation/TSituationOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/LayerSituation.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/ExportFolder.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int16_t kNameList = 10092;
constexpr int16_t kNameItem = 16;
constexpr int16_t kSituationKeys = 10087;
constexpr int16_t kFeetKey = 2;
constexpr int16_t kWhiteSkyKey = 3;
constexpr int16_t kNearbyKey = 5;
constexpr int16_t kNearbyLimitKey = 6;
constexpr int16_t kTimeFlowLimitKey = 7;
constexpr int16_t kTimeFlowIntervalKey = 8;
constexpr int16_t kTimeFlowLimitModeKey = 9;
constexpr int16_t kHeadUpKey = 11;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kExportIntervalKey = 7;
constexpr int16_t kImageToFileKey = 9;
constexpr int16_t kImageFileKey = 10;
constexpr int16_t kImageToURLKey = 11;
constexpr int16_t kImageURLKey = 12;
constexpr int16_t kAuxiliaryToFileKey = 13;
constexpr int16_t kAuxiliaryFileKey = 14;
constexpr int16_t kAuxiliaryToURLKey = 15;
constexpr int16_t kAuxiliaryURLKey = 16;
constexpr int16_t kFixedWindowSizeKey = 17;
constexpr int16_t kImageLocationKey = 18;

constexpr double kSiderealDay = 0.9972695601851852;
constexpr double kFeetElevationLimit = 120000.0;

bool sFeetOnlyNearGround = false;

std::string Text(const LString& text)
{
    return text.ToStdString();
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The stream's fixed-size fields, refused whole when the stream is short.
void RequireBytes(LStream& stream, int32_t count)
{
    if (stream.GetLength() - stream.GetMarker() < count)
        ThrowIfError(err_ReadPastEnd);
}
bool ReadFlag(LStream& stream)
{
    RequireBytes(stream, 1);
    return stream.ReadUInt8() != 0;
}
double ReadNumber(LStream& stream)
{
    RequireBytes(stream, 8);
    return stream.ReadDouble();
}
int32_t ReadInteger(LStream& stream)
{
    RequireBytes(stream, 4);
    return stream.ReadSInt32();
}
std::string ReadText(LStream& stream)
{
    uint8_t length = 0;
    RequireBytes(stream, 1);
    stream.PeekData(&length, 1);
    RequireBytes(stream, 1 + length);
    LStr255 text;
    stream.ReadPString(text);
    return Text(text);
}
void WriteFlag(LStream& stream, bool flag)
{
    stream.WriteUInt8(flag ? 1 : 0);
}
void WriteText(LStream& stream, const std::string& text)
{
    stream.WritePString(LStr255(text.c_str()));
}

// The stored form of a file: "volume, folder id, name"; the name is all after the second comma.
bool SplitStoredFile(const std::string& text, std::string& outName)
{
    const size_t first = text.find(',');
    if (first == std::string::npos)
        return false;
    const size_t second = text.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    outName = Trimmed(text.substr(second + 1));
    return true;
}

std::string StoredFile(const std::string& path)
{
    return "0, 0, " + path;
}

} // namespace

void TSituationOptions::SetFeetOnlyNearGround(bool on)
{
    sFeetOnlyNearGround = on;
}

TSituationOptions::TSituationOptions() : TOptions(0)
{
    SetNameAndNumber(0, LStr255(kNameList, kNameItem));
    InitialiseDefaults();
}

TSituationOptions::TSituationOptions(LStream* stream) : TOptions(stream, 0)
{
    SetNameAndNumber(0, LStr255(kNameList, kNameItem));
    InitialiseDefaults();
}

TSituationOptions::~TSituationOptions()
{
    DeleteScratchFile(mImageScratch);
    DeleteScratchFile(mAuxiliaryScratch);
}

void TSituationOptions::InitialiseDefaults()
{
    mFeet.SetImmediately(false);
    mWhiteSky = false;
    mInvertedPicture = false;
    mHeadUpDisplay = true;
    mNearbyObjects = true;
    mNearbyLimit = 3;
    mTimeFlowLimitMode = 1;
    mTimeFlowLimit = 10.0;
    mTimeFlowInterval = 1.0 / 1440.0;
    mFixedWindowSize = false;
    mExportInterval = 10.0;
    mImageLocation = false;
    mImageToFile = false;
    mImageFile.clear();
    mImageToURL = false;
    mImageURL.clear();
    mAuxiliaryToFile = false;
    mAuxiliaryFile.clear();
    mAuxiliaryToURL = false;
    mAuxiliaryURL.clear();
    DeleteScratchFile(mImageScratch);
    DeleteScratchFile(mAuxiliaryScratch);
}

void TSituationOptions::SetDefaults()
{
    TOptions::SetDefaults();
    InitialiseDefaults();
}

void TSituationOptions::SetNearbyLimit(int32_t limit)
{
    mNearbyLimit = limit < 0 ? 0 : (limit > kLargestNearbyLimit ? kLargestNearbyLimit : limit);
}

bool TSituationOptions::SetExportInterval(double seconds)
{
    if (!std::isfinite(seconds) || seconds < kShortestExportInterval)
        return false;
    mExportInterval = seconds;
    return true;
}

bool TSituationOptions::SetImageFile(const std::string& name)
{
    if (name.empty()) {
        mImageFile.clear();
        return true;
    }
    std::string path;
    if (!ConfineExportPath(name, path))
        return false;
    mImageFile = path;
    return true;
}

bool TSituationOptions::SetAuxiliaryFile(const std::string& name)
{
    if (name.empty()) {
        mAuxiliaryFile.clear();
        return true;
    }
    std::string path;
    if (!ConfineExportPath(name, path))
        return false;
    mAuxiliaryFile = path;
    return true;
}

void TSituationOptions::SetImageURL(const std::string& url)
{
    mImageURL = url.substr(0, 255);
}

void TSituationOptions::Refuse(const char* what)
{
    if (mRefusals++ == 0)
        std::fprintf(stderr, "Nocturo: the sky view's export setting %s was refused\n", what);
}

// ---- Time-flow limit texts ----

namespace {
constexpr int kLongestFlowLimitText = 40;
} // namespace

std::string TSituationOptions::FormatTimeFlowLimit(double days)
{
    const double a = std::fabs(days);
    double number = a;
    char unit = 'd';
    if (a > 731.0) {
        number = a / 365.0;
        unit = 'y';
    } else if (a > 1.0) {
        unit = 'd';
    } else if (a > 1.0 / 24.0) {
        number = a * 24.0;
        unit = 'h';
    } else if (a > 1.0 / 1440.0) {
        number = a * 1440.0;
        unit = 'm';
    } else {
        number = a * 86400.0;
        unit = 's';
    }
    // Seven decimals; a number too large for that form to stay short (and to fit the list's
    // 255 characters) is written with every digit it needs instead, which reads back the same.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7f%c", number, unit);
    if (length < 0 || length > kLongestFlowLimitText)
        std::snprintf(buffer, sizeof buffer, "%.17g%c", number, unit);
    return buffer;
}

bool TSituationOptions::ParseTimeFlowLimit(const std::string& text, double& outDays)
{
    if (text.size() <= 1)
        return false;
    const char unit = text.back();
    const std::string number = Trimmed(text.substr(0, text.size() - 1));
    if (number.empty())
        return false;
    char* end = nullptr;
    double days = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || std::isnan(days))
        return false;
    switch (unit) {
    case '*': days *= kSiderealDay; break;
    case 'h': days /= 24.0; break;
    case 'm': days /= 1440.0; break;
    case 's': days /= 86400.0; break;
    case 'y': days *= 365.0; break;
    default: break; // d and any other letter: days
    }
    outDays = days;
    return true;
}

// ---- Value lists ----

void TSituationOptions::ReadValueList(TValueList& values)
{
    TOptions::ReadValueList(values);
    values.GetBool(MakeKey(kSituationKeys, kWhiteSkyKey), mWhiteSky);
    values.GetBool(MakeKey(kSituationKeys, kHeadUpKey), mHeadUpDisplay);
    values.GetBool(MakeKey(kSituationKeys, kNearbyKey), mNearbyObjects);
    int32_t limit = 0;
    if (values.GetLong(MakeKey(kSituationKeys, kNearbyLimitKey), limit))
        SetNearbyLimit(limit);
    bool feet = false;
    if (values.GetBool(MakeKey(kSituationKeys, kFeetKey), feet))
        mFeet.SetImmediately(feet);
    values.GetLongRes(kSituationKeys, kTimeFlowLimitModeKey, mTimeFlowLimitMode);
    double minutes = 0.0;
    if (values.GetDoubleRes(kSituationKeys, kTimeFlowIntervalKey, minutes))
        mTimeFlowInterval = minutes / 1440.0;
    LStr255 text;
    if (values.GetStringRes(kSituationKeys, kTimeFlowLimitKey, text)) {
        double days = 0.0;
        if (ParseTimeFlowLimit(Text(text), days))
            mTimeFlowLimit = days;
    }
    values.GetBoolRes(kViewKeys, kFixedWindowSizeKey, mFixedWindowSize);
    values.GetBoolRes(kViewKeys, kImageLocationKey, mImageLocation);
    if (values.mOrigin == ValueListOrigin::Remote)
        return; // peers never set where or how often this machine exports
    ReadExportValues(values);
}

bool TSituationOptions::ReadFileKey(TValueList& values, int16_t item, std::string& ioPath)
{
    LStr255 text;
    if (!values.GetStringRes(kViewKeys, item, text))
        return false;
    std::string name;
    if (!SplitStoredFile(Text(text), name))
        return false;
    if (name.empty()) {
        ioPath.clear();
        return true;
    }
    std::string path;
    if (!ConfineExportPath(name, path)) {
        Refuse("file outside the export folder");
        return false;
    }
    ioPath = path;
    return true;
}

void TSituationOptions::ReadExportValues(TValueList& values)
{
    double interval = 0.0;
    if (values.GetDoubleRes(kViewKeys, kExportIntervalKey, interval) && !SetExportInterval(interval))
        Refuse("interval below one second");
    values.GetBoolRes(kViewKeys, kImageToFileKey, mImageToFile);
    ReadFileKey(values, kImageFileKey, mImageFile);
    values.GetBoolRes(kViewKeys, kImageToURLKey, mImageToURL);
    LStr255 text;
    if (values.GetStringRes(kViewKeys, kImageURLKey, text))
        mImageURL = Text(text);
    values.GetBoolRes(kViewKeys, kAuxiliaryToFileKey, mAuxiliaryToFile);
    ReadFileKey(values, kAuxiliaryFileKey, mAuxiliaryFile);
    values.GetBoolRes(kViewKeys, kAuxiliaryToURLKey, mAuxiliaryToURL);
    if (values.GetStringRes(kViewKeys, kAuxiliaryURLKey, text))
        mAuxiliaryURL = Text(text);
}

void TSituationOptions::WriteValueList(TValueList& values)
{
    TOptions::WriteValueList(values);
    values.SetLongRes(kSituationKeys, kTimeFlowLimitModeKey, mTimeFlowLimitMode, false);
    values.SetDoubleRes(kSituationKeys, kTimeFlowIntervalKey, mTimeFlowInterval * 1440.0, 1, 18, false);
    values.SetStringRes(kSituationKeys, kTimeFlowLimitKey,
                        LStr255(FormatTimeFlowLimit(mTimeFlowLimit).c_str()), false);
    values.SetBool(MakeKey(kSituationKeys, kFeetKey), mFeet.GetState(), false);
    values.SetBool(MakeKey(kSituationKeys, kWhiteSkyKey), mWhiteSky, false);
    values.SetBool(MakeKey(kSituationKeys, kHeadUpKey), mHeadUpDisplay, false);
    values.SetBool(MakeKey(kSituationKeys, kNearbyKey), mNearbyObjects, false);
    values.SetLong(MakeKey(kSituationKeys, kNearbyLimitKey), mNearbyLimit, false);
    values.SetBoolRes(kViewKeys, kFixedWindowSizeKey, mFixedWindowSize, false);
    values.SetDoubleRes(kViewKeys, kExportIntervalKey, mExportInterval, 1, 18, false);
    values.SetBoolRes(kViewKeys, kImageLocationKey, mImageLocation, false);
    values.SetBoolRes(kViewKeys, kImageToFileKey, mImageToFile, false);
    values.SetStringRes(kViewKeys, kImageFileKey, LStr255(StoredFile(mImageFile).c_str()), false);
    values.SetBoolRes(kViewKeys, kImageToURLKey, mImageToURL, false);
    values.SetStringRes(kViewKeys, kImageURLKey, LStr255(mImageURL.c_str()), false);
    values.SetBoolRes(kViewKeys, kAuxiliaryToFileKey, mAuxiliaryToFile, false);
    values.SetStringRes(kViewKeys, kAuxiliaryFileKey, LStr255(StoredFile(mAuxiliaryFile).c_str()), false);
    values.SetBoolRes(kViewKeys, kAuxiliaryToURLKey, mAuxiliaryToURL, false);
    values.SetStringRes(kViewKeys, kAuxiliaryURLKey, LStr255(mAuxiliaryURL.c_str()), false);
}

// ---- Stream form ----

void TSituationOptions::WriteStream(LStream& stream, int32_t version) const
{
    TOptions::WriteStream(stream, version);
    mFeet.WriteStream(stream);
    WriteFlag(stream, mWhiteSky);
    WriteFlag(stream, mInvertedPicture);
    WriteFlag(stream, mNearbyObjects);
    stream.WriteSInt32(mNearbyLimit);
    stream.WriteSInt32(mTimeFlowLimitMode);
    stream.WriteDouble(mTimeFlowLimit);
    stream.WriteDouble(mTimeFlowInterval);
    WriteFlag(stream, mFixedWindowSize);
    stream.WriteDouble(mExportInterval);
    WriteFlag(stream, mImageLocation);
    WriteFlag(stream, mImageToFile);
    stream.WriteSInt32(0);
    stream.WriteSInt32(0);
    WriteText(stream, mImageFile);
    WriteFlag(stream, mImageToURL);
    WriteText(stream, mImageURL);
    WriteFlag(stream, mAuxiliaryToFile);
    stream.WriteSInt32(0);
    stream.WriteSInt32(0);
    WriteText(stream, mAuxiliaryFile);
    WriteFlag(stream, mAuxiliaryToURL);
    WriteText(stream, mAuxiliaryURL);
    WriteFlag(stream, mHeadUpDisplay);
}

void TSituationOptions::ReadStream(LStream& stream, int32_t version)
{
    RequireBytes(stream, 18 + 16 + 18);
    TOptions::ReadStream(stream, version);
    SetNameAndNumber(0, LStr255(kNameList, kNameItem));
    RequireBytes(stream, 18);
    mFeet.ReadStream(stream);
    // Everything is read before anything is stored, so that a short stream changes nothing more.
    const bool whiteSky = ReadFlag(stream);
    const bool inverted = ReadFlag(stream);
    const bool nearby = ReadFlag(stream);
    const int32_t limit = ReadInteger(stream);
    const int32_t limitMode = ReadInteger(stream);
    const double flowLimit = ReadNumber(stream);
    const double flowInterval = ReadNumber(stream);
    const bool fixedSize = ReadFlag(stream);
    const double interval = ReadNumber(stream);
    const bool imageLocation = ReadFlag(stream);
    const bool imageToFile = ReadFlag(stream);
    (void)ReadInteger(stream);
    (void)ReadInteger(stream);
    const std::string imageFile = ReadText(stream);
    const bool imageToURL = ReadFlag(stream);
    const std::string imageURL = ReadText(stream);
    const bool auxiliaryToFile = ReadFlag(stream);
    (void)ReadInteger(stream);
    (void)ReadInteger(stream);
    const std::string auxiliaryFile = ReadText(stream);
    const bool auxiliaryToURL = ReadFlag(stream);
    const std::string auxiliaryURL = ReadText(stream);
    const bool headUp = ReadFlag(stream);

    mWhiteSky = whiteSky;
    mInvertedPicture = inverted;
    mNearbyObjects = nearby;
    SetNearbyLimit(limit);
    mTimeFlowLimitMode = limitMode;
    if (!std::isnan(flowLimit))
        mTimeFlowLimit = flowLimit;
    if (std::isfinite(flowInterval))
        mTimeFlowInterval = flowInterval;
    mFixedWindowSize = fixedSize;
    if (!SetExportInterval(interval))
        Refuse("interval below one second");
    mImageLocation = imageLocation;
    mImageToFile = imageToFile;
    if (!SetImageFile(imageFile))
        Refuse("file outside the export folder");
    mImageToURL = imageToURL;
    mImageURL = imageURL;
    mAuxiliaryToFile = auxiliaryToFile;
    if (!SetAuxiliaryFile(auxiliaryFile))
        Refuse("file outside the export folder");
    mAuxiliaryToURL = auxiliaryToURL;
    mAuxiliaryURL = auxiliaryURL;
    mHeadUpDisplay = headUp;
}

// ---- Copying ----

void TSituationOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TOptions::CopyFrom(situation, other);
    const auto* from = dynamic_cast<const TSituationOptions*>(&other);
    if (from == nullptr || from == this)
        return;
    if (mFeet.GetState() != from->mFeet.GetState())
        mFeet.Assign(from->mFeet, situation, this);
    mWhiteSky = from->mWhiteSky;
    mInvertedPicture = from->mInvertedPicture;
    mNearbyObjects = from->mNearbyObjects;
    mNearbyLimit = from->mNearbyLimit;
    mTimeFlowLimitMode = from->mTimeFlowLimitMode;
    mTimeFlowLimit = from->mTimeFlowLimit;
    mTimeFlowInterval = from->mTimeFlowInterval;
    mFixedWindowSize = from->mFixedWindowSize;
    mExportInterval = from->mExportInterval;
    mImageLocation = from->mImageLocation;
    mImageToFile = from->mImageToFile;
    mImageFile = from->mImageFile;
    mImageToURL = from->mImageToURL;
    mImageURL = from->mImageURL;
    mAuxiliaryToFile = from->mAuxiliaryToFile;
    mAuxiliaryFile = from->mAuxiliaryFile;
    mAuxiliaryToURL = from->mAuxiliaryToURL;
    mAuxiliaryURL = from->mAuxiliaryURL;
    mHeadUpDisplay = from->mHeadUpDisplay;
    // Each object keeps its own scratch files.
}

// ---- Commands ----

void TSituationOptions::FindCommandStatus(LayerSituation* situation, int32_t command,
                                          bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                          LStr255& outName)
{
    (void)outName;
    outEnabled = false; // the mark and the name stay as the earlier answerers left them
    if (command == cmd_ToggleFeet) {
        outEnabled = true;
        if (sFeetOnlyNearGround) {
            const auto* query = dynamic_cast<const TObserverElevationQuery*>(situation);
            outEnabled = query != nullptr && query->IsOnBodyWithinElevation(kFeetElevationLimit);
        }
        outUsesMark = true;
        outMark = mFeet.GetState() ? kCheckMark : 0;
    } else if (command == cmd_SituationOptions) {
        outEnabled = true;
    }
}

bool TSituationOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    if (command == cmd_ToggleFeet) {
        mFeet.Set(!mFeet.GetState(), situation, this);
        if (situation != nullptr)
            situation->BroadcastChange(false);
        return true;
    }
    if (command == cmd_SituationOptions) {
        OpenPanel(situation, kPanelLayout);
        return true;
    }
    return false;
}

// ---- Scratch files ----

const std::string& TSituationOptions::GetImageScratchFile()
{
    return MakeScratchFile(mImageScratch);
}

const std::string& TSituationOptions::GetAuxiliaryScratchFile()
{
    return MakeScratchFile(mAuxiliaryScratch);
}

const std::string& TSituationOptions::MakeScratchFile(std::string& path)
{
    if (path.empty()) {
        FSSpec spec{};
        if (MakeTempFileSpec(&spec) == 0) {
            path.assign(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
            std::error_code error; // owner-only: the picture may show what the user looks at
            std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::replace, error);
        }
    }
    return path;
}

void TSituationOptions::DeleteScratchFile(std::string& path)
{
    if (path.empty())
        return;
    FSSpec spec{};
    if (NativePathNameToFSSpec(path.c_str(), &spec, true) == 0)
        FSpDelete(&spec);
    path.clear();
}
