// The saved-views browser: listing, adding, new folders and the order written back.
#include "app/savedviews/TGoFileBrowser.h"

#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/startup/TestReport.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "framework/dragdrop/TCorvaneDataObject.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "foundation/services/FrameworkServices.h"
#include "math/TTimer.h"
#include "platform/powerplant/LException.h"
#include "framework/windows/LWindow.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinGdi.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSkyDropper.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int16_t kQuestions = 10032;
constexpr int16_t kPanelTexts = 10282;
constexpr int16_t kNewFolderTitle = 1;
constexpr int16_t kSidePanelTitles = 10132;
constexpr int16_t kGoPanelTitle = 12;
constexpr int16_t kDocumentEndings = 10063;
constexpr int16_t kDocumentEnding = 3;
constexpr int16_t kImageNames = 10174;
constexpr int16_t kDropMarkImage = 45;
constexpr int16_t kDropMarkSize = 6;
constexpr int16_t kAlphaMode = 258;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

std::string WithSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// The drop mark's picture, shared by every saved-views browser and loaded at its first drawing.
TButtonImage* DropMarkImage()
{
    static std::unique_ptr<TButtonImage> image = MakeButtonImage();
    return image.get();
}

// What the port drew reaches the screen now: the drag loop dispatches no paint that would bring
// it there, and drawing through a window's own device context does not mark its picture changed.
void ShowDrawingNow()
{
    if (HWND window = TCorvaneGDI::Instance().GetWindow()) {
        HDC dc = GetDC(window); // marks the window's picture changed
        ReleaseDC(window, dc);
    }
    GdiFlush();
}

bool IsDroppableType(OSType type)
{
    return type == FourCC("xDOC") || type == FourCC("TEXT") || type == FourCC("xOPT");
}

} // namespace

// The browser's drop area in its window: the framework's drop handling asks it, and it hands
// every question to the browser.
class TGoBrowserDropArea : public LDragAndDrop {
public:
    TGoBrowserDropArea(const LWindow* window, TGoFileBrowser& browser) : LDragAndDrop(window, &browser), mBrowser(browser) {}

    bool ItemIsAcceptable(IDataObject* data, int32_t) override { return mBrowser.IsDropAcceptable(data); }
    void InsideDropArea(IDataObject*) override
    {
        TPoint16 point{};
        mBrowser.GetMouseLocation(point);
        mBrowser.TrackDropAt(point);
    }
    void LeaveDropArea(IDataObject* data) override
    {
        LDragAndDrop::LeaveDropArea(data);
        mBrowser.EndDropTracking();
    }
    void ReceiveDragItem(IDataObject* data, int32_t, uint32_t, const TRect16&) override { mBrowser.ReceiveDrop(data); }

private:
    TGoFileBrowser& mBrowser;
};

TGoItem* GetDraggedGoItem(IDataObject* data)
{
    // Only the program's own data object is read: a foreign drag never yields a row.
    const TCorvaneDataObject* ours = TCorvaneDataObject::FromData(data);
    if (ours == nullptr)
        return nullptr;
    TGoItem* row = nullptr;
    int32_t count = int32_t(sizeof row);
    if (ours->GetDragData(kGoRowFlavour, &row, count) != 0 || count != int32_t(sizeof row))
        return nullptr;
    return IsLiveGoItem(row) ? row : nullptr;
}

TItemDragger::TItemDragger(const MSG& startEvent, TDataBrowserItem* row) : LDragTask(startEvent)
{
    auto* goRow = dynamic_cast<TGoItem*>(row);
    if (goRow == nullptr)
        return; // only saved-views rows are dragged
    GetDataObject().DoDrag(this, kGoRowFlavour, &goRow, int32_t(sizeof goRow));
}

TItemDragger::~TItemDragger() = default;

std::string TGoFileBrowser::WindowTitleOf(TNocturoDoc& document) const
{
    // The scene's window is the document's: its title is what the user sees (a chosen saved view
    // titles it with the view's name).
    if (auto* scene = dynamic_cast<TScene*>(GetScene()))
        if (TNocturoDoc::FindDocumentForSituation(scene->GetSituation()) == &document)
            if (auto* window = dynamic_cast<LWindow*>(scene->GetOwnerWindow())) {
                LStr255 text;
                window->GetText(text);
                if (text.Length() > 0)
                    return Text(text);
            }
    return document.GetTitle();
}

