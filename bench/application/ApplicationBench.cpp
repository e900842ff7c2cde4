// The application's hot paths. GetCommandStatus over every row of the application's status
// table, with fake managers, should answer at least 2 million queries a second on one core (the
// menus ask after every event); CreateObjectByClassID of the last-registered id with every
// current registration at least 5 million lookups a second; a DDE execute checked and answered
// in-process in under 20 microseconds.

#include "app/ClassRegistration.h"
#include "app/DDEService.h"
#include "app/TXApplication.h"
#include "app/editions/TFalconPlusProduct.h"
#include "framework/product/TProduct.h"
#include "framework/resources/ClassRegistry.h"
#include "framework/shell/WinMain.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

bool RunApplication()
{
    return false;
}

namespace {

TProduct* MakeProduct()
{
    return new TFalconPlusProduct(false);
}

TXApplication& Application()
{
    static TXApplication* const application = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        SetProductMaker(&MakeProduct);
        GetProduct(true);
        RegisterProgramStrings();
        auto* made = new TXApplication();
        made->SetStartingUp(false);
        made->SetState(LApplication::kRunning);
        SApplicationNeighbours& n = made->Neighbours();
        n.pluginStatus = [](int32_t, bool& enabled, bool&, uint16_t&, unsigned char*) { enabled = false; };
        n.defaultOptionsStatus = [](int32_t, bool& enabled, bool&, uint16_t&, unsigned char*) { enabled = false; };
        n.anySituation = [] { return false; };
        n.openURL = [](const std::string&) {};
        return made;
    }();
    return *application;
}

void BM_CommandStatusOverTheTable(benchmark::State& state)
{
    TXApplication& application = Application();
    std::vector<CommandT> commands = {102, 103, 108, 110, 127, 128, 4007, 4016, 4017, 4018, 4019, 4055,
                                      4081, 4493, 4494, 4518, 4520, 4521, 4530, 4550, 4804, 4820, 5003,
                                      5004, 5813, 5902, 5909, 6012, 6125, 7010, 8003, 8030, 8050, 8110, 9003};
    for (CommandT c = 4805; c <= 4809; ++c)
        commands.push_back(c);
    for (CommandT c = 5809; c <= 5812; ++c)
        commands.push_back(c);
    for (CommandT c = 6151; c <= 6160; ++c)
        commands.push_back(c);
    unsigned char name[256] = {};
    for (auto _ : state) {
        for (CommandT command : commands) {
            bool enabled = false;
            bool usesMark = false;
            uint16_t mark = 0;
            application.GetCommandStatus(command, enabled, usesMark, mark, name);
            benchmark::DoNotOptimize(enabled);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(commands.size()));
}
BENCHMARK(BM_CommandStatusOverTheTable);

void* Counting(LStream*)
{
    static int made = 0;
    return &++made;
}

void BM_LookUpTheLastRegisteredClass(benchmark::State& state)
{
    RegisterClasses();
    RegisterClassID(FourCC("zLst"), kClassFamilySelection, Counting);
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateObjectByClassID(FourCC("zLst"), kClassFamilySelection, nullptr));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_LookUpTheLastRegisteredClass);

void BM_DDEExecuteCheckedAndAnswered(benchmark::State& state)
{
    Application();
    const std::string path = "/tmp/nocturo-bench-M31.NCF";
    std::ofstream(path) << "document";
    const std::string command = "Open(\"" + path + "\")";
    HSZ topic = DdeCreateStringHandleA(gDDEInstance, "System", 0);
    HDDEDATA data = DdeCreateDataHandle(gDDEInstance, command.c_str(), DWORD(command.size() + 1), 0, nullptr, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DDECallback(XTYP_EXECUTE, 0, nullptr, topic, nullptr, data, 0, 0));
        RunPendingDDECommands(); // no documents installed: the open makes nothing
    }
    DdeFreeDataHandle(data);
    DdeFreeStringHandle(gDDEInstance, topic);
}
BENCHMARK(BM_DDEExecuteCheckedAndAnswered)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
