// A selection's description and media file in the data folder: which name is tried first, the
// long form, looking up once (again for a copy), the narrow copy, appending, and names from user
// catalogues that cannot name a file.

#include "layers/selection/tests/SelectionTestSupport.h"

#include "foundation/folders/tests/FoldersTestSupport.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

// An object whose designation and object name the test chooses.
class NamedObject : public selection_test::PlainSelection
{
public:
    NamedObject(std::string designation, std::string name) : mDesignation(std::move(designation)), mName(std::move(name)) {}
    TSelection* Clone() const override { return new NamedObject(*this); }
    void GetCatalogueDesignation(LString& outText) const override { outText.AssignCString(mDesignation.c_str()); }
    void GetObjectName(LString& outName, SelectionSituation*) const override { outName.AssignCString(mName.c_str()); }

private:
    NamedObject(const NamedObject& other) = default;
    std::string mDesignation;
    std::string mName;
};

class SelectionDescriptionTest : public nc_test::ProgramLayout {
protected:
    void SetUp() override
    {
        ProgramLayout::SetUp();
        CloseAllResourceFiles();
        std::vector<std::string> folders(30, "");
        folders[1] = ".txt";
        folders[6] = "Defaults";
        folders[13] = "Descriptions";
        folders[27] = "Media";
        folders[29] = ".mp4";
        nc_test::OpenStringLists({
            {DefaultEditionStringList(), {"", "Nocturo 6", "Nocturo", "Data", "Nocturo", "NOCTURO"}},
            {5000, {"Nocturo", "", "", "", "Default Prefs.txt", "", "", "", "", "", "", "", "", "", ""}},
            {5001, folders},
            {5019, {"SECOND", "Movies/Clips", ""}},
            {5021, {"en", "English"}},
            {5022, {"en", "English"}},
        });
        mTree.MakeFolder("program/Data");
        ASSERT_TRUE(LocateDataFolder());
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        mTree.Write("program/Data/Descriptions/English/" + name + ".txt", bytes);
    }
    static std::u16string Text(TSelection& object, bool preferLong = false)
    {
        const char16_t* text = nullptr;
        int32_t length = -1;
        object.GetDescriptionText(nullptr, text, length, preferLong);
        return text != nullptr ? std::u16string(text, size_t(length)) : std::u16string();
    }
};

TEST_F(SelectionDescriptionTest, TheDesignationIsTriedFirstThenTheObjectName)
{
    Put("HR 2491", "by designation");
    Put("Sirius", "by name");
    NamedObject both("HR 2491", "Sirius");
    EXPECT_EQ(Text(both), u"by designation");
    NamedObject nameOnly("HR 9999", "Sirius");
    EXPECT_EQ(Text(nameOnly), u"by name");
    NamedObject noDesignation("", "Sirius");
    EXPECT_TRUE(noDesignation.HasDescription(nullptr));
    // A designation holding "/" finds nothing, and the object name is tried next.
    NamedObject slashed("HR/2491", "Sirius");
    EXPECT_EQ(Text(slashed), u"by name");
    // An empty UTF-16 file counts as none: the object name is tried next.
    Put("Empty", "\xFF\xFE");
    NamedObject empty("Empty", "Sirius");
    EXPECT_EQ(Text(empty), u"by name");
    NamedObject neither("../Descriptions/English/Sirius", "..");
    EXPECT_FALSE(neither.HasDescription(nullptr));
}

TEST_F(SelectionDescriptionTest, TheDescriptionIsLookedUpOnceAndAgainForACopy)
{
    NamedObject object("", "Vega");
    EXPECT_FALSE(object.HasDescription(nullptr));
    Put("Vega", "found later");
    EXPECT_FALSE(object.HasDescription(nullptr)); // a failed lookup is not repeated
    std::unique_ptr<TSelection> copy(object.Clone());
    EXPECT_EQ(Text(*copy), u"found later");
    std::filesystem::remove_all(mTree.Path("program/Data/Descriptions"));
    EXPECT_EQ(Text(*copy), u"found later"); // served from the selection

    // The long form of the first lookup decides.
    Put("Sun", "short");
    Put("Sun_Long", "long");
    NamedObject sun("", "Sun");
    EXPECT_EQ(Text(sun, true), u"long");
    EXPECT_EQ(Text(sun, false), u"long");
}

TEST_F(SelectionDescriptionTest, TheNarrowCopyIsMadeOnceAndFollowsAppends)
{
    Put("Moon", std::string("\xFF\xFE" "M\0\xB0\0\x2C\x20", 8));
    NamedObject moon("", "Moon");
    const char* narrow = nullptr;
    int32_t length = -1;
    moon.GetDescriptionTextC(nullptr, narrow, length);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::string(narrow, 3), "M\xB0?");
    const char* again = nullptr;
    moon.GetDescriptionTextC(nullptr, again, length);
    EXPECT_EQ(again, narrow);

    NamedObject none("", "Nothing");
    for (int i = 0; i < 2; ++i) {
        none.GetDescriptionTextC(nullptr, narrow, length);
        EXPECT_EQ(narrow, nullptr);
        EXPECT_EQ(length, 0);
    }
    none.AppendDescription(u"0123456789", 10, u"Head", 4);
    EXPECT_EQ(Text(none), u"Head0123456789");
    none.AppendDescription(u"tail", 4, u"+", 1);
    EXPECT_EQ(Text(none), u"Head0123456789+tail");
    none.GetDescriptionTextC(nullptr, narrow, length);
    EXPECT_EQ(std::string(narrow, size_t(length)), "Head0123456789+tail");
}

TEST_F(SelectionDescriptionTest, TheMediaFileIsSearchedEveryTime)
{
    NamedObject object("M 42", "Orion Nebula");
    FSSpec file{};
    EXPECT_FALSE(object.HasNamedFile(nullptr));
    EXPECT_EQ(object.FindNamedFile(file, nullptr), -43);
    mTree.Write("program/Data/Media/English/Orion Nebula.mp4", "movie");
    EXPECT_TRUE(object.HasNamedFile(nullptr));
    mTree.Write("program/Data/Media/English/M 42.mp4", "movie");
    ASSERT_EQ(object.FindNamedFile(file, nullptr), 0);
    EXPECT_NE(FSSpecPath(file).find("M 42.mp4"), std::string::npos);
    NamedObject climbing("../Media/English/M 42", "..");
    EXPECT_EQ(climbing.FindNamedFile(file, nullptr), -43);
}

} // namespace
