// Targets: the default set of 40 options objects written and read back as a version-33
// options-list stream at 10,000 round trips a second or more, as value-list text at 200 or more;
// storing a 30-layer situation as the defaults and applying them back (transitions off) at
// 5,000 a second or more; one frame of 1,000 fading agents in under 0.1 ms.

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TAgentList.h"
#include "layers/agents/TFadingBoolean.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLHList.h"
#include "layers/options/TOptionsList.h"
#include "layers/options/UOptions.h"
#include "layers/tests/TestLayers.h"
#include "math/TTimer.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace layer_test;

namespace {

using Magnitudes = KindOptions<TMagnitudeOptions>;

constexpr FourCharCode ClassOf(std::size_t i)
{
    return FourCC("Bn00") + FourCharCode(i / 10 * 256 + i % 10);
}

template <std::size_t... I> void RegisterClasses(std::index_sequence<I...>)
{
    (Magnitudes::Register<ClassOf(I)>(), ...);
}

class BenchSituation : public LayerSituation
{
public:
    ~BenchSituation() override
    {
        agents.DeleteAllAgents();
        for (TLayer* layer : layers)
            delete layer;
    }
    TAgentList& GetAgents() override { return agents; }
    int32_t CountLayers() const override { return int32_t(layers.size()); }
    TLayer* GetLayerAt(int32_t index) const override
    {
        return index >= 1 && index <= CountLayers() ? layers[std::size_t(index - 1)] : nullptr;
    }
    void AppendLayer(TLayer* layer) override { layers.push_back(layer); }
    LayerScene* GetLayerScene() override { return nullptr; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, const LStr255&, const LStr255&) override {}
    void ApplyValuesUndoableByIds(std::unique_ptr<TValueList>, int16_t, int16_t) override {}
    void BroadcastChange(bool) override {}
    void SetModified(bool) override {}
    void StoreSituationOptionsAsDefault() override {}
    void ApplyDefaultSituationOptions() override {}

    TAgentList agents;
    std::vector<TLayer*> layers;
};

// Forty handlers of magnitude options (one of them stands for the situation's pair), each with
// a class id of its own, in a private program layout.
struct DefaultSet {
    DefaultSet()
    {
        const std::string root = std::filesystem::temp_directory_path() / "nc-bench-layers";
        std::filesystem::create_directories(root + "/program/Data");
        std::filesystem::create_directories(root + "/home");
        setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
        RecordProgramFolderPath((root + "/program/nocturo").c_str());
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        LocateDataFolder();
        for (int32_t i = 0; i < 40; ++i) {
            const FourCharCode id = ClassOf(std::size_t(i));
            names.push_back("Layer" + std::to_string(i));
            auto* handler = new Handler(1000 + i, 1000 + i, id, names.back().c_str());
            handlers.AddHandler(handler);
        }
        RegisterClasses(std::make_index_sequence<40>());
        TLHList::SetProgramList(&handlers);
        manager = std::make_unique<UOptions>(handlers);
        handlers.MakeLayers(&situation);
        while (situation.layers.size() > 30) {
            delete situation.layers.back();
            situation.layers.pop_back();
        }
    }

    class Handler : public TestHandler
    {
    public:
        Handler(int32_t id, int32_t drawOrder, FourCharCode classID, const char* name)
            : TestHandler(id, drawOrder, nullptr, name), mClassID(classID)
        {
            auto* defaults = new Magnitudes(classID, id, 3000, name);
            auto* saved = new Magnitudes(classID, id, 3000, name);
            defaults->SetDefaults();
            saved->SetDefaults();
            SetOptionsPair(defaults, saved);
        }
        TLayer* MakeLayer(LayerSituation* situation) override
        {
            auto* options = new Magnitudes(mClassID, mID, 3000, "");
            options->SetNameAndNumber(mID, GetDefaultOptions()->GetName());
            options->SetDefaults();
            return new TestLayer(situation, this, options, 0, false);
        }

    private:
        FourCharCode mClassID;
    };

    std::vector<std::string> names;
    TLHList handlers;
    std::unique_ptr<UOptions> manager;
    BenchSituation situation;
};

DefaultSet& Set()
{
    static DefaultSet* set = new DefaultSet;
    return *set;
}

void BM_DefaultSetSnapshotStream(benchmark::State& state)
{
    DefaultSet& set = Set();
    TFastHandleStream stream(64 * 1024);
    StSmoothTransitionsOff off;
    for (auto _ : state) {
        stream.SetLength(0);
        set.manager->WriteDefaultsToStream(stream, 33);
        stream.SetMarker(0, streamFrom_Start);
        set.manager->GetDefaultOptions().ReadStream(stream, 33, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DefaultSetSnapshotStream);

void BM_DefaultSetValueListText(benchmark::State& state)
{
    DefaultSet& set = Set();
    for (auto _ : state) {
        TValueList written;
        set.manager->WriteDefaultsToValueList(written);
        TFastHandleStream text(64 * 1024);
        written.Write(text, kValueListWords, 7);
        text.SetMarker(0, streamFrom_Start);
        TValueList read(text, false, nullptr, true);
        set.manager->ReadDefaultsFromValueList(read);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DefaultSetValueListText);

void BM_StoreAndApplySituation(benchmark::State& state)
{
    DefaultSet& set = Set();
    SetSmoothTransitions(false);
    for (auto _ : state) {
        set.manager->StoreSituationAsDefaults(&set.situation);
        set.manager->ApplyDefaultsToSituation(&set.situation, false);
    }
    SetSmoothTransitions(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreAndApplySituation);

// Fades that never end within the run: 100 s, stepped at a frozen clock.
double gNow = 0.0;
double Frozen()
{
    return gNow;
}

void BM_StepThousandFadingAgents(benchmark::State& state)
{
    SetMicrosecondClock(Frozen);
    SetSmoothTransitions(true);
    BenchSituation situation;
    std::vector<TFadingBoolean> switches(1000);
    for (TFadingBoolean& fading : switches) {
        fading.SetFadeTime(100.0);
        fading.Set(true, &situation, nullptr);
    }
    for (auto _ : state) {
        gNow += 1000.0;
        situation.agents.StepAgents();
    }
    benchmark::DoNotOptimize(switches.front().GetLevel());
    situation.agents.DeleteAllAgents();
    SetMicrosecondClock(nullptr);
}
BENCHMARK(BM_StepThousandFadingAgents);

} // namespace
