// The drawer host the application installs answers from the edition profile, and keeps the
// drawer's defaults while there is no profile.

#include "app/EditionChoice.h"
#include "app/TProductDrawerHost.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/MacResources.h"
#include "prefs/TPreferences.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/StarTextures.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProductDrawerHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, noErr) << "build the resource file (target nc_resources) first";
        GetStringListCache().Flush();
        TProductDrawerHost::Install();
    }
    void TearDown() override { SetOpenGLDrawerHost(nullptr); }
};

TEST_F(ProductDrawerHostTest, AnswersFromTheEditionProfile)
{
    struct Case {
        char letter;
        bool domeRenderer;
        bool domeEdition;
        bool advanced;
    };
    // Ardent: none; Outset: a dome edition drawing with shared contexts; Lanthorn: the dome
    // renderer with one context; Falcon: extended features only.
    for (const Case& c : {Case{'k', false, false, false}, Case{'d', false, true, true},
                          Case{'s', true, true, true}, Case{'p', false, false, true}}) {
        const std::unique_ptr<TProduct> product(MakeProductForLetter(c.letter, false));
        ASSERT_EQ(GetProduct(false), product.get());
        const TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
        EXPECT_EQ(host.IsDomeRenderer(), c.domeRenderer) << c.letter;
        EXPECT_EQ(host.IsDomeEdition(), c.domeEdition) << c.letter;
        EXPECT_EQ(host.HasAdvancedFeatures(), c.advanced) << c.letter;
        // Preferences keep the drawer's defaults.
        EXPECT_TRUE(host.IsOpenGLDrawingOn());
        EXPECT_TRUE(host.IsAngledGridLabelsOn());

        LStr255 text("@NC could not start OpenGL.");
        host.SubstituteProductName(text);
        LStr255 name;
        product->GetProductName(name);
        ASSERT_GT(name.Length(), 0);
        EXPECT_EQ(text.ToStdString(), name.ToStdString() + " could not start OpenGL.");
    }
}

TEST_F(ProductDrawerHostTest, WithoutAProfileTheDefaultsHold)
{
    ASSERT_EQ(GetProduct(false), nullptr);
    const TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    EXPECT_FALSE(host.IsDomeRenderer());
    EXPECT_FALSE(host.IsDomeEdition());
    EXPECT_FALSE(host.HasAdvancedFeatures());
    LStr255 text("@NC stays");
    host.SubstituteProductName(text);
    EXPECT_EQ(text.ToStdString(), "@NC stays");
    // Without a record the preference answers are the drawer's defaults too.
    EXPECT_FALSE(host.IsPolygonSmoothingOn());
    EXPECT_FALSE(host.IsHighQualityPolygonSmoothingOn());
    EXPECT_TRUE(host.IsSubPixelTextOn());
}

TEST_F(ProductDrawerHostTest, AnswersFromThePreferenceRecordAsItChanges)
{
    TPreferences record;
    TProductDrawerHost::Install(&record);
    const TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    // The record's factory values are the drawer's defaults.
    EXPECT_FALSE(host.IsPolygonSmoothingOn());
    EXPECT_FALSE(host.IsHighQualityPolygonSmoothingOn());
    EXPECT_TRUE(host.IsSubPixelTextOn());

    struct Case {
        bool polygon;
        bool nicest;
        bool subPixel;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, false},
                          Case{false, false, true}}) {
        record.mPolygonOption = c.polygon;
        record.mFastOption = c.nicest;
        record.mSubPOption = c.subPixel;
        EXPECT_EQ(host.IsPolygonSmoothingOn(), c.polygon);
        EXPECT_EQ(host.IsHighQualityPolygonSmoothingOn(), c.nicest);
        EXPECT_EQ(host.IsSubPixelTextOn(), c.subPixel);
        // What the record does not hold keeps the defaults.
        EXPECT_TRUE(host.IsOpenGLDrawingOn());
        EXPECT_FALSE(host.IsAlphaFrameBufferOn());
        EXPECT_TRUE(host.IsNameDimmingOn());
    }

    // A later install without a record returns to the defaults.
    record.mPolygonOption = true;
    record.mSubPOption = false;
    TProductDrawerHost::Install(nullptr);
    EXPECT_FALSE(GetOpenGLDrawerHost().IsPolygonSmoothingOn());
    EXPECT_TRUE(GetOpenGLDrawerHost().IsSubPixelTextOn());
}

// Use-OpenGL is the run's choice: set once from the record by the start-up, not followed when the
// record changes later (a drawer that attached keeps its window, one that did not never attaches).
TEST_F(ProductDrawerHostTest, UseOpenGLHoldsForTheRunFromTheStartUpsChoice)
{
    TPreferences record;
    EXPECT_TRUE(record.mUseOpenGL) << "on by default";
    TProductDrawerHost::Install(&record);
    const TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    EXPECT_TRUE(host.IsOpenGLDrawingOn());
    EXPECT_TRUE(IsOpenGLDrawingOn());

    record.mUseOpenGL = false;
    EXPECT_TRUE(host.IsOpenGLDrawingOn()) << "a change in the record waits for the next start";
    TProductDrawerHost::SetOpenGLDrawingForRun(record.mUseOpenGL);
    EXPECT_FALSE(host.IsOpenGLDrawingOn());
    EXPECT_FALSE(IsOpenGLDrawingOn());
    EXPECT_FALSE(IsOpenGLReady());
    record.mUseOpenGL = true;
    EXPECT_FALSE(host.IsOpenGLDrawingOn());

    // A new install (a new run) starts from on.
    TProductDrawerHost::Install(&record);
    EXPECT_TRUE(GetOpenGLDrawerHost().IsOpenGLDrawingOn());
}

} // namespace

TEST_F(ProductDrawerHostTest, TheStarImageSetIsTheRecordsOrTheDefault)
{
    TPreferences record;
    record.mStarImageName = LStr255("Faint");
    TProductDrawerHost::Install(&record);
    LStr255 name;
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Faint");
    record.mStarImageName = LStr255("");
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Standard") << "an empty name gives the default set";
    TProductDrawerHost::Install();
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Standard");
}
