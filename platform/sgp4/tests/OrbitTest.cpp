#include "platform/sgp4/cOrbit.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// One run of the published verification set: the element set, the times asked for, and the
// states the reference program printed.
struct sRun
{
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
    std::ifstream tles(std::string(TestDataPath()) + "/SGP4-VER.TLE");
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

    std::ifstream states(std::string(TestDataPath()) + "/tcppver.out");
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
              << " mm, worst velocity difference " << worstVelocityKmPerSec * 1.0e6 << " mm/s\n";
}

namespace {

const char* const kNearLine1 =
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
const char* const kNearLine2 =
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058";
const char* const kDeepLine1 =
    "1 11801U          80230.29629788  .01431103  00000-0  14311-1      13";
const char* const kDeepLine2 =
    "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13";
// Comes down about 52 minutes after its epoch.
const char* const kDecayLine1 =
    "1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534";
const char* const kDecayLine2 =
    "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708";

void ExpectSameState(const cTemeState& a, const cTemeState& b)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_DOUBLE_EQ(a.positionKm[axis], b.positionKm[axis]);
        EXPECT_DOUBLE_EQ(a.velocityKmPerSec[axis], b.velocityKmPerSec[axis]);
    }
}

} // namespace

// An orbit given a new set (or copied) propagates exactly as one made from that set, the
// deep-space terms included; the epoch follows the set.
TEST(cOrbit, StartsOverFromANewSet)
{
    const cTle nearSet("", kNearLine1, kNearLine2);
    const cTle deepSet("", kDeepLine1, kDeepLine2, cTle::CHECKSUM_IGNORE);
    const cOrbit fresh(deepSet);
    cOrbit reused(nearSet);
    EXPECT_FALSE(reused.IsDeepSpace());
    reused.SetTle(deepSet);
    EXPECT_TRUE(reused.IsDeepSpace());
    EXPECT_DOUBLE_EQ(reused.GetEpochJulianDate(), deepSet.GetEpochJulianDate());
    const cOrbit copied(reused);
    cTemeState a, b, c;
    ASSERT_EQ(fresh.Propagate(1440.0, a), cOrbit::ERR_NONE);
    ASSERT_EQ(reused.Propagate(1440.0, b), cOrbit::ERR_NONE);
    ASSERT_EQ(copied.Propagate(1440.0, c), cOrbit::ERR_NONE);
    ExpectSameState(a, b);
    ExpectSameState(a, c);

    reused.SetTle(nearSet);
    EXPECT_FALSE(reused.IsDeepSpace());
    EXPECT_NEAR(reused.GetPeriodMinutes(), 1440.0 / 16.05824518, 0.1);
}

// A decayed satellite and a broken orbit give their errors, as a result or as an exception;
// times that cannot be propagated are refused without a hang.
TEST(cOrbit, ReportsDecayAndTimesOutOfRange)
{
    const cOrbit decaying(cTle("", kDecayLine1, kDecayLine2, cTle::CHECKSUM_IGNORE));
    cTemeState state;
    EXPECT_EQ(decaying.Propagate(50.0, state), cOrbit::ERR_NONE);
    EXPECT_EQ(decaying.Propagate(55.0, state), cOrbit::ERR_DECAYED);
    try {
        decaying.GetState(55.0);
        ADD_FAILURE() << "a decayed satellite gave a state";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_SatelliteDecayed);
    }

    const cOrbit orbit(cTle("", kNearLine1, kNearLine2));
    const cTemeState before = orbit.GetState(0.0);
    for (const double t : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1.0e9}) {
        cTemeState kept = before;
        EXPECT_EQ(orbit.Propagate(t, kept), cOrbit::ERR_OUT_OF_RANGE) << t;
        ExpectSameState(kept, before);
        EXPECT_THROW(orbit.GetState(t), LException) << t;
    }
    // Deep-space resonance steps are bounded too.
    const cOrbit resonant(
        cTle("", "1 09998U 74033F   05148.79417928 -.00000112  00000-0  00000+0 0  4480",
             "2 09998   9.4958 313.1750 0270971 327.5225  30.8097  1.16186785 45878"));
    EXPECT_EQ(resonant.Propagate(HUGE_VAL, state), cOrbit::ERR_OUT_OF_RANGE);
}

