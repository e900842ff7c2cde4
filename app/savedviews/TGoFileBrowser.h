#pragma once
// The saved-views panel's browser ('GoBr'): the saved-views folder as an outline of its saved
// views, options files and sub-folders, in the order and under the names its ordering files give;
// the front view added as a new saved view or written back over its own file after a question;
// new folders; and the top level's order written back when the browser goes, when it changed.
// It is the favourites browser of the document shown in its scene. Rows are dragged to another
// place of the outline (before or after a row, or into a folder row), which moves their files
// on disk; saved views, text and options files dropped from the desktop get a row of their own
// where they land (the file stays where it is).

#include "app/documents/DocumentNeighbours.h"
#include "framework/dragdrop/LDragTask.h"
#include "framework/dragdrop/LDropArea.h"
#include "foundation/strings/LString.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/quicktime/Files.h"
#include "ui/databrowser/TDataBrowser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TGoItem;
class TNocturoDoc;
class TGoBrowserDropArea;

// The private drag data's flavour of a saved-views row.
constexpr OSType kGoRowFlavour = FourCC("g0tM");

// The saved-views row a drag of this program carries, while that row still exists; null for a
// drag from elsewhere (whatever it offers), another flavour or a row that has gone.
TGoItem* GetDraggedGoItem(IDataObject* data);

class TGoFileBrowser : public TDataBrowser, public TSceneAssociationMixin, public TDocumentFavourites {
public:
    static constexpr OSType kClassID = FourCC("GoBr");
    static constexpr int16_t kRowHeight = 18;
    static constexpr int32_t kIndentation = 20;

    explicit TGoFileBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Cancels a pending opener of its rows and writes the top level's order when it changed.
    ~TGoFileBrowser() override;

    void OnCreationComplete() override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    // With a scene: the browser becomes the favourites browser of its document when that has
    // none. With null: the document it served forgets it.
    void SetScene(LayerScene* scene) override;

    // Lists the folder (its path ends in "/") as the top-level rows; sub-folders list their own
    // entries when expanded.
    void ShowFolder(const LString& folderPath);
    // Lists the saved-views folder (nothing without one).
    void ShowGoFolder();
    const std::string& GetFolderPath() const { return mFolderPath; }
    bool HasListed() const { return mListed; }

    // Saves the document as a new saved view in the selected row's folder (else the top folder),
    // named after its window's title, and starts editing its name. False when no file could be
    // made (the document's alert told why).
    bool AddDocument(TNocturoDoc* document);
    // A document that came from a saved view asks first (10032/42-45): add as new, replace its
    // own file, or cancel; any other is added at once.
    void SaveDocumentToGo(TNocturoDoc& document);
    // Makes a folder "New Folder <seconds>" where AddDocument would add, and edits its name.
    bool NewFolder();
    // Brings the saved-views panel to the front of its window's side panels.
    void RevealGoPanel();

    // ---- TDocumentFavourites ----
    void AddFavourite(TNocturoDoc& document) override { AddDocument(&document); }
    void AddFolder() override { NewFolder(); }
    void SaveFavourite(TNocturoDoc& document) override { SaveDocumentToGo(document); }
    bool HoldsSavedView(const FSSpec& file) const override;
    void ShowFolderAgain() override { ShowGoFolder(); }

    // The title of the document's window (its scene's), else the document's own title.
    std::string WindowTitleOf(TNocturoDoc& document) const;
    // The document shown in the browser's scene, else the front document.
    TNocturoDoc* FindDocument() const;
    // Rows were deleted, renamed or added: the top level's order is written when the browser goes,
    // and the Go menu is built again.
    void NoteListChanged();
    void RefreshGoMenu();
    // The top level's rows as the ordering file keys them: file name and shown name.
    std::vector<std::pair<std::string, std::string>> TopLevelOrder() const;
    // Writes the top level's ordering file when its order or names differ from those listed.
    void WriteOrderIfChanged();

    // Answers the replace question (kAlertAnswer...): a new saved view, the document written over
    // its file, or nothing.
    void AnswerReplaceQuestion(OSType answer, TNocturoDoc& document);

    // ---- Drags and drops ----
    // A click on a row became a drag: the row travels in the private drag data until the drop.
    void DragRow(const FrameworkEvent& event, TDataBrowserItem* row) override;
    // A saved-views row of this program, or a file list whose first file is a saved view, a
    // text file or an options file.
    bool IsDropAcceptable(IDataObject* data);
    // The drop mark for the point (the browser's own coordinates): a line before or after a row,
    // or a frame around a folder row the drop goes into; none inside the dragged row.
    void TrackDropAt(const TPoint16& localPoint);
    // The drag left: the mark goes.
    void EndDropTracking();
    // The drop: a row of this browser moves to the mark; a file gets a new row there.
    void ReceiveDrop(IDataObject* data);
    TGoItem* GetDropTarget() const { return mDropTarget; }
    uint8_t GetDropPosition() const { return mDropPosition; }
    // The left end of the last mark drawn (the browser's coordinates).
    int16_t GetDropMarkLeft() const { return mDropMarkLeft; }
    LDropArea* GetDropArea() const;

private:
    void MakeDropArea();
    // The left end of a row's content in the outline column, less the cell margin; false when
    // its cell cannot be had.
    bool DropMarkLeftOf(const TDataBrowserItem* row, int16_t& outLeft) const;
    bool DrawDropMark(TGoItem* row, uint8_t position);

    // The folder that adding goes into, and the row it goes under (null: the top level).
    bool TargetFolder(std::string& outPath, TDataBrowserItem*& outParent);
    bool PrepareForChange();

    std::unique_ptr<TGoBrowserDropArea> mDropArea;
    TGoItem* mDraggedItem = nullptr; // not owned: checked for life before every use
    TGoItem* mDropTarget = nullptr;  // not owned
    uint8_t mDropPosition = kPlaceBefore;
    int16_t mDropMarkLeft = 0;
    TPoint16 mLastDropPoint{INT16_MIN, INT16_MIN};
    std::string mFolderPath;
    bool mListed = false;
    bool mChanged = false;
    std::vector<std::pair<std::string, std::string>> mListedOrder;
};

// The drag source of a row: the constructor runs the whole drag.
class TItemDragger : public LDragTask {
public:
    TItemDragger(const MSG& startEvent, TDataBrowserItem* row);
    ~TItemDragger() override;
};

// The replace question's follow-up: the browser's answer for the document.
class TGoReplaceCompletion {
public:
    TGoReplaceCompletion(TGoFileBrowser& browser, TNocturoDoc& document) : mBrowser(browser), mDocument(document) {}
    bool DoCommand(OSType answer);

private:
    TGoFileBrowser& mBrowser;
    TNocturoDoc& mDocument;
};
