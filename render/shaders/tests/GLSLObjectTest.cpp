#include "render/shaders/GLSLObject.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/shaders/GLSLShader.h"
#include "render/shaders/ShaderLog.h"
#include "render/shaders/tests/ShaderTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using shadertest::LogMessages;
using shadertest::ShaderFolders;

namespace {

const char* sFakeExtensions = nullptr;

const char* FakeGLString(GLenum name)
{
    return name == GL_EXTENSIONS ? sFakeExtensions : "2.1 fake";
}

// A frame on the shared drawer, the folders, a fresh log and a fresh support test.
class GLSLTest : public drawertest::DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        ASSERT_TRUE(mFolders.Located());
        ResetShaderLog();
        GLSLObject::ResetSupportTestForTesting();
    }
    void TearDown() override
    {
        glext::SetLoaderSources({});
        GLSLObject::ResetSupportTestForTesting();
        DrawerFrameTest::TearDown();
    }
    void UseFakeExtensions(const char* extensions)
    {
        sFakeExtensions = extensions;
        glext::TLoaderSources sources;
        sources.glString = FakeGLString;
        glext::SetLoaderSources(sources);
    }
    std::vector<std::string> Log() const { return LogMessages(mFolders.LogText()); }
    ShaderFolders mFolders;
};

std::vector<std::string> LimitLines()
{
    std::vector<std::string> lines;
    for (const char* name :
         {"GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB", "GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB",
          "GL_MAX_TEXTURE_COORDS_ARB", "GL_MAX_TEXTURE_IMAGE_UNITS_ARB", "GL_MAX_TEXTURE_UNITS_ARB",
          "GL_MAX_VARYING_FLOATS_ARB", "GL_MAX_VERTEX_ATTRIBS_ARB",
          "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB", "GL_MAX_VERTEX_UNIFORM_COMPONENTS_ARB"}) {
        GLint value = 0;
        glGetIntegerv(name == std::string("GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB") ? 0x8B4D
                      : name == std::string("GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB") ? 0x8B49
                      : name == std::string("GL_MAX_TEXTURE_COORDS_ARB")             ? 0x8871
                      : name == std::string("GL_MAX_TEXTURE_IMAGE_UNITS_ARB")        ? 0x8872
                      : name == std::string("GL_MAX_TEXTURE_UNITS_ARB")              ? 0x84E2
                      : name == std::string("GL_MAX_VARYING_FLOATS_ARB")             ? 0x8B4B
                      : name == std::string("GL_MAX_VERTEX_ATTRIBS_ARB")             ? 0x8869
                      : name == std::string("GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB") ? 0x8B4C
                                                                                     : 0x8B4A,
                      &value);
        lines.push_back(std::string("GLSLObject::DoesHardwareSupportGLSL(): ") + name + ": " +
                        std::to_string(value));
    }
    return lines;
}

} // namespace

TEST_F(GLSLTest, ShadingWithoutTheLanguageLogsTheLimitsAndAnswersFalseOnce)
{
    UseFakeExtensions("GL_ARB_fragment_shader GL_ARB_vertex_shader GL_ARB_shader_objects");
    EXPECT_FALSE(GLSLObject::DoesHardwareSupportGLSL());
    std::vector<std::string> expected = {"GLSLObject::DoesHardwareSupportGLSL(): Hardware supports shading."};
    for (const std::string& line : LimitLines())
        expected.push_back(line);
    expected.push_back(
        "GLSLObject::DoesHardwareSupportGLSL(): Hardware does not support OpenGL Shading Language.");
    EXPECT_EQ(Log(), expected);
    EXPECT_GE(GLSLObject::GetLimit(GLSLObject::kMaxTextureImageUnits), 6);
    // The second call answers at once and logs nothing.
    UseFakeExtensions("GL_ARB_shading_language_100 GL_ARB_fragment_shader GL_ARB_vertex_shader "
                      "GL_ARB_shader_objects");
    EXPECT_FALSE(GLSLObject::DoesHardwareSupportGLSL());
    EXPECT_EQ(Log(), expected);
}

TEST_F(GLSLTest, AMissingShaderGroupLogsNoLimitsAndAMissingContextDecidesNothing)
{
    UseFakeExtensions(nullptr);
    EXPECT_FALSE(GLSLObject::DoesHardwareSupportGLSL());
    EXPECT_EQ(mFolders.LogText(), "");
    UseFakeExtensions("GL_ARB_shading_language_100 GL_ARB_fragment_shader");
    EXPECT_FALSE(GLSLObject::DoesHardwareSupportGLSL());
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "GLSLObject::DoesHardwareSupportGLSL(): Hardware does not support shading.",
                         "GLSLObject::DoesHardwareSupportGLSL(): Hardware supports OpenGL Shading "
                         "Language."}));
    EXPECT_EQ(GLSLObject::GetLimit(GLSLObject::kMaxTextureUnits), 0);
}

