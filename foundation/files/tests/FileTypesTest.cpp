// File types by name ending.

#include "foundation/files/FileTypes.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/strings/tests/MissingStringItems.h"

using nc_test::TempFolder;

TEST(FileTypes, EndingsGiveTypesIgnoringCase)
{
    nc_test::OpenStringLists({{10063, {".nco", "", ".ncf", ".ncd", "", ".ncx"}}});
    LoadFileTypeExtensions();
    struct Case {
        const char* name;
        const char* type;  // "" for 0
        bool usable;
    } cases[] = {
        {"page.html", "HTML", true},
        {"PAGE.Htm", "HTML", true},
        {"SETUP.PLUG-IN", "xPLG", true},
        {"scope.plug", "xPLG", true},
        {"libscopeplug.so", "xPLG", true},
        {"photo.jpeg", "", true},
        {"photo.JPG", "JPEG", true},
        {"image.tif", "", true},
        {"sound.wav", "", true},
        {"Sky.NCF", "xDOC", true},
        {"Stars.ncd", "xDAT", true},
        {"Look.nco", "xOPT", true},
        {"Any.ncx", "????", true},
        {"song.MP3", ".mp3", true},
        {"Win32Data.qtr", "", false},
        {"Sky.NCF.#RES", "", false},
        {"movie.mov.qtr", "", false},
        {"folder.html/inside", "", true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        bool usable = !c.usable;
        OSType type = GetFileTypeByExtension(folder.Spec(c.name), usable);
        OSType expected = c.type[0] == '\0' ? 0 : (OSType(uint8_t(c.type[0])) << 24 | OSType(uint8_t(c.type[1])) << 16 |
                                                   OSType(uint8_t(c.type[2])) << 8 | OSType(uint8_t(c.type[3])));
        EXPECT_EQ(type, expected) << c.name;
        EXPECT_EQ(usable, c.usable) << c.name;
    }
    CloseAllResourceFiles();
}

TEST(FileTypes, UnloadedExtensionsMatchNothing)
{
    nc_test::OpenStringLists({{10063, {}}});
    EXPECT_FALSE(MissingStringItemsRead([] { LoadFileTypeExtensions(); }).empty());
    TempFolder folder;
    bool usable = false;
    EXPECT_EQ(GetFileTypeByExtension(folder.Spec("plain"), usable), 0u);
    EXPECT_TRUE(usable);
    EXPECT_EQ(GetFileTypeByExtension(folder.Spec("notes.txt"), usable), FourCC("TEXT"));
    CloseAllResourceFiles();
}
