// The build commands at the root of the commander chain: which commands it answers, a build's
// outcome alerts (the success alert, or the converter's fault and the failure alert), and the
// maintenance sort that refuses names leaving the data folder.

#include "userdata/converter/UConverter.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/TChunkedConverter.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ConverterCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mResources.IsOpen());
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString() + " | " + request.explanation.ToStdString());
            return kAlertAnswerOK;
        });
        UConverter::InstallConverterDialogs();
        TChunkedConverter::SetSaveFileQuery([this](const std::string&, std::string& outPath) {
            if (target.empty())
                return false;
            outPath = target;
            return true;
        });
    }
    void TearDown() override { SetAlertHandler(mPrevious); }
    void Build(const std::string& text)
    {
        std::vector<char> bytes(text.begin(), text.end());
        LDataStream source(bytes.data(), int32_t(bytes.size()));
        UConverter::BuildCustomDataFile(source, std::string());
    }
    static std::string Texts(int16_t message, int16_t explanation)
    {
        return LStr255(10053, message).ToStdString() + " | " + LStr255(10053, explanation).ToStdString();
    }

    layer_test::StProgramResources mResources;
    AlertHandler mPrevious;
    fixture::TempFolder folder;
    std::string target;
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(ConverterCommand, AnswersTheBuildCommandsOnly)
{
    UConverter converter;
    for (CommandT command : {4508, 9008, 9009, 9010, 9011, 9013, 9014, 9018}) {
        bool enabled = false, usesMark = true;
        uint16_t mark = 7;
        Str255 name = {};
        converter.GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
        EXPECT_FALSE(usesMark) << command;
        EXPECT_EQ(mark, 7) << command;
    }
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    Str255 name = {};
    converter.GetCommandStatus(9012, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(converter.DoCommand(9018, nullptr));  // no USNO items yet: nothing to build
    EXPECT_FALSE(converter.DoCommand(9008, nullptr));
}

TEST_F(ConverterCommand, ABuildEndsWithItsOutcome)
{
    target = folder.Path("Built.ncd");
    Build("#\tName\tBuilt\n1\t1\t5\t0\t10\t10\tA\n");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], Texts(25, 24));
    EXPECT_TRUE(std::filesystem::exists(target));
    // A fault of the text: its alert, then the failure alert; the file stays as it was.
    alerts.clear();
    const auto size = std::filesystem::file_size(target);
    Build("#\tNoSuchKeyword\t1\n1\t1\t5\t0\t10\t10\tA\n");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].substr(0, LStr255(10053, 32).Length()), LStr255(10053, 32).ToStdString());
    EXPECT_EQ(alerts[1], Texts(30, 29));
    EXPECT_EQ(std::filesystem::file_size(target), size);
    // The save dialog cancelled: error 520, then the failure alert.
    alerts.clear();
    target.clear();
    Build("1\t1\t5\t0\t10\t10\tA\n");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[0].find(LStr255(10053, 19).ToStdString()), std::string::npos);
    EXPECT_EQ(alerts[1], Texts(30, 29));
}
