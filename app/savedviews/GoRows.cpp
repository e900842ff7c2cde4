// The saved-views panel's rows.
#include "app/savedviews/GoRows.h"

#include "app/documents/DocumentFileForm.h"
#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoItemPopups.h"
#include "app/savedviews/TGoFileBrowser.h"
#include "app/savedviews/TGoMenu.h"
#include "app/startup/TestReport.h"
#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/SubfolderPaths.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/NameSuffixes.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "math/Calendar.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinFile.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/themes/ThemeColours.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

constexpr int16_t kOrderingKeys = 10203;
constexpr int16_t kNotesKey = 1;
constexpr int16_t kPanelTexts = 10282;
constexpr int16_t kLocationPlaceholder = 3;
constexpr int16_t kDateWords = 10021;
constexpr int16_t kAlerts = 10030;
constexpr int16_t kDocumentEndings = 10063;
constexpr int16_t kDocumentEnding = 3;
constexpr int16_t kOptionsEnding = 1;
constexpr int16_t kPreferenceKeys = 10167;
constexpr int16_t kExpandedKey = 50;
constexpr int16_t kNotesExtra = 27;
constexpr int16_t kNotesLeft = 20;
constexpr int16_t kImageNames = 10174;
constexpr int16_t kDisclosureImage = 5;
constexpr int16_t kFileIconImage = 46;
constexpr int16_t kFolderIconImage = 47;
constexpr int16_t kSelectionImage = 9; // of the theme's interface images
constexpr int16_t kAlphaMode = 258;
constexpr int16_t kIconSize = 16;
constexpr int16_t kIconGap = 5;
constexpr int16_t kDisclosureFrameWidth = 12;
constexpr int16_t kListTextColour = 22;
constexpr int16_t kWhiteText = -2;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

LStr255 WithName(int16_t list, int16_t item, const LString& name)
{
    std::string text = Text(LStr255(list, item));
    const size_t at = text.find("@1");
    if (at != std::string::npos)
        text.replace(at, 2, Text(name));
    return LStr255(text.c_str());
}

// A folder's path with its separator.
std::string FolderPathOf(const FSSpec& folder)
{
    std::string path = FSSpecPath(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The rows' pictures, one of each for the whole run, loaded by their names at first drawing.
TButtonImage* RowImage(int16_t item)
{
    static std::unique_ptr<TButtonImage> disclosure = MakeButtonImage();
    static std::unique_ptr<TButtonImage> file = MakeButtonImage();
    static std::unique_ptr<TButtonImage> folder = MakeButtonImage();
    switch (item) {
    case kDisclosureImage: return disclosure.get();
    case kFileIconImage: return file.get();
    case kFolderIconImage: return folder.get();
    default: return nullptr;
    }
}

LStr255 ExpandedKey(const LString& name)
{
    LStr255 key(kPreferenceKeys, kExpandedKey);
    key += name;
    return key;
}

} // namespace

TValueList& GoExpandedStates()
{
    static TValueList states;
    return states;
}

namespace {

bool IsExpandedStateKey(const unsigned char* key)
{
    const LStr255 prefix(kPreferenceKeys, kExpandedKey);
    return key != nullptr && prefix.Length() > 0 && key[0] > prefix.Length() &&
           std::memcmp(key + 1, prefix.Chars(), prefix.Length()) == 0;
}

// Every expanded-state pair of one list set in the other.
void CopyExpandedStates(const TValueList& from, TValueList& to)
{
    for (int32_t i = 1; i <= from.GetCount(); ++i) {
        const TValuePair* pair = from.GetPairAt(i);
        if (pair == nullptr || pair->IsBlock() || !IsExpandedStateKey(pair->GetKey()))
            continue;
        bool expanded = false;
        const LStr255 key(pair->GetKey());
        if (from.GetBool(key, expanded))
            to.SetBool(key, expanded, false);
    }
}

} // namespace

void ReadGoExpandedStates(const TValueList& preferences) { CopyExpandedStates(preferences, GoExpandedStates()); }

void WriteGoExpandedStates(TValueList& preferences) { CopyExpandedStates(GoExpandedStates(), preferences); }

void ForgetGoExpandedStates()
{
    TValueList& states = GoExpandedStates();
    for (int32_t i = states.GetCount(); i >= 1; --i)
        if (const TValuePair* pair = states.GetPairAt(i))
            states.RemoveValue(LStr255(pair->GetKey()));
}

// ---- TFileItem ----

TFileItem::TFileItem(const FSSpec& file) : TDataBrowserItem(true), mFileSpec(file) {}

OSErr TFileItem::Rename(const LString& newName) { return RenameFile(&mFileSpec, newName); }

// ---- TGoItem ----

namespace {

std::set<const void*>& LiveGoItems()
{
    static std::set<const void*> rows;
    return rows;
}

} // namespace

bool IsLiveGoItem(const void* row) { return row != nullptr && LiveGoItems().count(row) != 0; }

TGoItem::TGoItem(const FSSpec& file) : TFileItem(file)
{
    LiveGoItems().insert(this);
    GetFSSpecDisplayName(file, mName, true);
    LStr255 suffix;
    int32_t number = 0;
    SplitNameSuffixes(mName, suffix, &number);
}

TGoItem::~TGoItem() { LiveGoItems().erase(this); }

TGoFileBrowser* TGoItem::GetGoBrowser() const { return dynamic_cast<TGoFileBrowser*>(mBrowser); }

LStr255 TGoItem::GetFileName() const
{
    LStr255 name;
    GetFSSpecName(mFileSpec, name);
    return name;
}

std::string TGoItem::FileEnding() const { return {}; }

int32_t TGoItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16&, int16_t&)
{
    // The name is drawn with its icon by DrawCell; the text is where editing in place starts.
    if (columnId == kGoNameColumn)
        outText = mName;
    return kPropertyNotSupported;
}

