// The extension loader against fake drivers: strings and resolvable names are chosen per case.
#include "render/gl/GLExtensionLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

void FakeEntry() {}

struct FakeDriver {
    const char* extensions = nullptr;
    const char* version = nullptr;
    const char* wglExtensions = nullptr; // null: wglGetExtensionsStringARB does not resolve
    std::set<std::string> unresolvable;
    std::set<std::string> resolved; // every name asked for and answered non-null
};
FakeDriver* gDriver = nullptr;

const char* FakeWglString(HDC) { return gDriver->wglExtensions; }

PROC FakeResolve(const char* name)
{
    const std::string n = name;
    if (n == "wglGetExtensionsStringARB")
        return gDriver->wglExtensions != nullptr ? reinterpret_cast<PROC>(&FakeWglString) : nullptr;
    if (gDriver->unresolvable.count(n) != 0)
        return nullptr;
    gDriver->resolved.insert(n);
    return &FakeEntry;
}

const char* FakeGLString(GLenum name)
{
    if (name == GL_EXTENSIONS)
        return gDriver->extensions;
    if (name == GL_VERSION)
        return gDriver->version;
    return nullptr;
}

// Installs a fake driver for one test and clears the variables the tests look at.
class GLExtensionLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDriver = &mDriver;
        mPrevious = glext::SetLoaderSources({&FakeResolve, &FakeGLString, nullptr, nullptr});
        glext::glBlendColorEXT = nullptr;
        glext::glFogCoordfEXT = nullptr;
        glext::glFogCoordPointerEXT = nullptr;
        glext::glTexImage3D = nullptr;
        glext::glActiveTexture = nullptr;
        glext::wglCreatePbufferARB = nullptr;
    }
    void TearDown() override
    {
        glext::SetLoaderSources(mPrevious);
        gDriver = nullptr;
    }
    FakeDriver mDriver;
    glext::TLoaderSources mPrevious;
};

TEST(GLExtensionPresence, WholeEntriesOnly)
{
    struct Case {
        const char* extensions;
        const char* name;
        bool present;
    } cases[] = {
        {"GL_ARB_shadow_ambient", "GL_ARB_shadow", false},
        {"GL_ARB_shadow_ambient GL_ARB_shadow", "GL_ARB_shadow", true},
        {"GL_ARB_shadow GL_ARB_shadow_ambient", "GL_ARB_shadow", true},
        {"GL_AGL_A", "GL_A", false},          // an occurrence glued to the previous one
        {"XGL_A GL_A", "GL_A", true},
        {"XGL_A", "GL_A", false},
        {"GL_A ", "GL_A", true},
        {"GL_A\tGL_B", "GL_A", false},        // a tab belongs to the name
        {"GL_A GL_B", "GL_A GL_B", false},    // names with a space are never present
        {"GL_A", "", false},
        {"", "GL_A", false},
        {nullptr, "GL_A", false},
        {"GL_A", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glext::IsExtensionInString(c.extensions, c.name), c.present)
            << (c.extensions ? c.extensions : "(null)") << " / " << (c.name ? c.name : "(null)");
}

TEST(GLExtensionVersion, MajorAndMinorAsIntegers)
{
    struct Case {
        const char* version;
        bool ok;
        int major, minor;
    } cases[] = {
        {"1.2.1", true, 1, 2},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5},
        {"1.10", true, 1, 10},
        {"2.0", true, 2, 0},
        {"", false, 0, 0},
        {"1", false, 0, 0},
        {"1.", false, 0, 0},
        {"x1.3", false, 0, 0},
        {nullptr, false, 0, 0},
    };
    for (const Case& c : cases) {
        int major = 0;
        int minor = 0;
        EXPECT_EQ(glext::ParseGLVersion(c.version, major, minor), c.ok) << (c.version ? c.version : "(null)");
        if (c.ok) {
            EXPECT_EQ(major, c.major);
            EXPECT_EQ(minor, c.minor);
        }
    }
}

