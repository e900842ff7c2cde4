// Speed of the orbit arithmetic on one core. Targets: the elliptic solver at least 5 million
// solutions per second over e in [0, 0.99]; the open-orbit solver at least 2 million per second
// over e in [1, 1.01]; a full step of a simple element set (elements, mean longitude, anomaly,
// solution, orbit matrix) for 100,000 bodies at least 2 million bodies per second; FindByID in a
// tree of 10,000 bodies at least 10,000 lookups per second.

#include "bodies/catalogue/TFamilyObject.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

struct AnomalyCase {
    double meanAnomaly;
    double eccentricity;
};

std::vector<AnomalyCase> RandomCases(double eLow, double eHigh, double mLow, double mHigh)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> e(eLow, eHigh);
    std::uniform_real_distribution<double> m(mLow, mHigh);
    std::vector<AnomalyCase> cases(4096);
    for (AnomalyCase& c : cases)
        c = {m(random), e(random)};
    return cases;
}

void BM_EllipticSolver(benchmark::State& state)
{
    const std::vector<AnomalyCase> cases = RandomCases(0.0, 0.99, -3.14159, 3.14159);
    size_t index = 0;
    for (auto _ : state) {
        const AnomalyCase& c = cases[index++ & 4095];
        benchmark::DoNotOptimize(SolveEllipticKepler(c.meanAnomaly, c.eccentricity));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_EllipticSolver);

void BM_OpenOrbitSolver(benchmark::State& state)
{
    // Anomaly quantities of q = 1 AU up to about three years from perihelion.
    const std::vector<AnomalyCase> cases = RandomCases(1.0, 1.01, -40.0, 40.0);
    size_t index = 0;
    for (auto _ : state) {
        const AnomalyCase& c = cases[index++ & 4095];
        benchmark::DoNotOptimize(NearParabolicTrueAnomaly(c.meanAnomaly, c.eccentricity));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_OpenOrbitSolver);

void BM_SimpleSetStep(benchmark::State& state)
{
    constexpr int kBodies = 100000;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TSimpleSingleStageElements> bodies;
    bodies.reserve(kBodies);
    for (int k = 0; k < kBodies; ++k) {
        const double e = 0.3 * unit(random);
        bodies.emplace_back(e, 1.0 + 3.0 * unit(random), 360.0 * unit(random),
                            360.0 * unit(random), 30.0 * unit(random),
                            2451545.0 + 3000.0 * unit(random), 1.0);
    }
    double t = 0.2;
    for (auto _ : state) {
        for (TSimpleSingleStageElements& elements : bodies) {
            TOrbitalElementsRecord record;
            elements.GetElementsAt(record, t);
            record.L = elements.GetMeanLongitudeAt(t);
            const double anomaly = elements.GetMeanAnomalyAt(record, t);
            const TPolar inPlane = EllipticOrbitPosition(anomaly, record.e, record.a);
            TMatrix orbit;
            elements.GetOrbitMatrix(orbit, record, t);
            TCartesian position;
            position.SetRotated(orbit, TCartesian(inPlane));
            benchmark::DoNotOptimize(position);
        }
        t += 1e-4;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBodies);
}
BENCHMARK(BM_SimpleSetStep)->Unit(benchmark::kMillisecond);

void BM_FindByID(benchmark::State& state)
{
    // A Sun with 100 planets of 99 moons each: 10,000 bodies.
    auto sun = std::make_unique<TFamilyObject>(1, 0, 0);
    int32_t id = 2;
    for (int planet = 0; planet < 100; ++planet) {
        auto* body = new TFamilyObject(id++, 1, 0);
        body->SetParent(sun.get());
        for (int moon = 0; moon < 99; ++moon)
            (new TFamilyObject(id++, body->GetIdentifier(), 0))->SetParent(body);
    }
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> pick(1, id - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(sun->FindByID(pick(random)));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FindByID);

} // namespace
