// The file dialogs over the Win32 layer's common dialogs.
#include "foundation/files/TFileDialog.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/services/ModalServices.h"

#include <cstring>

char LastChosenFolder[260] = {};

namespace {

constexpr int16_t kFilterList = 10267;
constexpr int16_t kPathAlertList = 10150;
const char kDocumentFilter[] = "Nocturo Files (*.NCF)\0*.ncf\0";
constexpr size_t kLongestSpecPath = 255;

void SetFilterBytes(char (&filter)[260], const char* bytes, size_t count)
{
    count = std::min(count, sizeof filter - 2);
    std::memcpy(filter, bytes, count);
    filter[count] = '\0';
    filter[count + 1] = '\0';
}

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

void RefuseLongPath()
{
    DoAlert(0, 0, LStr255(kPathAlertList, 40), LStr255(kPathAlertList, 41), kAlertKeepTitle,
            kAlertHideButton, kAlertHideButton);
}

} // namespace

TFileDialog::TFileDialog()
{
    mRecord.lStructSize = kOpenFileName32Size;
    SetFilterBytes(mFilter, kDocumentFilter, sizeof kDocumentFilter - 1);
    mRecord.lpstrDefExt = "txt";
}

void TFileDialog::SetInitialFolder(int16_t volume, int32_t folderId, const char* folderPath)
{
    mHasInitialFolder = true;
    mVolume = volume;
    mFolderId = folderId;
    mInitialFolderPath = LStr255(folderPath != nullptr ? folderPath : "");
}

void TFileDialog::SetTitle(const LString& title) { mTitle = title; }

void TFileDialog::SetTypeFilter(OSType fileType)
{
    int16_t entry = 3;
    switch (fileType) {
    case FourCC("xOPT"): entry = 1; break;
    case FourCC("MooV"): entry = 2; break;
    case FourCC("xDAT"): entry = 4; break;
    case FourCC("TEXT"): entry = 6; break;
    case FourCC("x3DS"): entry = 7; break;
    default: break;
    }
    const LStr255 filter(kFilterList, entry);
    SetFilterBytes(mFilter, filter.Chars(), filter.Length());
}

bool TFileDialog::Run(FSSpec& outSpec, LString& outName, bool open, const LString& initialName)
{
    StModalDialog modal;
    char file[1024] = {};
    if (initialName.Length() >= 2)
        std::memcpy(file, initialName.Chars(), initialName.Length());
    char fileTitle[256] = {};
    std::string folder;
    if (mHasInitialFolder)
        folder = Text(mInitialFolderPath);
    else if (LastChosenFolder[0] != '\0')
        folder = LastChosenFolder;
    const std::string title = mTitle.Length() >= 2 ? Text(mTitle) : std::string();

    OPENFILENAMEA record = mRecord;
    record.hwndOwner = GetModalServices().mainWindow();
    record.lpstrFilter = mFilter;
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.lpstrFileTitle = fileTitle;
    record.nMaxFileTitle = 255;
    record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    record.lpstrTitle = title.empty() ? nullptr : title.c_str();
    record.Flags = open ? 0x81004 : 0x88006;
    const bool chosen = open ? GetOpenFileNameA(&record) : GetSaveFileNameA(&record);
    if (!chosen) {
        outName = LStr255();
        FSMakeFSSpecFromCString(0, 0, "", &outSpec);
        return false;
    }
    if (std::strlen(file) > kLongestSpecPath) {
        // A file specification cannot hold it; a true answer would hand on a broken one.
        RefuseLongPath();
        outName = LStr255();
        FSMakeFSSpecFromCString(0, 0, "", &outSpec);
        return false;
    }
    FSMakeFSSpecFromCString(0, 0, file, &outSpec);
    outName = LStr255(fileTitle);
    char holder[260];
    if (FSSpecToNativePathName(&outSpec, holder, int32_t(sizeof holder), kFSSpecParentFolder) == noErr)
        std::strcpy(LastChosenFolder, holder);
    else
        LastChosenFolder[0] = '\0';
    return true;
}

bool TFileDialog::AskOpenFile(FSSpec& outSpec, LString& outName)
{
    return Run(outSpec, outName, true, LStr255());
}

bool TFileDialog::AskSaveFile(FSSpec& outSpec, LString& outName, const LString& proposedName,
                              int32_t* outWord)
{
    if (outWord != nullptr)
        *outWord = 0;
    return Run(outSpec, outName, false, proposedName);
}

bool TFileDialog::AskChooseFolder(FSSpec& outSpec, int32_t& outWord)
{
    StModalDialog modal;
    outWord = 0;
    ClearFSSpec(outSpec);
    BROWSEINFOA info{};
    info.lpszTitle = "Pick a Directory";
    LPITEMIDLIST item = SHBrowseForFolderA(&info);
    if (item == nullptr)
        return false;
    char path[260];
    const bool local = SHGetPathFromIDListA(item, path) != FALSE;
    CoTaskMemFree(item);
    if (!local)
        return false;
    if (std::strlen(path) > kLongestSpecPath) {
        RefuseLongPath();
        return false;
    }
    PathToFSSpecAllowMissing(path, outSpec);
    return true;
}

bool AskOpenMediaFile(FSSpec& outSpec, bool movies, bool pictures, LString& outName)
{
    outName = LStr255();
    ClearFSSpec(outSpec);
    if (!movies && !pictures)
        return false;
    // The media layer's open dialog: the movie and picture types, chosen in one filter.
    std::string filter = "Movies and pictures";
    filter += '\0';
    if (movies)
        filter += "*.mov;*.mpg;*.mpeg;*.mp4;";
    if (pictures)
        filter += "*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.tif;*.tiff;*.pct;*.pict;*.qtif;*.tga;*.ppm";
    filter += '\0';
    filter += '\0';
    char file[1024] = {};
    OPENFILENAMEA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = GetModalServices().mainWindow();
    record.lpstrFilter = filter.c_str();
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.Flags = 0x81004;
    StModalDialog modal;
    if (!GetOpenFileNameA(&record))
        return false;
    if (std::strlen(file) > kLongestSpecPath) {
        RefuseLongPath();
        return false;
    }
    FSMakeFSSpecFromCString(0, 0, file, &outSpec);
    GetFSSpecDisplayName(outSpec, outName, false);
    return true;
}
