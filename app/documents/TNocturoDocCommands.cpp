// The document's commands and their status, closing with the question about unsaved changes,
// and its part of the application's quit.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/DocumentFileForm.h"
#include "app/documents/TConfirmCloseCompletion.h"
#include "app/documents/TEditNotesDialog.h"
#include "skyview/window/TSkyWindow.h"
#include "app/documents/TSaveAsFavouriteOrTextFileCompletion.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"

#include <cstring>

namespace {

constexpr CommandT cmd_NewCalendarEvent = 4006;
constexpr CommandT cmd_WhiteSky = 4010;
constexpr CommandT cmd_InvertSky = 4011;
constexpr CommandT cmd_OpenIntoWindow = 4040;
constexpr CommandT cmd_EditNotes = 4050;
constexpr CommandT cmd_SendToDome = 6132;
constexpr CommandT cmd_AddFavourite = 7911;
constexpr CommandT cmd_AddFavouriteFolder = 7912;
constexpr CommandT cmd_SaveFavourite = 7914;
constexpr CommandT cmd_RefreshFavourites = 7916;
constexpr CommandT cmd_FirstSavedView = 11100;
constexpr CommandT cmd_LastSavedView = 11498;
constexpr uint16_t kCheckMark = 18;

constexpr int16_t kQuestions = 10032;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr int16_t kUndoRevert = 72;
constexpr int16_t kUndoSettings = 49;
constexpr int16_t kUndoWhiteSky = 75;
constexpr int16_t kSituationKeys = 10087;

// The text of the item with its first "*" replaced by the name.
std::string WithName(int16_t item, const std::string& name)
{
    std::string text = LStr255(kQuestions, item).ToStdString();
    if (std::size_t star = text.find('*'); star != std::string::npos)
        text.replace(star, 1, name);
    return text;
}

bool AskToSave()
{
    auto& services = GetDocumentServices();
    return !services.askToSave || services.askToSave();
}

} // namespace

bool TNocturoDoc::DoCommand(CommandT command, void* ioParam)
{
    auto& services = GetDocumentServices();
    switch (command) {
    case cmd_Save:
        if (IsQuestionPending()) {
            if (mWindow != nullptr)
                mWindow->Select();
        } else {
            Save();
        }
        return true;
    case cmd_SaveAs:
        DoSaveAs();
        return true;
    case cmd_SaveCopyAs: {
        FSSpec target {};
        auto& ask = AskSaveFileHook();
        if (ask && ask(mTitle + LStr255(10063, 3).ToStdString(), target))
            SaveCopyAs(target, FourCC("****"));
        return true;
    }
    case cmd_Revert:
        Revert();
        return true;
    case cmd_PageSetup:
        AskPrintJob();
        return true;
    case cmd_Print:
    case cmd_PrintOne:
        RunPrintCommand();
        return true;
    case cmd_WhiteSky:
        ToggleWhiteSky();
        return true;
    case cmd_InvertSky:
        mSituation->GetOptions().SetInvertedPicture(!mSituation->GetOptions().IsInvertedPicture());
        mSituation->BroadcastChange(true);
        return true;
    case cmd_OpenIntoWindow:
        OpenIntoWindow();
        return true;
    case cmd_EditNotes:
        TEditNotesDialog::Open(*mSituation, mSkyWindow);
        return true;
    case cmd_SendToDome:
        SendDocument(FindView(), services.peerHost ? services.peerHost() : std::string("127.0.0.1"),
                     services.peerPort ? services.peerPort() : 56895);
        return true;
    case cmd_AddFavourite:
        if (mFavourites != nullptr)
            mFavourites->AddFavourite(*this);
        return true;
    case cmd_AddFavouriteFolder:
        if (mFavourites != nullptr)
            mFavourites->AddFolder();
        return true;
    case cmd_SaveFavourite:
        if (mFavourites != nullptr)
            mFavourites->SaveFavourite(*this);
        return true;
    case cmd_NewCalendarEvent:
        return true; // no calendar-event dialog is linked to the document
    case cmd_RefreshFavourites:
        if (services.refreshGoMenu)
            services.refreshGoMenu();
        if (mFavourites != nullptr)
            mFavourites->ShowFolderAgain();
        return true;
    default:
        if (command >= cmd_FirstSavedView && command <= cmd_LastSavedView) {
            if (services.obeyGoCommand)
                services.obeyGoCommand(command, *this);
            return true;
        }
        return LSingleDoc::DoCommand(command, ioParam);
    }
}

