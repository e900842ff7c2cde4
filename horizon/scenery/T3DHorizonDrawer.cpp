// A scenery's horizon in memory: reading the scenery text form, writing it back safely, saving,
// saving a copy and asking to save.
#include "horizon/scenery/T3DHorizonDrawer.h"

#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "framework/product/TProduct.h"
#include "horizon/scenery/TFarHorizonProfile.h"
#include "horizon/scenery/THorizonPict.h"
#include "horizon/scenery/THorizonProfile.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr int16_t kKeywords = 10068;
constexpr int16_t kSceneryFolderName = 2;
constexpr int16_t kProfileKeyword = 4;
constexpr int16_t kPointKeyword = 5;
constexpr int16_t kPictureKeyword = 6;
constexpr int16_t kFarHorizonKeyword = 7;
constexpr int16_t kSteppedWord = 8;
constexpr int16_t kReadExplanations = 10069;
constexpr int16_t kSceneryTexts = 10269;
constexpr int16_t kReadFailedMessage = 6;
constexpr int16_t kHeaderLine = 7;
constexpr int16_t kLongLineMessage = 8;
constexpr int16_t kQuestions = 10032;
constexpr int16_t kSaveTitle = 4;
constexpr int16_t kDontSaveTitle = 5;
constexpr int16_t kAskSaveMessage = 23;
constexpr int16_t kAskSaveExplanation = 24;
constexpr uint8_t kDataFolderKind = 1;
constexpr int8_t kReadPermission = 1;

enum : ExceptionCode { kPointBeforeProfile = 1, kNoDataLine = 2, kUnreadableFile = 5 };

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The fields of one record after its keyword, taken one by one up to the next separator.
class FieldReader
{
public:
    explicit FieldReader(std::string rest) : mRest(std::move(rest)) {}
    // Up to the next "," (C) or ":" (K); the rest of the line when there is none.
    std::string Next(char separator)
    {
        const size_t at = mRest.find(separator);
        std::string field = mRest.substr(0, at);
        mRest = at == std::string::npos ? std::string() : mRest.substr(at + 1);
        return Trimmed(field);
    }
    // A colour component: its low 16 bits (beyond 32 bits the number saturates first).
    uint16_t Component(char separator) { return uint16_t(uint32_t(LStr255(Next(separator).c_str()).ToInteger()) & 0xFFFFu); }
    double Real(char separator, bool& ioSane)
    {
        const double value = LStr255(Next(separator).c_str()).ToDouble();
        if (!std::isfinite(value) || std::fabs(value) > T3DHorizonDrawer::kLargestNumber)
            ioSane = false;
        return value;
    }

private:
    std::string mRest;
};

void ReadColours(FieldReader& fields, RGBColor& outDay, RGBColor& outNight)
{
    outDay.red = fields.Component(',');
    outDay.green = fields.Component(',');
    outDay.blue = fields.Component(':');
    outNight.red = fields.Component(',');
    outNight.green = fields.Component(',');
    outNight.blue = fields.Component(':');
}

std::string DisplayName(const FSSpec& spec)
{
    const std::string path(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void LogSkipped(const FSSpec& spec, int32_t line, const char* what)
{
    std::fprintf(stderr, "Nocturo: scenery %s, line %d: %s; the record is skipped\n", DisplayName(spec).c_str(),
                 int(line), what);
}

void ShowReadFailure(ExceptionCode code, int32_t line)
{
    LStr255 explanation(kReadExplanations, int16_t(code >= 1 && code <= 5 ? code : kUnreadableFile));
    if (const uint8_t at = explanation.Find("*", 1); at != 0) {
        const LStr255 number(std::to_string(line).c_str());
        explanation.Replace(at, 1, number.Chars(), number.Length());
    }
    DoAlert(0, 0, LStr255(kSceneryTexts, kReadFailedMessage), explanation, kAlertKeepTitle, kAlertHideButton,
            kAlertHideButton);
}

bool CanSaveProfiles()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->CanSaveHorizonProfiles();
}

} // namespace

T3DHorizonDrawer::T3DHorizonDrawer(const FSSpec* spec)
{
    if (spec != nullptr)
        mFileSpec = *spec;
    mReadSucceeded = ReadProfile();
}

T3DHorizonDrawer::~T3DHorizonDrawer()
{
    while (!mElements.empty())
        mElements.pop_back();
}

void T3DHorizonDrawer::SetOverrideColour(const RGBColor& colour)
{
    mOverrideColourOn = true;
    mOverrideColour = colour;
}

void T3DHorizonDrawer::AddElement(std::unique_ptr<THorizonElement> element)
{
    mElements.push_back(std::move(element));
}

