// The body menus built from the program's body database, and the body popup that shows them:
// order, indentation, what is left out, and items and bodies kept in step when bodies are added.

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "bodies/catalogue/TPlanetSemiMajorComparator.h"
#include "platform/powerplant/LBroadcaster.h"

#include <algorithm>
#include <vector>

using namespace locdialog_test;

namespace {

std::vector<std::string> Items(MenuHandle menu)
{
    std::vector<std::string> items;
    for (int16_t i = 1; i <= CountMenuItems(menu); ++i) {
        Str255 text;
        GetMenuItemText(menu, i, text);
        items.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    return items;
}

TStaticPlanet* Body(const TArray<TFamilyObject*>& list, int32_t k)
{
    return dynamic_cast<TStaticPlanet*>(list[k]);
}

std::string NameOf(const TStaticPlanet* body)
{
    LStr255 name;
    body->GetDisplayName(name);
    return name.ToStdString();
}

class MessageLog : public LListener {
public:
    void ListenToMessage(TMessage& message) override { codes.push_back(message.GetMessage()); }
    std::vector<MessageT> codes;
};

using BodyMenusTest = LocationDialogTest;

TEST_F(BodyMenusTest, TheLocationMenuListsTheSunThenEachPlanetFollowedByItsIndentedMajorMoons)
{
    ASSERT_NE(gLocationBodyMenu, nullptr);
    ASSERT_NE(gLocationBodyList, nullptr);
    const std::vector<std::string> items = Items(gLocationBodyMenu);
    ASSERT_EQ(int32_t(items.size()), gLocationBodyList->GetCount());
    EXPECT_EQ(items.front(), "Sun");
    const auto at = [&](const char* name) {
        return std::find(items.begin(), items.end(), name) - items.begin();
    };
    EXPECT_LT(at("Mercury"), at("Venus"));
    EXPECT_LT(at("Venus"), at("Earth"));
    EXPECT_EQ(at("    Moon"), at("Earth") + 1);
    EXPECT_LT(at("    Moon"), at("Mars"));
    EXPECT_LT(at("Mars"), at("Jupiter"));
    EXPECT_LT(at("Jupiter"), at("    Io"));
    EXPECT_LT(at("    Io"), at("Saturn"));
    for (int32_t k = 1; k <= gLocationBodyList->GetCount(); ++k) {
        const TStaticPlanet* body = Body(*gLocationBodyList, k);
        ASSERT_NE(body, nullptr);
        // Item k shows entry k; moons alone are indented, by exactly four blanks.
        const std::string& item = items[size_t(k - 1)];
        const bool moon = body->GetKind() == kBodyMoon;
        EXPECT_EQ(item, (moon ? "    " : "") + NameOf(body)) << k;
        EXPECT_TRUE(body->GetKind() == kBodySun || body->GetKind() == kBodyPlanet || body->IsMajorMoon()) << item;
        if (k > 1) {
            EXPECT_LE(TPlanetSemiMajorComparator::DistanceKey(Body(*gLocationBodyList, k - 1)),
                      TPlanetSemiMajorComparator::DistanceKey(body) + 1e-12)
                << item;
        }
    }
}

TEST_F(BodyMenusTest, ThePlanetMenuHoldsThePlanetsAloneByDistance)
{
    ASSERT_NE(gPlanetMenu, nullptr);
    const std::vector<std::string> items = Items(gPlanetMenu);
    ASSERT_GE(items.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 8),
              (std::vector<std::string>{"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}));
    for (int32_t k = 1; k <= gPlanetList->GetCount(); ++k)
        EXPECT_EQ(Body(*gPlanetList, k)->GetKind(), kBodyPlanet);
}

TEST_F(BodyMenusTest, AHandMadeTreeKeepsListedBodiesAndCutsLongNamesTo255)
{
    // A planet with six children lists only the moons above 1/300 of its radius.
    auto* sun = new TStaticPlanet(1, 0);
    sun->SetKind(kBodySun);
    auto* planet = new TStaticPlanet(100, 1);
    planet->SetKind(kBodyPlanet);
    planet->SetRadius(1.0);
    planet->SetParent(sun);
    const std::string longName(252, 'x');
    for (int i = 0; i < 6; ++i) {
        auto* moon = new TStaticPlanet(101 + i, 100);
        moon->SetKind(kBodyMoon);
        moon->SetRadius(i == 0 ? 0.01 : 0.001); // only the first is above 1/300
        const std::string name = i == 0 ? longName : "Small" + std::to_string(i);
        moon->SetName(LStr255(name.c_str()).ConstTextPtr());
        moon->SetParent(planet);
    }
    auto* comet = new TStaticPlanet(200, 1);
    comet->SetKind(kBodyComet);
    comet->SetParent(sun);
    auto* imported = new TStaticPlanet(201, 1);
    imported->SetKind(kBodyPlanet);
    imported->SetListed(true);
    imported->SetParent(sun);

    BuildBodyMenusFrom(sun);
    const std::vector<std::string> items = Items(gLocationBodyMenu);
    ASSERT_EQ(items.size(), 3u); // the Sun, the planet, its one major moon (no axes: any order)
    const auto moon = std::find_if(items.begin(), items.end(), [](const std::string& item) { return item.size() > 4; });
    ASSERT_NE(moon, items.end());
    EXPECT_EQ(*moon, "    " + longName.substr(0, 251));
    EXPECT_EQ(gPlanetList->GetCount(), 1);
    DisposeBodyMenus();
    delete sun;
}

using BodyPopupTest = LocationDialogTest;

TEST_F(BodyPopupTest, EachPopupKeepsItsItemsAndBodiesInStepWhenBodiesAreAdded)
{
    TLocationDialog* first = OpenOnDocument();
    ASSERT_NE(first, nullptr);
    TPlanetPopup* popup = first->GetBodyPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetPlanet(), nullptr);
    EXPECT_EQ(popup->GetPlanet()->GetIdentifier(), 4); // opening selects the Earth

    // A known body the menu does not list: appended with its plain name and selected.
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    TStaticPlanet* unlisted = nullptr;
    TArray<TFamilyObject*> all;
    root->AppendDescendants(all);
    for (int32_t k = 1; k <= all.GetCount() && unlisted == nullptr; ++k) {
        auto* body = dynamic_cast<TStaticPlanet*>(all[k]);
        bool listed = false;
        for (int32_t j = 1; j <= gLocationBodyList->GetCount(); ++j)
            listed = listed || (*gLocationBodyList)[j] == body;
        if (body != nullptr && !listed)
            unlisted = body;
    }
    ASSERT_NE(unlisted, nullptr);
    const int32_t items = popup->CountItems();
    popup->SetPlanetByID(unlisted->GetIdentifier());
    EXPECT_EQ(popup->CountItems(), items + 1);
    EXPECT_EQ(popup->GetValue(), items + 1);
    EXPECT_EQ(popup->GetPlanet(), unlisted);
    LStr255 shown;
    popup->GetItemText(int16_t(items + 1), shown);
    EXPECT_EQ(shown.ToStdString(), NameOf(unlisted));

    // The same identifier again changes nothing and says nothing.
    MessageLog log;
    popup->AddListener(&log);
    popup->SetPlanetByID(unlisted->GetIdentifier());
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(popup->CountItems(), items + 1);
    popup->RemoveListener(&log);

    // A second popup starts from the shared menu again: its item k is still its body k.
    TLocationDialog* second = OpenOnDocument();
    ASSERT_NE(second, nullptr);
    TPlanetPopup* other = second->GetBodyPopup();
    EXPECT_EQ(other->CountItems(), items);
    other->SetPlanetByID(4);
    EXPECT_EQ(other->GetPlanet()->GetIdentifier(), 4);
    other->SetValue(0);
    EXPECT_EQ(other->GetValue(), 1); // clamped to the first item: the Sun
    EXPECT_EQ(other->GetPlanet()->GetIdentifier(), 1);

    // An identifier nobody knows selects the last item and adds nothing.
    other->SetPlanetByID(987654321);
    EXPECT_EQ(other->CountItems(), items);
    EXPECT_EQ(other->GetValue(), items);
}

} // namespace
