// The splash captions, the About item's title, the command line and the sphere-grid tables.

#include "app/startup/ChunkerTrigTables.h"
#include "app/startup/SplashCaptions.h"
#include "app/startup/StartupCommandLine.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "foundation/strings/LString.h"
#include "framework/menus/LMenuBar.h"
#include "render/chunker/TChunker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

TEST(SplashCaptions, TheFirstMarkerBecomesTheVersion)
{
    struct Case {
        std::string caption, version, expected;
        bool found;
    };
    const std::string before(124, 'a');
    const std::string after(124, 'b');
    const Case cases[] = {
        {"@3", "5.0.1", "5.0.1", true},
        {"@3@3", "5.0", "5.0@3", true},
        {"Version @3", "5.0", "Version 5.0", true},
        {"@33", "5.0", "5.03", true},
        {"v@3.", "", "v.", true},
        {"@", "5.0", "@", false},
        {"@4 and 3", "5.0", "@4 and 3", false},
        {"@3", "@3x", "@3x", true},
        // 250 characters holding the marker and a version of 10: the result is cut at 255.
        {before + "@3" + after, "0123456789", before + "0123456" + after, true},
    };
    for (const Case& c : cases) {
        LStr255 caption(c.caption.c_str());
        const LStr255 version(c.version.c_str());
        EXPECT_EQ(ReplaceVersionMarker(caption, version), c.found) << c.caption;
        EXPECT_EQ(caption.ToStdString(), c.expected) << c.caption;
    }
    // A caption of 255 characters keeps its length; the version's first two characters stand in.
    LStr255 full((Repeat('x', 100) + "@3" + Repeat('y', 153)).c_str());
    ReplaceVersionMarker(full, LStr255("9.9.9"));
    EXPECT_EQ(full.ToStdString(), Repeat('x', 100) + "9." + Repeat('y', 153));
}

TEST(SplashCaptions, TheAboutItemTakesTheNameInTheTemplate)
{
    startuptest::UseProgramResources();
    LMenuBar bar(130);
    LMenu* help = bar.FindMenu(27);
    ASSERT_NE(help, nullptr);
    const int16_t about = help->IndexOfCommand(101);
    ASSERT_GT(about, 0);
    LStr255 original;
    help->GetItemText(about, original);

    RetitleAboutItem(help, LStr255()); // no override: as it was
    LStr255 text;
    help->GetItemText(about, text);
    EXPECT_EQ(text.ToStdString(), original.ToStdString());

    LStr255 expected(int16_t(10111), int16_t(9));
    expected.ReplaceParameter(1, LStr255("Sky Lab"));
    RetitleAboutItem(help, LStr255("Sky Lab"));
    help->GetItemText(about, text);
    EXPECT_EQ(text.ToStdString(), expected.ToStdString());
    EXPECT_NE(text.ToStdString().find("Sky Lab"), std::string::npos);

    // A name that with the template passes 255 characters is cut there.
    RetitleAboutItem(help, LStr255(Repeat('n', 255).c_str()));
    help->GetItemText(about, text);
    EXPECT_EQ(text.Length(), 255);

    // The Window menu's placeholder of the same command is never retitled.
    if (LMenu* window = bar.FindMenu(26)) {
        const int16_t placeholder = window->IndexOfCommand(101);
        ASSERT_GT(placeholder, 0);
        window->GetItemText(placeholder, text);
        EXPECT_EQ(text.ToStdString(), "<placeholder>");
    }
    RetitleAboutItem(nullptr, LStr255("Sky Lab")); // no Help menu: nothing
}

TEST(StartupCommandLine, PathBetweenTheFirstAndLastQuoteAndTheSwitchAfterIt)
{
    struct Case {
        const char* line;
        const char* path;
        bool print;
    };
    const Case cases[] = {
        {"", "", false},
        {"\"", "", false},
        {"\"\"", "", false},
        {"\"/home/pat/a.NCF\"", "/home/pat/a.NCF", false},
        {"\"/home/pat/a.NCF\" /p", "/home/pat/a.NCF", true},
        {"\"/home/pat/plans/a.NCF\"", "/home/pat/plans/a.NCF", false},
        {"\"/a/b\"c.NCF\"", "/a/b\"c.NCF", false},
        {"\"/a/b\"c.NCF\" /p", "/a/b\"c.NCF", true},
        {"\"/x/missing.NCF\"", "/x/missing.NCF", false},
    };
    for (const Case& c : cases) {
        const SStartupCommand command = ParseStartupCommandLine(c.line);
        EXPECT_EQ(command.path, c.path) << c.line;
        EXPECT_EQ(command.print, c.print) << c.line;
    }
}

TEST(ChunkerTrigTables, UnitValuesOfTheSkyGrid)
{
    FillChunkerTrigTables();
    const TChunkGridTables* tables = ChunkerTrigTables();
    ASSERT_NE(tables, nullptr);
    FillChunkerTrigTables(); // a second call keeps them
    EXPECT_EQ(ChunkerTrigTables(), tables);
    constexpr double kTolerance = 1e-15;
    constexpr double kPi = 3.14159265358979323846;
    EXPECT_NEAR(tables->cosLongitude[18], 0.0, kTolerance);
    EXPECT_NEAR(tables->sinLongitude[18], 1.0, kTolerance);
    EXPECT_NEAR(tables->cosLongitude[36], -1.0, kTolerance);
    EXPECT_NEAR(tables->sinLongitude[36], 0.0, kTolerance);
    EXPECT_NEAR(tables->cosLatitude[36], 0.0, kTolerance);  // sin(pi)
    EXPECT_NEAR(tables->sinLatitude[36], -1.0, kTolerance); // cos(pi)
    EXPECT_NEAR(tables->cosLongitude[72], tables->cosLongitude[0], kTolerance);
    EXPECT_NEAR(tables->sinLongitude[72], tables->sinLongitude[0], kTolerance);
    for (int c = 0; c <= 72; ++c) {
        EXPECT_NEAR(tables->cosLongitude[c], std::cos(c * 2 * kPi / 72), kTolerance) << c;
        EXPECT_NEAR(tables->sinLongitude[c], std::sin(c * 2 * kPi / 72), kTolerance) << c;
    }
    for (int r = 0; r <= 36; ++r) {
        EXPECT_NEAR(tables->cosLatitude[r], std::sin(r * kPi / 36), kTolerance) << r;
        EXPECT_NEAR(tables->sinLatitude[r], std::cos(r * kPi / 36), kTolerance) << r;
    }
}

} // namespace
