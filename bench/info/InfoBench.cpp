// Targets on one core: the rows and values of 20 chosen fields of a selection (FormatInfoField,
// then GetInfoFieldValue of each row) in at most 200 us; a 10 KB description read from the data
// folder in at most 0.2 ms.

#include "astro/TLocalizer.h"
#include "astro/location/TInfoAtom.h"
#include "cmake/TestPaths.h"
#include "foundation/files/NamedTextFiles.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "selection/info/InfoFields.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BenchSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { return mLocalizer; }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return mOrder; }
    LayerScene* GetSelectionScene() const override { return nullptr; }

private:
    TLocalizer mLocalizer{nullptr};
    std::vector<TLayer*> mOrder;
};

// Sirius with a name, magnitude and diameter; rise and set are not computed (no scene).
class BenchStar : public TSelection
{
public:
    BenchStar() : TSelection(0, 0, 9500)
    {
        const LStr255 name("Sirius");
        SetName(&name);
    }
    TSelection* Clone() const override { return new BenchStar(); }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override
    {
        out = TCartesian(TPolar(1.7677953, -0.2917512, 1.0));
    }
    double GetMagnitude(SelectionSituation*) const override { return -1.46; }
    float GetApparentDiameter(SelectionSituation*) const override { return 2.9e-8f; }
    bool HasDescription(SelectionSituation*) override { return false; }
};

void OpenResources()
{
    static const bool opened = [] {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            std::abort();
        InstallInfoFieldServices();
        return true;
    }();
    (void)opened;
}

void BM_TwentyFieldsRowsAndValues(benchmark::State& state)
{
    OpenResources();
    BenchStar star;
    BenchSituation situation;
    const uint16_t fields[20] = {100, 135, 140, 511, 510, 512, 620, 621, 630, 631,
                                 2705, 2910, 740, 741, 850, 851, 203, 205, 200, 210};
    TArray<TInfoAtom*> rows;
    for (auto _ : state) {
        for (uint16_t id : fields)
            star.FormatInfoField(id, &situation, rows);
        for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
            LStr255 text;
            rows[i]->GetValueText(text);
            benchmark::DoNotOptimize(text.Length());
        }
        DeleteInfoAtoms(rows);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 20);
}
BENCHMARK(BM_TwentyFieldsRowsAndValues)->Unit(benchmark::kMicrosecond);

void BM_ReadATenKilobyteDescription(benchmark::State& state)
{
    OpenResources();
    static const bool made = [] {
        const fs::path root = fs::temp_directory_path() / "nocturo-bench-info";
        fs::remove_all(root);
        fs::create_directories(root / "program/Data/Descriptions/English");
        std::ofstream file(root / "program/Data/Descriptions/English/Sirius.txt", std::ios::binary);
        for (int i = 0; i < 10240; ++i)
            file << char(i % 61 == 60 ? '\n' : 'a' + i % 26);
        file.close();
        fs::create_directories(root / "share/Nocturo");
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
        RecordProgramFolderPath((root / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        return LocateDataFolder();
    }();
    if (!made) {
        state.SkipWithError("no data folder");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<char16_t[]> text;
        int32_t length = 0;
        ReadWideTextFile(LStr255("Sirius"), text, length, false);
        if (length != 10240)
            state.SkipWithError("the description was not read whole");
        benchmark::DoNotOptimize(text.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 10240);
}
BENCHMARK(BM_ReadATenKilobyteDescription)->Unit(benchmark::kMicrosecond);

} // namespace
