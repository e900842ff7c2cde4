#include "render/shaders/GLSLShader.h"

#include "render/shaders/ShaderLog.h"
#include "render/shaders/tests/ShaderTestSupport.h"

#include <gtest/gtest.h>

using shadertest::ShaderFolders;

TEST(NormalizeLineEndings, CRLFCRAndLFSourcesGiveTheSameText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\r\nb", "a\nb"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"one\rtwo\r", "one\ntwo\n"},
        {"one\ntwo\n", "one\ntwo\n"},
        {"\r\r", "\n\n"},
        {"x\r\n\r\ny", "x\n\ny"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        NormalizeLineEndings(text.data());
        EXPECT_STREQ(text.c_str(), out.c_str()) << in;
    }
}

TEST(ShaderPolicyFile, ShutdownMarksThatWereNeverSetAreFoundAndReset)
{
    ShaderFolders folders;
    ASSERT_TRUE(folders.Located());
    EXPECT_FALSE(DidShaderShutdownFail()); // no file
    ResetShaderShutdownFlags();
    EXPECT_EQ(folders.ProductFilePath("Shader State.txt"), "");

    struct Case {
        const char* label;
        const char* key;
        const char* value;
        bool failed;
    };
    const Case cases[] = {
        {"No", "Sky_Run_Shutdown", "No", true},
        {"lower-case yes", "Sky_Build_Shutdown", "yes", true},
        {"Yes", "Sky_Build_Shutdown", "Yes", false},
        {"bare key", "_Shutdown", "No", false},
        {"lower-case suffix", "Sky_shutdown", "No", false},
        {"started flag", "Sky_BuildStarted", "No", false},
    };
    for (const Case& c : cases) {
        folders.WritePolicyFile("Shader State.txt", {{c.key, c.value}});
        EXPECT_EQ(DidShaderShutdownFail(), c.failed) << c.label;
    }
    folders.WritePolicyFile("Shader State.txt", {{"Sky_BuildStarted", "Yes"},
                                                 {"Sky_Build_Shutdown", "No"},
                                                 {"Sky_Run_Shutdown", "Yes"},
                                                 {"_Shutdown", "No"}});
    EXPECT_TRUE(DidShaderShutdownFail());
    ResetShaderShutdownFlags();
    EXPECT_FALSE(DidShaderShutdownFail());
    // A file that cannot be parsed changes nothing and throws nothing.
    folders.WriteProductFile("Shader State.txt", "<garbage");
    EXPECT_FALSE(DidShaderShutdownFail());
    ResetShaderShutdownFlags();
    EXPECT_EQ(folders.ReadProductFile("Shader State.txt"), "<garbage");
}