TEST_F(GLSLTest, TheFixedFunctionVertexShaderAndAFragmentShaderCompile)
{
    ASSERT_TRUE(GLSLObject::DoesHardwareSupportGLSL());
    mFolders.WriteSource("Vertex/FixedFunc.vert",
                         "void main()\r\n{\r\n    gl_TexCoord[0] = gl_MultiTexCoord0;\r\n"
                         "    gl_FrontColor = gl_Color;\r\n    gl_Position = ftransform();\r\n}\r\n");
    mFolders.WriteSource("Fragment/Test.frag", "void main()\r{\r    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);\r}\r");
    ResetShaderLog();
    {
        GLSLShader vertex(GL_VERTEX_SHADER_ARB, "FixedFunc");
        GLSLShader fragment(GL_FRAGMENT_SHADER_ARB, "Test");
        EXPECT_TRUE(vertex.mCompiled);
        EXPECT_TRUE(fragment.mCompiled);
        EXPECT_EQ(fragment.mStatus, "OK");
        EXPECT_NE(fragment.mHandle, 0u);
        EXPECT_EQ(Log(), (std::vector<std::string>{
                             "GLSLShader::LoadSource(): Successfully loaded file; FixedFunc.vert",
                             "GLSLShader::CompileSource(): Successfully compiled FixedFunc vertex shader.",
                             "GLSLShader::LoadSource(): Successfully loaded file; Test.frag",
                             "GLSLShader::CompileSource(): Successfully compiled Test fragment shader."}));
        // A reload after the source went keeps the compiled shader.
        mFolders.RemoveSource("Fragment/Test.frag");
        EXPECT_TRUE(fragment.LoadAndCompile());
        EXPECT_EQ(Log().back(), "GLSLShader::LoadSource(): Failed to load file; Test.frag");
    }
    // A type other than the two: the driver makes no object, and nothing is loaded or compiled.
    ResetShaderLog();
    GLSLShader odd(0x1234, "Test");
    glGetError();
    EXPECT_FALSE(odd.mCompiled);
    EXPECT_EQ(Log(), std::vector<std::string>{"GLSLShader::?0(): glCreateShaderObjectARB() failed."});
}

namespace {

PFNGLGETINFOLOGARBPROC sRealInfoLog = nullptr;
PFNGLGETOBJECTPARAMETERIVARBPROC sRealParameter = nullptr;
const char kFakeInfoLog[] = "0:1(1): error: first\n\n0:2(1): error: second\n";

void FakeInfoLog(GLhandleARB, GLsizei maxLength, GLsizei* length, GLcharARB* log)
{
    const GLsizei size = std::min<GLsizei>(maxLength, sizeof kFakeInfoLog);
    std::memcpy(log, kFakeInfoLog, size_t(size));
    log[size - 1] = '\0';
    if (length != nullptr)
        *length = size - 1;
}

void FakeParameter(GLhandleARB object, GLenum name, GLint* value)
{
    if (name == GL_OBJECT_INFO_LOG_LENGTH_ARB)
        *value = GLint(sizeof kFakeInfoLog);
    else
        sRealParameter(object, name, value);
}

} // namespace

TEST_F(GLSLTest, ACompileErrorWritesTheRecordWithOneTabbedLinePerLogLine)
{
    ASSERT_TRUE(GLSLObject::DoesHardwareSupportGLSL());
    mFolders.WriteSource("Fragment/Broken.frag", "void main() { nonsense }\n");
    sRealInfoLog = glext::glGetInfoLogARB;
    sRealParameter = glext::glGetObjectParameterivARB;
    glext::glGetInfoLogARB = FakeInfoLog;
    glext::glGetObjectParameterivARB = FakeParameter;
    ResetShaderLog();
    {
        GLSLShader broken(GL_FRAGMENT_SHADER_ARB, "Broken");
        EXPECT_FALSE(broken.mCompiled);
        EXPECT_STREQ(broken.mStatus.c_str(), "0:1(1): error: first");
    }
    glext::glGetInfoLogARB = sRealInfoLog;
    glext::glGetObjectParameterivARB = sRealParameter;
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "GLSLShader::LoadSource(): Successfully loaded file; Broken.frag");
    EXPECT_EQ(log[1], "fragment shader; Broken: ");
    EXPECT_EQ(log[2], "\t0:1(1): error: first");
    EXPECT_EQ(log[3], "\t0:2(1): error: second");
    EXPECT_EQ(log[4], "GLSLShader::CompileSource(): Failed to compile Broken fragment shader.");
    EXPECT_EQ(log[5], "GLSLShader::CompileSource(): Status: 0:1(1): error: first");
}
