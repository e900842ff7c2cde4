#include "render/texture/TTexturePane.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "render/texture/TTextureList.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::unique_ptr<TTexturePane> MakePane(const char* name, bool stretch)
{
    panetest::StreamWriter w;
    w.PaneRecord(7, 120, 80);
    w.Put8(uint8_t(std::strlen(name)));
    for (const char* c = name; *c != 0; ++c)
        w.Put8(uint8_t(*c));
    w.Put8(stretch ? 1 : 0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    return std::unique_ptr<TTexturePane>(
        static_cast<TTexturePane*>(TTexturePane::CreateFromStream(&stream)));
}

} // namespace

TEST(TexturePane, ReadsItsRecordAndLooksAMissingImageUpOnce)
{
    drawertest::UseProgramResources();
    auto pane = MakePane("No Such Image.png", true);
    EXPECT_EQ(std::string(pane->GetImageName().Chars(), pane->GetImageName().Length()),
              "No Such Image.png");
    EXPECT_TRUE(pane->IsStretched());
    EXPECT_EQ(pane->GetTexture().mState, kTextureNotLoaded);
    pane->DrawSelf();
    const int16_t state = pane->GetTexture().mState;
    EXPECT_EQ(state, fnfErr);
    EXPECT_FALSE(pane->GetTexture().IsLoaded());
    const double used = pane->GetTexture().mLastUse;
    pane->DrawSelf();
    EXPECT_EQ(pane->GetTexture().mState, state) << "not looked up again";
    EXPECT_GE(pane->GetTexture().mLastUse, used);
    EXPECT_FALSE(gTextureList.Contains(&pane->GetTexture()));

    auto plain = MakePane("x.png", false);
    EXPECT_FALSE(plain->IsStretched());
}
