// The selection base: its base answers, names, copies and its end.

#include "layers/selection/tests/SelectionTestSupport.h"

#include "layers/selection/TSelectionMessage.h"
#include "layers/tests/LayerFakes.h"

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using selection_test::MessageLog;
using selection_test::PlainSelection;

TEST(SelectionBase, ASubclassOfTheFourPureOperationsGivesTheBaseAnswers)
{
    PlainSelection s(2002, 6000, 6000);
    EXPECT_EQ(s.GetKindCode(), 2002);
    EXPECT_EQ(s.GetMagnitude(nullptr), -9999.0);
    bool hasMagnitude = true, deepSky = true;
    s.GetMagnitudeWithFlags(nullptr, hasMagnitude, deepSky);
    EXPECT_FALSE(hasMagnitude);
    EXPECT_FALSE(deepSky);
    EXPECT_EQ(s.GetApparentDiameter(nullptr), -999.0f);
    EXPECT_EQ(s.GetDistance(nullptr), -1.0);
    EXPECT_TRUE(s.IsObject());
    EXPECT_FALSE(s.IsSolarSystemBody());
    EXPECT_TRUE(s.IsFixedObject());
    EXPECT_EQ(s.GetBodyCode(), 0);
    EXPECT_EQ(s.GetObjectType(), FourCC("xxxx"));
    EXPECT_EQ(s.GetClassID(), FourCC("Sele"));
    EXPECT_EQ(s.GetHitDistance(), -999999.9);
    EXPECT_EQ(s.GetDrawOrder(), 6000);
    EXPECT_EQ(s.GetLayerID(), 6000);
    EXPECT_EQ(s.GetConstellation(nullptr), 100);
    double extent = 0.0;
    EXPECT_FALSE(s.GetSpatialExtent(nullptr, extent));
    EXPECT_EQ(extent, 1.0);
    SRiseTransitSet times;
    EXPECT_EQ(s.ComputeRiseTransitSet(nullptr, times, 2451545.0, false), 1);
    LStr255 text("x");
    s.GetName(text, nullptr);
    EXPECT_EQ(text.Length(), 0);
    text = "x";
    s.GetCatalogueDesignation(text);
    EXPECT_EQ(text.Length(), 0);
    text = "x";
    s.GetLocationText(text, nullptr);
    EXPECT_EQ(text.Length(), 0);
    text = "x";
    EXPECT_FALSE(s.GetWebAddress(text));
    EXPECT_EQ(text.Length(), 0);
    text = "x";
    EXPECT_FALSE(s.GetLabelName(text, nullptr, true));
    EXPECT_EQ(text.Length(), 0);
    {
        // The media folder's name and ending come from the resource file.
        layer_test::StProgramResources resources;
        FSSpec file{};
        EXPECT_EQ(s.FindNamedFile(file, nullptr), -43);
    }
    EXPECT_FALSE(s.ObeyCommand(nullptr, 1000));
}

TEST(SelectionBase, EveryValueButTheNoMagnitudeMarkIsAMagnitude)
{
    for (double m : {-9998.99, std::numeric_limits<double>::quiet_NaN(), 0.0}) {
        selection_test::RankedSelection s(0.0, m, FourCC("Sxxx"));
        bool hasMagnitude = false, deepSky = true;
        s.GetMagnitudeWithFlags(nullptr, hasMagnitude, deepSky);
        EXPECT_TRUE(hasMagnitude) << m;
        EXPECT_FALSE(deepSky);
    }
    for (const char* type : {"Gxxx", "GSSa", "Ndxx"}) {
        selection_test::RankedSelection s(0.0, 1.0, FourCC(*reinterpret_cast<const char(*)[5]>(type)));
        EXPECT_TRUE(s.IsDeepSkyObject()) << type;
    }
    for (const char* type : {"xxxx", "Cxxx", "Sxxx", "sxxx", "KGxx"}) {
        selection_test::RankedSelection s(0.0, 1.0, FourCC(*reinterpret_cast<const char(*)[5]>(type)));
        EXPECT_FALSE(s.IsDeepSkyObject()) << type;
    }
}

TEST(SelectionBase, ANameKeepsAll255CharactersAndNullTakesItAway)
{
    const std::string longest(255, 'q');
    PlainSelection s;
    const LStr255 name(longest.c_str());
    s.SetName(&name);
    EXPECT_EQ(s.GetNameText(), longest);
    std::unique_ptr<TSelection> copy(s.Clone());
    EXPECT_EQ(copy->GetNameText(), longest);
    s.SetName(nullptr);
    EXPECT_EQ(s.GetNameText(), "");
    EXPECT_FALSE(s.HasStoredName());
}

TEST(SelectionBase, ACopyKeepsTheObjectButNotItsTrackingAndTakesTheFadeStateAtOnce)
{
    PlainSelection s(2004, 12, 9500);
    const LStr255 name("M 31");
    s.SetName(&name);
    s.SetLocked(true);
    s.SetKeepCentred(true);
    s.SetNoFollow(true);
    s.SetHitDistance(0.25);
    s.GetFade().SetImmediately(true);
    s.GetFade().SetLevel(0.3); // still fading in
    std::unique_ptr<TSelection> copy(s.Clone());
    EXPECT_FALSE(copy->IsLocked());
    EXPECT_FALSE(copy->IsKeptCentred());
    EXPECT_FALSE(copy->IsNoFollow());
    EXPECT_EQ(copy->GetNameText(), "M 31");
    EXPECT_EQ(copy->GetKindCode(), 2004);
    EXPECT_EQ(copy->GetLayerID(), 12);
    EXPECT_EQ(copy->GetDrawOrder(), 9500);
    EXPECT_TRUE(copy->CanAttachImage());
    EXPECT_EQ(copy->GetHitDistance(), 0.25);
    EXPECT_EQ(copy->GetFade().GetLevel(), 1.0);

    PlainSelection off;
    off.GetFade().SetImmediately(false);
    std::unique_ptr<TSelection> offCopy(off.Clone());
    EXPECT_EQ(offCopy->GetFade().GetLevel(), 0.0);
}

TEST(SelectionBase, TheListenersHearTheEndBeforeAnythingIsReleased)
{
    struct NameAtEnd : public LListener {
        void ListenToMessage(TMessage& message) override
        {
            if (message.GetMessage() != msg_SelectionDying)
                return;
            auto& carried = static_cast<TSelectionMessage&>(message);
            name = carried.GetSelection()->GetNameText();
            ++heard;
        }
        std::string name;
        int heard = 0;
    } listener;
    auto* s = new PlainSelection;
    const LStr255 name("Vega");
    s->SetName(&name);
    s->AddListener(&listener);
    delete s;
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(listener.name, "Vega");
}

TEST(SelectionBase, ADirectionCodePacksTheUpperHalvesOfXAndY)
{
    EXPECT_EQ(PackDirectionCode(2147483647, -2147483647 - 1, 5), (32767u << 16) | 32768u);
    EXPECT_EQ(PackDirectionCode(-1, -1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PackDirectionCode(-1, -1, 123456), PackDirectionCode(-1, -1, -9));
}
