// The diagram's collection, scales, labels, click search, marker and picture, on small sets of
// made-up stars.

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/hr/THRDiagram.h"
#include "stars/hr/THRDiagramSettings.h"
#include "stars/selection/THTSelection.h"

#include "foundation/strings/LString.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SDrawnObjectRecord Star(int32_t magnitude, int32_t colourIndex, int32_t parallax = 2000, bool hasParallax = true)
{
    SDrawnObjectRecord record;
    record.direction[0] = 1.0;
    record.catalogueCode = kBrightStarCatalogueCode;
    record.magnitudeHundredths = magnitude;
    record.colourIndexThousandths = colourIndex;
    record.parallaxUnits = parallax;
    record.hasParallax = hasParallax;
    return record;
}

THRDiagramSettings Defaults()
{
    THRDiagramSettings settings;
    settings.SetDefaults();
    return settings;
}

std::vector<int32_t> LabelValues(const THRDiagram& diagram)
{
    std::vector<int32_t> values;
    for (const SHRMagnitudeLabel& label : diagram.MagnitudeLabels())
        values.push_back(label.value);
    return values;
}

} // namespace

TEST(HRDiagram, CollectionKeepsUsableStarsUpToTheCap)
{
    THRDiagramSettings settings = Defaults();
    THRDiagram diagram(settings);
    diagram.BeginCollection();
    EXPECT_TRUE(diagram.IsCollecting());
    diagram.AddStar(Star(100, 500));
    diagram.AddStar(Star(100, -32768));        // no colour index
    diagram.AddStar(Star(100, 500, 0, true));  // no usable parallax in absolute mode
    diagram.AddStar(Star(100, 500, 40, false));
    EXPECT_EQ(diagram.GetPoints().size(), 1u);

    // Apparent mode keeps stars without parallax; a switch to absolute mode leaves them
    // collected but without an absolute magnitude.
    settings.absoluteMagnitudes = false;
    diagram.BeginCollection();
    diagram.AddStar(Star(100, 500, 0, false));
    diagram.AddStar(Star(300, 500, 20000));
    ASSERT_EQ(diagram.GetPoints().size(), 2u);
    settings.absoluteMagnitudes = true;
    diagram.ComputeAbsoluteMagnitudes();
    EXPECT_FALSE(diagram.GetPoints()[0].absoluteValid);
    EXPECT_TRUE(diagram.GetPoints()[1].absoluteValid);
    // Parallax 1 arcsecond (20000 x 0.05 mas): M = 5 log10(1000) + 3 - 10 = 8.
    EXPECT_NEAR(diagram.GetPoints()[1].absoluteMagnitude, 8.0, 1e-6);
    EXPECT_NEAR(diagram.GetFaintestAbsolute(), 8.0, 1e-9);
    EXPECT_NEAR(diagram.GetBrightestAbsolute(), 8.0, 1e-9);

    diagram.BeginCollection();
    for (std::size_t i = 0; i < THRDiagram::kMaxPoints + 1; ++i)
        diagram.AddStar(Star(100, 500));
    EXPECT_EQ(diagram.GetPoints().size(), THRDiagram::kMaxPoints);
    const int32_t widthOfAll = 100000;
    auto measure = [](const std::string& text) { return int32_t(text.size()); };
    UseStarResources();
    EXPECT_NE(diagram.CaptionText(widthOfAll, measure).find("70000"), std::string::npos);
    EXPECT_EQ(diagram.CaptionText(11, measure), "70000 stars");
    EXPECT_EQ(diagram.CaptionText(3, measure), "");
}

TEST(HRDiagram, MagnitudeLabelsFollowTheRangeAndHeight)
{
    struct Case {
        bool fit;
        bool absolute;
        int16_t height;
        std::vector<int32_t> magnitudes; // apparent, hundredths (fit only)
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {false, true, 300, {}, {-10, -5, 0, 5, 10}},                         // 11.5 px per magnitude
        {false, true, 900, {}, {-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12, 14}}, // 34.6 px
        {true, false, 150, {220, 600}, {5}},                                 // 1.2 .. 7.0, 25.9 px
        {true, true, 300, {}, {}},                                           // no points
    };
    for (const Case& c : cases) {
        THRDiagramSettings settings = Defaults();
        settings.fitMagnitudeRange = c.fit;
        settings.absoluteMagnitudes = c.absolute;
        THRDiagram diagram(settings);
        diagram.BeginCollection();
        for (int32_t m : c.magnitudes)
            diagram.AddStar(Star(m, 500));
        diagram.LayOut(TRect16{0, 0, c.height, 400});
        EXPECT_EQ(LabelValues(diagram), c.expected) << "height " << c.height << " fit " << c.fit;
    }
    THRDiagramSettings settings = Defaults();
    THRDiagram diagram(settings);
    diagram.LayOut(TRect16{0, 0, 300, 400});
    const std::vector<SHRMagnitudeLabel> labels = diagram.MagnitudeLabels();
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0].text, "-10");
    EXPECT_EQ(labels[2].text, " 0");
    EXPECT_EQ(labels[4].text, " 10");

    // A range of zero span gives a zero scale, not a division by zero.
    settings.magnitudeMin = settings.magnitudeMax = 3.0;
    settings.colourIndexMin = settings.colourIndexMax = 1.0;
    diagram.LayOut(TRect16{0, 0, 300, 400});
    EXPECT_EQ(diagram.GetVerticalScale(), 0.0);
    EXPECT_EQ(diagram.GetHorizontalScale(), 0.0);
    EXPECT_EQ(diagram.DataToPane(2.0, 9.0), (TPoint16{0, 0}));

    EXPECT_EQ(THRDiagram::HorizontalLabelIndices(199), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(THRDiagram::HorizontalLabelIndices(200).size(), 7u);
}