bool TGoItem::DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow)
{
    outDrewWholeRow = false;
    if (IsSelected() && active && mBrowser != nullptr) {
        // The theme's selection picture behind the row's first line (not its unfolded notes).
        LStr255 name;
        if (TButtonImage* image = GetInterfaceImageTexture(kSelectionImage, name); image != nullptr && image->IsLoaded()) {
            const TRect16 line{rect.top, rect.left, int16_t(std::min<int32_t>(rect.bottom, rect.top + mBrowser->mRowHeight)),
                               rect.right};
            image->DrawInRect(line, 0, 1.0f);
            return true;
        }
    }
    return TFileItem::DrawCellBackground(rect, active, outDrewWholeRow);
}

void TGoItem::DrawName(bool selected, const TRect16& line, bool active)
{
    ResetPortDrawingState();
    const bool folder = IsContainer();
    const int16_t item = folder ? kFolderIconImage : kFileIconImage;
    DrawImageStripCell(RowImage(item), LStr255(kImageNames, item), 0, kIconSize, TPoint16{line.top, line.left},
                       kAlphaMode);
    if (selected)
        SetThemeTextColour(kWhiteText, 32, true);
    else if (ThemeUsesAlternateColours())
        ApplyAlternateThemeTextColour();
    TRect16 text = line;
    text.left = int16_t(std::min<int32_t>(line.right, line.left + kIconSize + kIconGap));
    DrawThemeText(mName, text, folder ? 3 : 1, active ? 1 : 8, 0, true, 1);
    if (selected)
        SetThemeTextColour(kListTextColour, 32, true);
}

void TGoItem::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    if (mBrowser == nullptr)
        return;
    const bool active = mBrowser->IsActiveAndVisible();
    // Name and notes triangle stay on the row's first line.
    TRect16 line = rect;
    line.bottom = int16_t(std::min<int32_t>(rect.bottom, rect.top + mBrowser->mRowHeight - 2 * mBrowser->mCellPaddingV));
    if (columnId == kGoNameColumn) {
        DrawName(selected, line, active);
        return;
    }
    if (columnId == kGoInfoColumn) {
        if (!HasNotes())
            return;
        ResetPortDrawingState();
        const int16_t frame = int16_t((mNotesShown ? 1 : 0) + (active ? 0 : 2));
        DrawImageStripCell(RowImage(kDisclosureImage), LStr255(kImageNames, kDisclosureImage), frame,
                           kDisclosureFrameWidth, TPoint16{int16_t(line.top + 2), int16_t(rect.left - mBrowser->mCellPaddingH)},
                           kAlphaMode);
        return;
    }
    // The unfolded notes, wrapped below the row's line.
    if (columnId != kEntireRowColumn || !mNotesShown || !HasNotes())
        return;
    int16_t width = 0;
    int16_t height = 0;
    mBrowser->GetFrameSize(width, height);
    const TRect16 box{int16_t(rect.top + mBrowser->mRowHeight + mBrowser->mCellPaddingV), kNotesLeft, rect.bottom,
                      int16_t(width - mBrowser->mCellPaddingH - 10)};
    if (box.right > box.left && box.bottom > box.top)
        DrawTextBox(mNotes.data(), int32_t(mNotes.size()), box, 0, true);
}

