// The information handler: its thirteen line texts empty until the defaults, read from and
// written to the preferences under their own keys, and one layer per situation sharing them.
#include "guides/info/tests/InfoTestSupport.h"

#include "foundation/valuelist/TValueList.h"
#include "layers/handlers/TDataFolderScan.h"

using namespace info_test;

TEST(InfoHandler, LineTextsAndTheirPreferences)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    TInfoLH handler;
    EXPECT_EQ(handler.GetID(), 60000);
    EXPECT_EQ(handler.GetDrawOrder(), 60000);
    ASSERT_NE(dynamic_cast<TInfoOptions*>(handler.GetDefaultOptions()), nullptr);
    ASSERT_NE(dynamic_cast<TInfoOptions*>(handler.GetSavedOptions()), nullptr);
    for (int n = 1; n <= TInfoLH::kLineTextCount; ++n)
        EXPECT_EQ(handler.GetLineText(n).Length(), 0) << n;

    handler.InitDefaults();
    EXPECT_EQ(Text(handler.GetLineText(TInfoLH::kFieldOfViewText)), Text(LStr255(int16_t(10036), int16_t(23))));
    EXPECT_EQ(Text(handler.GetLineText(TInfoLH::kLimitingMagnitudeText)), Text(LStr255(int16_t(10036), int16_t(12))));
    EXPECT_EQ(Text(handler.GetLineText(7)), Text(LStr255(int16_t(10036), int16_t(7))));
    EXPECT_EQ(handler.GetLineText(0).Length(), 0);
    EXPECT_EQ(handler.GetLineText(14).Length(), 0);

    // A list without the keys keeps the texts; an empty value keeps its text; 10102/23 is no key.
    TValueList none(true, 2);
    handler.ReadFromValueList(none);
    EXPECT_EQ(Text(handler.GetLineText(1)), Text(LStr255(int16_t(10036), int16_t(1))));
    TValueList values(true, 2);
    values.SetStringRes(10102, 25, LStr255("Field @1"), false);
    values.SetStringRes(10102, 33, LStr255(""), false);
    values.SetStringRes(10102, 23, LStr255("ignored"), false);
    handler.ReadFromValueList(values);
    EXPECT_EQ(Text(handler.GetLineText(TInfoLH::kFieldOfViewText)), "Field @1");
    EXPECT_EQ(Text(handler.GetLineText(TInfoLH::kObserverDistanceText)), Text(LStr255(int16_t(10036), int16_t(19))));
    for (int n = 1; n <= TInfoLH::kLineTextCount; ++n)
        EXPECT_NE(Text(handler.GetLineText(n)), "ignored");

    // Written under the keys without the options' prefix and read back into a reset handler.
    handler.SetLineText(TInfoLH::kSelectionDistanceText, LStr255(""));
    TValueList written(true, 2);
    handler.WriteToValueList(written);
    LStr255 stored;
    ASSERT_TRUE(written.GetString(LStr255(int16_t(10102), int16_t(25)), stored));
    EXPECT_EQ(Text(stored), "Field @1");
    TInfoLH other;
    other.InitDefaults();
    other.ReadFromValueList(written);
    EXPECT_EQ(Text(other.GetLineText(TInfoLH::kFieldOfViewText)), "Field @1");
    EXPECT_EQ(Text(other.GetLineText(TInfoLH::kSelectionDistanceText)), Text(LStr255(int16_t(10036), int16_t(18))));
    handler.InitDefaults();
    EXPECT_EQ(Text(handler.GetLineText(TInfoLH::kFieldOfViewText)), Text(LStr255(int16_t(10036), int16_t(23))));
}

TEST(InfoHandler, TheScanMakesTheRealHandler)
{
    layer_test::StProgramResources resources;
    ScanHooks hooks;
    hooks.makeBuiltInHandler = [](int32_t id) -> TLayerHandler* { return id == 5 ? new TInfoLH() : nullptr; };
    InstallInfoHandler(hooks);
    std::unique_ptr<TLayerHandler> info(hooks.makeBuiltInHandler(60000));
    EXPECT_NE(dynamic_cast<TInfoLH*>(info.get()), nullptr);
    std::unique_ptr<TLayerHandler> chained(hooks.makeBuiltInHandler(5));
    EXPECT_NE(chained, nullptr); // the maker it found still answers
    EXPECT_EQ(hooks.makeBuiltInHandler(7), nullptr);

    // Two layers of one handler share its texts.
    layer_test::FakeSituation first;
    layer_test::FakeSituation second;
    auto* handler = static_cast<TInfoLH*>(info.get());
    std::unique_ptr<TLayer> a(handler->MakeLayer(&first));
    std::unique_ptr<TLayer> b(handler->MakeLayer(&second));
    ASSERT_NE(a, b);
    handler->SetLineText(TInfoLH::kFieldOfViewText, LStr255("changed"));
    EXPECT_EQ(Text(static_cast<TInfoLayer*>(a.get())->GetLineText(TInfoLH::kFieldOfViewText)), "changed");
    EXPECT_EQ(Text(static_cast<TInfoLayer*>(b.get())->GetLineText(TInfoLH::kFieldOfViewText)), "changed");
}
