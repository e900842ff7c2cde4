// The default-options manager against a small handler list and a private program layout: the
// pairs and the layer menus, moves between a situation and the default set, the defaults and
// settings files, legacy settings files, failed reads and the print options.

#include "layers/options/UOptions.h"

#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProductServices.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/TFastHandleStream.h"
#include "framework/product/TProduct.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLHList.h"
#include "layers/options/TOptionsList.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace layer_test;
namespace fs = std::filesystem;

namespace {

constexpr FourCharCode kSituationKind = FourCC("TSOp");
constexpr FourCharCode kGridKind = FourCC("TGOp");
constexpr FourCharCode kStarKind = FourCC("TSTp");
constexpr FourCharCode kFigureKind = FourCC("TFOp");
constexpr FourCharCode kPlanetKind = FourCC("TPOp");
constexpr FourCharCode kCometKind = FourCC("TCOp");
constexpr FourCharCode kAudioKind = FourCC("TAOp");
constexpr FourCharCode kDeepKind = FourCC("TDOp");

using Plain = KindOptions<TOptions>;
using Labelled = KindOptions<TLabelOptions>;
using Magnitudes = KindOptions<TMagnitudeOptions>;

// A handler of one options kind; its commands are drawn from the file counter.
template <typename Kind, FourCharCode ID> class KindHandler : public TestHandler
{
public:
    KindHandler(int32_t id, int32_t drawOrder, int32_t menuGroup, const char* name, bool labels)
        : TestHandler(id, drawOrder, nullptr, name), mMenuGroup(menuGroup)
    {
        auto* defaults = new Kind(ID, id, menuGroup, name);
        auto* saved = new Kind(ID, id, menuGroup, name);
        defaults->SetDefaults();
        saved->SetDefaults();
        SetOptionsPair(defaults, saved);
        TakeFileCommands();
        if (!labels)
            mThirdCommand = 0;
        Kind::template Register<ID>();
    }
    TLayer* MakeLayer(LayerSituation* situation) override
    {
        TOptions* made = Kind::template Make<ID>(nullptr);
        made->SetDefaults();
        return new TestLayer(situation, this, made, 0, false);
    }

private:
    int32_t mMenuGroup;
};

class ManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("HOME", tree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
        tree.MakeFolder("home");
        tree.MakeFolder("program/Data");
        RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        LoadFileTypeExtensions();
        SetSmoothTransitions(true);
        TLayerHandler::ResetFileCommandsForTesting();

        situationDefault = std::make_unique<Plain>(kSituationKind, -9000, 0, "Situation");
        situationSaved = std::make_unique<Plain>(kSituationKind, -9000, 0, "Situation");
        situationDefault->SetDefaults();
        situationSaved->SetDefaults();
        SetSituationOptionsPair(situationDefault.get(), situationSaved.get());
        Plain::Register<kSituationKind>();

        handlers.AddHandler(new KindHandler<Magnitudes, kStarKind>(9000, 9000, 3000, "Stars", true));
        auto* planets = new KindHandler<Labelled, kPlanetKind>(10000, 10000, 2000, "Planets", false);
        comets[0] = std::make_unique<Labelled>(kCometKind, 10001, 2000, "Comets");
        comets[1] = std::make_unique<Labelled>(kCometKind, 10001, 2000, "Comets");
        planets->extraPairs.push_back({comets[0].get(), comets[1].get()});
        handlers.AddHandler(planets);
        auto* cometHandler = new TestHandler(10001, 10001, nullptr, "Comets"); // names the comet options
        cometHandler->TakeFileCommands();
        cometHandler->SetCommands(cometHandler->GetToggleCommand(), cometHandler->GetOptionsCommand(), 0);
        cometHandler->makesLayers = false;
        handlers.AddHandler(cometHandler);
        auto* background = new KindHandler<Plain, kGridKind>(1000, 1000, 1500, "Background", false);
        audio[0] = std::make_unique<Plain>(kAudioKind, 1001, 1500, "Audio");
        audio[1] = std::make_unique<Plain>(kAudioKind, 1001, 1500, "Audio");
        background->extraPairs.push_back({audio[0].get(), audio[1].get()});
        handlers.AddHandler(background);
        handlers.AddHandler(new KindHandler<Labelled, kFigureKind>(6000, 6000, 5000, "Figures", true));
        handlers.AddHandler(new KindHandler<Labelled, kDeepKind>(7300, 7300, 4000, "Galaxies", true));
        auto* bare = new TestHandler(55000, 55000); // no options: no pair
        handlers.AddHandler(bare);
        TLHList::SetProgramList(&handlers);

        alerts.clear();
        onDuty = true;
        UOptions::Hooks hooks;
        hooks.isApplicationOnDuty = [this] { return onDuty; };
        hooks.askOpenFile = [this](const FSSpec&, FSSpec& outFile) {
            outFile = chosen;
            return hasChosen;
        };
        hooks.askSaveFile = [this](const LStr255& title, const LStr255& proposed, const FSSpec&, FSSpec& outFile) {
            saveTitle = title.ToStdString() + "|" + proposed.ToStdString();
            outFile = chosen;
            return hasChosen;
        };
        hooks.rebuildOptionsFileMenu = [this] { ++menuRebuilds; };
        UOptions::SetHooks(hooks);
        previousAlert = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString());
            return kAlertAnswerOK;
        });
    }
    void TearDown() override
    {
        SetAlertHandler(previousAlert);
        UOptions::SetHooks(UOptions::Hooks{});
        TLHList::SetProgramList(nullptr);
        SetSituationOptionsPair(nullptr, nullptr);
        ResetProgramFoldersForTesting();
        for (FourCharCode id : {kSituationKind, kGridKind, kStarKind, kFigureKind, kPlanetKind, kCometKind, kAudioKind, kDeepKind})
            UnregisterOptionsClass(id);
    }

    std::string ProductPath(const std::string& name) const
    {
        LStr255 productFolder;
        GetProductServices().GetProductFolderName(productFolder);
        return tree.Path("home/.local/share/Nocturo/") + productFolder.ToStdString() + "/" + name;
    }
    std::string DefaultsName(bool general)
    {
        const LStr255 name = LStr255(int16_t(5000), int16_t(general ? 6 : 9)) + LStr255(int16_t(10063), int16_t(1));
        return name.ToStdString();
    }
    TOptions* Stars() { return handlers.GetHandler(9000)->GetDefaultOptions(); }
    Magnitudes* StarDefaults() { return static_cast<Magnitudes*>(Stars()); }
    std::string Read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static FSSpec Spec(const std::string& path)
    {
        FSSpec spec{};
        PathToFSSpecAllowMissing(path.c_str(), spec);
        return spec;
    }

    nc_test::TempFolder tree;
    StProgramResources resources;
    StStandInClock clock;
    TLHList handlers;
    std::unique_ptr<Plain> situationDefault, situationSaved;
    std::unique_ptr<Labelled> comets[2];
    std::unique_ptr<Plain> audio[2];
    std::vector<std::string> alerts;
    bool onDuty = true;
    FSSpec chosen{};
    bool hasChosen = false;
    std::string saveTitle;
    int menuRebuilds = 0;
    AlertHandler previousAlert;
};