TGoFileBrowser::TGoFileBrowser(LStream* stream) : TDataBrowser(stream)
{
    mPerRowHeights = true; // a row with unfolded notes is taller than the others
    mRowHeight = kRowHeight;
    mIndentation = kIndentation;
    mKeyboardNavigation = true;
    mTypeAheadOn = true;
    mDeleteKeysAct = true;
}

LRegisteredObject* TGoFileBrowser::CreateFromStream(LStream* stream) { return new TGoFileBrowser(stream); }

TGoFileBrowser::~TGoFileBrowser()
{
    mDropArea.reset();
    TDelayedFileOpener::CancelFor(this);
    if (!TDataReader::IsMissing())
        TDataReader::Get().ForgetBrowser(this);
    try {
        WriteOrderIfChanged();
    } catch (...) {
        // The order stays as it was on disk.
    }
    SetScene(nullptr);
    // The rows go now, while the browser is still whole: folder rows write their own orders.
    RemoveAllRows();
}

void TGoFileBrowser::OnCreationComplete()
{
    // Only the pane's step: the window keeps its dialog keyboard handling.
    LPane::OnCreationComplete();
    MakeDropArea();
}

void TGoFileBrowser::MakeDropArea()
{
    if (mDropArea == nullptr)
        if (LWindow* window = GetOwnerWindow())
            mDropArea = std::make_unique<TGoBrowserDropArea>(window, *this);
}

LDropArea* TGoFileBrowser::GetDropArea() const { return mDropArea.get(); }

void TGoFileBrowser::DragRow(const FrameworkEvent&, TDataBrowserItem* row)
{
    mDropTarget = nullptr;
    mLastDropPoint = TPoint16{INT16_MIN, INT16_MIN};
    TItemDragger dragger(MSG{}, row); // the drag runs here; drops happen inside it
}

bool TGoFileBrowser::IsDropAcceptable(IDataObject* data)
{
    mDraggedItem = GetDraggedGoItem(data);
    if (mDraggedItem != nullptr)
        return true;
    FSSpec file{};
    if (!GetDroppedFile(data, file))
        return false;
    bool usable = false;
    return IsDroppableType(GetFileTypeByExtension(file, usable));
}

bool TGoFileBrowser::DropMarkLeftOf(const TDataBrowserItem* row, int16_t& outLeft) const
{
    TRect16 cell{};
    TColumnInfo* column = FindColumn(GetOutlineColumn());
    if (row == nullptr || column == nullptr || !GetCellRect(row, GetOutlineColumn(), cell))
        return false;
    GetCellContentRect(row, column, row->GetLevel(), cell);
    outLeft = int16_t(cell.left - mCellPaddingH);
    return true;
}

bool TGoFileBrowser::DrawDropMark(TGoItem* row, uint8_t position)
{
    TRect16 rowRect{};
    TRect16 cell{};
    int16_t left = 0;
    if (!GetRowRect(row, rowRect) || !GetCellRect(row, GetOutlineColumn(), cell) || !DropMarkLeftOf(row, left))
        return false;
    TRect16 frame{};
    GetFrameInLocal(frame);
    int16_t y = cell.top;
    if (position == kPlaceAfter) {
        y = cell.bottom;
        if (row->IsContainer() && row->IsExpanded()) {
            // After an open folder the mark stands at its children's level.
            TDataBrowserItem* next = row->GetNextRow(true);
            if (row->CountChildren() > 0 && next != nullptr && next->mParent == row) {
                if (!DropMarkLeftOf(next, left))
                    return false;
            } else {
                left = int16_t(left + mDisclosureGap);
            }
        }
    }
    mDropMarkLeft = left;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    StColourSaver colours;
    port.SetForeColour(RGBColor{0, 0, 0});
    port.SetPenSize(FPoint{2.0f, 2.0f});
    if (position == kPlaceInto) {
        port.FrameRect(FRect(float(rowRect.top), float(rowRect.left), float(rowRect.bottom), float(frame.right)));
    } else {
        DrawImageStripCell(DropMarkImage(), LStr255(kImageNames, kDropMarkImage), 0, kDropMarkSize,
                           TPoint16{int16_t(y - 2), left}, kAlphaMode);
        port.MoveTo(left + kDropMarkSize, y);
        port.LineTo(frame.right, y);
    }
    port.ResetPen();
    return true;
}

