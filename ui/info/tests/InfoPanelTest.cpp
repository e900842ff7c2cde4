// The info panel and its browser in a sky window: its registration and its end, the rows of an
// object by group and hundred, following the selection, the value column redrawn only after a
// frame that may have changed it, and the export's lines.

#include "ui/info/TInfoPanel.h"

#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TInfoAtom.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "framework/panes/ViewResources.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "layers/selection/TSelectionMessage.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "selection/info/InfoFields.h"
#include "ui/ClassRegistration.h"
#include "ui/browser/TSpacerItem.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/info/InfoRows.h"
#include "ui/info/TInfoBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// An object whose rows the test chooses: (id, section) pairs, each a row of its own value.
class ListedObject : public TSelection
{
public:
    explicit ListedObject(std::string name) : TSelection(0, 0, 9500), mName(std::move(name)) { ++sAlive; }
    ListedObject(const ListedObject& other)
        : TSelection(other), rows(other.rows), description(other.description), mName(other.mName)
    {
        ++sAlive;
    }
    ~ListedObject() override { --sAlive; }
    TSelection* Clone() const override { return new ListedObject(*this); }
    bool IsEqual(const TSelection& other) const override
    {
        auto* listed = dynamic_cast<const ListedObject*>(&other);
        return listed != nullptr && listed->mName == mName;
    }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    void GetName(LString& outName, SelectionSituation*) const override { outName.AssignCString(mName.c_str()); }
    void AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& out) override
    {
        for (const auto& [id, section] : rows)
            if (id == 5020)
                out.AddItem(new TDescriptionAtom(id, section, this, LStr255("Description")));
            else
                out.AddItem(new TSelectionAtom(id, section, LStr255(("L" + std::to_string(id)).c_str()), this,
                                               situation));
    }
    void GetInfoFieldValue(int32_t id, SelectionSituation*, LString& outText, TInfoAtom*) const override
    {
        outText.AssignCString((std::to_string(id) + "=" + std::to_string(value)).c_str());
    }
    void GetDescriptionTextC(SelectionSituation*, const char*& outText, int32_t& outLength) override
    {
        outText = description.c_str();
        outLength = int32_t(description.size());
    }

    std::vector<std::pair<int32_t, int32_t>> rows;
    std::string description = "A long description.\r\nIts second line.";
    static inline int value = 1;
    static inline int sAlive = 0;

private:
    std::string mName;
};

class InfoPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterUIClasses();
        InstallInfoFieldServices();
        TInfoGroup::ForgetStates();
        sky = std::make_unique<scene_test::StSceneWindow>(world.situation.get(), 400, 300);
        panel = MakePanel();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        sky.reset();
        EXPECT_EQ(ListedObject::sAlive, 0); // the panel's copies went with it
        RemoveInfoFieldServices();
        GetInfoPanelServices() = InfoPanelServices();
    }
    TInfoPanel* MakePanel()
    {
        LView::SetDefaultView(sky->window);
        auto* made = dynamic_cast<TInfoPanel*>(CreatePanesFromResource(919, sky->window, nullptr));
        if (made != nullptr) {
            // As the side-panel tabs do: the panel joins the window, then its scene.
            made->PutInside(sky->window, true);
            made->SetScene(sky->scene);
        }
        return made;
    }
    // The rows as the browser shows them: "G:title" for groups, "-" for spacers, "id" otherwise.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        Walk(panel->GetBrowser()->GetRows(), shown);
        return shown;
    }
    void Walk(const TDataBrowserRows& rows, std::vector<std::string>& shown)
    {
        for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
            TDataBrowserItem* row = rows[i];
            if (auto* group = dynamic_cast<TInfoGroup*>(row)) {
                shown.push_back("G" + std::to_string(group->GetGroup()));
                if (row->mChildren != nullptr)
                    Walk(*row->mChildren, shown);
            } else if (dynamic_cast<TSpacerItem*>(row) != nullptr) {
                shown.push_back("-");
            } else if (auto* line = dynamic_cast<TSingleLineAtomItem*>(row)) {
                shown.push_back(std::to_string(line->GetAtom()->GetCode()));
            } else if (dynamic_cast<TDescriptionItem*>(row) != nullptr) {
                shown.push_back("D");
            }
        }
    }

    scene_test::StSceneWorld world;
    std::unique_ptr<scene_test::StSceneWindow> sky;
    TInfoPanel* panel = nullptr; // owned by the window
};