std::vector<TOptions*> Elements(TOptionsList& list)
{
    std::vector<TOptions*> elements;
    for (int32_t i = 0; i < list.Count(); ++i)
        elements.push_back(list.At(i));
    return elements;
}

} // namespace

TEST_F(ManagerTest, PairsComeInHandlerOrderWithTheExtraKindsBehindTheirOwn)
{
    UOptions manager(handlers);
    std::vector<std::string> names;
    for (TOptions* options : Elements(manager.GetDefaultOptions()))
        names.push_back(options->GetName().ToStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Situation", "Background", "Audio", "Figures", "Galaxies", "Stars",
                                               "Planets", "Comets"}));
    ASSERT_EQ(manager.GetSavedOptions().Count(), manager.GetDefaultOptions().Count());
    for (int32_t i = 0; i < manager.GetSavedOptions().Count(); ++i) {
        EXPECT_NE(manager.GetSavedOptions().At(i), manager.GetDefaultOptions().At(i));
        EXPECT_TRUE(manager.GetSavedOptions().At(i)->IsEqual(*manager.GetDefaultOptions().At(i)));
    }
}

TEST_F(ManagerTest, MenusAreFilledInSevenPassesWithLabelsSeparators)
{
    StLayerMenus menus;
    menus.Menu(gLabelsMenuID).AppendItem(LStr255("All Labels"), 5113);
    UOptions manager(handlers);
    // Group 5000 (figures) comes before 4000 (galaxies); stars are group 3000.
    EXPECT_EQ(menus.Menu(gLabelsMenuID).Texts(),
              (std::vector<std::string>{"All Labels", "Stars", "-(", "Figures", "-(", "Galaxies", "-("}));
    EXPECT_EQ(menus.Menu(gViewSolarSystemMenuID).Texts(), (std::vector<std::string>{"Planets", "Comets"}));
    EXPECT_EQ(menus.Menu(gOptionsSolarSystemMenuID).Texts(), (std::vector<std::string>{"Comets...", "Planets..."}));
    EXPECT_EQ(menus.Menu(gOptionsOtherMenuID).Texts(), (std::vector<std::string>{"Background...", "Figures..."}));
    EXPECT_TRUE(menus.Menu(gViewOtherMenuID).Texts() == (std::vector<std::string>{"Background"}));
}

