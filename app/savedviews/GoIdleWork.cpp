// The summary reader and the delayed opener.
#include "app/savedviews/GoIdleWork.h"

#include "app/documents/DocumentNeighbours.h"
#include "app/savedviews/GoRows.h"
#include "math/TTimer.h"
#include "skyview/situation/TSituation.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>
#include <utility>

namespace {

std::function<double()>& ClockSlot()
{
    static std::function<double()> clock;
    return clock;
}

TDataReader* gReader = nullptr;

} // namespace

double GoClockSeconds()
{
    const auto& clock = ClockSlot();
    return clock ? clock() : NowSeconds();
}

void SetGoClockForTesting(std::function<double()> clock) { ClockSlot() = std::move(clock); }

// ---- The summary reader ----

TDataReader& TDataReader::Get()
{
    if (gReader == nullptr)
        gReader = new TDataReader();
    return *gReader;
}

bool TDataReader::IsMissing() { return gReader == nullptr; }

void TDataReader::DeleteReader()
{
    delete gReader;
    gReader = nullptr;
}

TDataReader::TDataReader() : LPeriodical(false) {}

TDataReader::~TDataReader()
{
    if (gReader == this)
        gReader = nullptr;
}

void TDataReader::Enqueue(TGoFileItem* row)
{
    if (row == nullptr || IsQueued(row))
        return;
    mQueue.push_back(row);
    if (!IsTimerRunning())
        SetIdleTimer(kTickSeconds);
}

bool TDataReader::IsQueued(const TGoFileItem* row) const
{
    return std::find(mQueue.begin(), mQueue.end(), row) != mQueue.end();
}

void TDataReader::Forget(TGoFileItem* row)
{
    mQueue.erase(std::remove(mQueue.begin(), mQueue.end(), row), mQueue.end());
    if (mQueue.empty())
        StopTimerTask();
}

void TDataReader::ForgetBrowser(const TDataBrowser* browser)
{
    mQueue.erase(std::remove_if(mQueue.begin(), mQueue.end(),
                                [browser](const TGoFileItem* row) { return row->mBrowser == browser; }),
                 mQueue.end());
    if (mQueue.empty())
        StopTimerTask();
}

void TDataReader::SpendTime(const FrameworkEvent&) { Tick(); }

void TDataReader::Tick()
{
    const auto& quitPending = GetDocumentServices().isQuitPending;
    if (quitPending && quitPending())
        mQueue.clear(); // quitting: nothing more is read
    if (!mQueue.empty()) {
        TGoFileItem* row = mQueue.back();
        mQueue.pop_back();
        row->ReloadSummary();
    }
    if (mQueue.empty())
        StopTimerTask();
}

TSituation& TDataReader::WorkSituation()
{
    if (!mSituation)
        mSituation = std::make_unique<TSituation>(nullptr, true);
    return *mSituation;
}

// ---- The delayed opener ----

TDelayedFileOpener* TDelayedFileOpener::sPending = nullptr;

TDelayedFileOpener::TDelayedFileOpener(TGoFileItem* row)
    : LPeriodical(false), mStart(GoClockSeconds()), mRow(row), mBrowser(row != nullptr ? row->mBrowser : nullptr)
{
    CancelPending();
    sPending = this;
    mStart = GoClockSeconds();
    SetIdleTimer(kTickSeconds);
}

TDelayedFileOpener::~TDelayedFileOpener()
{
    if (sPending == this)
        sPending = nullptr;
}

void TDelayedFileOpener::SpendTime(const FrameworkEvent&) { Tick(); }

void TDelayedFileOpener::Tick()
{
    if (GoClockSeconds() - mStart <= kDelaySeconds)
        return;
    TGoFileItem* row = mRow;
    TDataBrowser* browser = mBrowser;
    // Taken off duty first: opening may list the folder again and cancel openers.
    if (sPending == this)
        sPending = nullptr;
    StopTimerTask();
    if (browser != nullptr && row != nullptr && browser->FindRow(static_cast<TDataBrowserItem*>(row), true) == row)
        row->OpenDocument();
    delete this;
}

void TDelayedFileOpener::CancelPending() { delete sPending; }

void TDelayedFileOpener::CancelFor(const TDataBrowser* browser)
{
    if (sPending != nullptr && sPending->mBrowser == browser)
        CancelPending();
}

void TDelayedFileOpener::CancelForRow(const TGoFileItem* row)
{
    if (sPending != nullptr && sPending->mRow == row)
        CancelPending();
}
