// The edition profile's base answers, its texts, its profile file and the program-wide pointer.

#include "framework/product/TProduct.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/LPane.h"
#include "framework/product/ProductAppState.h"
#include "platform/powerplant/LException.h"
#include "framework/shell/ShellGlobals.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

constexpr int16_t kFileEndingsList = 10063;
constexpr int16_t kDataFileEnding = 4;
constexpr int16_t kImageFolderList = 10040;
constexpr int16_t kProfileFolderItem = 1;
constexpr int16_t kPreferenceKeysList = 10108;
constexpr int16_t kProfileVersionKey = 44;
constexpr int16_t kNameOverrideKey = 148;
constexpr int16_t kSplashTextList = 5020;
constexpr int16_t kSplashTemplate = 2;
constexpr int16_t kLanguageList = 5022;
constexpr int16_t kPlatformList = 5004;
constexpr int16_t kWindowTitleTemplate = 7;
constexpr char kUnattendedRendererLetter = 's';
constexpr int16_t kProgramTexts = 10000;
constexpr int16_t kSolarWeatherFileName = 15;
constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kTextEnding = 2;
constexpr int16_t kSolarWeatherFolder = 22;
constexpr OSType kTextFileType = FourCC("TEXT");

constexpr int32_t kNoApplicationFirstPort = 0;
constexpr int32_t kNoApplicationSecondPort = 1;

std::atomic<TProduct*> sProduct{nullptr};
std::atomic<ProductMaker> sMaker{nullptr};
std::mutex sMakeMutex;
std::function<void()> sCalendarTabsEnabler;

// The 1-based position of the first occurrence of a marker, 0 when absent. Markers are plain
// bytes, so this is a byte search (alerts pass through here; it must be quick).
uint8_t FindMarker(const LString& text, std::string_view marker)
{
    const size_t at = std::string_view(text.Chars(), text.Length()).find(marker);
    return at == std::string_view::npos ? 0 : uint8_t(at + 1);
}

// Replaces the first occurrence of the marker, when there is one; the string's capacity cuts.
void ReplaceFirst(LString& ioText, const char* marker, uint8_t markerLength, const LString& by)
{
    const uint8_t at = FindMarker(ioText, std::string_view(marker, markerLength));
    if (at != 0)
        ioText.Replace(at, markerLength, by.Chars(), by.Length());
}

// Texts of the profile file go into window titles, alerts and URLs: no control characters.
bool HoldsControlCharacter(const LString& text)
{
    for (int i = 1; i <= text.Length(); ++i) {
        const unsigned char c = text[uint8_t(i)];
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

void ReadProfileText(const TValueList& list, int16_t item, LStr255& ioField)
{
    LStr255 value;
    if (!list.GetStringRes(kPreferenceKeysList, item, value) || HoldsControlCharacter(value))
        return;
    ioField = value;
}

// Alerts carry the product's name; the unattended rendering machine shows none at all.
bool FilterAlertTexts(LStr255& ioMessage, LStr255& ioExplanation)
{
    const TProduct* product = GetProduct(false);
    if (product == nullptr)
        return true;
    if (product->GetEditionLetter() == kUnattendedRendererLetter)
        return false;
    product->SubstituteProductName(ioMessage);
    product->SubstituteProductName(ioExplanation);
    return true;
}

} // namespace

TProduct::TProduct(bool variantFlag)
    : mVariantFlag(variantFlag)
{
    sProduct.store(this, std::memory_order_release);
    InstallProductServices(this);
    InstallValueListProduct(this);
    SetAlertTextFilter(&FilterAlertTexts);
}

TProduct::~TProduct()
{
    TProduct* self = this;
    if (sProduct.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel)) {
        SetAlertTextFilter(nullptr);
        InstallValueListProduct(nullptr);
        InstallProductServices(nullptr);
    }
}

void TProduct::ReadProfileFile()
{
    LStr255 name(GetEditionLetter());
    name.AppendString(LStr255(kFileEndingsList, kDataFileEnding));
    FSSpec spec{};
    if (FindStandardFile(kDataFolder, LStr255(kImageFolderList, kProfileFolderItem), name, spec, false) != noErr)
        return;
    std::unique_ptr<TValueList> list;
    try {
        list.reset(TValueList::NewFromFile(spec, true));
    } catch (...) {
        // A file that does not parse is no profile file.
        return;
    }
    if (list)
        ReadProfileList(*list);
}

void TProduct::ReadProfileList(const TValueList& list)
{
    ReadProfileText(list, kProfileVersionKey, mProfileVersion);
    ReadProfileText(list, kNameOverrideKey, mNameOverride);
}

void TProduct::SubstituteProductName(LString& ioText) const
{
    if (const uint8_t at = FindMarker(ioText, "@NC"); at != 0) {
        LStr255 name;
        GetProductName(name);
        ioText.Replace(at, 3, name.Chars(), name.Length());
    }
    if (const uint8_t at = FindMarker(ioText, "@V"); at != 0) {
        LStr255 version;
        GetVersionText(version);
        ioText.Replace(at, 2, version.Chars(), version.Length());
    }
}

void TProduct::GetProductName(LString& outName) const
{
    if (mNameOverride.Length() > 0)
        outName = mNameOverride;
    else
        outName.AssignResource(GetStringListID(), 5);
}

void TProduct::GetVersionText(LString& outText) const
{
    LStr255 buildID;
    GetBuildID(buildID, true);
    GetVersionPrefix(outText);
    outText.AppendString(buildID);
}