// An edition profile with a given letter and the built edition's folders.
class TLetterEdition : public TProduct {
public:
    explicit TLetterEdition(char letter) : TProduct(false), mLetter(letter) {}
    int16_t GetStringListID() const override { return DefaultEditionStringList(); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1067;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 1.0; }

private:
    char mLetter;
};

// The running edition's profile decides: the menuless edition ('k') leaves every menu alone,
// any other fills them.
TEST_F(ManagerTest, TheMenulessEditionFillsTheListsAndTouchesNoMenu)
{
    for (const char letter : {'k', 'a'}) {
        SCOPED_TRACE(letter);
        StLayerMenus menus;
        const TLetterEdition edition(letter);
        ASSERT_EQ(GetProduct(false), &edition);
        UOptions manager(handlers);
        EXPECT_EQ(manager.GetDefaultOptions().Count(), 8);
        bool anyItem = false;
        for (auto& entry : menus.bar.menus)
            anyItem = anyItem || !entry.second.items.empty();
        EXPECT_EQ(anyItem, letter != 'k');
    }
}

TEST_F(ManagerTest, ConstructionWithoutDefaultsFilesWritesTheAppearanceFileOnly)
{
    UOptions manager(handlers);
    EXPECT_TRUE(fs::exists(ProductPath(DefaultsName(false))));
    EXPECT_FALSE(fs::exists(ProductPath(DefaultsName(true))));
    const std::string text = Read(ProductPath(DefaultsName(false)));
    // Colours and fonts only: no on/off, brightness or magnitude entries.
    EXPECT_NE(text.find("StarsLabelColour"), std::string::npos);
    EXPECT_EQ(text.find("StarsOn\""), std::string::npos);
    EXPECT_EQ(text.find("Brightness"), std::string::npos);
    EXPECT_EQ(text.find("Magnitude"), std::string::npos);
    EXPECT_TRUE(Stars()->GetEnabled().GetState());
    EXPECT_TRUE(handlers.GetHandler(9000)->GetSavedOptions()->GetEnabled().GetState());
}

TEST_F(ManagerTest, TheDefaultsFilesAreReadOverTheBuiltInDefaults)
{
    {
        UOptions first(handlers);
        StarDefaults()->SetOffset(120);
        StarDefaults()->SetLabelColours(RGBColor{1, 2, 3}, RGBColor{4, 5, 6});
        first.WriteDefaultsFiles(UOptions::kEverything);
    }
    StarDefaults()->SetOffset(0);
    StarDefaults()->SetLabelColours(RGBColor{9, 9, 9}, RGBColor{9, 9, 9});
    UOptions second(handlers);
    EXPECT_EQ(StarDefaults()->GetOffset(), 120);
    EXPECT_EQ(StarDefaults()->GetLabelColour().green, 2);
    auto* saved = static_cast<Magnitudes*>(handlers.GetHandler(9000)->GetSavedOptions());
    EXPECT_EQ(saved->GetOffset(), 120) << "the saved set is committed";

    // Reloading the appearance file alone keeps other changes.
    StarDefaults()->SetOffset(5);
    StarDefaults()->SetLabelColours(RGBColor{9, 9, 9}, RGBColor{9, 9, 9});
    second.ReloadDefaults(UOptions::kAppearance);
    EXPECT_EQ(StarDefaults()->GetOffset(), 5);
    EXPECT_EQ(StarDefaults()->GetLabelColour().green, 2);
}

