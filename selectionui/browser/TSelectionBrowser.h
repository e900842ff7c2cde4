#pragma once
// The browser of selection rows ('DBRw'): a data browser whose rows are TSelectionItem rows,
// ordered by a TSelectionItemComparator. It follows one situation: its time- and place-dependent
// columns are marked when the time or the observer's place changes (plain time steps at most once
// every 0.33 s) and redrawn after the sky view's next frame, the selection column when the sky's
// selection changes; a sort by such a column re-sorts before the next draw. It keeps the
// near-surface flag its rows read, writes its rows as tab-separated text, and broadcasts its
// rows' messages (44006).

#include "math/TTimer.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"
#include "ui/databrowser/TDataBrowser.h"

#include <string>

class LFileStream;
class TColumnInfo;
class TSituation;

// The application's live-update preference (10070/47): time and place changes redraw the
// columns at once (on) or only mark a re-sort (off; the refresh control brings them up to date).
void SetSelectionBrowserLiveUpdate(bool on);
bool GetSelectionBrowserLiveUpdate();

class TSelectionBrowser : public TDataBrowser, public LBroadcaster, public LListener {
public:
    static constexpr OSType kClassID = FourCC("DBRw");
    static constexpr double kNearSurfaceMetres = 1000000.0;
    static constexpr double kTimeNoteSeconds = 0.33;
    static constexpr int32_t kRefreshControl = FourCC("refN");

    explicit TSelectionBrowser(LStream* stream);
    ~TSelectionBrowser() override;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void OnCreationComplete() override;
    void DrawSelf() override;
    void ListenToMessage(TMessage& message) override;

    // The rows as tab-separated text into the file, through the safe replacement: the old file
    // stays whole when writing fails, and the failure's code is raised to the caller.
    virtual void ExportText(const FSSpec& file);
    // Lines before the rows (none here) and the title and row lines; both append to the text.
    virtual void WriteTextHeader(std::string& ioText);
    virtual void WriteTextRows(std::string& ioText);
    // Whether the column is written as text (everything but pictures, buttons and check marks).
    static bool IsTextColumn(uint32_t columnId);
    static bool IsTextColumn(const TColumnInfo& column);

    // ---- What the owner sets and the rows read ----
    void SetSituation(TSituation* situation) { mSituation = situation; }
    TSituation* GetSituation() const { return mSituation; }
    void SetGraphPreview(bool on) { mGraphPreview = on; }
    bool IsGraphPreview() const { return mGraphPreview; }
    bool IsNearSurface() const { return mNearSurface; }
    bool IsResortPending() const { return mResortPending; }
    bool AreColumnsPending() const { return mColumnsPending; }
    // Sorts the rows now when a re-sort is pending (the drawing does it too).
    void SortIfPending();
    // The frame flush: the time- and place-dependent columns and `Name` redrawn when pending.
    void FlushColumns();

private:
    void NoteTimeAndPlace(MessageT message);
    void NoteColumnChange(MessageT message, uint32_t columnId);
    void NoteSelectionColumn();
    void Redraw();

    bool mResortPending = false;
    TSituation* mSituation = nullptr; // not owned
    bool mGraphPreview = false;
    bool mNearSurface = true;
    TTimer mStopwatch;
    bool mColumnsPending = false;
};
