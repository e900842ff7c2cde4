#include "render/shaders/GLSLProgram.h"

#include "foundation/valuelist/TValueList.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/shaders/GLSLShader.h"
#include "render/shaders/ShaderLog.h"
#include "render/shaders/tests/ShaderTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <memory>

// The shader tests compile GLSL through the driver, which loads its compiler with thread-local
// storage that the leak checker's exit-time scan cannot walk (the scan itself crashes). Memory
// errors are still caught by the address and undefined-behaviour checks; only the exit-time leak
// scan is left out of this test program.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}


using shadertest::LogMessages;
using shadertest::ShaderFolders;

namespace {

const char kPolicy[] = "Shader State.txt";

class GLSLProgramTest : public drawertest::DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        ASSERT_TRUE(mFolders.Located());
        GLSLObject::ResetSupportTestForTesting();
        ASSERT_TRUE(GLSLObject::DoesHardwareSupportGLSL());
        mFolders.WriteSource("Vertex/FixedFunc.vert",
                             "void main()\n{\n    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                             "    gl_FrontColor = gl_Color;\n    gl_Position = ftransform();\n}\n");
        mFolders.WriteSource("Fragment/Green.frag",
                             "void main()\n{\n    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);\n}\n");
        mFolders.WriteSource("Fragment/Broken.frag", "void main() { nonsense }\n");
        ResetShaderLog();
    }
    void TearDown() override
    {
        GLSLObject::ResetSupportTestForTesting();
        DrawerFrameTest::TearDown();
    }
    // The policy file's flag, "" when the key is absent.
    std::string Flag(const std::string& key) const
    {
        FSSpec spec{};
        FindProductFile(LStr255(kPolicy), spec, false);
        std::unique_ptr<TValueList> list(TValueList::NewFromFile(spec, false));
        LStr255 value;
        if (!list || !list->GetString(LStr255(key.c_str()), value))
            return "";
        return value.ToStdString();
    }
    ShaderFolders mFolders;
};

} // namespace

TEST_F(GLSLProgramTest, AFirstLoadCreatesThePolicyFileBuildsLinksAndDraws)
{
    {
        GLSLProgram program;
        EXPECT_TRUE(program.LoadShaders("FixedFunc", "Green"));
        EXPECT_TRUE(program.mSetUp);
        EXPECT_TRUE(program.mLinked);
        EXPECT_EQ(program.GetName(), "Green");
        EXPECT_EQ(program.mShaders.size(), 2u);
        EXPECT_EQ(Flag("Green_BuildStarted"), "Yes");
        EXPECT_EQ(Flag("Green_Build_Shutdown"), "Yes");
        EXPECT_EQ(Flag("Green_Run_Shutdown"), "");
        EXPECT_EQ(LogMessages(mFolders.LogText()).back(),
                  "GLSLProgram::Link(): Successfully linked shader program.");

        glext::glUseProgramObjectARB(program.mHandle);
        D().FillRect(FRect(0, 0, 10, 10), TGLColour(1, 0, 0, 1));
        glext::glUseProgramObjectARB(0);
        EXPECT_TRUE(drawertest::Near(Pixel(5, 5), {0, 255, 0, 255}));

        // Loading again is refused and changes nothing.
        const uint32_t handle = program.mHandle;
        EXPECT_TRUE(program.LoadShaders("FixedFunc", "Green"));
        EXPECT_EQ(program.mHandle, handle);
    }
    // The named program's end marks the run as ended cleanly.
    EXPECT_EQ(Flag("Green_Run_Shutdown"), "Yes");
    EXPECT_FALSE(DidShaderShutdownFail());
}

TEST_F(GLSLProgramTest, ThePolicyFileRefusesABuildThatNeverFinishedOrARunThatDidNotEnd)
{
    struct Case {
        const char *started, *finished, *cleanly;
        bool builds;
    };
    const Case cases[] = {
        {"No", "No", "No", true},    {"No", "Yes", "Yes", true}, {"Yes", "No", "Yes", false},
        {"Yes", "Yes", "No", false}, {"Yes", "Yes", "", false},  {"Yes", "Yes", "Yes", true},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> pairs = {
            {"Green_BuildStarted", c.started}, {"Green_Build_Shutdown", c.finished}};
        if (*c.cleanly != '\0')
            pairs.push_back({"Green_Run_Shutdown", c.cleanly});
        mFolders.WritePolicyFile(kPolicy, pairs);
        auto program = std::make_unique<GLSLProgram>();
        const bool linked = program->LoadShaders("FixedFunc", "Green");
        EXPECT_EQ(linked, c.builds) << c.started << c.finished << c.cleanly;
        EXPECT_TRUE(program->mSetUp);
        if (!c.builds) {
            EXPECT_TRUE(program->mTestDone);
            EXPECT_FALSE(program->mTestAccepted);
            EXPECT_DOUBLE_EQ(program->mTestSeconds, 1.0);
            EXPECT_TRUE(program->mShaders.empty());
            EXPECT_EQ(program->GetName(), ""); // refused before it was named
            EXPECT_EQ(Flag("Green_Build_Shutdown"), c.finished); // the file is unchanged
        }
        program.reset();
    }
}