void T3DHorizonDrawer::SortElements()
{
    std::sort(mElements.begin(), mElements.end(), [](const auto& a, const auto& b) {
        return CompareHorizonElements(a.get(), b.get()) < 0;
    });
}

// ---------------------------------------------------------------------------------------------
// Reading

bool T3DHorizonDrawer::ReadProfile()
{
    // 1. No selection may still point at an element about to go.
    if (TSituation::HasRegistry())
        TSituation::ClearSelectionsEverywhere();
    // 2.-4. A new far horizon; no file, or a missing one, is no failure.
    mFarProfile = std::make_unique<TFarHorizonProfile>();
    if (mFileSpec.name[0] == 0)
        return true;
    FSSpec spec;
    if (FSMakeFSSpec(mFileSpec.volume, mFileSpec.parentFolderId, mFileSpec.name, &spec) != noErr)
        return true;
    // 5.-11.
    ExceptionCode failure = 0;
    int32_t lineNumber = 0;
    try {
        LFileStream stream(spec);
        stream.OpenDataFork(kReadPermission);
        if (stream.GetLength() > kLargestFile)
            ThrowError(kUnreadableFile, "scenery file too large");
        mElements.clear();
        // The file is read whole and parsed in memory.
        std::string bytes(size_t(stream.GetLength()), '\0');
        stream.SetMarker(0, streamFrom_Start);
        if (!bytes.empty())
            stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
        LDataStream text(bytes.data(), int32_t(bytes.size()));
        ReadLines(text);
    } catch (const LException& error) {
        failure = error.GetErrorCode() != 0 ? error.GetErrorCode() : kUnreadableFile;
        lineNumber = mLinesRead;
    } catch (const std::bad_alloc&) {
        failure = memFullErr;
        lineNumber = mLinesRead;
    }
    // 12.-13.
    SortElements();
    mProfileChanged = false;
    if (failure != 0) {
        ShowReadFailure(failure, lineNumber);
        return false;
    }
    return true;
}

bool T3DHorizonDrawer::ReadDataRecord(LStream& stream, std::string& outLine)
{
    LStr255 piece;
    for (;;) {
        ++mLinesRead;
        const bool more = ReadTextLine(&stream, &piece);
        if (piece.Length() >= kLongestLine) {
            // A line the reader cannot hold is reported and skipped whole, never cut into a
            // shorter record.
            LogSkipped(mFileSpec, mLinesRead, "the line is too long");
            while (piece.Length() >= kLongestLine)
                ReadTextLine(&stream, &piece);
            continue;
        }
        if (!more && piece.Length() == 0)
            return false;
        if (piece.BeginsWith("//", 2) || IsBlankLine(piece)) {
            if (!more)
                return false;
            continue;
        }
        outLine = piece.ToStdString();
        return true;
    }
}

void T3DHorizonDrawer::ReadLines(LStream& stream)
{
    mLinesRead = 0;
    mKeywordRecords = 0;
    std::string line;
    if (!ReadDataRecord(stream, line))
        ThrowError(kNoDataLine, "no data line");
    const std::string profileWord = LStr255(kKeywords, kProfileKeyword).ToStdString();
    const std::string pointWord = LStr255(kKeywords, kPointKeyword).ToStdString();
    const std::string pictureWord = LStr255(kKeywords, kPictureKeyword).ToStdString();
    const std::string farWord = LStr255(kKeywords, kFarHorizonKeyword).ToStdString();
    const std::string steppedWord = LStr255(kKeywords, kSteppedWord).ToStdString();
    THorizonProfile* current = nullptr;
    bool skippingProfile = false; // the points of a skipped profile go with it
    do {
        const size_t colon = line.find(':');
        const std::string keyword = Trimmed(line.substr(0, colon));
        FieldReader fields(colon == std::string::npos ? std::string() : line.substr(colon + 1));
        bool sane = true;
        if (keyword == profileWord || keyword == pictureWord || keyword == farWord)
            ++mKeywordRecords;
        if (keyword == profileWord) {
            if (current != nullptr)
                current->FinishPoints();
            current = nullptr;
            RGBColor day;
            RGBColor night;
            ReadColours(fields, day, night);
            const double distance = fields.Real(':', sane);
            const bool smooth = fields.Next(',') != steppedWord;
            skippingProfile = !sane;
            if (sane) {
                auto profile = std::make_unique<THorizonProfile>(distance, day, night, smooth);
                current = profile.get();
                mElements.push_back(std::move(profile));
            } else {
                LogSkipped(mFileSpec, mLinesRead, "a number is out of range");
            }
        } else if (keyword == pointWord) {
            if (skippingProfile)
                continue;
            if (current == nullptr)
                ThrowError(kPointBeforeProfile, "a point before any profile");
            const double azimuth = fields.Real(',', sane);
            const double height = fields.Real(',', sane);
            if (sane)
                current->AddPoint(azimuth, height);
            else
                LogSkipped(mFileSpec, mLinesRead, "a number is out of range");
        } else if (keyword == pictureWord) {
            const LStr255 name(fields.Next(',').c_str());
            const double azimuth = fields.Real(',', sane);
            const double distance = fields.Real(',', sane);
            const double size = fields.Real(',', sane);
            const double base = fields.Real(',', sane);
            const int32_t flags = LStr255(fields.Next(',').c_str()).ToInteger();
            if (sane)
                mElements.push_back(std::make_unique<THorizonPict>(name, azimuth, distance, size, base, flags));
            else
                LogSkipped(mFileSpec, mLinesRead, "a number is out of range");
        } else if (keyword == farWord) {
            RGBColor day;
            RGBColor night;
            ReadColours(fields, day, night);
            mFarProfile->SetColours(day, night);
        }
    } while (ReadDataRecord(stream, line));
    if (current != nullptr)
        current->FinishPoints();
}

