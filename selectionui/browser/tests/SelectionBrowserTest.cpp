// The selection browser made from its test view in a document window over a real situation, with
// rows of objects whose positions and values the test fixes: the cells and their caches, the
// check marks and the row's own removal, the order of every kind of column, the time and place
// notes with their 0.33 s stopwatch, the frame flush, and the tab-separated export.

#include "selectionui/browser/TSelectionBrowser.h"
#include "selectionui/browser/TSelectionItem.h"
#include "selectionui/browser/TSelectionItemComparator.h"

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "foundation/files/FileSpecs.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/LControl.h"
#include "platform/powerplant/LException.h"
#include "layers/selection/tests/SelectionTestSupport.h"
#include "layers/tests/LayerFakes.h"
#include "math/TTimer.h"
#include "selectionui/ClassRegistration.h"
#include "skyview/scene/tests/SceneTestSupport.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TColumnInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace selection_columns;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// An object whose horizon and equatorial positions and values the test sets.
class SkyObject : public selection_test::PlainSelection {
public:
    SkyObject(const char* name, int identity) : mIdentity(identity)
    {
        const LStr255 text(name);
        SetName(&text);
    }
    TSelection* Clone() const override { return new SkyObject(*this); }
    bool IsEqual(const TSelection& other) const override
    {
        const auto* same = dynamic_cast<const SkyObject*>(&other);
        return same != nullptr && same->mIdentity == mIdentity;
    }
    bool GetPosition(SelectionSituation*, int32_t frame, TPolar& out) const override
    {
        out = frame == 1 ? horizon : equatorial;
        return true;
    }
    double GetMagnitude(SelectionSituation*) const override { return magnitude; }
    float GetApparentDiameter(SelectionSituation*) const override { return float(size); }
    double GetDistance(SelectionSituation*) const override { return distance; }
    void GetInfoFieldValue(int32_t field, SelectionSituation*, LString& out, TInfoAtom*) const override
    {
        out.AssignCString(field == 2705 ? magnitudeText.c_str() : "");
    }

    bool HasDescription(SelectionSituation*) override { return !description.empty(); }
    void GetDescriptionTextC(SelectionSituation*, const char*& outText, int32_t& outLength) override
    {
        ++descriptionFetches;
        outText = description.c_str();
        outLength = int32_t(description.size());
    }

    TPolar horizon{0.0, 20.0 * kDegree, 1.0};
    std::string description;
    int descriptionFetches = 0;
    TPolar equatorial{1.0, 0.2, 1.0};
    double magnitude = 1.0;
    double size = -999.0;
    double distance = -1.0;
    std::string magnitudeText = "1.00";

private:
    SkyObject(const SkyObject& other) = default;
    int mIdentity;
};

std::string CellText(TSelectionItem& row, uint32_t column)
{
    LStr255 text;
    int16_t font = 0;
    int16_t truncation = 0;
    int16_t justification = 0;
    TRect16 rect{};
    row.GetCellText(column, text, font, truncation, rect, justification);
    return text.ToStdString();
}