int32_t TGoItem::SetCellText(uint32_t columnId, const LString& text)
{
    if (columnId != kGoNameColumn)
        return 0;
    const LStr255 oldName = GetFileName();
    if (RenameOnDisk(text) && oldName != GetFileName())
        if (TGoFileBrowser* browser = GetGoBrowser())
            browser->NoteListChanged();
    return 0;
}

bool TGoItem::HasCell(uint32_t columnId) const
{
    if (columnId == kGoInfoColumn)
        return HasNotes();
    return true;
}

int32_t TGoItem::ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers)
{
    if (columnId == kGoInfoColumn) {
        if (!HasNotes())
            return kPlainClick;
        mNotesShown = !mNotesShown;
        if (mBrowser != nullptr) {
            mBrowser->UpdateImageSize(true);
            mBrowser->RefreshPane();
        }
        return -1;
    }
    return TFileItem::ClickCell(columnId, cellRect, point, modifiers);
}

int16_t TGoItem::GetRowHeight(const TRect16& frame) const
{
    const int16_t line = mBrowser != nullptr ? mBrowser->mRowHeight : 18;
    if (!mNotesShown || !HasNotes())
        return line;
    const int16_t margin = mBrowser != nullptr ? mBrowser->mCellPaddingH : 7;
    const int16_t padding = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
    const int16_t width = int16_t(std::max(10, frame.right - frame.left - 25 - 2 * margin));
    if (width != mNotesWidth) {
        mNotesWidth = width;
        mNotesHeight = int16_t(MeasureTextBoxHeight(mNotes.data(), int32_t(mNotes.size()), width) + 2 * padding +
                               kNotesExtra);
    }
    return int16_t(std::min(32000, line + mNotesHeight));
}

void TGoItem::SetNotes(const void* bytes, int32_t length)
{
    mNotes.clear();
    if (bytes != nullptr && length > 0)
        mNotes.assign(static_cast<const char*>(bytes), size_t(length));
}

void TGoItem::ReadSummary(TValueList& values)
{
    void* block = nullptr;
    int32_t count = 0;
    if (values.GetBlock(LStr255(kOrderingKeys, kNotesKey), &block, count) && block != nullptr) {
        SetNotes(block, count);
        std::free(block);
    } else {
        SetNotes(nullptr, 0);
    }
    mNotesRead = true;
    mNotesWidth = -1;
    if (mBrowser != nullptr)
        mBrowser->UpdateImageSize(true);
}

bool TGoItem::LoadSummaryFromFile(const FSSpec& file)
{
    std::string bytes;
    if (ReadWholeDocumentFile(file, bytes) != noErr)
        return false;
    if (DocumentFormOf(bytes).form != EDocumentForm::Text)
        return false; // the binary form holds no summary the rows show
    std::unique_ptr<TValueList> list;
    try {
        TCheckedDataStream stream(bytes.data(), int32_t(bytes.size()));
        list = std::make_unique<TValueList>(stream, true, nullptr, true);
    } catch (...) {
        return false; // the row keeps its placeholder texts
    }
    try {
        ReadSummary(*list);
    } catch (...) {
        return false;
    }
    NotifyBrowser(0);
    return true;
}