TEST_F(InfoPanelTest, ThePanelRegistersSplitsItsColumnsAndWithdrawsWhenItGoes)
{
    EXPECT_EQ(sky->scene->GetInfoPanel(), panel);
    auto* browser = panel->GetBrowser();
    ASSERT_NE(browser, nullptr);
    int16_t width = 0, height = 0;
    browser->GetFrameSize(width, height);
    const TColumnInfo* titles = browser->FindColumn(kInfoTitleColumn);
    const TColumnInfo* values = browser->FindColumn(kInfoValueColumn);
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(titles->GetEffectiveWidth() + values->GetEffectiveWidth(), width);
    EXPECT_EQ(titles->GetEffectiveWidth(), width / 2);
    browser->ResizeBy(int16_t(301 - width), 0, false);
    EXPECT_EQ(browser->FindColumn(kInfoTitleColumn)->GetEffectiveWidth(), 150);
    EXPECT_EQ(browser->FindColumn(kInfoValueColumn)->GetEffectiveWidth(), 151);

    // The general view: the observer's place.
    EXPECT_EQ(panel->GetShownSelection(), nullptr);
    EXPECT_GT(browser->GetAtoms()->GetCount(), 0);

    ListedObject sirius("Sirius");
    sirius.rows = {{100, 0}, {5020, 1}};
    panel->ShowSelection(&sirius, false);
    delete panel;
    EXPECT_EQ(sky->scene->GetInfoPanel(), nullptr);
    EXPECT_EQ(ListedObject::sAlive, 1); // the panel's copy went with it
    panel = MakePanel();
}

TEST_F(InfoPanelTest, RowsFollowTheGroupsOrderWithASpacerBetweenHundreds)
{
    ListedObject object("Vega");
    // Group 1 holds 100, 150, 200 and 310; group 0 holds 50 and 120; group 8 is not shown for
    // an object.
    object.rows = {{50, 0}, {100, 1}, {120, 0}, {150, 1}, {200, 1}, {310, 1}, {7000, 8}, {5020, 1}};
    panel->ShowSelection(&object, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"G0", "50", "-", "120", "-", "G1", "-", "100", "150", "-", "200",
                                                 "-", "310", "-", "D", "-"}));
    // A copy is shown, not the object itself.
    ASSERT_NE(panel->GetShownSelection(), nullptr);
    EXPECT_NE(panel->GetShownSelection(), &object);

    // No rows: the main group and one spacer.
    ListedObject bare("Bare");
    panel->ShowSelection(&bare, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"G0", "-"}));

    // The same object again keeps the copy.
    TSelection* copy = panel->GetShownSelection();
    ListedObject same("Bare");
    panel->ShowSelection(&same, false);
    EXPECT_EQ(panel->GetShownSelection(), copy);
    panel->ShowSelection(nullptr, false);
    EXPECT_EQ(panel->GetShownSelection(), copy);
}

TEST_F(InfoPanelTest, TheSelectionIsFollowedUnlessTheUserValueIsZero)
{
    ListedObject mars("Mars");
    TSelectionMessage changed(msg_SelectionChangedIn, &mars, world.situation.get());
    panel->ListenToMessage(changed);
    ASSERT_NE(panel->GetShownSelection(), nullptr);
    EXPECT_EQ(panel->GetShownSelection()->GetNameText(), "Mars");

    panel->SetUserValue(0);
    ListedObject venus("Venus");
    TSelectionMessage other(msg_SelectionChangedIn, &venus, world.situation.get());
    panel->ListenToMessage(other);
    EXPECT_EQ(panel->GetShownSelection()->GetNameText(), "Mars");
}

