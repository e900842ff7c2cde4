// The star-image sets: the star-image folder found in the data folder (or through its shortcut,
// only inside the data folder), the sets listed in listing order under their translated names,
// the stored set chosen byte for byte, and the popup of the panel filled from them, whose choice
// stores the folder name.
#include "app/preferences/StarImageSets.h"

#include "app/ClassRegistration.h"
#include "app/TProgramWindows.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TPreferenceDialog.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LPopupButton.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

// A data folder with a star-image folder of three sets, a file, a dot folder and a link to a set.
class StarImageSetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        static const bool registered = [] {
            RegisterClasses();
            return true;
        }();
        (void)registered;
        root = fs::temp_directory_path() /
               ("nc-star-sets-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        data = root / "Data";
        for (const char* set : {"Gamma", "Alpha", "Beta", ".hidden", "Dotted.set"})
            fs::create_directories(data / "Stars" / set);
        std::ofstream(data / "Stars" / "readme.txt") << "x";
        fs::create_directory_symlink(data / "Stars" / "Alpha", data / "Stars" / "Linked");
    }
    void TearDown() override
    {
        delete dialog;
        gPreferenceDialog = nullptr;
        GetPrefPanelServices() = PrefPanelServices();
        windowtest::Drain();
        fs::remove_all(root);
    }
    std::string StarFolder() const { return (data / "Stars").string() + "/"; }
    static std::vector<std::string> Shown(const std::vector<StarImageSet>& sets)
    {
        std::vector<std::string> texts;
        for (const StarImageSet& set : sets)
            texts.push_back(set.folderName + "=" + set.displayText);
        return texts;
    }
    void OpenPanel(const std::string& stored)
    {
        PrefPanelServices& s = GetPrefPanelServices();
        s = PrefPanelServices();
        s.preferences = [this] { return &record; };
        s.writePreferences = [stored](TValueList& list) {
            if (!stored.empty())
                list.SetStringRes(kPrefKeysB, 72, LStr255(stored.c_str()), false);
        };
        s.applyPreferences = [this](const TValueList& list, EPreferenceOrigin) {
            applied.push_back(std::make_unique<TValueList>(list));
        };
        s.translateSetName = [this](const LString& text, LString& out) { return Translate(text, out); };
        dialog = dynamic_cast<TPreferenceDialog*>(LWindow::CreateFromResource(2094, nullptr));
        ASSERT_NE(dialog, nullptr);
        gPreferenceDialog = dialog;
        panel = dynamic_cast<TPrefPanel*>(dialog->FindPaneByID(C("PrfP")));
        ASSERT_NE(panel, nullptr);
        popup = dynamic_cast<LPopupButton*>(panel->FindPaneByID(C("StIm")));
        ASSERT_NE(popup, nullptr);
    }
    bool Translate(const LString& text, LString& out) const
    {
        out = text;
        const auto found = translations.find(LStr255(text).ToStdString());
        if (found == translations.end())
            return false;
        out = LStr255(found->second.c_str());
        return true;
    }

    fs::path root, data;
    std::map<std::string, std::string> translations;
    TPreferences record;
    std::vector<std::unique_ptr<TValueList>> applied;
    TPreferenceDialog* dialog = nullptr;
    TPrefPanel* panel = nullptr;
    LPopupButton* popup = nullptr;
};

TEST_F(StarImageSetsTest, TheFolderIsFoundOnlyInsideTheDataFolder)
{
    std::string folder;
    ASSERT_TRUE(LocateStarImageFolder(data.string(), folder));
    EXPECT_EQ(folder, fs::canonical(data / "Stars").string() + "/");

    // A shortcut stands in for the folder; it counts only when it leads inside the data folder.
    fs::rename(data / "Stars", data / "Sets");
    EXPECT_FALSE(LocateStarImageFolder(data.string(), folder));
    fs::create_directory_symlink(data / "Sets", data / "Stars.lnk");
    ASSERT_TRUE(LocateStarImageFolder(data.string(), folder));
    EXPECT_EQ(folder, fs::canonical(data / "Sets").string() + "/");
    fs::remove(data / "Stars.lnk");
    fs::create_directories(root / "Elsewhere");
    fs::create_directory_symlink(root / "Elsewhere", data / "Stars.lnk");
    EXPECT_FALSE(LocateStarImageFolder(data.string(), folder));
    EXPECT_FALSE(LocateStarImageFolder("", folder));
}

TEST_F(StarImageSetsTest, SetsAreListedInOrderUnderTheirTranslations)
{
    // Without translations: plain sub-folders only, in listing order, names whole.
    EXPECT_EQ(Shown(ListStarImageSets(StarFolder(), nullptr)),
              (std::vector<std::string>{"Alpha=Alpha", "Beta=Beta", "Dotted.set=Dotted.set", "Gamma=Gamma"}));
    // A translation is shown when its own entry is absent, empty or leads back; not otherwise.
    translations = {{"Alpha", "Erste"}, {"Beta", "Zweite"}, {"Zweite", "beta"}, {"Gamma", ""},
                    {"Dotted.set", "Punkt"}, {"Punkt", "Dotted.set"}};
    const auto translate = [this](const LString& text, LString& out) { return Translate(text, out); };
    EXPECT_EQ(Shown(ListStarImageSets(StarFolder(), translate)),
              (std::vector<std::string>{"Alpha=Erste", "Beta=Beta", "Dotted.set=Punkt", "Gamma=Gamma"}));
    EXPECT_TRUE(ListStarImageSets((root / "none").string() + "/", nullptr).empty());

    const auto sets = ListStarImageSets(StarFolder(), nullptr);
    const struct {
        const char* stored;
        int32_t item;
    } choices[] = {{"Beta", 2}, {"beta", 1}, {"Gamma", 4}, {"", 1}, {"Omega", 1}, {"Beta ", 1}};
    for (const auto& choice : choices)
        EXPECT_EQ(FindStarImageSetItem(sets, choice.stored), choice.item) << choice.stored;

    for (const char* name : {"Beta", "Dotted.set", "a b"})
        EXPECT_TRUE(IsPlainStarImageSetName(name)) << name;
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../Beta", "a/b", "a\\b", std::string(256, 'x')})
        EXPECT_FALSE(IsPlainStarImageSetName(name)) << name;
}

TEST_F(StarImageSetsTest, ThePopupShowsTheSetsAndItsChoiceStoresTheFolderName)
{
    translations = {{"Beta", "Zweite"}};
    const std::string folder = StarFolder();
    // Opened without a star-image folder, then set up again as a panel made with one would be.
    OpenPanel("Gamma");
    EXPECT_FALSE(popup->IsVisible());
    GetPrefPanelServices().starImageFolder = [folder](std::string& out) {
        out = folder;
        return true;
    };
    TValueList working(true, 2);
    working.SetStringRes(kPrefKeysB, 72, LStr255("Gamma"), false);
    panel->SetUpStarImages(working);
    ASSERT_EQ(popup->CountItems(), 4);
    LStr255 text;
    popup->GetItemText(2, text);
    EXPECT_EQ(text.ToStdString(), "Zweite");
    EXPECT_EQ(popup->GetValue(), 4);
    EXPECT_TRUE(applied.empty());

    TMessage choice(C("StIm"), 2, static_cast<void*>(popup));
    panel->ListenToMessage(choice);
    ASSERT_EQ(applied.size(), 1u);
    LStr255 stored;
    EXPECT_TRUE(applied.back()->GetStringRes(kPrefKeysB, 72, stored));
    EXPECT_EQ(stored.ToStdString(), "Beta");

}

} // namespace
