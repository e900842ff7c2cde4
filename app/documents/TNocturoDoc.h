#pragma once
// A document: one situation, the sky views and window that show it and, once saved or opened,
// the file it belongs to. It writes and reads its whole state as a value-list file and as the
// binary document stream (undo snapshots and the older files of versions 2 to 20), applies a
// saved state in full or in part, and runs the requests a local or remote list carries.

#include "app/documents/ApplicationDocuments.h"
#include "app/documents/DocumentNeighbours.h"
#include "framework/shell/LSingleDoc.h"
#include "math/Points.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/window/SkyWindowServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LStr255;
class LStream;
class TSituation;
class TSkyWindow;
class TDocumentQuestion;
class TValueList;

class TNocturoDoc : public LSingleDoc,
                    public LListener,
                    public TSituationDocument,
                    public IAppDocument,
                    public TSkyWindowDocument {
public:
    // The sky window's view resource.
    static constexpr int16_t kSkyWindowView = 1060;

    // An untitled document under the commander, without a window.
    explicit TNocturoDoc(LCommander* superCommander);
    // A new untitled document in its shown sky window, filled from the edition's default view
    // file (a space document's file with Shift and Control held); it stays untitled and
    // unchanged. Raises nilP when the view resource gives no sky window (the document is gone
    // then).
    static TNocturoDoc* MakeNew(LCommander* superCommander);
    // A document of the file in its shown sky window. A file that cannot be read shows its alert
    // and leaves no document and no window: null.
    static TNocturoDoc* MakeOpened(LCommander* superCommander, const FSSpec& file);
    // A document of the file, or null when the file cannot be read (the alert shown once).
    static std::unique_ptr<TNocturoDoc> MakeForFile(LCommander* superCommander, const FSSpec& file);
    ~TNocturoDoc() override;
    TNocturoDoc(const TNocturoDoc&) = delete;
    TNocturoDoc& operator=(const TNocturoDoc&) = delete;

    // ---- Program-wide ----
    static const std::vector<TNocturoDoc*>& GetDocuments();
    // Only grows.
    static int32_t CountDocumentsMade();
    static TNocturoDoc* FindDocumentForSituation(const TSituation* situation);
    // The document of the current sky view, else the first made; null without documents.
    static TNocturoDoc* GetFrontDocument();
    static bool NoDocumentsOpen() { return GetDocuments().empty(); }
    // Makes the situations find their documents through FindDocumentForSituation.
    static void InstallSituationHook();

    TSituation& GetSituation() { return *mSituation; }
    // The sky window, once made; owned by the document.
    TSkyWindow* GetSkyWindow() const { return mSkyWindow; }
    // Makes the sky window from the edition's view resource and wires its panes: the command
    // chain document, window, situation, scroller, graph, sky view, tabs, tool bar (a missing
    // pane is left out), the gaze (a space document looks along 0, 0), the side panels, the
    // divider and the edition's set-up; bounds, when given, become the content rectangle. nilP
    // when the resource gives no sky window. Once per document.
    void MakeWindow(bool spaceDocument = false, const std::optional<TRect16>& bounds = std::nullopt);
    // Reads the default view file of a new document, a space document's when asked (no fade, no
    // undo step, no window bounds); a missing file leaves the fresh situation. The document
    // stays unchanged and untitled.
    void FillFromDefaultView(bool spaceDocument);
    bool IsSpaceDocument() const { return mSpaceDocument; }
    // Puts the observer into a spaceship H x 10 km above the surface point of an observer near
    // the ground of a body larger than 50 km (else at the ship's own default place); nothing
    // when the program makes no ship.
    void StartInSpaceship();
    // Brings the finished window on screen: the button bar hidden unless the preference shows
    // it, laid out again, the tool bar redrawn. Nothing without a window.
    void ShowWindow();
    void SetWindow(TDocumentWindow* window) { mWindow = window; } // not owned
    TDocumentWindow* GetWindow() const { return mWindow; }
    // The first sky view that shows the document, or null.
    TDocumentView* FindView() const;

    // ---- File and state ----
    const std::string& GetTitle() const { return mTitle; }
    std::string GetDocumentName() const override { return mTitle; }
    // Changed when the document's own flag or its situation's is set.
    bool IsModified() const override;
    void SetModified(bool modified) override;

    // Adds the document's whole state to the list; a null list does nothing.
    bool WriteDocument(TValueList* list);
    // Writes the document to its file through a safe replacement. False (with the alert, the
    // old file and the modified state kept) when it failed or the document has no file.
    bool DoSave() override;
    // Saves into the target; the document takes the file and its title only after success.
    bool SaveAs(const FSSpec& target, OSType fileType) override;
    // Writes a copy into the target; the document's file, title and modified state stay.
    bool SaveCopyAs(const FSSpec& target, OSType fileType);

    // Reads a document file of any form into the document. A file that is too big, cut short,
    // damaged, of a refused version or hostile changes nothing and gives false; its alert shows
    // while the application is the command target.
    bool ReadDocument(const FSSpec& file, bool fullApply, bool undoable, bool setBounds);
    // Reads the file and then takes it as the document's file, with the flag and its title. A
    // file that cannot be read shows its alert and leaves the document as it was.
    bool OpenFile(const FSSpec& file, bool applyWindowPlacement, bool fileFlag);

    // The document stream: the situation's block, the count of views and each view's record.
    // Both raise nilP when no view shows the document.
    void WriteStream(LStream& stream, int32_t version) override;
    void ReadStream(LStream& stream, int32_t version);

    // ---- Applying ----
    void ApplyValueList(TValueList* list, bool fullApply);
    void ResetToDefaultView(double crossFadeSeconds);
    // Command 6131 to the first view that shows the document; nilP without one.
    void GoHome();
    void RunDocumentRequests(TValueList* requests, const std::string& replyHost, int32_t replyPort);

    // ---- Dome ----
    // The whole document to the peer, on editions that share documents with the dome.
    void SendDocument(TDocumentView* view, const std::string& host, int32_t port);
    // The status report: request 3, the situation's and the view's values and the frame rate.
    void SendStateReply(TDocumentView* view, const std::string& host, int32_t port);
    // Ask the peer for its whole document, or its current state.
    void RequestPeerDocument(TDocumentView* view);
    void RequestPeerState(TDocumentView* view);
    double StopwatchSeconds() const;

    // ---- Commands, closing and quitting ----
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    // The save dialog proposing the document's name, then SaveAs; false when cancelled or failed.
    bool DoSaveAs();
    // Reads the document's file again (nothing without a file) and clears the modified state.
    void DoRevert() override;
    // Deletes the document when its supercommander agrees; the last one closed ends the program
    // unless it is already quitting.
    void Close() override;
    // Asks about unsaved changes first. While a question is pending nothing happens: its
    // answer decides.
    void AttemptClose(bool recordIt) override;
    // 'yes ' saves, 'ask ' asks (false: the answer decides), any other closes without saving.
    // True when the document was closed (and deleted).
    bool ConfirmQuitSelf(uint32_t saveOption) override;
    bool IsQuestionPending() const { return mPendingQuestion != nullptr; }
    // The favourites browser linked to the document (not owned; null: none).
    TDocumentFavourites* GetFavouritesBrowser() const { return mFavourites; }
    void SetFavouritesBrowser(TDocumentFavourites* favourites) { mFavourites = favourites; }
    // Saves in place, or through the save dialog when untitled; false when not saved.
    bool SaveInPlaceOrAsk();
    void ReleaseQuestion() { mPendingQuestion.reset(); }
    // Forgets the question when it is the pending one.
    void ReleaseQuestion(const TDocumentQuestion* question)
    {
        if (mPendingQuestion.get() == question)
            mPendingQuestion.reset();
    }

    // The dome buttons of the tool bar, the close value message and the time's notices.
    void ListenToMessage(TMessage& message) override;

    // ---- Printing ----
    // The sky window's flip command for a panel's two flags: both 5811, horizontal 5809,
    // vertical 5810, none 5812.
    virtual CommandT GetFlipCommand(bool horizontal, bool vertical) const;
    // The print options dialog (view 1074): true when confirmed, with every choice stored and
    // the preferences saved. On the 'k' edition no dialog: whole sky, kept proportions, legend
    // and current options, and true.
    virtual bool AskPrintOptions();
    // Print in a fixed layout, always asking for the print job.
    virtual void HandlePrintThreePanel();
    virtual void HandlePrintOnePanel();
    // The system print dialog over the run's one print record: true when confirmed. False
    // without a sky window or a record.
    virtual bool AskPrintJob();
    virtual void PrintThreePanelChart(bool askPrintJob);
    // The window's sky view on the page, scaled to it or as a planisphere around the zenith,
    // with the information block as a legend below; afterwards the window, its field of view,
    // its state and its indicators are as before.
    virtual void PrintOnePanelChart(bool askPrintJob);
    // Time stands still and horizon editing ends; under the print options source (or with
    // Control held) the options file becomes the default options and every layer takes them.
    void PrepareForPrinting();
    // Commands 109 and 117: the options dialog, then the chosen routine, the other windows
    // disabled meanwhile.
    void RunPrintCommand();
    // The document's own print choices (never saved).
    bool GetPrintFlip(int panel, bool vertical) const;
    void SetPrintFlip(int panel, bool vertical, bool on);
    const FSSpec& GetPrintOptionsFile() const { return mPrintOptionsFile; }
    void SetPrintOptionsFile(const FSSpec& file) { mPrintOptionsFile = file; }
    // The sky view a print shows: the window's 'SkyV' pane; null without one.
    TScene* FindPrintScene() const;

    // ---- TSituationDocument ----
    void ApplyValueList(TValueList& values, bool reset) override { ApplyValueList(&values, reset); }
    void ReadStateStream(LStream& stream, int32_t version) override { ReadStream(stream, version); }
    void RestartStopwatch() override;
    void SendStateToDome() override;

    // ---- IAppDocument ----
    const FSSpec* GetFile() const override { return LSingleDoc::GetFile(); }
    const FSSpec* GetDocumentFile() const override { return LSingleDoc::GetFile(); }
    void SelectWindow() override;
    void ObeyCommand(CommandT command) override { DoCommand(command, nullptr); }
    void ReadFromFile(const FSSpec& file) override { OpenFile(file, false, true); }
    // Unchanged documents may go, and changed ones when the ask-to-save preference is off;
    // otherwise the closing question decides: true once saved or when the changes may go,
    // false when cancelled, when the save failed or while a question is pending.
    bool AskToSaveChanges() override;
    void ApplyDefaultOptions(const FSSpec& optionsFile) override;
    LCommander* AsCommander() override { return this; }

    // ---- TSkyWindowDocument ----
    TSituation* GetSituation() const override { return mSituation.get(); }
    bool HasUnsavedChanges() const override { return IsModified(); }
    void AttemptQuit(uint32_t saveOption) override { ConfirmQuitSelf(saveOption); }
    void ReplaceWithFile(const FSSpec& file) override;
    void ApplyOptionsFileUndoably(const FSSpec& file) override;

private:
    void DeleteWindow();
    void WireSidePanels(TScene* scene, TDocumentPane* toolBar, LCommander*& ioLast);

    bool ReadBytes(const std::string& bytes, bool isDocumentType, bool fullApply, bool undoable,
                   bool setBounds, bool discardNotes, OSErr& outError);
    void ApplyText(TValueList& list, bool fullApply, bool setBounds);
    void ApplyReadDefaults();
    void ApplyPlacement(const WindowPlacement& placement, bool setBounds);
    bool WriteDocumentFile(const FSSpec& target);
    void ReportReadFailure(OSErr error);
    void Ask(const std::string& message, const std::string& explanation, std::function<void()> then = {});
    void AskFavouriteOrFile();
    void Save();
    void OpenIntoWindow();
    void Revert();
    void ToggleWhiteSky();
    void SendRequest(TDocumentView* view, int16_t key);
    void SendStateAction(OSType code);

    std::unique_ptr<TSituation> mSituation;
    TDocumentWindow* mWindow = nullptr; // not owned
    TSkyWindow* mSkyWindow = nullptr;    // owned, a sub-commander
    std::unique_ptr<TDocumentWindow> mSkyWindowSide;
    std::string mTitle;
    double mStopwatchStart = 0;
    bool mReadingDefaultView = false;
    bool mSpaceDocument = false;
    std::shared_ptr<TDocumentQuestion> mPendingQuestion;
    TDocumentFavourites* mFavourites = nullptr; // not owned
    // The print choices, in the order of the panels.
    bool mPrintFlipHorizontal1 = false;
    bool mPrintFlipVertical1 = false;
    bool mPrintFlipHorizontal2 = false;
    bool mPrintFlipVertical2 = false;
    bool mPrintFlipHorizontal3 = false;
    bool mPrintFlipVertical3 = false;
    FSSpec mPrintOptionsFile{}; // an empty name: none
};

// A state to the dome peer as part 2 (only for a view in a sky window), requests as part 1.
void SendDomeState(TDocumentView* view, const TValueList& state, bool apply);
void SendDomeRequest(TDocumentView* view, const TValueList& requests, bool apply);

// The view whose state is being written, and the document whose list is being applied; null at
// all other times.
extern TDocumentView* gSceneBeingWritten;
extern TNocturoDoc* gDocumentBeingApplied;
// The situation whose window is being wired (options views made meanwhile attach to it); null
// at all other times.
extern TSituation* gSituationBeingWired;
// The document the web gateway drives; cleared when that document goes.
extern TNocturoDoc* gWebGatewayDocument;