void TGoFileBrowser::TrackDropAt(const TPoint16& localPoint)
{
    if (localPoint.h == mLastDropPoint.h && localPoint.v == mLastDropPoint.v)
        return;
    mLastDropPoint = localPoint;
    PrepareDrawing();
    uint8_t position = kPlaceBefore;
    auto* row = dynamic_cast<TGoItem*>(FindDropTarget(localPoint, position));
    if (row == mDropTarget && (row == nullptr || position == mDropPosition))
        return;
    // The old mark goes with the browser drawn again at once.
    Draw(nullptr);
    mDropTarget = nullptr;
    bool inside = false;
    if (row != nullptr && mDraggedItem != nullptr && IsLiveGoItem(mDraggedItem))
        for (const TDataBrowserItem* up = row->mParent; up != nullptr && !inside; up = up->mParent)
            inside = up == mDraggedItem;
    if (row != nullptr && !inside) {
        PrepareDrawing();
        if (!DrawDropMark(row, position))
            return;
        mDropTarget = row;
        mDropPosition = position;
    }
    ShowDrawingNow();
}

void TGoFileBrowser::EndDropTracking()
{
    mDropTarget = nullptr;
    mLastDropPoint = TPoint16{INT16_MIN, INT16_MIN};
    Draw(nullptr);
    ShowDrawingNow();
}

void TGoFileBrowser::ReceiveDrop(IDataObject* data)
{
    TGoItem* target = mDropTarget;
    if (target == nullptr || !IsLiveGoItem(target) || FindRow(target, true) == nullptr)
        return;
    if (TGoItem* dragged = GetDraggedGoItem(data)) {
        // A row of another browser is accepted while dragging, but only this browser's rows move.
        if (dragged->mBrowser == this && FindRow(dragged, true) != nullptr)
            dragged->MoveTo(target, mDropPosition);
        return;
    }
    FSSpec file{};
    if (!GetDroppedFile(data, file))
        return;
    bool usable = false;
    const OSType type = GetFileTypeByExtension(file, usable);
    if (!IsDroppableType(type))
        return;
    // The file stays where it is: the row stands for it in the list only.
    auto* row = new TGoFileItem(file, type);
    TDataBrowserItem* parent = mDropPosition == kPlaceInto ? target : target->mParent;
    uint32_t at = 0x7FFFFFFF;
    if (mDropPosition != kPlaceInto) {
        const TDataBrowserRows* siblings = parent != nullptr ? parent->mChildren : &GetRows();
        at = IndexOfRow(target, siblings) + (mDropPosition == kPlaceAfter ? 1 : 0);
    }
    InsertRow(row, parent, at, false);
    mChanged = true;
    UpdateImageSize(true);
    Refresh();
}

