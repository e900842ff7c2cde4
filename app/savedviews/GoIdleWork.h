#pragma once
// The saved-views panel's work in idle time: the summary reader (TDataReader), which reads one
// queued row's saved view per 0.2 s tick, the newest first, and the delayed opener
// (TDelayedFileOpener), which applies a selected saved view once the selection has rested on it
// for half a second. Both read the time from one replaceable clock, so tests step them without
// sleeping.

#include "framework/shell/LPeriodical.h"

#include <functional>
#include <memory>
#include <vector>

class TDataBrowser;
class TGoFileItem;
class TSituation;

// Seconds of the clock the saved-views timers read (the program's high-resolution clock unless a
// test replaced it; an empty function restores it).
double GoClockSeconds();
void SetGoClockForTesting(std::function<double()> clock);

class TDataReader : public LPeriodical {
public:
    static constexpr double kTickSeconds = 0.2;

    // The one reader, made on first use.
    static TDataReader& Get();
    // Whether no reader has been made (or it was deleted).
    static bool IsMissing();
    // Deletes the reader (the program's quit).
    static void DeleteReader();

    TDataReader();
    ~TDataReader() override;

    // Queues the row (at most once) and starts the timer.
    void Enqueue(TGoFileItem* row);
    // Drops the row from the queue (its destructor does it).
    void Forget(TGoFileItem* row);
    // Drops every queued row of the browser.
    void ForgetBrowser(const TDataBrowser* browser);
    // One tick: with a quit request pending the queue is dropped unread; otherwise the newest row
    // is read. An empty queue stops the timer.
    void SpendTime(const FrameworkEvent& event) override;
    void Tick();

    size_t QueuedCount() const { return mQueue.size(); }
    bool IsQueued(const TGoFileItem* row) const;
    // The work situation summaries are read into: made like a document's, never shown.
    TSituation& WorkSituation();

private:
    std::vector<TGoFileItem*> mQueue; // oldest first; not owned
    std::unique_ptr<TSituation> mSituation;
};

class TDelayedFileOpener : public LPeriodical {
public:
    static constexpr double kDelaySeconds = 0.5;
    static constexpr double kTickSeconds = 0.2;

    // Replaces the pending opener; the row's browser is taken now (none: it opens nothing).
    explicit TDelayedFileOpener(TGoFileItem* row);
    ~TDelayedFileOpener() override;

    // Past half a second: the row, when it is still in its browser, is opened; then the opener
    // deletes itself.
    void SpendTime(const FrameworkEvent& event) override;
    void Tick();

    static TDelayedFileOpener* GetPending() { return sPending; }
    // Deletes the pending opener, if any.
    static void CancelPending();
    // Deletes the pending opener when it names a row of the browser, or the row itself.
    static void CancelFor(const TDataBrowser* browser);
    static void CancelForRow(const TGoFileItem* row);

    TGoFileItem* GetRow() const { return mRow; }

private:
    double mStart;
    TGoFileItem* mRow;      // not owned
    TDataBrowser* mBrowser; // not owned
    static TDelayedFileOpener* sPending;
};