TEST_F(InfoPanelTest, TheValueColumnIsRedrawnOnlyAfterAFrameThatMayHaveChangedIt)
{
    bool autoRefresh = false;
    GetInfoPanelServices().autoRefresh = [&] { return autoRefresh; };
    ListedObject object("Deneb");
    object.rows = {{511, 3}};
    panel->ShowSelection(&object, false);
    TMessage frame(msg_SituationFrameDrawn, 0, nullptr);
    TMessage time(9701, 0, nullptr);
    TMessage refresh(0x7265664E, 0, nullptr); // refN
    panel->ListenToMessage(time);
    EXPECT_FALSE(panel->IsStale());
    panel->ListenToMessage(refresh);
    EXPECT_TRUE(panel->IsStale());
    panel->ListenToMessage(frame);
    EXPECT_FALSE(panel->IsStale());
    autoRefresh = true;
    for (MessageT code : {9601, 9602, 9603, 9604, 9701, 10004, 10005}) {
        TMessage moved(code, 0, nullptr);
        panel->ListenToMessage(moved);
        EXPECT_TRUE(panel->IsStale()) << code;
        panel->ListenToMessage(frame);
        EXPECT_FALSE(panel->IsStale());
    }
    // The command is there only while the refresh is not automatic.
    bool enabled = true, usesMark = true;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    panel->GetCommandStatus(cmd_RefreshInfoPanel, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    autoRefresh = false;
    panel->GetCommandStatus(cmd_RefreshInfoPanel, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);

    // A row reports a change only when its text changed. The main group, then group 3 with a
    // spacer, the row and a spacer.
    const TDataBrowserRows& top = panel->GetBrowser()->GetRows();
    ASSERT_EQ(top.GetCount(), 2);
    ASSERT_NE(top[2]->mChildren, nullptr);
    auto* row = dynamic_cast<TSingleLineAtomItem*>((*top[2]->mChildren)[2]);
    ASSERT_NE(row, nullptr);
    LStr255 text;
    int16_t font = 0, truncation = 0, justification = 0;
    TRect16 rect{};
    row->GetCellText(kInfoValueColumn, text, font, truncation, rect, justification);
    EXPECT_FALSE(row->CellChanged(kInfoValueColumn));
    ++ListedObject::value;
    EXPECT_TRUE(row->CellChanged(kInfoValueColumn));
    EXPECT_FALSE(row->CellChanged(kInfoTitleColumn));
}

TEST_F(InfoPanelTest, TheExportWritesWholeLinesAndTheWholeDescription)
{
    ListedObject::value = 7;
    ListedObject object("Alpha/Beta: Gamma");
    object.rows = {{100, 0}, {200, 0}, {210, 0}, {5020, 1}};
    object.description = std::string(300, 'd');
    panel->ShowSelection(&object, false);
    const std::string text = panel->MakeExportText();
    const std::string objectPart = text.substr(text.find("\r\n\r\n") + 4);
    EXPECT_EQ(objectPart, "L100:\t100=7\r\nDescription:\t" + std::string(300, 'd') + "\r\n");
    // The view and location lines come first, each whole.
    const std::string viewPart = text.substr(0, text.find("\r\n\r\n") + 2);
    EXPECT_FALSE(viewPart.empty());
    size_t lines = 0;
    for (size_t at = 0; (at = viewPart.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    size_t tabs = 0;
    for (size_t at = 0; (at = viewPart.find(":\t", at)) != std::string::npos; at += 2)
        ++tabs;
    EXPECT_EQ(lines, tabs);

    const std::string name = panel->ProposedExportName();
    EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos) << name;
    EXPECT_NE(name.find("AlphaBeta Gamma"), std::string::npos) << name;

    // Through the safe replacement: a file that cannot be written keeps the old one.
    nc_test::TempFolder folder;
    folder.Write("old.txt", "old");
    ASSERT_EQ(panel->WriteExportTo(folder.Spec("old.txt")), noErr);
    EXPECT_EQ(folder.Read("old.txt"), text);
    EXPECT_NE(panel->WriteExportTo(folder.Spec("missing/new.txt")), noErr);
}

TEST_F(InfoPanelTest, TheOldCopyGoesOnlyAfterTheRowsThatPointIntoIt)
{
    ListedObject first("First");
    first.rows = {{511, 3}, {5020, 1}};
    panel->ShowSelection(&first, false);
    const int alive = ListedObject::sAlive; // the first object and its copy
    ListedObject second("Second");
    second.rows = {{511, 3}};
    panel->ShowSelection(&second, false);
    EXPECT_EQ(ListedObject::sAlive, alive + 1); // the second object and its copy in place of the first's
    const TArray<TInfoAtom*>* atoms = panel->GetBrowser()->GetAtoms();
    ASSERT_EQ(atoms->GetCount(), 1);
    EXPECT_EQ(dynamic_cast<TSelectionAtom*>((*atoms)[1])->GetSelection(), panel->GetShownSelection());
}

} // namespace

namespace {

// Sirius by its J2000 place, with its magnitude and name, and the base rows.
class Sirius : public TSelection
{
public:
    Sirius() : TSelection(0, 0, 9500)
    {
        const LStr255 name("Sirius");
        SetName(&name);
    }
    TSelection* Clone() const override { return new Sirius(*this); }
    bool IsEqual(const TSelection& other) const override { return dynamic_cast<const Sirius*>(&other) != nullptr; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 2491; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override
    {
        constexpr double kDegree = 3.14159265358979323846 / 180.0;
        out = TCartesian(TPolar(101.28715533 * kDegree, -16.71611586 * kDegree, 1.0));
    }
    double GetMagnitude(SelectionSituation*) const override { return -1.46; }
    // The test's sky view has no Earth to turn: the horizon place turns with the time instead.
    bool GetPosition(SelectionSituation* situation, int32_t frame, TPolar& out) const override
    {
        if (!TSelection::GetPosition(situation, frame, out))
            return false;
        auto* sky = dynamic_cast<TSituation*>(situation);
        if (frame == 1 && sky != nullptr) {
            const double day = sky->GetCurrentTime().GetJulianDate() - 2460700.0;
            out.longitude += 2.0 * 3.14159265358979323846 * day;
            out.latitude = 0.5 * std::sin(2.0 * 3.14159265358979323846 * day);
        }
        return true;
    }

protected:
    Sirius(const Sirius& other) = default;
};

// The window's composed picture as rows of 0xRRGGBB.
std::vector<std::vector<uint32_t>> Picture(HWND window, int left, int top, int width, int height)
{
    std::vector<std::vector<uint32_t>> rows(size_t(height), std::vector<uint32_t>(size_t(width), 0u));
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h) {
            const COLORREF c = win32::GetComposedPixel(window, left + h, top + v);
            rows[size_t(v)][size_t(h)] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    return rows;
}

} // namespace

// The panel beside a sky view shows Sirius under its main group's band, with text in the value
// column; moving the time on redraws the altitude, azimuth and hour-angle cells and nothing else.
// With NC_INFO_PANEL_PICTURE set, the window's picture is saved there as a PNG.
TEST_F(InfoPanelTest, SiriusIsShownAndOnlyItsMovingValuesAreRedrawn)
{
    // The sky view on the left, the panel beside it (the test window is at most 600 wide).
    sky->window->ResizeContentTo(600, 570);
    sky->scene->SetFrameSize(330, 570, false);
    panel->MoveBy(335, 0, false);
    panel->SetFrameSize(260, 570, false);
    TFlowingTime& time = world.situation->GetCurrentTime();
    time.SetJulianDate(2460700.375);
    Sirius sirius;
    panel->ShowSelection(&sirius, false);
    sky->window->Refresh();
    windowtest::Drain();
    const HWND window = sky->window->GetHWND();
    TRect16 frame{};
    panel->GetBrowser()->GetFrameInLocal(frame);
    TPoint16 origin{0, 0};
    panel->GetBrowser()->LocalToPortPoint(origin);
    const int left = origin.h, top = origin.v;
    const int width = frame.right - frame.left, height = 400;
    const auto before = Picture(window, left, top, width, height);
    if (const char* path = std::getenv("NC_INFO_PANEL_PICTURE"))
        win32::SaveComposedImage(window, path);

    // The main group's band fills its first 22 rows: the same colour runs along a row of it, and
    // differs from the window's plain background below the browser's rows.
    const uint32_t band = before[11][width - 5];
    EXPECT_NE(band, before[height - 1][width - 5]);
    // Dark text pixels in the value column somewhere below the band.
    int dark = 0;
    for (int v = 22; v < height; ++v)
        for (int h = width / 2; h < width; ++h)
            dark += (before[size_t(v)][size_t(h)] & 0xFF) < 0x60;
    EXPECT_GT(dark, 50);

    // 2000 s later (two seconds at 1000 times): only the value column's moving cells change.
    time.SetJulianDateAndNotify(2460700.375 + 2000.0 / 86400.0, false);
    EXPECT_TRUE(panel->IsStale());
    sky->scene->DrawAtOnce(); // the frame's message redraws the stale values
    EXPECT_FALSE(panel->IsStale());
    windowtest::Drain();
    if (const char* path = std::getenv("NC_INFO_PANEL_PICTURE"))
        win32::SaveComposedImage(window, (std::string(path) + ".later.png").c_str());
    const auto after = Picture(window, left, top, width, height);
    int changedTop = height, changedBottom = -1, changedLeft = width;
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h)
            if (before[size_t(v)][size_t(h)] != after[size_t(v)][size_t(h)]) {
                changedTop = std::min(changedTop, v);
                changedBottom = std::max(changedBottom, v);
                changedLeft = std::min(changedLeft, h);
            }
    ASSERT_GE(changedBottom, 0) << "nothing was redrawn";
    EXPECT_GE(changedLeft, width / 2); // the value column only
    // Within the rows of 510 and 511 (the hour angle stands still off a body).
    TRect16 first{}, last{};
    TDataBrowserItem* azimuth = nullptr;
    TDataBrowserItem* altitude = nullptr;
    for (TDataBrowserItem* row = panel->GetBrowser()->GetRows()[1]; row != nullptr; row = row->GetNextRow(true))
        if (auto* line = dynamic_cast<TSingleLineAtomItem*>(row)) {
            if (line->GetAtom()->GetCode() == 510)
                azimuth = row;
            if (line->GetAtom()->GetCode() == 511)
                altitude = row;
        }
    ASSERT_NE(azimuth, nullptr);
    ASSERT_NE(altitude, nullptr);
    ASSERT_TRUE(panel->GetBrowser()->GetRowRect(azimuth, first));
    ASSERT_TRUE(panel->GetBrowser()->GetRowRect(altitude, last));
    EXPECT_GE(changedTop, first.top - frame.top); // 510 comes first, 511 right under it
    EXPECT_LE(changedBottom, last.bottom - frame.top);
}
