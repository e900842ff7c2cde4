// Display names from the translation table: an entry keyed by the body's name, "_" and the name
// again gives the body that display name, whatever its kind; a body without one keeps its own.

#include "bodies/planets/TStaticPlanet.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"

#include <cstdlib>

namespace {

std::string DisplayName(const TStaticPlanet& body)
{
    unsigned char name[256] = {0};
    body.GetDisplayName(name);
    return std::string(reinterpret_cast<char*>(name + 1), name[0]);
}

TEST(BodyTranslations, EntriesKeyedByTheNameGiveDisplayNames)
{
    UseProgramResources();
    TempFolder tree;
    setenv("HOME", tree.Path("").c_str(), 1);
    setenv("XDG_DATA_HOME", tree.Path("share").c_str(), 1);
    std::filesystem::create_directories(tree.Path("program/Data/Translations/English"));
    RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
    ResetProgramFoldersForTesting();
    ASSERT_TRUE(LocateDataFolder());
    tree.Write("program/Data/Translations/English/Bodies-en.txt",
               "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
               "<Value key=\"Mars_Mars\" value=\"Marte\">\r\n"
               "<Value key=\"Halley_Halley\" value=\"Halley's Comet\">\r\n"
               "</NocturoValues>\r\n");

    TStaticPlanet sun(1, 0);
    sun.SetName(LStr255("Sun").ConstTextPtr());
    auto* mars = new TStaticPlanet(6, 1);
    mars->SetName(LStr255("Mars").ConstTextPtr());
    mars->SetKind(kBodyPlanet);
    mars->SetParent(&sun);
    auto* comet = new TStaticPlanet(900, 1);
    comet->SetName(LStr255("Halley").ConstTextPtr());
    comet->SetKind(kBodyComet);
    comet->SetParent(&sun);
    comet->SetTranslatedName(LStr255("Old").ConstTextPtr());
    {
        TLanguageTranslator translator(LStr255("Bodies"));
        ASSERT_TRUE(translator.IsLoaded());
        sun.AddTranslations(translator);
    }
    EXPECT_EQ(DisplayName(sun), "Sun");
    EXPECT_EQ(DisplayName(*mars), "Marte");
    EXPECT_EQ(DisplayName(*comet), "Halley's Comet");

    // A table that is not there changes nothing.
    {
        TLanguageTranslator missing(LStr255("Nothing"));
        mars->SetTranslatedName(nullptr);
        sun.AddTranslations(missing);
    }
    EXPECT_EQ(DisplayName(*mars), "Mars");
    ResetProgramFoldersForTesting();
}

} // namespace
