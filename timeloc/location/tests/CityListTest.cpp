// The location dialog's city list over a small Earth list of our own: its columns and order, the
// filter controls rebuilding from the kept lines, the row of the observer's place within 10 km,
// a click moving the working location and a double click pressing OK, type-ahead, and places
// added and removed showing at once.

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "cmake/TestPaths.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/controls/LPopupButton.h"
#include "math/TCartesian.h"
#include "platform/win32/WinDialogs.h"
#include "math/TPolar.h"
#include "timeloc/location/TLocationBrowser.h"
#include "timeloc/location/TLDPlanetFields.h"
#include "timeloc/location/TLocationListView.h"
#include "timeloc/location/TPostalCodeView.h"
#include "timeloc/location/UserPlaces.h"
#include "ui/databrowser/TNavTableTypingTimeout.h"
#include "bodies/planets/TPanoLocationAssociation.h"
#include "timeloc/location/LocationFieldServices.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace locdialog_test;
using namespace city_list;

namespace {

namespace fs = std::filesystem;
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kKilometresPerAU = 149597870.66;

// Seven places in the long order, an empty line and one whose latitude does not read; Zermatt has
// no province, Lisbon's written zone 0 is its zone.
const char* const kEarthList =
    "Berlin\tGermany\t52.52437\t13.41053\t1.00\tBerlin\tCity over 1 million\t3426354\t\r\n"
    "Bern\tSwitzerland\t46.94809\t7.44744\t1.00\tBern\tTown\t121631\t\r\n"
    "\r\n"
    "Lisbon\tPortugal\t38.71667\t-9.13333\t0.00\tLisbon\tCity over 1 million\t517802\t\r\n"
    "paris\tFrance\t48.85341\t2.3488\t1.00\tIle-de-France\tCity over 1 million\t2138551\t\r\n"
    "Sydney\tAustralia\t-33.86785\t151.20732\t10.00\tNew South Wales\tCity over 1 million\t4627345\t\r\n"
    "Lost\tNowhere\tnorth\t0\t0\t\tTown\t\r\n"
    "Zermatt\tSwitzerland\t46.0207\t7.7491\t1.00\t\tVillage\t5600\t\r\n"
    "Bergen\tNorway\t60.39299\t5.32415\t1.00\tVestland\tCity over 100,000\t213585\t\r\n";

// Postal-code tables: 26-byte records sorted by code.
std::string Record(const char* text)
{
    std::string record(text);
    record.resize(25, ' ');
    return record + "\n";
}
const std::string kUnitedStatesCodes =
    Record("U02139 42.3647 -71.1042") + Record("U10001 40.7484 -73.9967") + Record("U90210 34.0901 -118.4065");
const std::string kMexicanCodes = Record("MX0100 19.4326 -99.1332");

class CityListTest : public LocationDialogTest {
protected:
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) /
               (std::string("nocturo-city-list-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "program/Data/Planets");
        std::ofstream(root / "program/Data/Planets/Earth.txt", std::ios::binary) << kEarthList;
        fs::create_directories(root / "program/Data/Planets/Postal Codes");
        std::ofstream(root / "program/Data/Planets/Postal Codes/Test USA.TXT", std::ios::binary) << kUnitedStatesCodes;
        std::ofstream(root / "program/Data/Planets/Postal Codes/Mexico.TXT", std::ios::binary) << kMexicanCodes;
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            savedEnvironment.emplace_back(name, value != nullptr ? value : "");
        }
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
        RecordProgramFolderPath((root / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        LocationDialogTest::SetUp();
        dialog = OpenOnDocument();
        ASSERT_NE(dialog, nullptr);
        list = TLocationListView::sOpenLocationListView;
        ASSERT_NE(list, nullptr);
        browser = dynamic_cast<TLocationBrowser*>(list->GetBrowser());
        ASSERT_NE(browser, nullptr);
        place = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
        ASSERT_NE(place, nullptr);
        ASSERT_EQ(place->GetBodyID(), kEarthID);
        earth = dynamic_cast<TStaticPlanet*>(place->GetStaticPlanet());
        ASSERT_NE(earth, nullptr);
        earth->LoadSurfaceFeatures(); // the body's own places, for the nearest place
    }
    void TearDown() override
    {
        LocationDialogTest::TearDown();
        if (earth != nullptr)
            earth->LoadSurfaceFeatures(); // the catalogue's Earth forgets our places
        ResetProgramFoldersForTesting();
        for (const auto& [name, value] : savedEnvironment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::vector<TLocationItem*> Rows() const
    {
        std::vector<TLocationItem*> rows;
        const TDataBrowserRows& all = browser->GetRows();
        for (ArrayIndexT i = 1; i <= all.GetCount(); ++i)
            rows.push_back(dynamic_cast<TLocationItem*>(all[i]));
        return rows;
    }
    std::vector<std::string> Cities() const
    {
        std::vector<std::string> cities;
        for (TLocationItem* row : Rows())
            cities.push_back(row != nullptr ? row->GetPlace().city.ToStdString() : "?");
        return cities;
    }
    TLocationItem* RowOf(const char* city) const
    {
        for (TLocationItem* row : Rows())
            if (row != nullptr && row->GetPlace().city.ToStdString() == city)
                return row;
        return nullptr;
    }
    // A control of the list set as a user sets it (it broadcasts when the value changes).
    void Set(int32_t paneID, int32_t value) { Set(*list, paneID, value); }
    static void Set(LView& view, int32_t paneID, int32_t value)
    {
        auto* control = dynamic_cast<LControl*>(view.FindPaneByID(paneID));
        ASSERT_NE(control, nullptr) << paneID;
        control->SetValue(value);
        windowtest::Drain();
    }
    bool Enabled(int32_t paneID) const { return list->FindPaneByID(paneID)->IsEnabled(); }
    // Shown unless hidden itself (the Name tab may lie behind another).
    bool Shown(int32_t paneID) const { return list->FindPaneByID(paneID)->GetVisibleState() != TriState::Off; }
    std::string Cell(TLocationItem& row, uint32_t column) const
    {
        LStr255 text;
        int16_t font = 0, truncation = 0, justification = 0;
        TRect16 rect{};
        EXPECT_EQ(row.GetCellText(column, text, font, truncation, rect, justification), 0);
        return text.ToStdString();
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path UserList() const
    {
        FSSpec spec{};
        FindPlaceFile(LStr255("Earth"), spec, true, false);
        char path[1024] = {};
        FSSpecToNativePathName(&spec, path, sizeof path, kFSSpecFullPath);
        return path;
    }

    fs::path root;
    std::vector<std::pair<std::string, std::string>> savedEnvironment;
    TLocationDialog* dialog = nullptr;
    TLocationListView* list = nullptr;
    TLocationBrowser* browser = nullptr;
    TPlanetLocation* place = nullptr;
    TStaticPlanet* earth = nullptr;
};

TEST_F(CityListTest, TheEarthsPlacesFillTheListWithItsColumnsSortedByCity)
{
    const struct {
        uint32_t id;
        const char* title;
        int16_t minWidth, maxWidth, width;
    } columns[] = {
        {kCityColumn, "City", 100, 300, 140},     {kProvinceColumn, "Province", 100, 300, 100},
        {kCountryColumn, "Country", 100, 300, 112}, {kTypeColumn, "Type", 40, 300, 60},
        {kLatitudeColumn, "Latitude", 50, 150, 80}, {kLongitudeColumn, "Longitude", 50, 150, 80},
        {kPanoramaColumn, "Panorama", 100, 300, 200},
    };
    const TColumnList& shown = browser->GetColumns();
    ASSERT_EQ(shown.GetCount(), int32_t(std::size(columns)));
    for (size_t i = 0; i < std::size(columns); ++i) {
        const TColumnInfo& column = *shown[ArrayIndexT(i + 1)];
        EXPECT_EQ(column.mID, columns[i].id) << i;
        EXPECT_EQ(column.mTitle.ToStdString(), columns[i].title) << i;
        EXPECT_EQ(column.mMinWidth, columns[i].minWidth) << i;
        EXPECT_EQ(column.mMaxWidth, columns[i].maxWidth) << i;
        EXPECT_EQ(column.mWidth, columns[i].width) << i;
        EXPECT_TRUE(column.mSortable) << i;
    }
    // Upper-cased names in byte order; the empty and the unreadable line make no row but are kept.
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Bergen", "Berlin", "Bern", "Lisbon", "paris", "Sydney", "Zermatt"}));
    EXPECT_EQ(list->GetLineCache().size(), 9u);
    // The type popup lists the types met, unreadable line included, in byte order.
    auto* types = dynamic_cast<LPopupButton*>(list->FindPaneByID(kTypePopup));
    ASSERT_NE(types, nullptr);
    std::vector<std::string> items;
    for (int16_t i = 1; i <= types->CountItems(); ++i) {
        LStr255 item;
        items.push_back(types->GetItemText(i, item).ToStdString());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"City over 1 million", "City over 100,000", "Town", "Village"}));

    // The cells: a missing province is empty, angles in whole degrees and minutes.
    TLocationItem* zermatt = RowOf("Zermatt");
    ASSERT_NE(zermatt, nullptr);
    EXPECT_EQ(Cell(*zermatt, kProvinceColumn), "");
    TLocationItem* sydney = RowOf("Sydney");
    ASSERT_NE(sydney, nullptr);
    const std::string latitude = Cell(*sydney, kLatitudeColumn);
    EXPECT_EQ(latitude.rfind("33", 0), 0u) << latitude;
    EXPECT_NE(latitude.find("52"), std::string::npos) << latitude; // 33° 52'
    EXPECT_EQ(latitude.find('.'), std::string::npos) << latitude;
    EXPECT_EQ(Cell(*sydney, kPanoramaColumn), "None");
    EXPECT_NEAR(RowOf("Lisbon")->GetPlace().zoneSeconds, 0, 0);

    // The filter controls start disabled with every place shown.
    for (int32_t id : {kEarthFilterPopup, kMatchPopup, kCriterionField, kTypePopup})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Shown(kBodyFilterPopup));

    // Sorted by another column, a rebuild sorts by City again.
    browser->SetSortColumn(kCountryColumn);
    EXPECT_EQ(Cities().front(), "Sydney");
    list->RebuildList(earth, false, false);
    EXPECT_EQ(browser->GetSortColumn(), kCityColumn);
    EXPECT_EQ(Cities().front(), "Bergen");
}

// A panorama chosen for a place shows in its row, found by "City, Country" as the choice was
// stored with "City: Country"; a choice for another body or place changes nothing.
TEST_F(CityListTest, APanoramaChosenForAPlaceShowsInItsRow)
{
    TPanoLocationAssociation choices;
    choices.SetPanorama(LStr255("Earth"), LStr255("Berlin: Germany"), LStr255("Alexanderplatz"));
    choices.SetPanorama(LStr255("Mars"), LStr255("Bern: Switzerland"), LStr255("Red Plain"));
    choices.SetPanorama(LStr255("Earth"), LStr255("Bern: Austria"), LStr255("Elsewhere"));
    auto& services = GetLocationFieldServices();
    services.panoramaChoices = [&choices] { return &choices; };
    list->RebuildList(earth, false, false);
    services.panoramaChoices = nullptr;
    ASSERT_NE(RowOf("Berlin"), nullptr);
    EXPECT_EQ(Cell(*RowOf("Berlin"), kPanoramaColumn), "Alexanderplatz");
    EXPECT_EQ(Cell(*RowOf("Bern"), kPanoramaColumn), "None");
    list->RebuildList(earth, false, false);
    EXPECT_EQ(Cell(*RowOf("Berlin"), kPanoramaColumn), "None");
}

TEST_F(CityListTest, OtherBodiesListNameAndTypeAndTheMarkerColumnComesFirst)
{
    std::ofstream(root / "program/Data/Planets/Moon.txt", std::ios::binary)
        << "Tycho\tCrater\t-43.3\t-11.2\t\r\nApollo 11\tLanding site\t0.674\t23.473\t\r\n";
    TStaticPlanet moon(10, 3);
    moon.SetName(LStr255("Moon").ConstTextPtr());
    const struct {
        bool marker;
        std::vector<uint32_t> columns;
    } cases[] = {
        {false, {kCityColumn, kCountryColumn, kLatitudeColumn, kLongitudeColumn, kPanoramaColumn}},
        {true, {FourCC("MrkL"), kCityColumn, kCountryColumn, kLatitudeColumn, kLongitudeColumn, kPanoramaColumn}},
    };
    for (const auto& c : cases) {
        list->RebuildList(&moon, false, c.marker);
        std::vector<uint32_t> ids;
        for (ArrayIndexT i = 1; i <= browser->GetColumns().GetCount(); ++i)
            ids.push_back(browser->GetColumns()[i]->mID);
        EXPECT_EQ(ids, c.columns) << c.marker;
    }
    EXPECT_EQ(browser->FindColumn(kCityColumn)->mWidth, 176);
    EXPECT_EQ(browser->FindColumn(kCountryColumn)->mTitle.ToStdString(), "Type");
    // The short order: the type shows in the second column, and there is no province.
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Apollo 11", "Tycho"}));
    EXPECT_EQ(RowOf("Tycho")->GetPlace().country.ToStdString(), "Crater");
    EXPECT_EQ(RowOf("Tycho")->GetPlace().zoneSeconds, 0);
    list->ShowFilterByPopup(false);
    EXPECT_TRUE(Shown(kBodyFilterPopup));
    EXPECT_FALSE(Shown(kEarthFilterPopup));
}

TEST_F(CityListTest, TheFilterControlsNarrowTheRowsFromTheKeptLines)
{
    Set(kShowFilteredButton, 1);
    for (int32_t id : {kEarthFilterPopup, kMatchPopup, kCriterionField})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Rows().size(), 7u); // an empty criterion begins every name

    // The kept lines are replayed: the list on disk no longer matters.
    fs::remove(root / "program/Data/Planets/Earth.txt");
    Type(*list, kCriterionField, "ber");
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Bergen", "Berlin", "Bern"}));
    Set(kMatchPopup, kMatchEquals);
    EXPECT_EQ(Cities(), (std::vector<std::string>{}));
    Type(*list, kCriterionField, "BERN");
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Bern"}));
    Set(kMatchPopup, kMatchContains);
    Type(*list, kCriterionField, "ri");
    EXPECT_EQ(Cities(), (std::vector<std::string>{"paris"}));
    Set(kMatchPopup, kMatchEndsWith);
    Set(kEarthFilterPopup, kFilterByCountry);
    Type(*list, kCriterionField, "land");
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Bern", "Zermatt"}));

    // By type: the type popup takes the place of the criterion, and its item is compared whole.
    Set(kEarthFilterPopup, kFilterByType);
    EXPECT_TRUE(Shown(kTypePopup));
    EXPECT_FALSE(Shown(kCriterionField));
    EXPECT_FALSE(Shown(kMatchPopup));
    Set(kTypePopup, 3); // Town
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Bern"}));
    Set(kEarthFilterPopup, kFilterByCity);
    EXPECT_FALSE(Shown(kTypePopup));
    EXPECT_TRUE(Shown(kCriterionField));

    // Every place again: the controls go grey, typing changes nothing.
    Set(kShowAllButton, 1);
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_FALSE(Enabled(kCriterionField));
    Type(*list, kCriterionField, "Zer");
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_TRUE(list->GetReloadFlag());
}

TEST_F(CityListTest, TheRowOfThePlaceWithinTenKilometresIsSelected)
{
    const double radius = earth->GetRadius() * kKilometresPerAU;
    const TLocationItem* berlin = RowOf("Berlin");
    ASSERT_NE(berlin, nullptr);
    const struct {
        double kilometres;
        bool selected;
    } cases[] = {{0.0, true}, {9.99, true}, {10.01, false}, {30.0, false}};
    for (const auto& c : cases) {
        browser->ClearSelection();
        place->SetLongitude(berlin->GetPlace().longitude, false, true, true);
        place->SetLatitude(berlin->GetPlace().latitude + c.kilometres / radius, true, true);
        windowtest::Drain();
        EXPECT_EQ(browser->GetSelectedRow() == berlin, c.selected) << c.kilometres;
        // Chosen by the list itself, the row leaves the location where it was.
        EXPECT_NEAR(place->GetLatitude(), berlin->GetPlace().latitude + c.kilometres / radius, 1e-12);
    }
    // Sorted by country, a move clears the selection and selects nothing.
    place->SetLatitude(berlin->GetPlace().latitude, true, true);
    ASSERT_EQ(browser->GetSelectedRow(), berlin);
    browser->SetSortColumn(kCountryColumn);
    place->SetLatitude(berlin->GetPlace().latitude + 1e-9, true, true);
    EXPECT_EQ(browser->GetSelectedRow(), nullptr);
}

TEST_F(CityListTest, AClickMovesTheLocationThereAndADoubleClickPressesOK)
{
    TLocationItem* sydney = RowOf("Sydney");
    ASSERT_NE(sydney, nullptr);
    browser->SelectRow(sydney);
    EXPECT_NEAR(place->GetLatitude(), -33.86785 * kDegree, 1e-12);
    EXPECT_NEAR(place->GetLongitude(), 151.20732 * kDegree, 1e-12);
    EXPECT_NEAR(place->GetElevation(), 3.0, 1e-9);
    EXPECT_EQ(place->GetTimeZoneSeconds(), 36000);
    EXPECT_TRUE(list->IsListening());
    LPane* remove = dialog->FindPaneByID(kRemoveButton);
    EXPECT_EQ(Text(remove), "Remove \"Sydney\"");
    EXPECT_TRUE(remove->IsEnabled());
    EXPECT_FALSE(dialog->FindPaneByID(kPanoramaButton)->IsEnabled());
    browser->ClearSelection();
    EXPECT_EQ(Text(remove), "Remove Place");
    EXPECT_FALSE(remove->IsEnabled());

    TLocationItem* lisbon = RowOf("Lisbon");
    browser->SelectRow(lisbon);
    EXPECT_EQ(place->GetTimeZoneSeconds(), 0);
    lisbon->Notify(kRowDoubleClicked);
    windowtest::Drain();
    EXPECT_EQ(CountDialogs(), 0u);
    ASSERT_NE(DocumentPlace(), nullptr);
    EXPECT_NEAR(DocumentPlace()->GetLatitude(), 38.71667 * kDegree, 1e-9);
}

TEST_F(CityListTest, TypedLettersAreEchoedAndSelectTheRowTheyLeadTo)
{
    browser->TypeAhead('b');
    browser->TypeAhead('e');
    browser->TypeAhead('r');
    browser->TypeAhead('n');
    EXPECT_EQ(Text(dialog->FindPaneByID(kTypedTextPane)), "bern");
    browser->GetTypingTimer()->Flush();
    ASSERT_NE(browser->GetSelectedRow(), nullptr);
    EXPECT_EQ(dynamic_cast<TLocationItem*>(browser->GetSelectedRow())->GetPlace().city.ToStdString(), "Bern");
}

TEST_F(CityListTest, PlacesAddedAndRemovedShowAtOnce)
{
    Set(kShowFilteredButton, 1);
    Type(*list, kCriterionField, "zzz");
    ASSERT_TRUE(Rows().empty());
    place->SetLatitude(45.0 * kDegree, true, true);
    place->SetLongitude(0.0, false, true, true);
    AddUserPlace(LStr255("Nowhere"), LStr255(), LStr255("Hill Top"), LStr255("My Place"), *place);
    // Every place is shown, the new one among them, from the user's list.
    EXPECT_EQ(ValueOf(*list, kShowAllButton), 1);
    TLocationItem* added = RowOf("Hill Top");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsFromUserList());
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_EQ(list->GetLineCache().size(), 10u);
    EXPECT_TRUE(list->GetTypeSet().count("My Place"));
    const std::string userLine = Read(UserList());
    EXPECT_EQ(userLine.rfind("Hill Top\tNowhere\t4.500000000000000e+01\t", 0), 0u) << userLine;

