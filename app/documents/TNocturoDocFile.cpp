// The document's file: gathering and saving its state, reading a file of any form back, and
// opening a file into the document. A read takes a snapshot first and puts it back on any
// failure; a save goes through a safe replacement and never loses the old file.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/DocumentFileForm.h"
#include "app/documents/StProgramReference.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/RefusedValues.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "prefs/WindowPlacement.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int16_t kFrameKeys = 10088;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kApplicationKeys = 10108;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr int16_t kUndoReadDocument = 59;
constexpr int16_t kFilesCallerLine = 7;
constexpr OSErr kFileBusy = -49;
constexpr int32_t kTextStep = 64 * 1024;
// A save buffer above this is given back after the save.
constexpr int32_t kLargestKeptSaveBuffer = 4 * 1024 * 1024;

std::unique_ptr<TFastHandleStream> sSaveBuffer;

// The text of a save is put together in one buffer kept from save to save (saves happen on the
// main thread only, one at a time): its memory is in place already when the next save comes.
TFastHandleStream& SaveBuffer()
{
    if (sSaveBuffer == nullptr)
        sSaveBuffer = std::make_unique<TFastHandleStream>(kTextStep);
    sSaveBuffer->SetLength(0);
    sSaveBuffer->SetMarker(0, streamFrom_Start);
    return *sSaveBuffer;
}

void ReleaseLargeSaveBuffer()
{
    if (sSaveBuffer != nullptr && sSaveBuffer->GetAllocatedSize() > kLargestKeptSaveBuffer)
        sSaveBuffer.reset();
}

std::string TitleOfFile(const FSSpec& file)
{
    return std::filesystem::path(FSSpecPath(file)).stem().string();
}

OSErr CodeOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LException& exception) {
        return OSErr(exception.GetErrorCode() >= -32768 && exception.GetErrorCode() < 0
                         ? exception.GetErrorCode() : ioErr);
    } catch (...) {
        return ioErr;
    }
}

// The binary placement of a version-20 file, clipped to the screen as the text form is: one
// wholly off the screen keeps the no-rectangle values, which never move a window.
WindowPlacement ClippedToScreen(LStream& stream)
{
    WindowPlacement read;
    read.ReadStream(stream);
    TValueList text(true, 2);
    read.WriteValue(text, kFrameKeys, 1);
    WindowPlacement clipped;
    clipped.ReadValue(text, kFrameKeys, 1);
    return clipped;
}

} // namespace

// ---- Saving ----

bool TNocturoDoc::WriteDocument(TValueList* list)
{
    if (list == nullptr)
        return false;
    list->mState = true;
    {
        StProgramReference<TDocumentView> writing(gSceneBeingWritten, FindView());
        mSituation->WriteValues(*list);
    }
    TDocumentView* view = FindView();
    if (view == nullptr)
        return false;
    {
        StProgramReference<TDocumentView> writing(gSceneBeingWritten, view);
        view->WriteState(*list);
    }
    auto& services = GetDocumentServices();
    TDocumentGraph* graph = services.graphOf ? services.graphOf(view) : nullptr;
    if (graph == nullptr)
        return true;
    graph->WriteValues(*list);
    if (TDocumentDivider* divider = services.dividerOf ? services.dividerOf(view) : nullptr)
        return list->SetShortRes(kApplicationKeys, 51, divider->GetPosition(), false);
    return true;
}

bool TNocturoDoc::WriteDocumentFile(const FSSpec& target)
{
    OSErr result = noErr;
    try {
        TValueList list(true, 2);
        WindowPlacement placement;
        if (mWindow != nullptr) {
            mWindow->GetContentRect(placement.mTop, placement.mLeft, placement.mBottom, placement.mRight);
            placement.mFlag1 = true;
            placement.mFlag2 = mWindow->IsZoomedOrNotWindowed();
        }
        placement.WriteValue(list, kFrameKeys, 1);
        WriteDocument(&list);
        TFastHandleStream& text = SaveBuffer();
        if (!list.Write(text, kValueListWords, kFilesCallerLine))
            result = paramErr; // an entry was left out: the file would not hold the document
        else
            result = ReplaceFileContents(target, *text.GetDataHandle(), text.GetLength());
        ReleaseLargeSaveBuffer();
    } catch (...) {
        result = CodeOf(std::current_exception());
    }
    if (result == noErr)
        return true;
    if (auto& services = GetDocumentServices(); services.alert)
        services.alert(32, 31);
    return false;
}