void TGoFileBrowser::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                      unsigned char* outName)
{
    outEnabled = false;
    outUsesMark = false;
    FindBrowserCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

TNocturoDoc* TGoFileBrowser::FindDocument() const
{
    if (auto* scene = dynamic_cast<TScene*>(GetScene()))
        if (TNocturoDoc* document = TNocturoDoc::FindDocumentForSituation(scene->GetSituation()))
            return document;
    return TNocturoDoc::GetFrontDocument();
}

void TGoFileBrowser::SetScene(LayerScene* scene)
{
    if (scene == GetScene())
        return;
    if (auto* old = dynamic_cast<TScene*>(GetScene()))
        if (TNocturoDoc* document = TNocturoDoc::FindDocumentForSituation(old->GetSituation()))
            if (document->GetFavouritesBrowser() == this)
                document->SetFavouritesBrowser(nullptr);
    TSceneAssociationMixin::SetScene(scene);
    if (auto* sky = dynamic_cast<TScene*>(scene))
        if (TNocturoDoc* document = TNocturoDoc::FindDocumentForSituation(sky->GetSituation()))
            if (document->GetFavouritesBrowser() == nullptr)
                document->SetFavouritesBrowser(this);
}

void TGoFileBrowser::ShowFolder(const LString& folderPath)
{
    TDelayedFileOpener::CancelFor(this);
    if (!TDataReader::IsMissing())
        TDataReader::Get().ForgetBrowser(this);
    if (mListed)
        WriteOrderIfChanged();
    RemoveAllRows();
    mFolderPath = WithSeparator(Text(folderPath));
    std::vector<TGoFolderItem*> reopen;
    for (const SGoEntry& entry : ListGoLevel(folderPath)) {
        TGoItem* row = nullptr;
        if (entry.isFolder) {
            auto* folder = new TGoFolderItem(entry.file);
            row = folder;
            folder->SetName(entry.name);
            if (folder->WasExpandedBefore())
                reopen.push_back(folder);
        } else {
            row = new TGoFileItem(entry.file, entry.fileType);
            row->SetName(entry.name);
        }
        AddRow(row, nullptr);
    }
    mListed = true;
    mChanged = false;
    mListedOrder = TopLevelOrder();
    if (testreport::IsOn())
        for (const auto& [file, shown] : mListedOrder)
            testreport::Line("favourites-panel " + shown);
    for (TGoFolderItem* folder : reopen)
        ToggleExpansion(folder);
    UpdateImageSize(true);
    RefreshPane();
}

void TGoFileBrowser::ShowGoFolder()
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (LocateGoFolder(volume, folderId, path))
        ShowFolder(path);
}

std::vector<std::pair<std::string, std::string>> TGoFileBrowser::TopLevelOrder() const
{
    std::vector<std::pair<std::string, std::string>> order;
    const TDataBrowserRows& rows = GetRows();
    for (int32_t i = 1; i <= rows.GetCount(); ++i)
        if (auto* row = dynamic_cast<TGoItem*>(rows[i]))
            order.emplace_back(Text(row->GetFileName()), Text(row->GetName()));
    return order;
}

void TGoFileBrowser::NoteListChanged()
{
    mChanged = true;
    RefreshGoMenu();
}

void TGoFileBrowser::WriteOrderIfChanged()
{
    if (!mListed || mFolderPath.empty())
        return;
    const auto order = TopLevelOrder();
    if (order == mListedOrder && !mChanged)
        return;
    std::vector<SOrderEntry> entries;
    for (const auto& [file, shown] : order)
        entries.push_back({LStr255(file.c_str()), LStr255(shown.c_str())});
    if (WriteFolderOrder(LStr255(mFolderPath.c_str()), entries) == noErr) {
        mListedOrder = order;
        mChanged = false;
    }
}

bool TGoFileBrowser::PrepareForChange()
{
    LStr255 path;
    if (!PrepareGoFolderForChange(path))
        return false;
    // The first change made the user's copy: from now on the browser lists that copy.
    if (!mListed || WithSeparator(Text(path)) != mFolderPath)
        ShowFolder(path);
    return true;
}

bool TGoFileBrowser::TargetFolder(std::string& outPath, TDataBrowserItem*& outParent)
{
    outParent = nullptr;
    outPath = mFolderPath;
    if (auto* selected = dynamic_cast<TGoItem*>(GetSelectedRow()))
        if (auto* parent = dynamic_cast<TGoFolderItem*>(selected->mParent)) {
            outParent = parent;
            outPath = WithSeparator(FSSpecPath(parent->GetFileSpec()));
        }
    return !outPath.empty();
}

bool TGoFileBrowser::AddDocument(TNocturoDoc* document)
{
    if (document == nullptr)
        return false;
    RevealGoPanel();
    if (!PrepareForChange())
        return false;
    std::string folder;
    TDataBrowserItem* parent = nullptr;
    if (!TargetFolder(folder, parent))
        return false;
    const std::string title = WindowTitleOf(*document);
    const std::string ending = Text(LStr255(kDocumentEndings, kDocumentEnding));
    std::string name = MakeGoFileName(title, ending);
    if (name.empty())
        name = MakeGoFileName(Text(LStr255(kPanelTexts, kNewFolderTitle)), ending);
    FSSpec file{};
    if (PathToFSSpec((folder + name).c_str(), file, true) != noErr || !MakeUniqueDocumentSpec(file, ending)) {
        DoAlert(0, 0, LStr255(10030, 6), LStr255(""));
        return false;
    }
    document->SetFile(file, 1);
    if (!document->DoSave())
        return false; // the document's save alert told why
    auto* row = new TGoFileItem(file, FourCC("xDOC"));
    row->SetName(LStr255(title.c_str()));
    AddRow(row, parent);
    if (parent != nullptr && !parent->IsExpanded())
        ToggleExpansion(parent);
    mChanged = true;
    UpdateImageSize(true);
    ScrollRowIntoView(row, kGoNameColumn, false);
    SelectRow(row);
    TDelayedFileOpener::CancelPending(); // the new row's selection would open it again
    if (TColumnInfo* column = FindColumn(kGoNameColumn))
        BeginInlineEditing(row, column);
    document->SetModified(false);
    RefreshGoMenu();
    return true;
}