TEST_F(ManagerTest, LegacySettingsFilesByTheirFirstWord)
{
    UOptions manager(handlers);
    const std::string documentEnding = LStr255(int16_t(10063), int16_t(3)).ToStdString();

    // 20: an options-list stream of version 20.
    StarDefaults()->SetBrightness(0.25);
    TFastHandleStream stream(4096);
    stream.WriteSInt32(20);
    manager.WriteDefaultsToStream(stream, 20);
    Handle data = stream.GetDataHandle();
    tree.Write("legacy20" + documentEnding, std::string(*data, std::size_t(stream.GetLength())));
    StarDefaults()->SetBrightness(1.0);
    EXPECT_TRUE(manager.LoadDefaultsFile(Spec(tree.Path("legacy20" + documentEnding)), false));
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.25);

    // 21 or more: value-list text after all.
    TValueList text;
    text.SetString(StarDefaults()->MakeKey(10091, 5), LStr255("0.75"), false);
    ASSERT_EQ(text.WriteFile(Spec(tree.Path("text" + documentEnding))), 0);
    EXPECT_TRUE(manager.LoadDefaultsFile(Spec(tree.Path("text" + documentEnding)), false));
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.75);

    // 1: refused, with the alert only while the application is on duty.
    tree.Write("legacy1" + documentEnding, std::string("\0\0\0\x01\0\0\0\0", 8));
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("legacy1" + documentEnding)), false));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], LStr255(int16_t(10030), int16_t(6)).ToStdString());
    onDuty = false;
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("legacy1" + documentEnding)), false));
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.75);
}

TEST_F(ManagerTest, MissingBusyAndOversizedFiles)
{
    UOptions manager(handlers);
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("nowhere.nco")), false));
    EXPECT_TRUE(alerts.empty()) << "a missing file gives no alert";
    EXPECT_EQ(UOptions::LoadFailureAlertItem(-43), 0);
    EXPECT_EQ(UOptions::LoadFailureAlertItem(-49), 5);
    EXPECT_EQ(UOptions::LoadFailureAlertItem(int32_t(FourCC("asrt"))), 6);

    tree.Write("huge.nco", "");
    fs::resize_file(tree.Path("huge.nco"), UOptions::kLargestSettingsFile + 1);
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("huge.nco")), false));
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(ManagerTest, AFailedReadLeavesTheDefaultSetAsItWas)
{
    UOptions manager(handlers);
    StarDefaults()->SetBrightness(0.4);
    StarDefaults()->SetOffset(33);

    // A value-list text cut before its end.
    TValueList text;
    text.SetString(StarDefaults()->MakeKey(10091, 5), LStr255("0.9"), false);
    ASSERT_EQ(text.WriteFile(Spec(tree.Path("cut.nco"))), 0);
    const std::string whole = Read(tree.Path("cut.nco"));
    tree.Write("cut.nco", whole.substr(0, whole.size() - 20));
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("cut.nco")), false));
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.4);

    // A legacy stream whose first record reads and whose second is cut: nothing applied.
    TFastHandleStream stream(4096);
    stream.WriteSInt32(20);
    StarDefaults()->SetBrightness(0.6);
    TOptionsList two;
    two.Append(Stars());
    two.Append(handlers.GetHandler(6000)->GetDefaultOptions());
    two.WriteStream(stream, 20);
    StarDefaults()->SetBrightness(0.4);
    Handle data = stream.GetDataHandle();
    std::string bytes(*data, std::size_t(stream.GetLength()));
    bytes.resize(bytes.size() - 10);
    tree.Write("damaged.NCF", bytes);
    EXPECT_FALSE(manager.LoadDefaultsFile(Spec(tree.Path("damaged.NCF")), false));
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.4);
    EXPECT_EQ(StarDefaults()->GetOffset(), 33);
    EXPECT_TRUE(GetSmoothTransitions());

    // The stream reader itself: restored, failure passed on, the flag back on.
    TFastHandleStream bad(64);
    bad.WriteSInt32(1000);
    bad.SetMarker(0, streamFrom_Start);
    EXPECT_THROW(manager.ReadDefaultsFromStream(bad, 33), LException);
    EXPECT_TRUE(GetSmoothTransitions());
    EXPECT_EQ(StarDefaults()->GetBrightness(), 0.4);
}