TEST_F(GLSLProgramTest, AShaderThatFailedToCompileKeepsTheLinkFromBeingTried)
{
    GLSLProgram program;
    program.SetName("Named");
    EXPECT_FALSE(program.Build("FixedFunc", "Broken"));
    EXPECT_EQ(program.GetName(), "Named");
    EXPECT_EQ(program.mShaders.size(), 2u);
    EXPECT_STREQ(program.mStatus.c_str(),
                 "Named: Not all shader objects are compiled in this shader program.");
    const auto log = LogMessages(mFolders.LogText());
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], "shader program: ");
    EXPECT_EQ(log[log.size() - 3],
              "\tNamed: Not all shader objects are compiled in this shader program.");
    EXPECT_EQ(log[log.size() - 2], "GLSLProgram::Link(): Failed to link shader program.");
    EXPECT_EQ(log[log.size() - 1],
              "GLSLProgram::Link(): Status: Named: Not all shader objects are compiled in this "
              "shader program.");
}

TEST_F(GLSLProgramTest, AnUnreadablePolicyFileLeavesTheProgramToLoadAgain)
{
    mFolders.WriteProductFile(kPolicy, "<garbage");
    {
        GLSLProgram program;
        program.SetName("Green");
        EXPECT_FALSE(program.LoadShaders("FixedFunc", "Green"));
        EXPECT_FALSE(program.mSetUp);
    } // the destructor throws nothing and leaves the file alone
    EXPECT_EQ(mFolders.ReadProductFile(kPolicy), "<garbage");
}

TEST_F(GLSLProgramTest, UseSavesAndRestoresSmoothingCountsUsesAndReloadsFromDisk)
{
    GLSLProgram unlinked;
    EXPECT_FALSE(unlinked.Enable());
    EXPECT_EQ(unlinked.mUseCount, 0);

    GLSLProgram program;
    ASSERT_TRUE(program.LoadShaders("FixedFunc", "Green"));
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    for (int use = 1; use <= 3; ++use) {
        EXPECT_TRUE(program.ShouldSkipTest()) << use;
        ASSERT_TRUE(program.Enable());
        EXPECT_TRUE(program.Enable()); // saves nothing again
        EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
        program.SetSampler("unused", 2, 0);
        program.Disable();
        EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
        EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        EXPECT_EQ(unit, GL_TEXTURE0);
    }
    glDisable(GL_LINE_SMOOTH);
    EXPECT_EQ(program.mUseCount, 3);
    EXPECT_FALSE(program.ShouldSkipTest());
    EXPECT_EQ(Flag("Green_FirstUseStarted"), "Yes");
    EXPECT_EQ(Flag("Green_FirstUse_Shutdown"), "Yes");

    // A missing uniform makes no call and names itself; a present one sets the status back.
    ASSERT_TRUE(program.Enable());
    program.SetUniform1f("absent", 1.0f);
    EXPECT_EQ(program.mStatus, "No such uniform variable named: absent");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    program.Disable();

    // The source changes on disk: a reload draws the new colour.
    mFolders.WriteSource("Fragment/Green.frag",
                         "uniform float level;\nvoid main()\n{\n"
                         "    gl_FragColor = vec4(0.0, 0.0, level, 1.0);\n}\n");
    program.Reload();
    EXPECT_TRUE(program.mLinked);
    EXPECT_EQ(LogMessages(mFolders.LogText()).back(), "\tShader reloaded successfully.");
    ASSERT_TRUE(program.Enable());
    program.SetUniform1f("level", 1.0f);
    EXPECT_EQ(program.mStatus, "OK");
    D().FillRect(FRect(0, 0, 10, 10), TGLColour(1, 0, 0, 1));
    program.Disable();
    EXPECT_TRUE(drawertest::Near(Pixel(5, 5), {0, 0, 255, 255}));
}

TEST_F(GLSLProgramTest, TheTestVerdictAcceptsOnlyACorrectDrawUnderAFiftiethOfASecond)
{
    struct Case {
        bool correct;
        double seconds;
        bool accepted;
    };
    for (const Case& c : {Case{true, 0.049, true}, Case{true, 0.05, false},
                          Case{false, 0.001, false}}) {
        GLSLProgram program;
        program.SetName("Green");
        ASSERT_TRUE(program.LoadShaders("FixedFunc", "Green"));
        program.RecordTestResult(c.correct, c.seconds);
        EXPECT_TRUE(program.mTestDone);
        EXPECT_EQ(program.mTestAccepted, c.accepted) << c.seconds;
        EXPECT_EQ(program.IsUsable(), c.accepted) << c.seconds;
        EXPECT_TRUE(program.ShouldSkipTest());
        EXPECT_EQ(Flag("Green_TestCorrect"), c.correct ? "Yes" : "No");
        if (c.correct) {
            EXPECT_EQ(Flag("Green_Run_Shutdown"), "No");
        }
    }
}

TEST_F(GLSLProgramTest, AFirstUseThatNeverFinishedMarksTheProgramUnusable)
{
    GLSLProgram program;
    ASSERT_TRUE(program.LoadShaders("FixedFunc", "Green"));
    mFolders.WritePolicyFile(kPolicy, {{"Green_FirstUseStarted", "Yes"},
                                       {"Green_FirstUse_Shutdown", "No"}});
    EXPECT_FALSE(program.Enable());
    EXPECT_FALSE(program.mInUse);
    EXPECT_TRUE(program.mTestDone);
    EXPECT_FALSE(program.IsUsable());
}