void TProduct::GetBuildID(LString& outID, bool withRevision) const
{
    outID.AssignChar(GetEditionLetter());
    outID.AppendChar(kProductVersionMajor);
    if (withRevision) {
        outID.AppendChar(kProductVersionMinor);
        outID.AppendChar(kProductVersionRevision);
    } else {
        outID.AppendCString("xx");
    }
    outID.AppendChar(mVariantFlag ? 'e' : 'c');
    outID.AppendChar('-');
    outID.AppendString(LStr255(kLanguageList, 1));
    outID.AppendString(LStr255(kPlatformList, 1));
}

void TProduct::MakeWindowTitle(const LString& documentName, LString& outTitle) const
{
    LStr255 title(GetStringListID(), kWindowTitleTemplate);
    if (const uint8_t star = FindMarker(title, "*"); star != 0)
        title.Replace(star, 1, documentName.Chars(), documentName.Length());
    else if (mNameOverride.Length() > 0)
        title = mNameOverride;
    outTitle = title;
}

void TProduct::GetDocumentNameFromTitle(const LString& title, LString& outName) const
{
    LStr255 fixedPart(GetStringListID(), kWindowTitleTemplate);
    if (const uint8_t star = FindMarker(fixedPart, "*"); star != 0)
        fixedPart.Remove(star, 1);
    outName = title;
    if (fixedPart.Length() > 0 && outName.CompareTo(fixedPart) != 0
        && outName.BeginsWith(fixedPart.Chars(), fixedPart.Length()))
        outName.Remove(1, fixedPart.Length());
}

LStr255 TProduct::GetSplashVersionText() const
{
    LStr255 text(kSplashTextList, kSplashTemplate);
    ReplaceFirst(text, "@1", 2, LStr255(kProductVersionMajor));
    ReplaceFirst(text, "@2", 2, LStr255(kProductVersionMinor));
    ReplaceFirst(text, "@3", 2, LStr255(kProductVersionRevision));
    ReplaceFirst(text, "@4", 2, LStr255(GetEditionLetter()));
    ReplaceFirst(text, "@5", 2, LStr255(mVariantFlag ? 'e' : 'c'));
    ReplaceFirst(text, "@6", 2, LStr255(kLanguageList, 1));
    ReplaceFirst(text, "@7", 2, LStr255(kPlatformList, 1));
    return text;
}

int32_t TProduct::GetDomePort() const
{
    const TProductAppState* application = GetProductAppState();
    return application != nullptr ? application->GetFirstDomePort() : kNoApplicationFirstPort;
}

int32_t TProduct::GetSecondDomePortPreference()
{
    const TProductAppState* application = GetProductAppState();
    return application != nullptr ? application->GetSecondDomePort() : kNoApplicationSecondPort;
}

bool TProduct::GetApplicationDomeLinkSwitch()
{
    const TProductAppState* application = GetProductAppState();
    return application != nullptr && application->IsDomeLinkSwitchOn();
}

bool TProduct::GetApplicationDomeViewPreference()
{
    const TProductAppState* application = GetProductAppState();
    return application != nullptr && application->GetDomeViewPreference();
}

void TProduct::SetMouseDownInProgress(bool inProgress)
{
    ::SetMouseDownInProgress(inProgress);
}

bool TProduct::IsMouseDownInProgress() const
{
    return ::IsMouseDownInProgress();
}

TProduct* GetProduct(bool make)
{
    TProduct* product = sProduct.load(std::memory_order_acquire);
    if (product != nullptr || !make)
        return product;
    std::lock_guard lock(sMakeMutex);
    product = sProduct.load(std::memory_order_acquire);
    if (product == nullptr) {
        if (const ProductMaker maker = sMaker.load())
            product = maker(); // the constructor makes it the program-wide profile
    }
    return product;
}

void SetProductMaker(ProductMaker maker)
{
    sMaker = maker;
}

void TProduct::SetCalendarTabsEnabler(std::function<void()> enabler)
{
    sCalendarTabsEnabler = std::move(enabler);
}

void TProduct::EnableCalendarPanel()
{
    if (mCalendarPanel != nullptr && mCalendarTab != nullptr)
        mCalendarTab->Enable();
    // The windows built before the calendars loaded have their tabs disabled too.
    if (sCalendarTabsEnabler)
        sCalendarTabsEnabler();
}

bool TProduct::HasSolarWeatherFile() const
{
    LStr255 wanted(kProgramTexts, kSolarWeatherFileName);
    if (wanted.Length() == 0)
        return false;
    wanted.AppendString(LStr255(kDataSubfolders, kTextEnding));
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    if (!LocateSubfolderRes(kDataFolder, kDataSubfolders, kSolarWeatherFolder, false, volume, folderId, folder))
        return false;
    TFileFinder finder;
    for (int16_t index = 1;; ++index) {
        FSSpec entry{};
        bool isFolder = false;
        if (!finder.FindNextFile(index, volume, folderId, folder, entry, false, isFolder))
            return false;
        try {
            bool usable = true;
            if (GetFileTypeByExtension(entry, usable) != kTextFileType || !usable)
                continue;
            LStr255 name;
            GetFSSpecDisplayName(entry, name, false);
            if (LString::CompareBytes(name.Chars(), wanted.Chars(), name.Length(), wanted.Length()) == 0)
                return true;
        } catch (const LException&) {
            // an entry that cannot be examined is passed over
        }
    }
}