TEST(HRDiagram, DataToPaneGivesFixedAndWholePixels)
{
    THRDiagramSettings settings = Defaults();
    settings.colourIndexMin = 0.0;
    settings.colourIndexMax = 4.0;
    settings.magnitudeMin = 0.0;
    settings.magnitudeMax = 10.0;
    THRDiagram diagram(settings);
    diagram.LayOut(TRect16{10, 20, 110, 420}); // 10 px per magnitude, 100 px per colour index
    int32_t v = 0, h = 0;
    EXPECT_EQ(diagram.DataToPane(1.0025, 2.5, &v, &h), (TPoint16{35, 120}));
    EXPECT_EQ(v, 35 * 256);
    EXPECT_EQ(h, 120 * 256 + 64); // 120.25 pixels
    // Left of the plot the whole pixel rounds toward minus infinity.
    EXPECT_EQ(diagram.DataToPane(-0.2005, 0.0).h, -1);
}

TEST(HRDiagram, PictureClickAndMarker)
{
    UseStarResources();
    THRDiagramSettings settings = Defaults();
    settings.absoluteMagnitudes = false;
    settings.fitMagnitudeRange = false;
    settings.showLabels = false;
    settings.dotSize = 1024; // 4 pixels
    THRDiagram diagram(settings);
    diagram.BeginCollection();
    diagram.AddStar(Star(100, 500));
    diagram.AddStar(Star(500, 1500));
    diagram.AddStar(Star(3000, 500)); // below the plot: not plotted

    TScreenEnvironment environment;
    const TRect16 frame{0, 0, 300, 400};
    ASSERT_TRUE(environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 300, 400}, Point{0, 0}, nullptr));
    environment.BeginDraw();
    ASSERT_TRUE(diagram.Render(environment, frame));
    const THRDataPoint& first = diagram.GetPoints()[0];
    ASSERT_TRUE(first.plotted);
    EXPECT_FALSE(diagram.GetPoints()[2].plotted);
    RGBColor colour{0, 0, 0};
    environment.GetPixelColour(first.diagramPoint.h, first.diagramPoint.v, colour);
    EXPECT_GT(colour.red + colour.green + colour.blue, 0) << "a dot is drawn at the star's place";
    environment.GetPixelColour(5, 5, colour);
    EXPECT_EQ(colour.red + colour.green + colour.blue, 0) << "the rest stays black";

    // A click 4 away (sum of both differences) finds the star; 5 away finds nothing.
    const TPoint16 at = first.diagramPoint;
    EXPECT_EQ(diagram.FindPlottedPointAt(TPoint16{int16_t(at.v + 2), int16_t(at.h + 2)}), 0);
    EXPECT_EQ(diagram.FindPlottedPointAt(TPoint16{int16_t(at.v + 3), int16_t(at.h - 2)}), -1);

    // The marker sits on a selected bright star with a colour index; other selections hide it.
    RecordFields f;
    f.colourIndex = 500;
    THTSelection star(MakeRecord(f), LStr255());
    diagram.HighlightSelection(&star);
    ASSERT_TRUE(diagram.IsMarkerShown());
    EXPECT_EQ(diagram.GetMarkerPoint(), diagram.DataToPane(0.5, star.GetRecord().GetMagnitude() * 0.01));
    f.colourIndex = HTStarRecord::kNoColourIndex;
    THTSelection colourless(MakeRecord(f), LStr255());
    diagram.HighlightSelection(&colourless);
    EXPECT_FALSE(diagram.IsMarkerShown());
    diagram.HighlightSelection(&star);
    diagram.HighlightSelection(nullptr);
    EXPECT_FALSE(diagram.IsMarkerShown());
    environment.EndDraw();
}
