#include "render/shaders/ShaderLog.h"

#include "render/shaders/tests/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

using shadertest::LogMessages;
using shadertest::ShaderFolders;

TEST(ShaderLog, LinesAreTimeStampedEndInLineFeedsAndAreCutAt510Characters)
{
    ShaderFolders folders;
    ASSERT_TRUE(folders.Located());
    ResetShaderLog();
    EXPECT_EQ(folders.ProductFilePath("Shader.log"), "");
    ShaderLog("GLSLObject::%s(): first", "Test");
    ShaderLog("%s", std::string(600, 'x').c_str());
    const std::string log = folders.LogText();
    const std::regex line("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d: [^\\r\\n]*\\n");
    std::smatch match;
    std::string rest = log;
    int lines = 0;
    while (std::regex_search(rest, match, line, std::regex_constants::match_continuous)) {
        ++lines;
        rest = match.suffix();
    }
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(rest.empty());
    const auto messages = LogMessages(log);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "GLSLObject::Test(): first");
    EXPECT_EQ(messages[1], std::string(510, 'x'));

    ResetShaderLog();
    ShaderLog("after reset");
    EXPECT_EQ(LogMessages(folders.LogText()), std::vector<std::string>{"after reset"});
}

TEST(ShaderLog, TheTimeStampIsMonthDayYearAndTheTwentyFourHourTime)
{
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 14;
    when.tm_hour = 20;
    when.tm_min = 16;
    when.tm_sec = 3;
    when.tm_isdst = -1;
    EXPECT_EQ(FormatShaderLogTimeStamp(std::mktime(&when)), "12/14/26 20:16:03: ");
}
