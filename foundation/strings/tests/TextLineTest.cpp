// Text lines: line ends of every kind, the 255-character limit, data lines without comments,
// tagged values, the cleaners and writers, and the private temporary file.

#include "foundation/strings/TextLine.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TextLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0) << "build nc_resources first";
        GetStringListCache().Flush();
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            mAlerts.push_back(request.message.ToStdString());
            return kAlertAnswerOK;
        });
    }
    void TearDown() override
    {
        SetAlertHandler(mPrevious);
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }

    // Every line ReadTextLine gives, with its result, until it gives false at the end.
    static std::vector<std::pair<std::string, bool>> Lines(std::string text)
    {
        LDataStream stream(text.data(), int32_t(text.size()));
        std::vector<std::pair<std::string, bool>> lines;
        for (int guard = 0; guard < 100; ++guard) {
            LStr255 line;
            const bool ok = ReadTextLine(&stream, &line);
            if (!ok && stream.AtEnd() && line.Length() == 0)
                break;
            lines.emplace_back(line.ToStdString(), ok);
        }
        return lines;
    }

    AlertHandler mPrevious;
    std::vector<std::string> mAlerts;
};

using LineList = std::vector<std::pair<std::string, bool>>;

TEST_F(TextLineTest, LineEndsOfEveryKind)
{
    EXPECT_EQ(Lines("abc\r\ndef"), (LineList{{"abc", true}, {"def", true}}));
    EXPECT_EQ(Lines("abc\n\rdef\r"), (LineList{{"abc", true}, {"def", true}}));
    EXPECT_EQ(Lines("a\n\nb\r\rc"), (LineList{{"a", true}, {"", true}, {"b", true}, {"", true}, {"c", true}}));
    EXPECT_EQ(Lines(""), LineList{});
}

TEST_F(TextLineTest, TheLimitOf255Characters)
{
    // 254 characters and CR LF: one whole line, its LF not left behind as an empty line.
    EXPECT_EQ(Lines(std::string(254, 'x') + "\r\nnext"), (LineList{{std::string(254, 'x'), true}, {"next", true}}));
    // 255 characters then more: false with the first 255, the rest is the next line.
    EXPECT_EQ(Lines(std::string(255, 'y') + "zz\r\n"), (LineList{{std::string(255, 'y'), false}, {"zz", true}}));
    // The last 255 characters of a stream without a line end are read with true.
    EXPECT_EQ(Lines(std::string(255, 'w')), (LineList{{std::string(255, 'w'), true}}));
}

TEST_F(TextLineTest, DataLinesSkipCommentsAndBlanksAndReportLongLines)
{
    std::string text = "// comment\r\n\t\t\r\nvalue\r\n" + std::string(300, 'q') + "\r\nlast";
    LDataStream stream(text.data(), int32_t(text.size()));
    int32_t lineNumber = 0;
    LStr255 line;
    ASSERT_TRUE(ReadDataLine(&stream, &line, &lineNumber));
    EXPECT_EQ(line.ToStdString(), "value");
    EXPECT_EQ(lineNumber, 3);
    ASSERT_TRUE(ReadDataLine(&stream, &line, &lineNumber));
    EXPECT_EQ(line.Length(), 255);
    ASSERT_TRUE(ReadDataLine(&stream, &line, &lineNumber));
    EXPECT_EQ(line.ToStdString(), std::string(45, 'q'));
    ASSERT_TRUE(ReadDataLine(&stream, &line, &lineNumber));
    EXPECT_EQ(line.ToStdString(), "last");
    EXPECT_FALSE(ReadDataLine(&stream, &line, &lineNumber));
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_NE(mAlerts[0].find("Line 4 "), std::string::npos) << mAlerts[0];
}