class SelectionBrowser : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file first";
        static const bool registered = [] {
            RegisterFrameworkControlClasses();
            RegisterUIClasses();
            RegisterSelectionUIClasses();
            return true;
        }();
        (void)registered;
        SetSelectionBrowserLiveUpdate(true);
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(CreatePanesFromResource(2989, window, nullptr), nullptr);
        browser = dynamic_cast<TSelectionBrowser*>(window->FindPaneByID(FourCC("DatB")));
        ASSERT_NE(browser, nullptr);
        window->Show();
        windowtest::Drain();
        browser->SetSituation(world.situation.get());
        AddColumn(kName, "Name");
        AddColumn(kSelected, "Sel");
        AddColumn(kMagnitude, "Mag");
    }
    void TearDown() override
    {
        delete window;
        SetMicrosecondClock(nullptr);
        SetSelectionBrowserLiveUpdate(true);
    }
    void AddColumn(uint32_t id, const char* title, bool shown = true)
    {
        browser->AddColumn(new TColumnInfo(id, LStr255(title), LStr255(title), 10, 300, 60, true, 0, false, false, shown),
                           true);
    }
    SkyObject* Add(const char* name, int identity, TDataBrowserItem* parent = nullptr)
    {
        auto* object = new SkyObject(name, identity);
        auto* row = new TSelectionItem(object, true, true);
        browser->AddRow(row, parent);
        rows.push_back(row);
        return object;
    }
    // A change of the situation's time: its change counter moves.
    void MoveTime()
    {
        TFlowingTime& time = world.situation->GetCurrentTime();
        time.SetJulianDate(time.GetJulianDate() + 1.0 / 24.0);
        TMessage changing(msg_TimeChanging);
        world.situation->ListenToMessage(changing);
    }
    std::vector<std::string> Order()
    {
        std::vector<std::string> names;
        browser->SortIfPending();
        for (ArrayIndexT i = 1; i <= browser->GetRows().GetCount(); ++i) {
            LStr255 name;
            static_cast<TSelectionItem*>(browser->GetRows()[i])->GetName(name);
            names.push_back(name.ToStdString());
        }
        return names;
    }

    layer_test::StProgramResources resources;
    scene_test::StSceneWorld world;
    LWindow* window = nullptr;
    TSelectionBrowser* browser = nullptr;
    std::vector<TSelectionItem*> rows;
};

double sNowMicroseconds = 0.0;
double SteppedClock() { return sNowMicroseconds; }

} // namespace

TEST_F(SelectionBrowser, CellsShowTheObjectAndFollowTheSituationsChangeCounter)
{
    SkyObject* vega = Add("Vega", 1);
    TSelectionItem& row = *rows[0];
    ASSERT_EQ(row.GetSituation(), world.situation.get());
    // A fresh situation's counter may still be 0: the caches fill all the same.
    EXPECT_FALSE(CellText(row, kAltitude).empty());
    EXPECT_EQ(CellText(row, kMagnitude), "1.00");
    EXPECT_EQ(CellText(row, kAzimuth), "360\xB0") << "horizon longitude 0 is azimuth 360";
    EXPECT_EQ(CellText(row, kSize), "") << "no size (-999)";
    EXPECT_EQ(CellText(row, kSemiMajorAxis), "") << "a plain row has no orbit column";
    EXPECT_FALSE(CellText(row, kRightAscension).empty());

    // Until the counter moves the cached texts stand, whatever the object now says.
    const std::string altitude = CellText(row, kAltitude);
    vega->magnitudeText = "2.50";
    vega->horizon.latitude = 40.0 * kDegree;
    EXPECT_EQ(CellText(row, kMagnitude), "1.00");
    EXPECT_EQ(CellText(row, kAltitude), altitude);
    EXPECT_FALSE(row.HasCellChanged(kAltitude));
    MoveTime();
    EXPECT_TRUE(row.HasCellChanged(kAltitude));
    EXPECT_NE(CellText(row, kAltitude), altitude);
    EXPECT_EQ(CellText(row, kMagnitude), "2.50");
    EXPECT_FALSE(row.HasCellChanged(kMagnitude)) << "not one of the columns redrawn by change";

    // Below the horizon near the surface: the name and the horizon cells are dimmed.
    vega->horizon.latitude = -5.0 * kDegree;
    MoveTime();
    const struct {
        uint32_t column;
        bool dimmed;
    } cells[] = {{kName, true}, {kAltitude, true}, {kAzimuth, true}, {kType, false}, {kMagnitude, false}};
    for (const auto& c : cells) {
        CellText(row, c.column);
        EXPECT_EQ(row.WasLastCellDimmed(), c.dimmed) << c.column;
    }

    // Which cells the row has.
    const struct {
        uint32_t column;
        bool has;
    } has[] = {{kCelestialPaths, false}, {kLocalPaths, false}, {kOrbit, false}, {kSemiMajorAxis, false},
               {kSelected, true},        {kLogCount, true},    {kName, true},   {kInfo, false}};
    for (const auto& c : has)
        EXPECT_EQ(row.HasCell(c.column), c.has) << c.column;

    // A row in no selection browser has no situation: no horizon values, no check box.
    TSelectionItem loose(new SkyObject("Deneb", 2), true, false);
    EXPECT_EQ(CellText(loose, kAltitude), "");
    EXPECT_FALSE(loose.HasCell(kSelected));
    CellText(loose, kName);
    EXPECT_FALSE(loose.WasLastCellDimmed());
}

