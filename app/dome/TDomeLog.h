#pragma once
// A dome log: a text file of the run, made afresh (replacing the last run's) at its first entry.
// A logged dome message adds one entry that says only that a message passed and when (two line
// breaks, a separator, the local date and time, the separator again); no text of any message
// goes into a log. The outgoing log also takes the dome networking's event lines, which wait in
// a queue of at most 100 lines (a further line is dropped) until the logging thread writes them
// while the event-log switch is on, or drops them while it is off.
//
// The main thread (message entries) and the logging thread (event lines) both write: one lock
// is held around making the file and around each entry or line, so they never interleave. A
// write that fails is counted and reported once on standard error; it never reaches the caller,
// and the next entry tries to make the file again.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class TPreferences;

class TDomeLog {
public:
    static constexpr std::size_t kMostWaitingLines = 100;

    explicit TDomeLog(std::string path);
    // The path asked for when the file is first made (the user folder is known only once the
    // start-up has found it).
    explicit TDomeLog(std::function<std::string()> pathSource);
    ~TDomeLog();
    TDomeLog(const TDomeLog&) = delete;
    TDomeLog& operator=(const TDomeLog&) = delete;


    // One entry for a logged message, stamped with the local date and time text given.
    void WriteMessageEntry(const std::string& localDateTime);
    // The same, stamped with the computer's local time (10021/54, a blank, 10021/49).
    void WriteMessageEntry();

    // An event line of the dome networking; false when the queue was full and it was dropped.
    bool QueueEventLine(std::string line);
    // The logging thread's turn: takes every waiting line in order and writes it (text and a line
    // feed) while the switch is on, drops it otherwise. The switch is read as each line is taken.
    void ProcessQueuedLines(const std::function<bool()>& logNetworkEvents);
    std::size_t CountWaitingLines() const;

    int32_t GetWriteErrorCount() const;

private:
    // With the lock held: the open file, made on first use; null when it cannot be made.
    std::FILE* OpenLocked();
    void WriteLocked(const std::string& bytes);

    std::string mPath;
    std::function<std::string()> mPathSource;
    mutable std::mutex mLock;
    std::FILE* mFile = nullptr;
    std::deque<std::string> mWaiting;
    int32_t mWriteErrors = 0;
    bool mErrorReported = false;
    bool mMade = false; // the file of this run exists
};

// Whether a message with these parts is logged under the switches (one entry, however many hold).
bool ShouldLogOutgoingDomeMessage(const TPreferences& prefs, bool hasRequests, bool hasState, bool hasPreferences);
bool ShouldLogIncomingDomeMessage(const TPreferences& prefs, bool hasRequests, bool hasState, bool hasPreferences);

// The program's two logs (made at start-up; null before).
void SetDomeLogs(TDomeLog* outgoing, TDomeLog* incoming);
TDomeLog* GetOutgoingDomeLog();
TDomeLog* GetIncomingDomeLog();