bool TGoItem::RenameOnDisk(const LString& typed)
{
    const std::string typedText = Text(typed);
    if (typedText == Text(mName))
        return true;
    if (!IsInsideGoFolder(mFileSpec)) {
        // A file dropped from elsewhere: only the list changes.
        if (typedText.empty())
            return false;
        mName = typed;
        return true;
    }
    const std::string ending = FileEnding();
    const std::string fileName = MakeGoFileName(typedText, ending);
    if (fileName.empty())
        return false;
    const std::string oldName = Text(GetFileName());
    if (LowerCase(oldName) == LowerCase(fileName)) {
        mName = typed; // a change of case renames nothing
        return true;
    }
    FSSpec target = mFileSpec;
    if (SetFSSpecName(&target, LStr255(fileName.c_str())) != noErr || !MakeUniqueDocumentSpec(target, ending))
        return false;
    const std::string from = FSSpecPath(mFileSpec);
    const std::string to = FSSpecPath(target);
    // Never over an existing item, and never out of the folder (the name holds no separator).
    if (!MoveFileA(from.c_str(), to.c_str()))
        return false;
    mFileSpec = target;
    mName = typed;
    return true;
}

bool TGoItem::MoveOnDisk(const std::string& folderPath)
{
    const std::string from = FSSpecPath(mFileSpec);
    // A folder never goes into itself or below itself.
    if (IsContainer() && folderPath.compare(0, from.size() + 1, from + "/") == 0)
        return false;
    FSSpec target{};
    const std::string ending = FileEnding();
    if (PathToFSSpec((folderPath + Text(GetFileName())).c_str(), target, true) != noErr ||
        !MakeUniqueDocumentSpec(target, ending))
        return false;
    if (!MoveFileA(from.c_str(), FSSpecPath(target).c_str()))
        return false;
    mFileSpec = target;
    return true;
}

bool TGoItem::MoveTo(TDataBrowserItem* target, uint8_t placement)
{
    if (mBrowser == nullptr || target == nullptr || target == this)
        return false;
    for (TDataBrowserItem* up = target; up != nullptr; up = up->mParent)
        if (up == this)
            return false; // into its own contents
    TGoFileBrowser* browser = GetGoBrowser();
    // The folder the row lands in: the target folder itself, or the target's own folder.
    TDataBrowserItem* parent = placement == kPlaceInto ? target : target->mParent;
    if (parent != nullptr && !parent->IsContainer())
        return false;
    std::string folder;
    if (auto* row = dynamic_cast<TGoFolderItem*>(parent))
        folder = FSSpecPath(row->GetFileSpec()) + "/";
    else if (browser != nullptr)
        folder = browser->GetFolderPath();
    const std::string here = FSSpecPath(mFileSpec);
    const std::string current = here.substr(0, here.rfind('/') + 1);
    if (!folder.empty() && folder != current && IsInsideGoFolder(mFileSpec) && !MoveOnDisk(folder))
        return false;
    if (!TFileItem::MoveTo(target, placement))
        return false;
    if (browser != nullptr)
        browser->NoteListChanged();
    return true;
}

// ---- TGoFileItem ----

TGoFileItem::TGoFileItem(const FSSpec& file, OSType fileType)
    : TGoItem(file), mFileType(fileType)
{
    // An options file holds no place or time: its summary columns stay empty.
    if (fileType != FourCC("xOPT"))
        mLocationText = LStr255(kPanelTexts, kLocationPlaceholder);
}

TGoFileItem::~TGoFileItem()
{
    if (!TDataReader::IsMissing())
        TDataReader::Get().Forget(this);
    TDelayedFileOpener::CancelForRow(this);
}

std::string TGoFileItem::FileEnding() const
{
    return Text(LStr255(kDocumentEndings, mFileType == FourCC("xOPT") ? kOptionsEnding : kDocumentEnding));
}

int32_t TGoFileItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                 TRect16& ioRect, int16_t& ioJustification)
{
    ioFont = 1;
    const LStr255* text = nullptr;
    switch (columnId) {
    case kGoLocationColumn:
        text = &mLocationText;
        break;
    case kGoDateColumn:
        text = &mDateText;
        break;
    case kGoTimeColumn:
        text = &mTimeText;
        break;
    case kGoFlowColumn:
        text = &mFlowText;
        break;
    case kGoRateColumn:
        text = &mRateText;
        break;
    default:
        return TGoItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    }
    RequestSummary();
    outText = *text;
    return 0;
}