bool TNocturoDoc::DoSave()
{
    if (GetFile() == nullptr) {
        if (auto& services = GetDocumentServices(); services.alert)
            services.alert(32, 31);
        return false;
    }
    if (!WriteDocumentFile(*GetFile()))
        return false;
    SetModified(false);
    return true;
}

bool TNocturoDoc::SaveAs(const FSSpec& target, OSType)
{
    if (!WriteDocumentFile(target))
        return false;
    SetFile(target, 0);
    mTitle = TitleOfFile(target);
    if (mWindow != nullptr)
        mWindow->SetTitle(mTitle);
    SetModified(false);
    return true;
}

bool TNocturoDoc::SaveCopyAs(const FSSpec& target, OSType) { return WriteDocumentFile(target); }

// ---- Reading ----

void TNocturoDoc::ReportReadFailure(OSErr error)
{
    if (auto& services = GetDocumentServices(); services.alert)
        services.alert(error == kFileBusy ? 5 : 6, 0);
}

bool TNocturoDoc::ReadDocument(const FSSpec& file, bool fullApply, bool undoable, bool setBounds)
{
    std::string bytes;
    OSErr error = ReadWholeDocumentFile(file, bytes);
    bool usable = true;
    const bool isDocumentType = GetFileTypeByExtension(file, usable) == FourCC("xDOC");
    if (error == noErr && ReadBytes(bytes, isDocumentType, fullApply, undoable, setBounds, false, error))
        return true;
    auto& services = GetDocumentServices();
    if (services.isApplicationTarget && services.isApplicationTarget())
        ReportReadFailure(error);
    return false;
}

bool TNocturoDoc::OpenFile(const FSSpec& file, bool applyWindowPlacement, bool fileFlag)
{
    std::string bytes;
    OSErr error = ReadWholeDocumentFile(file, bytes);
    bool usable = true;
    const bool isDocumentType = GetFileTypeByExtension(file, usable) == FourCC("xDOC");
    if (error != noErr || !usable ||
        !ReadBytes(bytes, isDocumentType, true, false, applyWindowPlacement, true, error)) {
        ReportReadFailure(error);
        return false;
    }
    SetFile(file, fileFlag ? 1 : 0);
    mTitle = TitleOfFile(file);
    if (mWindow != nullptr)
        mWindow->SetTitle(mTitle);
    // The old steps belong to another state: they must not be undone into this one.
    if (TMultiUndoer* undoer = mSituation->GetUndoer())
        undoer->ClearActions();
    SetModified(false);
    return true;
}