TEST_F(SelectionBrowser, TheCheckMarksSelectOnTheSkyAndMarkTheRowOnce)
{
    Add("Vega", 1);
    Add("Deneb", 2);
    Add("Altair", 3);
    rows[0]->SetCellCheck(kSelected, true);
    rows[1]->SetCellCheck(kSelected, true);
    EXPECT_TRUE(rows[0]->GetCellCheck(kSelected)) << "ticking adds without clearing the others";
    EXPECT_TRUE(rows[1]->GetCellCheck(kSelected));
    EXPECT_FALSE(rows[2]->GetCellCheck(kSelected));
    rows[0]->SetCellCheck(kSelected, false);
    EXPECT_FALSE(rows[0]->GetCellCheck(kSelected));
    EXPECT_TRUE(rows[1]->GetCellCheck(kSelected)) << "unticking takes out only this object";

    selection_test::MessageLog log;
    browser->AddListener(&log);
    rows[2]->SetCellCheck(kOwnMark, false);
    EXPECT_TRUE(log.codes.empty()) << "its own value: no message";
    rows[2]->SetCellCheck(kOwnMark, true);
    rows[2]->EnableOwnMark(false);
    rows[2]->SetCellCheck(kOwnMark, false);
    EXPECT_EQ(log.codes, std::vector<MessageT>{kSelectionItemMessage});
    EXPECT_TRUE(rows[2]->GetCellCheck(kOwnMark));
}

TEST_F(SelectionBrowser, ARowWhoseObjectGoesLeavesAndTheOtherRowOfThatObjectStays)
{
    Add("Vega", 1);
    auto* borrowed = new SkyObject("Vega", 1);
    browser->AddRow(new TSelectionItem(borrowed, false, true), nullptr);
    ASSERT_EQ(browser->GetRows().GetCount(), 2u);
    EXPECT_TRUE(rows[0]->Matches(browser->GetRows()[2])) << "two objects, one star";
    delete borrowed; // its 10400 takes its own row out
    ASSERT_EQ(browser->GetRows().GetCount(), 1u);
    EXPECT_EQ(browser->GetRows()[1], rows[0]);
}

