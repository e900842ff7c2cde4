// The dome logs: an entry's bytes, the file of a run replacing the last run's, the event lines'
// bounded queue and switch, two threads writing one file without interleaving, and a log that
// cannot be written.
#include "app/dome/TDomeLog.h"

#include "prefs/TPreferences.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string kEntry = "\r\n\r\n//================================================\r\n2026-01-02 03:04 AM\r\n"
                           "//================================================";

class DomeLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("nc-dome-log-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Read(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path folder;
};

TEST_F(DomeLogTest, EntriesSayOnlyWhenAMessagePassedAndTheFirstReplacesTheLastRun)
{
    const fs::path path = folder / "Dome Sent.log";
    std::ofstream(path) << "the last run's log";
    {
        TDomeLog log(path.string());
        EXPECT_EQ(Read(path), "the last run's log"); // nothing made before the first entry
        log.WriteMessageEntry("2026-01-02 03:04 AM");
        EXPECT_EQ(Read(path), kEntry);
        log.WriteMessageEntry("2026-01-02 03:04 AM");
        EXPECT_EQ(Read(path), kEntry + kEntry);
    }
    TDomeLog next(path.string());
    next.WriteMessageEntry("2026-01-02 03:04 AM");
    EXPECT_EQ(Read(path), kEntry);
}

TEST_F(DomeLogTest, EventLinesWaitInABoundedQueueAndFollowTheSwitchWhenTaken)
{
    const fs::path path = folder / "events.log";
    TDomeLog log(path.string());
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(log.QueueEventLine("line " + std::to_string(i)));
    EXPECT_FALSE(log.QueueEventLine("line 100"));
    EXPECT_EQ(log.CountWaitingLines(), 100u);
    bool on = false;
    log.ProcessQueuedLines([&] { return on; });
    EXPECT_EQ(log.CountWaitingLines(), 0u);
    EXPECT_FALSE(fs::exists(path));
    log.QueueEventLine("made while off");
    on = true;
    log.ProcessQueuedLines([&] { return on; });
    EXPECT_EQ(Read(path), "made while off\n");
}

TEST_F(DomeLogTest, TwoThreadsNeverInterleaveTheirWrites)
{
    const fs::path path = folder / "shared.log";
    TDomeLog log(path.string());
    constexpr int kEach = 400;
    const std::string line(200, 'e');
    std::atomic<bool> done{false};
    std::thread logging([&] {
        int queued = 0;
        while (queued < kEach) {
            if (log.QueueEventLine(line))
                ++queued;
            log.ProcessQueuedLines([] { return true; });
        }
        done = true;
    });
    for (int i = 0; i < kEach; ++i)
        log.WriteMessageEntry("2026-01-02 03:04 AM");
    logging.join();
    log.ProcessQueuedLines([] { return true; });
    // Every piece of the file is one whole entry or one whole line.
    std::string text = Read(path);
    int entries = 0, lines = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, kEntry.size(), kEntry) == 0) {
            at += kEntry.size();
            ++entries;
        } else if (text.compare(at, line.size() + 1, line + "\n") == 0) {
            at += line.size() + 1;
            ++lines;
        } else {
            ADD_FAILURE() << "a torn write at byte " << at;
            break;
        }
    }
    EXPECT_EQ(entries, kEach);
    EXPECT_EQ(lines, kEach);
}

TEST_F(DomeLogTest, ALogThatCannotBeWrittenCountsItsErrorsAndRaisesNothing)
{
    TDomeLog log((folder / "no such folder" / "Dome Sent.log").string());
    log.WriteMessageEntry("2026-01-02 03:04 AM");
    log.QueueEventLine("lost");
    log.ProcessQueuedLines([] { return true; });
    EXPECT_EQ(log.GetWriteErrorCount(), 2);
}

TEST(DomeLogSwitches, OneEntryWhenAnyPartGivenHasItsSwitchOn)
{
    TPreferences prefs;
    const struct {
        bool co, oo, po, requests, state, preferences, logged;
    } rows[] = {
        {true, false, false, true, false, false, true},  {true, false, false, false, true, false, false},
        {true, true, false, true, true, false, true},    {false, true, false, false, true, false, true},
        {false, false, true, false, false, true, true},  {false, false, false, true, true, true, false},
        {false, false, true, true, true, false, false},
    };
    for (const auto& row : rows) {
        prefs.mLogCo = prefs.mLogCi = row.co;
        prefs.mLogOo = prefs.mLogOi = row.oo;
        prefs.mLogPo = prefs.mLogPi = row.po;
        EXPECT_EQ(ShouldLogOutgoingDomeMessage(prefs, row.requests, row.state, row.preferences), row.logged);
        EXPECT_EQ(ShouldLogIncomingDomeMessage(prefs, row.requests, row.state, row.preferences), row.logged);
    }
}

} // namespace
