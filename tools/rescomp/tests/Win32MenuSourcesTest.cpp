// The Win32 menu and accelerator sources: their template bytes and the sources refused.

#include "tools/rescomp/ResourceCompiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Win32MenuSources, PopupsItemsAndSeparatorsBecomeTheLayersTemplate)
{
    const std::string source = "# a bar\n"
                               "popup \"&File\"\n"
                               "    item 102 \"&New\\tCtrl+N\"\n"
                               "    separator\n"
                               "    popup \"Sub\"   # nested\n"
                               "        item 65535 \"Last\" greyed checked\n"
                               "    end\n"
                               "end\n";
    Bytes out;
    std::vector<std::string> errors;
    ASSERT_TRUE(rescomp::CompileWin32Menu(source, "m.txt", out, errors)) << errors.front();
    const Bytes expected = {0, 1, 0, 1,                                  // version, one title
                            2, 0, 0, 0, 5, '&', 'F', 'i', 'l', 'e', 0, 3, // File with three items
                            0, 0, 0, 102, 11, '&', 'N', 'e', 'w', '\t', 'C', 't', 'r', 'l', '+', 'N',
                            1, 0, 0, 0, 0,                               // separator
                            2, 0, 0, 0, 3, 'S', 'u', 'b', 0, 1,
                            0, 9, 0xFF, 0xFF, 4, 'L', 'a', 's', 't'};
    EXPECT_EQ(out, expected);
}

TEST(Win32MenuSources, MalformedMenusAreRefusedWithTheirLine)
{
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 17; ++i)
            s += "popup \"x\"\n";
        for (int i = 0; i < 17; ++i)
            s += "end\n";
        return s;
    }();
    struct Case {
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"popup \"A\"\n  item 65536 \"Big\"\nend\n", "m.txt:2: an id must lie in 1..65535 (16 bits)"},
        {"popup \"A\"\n  item 0 \"Zero\"\nend\n", "m.txt:2: an id must lie in 1..65535 (16 bits)"},
        {"popup \"A\"\n  item -3 \"Neg\"\nend\n", "m.txt:2: an id must lie in 1..65535 (16 bits)"},
        {"popup \"A\"\n  item x1 \"Word\"\nend\n", "m.txt:2: \"x1\" is not a number"},
        {"popup \"A\"\n  item 5 \"open\nend\n", "m.txt:2: the text has no closing quote"},
        {"popup \"A\"\n  item 5 \"x\" bold\nend\n", "m.txt:2: unknown item state \"bold\" (greyed, checked)"},
        {"popup \"A\"\n  item 5\nend\n", "m.txt:2: a quoted text is missing"},
        {"popup \"A\"\n", "m.txt:1: the popup has no \"end\""},
        {"end\n", "m.txt:1: \"end\" without a popup"},
        {"menu \"A\"\n", "m.txt:1: unknown line \"menu\" (popup, item, separator, end)"},
        {"popup \"" + std::string(256, 'a') + "\"\nend\n", "m.txt:1: a text holds at most 255 bytes"},
        {deep, "m.txt:17: popups nest at most 16 deep"},
    };
    for (const Case& c : cases) {
        Bytes out{9};
        std::vector<std::string> errors;
        EXPECT_FALSE(rescomp::CompileWin32Menu(c.source, "m.txt", out, errors)) << c.source;
        ASSERT_FALSE(errors.empty()) << c.source;
        EXPECT_EQ(errors.front(), c.message);
        EXPECT_EQ(out, Bytes{9}); // nothing written
    }
}

TEST(Win32MenuSources, AcceleratorKeysAndTheirRefusals)
{
    Bytes out;
    std::vector<std::string> errors;
    ASSERT_TRUE(rescomp::CompileAccelerators("Ctrl+Shift+Z 128\nF3 4004  # find\nAlt+F4 104\n", "a.txt", out, errors));
    const Bytes expected = {0, 3, 0x0D, 0, 0, 'Z', 0, 128, 0x01, 0, 0, 0x72, 0x0F, 0xA4, 0x11, 0, 0, 0x73, 0, 104};
    EXPECT_EQ(out, expected);

    struct Case {
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {"Ctrl+Z 70000\n", "a.txt:1: an id must lie in 1..65535 (16 bits)"},
        {"Ctrl+Z\n", "a.txt:1: a key needs its command"},
        {"Hyper+Z 5\n", "a.txt:1: unknown or repeated modifier \"Hyper\" (Ctrl, Shift, Alt)"},
        {"Ctrl+Ctrl+Z 5\n", "a.txt:1: unknown or repeated modifier \"Ctrl\" (Ctrl, Shift, Alt)"},
        {"F25 5\n", "a.txt:1: unknown key \"F25\""},
        {"Ctrl+z 5\n", "a.txt:1: unknown key \"z\""},
        {"F3 5\nF3 6\n", "a.txt:2: the same keys as line 1"},
        {"F3 5 6\n", "a.txt:1: one key and one command a line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> caseErrors;
        Bytes caseOut;
        EXPECT_FALSE(rescomp::CompileAccelerators(c.source, "a.txt", caseOut, caseErrors)) << c.source;
        ASSERT_FALSE(caseErrors.empty());
        EXPECT_EQ(caseErrors.front(), c.message);
    }
}

TEST(Win32MenuSources, TheNamedBarHasItsFixedId)
{
    int16_t id = 0;
    EXPECT_TRUE(rescomp::NamedMenuResourceId("MBAR_TARN", id));
    EXPECT_EQ(id, 133);
    EXPECT_FALSE(rescomp::NamedMenuResourceId("MBAR_OTHER", id));
}

} // namespace