void TGoFileItem::RequestSummary()
{
    if (mSummaryRequested || mFileType == FourCC("xOPT"))
        return;
    mSummaryRequested = true;
    TDataReader::Get().Enqueue(this);
}

void TGoFileItem::ReadSummary(TValueList& values)
{
    TGoItem::ReadSummary(values);
    TSituation& situation = TDataReader::Get().WorkSituation();
    // A file without a time or a place shows the front view's.
    if (TGoFileBrowser* browser = GetGoBrowser())
        if (auto* scene = dynamic_cast<TScene*>(browser->GetScene()))
            if (TSituation* shown = scene->GetSituation())
                situation.CopyTimeAndLocation(*shown);
    situation.ReadValues(values, false);
    if (TLocation* location = situation.GetLocation()) {
        LStr255 name;
        location->GetName(name, false);
        mLocationText = name;
    }
    SDateRec date{};
    JulianToDate(situation.GetTime().GetJulianDate(), date);
    FormatDateTime(date, mDateText, mTimeText, false, kClockFormDisplay);
    if (TFlowingTime* flow = situation.GetFlowingTime()) {
        const uint8_t mode = flow->GetFlowMode();
        const int16_t item = mode == 1 ? 56 : mode == 2 ? 57 : mode == 3 ? 55 : 58;
        mFlowText = LStr255(kDateWords, item);
        double multiplier = 0.0;
        double unitValue = 0.0;
        LStr255 unit;
        flow->GetTimeStep(multiplier, unit, unitValue);
        mRateText.AssignFloat(multiplier, 1, 0);
        mRateText += LStr255(" ");
        mRateText += unit;
    }
    if (testreport::IsOn())
        testreport::Line("favourites-summary " + Text(mName) + " | " + Text(mDateText));
}

void TGoFileItem::OpenDocument()
{
    TGoFileBrowser* browser = GetGoBrowser();
    TNocturoDoc* document = browser != nullptr ? browser->FindDocument() : nullptr;
    if (document == nullptr)
        return;
    const FSSpec file = mFileSpec;
    const LStr255 title = mName;
    if (OpenGoFile(file, mFileType, title, *document) && mFileType != FourCC("xOPT"))
        ReloadSummary();
}

bool TGoFileItem::DeleteFile()
{
    if (!IsInsideGoFolder(mFileSpec))
        return true; // a file from elsewhere only leaves the list
    const LStr255 fileName = GetFileName();
    if (DoAlert(0, kAlerts, WithName(kAlerts, 70, mName), WithName(kAlerts, 71, fileName), 72, kAlertKeepTitle) !=
        kAlertAnswerOK)
        return false;
    return FSpDelete(&mFileSpec) == noErr;
}

void TGoFileItem::ContextClick(const TPoint16& point, int16_t)
{
    if (mBrowser == nullptr)
        return;
    TGoFileItemPopup popup(*this);
    popup.Popup(mBrowser, point); // the row may be gone when it returns
}

void TGoFileItem::Notify(int32_t code)
{
    switch (code) {
    case kRowSelected:
        new TDelayedFileOpener(this); // it owns itself and replaces any pending one
        return;
    case kRowDoubleClicked:
        OpenDocument();
        return;
    case kRowDeleteRequested:
        if (!DeleteFile())
            return;
        if (TGoFileBrowser* browser = GetGoBrowser())
            browser->NoteListChanged();
        TGoItem::Notify(code);
        return;
    default:
        TGoItem::Notify(code);
    }
}

// ---- TGoFolderItem ----

TGoFolderItem::TGoFolderItem(const FSSpec& folder) : TGoItem(folder) {}

int32_t TGoFolderItem::SetCellText(uint32_t columnId, const LString& text)
{
    if (columnId != kGoNameColumn)
        return 0;
    const LStr255 oldName = GetFileName();
    if (!RenameOnDisk(text))
        return 0;
    if (mListed && IsExpanded())
        ListChildren(); // the children's files now lie below the new name
    if (oldName != GetFileName())
        if (TGoFileBrowser* browser = GetGoBrowser())
            browser->NoteListChanged();
    return 0;
}