bool TGoFileBrowser::HoldsSavedView(const FSSpec& file) const { return IsInsideGoFolder(file); }

void TGoFileBrowser::SaveDocumentToGo(TNocturoDoc& document)
{
    if (document.GetFile() == nullptr || document.GetFileFlag() == 0 || !HoldsSavedView(*document.GetFile())) {
        AddDocument(&document);
        return;
    }
    std::string message = Text(LStr255(kQuestions, 42));
    const size_t at = message.find("@1");
    if (at != std::string::npos)
        message.replace(at, 2, WindowTitleOf(document));
    const OSType answer = DoAlert(0, kQuestions, LStr255(message.c_str()), LStr255(kQuestions, 43), 45,
                                  kAlertKeepTitle, 44);
    TGoReplaceCompletion(*this, document).DoCommand(answer);
}

void TGoFileBrowser::AnswerReplaceQuestion(OSType answer, TNocturoDoc& document)
{
    if (answer == kAlertAnswerOK) {
        AddDocument(&document);
    } else if (answer == kAlertAnswerOther) {
        document.DoSave();
        if (auto* row = dynamic_cast<TGoFileItem*>(GetSelectedRow()))
            row->ReloadSummary();
    }
}

bool TGoReplaceCompletion::DoCommand(OSType answer)
{
    if (answer != kAlertAnswerOK && answer != kAlertAnswerOther && answer != kAlertAnswerCancel)
        return false;
    mBrowser.AnswerReplaceQuestion(answer, mDocument);
    return true;
}

bool TGoFileBrowser::NewFolder()
{
    RevealGoPanel();
    if (!PrepareForChange())
        return false;
    std::string folder;
    TDataBrowserItem* parent = nullptr;
    if (!TargetFolder(folder, parent))
        return false;
    const LStr255 title(kPanelTexts, kNewFolderTitle);
    const std::string name = Text(title) + " " + std::to_string(int64_t(std::trunc(NowSeconds())));
    const std::string path = folder + name;
    if (!CreateDirectoryA(path.c_str(), nullptr))
        return false; // a folder of that name exists: nothing is made
    FSSpec spec{};
    if (PathToFSSpec(path.c_str(), spec) != noErr)
        return false;
    auto* row = new TGoFolderItem(spec);
    row->SetName(title);
    AddRow(row, parent);
    if (parent != nullptr && !parent->IsExpanded())
        ToggleExpansion(parent);
    mChanged = true;
    row->ListChildren();
    row->SetExpanded(true);
    UpdateImageSize(true);
    ScrollRowIntoView(row, kGoNameColumn, false);
    SelectRow(row);
    if (TColumnInfo* column = FindColumn(kGoNameColumn))
        BeginInlineEditing(row, column);
    RefreshGoMenu();
    return true;
}

void TGoFileBrowser::RefreshGoMenu()
{
    // The menu lists the same folder: it follows every change made here.
    if (const auto& refresh = GetDocumentServices().refreshGoMenu)
        refresh();
}

void TGoFileBrowser::RevealGoPanel()
{
    auto* scene = dynamic_cast<TScene*>(GetScene());
    if (scene == nullptr)
        return;
    TSceneSidePanel* panel = scene->GetSidePanel();
    if (panel == nullptr)
        return;
    const int32_t tab = panel->FindTab(Text(LStr255(kSidePanelTitles, kGoPanelTitle)));
    if (tab != 0)
        panel->SelectTab(tab);
    if (panel->IsCollapsed())
        panel->Expand(false);
}
