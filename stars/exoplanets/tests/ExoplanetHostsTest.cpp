// The host-star list read from its file (header, short lines, columns, duplicates) and the host
// selection's stored forms, which take their planet data from the list in force.

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/exoplanets/TExtraSolarPlanetsData.h"
#include "stars/selection/BrightStarInfo.h"
#include "stars/selection/TExtraSolarPlanetSelection.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// "HIP n" is the star with catalogue number n; anything else is no star.
TSelection* LookUp(const LString& name)
{
    const std::string text = name.ToStdString();
    if (text.rfind("HIP ", 0) != 0)
        return nullptr;
    RecordFields f;
    f.identifierWord = uint32_t(std::stoi(text.substr(4))) << 14;
    return new THTSelection(MakeRecord(f), LStr255());
}

std::string HostFile(const std::string& body)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("nc-hosts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                          std::to_string(std::rand()) + ".txt");
    std::ofstream(path, std::ios::binary) << body;
    return path.string();
}

const char* const kHeader = "Hosts\r\nStar\tName\r\nunits\n";

class ExoplanetHosts : public ::testing::Test {
protected:
    void SetUp() override { UseStarResources(); }
    TExtraSolarPlanetsData& List(const std::string& body)
    {
        list = std::make_unique<TExtraSolarPlanetsData>(&LookUp);
        list->SetFilePathForTesting(HostFile(body));
        return *list;
    }
    std::unique_ptr<TExtraSolarPlanetsData> list;
};

TEST_F(ExoplanetHosts, EmptyFilesAndTheHeader)
{
    for (const std::string& body : {std::string(), std::string(kHeader), std::string("HIP 5\tFive\t1\t2\t3\t4\t5\t6\n")})
        EXPECT_EQ(List(body).CountHosts(), 0) << body;
    auto missing = std::make_unique<TExtraSolarPlanetsData>(&LookUp);
    missing->SetFilePathForTesting("/nonexistent/hosts.txt");
    EXPECT_EQ(missing->CountHosts(), 0);
    EXPECT_TRUE(missing->IsLoaded());
}

TEST_F(ExoplanetHosts, LinesColumnsAndDuplicates)
{
    TExtraSolarPlanetsData& hosts = List(std::string(kHeader) +
        "HIP 10\tShort\t1\t2\r\n"         // 19 characters: no planet data
        "HIP 11\tTwenty\t1\t2.50\r\n"     // 20 characters: read
        "Nowhere\tNobody\t1\t2\t3\t4\t5\t6\n"
        "HIP 12\tEight\t1\t2\t3\t4\t5\t6\t7\n"
        "HIP 13\tFive columns\t1\t-99\t3\n"
        "HIP 12\tAgain\t9\t9\t9\t9\t9\t9\n"
        "\tNo name here\t1\t2\t3\t4\t5\t6\n");
    ASSERT_EQ(hosts.CountHosts(), 5);
    const TExtraSolarPlanetSelection* shortLine = hosts.GetHost(0);
    EXPECT_FALSE(shortLine->HasListName());
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(shortLine->GetValue(i), -99.0f);
    EXPECT_EQ(hosts.GetHost(1)->GetListName()->ToStdString(), "Twenty");
    EXPECT_EQ(hosts.GetHost(1)->GetValue(1), 2.5f);
    EXPECT_EQ(hosts.GetHost(2)->GetValue(5), 6.0f); // column 8, not the ninth
    EXPECT_EQ(hosts.GetHost(3)->GetValue(1), -99.0f);
    EXPECT_EQ(hosts.GetHost(3)->GetValue(2), 3.0f);
    EXPECT_EQ(hosts.GetHost(3)->GetValue(3), -99.0f);
    // The first of two lines of one star answers its designation.
    std::unique_ptr<TExtraSolarPlanetSelection> found(hosts.FindByName(LStr255("HIP 12")));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetListName()->ToStdString(), "Eight");
    EXPECT_EQ(hosts.FindByName(LStr255("hip 12")), nullptr);
    EXPECT_EQ(hosts.FindByName(LStr255("HIP  12")), nullptr);
    EXPECT_EQ(found->GetObjectType(), FourCC("SxEV"));
    LStr255 name;
    found->GetName(name, nullptr);
    EXPECT_EQ(name.ToStdString(), "Eight");
    // The planet rows: the unknown text for -99, the template with three decimals otherwise.
    std::vector<StarInfoRow> rows;
    for (uint16_t id : TExtraSolarPlanetSelection::PlanetInfoFieldIDs())
        hosts.GetHost(3)->MakePlanetInfoRow(id, rows);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].value.ToStdString(), "Five columns");
    EXPECT_EQ(rows[2].value.ToStdString(), "1.000");
    EXPECT_EQ(rows[3].value.ToStdString(), LStr255(10268, 9).ToStdString());
    EXPECT_EQ(rows[4].value.ToStdString(), "3.000 AU");
}

TEST_F(ExoplanetHosts, AStoredHostTakesItsDataFromTheListInForce)
{
    TExtraSolarPlanetsData& hosts = List(std::string(kHeader) + "HIP 12\tEight\t1\t2\t3\t4\t5\t6\n");
    std::unique_ptr<TExtraSolarPlanetSelection> host(hosts.FindByName(LStr255("HIP 12")));
    ASSERT_NE(host, nullptr);
    LHandleStream stream;
    host->WriteStream(stream);
    stream.SetMarker(4, streamFrom_Start); // after the class code
    // No star handler in this program: the designation finds no entry and the data is empty.
    std::unique_ptr<TSelection> read(TExtraSolarPlanetSelection::Make(&stream));
    ASSERT_NE(read, nullptr);
    auto* again = dynamic_cast<TExtraSolarPlanetSelection*>(read.get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEqual(*host));
    ASSERT_TRUE(again->HasListName());
    EXPECT_EQ(again->GetListName()->Length(), 0);
    EXPECT_EQ(again->GetValue(0), -99.0f);
    // A copy keeps its planet data.
    std::unique_ptr<TSelection> copy(host->Clone());
    EXPECT_EQ(dynamic_cast<TExtraSolarPlanetSelection*>(copy.get())->GetValue(5), 6.0f);
}

} // namespace