    // The kept lines show it after a filter change too, without the file.
    const fs::path userFile = UserList();
    fs::rename(userFile, root / "moved.txt");
    Set(kShowFilteredButton, 1);
    Type(*list, kCriterionField, "hill");
    EXPECT_EQ(Cities(), (std::vector<std::string>{"Hill Top"}));
    fs::rename(root / "moved.txt", userFile);

    // Removal asks first: a refused question changes nothing.
    std::vector<std::string> asked;
    OSType answer = kAlertAnswerCancel;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest& request) {
        asked.push_back(request.message.ToStdString());
        return answer;
    });
    browser->SelectRow(RowOf("Hill Top"));
    browser->RemoveSelectedPlace();
    EXPECT_EQ(asked, (std::vector<std::string>{"Remove \"Hill Top\" from the list of places?"}));
    EXPECT_EQ(Read(userFile), userLine);
    EXPECT_NE(RowOf("Hill Top"), nullptr);
    // Answered OK (through the delete key), the line goes and the lists are read again.
    answer = kAlertAnswerOK;
    browser->HandleDeleteKey();
    SetAlertHandler(previous);
    EXPECT_EQ(Read(userFile), "");
    EXPECT_EQ(RowOf("Hill Top"), nullptr);
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_EQ(ValueOf(*list, kShowAllButton), 1);
    EXPECT_EQ(list->GetLineCache().size(), 9u);
}

