// Translation tables: look-ups, empty translations, long keys, added translations saved back
// into their category's group, and tables that are missing or faulty.

#include "foundation/valuelist/TLanguageTranslator.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "platform/powerplant/LException.h"

#include <cstdlib>

namespace {

const std::string kHead = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
const std::string kTail = "</NocturoValues>\r\n";

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        setenv("HOME", mTree.Path("").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("share").c_str(), 1);
        std::filesystem::create_directories(mTree.Path("program/Data/Translations/English"));
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
    }
    void TearDown() override { ResetProgramFoldersForTesting(); }

    std::string TablePath() const { return "program/Data/Translations/English/Labels-en.txt"; }
    void WriteTable(const std::string& elements) { mTree.Write(TablePath(), kHead + elements + kTail); }

    std::string Translate(const TLanguageTranslator& table, const char* category, const char* text, bool expectFound)
    {
        LStr255 out("untouched");
        EXPECT_EQ(table.Translate(LStr255(category), LStr255(text), out), expectFound) << category << "_" << text;
        return Text(out);
    }

    TempFolder mTree;
};

TEST_F(TranslatorTest, MissingTableGivesTheTextBack)
{
    TLanguageTranslator table(LStr255("Labels"));
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(Translate(table, "Menu", "Open", false), "Open");
}

TEST_F(TranslatorTest, LooksUpCategoryAndText)
{
    const std::string longText(250, 't');
    WriteTable("<Value key=\"Menu_Open\" value=\"\xD6" "ffnen\">\r\n"
               "<Value key=\"Menu_Empty\" value=\"\">\r\n");
    TLanguageTranslator table(LStr255("Labels"));
    ASSERT_TRUE(table.IsLoaded());
    EXPECT_EQ(Translate(table, "Menu", "Open", true), "\xD6" "ffnen");
    EXPECT_EQ(Translate(table, "Menu", "Close", false), "Close");
    EXPECT_EQ(Translate(table, "Menu", "Empty", false), "Empty");
    // The joined key is cut where a value list's key ends; a text no key can hold is refused.
    table.AddTranslation(LStr255("Long"), LStr255((longText + "added").c_str()), LStr255("cut"));
    EXPECT_EQ(Translate(table, "Long", (longText + "more").c_str(), true), "cut");
    EXPECT_FALSE(table.AddTranslation(LStr255("Menu"), LStr255("two\rlines"), LStr255("x")));
}

TEST_F(TranslatorTest, AddedTranslationsAreSavedInTheirGroup)
{
    WriteTable("\r\n<Value key=\"Menu_Open\" value=\"Auf\">\r\n\r\n<Value key=\"Tab_Stars\" value=\"Sterne\">\r\n");
    {
        TLanguageTranslator table(LStr255("Labels"));
        EXPECT_TRUE(table.AddTranslation(LStr255("Menu"), LStr255("Close"), LStr255("Zu")));
        EXPECT_EQ(Translate(table, "Menu", "Close", true), "Zu");
    }
    const std::string saved = mTree.Read(TablePath());
    EXPECT_NE(saved.find("\r\n\r\n<Value key=\"Menu_Close\" value=\"Zu\">\r\n<Value key=\"Menu_Open\" value=\"Auf\">\r\n\r\n"
                         "<Value key=\"Tab_Stars\""),
              std::string::npos)
        << saved;
    TLanguageTranslator again(LStr255("Labels"));
    EXPECT_EQ(Translate(again, "Menu", "Close", true), "Zu");
    EXPECT_FALSE(again.IsChanged());
}

TEST_F(TranslatorTest, AFaultyTableIsRefusedAndNeverOverwritten)
{
    const std::string cut = kHead + "<Value key=\"Menu_Open\" value=\"Auf\">\r\n";
    mTree.Write(TablePath(), cut);
    EXPECT_THROW(TLanguageTranslator(LStr255("Labels")), LException);
    EXPECT_EQ(mTree.Read(TablePath()), cut);
}

} // namespace