std::vector<std::pair<std::string, std::string>> TGoFolderItem::ChildOrder() const
{
    std::vector<std::pair<std::string, std::string>> order;
    for (int32_t i = 1; mChildren != nullptr && i <= mChildren->GetCount(); ++i)
        if (auto* row = dynamic_cast<TGoItem*>((*mChildren)[i]))
            order.emplace_back(Text(row->GetFileName()), Text(row->GetName()));
    return order;
}

void TGoFolderItem::ListChildren()
{
    if (mBrowser == nullptr)
        return;
    mBrowser->RemoveChildRows(this);
    const std::string path = FolderPathOf(mFileSpec);
    // The walk's guards: a link leading out of the saved-views folder, or too deep a tree, lists
    // nothing.
    if (GetLevel() >= 16)
        return;
    FSItemInfo info{};
    if (FSpGetItemInfo(&mFileSpec, &info) != noErr || !info.isFolder)
        return;
    if (info.isLink && !IsInsideGoFolder(mFileSpec))
        return;
    std::vector<TGoFolderItem*> reopen;
    for (const SGoEntry& entry : ListGoLevel(LStr255(path.c_str()))) {
        TGoItem* row = nullptr;
        if (entry.isFolder) {
            auto* folder = new TGoFolderItem(entry.file);
            folder->SetName(entry.name);
            if (folder->WasExpandedBefore())
                reopen.push_back(folder);
            row = folder;
        } else {
            row = new TGoFileItem(entry.file, entry.fileType);
            row->SetName(entry.name);
        }
        mBrowser->AddRow(row, this);
    }
    mListed = true;
    mListedOrder = ChildOrder();
    // Sub-folders that were open the last time open again, each listing its own entries.
    for (TGoFolderItem* folder : reopen)
        if (!folder->IsExpanded())
            mBrowser->ToggleExpansion(folder);
}

bool TGoFolderItem::WasExpandedBefore() const
{
    bool expanded = false;
    return GoExpandedStates().GetBool(ExpandedKey(mName), expanded) && expanded;
}

void TGoFolderItem::WriteOrderIfChanged()
{
    if (!mListed)
        return;
    const auto order = ChildOrder();
    if (order == mListedOrder)
        return;
    std::vector<SOrderEntry> entries;
    for (const auto& [file, shown] : order)
        entries.push_back({LStr255(file.c_str()), LStr255(shown.c_str())});
    if (WriteFolderOrder(LStr255(FolderPathOf(mFileSpec).c_str()), entries) == noErr)
        mListedOrder = order;
}

bool TGoFolderItem::MoveAside()
{
    if (!IsInsideGoFolder(mFileSpec))
        return true; // a folder from elsewhere only leaves the list
    const LStr255 fileName = GetFileName();
    if (DoAlert(0, kAlerts, WithName(kAlerts, 73, mName), WithName(kAlerts, 74, fileName), 75, kAlertKeepTitle) !=
        kAlertAnswerOK)
        return false;
    WriteOrderIfChanged();
    return MoveFileAside(mFileSpec, fileName) == noErr;
}

void TGoFolderItem::ContextClick(const TPoint16& point, int16_t)
{
    if (mBrowser == nullptr)
        return;
    TGoItemPopup popup(*this);
    popup.Popup(mBrowser, point);
}

void TGoFolderItem::Notify(int32_t code)
{
    switch (code) {
    case kRowSelected:
        TDelayedFileOpener::CancelPending();
        return;
    case kRowExpanded:
        if (!mListed)
            ListChildren();
        GoExpandedStates().SetBool(ExpandedKey(mName), true, false);
        return;
    case kRowCollapsed:
        GoExpandedStates().SetBool(ExpandedKey(mName), false, false);
        return;
    case kRowRemoved:
        WriteOrderIfChanged();
        TGoItem::Notify(code); // releases the row and its children
        return;
    case kRowDeleteRequested:
        if (!MoveAside())
            return;
        mListed = false; // its files have gone aside with it
        if (TGoFileBrowser* browser = GetGoBrowser())
            browser->NoteListChanged();
        TGoItem::Notify(code);
        return;
    default:
        TGoItem::Notify(code);
    }
}