// Sets at the edges of what the format allows give a state or an error at any time, never a
// crash or a state that is not finite.
TEST(cOrbit, SurvivesExtremeSets)
{
    const char* const meanMotions[] = {" 0.00000100", " 1.00270000", " 6.40000000", "99.99999999"};
    const char* const eccentricities[] = {"0000000", "9999999"};
    const char* const inclinations[] = {"  0.0000", "180.0000"};
    for (const char* n : meanMotions)
        for (const char* e : eccentricities)
            for (const char* i : inclinations) {
                std::string line2 = kNearLine2;
                line2.replace(52, 11, n);
                line2.replace(26, 7, e);
                line2.replace(8, 8, i);
                const cOrbit orbit(cTle("", kNearLine1, line2, cTle::CHECKSUM_IGNORE));
                for (const double t : {-10000.0, 0.0, 10.0, 10000.0}) {
                    cTemeState state;
                    if (orbit.Propagate(t, state) != cOrbit::ERR_NONE)
                        continue;
                    for (int axis = 0; axis < 3; ++axis) {
                        EXPECT_TRUE(std::isfinite(state.positionKm[axis])) << line2 << " t " << t;
                        EXPECT_TRUE(std::isfinite(state.velocityKmPerSec[axis])) << line2;
                    }
                }
            }
}

// A resonant orbit goes on from its last integrator step: whatever order the times come in,
// and from several threads at once, every result is the one a fresh orbit gives, to the bit.
TEST(cOrbit, ResonantOrbitsGiveTheSameResultsInAnyOrder)
{
    // A 12-hour and a 24-hour resonance.
    const char* const sets[][2] = {
        {"1 26975U 78066F   06174.85818871  .00000620  00000-0  10000-3 0  6809",
         "2 26975  68.4714 236.1303 5602877 123.7484 302.5767  2.05657553 67521"},
        {"1 14128U 83058A   06176.02844893 -.00000158  00000-0  10000-3 0  9627",
         "2 14128  11.4384  35.2134 0011562  26.4582 333.5652  0.98870114 46093"}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set[1]);
        const cTle tle("", set[0], set[1]);
        // Forward, across whole steps and onto them, within one step, back before the kept step,
        // behind the epoch and back across it.
        const double times[] = {0.0,    719.0, 720.0,   1440.5,  10000.0, 3000.0,  3000.0, 3001.0,
                                3599.0, -1.0,  -7300.0, -2000.0, -2001.0, 20000.0, 5.0,    -719.0};
        auto fresh = [&](double t) {
            const cOrbit orbit(tle);
            cTemeState state;
            EXPECT_EQ(orbit.Propagate(t, state), cOrbit::ERR_NONE);
            return state;
        };
        std::vector<cTemeState> expected;
        for (double t : times)
            expected.push_back(fresh(t));

        const cOrbit shared(tle);
        for (size_t i = 0; i < std::size(times); ++i) {
            cTemeState state;
            ASSERT_EQ(shared.Propagate(times[i], state), cOrbit::ERR_NONE);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(state.positionKm[axis], expected[i].positionKm[axis]) << times[i];
                EXPECT_EQ(state.velocityKmPerSec[axis], expected[i].velocityKmPerSec[axis])
                    << times[i];
            }
        }

        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int worker = 0; worker < 4; ++worker) {
            threads.emplace_back([&, worker] {
                for (int round = 0; round < 50; ++round) {
                    const size_t i = size_t(round * 7 + worker * 3) % std::size(times);
                    cTemeState state;
                    shared.Propagate(times[i], state);
                    for (int axis = 0; axis < 3; ++axis)
                        if (state.positionKm[axis] != expected[i].positionKm[axis])
                            ++mismatches;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(mismatches.load(), 0);
    }
}