TEST_F(SelectionBrowser, RowsSortByEveryKindOfColumnWithMissingValuesInTheirPlace)
{
    for (uint32_t column : {kSize, kDistance, kAltitude, kAzimuth})
        AddColumn(column, "Value", false);
    SkyObject* bright = Add("Star 10", 1);
    SkyObject* faint = Add("Star 9", 2);
    SkyObject* none = Add("Star 100", 3);
    bright->magnitude = -1.5;
    faint->magnitude = 4.0;
    none->magnitude = kNoMagnitude;
    bright->size = 0.01;
    faint->size = 0.001;
    none->size = -999.0;
    bright->distance = 8.6;
    faint->distance = std::numeric_limits<double>::quiet_NaN(); // a body off its elements
    none->distance = 30.0;
    bright->horizon.latitude = 10.0 * kDegree;
    faint->horizon.latitude = 50.0 * kDegree;
    none->horizon.latitude = -20.0 * kDegree;
    bright->horizon.longitude = 1.0;
    faint->horizon.longitude = 2.0;
    none->horizon.longitude = 3.0;

    const struct {
        uint32_t column;
        std::vector<std::string> order;
    } cases[] = {
        {kName, {"Star 9", "Star 10", "Star 100"}},      // numbers by value
        {kMagnitude, {"Star 10", "Star 9", "Star 100"}}, // no magnitude last
        {kSize, {"Star 100", "Star 9", "Star 10"}},      // no size first
        {kDistance, {"Star 9", "Star 10", "Star 100"}},  // NaN as no distance: first
        {kAltitude, {"Star 9", "Star 10", "Star 100"}},  // highest first
        {kAzimuth, {"Star 10", "Star 9", "Star 100"}},   // largest shown azimuth first
    };
    for (const auto& c : cases) {
        browser->SetSortColumn(c.column);
        EXPECT_EQ(Order(), c.order) << c.column;
    }
    browser->SetSortDescending(true);
    browser->SetSortColumn(kMagnitude);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Star 100", "Star 9", "Star 10"}));

    // Ties fall to the rows' identity: never 0 between two rows, 0 with itself.
    TSelectionItemComparator comparator;
    comparator.SetBrowser(browser);
    TDataBrowserItem* a = rows[0];
    TDataBrowserItem* b = rows[1];
    browser->SetSortColumn(kType);
    EXPECT_NE(comparator.Compare(&a, &b, 0, 0), 0);
    EXPECT_EQ(comparator.Compare(&a, &b, 0, 0), -comparator.Compare(&b, &a, 0, 0));
    EXPECT_EQ(comparator.Compare(&a, &a, 0, 0), 0);

    // Keys: by name the short form matches; a column without a key rule matches every row.
    browser->SetSortDescending(false);
    browser->SetSortColumn(kName);
    const LStr255 key("STAR 9");
    EXPECT_EQ(comparator.CompareToKey(&b, 0, &key), 0);
    EXPECT_NE(comparator.CompareToKey(&a, 0, &key), 0);
    browser->SetSortColumn(kMagnitude);
    EXPECT_EQ(comparator.CompareToKey(&a, 0, &key), 0);
}

namespace {
// A row that stands for a group: it keeps out of sorting.
class GroupRow : public TSelectionItem {
public:
    explicit GroupRow(const char* name) : TSelectionItem(new SkyObject(name, 99), true, true) {}
    bool IsSortExempt() const override { return true; }
};
} // namespace

