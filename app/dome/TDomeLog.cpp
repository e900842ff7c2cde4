// The dome logs.
#include "app/dome/TDomeLog.h"

#include "astro/DateTexts.h"
#include "foundation/strings/LString.h"
#include "prefs/TPreferences.h"

#include <utility>

namespace {
constexpr const char* kSeparator = "//================================================";
constexpr int16_t kDateWords = 10021;
constexpr int16_t kEntryDateItem = 54;
constexpr int16_t kEntryTimeItem = 49;

TDomeLog* gOutgoingLog = nullptr;
TDomeLog* gIncomingLog = nullptr;
} // namespace

TDomeLog::TDomeLog(std::string path) : mPath(std::move(path)) {}

TDomeLog::TDomeLog(std::function<std::string()> pathSource) : mPathSource(std::move(pathSource)) {}

TDomeLog::~TDomeLog()
{
    if (mFile != nullptr)
        std::fclose(mFile);
}

std::FILE* TDomeLog::OpenLocked()
{
    if (mPath.empty() && mPathSource)
        mPath = mPathSource();
    if (mFile == nullptr && !mPath.empty()) {
        // The first file of the run replaces the last run's; after a failure the run's file is
        // continued.
        mFile = std::fopen(mPath.c_str(), mMade ? "ab" : "wb");
        mMade = mMade || mFile != nullptr;
    }
    return mFile;
}

void TDomeLog::WriteLocked(const std::string& bytes)
{
    std::FILE* file = OpenLocked();
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0;
    if (written)
        return;
    ++mWriteErrors;
    if (file != nullptr) {
        std::fclose(file);
        mFile = nullptr;
    }
    if (!mErrorReported) {
        mErrorReported = true;
        std::fprintf(stderr, "nocturo: the dome log %s cannot be written; entries are lost\n", mPath.c_str());
    }
}

void TDomeLog::WriteMessageEntry(const std::string& localDateTime)
{
    const std::string entry = std::string("\r\n\r\n") + kSeparator + "\r\n" + localDateTime + "\r\n" + kSeparator;
    std::lock_guard<std::mutex> hold(mLock);
    WriteLocked(entry);
}

void TDomeLog::WriteMessageEntry()
{
    LStr255 pattern(kDateWords, kEntryDateItem);
    pattern += " ";
    pattern += LStr255(kDateWords, kEntryTimeItem);
    LStr255 stamp;
    FormatNowWithPattern(pattern, stamp);
    WriteMessageEntry(stamp.ToStdString());
}

bool TDomeLog::QueueEventLine(std::string line)
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mWaiting.size() >= kMostWaitingLines)
        return false;
    mWaiting.push_back(std::move(line));
    return true;
}

void TDomeLog::ProcessQueuedLines(const std::function<bool()>& logNetworkEvents)
{
    for (;;) {
        std::lock_guard<std::mutex> hold(mLock);
        if (mWaiting.empty())
            return;
        std::string line = std::move(mWaiting.front());
        mWaiting.pop_front();
        if (logNetworkEvents && logNetworkEvents())
            WriteLocked(line + "\n");
    }
}

std::size_t TDomeLog::CountWaitingLines() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mWaiting.size();
}

int32_t TDomeLog::GetWriteErrorCount() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mWriteErrors;
}

bool ShouldLogOutgoingDomeMessage(const TPreferences& prefs, bool hasRequests, bool hasState, bool hasPreferences)
{
    return (prefs.mLogCo && hasRequests) || (prefs.mLogOo && hasState) || (prefs.mLogPo && hasPreferences);
}

bool ShouldLogIncomingDomeMessage(const TPreferences& prefs, bool hasRequests, bool hasState, bool hasPreferences)
{
    return (prefs.mLogCi && hasRequests) || (prefs.mLogOi && hasState) || (prefs.mLogPi && hasPreferences);
}

void SetDomeLogs(TDomeLog* outgoing, TDomeLog* incoming)
{
    gOutgoingLog = outgoing;
    gIncomingLog = incoming;
}

TDomeLog* GetOutgoingDomeLog() { return gOutgoingLog; }
TDomeLog* GetIncomingDomeLog() { return gIncomingLog; }
