// The help button: URLs from both templates, the placeholders, the folder's encoding and the
// schemes that may be opened.

#include "framework/controls/THelpButton.h"

#include "foundation/services/FrameworkServices.h"
#include "framework/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace controltest;

namespace {

class RecordingOpener : public HelpURLOpener {
public:
    void LaunchURL(const LString& url) override { urls.emplace_back(url.Chars(), url.Length()); }
    std::vector<std::string> urls;
};

std::unique_ptr<THelpButton> MakeHelpButton(const std::string& topic)
{
    StreamWriter w;
    w.PaneRecord(THelpButton::kPaneID, 20, 20, 0, 0, 0);
    w.ControlRecord(0, 0, 0, 1);
    w.Put32(StreamWriter::Code("ICON")).Put16(3000).Put16(3001);
    PutString(w, topic);
    auto stream = StreamOf(w.bytes());
    return std::make_unique<THelpButton>(stream.get());
}

class HelpButtonTest : public ::testing::Test {
protected:
    void SetUp() override { THelpButton::SetURLOpener(&opener); }
    void TearDown() override
    {
        THelpButton::SetURLOpener(nullptr);
        THelpButton::UseFirstTemplate = true;
        THelpButton::FirstTemplate = LStr255();
        THelpButton::SecondTemplate = LStr255();
        THelpButton::TopicSuffix = LStr255();
        RecordProgramFolderPath(saved.c_str());
    }
    std::string UrlOf(THelpButton& button)
    {
        const LStr255 url = button.MakeHelpURL();
        return std::string(url.Chars(), url.Length());
    }
    RecordingOpener opener;
    std::string saved = std::string(ProgramFolderPath()) + "nocturo";
};

} // namespace

TEST_F(HelpButtonTest, TheTemplatesPlaceholdersAreFilledOnce)
{
    RecordProgramFolderPath("/opt/Star Maps/#1/nocturo");
    struct Case {
        bool first;
        const char* templ;
        const char* topic;
        const char* suffix;
        const char* url;
    } cases[] = {
        {true, "https://help.example/_1_*", "Orbits", ".html", "https://help.example/Orbits.html"},
        {true, "https://help.example/*/*", "A", "", "https://help.example/A/*"},
        {true, "https://help.example/_2_/x*y", "", "", "https://help.example/0/xy"},
        {false, "file://_1_Help/*", "Index", ".html", "file:///opt/Star%20Maps/%231/Help/Index.html"},
        {false, "_1_Help/*", "Index", "", ""}, // a bare path is not a URL that may be opened
    };
    for (const Case& c : cases) {
        auto button = MakeHelpButton(c.topic);
        THelpButton::UseFirstTemplate = c.first;
        (c.first ? THelpButton::FirstTemplate : THelpButton::SecondTemplate) = LStr255(c.templ);
        THelpButton::TopicSuffix = LStr255(c.suffix);
        EXPECT_EQ(UrlOf(*button), c.url) << c.templ;
    }
}

TEST_F(HelpButtonTest, AClickOpensTheCurrentTopicThroughTheOpener)
{
    THelpButton::FirstTemplate = LStr255("https://help.example/*");
    auto button = MakeHelpButton("FixedLocation");
    button->OnHotSpotReleased(1);
    button->mTopic = LStr255("PlanetLocation");
    button->OnHotSpotReleased(1);
    EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://help.example/FixedLocation",
                                                     "https://help.example/PlanetLocation"}));
    // Without an opener a click does nothing.
    THelpButton::SetURLOpener(nullptr);
    button->OnHotSpotReleased(1);
    EXPECT_EQ(opener.urls.size(), 2u);
}

TEST_F(HelpButtonTest, OnlyHttpHttpsAndFileAreOpened)
{
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {{"http://a/", true},      {"HTTPS://a/", true},       {"file:///a", true},
                 {"javascript:x()", false}, {"ftp://a/", false},       {"no scheme", false},
                 {"mailto:a@b", false},     {"/usr/bin/x:y", false}};
    for (const Case& c : cases) {
        THelpButton::FirstTemplate = LStr255(c.url);
        auto button = MakeHelpButton("");
        opener.urls.clear();
        button->OnHotSpotReleased(1);
        EXPECT_EQ(opener.urls.size(), c.opened ? 1u : 0u) << c.url;
    }
}

TEST_F(HelpButtonTest, AResetTakesTheProgramsDefaults)
{
    panetest::UseProgramResources();
    THelpButton::UseFirstTemplate = false;
    THelpButton::ResetSettings();
    EXPECT_TRUE(THelpButton::UseFirstTemplate);
    EXPECT_EQ(THelpButton::FirstTemplate.ToStdString(), LStr255(10031, 8).ToStdString());
    EXPECT_EQ(THelpButton::SecondTemplate.ToStdString(), LStr255(9600, 4).ToStdString());
    EXPECT_EQ(THelpButton::TopicSuffix.ToStdString(), LStr255(9600, 6).ToStdString());
    EXPECT_GT(THelpButton::FirstTemplate.Length(), 0);
}