TEST_F(SelectionBrowser, GroupRowsSortLastAscendingAndFirstDescendingExceptByNameAndAltitude)
{
    auto* group = new GroupRow("Comets");
    browser->AddRow(group, nullptr);
    Add("Zeta", 1)->magnitude = 3.0;
    Add("Alpha", 2)->magnitude = 2.0;
    EXPECT_FALSE(group->HasCell(kSelected)) << "a group has no check box";
    browser->SetSortColumn(kMagnitude);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Alpha", "Zeta", "Comets"}));
    browser->SetSortDescending(true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Comets", "Zeta", "Alpha"}));
    browser->SetSortDescending(false);
    browser->SetSortColumn(kName);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Alpha", "Comets", "Zeta"}));
}

TEST(SelectionBrowserColumns, OnlyPicturesButtonsAndCheckMarksAreNoText)
{
    for (uint32_t column : {kCharacter, kContextPopup, kInfo, kLogCount, kSelected})
        EXPECT_FALSE(TSelectionBrowser::IsTextColumn(column)) << column;
    for (uint32_t column : {kName, kType, kOwnMark, kAltitude, kMagnitude, kSource, FourCC("Zzzz")})
        EXPECT_TRUE(TSelectionBrowser::IsTextColumn(column)) << column;
}

TEST_F(SelectionBrowser, TimeStepsMarkTheColumnsAtMostOnceIn033SecondsAndTheFrameFlushesThem)
{
    SetMicrosecondClock(&SteppedClock);
    sNowMicroseconds = 1e9;
    AddColumn(kAltitude, "Alt");
    Add("Vega", 1);
    browser->SetSortColumn(kMagnitude);
    TMessage place(9602); // never throttled: starts the stopwatch on the stepped clock
    browser->ListenToMessage(place);
    browser->FlushColumns();
    sNowMicroseconds += 0.34e6;

    TMessage step(9701);
    ASSERT_TRUE(browser->IsVisible());
    ASSERT_TRUE(browser->IsColumnShown(kAltitude));
    browser->ListenToMessage(step);
    EXPECT_TRUE(browser->AreColumnsPending()) << "accepted through AltA";
    EXPECT_TRUE(browser->IsResortPending()) << "the sort column is marked even unaccepted";
    browser->FlushColumns();
    EXPECT_FALSE(browser->AreColumnsPending());
    browser->SortIfPending();

    sNowMicroseconds += 0.1e6;
    browser->ListenToMessage(step);
    EXPECT_FALSE(browser->AreColumnsPending()) << "0.1 s after the last accepted note";
    EXPECT_TRUE(browser->IsResortPending());
    TMessage moved(9601);
    browser->ListenToMessage(moved);
    EXPECT_TRUE(browser->AreColumnsPending()) << "a move of the observer is never throttled";
    browser->FlushColumns();

    // Live update off: time steps only mark the re-sort; the refresh control brings the columns.
    SetSelectionBrowserLiveUpdate(false);
    sNowMicroseconds += 1e6;
    browser->ListenToMessage(step);
    EXPECT_FALSE(browser->AreColumnsPending());
    TMessage refresh(TSelectionBrowser::kRefreshControl);
    browser->ListenToMessage(refresh);
    EXPECT_TRUE(browser->AreColumnsPending());

    // A frame while hidden drops the pending redraw; the selected row goes on 10019 even then.
    browser->SelectRow(browser->GetRows()[1]);
    browser->Hide();
    TMessage frame(10022);
    browser->ListenToMessage(frame);
    EXPECT_FALSE(browser->AreColumnsPending());
    TMessage stopped(10019);
    browser->ListenToMessage(stopped);
    EXPECT_EQ(browser->GetSelectedRow(), nullptr);
}

TEST_F(SelectionBrowser, TheRefreshButtonOfTheWindowReachesTheBrowser)
{
    AddColumn(kAltitude, "Alt");
    browser->SetSortColumn(kAltitude);
    auto* button = dynamic_cast<LControl*>(window->FindPaneByID(TSelectionBrowser::kRefreshControl));
    ASSERT_NE(button, nullptr);
    button->BroadcastMessage(TSelectionBrowser::kRefreshControl, 0, button);
    EXPECT_TRUE(browser->AreColumnsPending());
    EXPECT_TRUE(browser->IsResortPending()) << "sorted by altitude";
}

namespace {
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST_F(SelectionBrowser, TheExportWritesTabbedLinesOfTheTopRowsAndReplacesTheFileWhole)
{
    SkyObject* vega = Add("Vega", 1);
    Add("Deneb", 2);
    Add("Child", 3, rows[0]); // children are not written
    vega->magnitudeText = std::string(300, 'x'); // cut to a cell's room
    browser->SetSortColumn(kName);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nc-selection-export";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "rows.txt";
    {
        std::ofstream old(file, std::ios::binary);
        old << std::string(5000, 'o'); // longer than the new text
    }
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpecAllowMissing(file.string().c_str(), spec), 0);
    browser->ExportText(spec);
    const std::string expected = "Name\tMag\t\r\nDeneb\t1.00\t\r\nVega\t" + std::string(255, 'x') + "\t\r\n";
    EXPECT_EQ(ReadFile(file), expected);

    // A file that cannot be written raises to the caller.
    FSSpec nowhere{};
    PathToFSSpecAllowMissing((folder / "missing" / "rows.txt").string().c_str(), nowhere);
    EXPECT_THROW(browser->ExportText(nowhere), LException);
    EXPECT_EQ(ReadFile(file), expected);
    std::filesystem::remove_all(folder);
}

TEST_F(SelectionBrowser, TheInfoButtonFetchesTheDescriptionOnceAndGrowsTheRow)
{
    SkyObject* vega = Add("Vega", 1);
    TSelectionItem& row = *rows[0];
    EXPECT_FALSE(row.HasCell(kInfo)) << "no description: no button";
    vega->description = std::string(400, 'd');
    ASSERT_TRUE(row.HasCell(kInfo));
    const TRect16 frame{0, 0, 300, 480};
    const int16_t plain = row.GetRowHeight(frame);
    const TRect16 cell{0, 0, 20, 16};
    row.ClickCell(kInfo, cell, TPoint16{5, 5}, 0);
    EXPECT_TRUE(row.IsDescriptionShown());
    EXPECT_GT(row.GetRowHeight(frame), plain);
    row.ClickCell(kInfo, cell, TPoint16{5, 5}, 0);
    EXPECT_EQ(row.GetRowHeight(frame), plain) << "collapsed";
    row.ClickCell(kInfo, cell, TPoint16{5, 5}, 0);
    EXPECT_EQ(vega->descriptionFetches, 1) << "fetched at the first expansion only";
}

namespace {
std::vector<std::string> sGraph;
std::string GraphName(const TSelection& object)
{
    LStr255 name;
    object.GetName(name, nullptr);
    return name.ToStdString();
}
} // namespace

TEST_F(SelectionBrowser, GraphPreviewTakesOutOnlyWhatTheRowPutIn)
{
    SelectionRowServices& services = GetSelectionRowServices();
    const SelectionRowServices saved = services;
    sGraph = {"Deneb"}; // graphed before the browser showed it
    services.graphContains = [](TSituation&, const TSelection& object) {
        return std::find(sGraph.begin(), sGraph.end(), GraphName(object)) != sGraph.end();
    };
    services.graphAdd = [](TSituation&, TSelection* copy) {
        sGraph.push_back(GraphName(*copy));
        delete copy;
    };
    services.graphRemove = [](TSituation&, const TSelection& object) {
        sGraph.erase(std::remove(sGraph.begin(), sGraph.end(), GraphName(object)), sGraph.end());
    };
    Add("Vega", 1);
    Add("Deneb", 2);
    browser->SetGraphPreview(true);
    browser->SelectRow(rows[0]);
    EXPECT_EQ(sGraph, (std::vector<std::string>{"Deneb", "Vega"}));
    browser->SelectRow(rows[1]); // Vega's row is deselected: Vega leaves the graph
    EXPECT_EQ(sGraph, std::vector<std::string>{"Deneb"});
    browser->SelectRow(nullptr);
    EXPECT_EQ(sGraph, std::vector<std::string>{"Deneb"}) << "Deneb was not this row's to take out";
    browser->SetGraphPreview(false);
    browser->SelectRow(rows[0]);
    EXPECT_EQ(sGraph, std::vector<std::string>{"Deneb"}) << "no preview: the graph stays";
    services = saved;
}

TEST_F(SelectionBrowser, TheNearSurfaceFlagFollowsTheObserversElevationWhileAltitudeIsShown)
{
    Add("Vega", 1);
    TLocation* location = world.situation->GetLocation();
    ASSERT_NE(location, nullptr);
    location->SetElevation(2000000.0, false);
    TMessage moved(9602);
    browser->ListenToMessage(moved);
    EXPECT_TRUE(browser->IsNearSurface()) << "no altitude column: the flag keeps its value";
    AddColumn(kAltitude, "Alt");
    browser->ListenToMessage(moved);
    EXPECT_FALSE(browser->IsNearSurface());
    CellText(*rows[0], kName);
    EXPECT_FALSE(rows[0]->WasLastCellDimmed()) << "far from the surface nothing is dimmed";
    location->SetElevation(10.0, false);
    browser->ListenToMessage(moved);
    EXPECT_TRUE(browser->IsNearSurface());
}
