#include "platform/sgp4/cOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One run of the published verification set: the element set, the times asked for, and the
// states the reference program printed.
struct sRun {
    std::string line1, line2;
    double startMinutes = 0, stopMinutes = 0, stepMinutes = 0;
    int catalogNumber = 0;
    std::vector<std::vector<double>> expected; // t, x, y, z, vx, vy, vz
};

std::string StripLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::vector<sRun> LoadVerificationRuns()
{
    std::vector<sRun> runs;
    std::ifstream tles(std::string(NC_TEST_DATA_DIR) + "/SGP4-VER.TLE");
    std::string line, first;
    while (std::getline(tles, line)) {
        line = StripLineEnd(line);
        if (line.rfind("1 ", 0) == 0) {
            first = line;
        } else if (line.rfind("2 ", 0) == 0) {
            sRun run;
            run.line1 = first;
            run.line2 = line.substr(0, 69);
            std::istringstream extra(line.substr(69));
            extra >> run.startMinutes >> run.stopMinutes >> run.stepMinutes;
            run.catalogNumber = std::stoi(line.substr(2, 5));
            runs.push_back(run);
        }
    }

    std::ifstream states(std::string(NC_TEST_DATA_DIR) + "/tcppver.out");
    size_t index = 0;
    bool started = false;
    while (std::getline(states, line)) {
        line = StripLineEnd(line);
        if (line.find("xx") != std::string::npos) {
            if (started)
                ++index;
            started = true;
            EXPECT_LT(index, runs.size());
            if (index < runs.size()) {
                EXPECT_EQ(std::stoi(line), runs[index].catalogNumber);
            }
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> row(7);
        for (double& value : row)
            fields >> value;
        if (fields && index < runs.size())
            runs[index].expected.push_back(row);
    }
    return runs;
}

// The times the reference program propagates to: the epoch, then start to stop in steps,
// the last step cut at stop.
std::vector<double> ScheduledTimes(const sRun& run)
{
    std::vector<double> times = {0.0};
    double t = run.startMinutes;
    if (std::fabs(t) > 1.0e-8)
        t -= run.stepMinutes;
    while (t < run.stopMinutes) {
        t += run.stepMinutes;
        if (t > run.stopMinutes)
            t = run.stopMinutes;
        times.push_back(t);
    }
    return times;
}

} // namespace

// Every state of the published verification set to 1 mm and 1 mm/s. Where the reference run
// stops early, the model must report an error at the next time it was asked for.
TEST(cOrbit, MatchesThePublishedVerificationSet)
{
    const std::vector<sRun> runs = LoadVerificationRuns();
    ASSERT_EQ(runs.size(), 33u);
    double worstPositionKm = 0.0, worstVelocityKmPerSec = 0.0;
    for (const sRun& run : runs) {
        SCOPED_TRACE("satellite " + std::to_string(run.catalogNumber));
        // Some sets of the verification set were edited by hand to provoke errors and carry
        // stale checksums.
        const cTle tle("", run.line1, run.line2, cTle::CHECKSUM_IGNORE);
        const cOrbit orbit(tle);
        const std::vector<double> times = ScheduledTimes(run);
        ASSERT_FALSE(run.expected.empty());
        ASSERT_LE(run.expected.size(), times.size());

        // A set whose run printed only the epoch line failed at the epoch: the reference
        // program prints whatever state it held before, so that line is not compared.
        if (run.expected.size() == 1 && times.size() > 1) {
            EXPECT_NE(orbit.GetEpochError(), cOrbit::ERR_NONE);
            continue;
        }
        EXPECT_EQ(orbit.GetEpochError(), cOrbit::ERR_NONE);
        for (size_t i = 0; i < run.expected.size(); ++i) {
            const std::vector<double>& row = run.expected[i];
            ASSERT_DOUBLE_EQ(row[0], times[i]);
            cTemeState state;
            ASSERT_EQ(orbit.Propagate(row[0], state), cOrbit::ERR_NONE) << "t = " << row[0];
            for (int axis = 0; axis < 3; ++axis) {
                const double dr = std::fabs(state.positionKm[axis] - row[1 + axis]);
                const double dv = std::fabs(state.velocityKmPerSec[axis] - row[4 + axis]);
                worstPositionKm = std::max(worstPositionKm, dr);
                worstVelocityKmPerSec = std::max(worstVelocityKmPerSec, dv);
                EXPECT_LE(dr, 1.0e-6) << "t = " << row[0] << " axis " << axis;
                EXPECT_LE(dv, 1.0e-6) << "t = " << row[0] << " axis " << axis;
            }
        }
        if (run.expected.size() < times.size()) {
            cTemeState state;
            EXPECT_NE(orbit.Propagate(times[run.expected.size()], state), cOrbit::ERR_NONE)
                << "t = " << times[run.expected.size()];
        }
    }
    std::cout << "worst position difference " << worstPositionKm * 1.0e6
              << " mm, worst velocity difference " << worstVelocityKmPerSec * 1.0e6
              << " mm/s\n";
}