// ---------------------------------------------------------------------------------------------
// Writing

bool T3DHorizonDrawer::CheckLineLengths(LStr255& outPictureName) const
{
    for (const auto& element : mElements)
        if (const auto* picture = dynamic_cast<const THorizonPict*>(element.get()))
            if (picture->MakeLine().size() > kLongestLine) {
                outPictureName = picture->GetName();
                return false;
            }
    return true;
}

void T3DHorizonDrawer::WriteText(LStream& stream) const
{
    const LStr255 header(kSceneryTexts, kHeaderLine);
    stream.WriteBlock(header.Chars(), header.Length());
    stream.WriteBlock("\r\n\r\n", 4);
    mFarProfile->WriteText(stream);
    for (const auto& element : mElements)
        element->WriteText(stream);
}

void T3DHorizonDrawer::WriteProfile(const FSSpec& target)
{
    // 1. An edition that cannot save writes nothing.
    if (!CanSaveProfiles())
        return;
    // Every line must fit before the target is touched: nothing is cut.
    LStr255 tooLong;
    if (!CheckLineLengths(tooLong)) {
        LStr255 message(kSceneryTexts, kLongLineMessage);
        if (const uint8_t at = message.Find("*", 1); at != 0)
            message.Replace(at, 1, tooLong.Chars(), tooLong.Length());
        DoAlert(0, 0, message, LStr255(), kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
        ThrowError(wPrErr, "a scenery line is too long");
    }
    // 2.-8. A temporary file beside the target takes its place whole, also for a new file: a
    // failure leaves the old file as it was.
    LHandleStream text;
    WriteText(text);
    const int32_t length = text.GetLength();
    Handle bytes = text.GetDataHandle();
    const OSErr result = ReplaceFileContents(target, length > 0 ? *bytes : "", length);
    if (result != noErr)
        ThrowError(result, "the scenery file could not be written");
}

void T3DHorizonDrawer::SaveProfile()
{
    WriteProfile(mFileSpec);
    // An edition that cannot save wrote nothing: the edits stay marked unsaved.
    if (CanSaveProfiles())
        mProfileChanged = false;
}

void T3DHorizonDrawer::SaveProfileAs()
{
    LStr255 name;
    name.AssignBytes(DisplayName(mFileSpec).c_str(), uint8_t(std::min<size_t>(DisplayName(mFileSpec).size(), 255)));
    int16_t volume = 0;
    int32_t folder = 0;
    LStr255 folderPath;
    if (!LocateSubfolderRes(kDataFolderKind, kKeywords, kSceneryFolderName, true, volume, folder, folderPath))
        return;
    TFileDialog dialog;
    dialog.SetInitialFolder(volume, folder, folderPath.ToStdString().c_str());
    dialog.SetTitle(LStr255());
    FSSpec target;
    LStr255 chosen;
    if (!dialog.AskSaveFile(target, chosen, name))
        return;
    WriteProfile(target);
}

void T3DHorizonDrawer::AskToSaveProfile()
{
    if (!mProfileChanged)
        return;
    LStr255 message(kQuestions, kAskSaveMessage);
    if (const uint8_t at = message.Find("*", 1); at != 0) {
        const std::string display = DisplayName(mFileSpec);
        message.Replace(at, 1, display.data(), uint8_t(std::min<size_t>(display.size(), 255)));
    }
    const OSType answer = DoAlert(0, kQuestions, message, LStr255(kQuestions, kAskSaveExplanation), kSaveTitle,
                                  kDontSaveTitle, kAlertHideButton);
    if (answer == kAlertAnswerOK && CanSaveProfiles())
        SaveProfile();
    else if (answer != kAlertAnswerOK)
        ReadProfile();
}
