// The start-up's shader policy: the question after an unclean shader run, its two answers, and
// the shader log of the run before.

#include "app/startup/StartupShaderPolicy.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "framework/product/TProduct.h"
#include "render/shaders/tests/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using startuptest::AlertRecorder;

constexpr char kPolicyFile[] = "Shader State.txt";

class ShaderPolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startuptest::UseStartupTestProduct();
        ASSERT_TRUE(mFolders.Located());
    }
    void WriteLog() const { mFolders.WriteProductFile("Shader.log", "01/02/03 04:05:06: earlier run\n"); }
    bool LogExists() const { return !mFolders.ProductFilePath("Shader.log").empty(); }

    shadertest::ShaderFolders mFolders;
};

TEST_F(ShaderPolicyTest, OnlyAnUnsetShutdownMarkAsks)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> pairs;
        bool asks;
    };
    const Case cases[] = {
        {{{"Sky_Shutdown", "No"}}, true},
        {{{"Sky_Shutdown", "yes"}}, true},
        {{{"Sky_Shutdown", ""}}, true},
        {{{"Sky_Shutdown", "Yes"}, {"Sky_Build", "No"}}, false},
        {{{"_Shutdown", "No"}}, false},
        {{{"Sky_shutdown", "No"}}, false},
    };
    for (const Case& c : cases) {
        mFolders.WritePolicyFile(kPolicyFile, c.pairs);
        AlertRecorder alerts;
        alerts.answer = kAlertAnswerOK;
        bool useShaders = true;
        ApplyShaderPolicy(useShaders);
        ASSERT_EQ(alerts.alerts.size(), c.asks ? 1u : 0u) << c.pairs[0].first << "=" << c.pairs[0].second;
        if (c.asks) {
            EXPECT_EQ(alerts.alerts[0], startuptest::Text(10032, 74) + "|" + startuptest::Text(10032, 75) + "|76/77");
        }
        EXPECT_TRUE(useShaders);
    }
}

TEST_F(ShaderPolicyTest, OKSetsEveryMarkAndStartsANewLog)
{
    mFolders.WritePolicyFile(kPolicyFile, {{"Sky_Shutdown", "No"}, {"Survey_Shutdown", ""}});
    WriteLog();
    AlertRecorder alerts;
    alerts.answer = kAlertAnswerOK;
    bool useShaders = true;
    ApplyShaderPolicy(useShaders);
    EXPECT_TRUE(useShaders);
    const std::string policy = mFolders.ReadProductFile(kPolicyFile);
    EXPECT_NE(policy.find("key=\"Sky_Shutdown\" value=\"Yes\""), std::string::npos) << policy;
    EXPECT_NE(policy.find("key=\"Survey_Shutdown\" value=\"Yes\""), std::string::npos) << policy;
    EXPECT_FALSE(LogExists());
}

TEST_F(ShaderPolicyTest, CancelTurnsTheShadersOffAndKeepsMarksAndLog)
{
    mFolders.WritePolicyFile(kPolicyFile, {{"Sky_Shutdown", "No"}});
    WriteLog();
    AlertRecorder alerts;
    alerts.answer = kAlertAnswerCancel;
    bool useShaders = true;
    ApplyShaderPolicy(useShaders);
    EXPECT_FALSE(useShaders);
    EXPECT_NE(mFolders.ReadProductFile(kPolicyFile).find("value=\"No\""), std::string::npos);
    EXPECT_TRUE(LogExists());
}

TEST_F(ShaderPolicyTest, WithoutAPolicyFileNothingAsksAndNoFileIsMade)
{
    AlertRecorder alerts;
    bool useShaders = true;
    ApplyShaderPolicy(useShaders);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(useShaders);
    EXPECT_EQ(mFolders.ProductFilePath(kPolicyFile), "") << "the policy file is read, never made";
}

TEST_F(ShaderPolicyTest, WithoutAQuestionTheSwitchDecidesAboutTheLog)
{
    WriteLog();
    AlertRecorder alerts;
    bool useShaders = false;
    ApplyShaderPolicy(useShaders);
    EXPECT_TRUE(LogExists()) << "shaders off: the old log stays";
    useShaders = true;
    ApplyShaderPolicy(useShaders);
    EXPECT_FALSE(LogExists());
    EXPECT_TRUE(alerts.alerts.empty());
    // A policy file that does not parse asks nothing and is not rewritten.
    mFolders.WriteProductFile(kPolicyFile, "<NocturoValues>\n<Value key=\"Sky_Shutdown\" value=");
    ApplyShaderPolicy(useShaders);
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(mFolders.ReadProductFile(kPolicyFile), "<NocturoValues>\n<Value key=\"Sky_Shutdown\" value=");
}

} // namespace