TEST_F(GLExtensionLoaderTest, ListsSplitAtRunsOfSpaces)
{
    mDriver.extensions = "GL_EXT_fog_coord GL_EXT_blend_color";
    EXPECT_TRUE(glext::LoadExtensionList("  GL_EXT_fog_coord   GL_EXT_blend_color "));
    EXPECT_NE(glext::glFogCoordfEXT, nullptr);
    EXPECT_NE(glext::glBlendColorEXT, nullptr);
    EXPECT_TRUE(glext::LoadExtensionList(""));
    EXPECT_TRUE(glext::LoadExtensionList("   "));
    // An unknown name fails the list, the others still load.
    glext::glBlendColorEXT = nullptr;
    EXPECT_FALSE(glext::LoadExtensionList("GL_NO_such GL_EXT_blend_color"));
    EXPECT_NE(glext::glBlendColorEXT, nullptr);
}

TEST_F(GLExtensionLoaderTest, GroupsResolveEveryEntryAndReportTheFirstGap)
{
    mDriver.extensions = "GL_EXT_fog_coord GL_ARB_depth_texture";
    mDriver.unresolvable = {"glFogCoorddEXT"};
    EXPECT_FALSE(glext::LoadExtension("GL_EXT_fog_coord"));
    EXPECT_NE(glext::glFogCoordfEXT, nullptr);
    EXPECT_NE(glext::glFogCoordPointerEXT, nullptr); // resolved after the failed one
    EXPECT_EQ(glext::glFogCoorddEXT, nullptr);
    // A row without entry points answers presence; an absent one leaves its variables.
    EXPECT_TRUE(glext::LoadExtension("GL_ARB_depth_texture"));
    EXPECT_FALSE(glext::LoadExtension("GL_ARB_shadow"));
    glext::glBlendColorEXT = reinterpret_cast<PFNGLBLENDCOLOREXTPROC>(&FakeEntry);
    EXPECT_FALSE(glext::LoadExtension("GL_EXT_blend_color"));
    EXPECT_NE(glext::glBlendColorEXT, nullptr);
    EXPECT_FALSE(glext::LoadExtension("GL_NO_such"));
    EXPECT_FALSE(glext::LoadExtension(nullptr));
}

TEST_F(GLExtensionLoaderTest, WglRowsNeedTheWglString)
{
    mDriver.extensions = "WGL_ARB_pbuffer"; // in the GL string only: not enough
    EXPECT_FALSE(glext::LoadWGLExtensionList());
    EXPECT_EQ(glext::wglGetExtensionsStringARB, nullptr);
    EXPECT_EQ(glext::wglCreatePbufferARB, nullptr);
    mDriver.wglExtensions = "WGL_ARB_pbuffer";
    EXPECT_TRUE(glext::LoadExtension("WGL_ARB_pbuffer"));
    EXPECT_NE(glext::wglCreatePbufferARB, nullptr);
    EXPECT_TRUE(glext::LoadExtension("WGL_ARB_extensions_string"));
    EXPECT_FALSE(glext::LoadExtension("WGL_EXT_swap_control"));
}

TEST_F(GLExtensionLoaderTest, VersionGroups)
{
    struct Case {
        const char* version;
        bool gl12, gl13;
    } cases[] = {
        {"1.1 Old", false, false}, {"1.2.1", true, false}, {"1.3", true, true},
        {"2.0", true, true},       {nullptr, false, false},
    };
    for (const Case& c : cases) {
        mDriver.version = c.version;
        mDriver.resolved.clear();
        EXPECT_EQ(glext::LoadGL12EntryPoints(), c.gl12) << (c.version ? c.version : "(null)");
        EXPECT_EQ(glext::LoadGL13EntryPoints(), c.gl13) << (c.version ? c.version : "(null)");
        if (!c.gl12) {
            EXPECT_TRUE(mDriver.resolved.empty()); // no variable of either group touched
        }
    }
    // A 1.3 driver whose 1.2 entry points do not all resolve writes the 1.3 ones and fails.
    mDriver.version = "1.3";
    mDriver.unresolvable = {"glTexImage3D"};
    EXPECT_FALSE(glext::LoadGL13EntryPoints());
    EXPECT_NE(glext::glActiveTexture, nullptr);
    EXPECT_EQ(glext::glTexImage3D, nullptr);
}

} // namespace