TEST_F(TextLineTest, LongLinesOfAFileNameTheFile)
{
    const std::string path = std::filesystem::temp_directory_path() / "nc-textline-long.txt";
    std::ofstream(path, std::ios::binary) << std::string(256, 'x') << "\r\n";
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(path.c_str(), spec), 0);
    {
        LFileStream file(spec);
        file.OpenDataFork(1);
        LStr255 line;
        int32_t lineNumber = 0;
        EXPECT_TRUE(ReadDataLine(&file, &line, &lineNumber));
    }
    std::filesystem::remove(path);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_NE(mAlerts[0].find("nc-textline-long.txt"), std::string::npos) << mAlerts[0];
}

TEST_F(TextLineTest, TaggedValues)
{
    const struct {
        const char* text;
        bool found;
        const char* value;
    } cases[] = {
        {"x\r\n<Name   word >\r\n", true, "word"},
        {"<Name>\r\n", true, ""},
        {"> before <Name rest of line\r\n", true, "rest of line"},
        {"<Name first\r\nsecond>\r\n", true, "firstsecond"},
        {"no tag here\r\n", false, "unchanged"},
    };
    for (const auto& row : cases) {
        std::string text = row.text;
        LDataStream stream(text.data(), int32_t(text.size()));
        LStr255 value("unchanged");
        int32_t lineNumber = 0;
        EXPECT_EQ(ReadTagValue(&stream, LStr255("<Name"), &value, &lineNumber), row.found) << row.text;
        EXPECT_EQ(value.ToStdString(), row.value) << row.text;
    }
    // A value whose ">" never comes: the alert names the line and the rest is the value.
    std::string text = "a\r\n<Name open value\r\n\r\n";
    LDataStream stream(text.data(), int32_t(text.size()));
    LStr255 value;
    int32_t lineNumber = 0;
    EXPECT_TRUE(ReadTagValue(&stream, LStr255("<Name"), &value, &lineNumber));
    EXPECT_EQ(value.ToStdString(), "open value");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_NE(mAlerts[0].find("line 2 "), std::string::npos) << mAlerts[0];
}

TEST_F(TextLineTest, CleanersAndWriters)
{
    EXPECT_TRUE(IsBlankLine(LStr255("")));
    EXPECT_TRUE(IsBlankLine(LStr255(" \t\r\n")));
    EXPECT_FALSE(IsBlankLine(LStr255(" x ")));
    LStr255 text(" a b\tc\r\nd ");
    RemoveWhitespace(text);
    EXPECT_EQ(text.ToStdString(), "abcd");
    LStr255 path("C:\\a/b:c");
    RemovePathSeparators(path);
    EXPECT_EQ(path.ToStdString(), "Cabc");

    char buffer[64];
    LDataStream stream(buffer, sizeof buffer);
    WriteTabbedText(&stream, LStr255("name"));
    WriteTabbedFloat(&stream, 2.5, 1, 2);
    const std::string written(buffer, size_t(stream.GetMarker()));
    EXPECT_EQ(written.substr(0, 5), "name\t");
    EXPECT_EQ(written.back(), '\t');
    EXPECT_NE(written.find("2.5"), std::string::npos);
}

TEST_F(TextLineTest, TemporaryFilesArePrivateAndBesideTheirTarget)
{
    FSSpec first{};
    FSSpec second{};
    ASSERT_EQ(MakeTempFileSpec(&first), 0);
    ASSERT_EQ(MakeTempFileSpec(&second), 0);
    EXPECT_NE(FSSpecPath(first), FSSpecPath(second));
    EXPECT_TRUE(std::filesystem::exists(FSSpecPath(first)));
    std::filesystem::remove(FSSpecPath(first));
    std::filesystem::remove(FSSpecPath(second));

    const auto folder = std::filesystem::temp_directory_path() / "nc-textline-beside";
    std::filesystem::create_directories(folder);
    FSSpec target{};
    ASSERT_EQ(PathToFSSpecAllowMissing((folder / "target.txt").c_str(), target), 0);
    FSSpec beside{};
    ASSERT_EQ(MakeTempFileSpec(&beside, &target), 0);
    EXPECT_EQ(std::filesystem::path(FSSpecPath(beside)).parent_path(), folder);
    std::filesystem::remove_all(folder);
}

} // namespace