TEST_F(ManagerTest, StoringAndApplyingASituation)
{
    UOptions manager(handlers);
    FakeSituation situation;
    handlers.MakeLayers(&situation);
    ASSERT_GT(situation.CountLayers(), 0);
    manager.StoreSituationAsDefaults(&situation);
    EXPECT_EQ(situation.situationStores, 1);
    TFastHandleStream before(4096);
    manager.WriteDefaultsToStream(before, 33);

    manager.ApplyDefaultsToSituation(&situation, false);
    EXPECT_EQ(situation.situationApplies, 1);
    EXPECT_EQ(situation.changeBroadcasts, 1);
    EXPECT_TRUE(situation.modified);
    EXPECT_EQ(situation.agents.CountAgents(), 0) << "nothing changed, nothing fades";
    TFastHandleStream after(4096);
    manager.WriteDefaultsToStream(after, 33);
    EXPECT_EQ(before.GetLength(), after.GetLength());
    EXPECT_TRUE(GetSmoothTransitions());

    FakeSituation empty;
    manager.ApplyDefaultsToSituation(&empty, false);
    EXPECT_EQ(empty.situationApplies, 1);
    EXPECT_EQ(empty.changeBroadcasts, 1);
    EXPECT_TRUE(empty.modified);
}

TEST_F(ManagerTest, SettingsFilesFromTheMenuTheDialogsAndThePrintRoutine)
{
    StLayerMenus menus;
    UOptions manager(handlers);
    // Save As through the dialog, with the title and the proposed name.
    tree.MakeFolder("program/Options");
    hasChosen = true;
    chosen = Spec(tree.Path("program/Options/Mine.nco"));
    StarDefaults()->SetOffset(44);
    const int rebuildsBefore = menuRebuilds;
    manager.SaveOptionsFileAs();
    EXPECT_TRUE(fs::exists(tree.Path("program/Options/Mine.nco")));
    EXPECT_EQ(saveTitle, LStr255(int16_t(10039), int16_t(3)).ToStdString() + "|" +
                             LStr255(int16_t(10039), int16_t(4)).ToStdString());
    EXPECT_EQ(menuRebuilds, rebuildsBefore + 1);

    // From the options-file menu by the name without its ending: the program folder's copy.
    StarDefaults()->SetOffset(0);
    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("Mine"), 4701);
    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("../Mine"), 4702);
    EXPECT_TRUE(manager.LoadOptionsFileByCommand(4701));
    EXPECT_EQ(StarDefaults()->GetOffset(), 44);
    EXPECT_FALSE(manager.LoadOptionsFileByCommand(4702));
    EXPECT_FALSE(manager.LoadOptionsFileByCommand(4749));

    // Chosen in the open dialog: true only for a file that loaded.
    StarDefaults()->SetOffset(0);
    EXPECT_TRUE(manager.ChooseAndLoadOptionsFile());
    EXPECT_EQ(StarDefaults()->GetOffset(), 44);
    tree.Write("program/Options/Broken.nco", "<Value key=\"x");
    chosen = Spec(tree.Path("program/Options/Broken.nco"));
    EXPECT_FALSE(manager.ChooseAndLoadOptionsFile());
    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("Broken"), 4703);
    EXPECT_FALSE(manager.LoadOptionsFileByCommand(4703)) << "a file found but unreadable is not loaded";
    hasChosen = false;
    EXPECT_FALSE(manager.ChooseAndLoadOptionsFile());

    // The print options file of the data folder's defaults folder goes to the document.
    class Document : public PrintOptionsTarget
    {
    public:
        void ApplyValueList(TValueList& values, bool) override { count = values.GetCount(); }
        int32_t count = -1;
    } document;
    FSSpec printFile{};
    EXPECT_FALSE(manager.GetPrintOptionsFile(printFile));
    manager.ApplyPrintOptions(&document);
    EXPECT_EQ(document.count, -1);
    tree.MakeFolder("program/Data/Defaults");
    const std::string printName = LStr255(int16_t(5000), int16_t(12)).ToStdString() + ".nco";
    manager.WriteDefaultsFile(Spec(tree.Path("program/Data/Defaults/" + printName)), UOptions::kGeneral);
    EXPECT_TRUE(manager.GetPrintOptionsFile(printFile));
    manager.ApplyPrintOptions(&document);
    EXPECT_GT(document.count, 0);
}
