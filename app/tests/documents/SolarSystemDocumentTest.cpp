// A document keeps the solar-system options of its sky: the planet and comet options changed
// before a save come back when the file is opened, in another document too.

#include "app/documents/tests/DocumentTestSupport.h"

#include "solarsystem/ClassRegistration.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"
#include "layers/options/TAsteroidOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"

#include <gtest/gtest.h>

using namespace document_test;

namespace {

class SolarSystemDocument : public ::testing::Test {
protected:
    SolarSystemDocument()
    {
        RegisterSolarSystemClasses();
        SetSmoothTransitions(false);
        LoadFileTypeExtensions();
        world.planets->InitDefaults();
        GetDocumentServices() = DocumentServices();
        TNocturoDoc::InstallSituationHook();
        GetDocumentServices().views = [this] { return views; };
        GetDocumentServices().alert = [this](int16_t message, int16_t explanation) {
            alerts.push_back(std::to_string(message) + "/" + std::to_string(explanation));
        };
        GetDocumentServices().crossFadeSeconds = [] { return 0.0; };
    }
    ~SolarSystemDocument() override { GetDocumentServices() = DocumentServices(); }

    static TPlanetLayer& Layer(TNocturoDoc& document)
    {
        auto* layer = dynamic_cast<TPlanetLayer*>(document.GetSituation().GetPlanetLayer());
        EXPECT_NE(nullptr, layer);
        return *layer;
    }

    solarsystem_test::StSolarSystemWorld world{false};
    solarsystem_test::StProgramOptions programOptions{world};
    nc_test::TempFolder folder;
    std::vector<TDocumentView*> views;
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(SolarSystemDocument, ChangedPlanetAndCometOptionsComeBackFromTheFile)
{
    TNocturoDoc document(nullptr);
    FakeView view(&document.GetSituation());
    FakeWindow window;
    document.SetWindow(&window);
    views = {&view};
    TPlanetLayer& layer = Layer(document);
    layer.GetPlanetOptions()->Settings().magnitudeBoost = 150;
    layer.GetPlanetOptions()->Settings().targets = true;
    layer.GetPlanetOptions()->SetLabelsShown(true);
    layer.GetCometOptions()->Settings().tailBrightness = 30000;
    layer.GetCometOptions()->Settings().brightCometLabels = true;
    layer.GetCometOptions()->SetOn(false);
    const SPlanetOptionSettings planets = layer.GetPlanetOptions()->Settings();
    const SCometSettings comets = layer.GetCometOptions()->Settings();
    const FSSpec file = folder.Spec("Planets.NCF");
    ASSERT_TRUE(document.SaveAs(file, FourCC("****")));

    TNocturoDoc reader(nullptr);
    FakeView readerView(&reader.GetSituation());
    FakeWindow readerWindow;
    reader.SetWindow(&readerWindow);
    views = {&view, &readerView};
    TPlanetLayer& read = Layer(reader);
    ASSERT_FALSE(read.GetPlanetOptions()->Settings() == planets);
    ASSERT_TRUE(reader.OpenFile(file, false, true));
    EXPECT_TRUE(read.GetPlanetOptions()->Settings() == planets);
    EXPECT_TRUE(read.GetPlanetOptions()->AreLabelsVisible());
    EXPECT_TRUE(read.GetCometOptions()->Settings() == comets);
    EXPECT_FALSE(read.GetCometOptions()->GetEnabled().GetState());
    EXPECT_TRUE(read.GetAsteroidOptions()->GetEnabled().GetState());
    EXPECT_TRUE(alerts.empty());
}
