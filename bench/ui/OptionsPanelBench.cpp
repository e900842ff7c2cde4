// The options panel on one core: filling it for a situation of 40 options objects (three rows
// each: the options' own row and two setting rows, spread over four groups), drawing one option
// row with its check box, name, labels check and brightness slider, and the caption frame's width.
// The fill reports how many layouts of its rows it made (one, at the thaw).

#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "layers/agents/TAgentList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/framework/TLayer.h"
#include "layers/options/TLabelOptions.h"
#include "ui/browser/BrowserRowDrawing.h"
#include "ui/options/TOptionItem.h"
#include "ui/options/TOptionObjectItem.h"
#include "ui/options/TOptionsBrowser.h"
#include "ui/options/TOptionsPanel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace panetest;

namespace {

void OpenResources()
{
    static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    (void)opened;
}

class BenchRow : public OptionSettingRow
{
public:
    explicit BenchRow(int n) : mLabel(int32_t(n)) {}
    void GetLabel(LStr255& outLabel) const override { outLabel = mLabel; }
    bool IsContainer() const override { return false; }
    int32_t GetChildBranch() const override { return 0; }
    int32_t GetSortRank() const override { return 8000; }
    bool IsEnabled() const override { return true; }
    bool GetCheck() const override { return true; }
    void SetCheck(bool) override {}
    bool HasSettingsPanel() const override { return false; }
    int16_t GetSettingsPanelID() const override { return 0x7FFF; }
    void OpenSettingsPanel() override {}
    bool HasLabelsCheck() const override { return false; }
    bool HasBrightness() const override { return false; }

private:
    LStr255 mLabel;
};

class BenchOptions : public TLabelOptions
{
public:
    explicit BenchOptions(int32_t group) : TLabelOptions(group) {}
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID, void* parent) override
    {
        if (groupID != GetMenuGroup())
            return;
        if (LListener* row = browser.AddOptionRow(groupID, situation, this, 8000, parent))
            AddListener(row);
        browser.AddSettingRow(std::make_unique<BenchRow>(groupID + 1), parent);
        browser.AddSettingRow(std::make_unique<BenchRow>(groupID + 2), parent);
    }
};

class BenchLayer : public TLayer
{
public:
    BenchLayer(LayerSituation* situation, TOptions* options) : TLayer(situation, nullptr) { mOptions = options; }
    void Draw(LayerScene*, const TRect32&, bool) override {}
};

class BenchSituation : public LayerSituation
{
public:
    ~BenchSituation() override
    {
        for (TLayer* layer : layers)
            delete layer;
    }
    TAgentList& GetAgents() override { return agents; }
    int32_t CountLayers() const override { return int32_t(layers.size()); }
    TLayer* GetLayerAt(int32_t index) const override { return layers[size_t(index - 1)]; }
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

void MakeSituation(BenchSituation& situation)
{
    const int32_t groups[] = {1000, 2000, 3000, 4000};
    for (int i = 0; i < 40; ++i) {
        auto* options = new BenchOptions(groups[i % 4]);
        options->SetDefaults();
        situation.AppendLayer(new BenchLayer(&situation, options));
    }
}

// An options browser that counts its layouts: the image-size updates that are not held back by
// frozen updates.
class CountingBrowser : public TOptionsBrowser
{
public:
    using TOptionsBrowser::TOptionsBrowser;
    void UpdateImageSize(bool refreshHeader) override
    {
        if (!AreUpdatesFrozen())
            ++layouts;
        TOptionsBrowser::UpdateImageSize(refreshHeader);
    }
    int layouts = 0;
};

// A panel of the layout's form with its options browser inside.
TOptionsPanel* MakePanel(TestRootView& root)
{
    StreamWriter panelRecord;
    panelRecord.PaneRecord(FourCC("Opti"), 300, 600, 0, 0, 0).ViewRecord(300, 600);
    LDataStream panelStream(panelRecord.bytes().data(), int32_t(panelRecord.bytes().size()));
    auto* panel = new TOptionsPanel(&panelStream);
    panel->PutInside(&root);
    StreamWriter browserRecord;
    browserRecord.PaneRecord(FourCC("DatB"), 300, 600, 0, 0, 0).ViewRecord(300, 600).Put8(0);
    LDataStream browserStream(browserRecord.bytes().data(), int32_t(browserRecord.bytes().size()));
    auto* browser = new CountingBrowser(&browserStream);
    browser->PutInside(panel);
    browser->CompleteCreation();
    return panel;
}

void FillThePanelForFortyOptions(benchmark::State& state)
{
    OpenResources();
    TestRootView root(300, 600);
    BenchSituation situation;
    MakeSituation(situation);
    int layouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TOptionsPanel* panel = MakePanel(root);
        auto* browser = dynamic_cast<CountingBrowser*>(panel->FindPaneByID(FourCC("DatB")));
        browser->layouts = 0;
        state.ResumeTiming();
        panel->Fill(&situation);
        state.PauseTiming();
        layouts = browser->layouts;
        delete panel;
        state.ResumeTiming();
    }
    // The rows are laid out once, when the filled browser thaws.
    state.counters["layouts"] = layouts;
}
BENCHMARK(FillThePanelForFortyOptions)->Unit(benchmark::kMillisecond);

void DrawOneOptionRow(benchmark::State& state)
{
    OpenResources();
    TestRootView root(300, 600);
    BenchSituation situation;
    MakeSituation(situation);
    TOptionsPanel* panel = MakePanel(root);
    panel->Fill(&situation);
    auto* browser = dynamic_cast<TOptionsBrowser*>(panel->GetBrowser());
    auto* options = situation.layers[0]->GetOptions();
    auto* row = new TOptionObjectItem(1000, &situation, options, 8000, true, true);
    browser->AddRow(row, browser->GetRows()[1]);
    const TRect16 rect{40, 0, 60, 300};
    for (auto _ : state)
        browser->DrawRow(row, rect, 1);
    state.SetItemsProcessed(state.iterations());
    delete panel;
}
BENCHMARK(DrawOneOptionRow);

void CaptionFrameWidth(benchmark::State& state)
{
    OpenResources();
    const LStr255 caption("Show on the chart");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCaptionFrameWidth(caption, 0, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CaptionFrameWidth);

} // namespace