void TNocturoDoc::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                   uint16_t& outMark, unsigned char* outName)
{
    outEnabled = false;
    outUsesMark = false;
    switch (command) {
    case cmd_Save:
    case cmd_SaveCopyAs:
    case cmd_OpenIntoWindow:
    case cmd_EditNotes:
    case cmd_SaveFavourite:
    case cmd_RefreshFavourites:
        outEnabled = true;
        return;
    case cmd_AddFavourite:
    case cmd_AddFavouriteFolder:
        outEnabled = mFavourites != nullptr;
        return;
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_PrintOne:
        outEnabled = true;
        return;
    case cmd_NewCalendarEvent:
        return;
    case cmd_WhiteSky:
        outEnabled = outUsesMark = true;
        outMark = mSituation->GetOptions().IsWhiteSky() ? kCheckMark : 0;
        return;
    case cmd_InvertSky:
        outEnabled = outUsesMark = true;
        outMark = mSituation->GetOptions().IsInvertedPicture() ? kCheckMark : 0;
        return;
    case cmd_SendToDome:
        outEnabled = outUsesMark = true;
        outMark = 0;
        return;
    default:
        if (command >= cmd_FirstSavedView && command <= cmd_LastSavedView) {
            outEnabled = true;
            return;
        }
        LSingleDoc::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

bool TNocturoDoc::DoSaveAs()
{
    FSSpec target {};
    auto& ask = AskSaveFileHook();
    if (!ask || !ask(mTitle + LStr255(10063, 3).ToStdString(), target))
        return false;
    return SaveAs(target, FourCC("****"));
}

bool TNocturoDoc::SaveInPlaceOrAsk() { return GetFile() != nullptr ? DoSave() : DoSaveAs(); }

void TNocturoDoc::Save()
{
    if (GetFile() != nullptr) {
        // A favourite goes back into the favourites through the browser. Every opened file carries
        // the favourite flag, so the browser says whether it is one of the saved views: a
        // document opened from anywhere else is saved into its own file.
        if (GetFileFlag() != 0 && mFavourites != nullptr && mFavourites->HoldsSavedView(*GetFile()))
            mFavourites->SaveFavourite(*this);
        else
            DoSave();
    } else if (mFavourites == nullptr) {
        DoSaveAs();
    } else {
        AskFavouriteOrFile();
    }
}

void TNocturoDoc::AskFavouriteOrFile()
{
    auto& services = GetDocumentServices();
    if (mWindow != nullptr)
        mWindow->Select();
    auto question = std::make_shared<TSaveAsFavouriteOrTextFileCompletion>(this);
    mPendingQuestion = question;
    if (services.askFavouriteQuestion)
        services.askFavouriteQuestion(WithName(38, mTitle), WithName(39, mTitle), question);
    else
        question->Answer(kAnswerCancel);
}

bool TNocturoDoc::AskToSaveChanges()
{
    if (!IsModified() || !AskToSave())
        return true;
    if (IsQuestionPending()) {
        if (mWindow != nullptr)
            mWindow->Select();
        return false;
    }
    // The answer may come later than this call: what it says is kept apart from the document.
    auto mayGo = std::make_shared<bool>(false);
    Ask(WithName(2, mTitle), LStr255(kQuestions, 3).ToStdString(), [mayGo] { *mayGo = true; });
    return *mayGo;
}

void TNocturoDoc::DoRevert()
{
    if (GetFile() == nullptr)
        return;
    const FSSpec file = *GetFile();
    if (ReadDocument(file, true, false, false))
        SetModified(false);
}

void TNocturoDoc::Revert()
{
    auto snapshot = std::make_unique<TFastHandleStream>(2000);
    WriteStream(*snapshot, kDocumentStreamVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    DoRevert();
    mSituation->PostAction(new TUberAction(std::move(snapshot), *this, LStr255(kUndoTexts, kUndoRevert),
                                           LStr255(kRedoTexts, kUndoRevert), true));
}

void TNocturoDoc::ToggleWhiteSky()
{
    auto list = std::make_unique<TValueList>(true, 2);
    TSituationOptions& options = mSituation->GetOptions();
    list->SetBool(options.MakeKey(kSituationKeys, 3), !options.IsWhiteSky(), false);
    mSituation->ApplyValuesUndoableByIds(list, kUndoTexts, kUndoWhiteSky, false, false, nullptr);
}

void TNocturoDoc::OpenIntoWindow()
{
    auto open = [this] {
        FSSpec file {};
        auto& services = GetDocumentServices();
        if (services.askOpenDocument && services.askOpenDocument(file))
            OpenFile(file, false, false);
    };
    if (!IsModified() || !AskToSave()) {
        open();
        return;
    }
    if (IsQuestionPending())
        return;
    Ask(WithName(2, mTitle), LStr255(kQuestions, 3).ToStdString(), open);
}

void TNocturoDoc::ReplaceWithFile(const FSSpec& file)
{
    auto read = [this, file] { OpenFile(file, false, true); };
    if (!IsModified() || !AskToSave()) {
        read();
        return;
    }
    if (IsQuestionPending())
        return;
    // The changes are the user's: Save and Don't Save go on, Cancel keeps the document as it is.
    Ask(WithName(2, mTitle), LStr255(kQuestions, 3).ToStdString(), read);
}

void TNocturoDoc::ApplyOptionsFileUndoably(const FSSpec& file)
{
    UOptions* manager = UOptions::GetProgramOptions();
    auto snapshot = std::make_unique<TFastHandleStream>(2000);
    WriteStream(*snapshot, kDocumentStreamVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    // A file that cannot be read changes nothing and leaves nothing to undo.
    if (manager == nullptr || !manager->LoadDefaultsFile(file, false))
        return;
    manager->ApplyDefaultsToSituation(mSituation.get(), true);
    mSituation->PostAction(new TUberAction(std::move(snapshot), *this, LStr255(kUndoTexts, kUndoSettings),
                                           LStr255(kRedoTexts, kUndoSettings), true));
}

void TNocturoDoc::Ask(const std::string& message, const std::string& explanation, std::function<void()> then)
{
    auto& services = GetDocumentServices();
    if (mWindow != nullptr)
        mWindow->Select();
    auto question = std::make_shared<TConfirmCloseCompletion>(this, std::move(then));
    mPendingQuestion = question;
    if (services.askCloseQuestion)
        services.askCloseQuestion(message, explanation, question); // may delete this document
    else
        question->Answer(kAnswerCancel);
}

void TNocturoDoc::Close()
{
    auto& services = GetDocumentServices();
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayCloseSub(this))
        return;
    delete this;
    if (NoDocumentsOpen() && !(services.isQuitting && services.isQuitting()) && services.exitProgram)
        services.exitProgram();
}

void TNocturoDoc::AttemptClose(bool)
{
    if (!AskToSave() || !IsModified()) {
        Close();
        return;
    }
    if (mWindow != nullptr)
        mWindow->Select();
    if (IsQuestionPending())
        return; // the pending answer decides
    Ask(WithName(2, mTitle), LStr255(kQuestions, 3).ToStdString());
}

bool TNocturoDoc::ConfirmQuitSelf(uint32_t saveOption)
{
    if (!AskToSave() || !IsModified()) {
        delete this;
        return true;
    }
    if (saveOption == FourCC("yes ")) {
        if (!DoSave())
            return false; // a failed save keeps the document and stops the quit
        delete this;
        return true;
    }
    if (saveOption != FourCC("ask ")) {
        delete this;
        return true;
    }
    if (IsQuestionPending()) {
        if (mWindow != nullptr)
            mWindow->Select();
        return false;
    }
    Ask(LStr255(kQuestions, 12).ToStdString(), WithName(2, mTitle));
    return false;
}
