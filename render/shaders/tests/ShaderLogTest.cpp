#include "render/shaders/ShaderLog.h"

#include "render/shaders/tests/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>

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
    // Every line is "MM/DD/YY HH:MM:SS: " and its message, ended by a lone line feed.
    const std::string shape = "00/00/00 00:00:00: ";
    int lines = 0;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = log.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = log.substr(start, end - start);
        ASSERT_GE(line.size(), shape.size());
        for (size_t i = 0; i < shape.size(); ++i)
            EXPECT_EQ(shape[i] == '0' ? bool(std::isdigit(uint8_t(line[i]))) : line[i] == shape[i],
                      true)
                << line;
        EXPECT_EQ(line.find('\r'), std::string::npos);
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, 2);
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