TEST_F(CityListTest, APostalCodeOfTheCountrysLengthMovesTheLocation)
{
    auto* view = dynamic_cast<TPostalCodeView*>(dialog->FindPaneByID(FourCC("PCde")));
    ASSERT_NE(view, nullptr);
    auto* countries = dynamic_cast<LPopupButton*>(view->FindPaneByID(postal_view::kCountryPopup));
    ASSERT_EQ(view->CountCountries(), 2);
    int16_t unitedStates = 0;
    for (int16_t i = 1; i <= countries->CountItems(); ++i) {
        LStr255 item;
        if (countries->GetItemText(i, item).ToStdString() == "Test USA")
            unitedStates = i;
    }
    ASSERT_NE(unitedStates, 0);
    Set(*view, postal_view::kCountryPopup, unitedStates == 1 ? 2 : 1);
    Set(*view, postal_view::kCountryPopup, unitedStates);
    EXPECT_EQ(view->GetCodeLength(view->GetChosenCountry()), 5);

    LPane* placeText = view->FindPaneByID(postal_view::kPlaceText);
    LPane* coordinates = view->FindPaneByID(postal_view::kCoordinatesText);
    LPane* add = view->FindPaneByID(postal_view::kAddButton);
    const int32_t zone = place->GetTimeZoneSeconds();
    place->SetName(LStr255("Home"));
    Type(*view, postal_view::kCodeField, "10001");
    EXPECT_NEAR(place->GetLatitude(), 40.7484 * kDegree, 1e-12);
    EXPECT_NEAR(place->GetLongitude(), -73.9967 * kDegree, 1e-12);
    EXPECT_EQ(place->GetCustomName().Length(), 0);
    EXPECT_EQ(place->GetTimeZoneSeconds(), zone);
    // Whole degrees and minutes, the minutes left out when they are 0.
    EXPECT_EQ(Text(coordinates).rfind("(40\xB0 45' N, 74\xB0 ", 0), 0u) << Text(coordinates);
    EXPECT_EQ(Text(coordinates).back(), ')');
    EXPECT_NE(Text(placeText), "No place has this code.");
    EXPECT_TRUE(add->IsEnabled());

    // A text of another length shows no place and leaves the location; an unlisted code changes
    // nothing at all.
    Type(*view, postal_view::kCodeField, "1000");
    EXPECT_EQ(Text(placeText), "No place has this code.");
    EXPECT_EQ(Text(coordinates), "...");
    EXPECT_FALSE(add->IsEnabled());
    EXPECT_NEAR(place->GetLatitude(), 40.7484 * kDegree, 1e-12);
    Type(*view, postal_view::kCodeField, "90210");
    Type(*view, postal_view::kCodeField, "55555");
    EXPECT_NEAR(place->GetLatitude(), 34.0901 * kDegree, 1e-12);
    EXPECT_TRUE(add->IsEnabled());

    // Another country empties the field and takes its own codes, in any letter case.
    Set(*view, postal_view::kCountryPopup, unitedStates == 1 ? 2 : 1);
    EXPECT_EQ(Text(view->FindPaneByID(postal_view::kCodeField)), "");
    EXPECT_EQ(view->GetCodeLength(view->GetChosenCountry()), 6);
    Type(*view, postal_view::kCodeField, "mx0100");
    EXPECT_NEAR(place->GetLatitude(), 19.4326 * kDegree, 1e-12);

    // Its add button opens the Earth's add-place window; Cancel closes it.
    const size_t windows = LWindow::GetWindowList().size();
    dynamic_cast<LControl*>(add)->SimulateClick(kDialogKeyHotSpot);
    windowtest::Drain();
    ASSERT_EQ(LWindow::GetWindowList().size(), windows + 1);
    LWindow* window = LWindow::GetWindowList().front() != dialog ? LWindow::GetWindowList().front()
                                                                  : LWindow::GetWindowList().back();
    EXPECT_EQ(Text(window->FindPaneByID(planet_fields::kPlaceType)), "My Place");
    dynamic_cast<LControl*>(window->FindPaneByID(planet_fields::kAddPlaceCancel))->BroadcastValueMessage();
    windowtest::Drain();
    EXPECT_EQ(LWindow::GetWindowList().size(), windows);
}

