#pragma once
// The open and save dialogs, the folder picker and the media open dialog. Each runs modal (timer
// tasks suspended, other windows disabled) and gives the chosen item as a file specification and
// a name. The folder of the last file chosen is where the next dialog without a folder opens.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/win32/WinDialogs.h"

// The folder of the file last chosen in an open or save dialog; empty at start.
extern char LastChosenFolder[260];

class TFileDialog {
public:
    TFileDialog();

    void SetInitialFolder(int16_t volume, int32_t folderId, const char* folderPath);
    void SetTitle(const LString& title);
    // The filter of list 10267 for the file type: 'xOPT' 1, 'MooV' 2, 'xDAT' 4, 'TEXT' 6,
    // 'x3DS' 7, any other 3.
    void SetTypeFilter(OSType fileType);

    // True when the user chose a file. A path that a file specification cannot hold (more than
    // 255 bytes) is refused with the alert of list 10150 items 40 and 41 and gives false.
    bool Run(FSSpec& outSpec, LString& outName, bool open, const LString& initialName);
    bool AskOpenFile(FSSpec& outSpec, LString& outName);
    bool AskSaveFile(FSSpec& outSpec, LString& outName, const LString& proposedName,
                     int32_t* outWord = nullptr);
    bool AskChooseFolder(FSSpec& outSpec, int32_t& outWord);

    // The filter buffer and the record as the dialog gets them (for tests).
    const char* Filter() const { return mFilter; }
    const OPENFILENAMEA& Record() const { return mRecord; }

private:
    bool mHasInitialFolder = false;
    int16_t mVolume = 0;
    int32_t mFolderId = 0;
    LStr255 mInitialFolderPath;
    LStr255 mTitle;
    OPENFILENAMEA mRecord{};
    char mFilter[260];
};

// The media open dialog for movies and pictures; the name keeps its extension. Movies are not
// playable yet, so it lists them without a preview.
bool AskOpenMediaFile(FSSpec& outSpec, bool movies, bool pictures, LString& outName);
