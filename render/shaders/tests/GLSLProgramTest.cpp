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