// The file dialogs' answers, in the order they are asked; an empty answer cancels.
std::vector<std::string> sAnswers;
size_t sAsked = 0;
bool AnswerFileDialog(const win32::FileDialogRequest&, std::string& outPath, DWORD& outFilterIndex)
{
    outFilterIndex = 0;
    if (sAsked >= sAnswers.size())
        return false;
    outPath = sAnswers[sAsked++];
    return !outPath.empty();
}

TEST_F(CityListTest, ImportAsksFourQuestionsAndWritesTheZonesOfTheListedPlaces)
{
    std::ofstream(root / "gazetteer.csv", std::ios::binary)
        << "1,Near Berlin,0,DE,16,x,20,0,0,x,13.5,52.6\r\n1,Near Lisbon,0,PT,14,x,20,0,0,x,-9.2,38.8\r\n";
    std::ofstream(root / "countries.csv", std::ios::binary) << "DE,Germany\r\nPT,Portugal\r\n";
    std::ofstream(root / "provinces.csv", std::ios::binary) << "x,Berlin,16,DE\r\nx,Lisbon,14,PT\r\n";
    const std::string output = (root / "EarthLocations.txt").string();
    win32::SetFileDialogHook(&AnswerFileDialog);
    auto* import = dynamic_cast<LControl*>(dialog->FindPaneByID(FourCC("Conv")));
    ASSERT_NE(import, nullptr);

    // A cancel at the third question: nothing is written, and the fourth is not asked.
    sAnswers = {(root / "gazetteer.csv").string(), (root / "countries.csv").string(), ""};
    sAsked = 0;
    import->BroadcastValueMessage();
    EXPECT_EQ(sAsked, 3u);
    EXPECT_FALSE(fs::exists(output));

    sAnswers = {(root / "gazetteer.csv").string(), (root / "countries.csv").string(),
                (root / "provinces.csv").string(), output};
    sAsked = 0;
    import->BroadcastValueMessage();
    win32::SetFileDialogHook(nullptr);
    EXPECT_EQ(sAsked, 4u);
    // Lisbon's written zone 0 is its zone.
    EXPECT_EQ(Read(output), "Near Berlin\tGermany\t52.6\t13.5\t1.0\tBerlin\t20\t\r\n"
                            "Near Lisbon\tPortugal\t38.8\t-9.2\t0.0\tLisbon\t20\t\r\n");
}

} // namespace
