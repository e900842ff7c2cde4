#pragma once
// The rows of the saved-views panel: TFileItem (a row for one file or folder on disk), TGoItem
// (a saved-views row: its shown name, its notes, renaming on disk), TGoFileItem (one saved view or
// options file: the five summary columns read in idle time, opened when selected) and
// TGoFolderItem (a sub-folder: its entries listed at the first expansion, its order written when
// it leaves the browser).

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"
#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>
#include <string>
#include <vector>

class TGoFileBrowser;
class TNocturoDoc;
class TSituation;
class TValueList;

// The panel's columns.
constexpr uint32_t kGoNameColumn = 0x4E616D65; // 'Name'
constexpr uint32_t kGoInfoColumn = 0x496E666F; // 'Info'
constexpr uint32_t kGoLocationColumn = 0x4C6F6361; // 'Loca'
constexpr uint32_t kGoDateColumn = 0x44617465; // 'Date'
constexpr uint32_t kGoTimeColumn = 0x54696D65; // 'Time'
constexpr uint32_t kGoFlowColumn = 0x466C6F77; // 'Flow'
constexpr uint32_t kGoRateColumn = 0x52617465; // 'Rate'

class TFileItem : public TDataBrowserItem {
public:
    explicit TFileItem(const FSSpec& file);
    // Gives the file a new name in its folder; noErr or the file layer's code.
    virtual OSErr Rename(const LString& newName);
    const FSSpec& GetFileSpec() const { return mFileSpec; }
    void SetFileSpec(const FSSpec& file) { mFileSpec = file; }

protected:
    FSSpec mFileSpec;
};

class TGoItem : public TFileItem {
public:
    explicit TGoItem(const FSSpec& file);
    ~TGoItem() override;

    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    // The Name column: renames the file or folder on disk (see RenameOnDisk).
    int32_t SetCellText(uint32_t columnId, const LString& text) override;
    bool HasCell(uint32_t columnId) const override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers) override;
    int16_t GetRowHeight(const TRect16& frame) const override;
    // The selected row's first line on the theme's selection picture (interface image 9).
    bool DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow) override;
    // Name: the file or folder icon and the shown name; Info: the notes triangle; the whole
    // row's part: the unfolded notes under the row's line.
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;

    // The notes (10203/1) from a saved view's values.
    virtual void ReadSummary(TValueList& values);
    // Reads the saved view through the documents' reader (its size limit and checks) and takes
    // its summary; a file that fails leaves the row as it was. True when read.
    bool LoadSummaryFromFile(const FSSpec& file);
    void SetNotes(const void* bytes, int32_t length);
    bool HasNotes() const { return !mNotes.empty(); }
    const std::string& GetNotes() const { return mNotes; }
    bool AreNotesShown() const { return mNotesShown; }

    const LStr255& GetName() const { return mName; }
    void SetName(const LString& name) { mName = name; }
    // The name on disk as the row was listed, for the ordering file's keys.
    LStr255 GetFileName() const;

    // A typed name made a file name (an item of that name exists: the numbered name), then the
    // row's file renamed and its shown name set. A row whose file lies outside the saved-views
    // folder changes its shown name only. A case-only change renames nothing. False when the name
    // is refused or the rename failed (the row unchanged).
    bool RenameOnDisk(const LString& typed);

    TGoFileBrowser* GetGoBrowser() const;

    // Moves the row before, into or after the target; a move into another folder moves the file
    // on disk first, never over an existing item (the name is numbered as a rename numbers it).
    // A folder never goes into itself or its contents. A row whose file lies outside the
    // saved-views folder moves in the list only. False when nothing moved.
    bool MoveTo(TDataBrowserItem* target, uint8_t placement) override;
    // The file moved into the folder (its path ends in "/"); false when the move failed.
    bool MoveOnDisk(const std::string& folderPath);

