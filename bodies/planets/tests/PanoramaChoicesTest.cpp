// The panorama choices of named places: lookups with either separator, replacing and removing,
// the value-list groups and their order, and the association file with its previous version.

#include "bodies/planets/TPanoLocationAssociation.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string PanoramaOf(const TPanoLocationAssociation& association, const char* body,
                       const char* place)
{
    const TPanoramaItem* item = nullptr;
    if (!association.Find(LStr255(body), LStr255(place), &item))
        return "-";
    return item->panorama.ToStdString();
}

std::string Entry(const TValueList& list, const char* key)
{
    LStr255 text;
    return list.GetString(LStr255(key), text) ? text.ToStdString() : "-";
}

class PanoramaChoices : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
    TPanoLocationAssociation association;
};

TEST_F(PanoramaChoices, LookupsTurnTheFirstCommaIntoAColon)
{
    association.SetPanorama(LStr255("Earth"), LStr255("Paris: France"), LStr255("City"));
    association.SetPanorama(LStr255("Earth"), LStr255("A: b, c"), LStr255("Two"));
    struct Case {
        const char* body;
        const char* place;
        const char* panorama;
    };
    for (const Case& c : {Case{"Earth", "Paris, France", "City"}, Case{"Earth", "Paris: France", "City"},
                          Case{"Earth", "paris: France", "-"}, Case{"earth", "Paris: France", "-"},
                          Case{"Earth", "A, b, c", "Two"}, Case{"Earth", "A: b: c", "-"}, Case{"Moon", "Paris: France", "-"}})
        EXPECT_EQ(PanoramaOf(association, c.body, c.place), c.panorama) << c.body << "/" << c.place;
}

TEST_F(PanoramaChoices, SettingReplacesAndAnEmptyNameRemoves)
{
    association.SetPanorama(LStr255("Earth"), LStr255("Oslo"), LStr255("Fjord"));
    association.SetPanorama(LStr255("Earth"), LStr255("Oslo"), LStr255("Snow"));
    EXPECT_EQ(PanoramaOf(association, "Earth", "Oslo"), "Snow");
    association.SetPanorama(LStr255("Earth"), LStr255("Oslo"), LStr255(""));
    EXPECT_EQ(PanoramaOf(association, "Earth", "Oslo"), "-");
    EXPECT_FALSE(association.Remove(LStr255("Earth"), LStr255("Oslo")));

    // The emptied body writes no group; the numbers stay consecutive.
    association.SetPanorama(LStr255("Mars"), LStr255("Gale"), LStr255("Rover"));
    TValueList list;
    EXPECT_TRUE(association.WriteTo(list));
    EXPECT_EQ(Entry(list, "Panoramas1Body"), "Mars, 1, 1");
    EXPECT_EQ(Entry(list, "Panoramas1Place_1"), "Gale, Rover");
    EXPECT_EQ(Entry(list, "Panoramas2Body"), "-");
}

TEST_F(PanoramaChoices, ReadingStopsAtAGapKeepsTheLowerDuplicateAndReverses)
{
    TValueList list;
    auto set = [&list](const char* key, const char* value) {
        list.SetString(LStr255(key), LStr255(value), false);
    };
    set("Panoramas1Body", "Earth, 1, 5");
    set("Panoramas1Place_1", "One, P1");
    set("Panoramas1Place_2", "Dup, P2");
    set("Panoramas1Place_3", "Three, P3");
    set("Panoramas1Place_5", "Dup, P5");
    set("Panoramas2Body", "Moon, 1, 2000000000"); // bounded by the entries present
    set("Panoramas2Place_1", "Base, Grey");
    set("Panoramas4Body", "Mars, 1, 1");
    set("Panoramas4Place_1", "Gale, Rover");
    association.ReadFrom(&list);
    EXPECT_EQ(PanoramaOf(association, "Earth", "Dup"), "P2");
    EXPECT_EQ(PanoramaOf(association, "Moon", "Base"), "Grey");
    EXPECT_EQ(PanoramaOf(association, "Mars", "Gale"), "-");

    TValueList written;
    association.WriteTo(written);
    EXPECT_EQ(Entry(written, "Panoramas1Body"), "Earth, 1, 3");
    EXPECT_EQ(Entry(written, "Panoramas1Place_1"), "Three, P3");
    EXPECT_EQ(Entry(written, "Panoramas1Place_3"), "One, P1");
}

TEST_F(PanoramaChoices, SavingKeepsThePreviousVersion)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "nocturo-panoramas";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "Panorama Choices.log").string();
    const std::string previousPath = path + ".previous";
    FSSpec file{};
    FSSpec previous{};
    ASSERT_EQ(PathToFSSpec(path.c_str(), file, true), 0);
    ASSERT_EQ(PathToFSSpec(previousPath.c_str(), previous, true), 0);
    association.SetFileLocation(file, previous);

    association.Save(); // empty: still a file, and no previous version
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(previousPath));
    association.SetPanorama(LStr255("Earth"), LStr255("Oslo"), LStr255("Fjord"));
    association.Save();
    EXPECT_TRUE(fs::exists(previousPath));

    TPanoLocationAssociation loaded;
    loaded.SetFileLocation(file, previous);
    loaded.Load();
    EXPECT_EQ(PanoramaOf(loaded, "Earth", "Oslo"), "Fjord");
    fs::remove_all(folder);
}

} // namespace
