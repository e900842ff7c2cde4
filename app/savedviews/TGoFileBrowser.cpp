// The saved-views browser: listing, adding, new folders and the order written back.
#include "app/savedviews/TGoFileBrowser.h"

#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/startup/TestReport.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "math/TTimer.h"
#include "platform/powerplant/LException.h"
#include "framework/windows/LWindow.h"
#include "platform/win32/WinFile.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <string>

namespace {

constexpr int16_t kQuestions = 10032;
constexpr int16_t kPanelTexts = 10282;
constexpr int16_t kNewFolderTitle = 1;
constexpr int16_t kSidePanelTitles = 10132;
constexpr int16_t kGoPanelTitle = 12;
constexpr int16_t kDocumentEndings = 10063;
constexpr int16_t kDocumentEnding = 3;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

std::string WithSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace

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