protected:
    virtual std::string FileEnding() const;
    void DrawName(bool selected, const TRect16& line, bool active);

    std::string mNotes;
    bool mNotesRead = false;
    LStr255 mName;
    bool mNotesShown = false;
    mutable int16_t mNotesHeight = -1;
    mutable int16_t mNotesWidth = -1;
};

// Whether the pointer names a saved-views row that exists now (a drag's row may have gone). The
// pointer is only compared, never followed.
bool IsLiveGoItem(const void* row);

// The folder rows' expanded states, under 10167/50 followed by the shown name. They travel with
// the application's preferences: reading takes every such key of a preference list (and only
// those), writing puts them all into one, so the outline comes back as it was in the next run.
TValueList& GoExpandedStates();
void ReadGoExpandedStates(const TValueList& preferences);
void WriteGoExpandedStates(TValueList& preferences);
void ForgetGoExpandedStates();

class TGoFileItem : public TGoItem {
public:
    TGoFileItem(const FSSpec& file, OSType fileType);
    // Leaves the summary reader's queue and cancels a pending opener of this row.
    ~TGoFileItem() override;

    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    // Pops up the saved view's context menu at the point.
    void ContextClick(const TPoint16& point, int16_t modifiers) override;
    // 5 selected: the delayed opener; 7 double click: opened at once; 120 delete: the file is
    // deleted after its alert (a file outside the saved-views folder only leaves the list).
    void Notify(int32_t code) override;

    // The location, date, time, time flow and rate, read into the summary reader's own situation.
    void ReadSummary(TValueList& values) override;
    // Queues the row once with the summary reader.
    void RequestSummary();
    // Applies the file to the front document of the browser's scene (one undo step) and reads
    // the summary again.
    void OpenDocument();
    void ReloadSummary() { LoadSummaryFromFile(mFileSpec); }
    // Deletes the file after the alert (10030/70-72); true when the row is to go.
    bool DeleteFile();

    OSType GetFileType() const { return mFileType; }
    bool IsSummaryRequested() const { return mSummaryRequested; }
    const LStr255& GetLocationText() const { return mLocationText; }
    const LStr255& GetDateText() const { return mDateText; }
    const LStr255& GetTimeText() const { return mTimeText; }
    const LStr255& GetFlowText() const { return mFlowText; }
    const LStr255& GetRateText() const { return mRateText; }

protected:
    std::string FileEnding() const override;

private:
    OSType mFileType;
    LStr255 mLocationText;
    LStr255 mDateText;
    LStr255 mTimeText;
    LStr255 mFlowText;
    LStr255 mRateText;
    bool mSummaryRequested = false;
};

class TGoFolderItem : public TGoItem {
public:
    explicit TGoFolderItem(const FSSpec& folder);

    bool IsContainer() const override { return true; }
    // Pops up the folder's context menu at the point.
    void ContextClick(const TPoint16& point, int16_t modifiers) override;
    // A rename lists an expanded folder again under its new name.
    int32_t SetCellText(uint32_t columnId, const LString& text) override;
    // 5 selected: cancels a pending opener; 8 expanded: lists the entries the first time and
    // keeps the state under 10167/50; 10 collapsed: keeps the state; 2 removed: writes the
    // children's order when it changed, then releases the row and its children; 120 delete: the
    // folder is moved aside (5001/25) after its alert (10030/73-75).
    void Notify(int32_t code) override;

    // Lists the folder's entries as child rows (replacing any), in their shown order.
    void ListChildren();
    bool WasListed() const { return mListed; }
    // The children's order and names as they are now.
    std::vector<std::pair<std::string, std::string>> ChildOrder() const;
    // Writes the folder's ordering file when the children's order or names changed since they
    // were listed.
    void WriteOrderIfChanged();
    bool MoveAside();
    // Whether the row was expanded when the folder of its shown name was last shown.
    bool WasExpandedBefore() const;

private:
    bool mListed = false;
    std::vector<std::pair<std::string, std::string>> mListedOrder;
};