bool TNocturoDoc::ReadBytes(const std::string& bytes, bool isDocumentType, bool fullApply,
                            bool undoable, bool setBounds, bool discardNotes, OSErr& outError)
{
    outError = ioErr;
    // 1-2. The form, and a strict parse of a text, before anything changes.
    SDocumentForm form {EDocumentForm::Text, 0};
    if (isDocumentType)
        form = DocumentFormOf(bytes);
    if (form.form == EDocumentForm::Refused)
        return false;
    std::unique_ptr<TValueList> list;
    if (form.form == EDocumentForm::Text) {
        try {
            TCheckedDataStream stream(bytes.data(), int32_t(bytes.size()));
            list = std::make_unique<TValueList>(stream, true, nullptr, true);
            list->mOrigin = ValueListOrigin::File;
        } catch (...) {
            outError = CodeOf(std::current_exception());
            return false;
        }
    }
    if (FindView() == nullptr) {
        outError = ioErr;
        return false;
    }

    // 3. The snapshot every failure goes back to.
    auto snapshot = std::make_unique<TFastHandleStream>(2000);
    WriteStream(*snapshot, kDocumentStreamVersion);
    const std::string oldNotes = mSituation->GetNotes();
    const bool wasModified = IsModified();

    // 4. The apply. Values out of their range or not numbers take the nearest valid value or
    // stay as they were; the document says so once, after it is read.
    StRefusedValues refused;
    try {
        if (discardNotes)
            mSituation->SetNotes(std::string());
        if (form.form == EDocumentForm::Binary) {
            TCheckedDataStream stream(bytes.data(), int32_t(bytes.size()));
            stream.SetMarker(4, streamFrom_Start);
            WindowPlacement placement;
            if (form.version == kNewestBinaryDocument)
                placement = ClippedToScreen(stream);
            ReadStream(stream, form.version);
            if (stream.RanPastEnd())
                ThrowError(err_ReadPastEnd, "the document stream ends too soon");
            ApplyReadDefaults();
            if (form.version == kNewestBinaryDocument)
                ApplyPlacement(placement, setBounds);
        } else {
            ApplyText(*list, fullApply, setBounds);
        }
    } catch (...) {
        outError = CodeOf(std::current_exception());
        try {
            snapshot->SetMarker(0, streamFrom_Start);
            ReadStream(*snapshot, kDocumentStreamVersion);
        } catch (...) {
        }
        mSituation->SetNotes(oldNotes);
        SetModified(wasModified);
        return false;
    }

    if (!refused.GetNotes().empty())
        std::fprintf(stderr,
                     "Nocturo: %s of the document cannot be used as written; it shows the nearest valid "
                     "values or the defaults\n",
                     refused.JoinedNotes().c_str());

    // 5. Only after success: the undo step.
    if (undoable) {
        snapshot->SetMarker(0, streamFrom_Start);
        mSituation->PostAction(new TUberAction(std::move(snapshot), *this,
                                               LStr255(kUndoTexts, kUndoReadDocument),
                                               LStr255(kRedoTexts, kUndoReadDocument), true));
    }
    outError = noErr;
    return true;
}

void TNocturoDoc::ApplyText(TValueList& list, bool fullApply, bool setBounds)
{
    WindowPlacement placement;
    const bool placed = placement.ReadValue(list, kFrameKeys, 1);
    if (placed)
        ApplyPlacement(placement, setBounds);
    bool full = true;
    if (list.GetBoolRes(kViewKeys, 24, full) && !full)
        fullApply = false;
    auto& services = GetDocumentServices();
    const double preference = services.crossFadeSeconds ? services.crossFadeSeconds() : 1.0;
    if (fullApply && preference > 0.01) {
        list.mState = true;
        list.SetDoubleRes(kViewKeys, 21, preference, 1, 18, false);
        list.mState = false;
    }
    if (services.syncsDocumentsToDome && services.syncsDocumentsToDome() && services.sendDomeState)
        services.sendDomeState(FindView(), list, fullApply);
    ApplyValueList(&list, fullApply);
    ApplyReadDefaults();
    if (placed)
        ApplyPlacement(placement, setBounds);
}

void TNocturoDoc::ApplyReadDefaults()
{
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return;
    manager->StoreSituationAsDefaults(mSituation.get());
    auto& services = GetDocumentServices();
    if (!services.reloadUserDefaultsAfterRead || services.reloadUserDefaultsAfterRead())
        manager->ReloadDefaults(0);
    manager->ApplyDefaultsToSituation(mSituation.get(), true);
}

void TNocturoDoc::ApplyPlacement(const WindowPlacement& placement, bool setBounds)
{
    if (setBounds && mWindow != nullptr && !placement.mFlag2 && !placement.IsUnset())
        mWindow->SetContentBounds(placement.mTop, placement.mLeft, placement.mBottom, placement.mRight);
}
