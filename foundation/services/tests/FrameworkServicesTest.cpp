#include "foundation/services/FrameworkServices.h"

#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

TEST(FrameworkServices, AllocBlockTakesZeroAsOne)
{
    void* block = AllocBlock(0);
    EXPECT_NE(block, nullptr);
    std::free(block);
}

TEST(FrameworkServices, AlertGoesToStandardErrorUntilAHandlerIsInstalled)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(DoAlert(1, 0, LStr255("No data folder"), LStr255("Please re-install.")),
              kAlertAnswerOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No data folder\nPlease re-install.\n");

    struct Recorded {
        std::string message, explanation;
        int16_t ok, cancel, other;
    };
    std::vector<Recorded> calls;
    auto previous = SetAlertHandler([&](const AlertRequest& r) {
        calls.push_back({r.message.ToStdString(), r.explanation.ToStdString(), r.okTitle,
                         r.cancelTitle, r.otherTitle});
        return kAlertAnswerCancel;
    });
    EXPECT_EQ(DoAlert(1, 0, LStr255("m"), LStr255("e"), kAlertKeepTitle, kAlertHideButton,
                      kAlertHideButton),
              kAlertAnswerCancel);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, "m");
    EXPECT_EQ(calls[0].explanation, "e");
    EXPECT_EQ(calls[0].ok, kAlertKeepTitle);
    EXPECT_EQ(calls[0].cancel, kAlertHideButton);
    EXPECT_EQ(calls[0].other, kAlertHideButton);

    SetAlertHandler(std::move(previous));
    testing::internal::CaptureStderr();
    EXPECT_EQ(DoAlert(1, 0, LStr255("back"), LStr255()), kAlertAnswerOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "back\n");
    SetAlertHandler(nullptr); // the default again
    EXPECT_EQ(calls.size(), 1u);
}

TEST(FrameworkServices, ProgramFolderEndsWithASeparator)
{
    const std::string folder = ProgramFolderPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');

    RecordProgramFolderPath("/opt/nocturo/bin/nocturo");
    EXPECT_STREQ(ProgramFolderPath(), "/opt/nocturo/bin/");
    RecordProgramFolderPath(nullptr); // back to the running executable's folder
    EXPECT_EQ(ProgramFolderPath(), folder);
}

TEST(FrameworkServices, LocaleComparisonAndWideText)
{
    EXPECT_EQ(CompareSystemLocale("apple", "Banana", 5, 6), -1);
    EXPECT_EQ(CompareSystemLocale("same", "same", 4, 4), 0);
    EXPECT_EQ(CompareSystemLocale("b", "a", 1, 1), 1);
    EXPECT_EQ(CompareSystemLocale(nullptr, "a", 0, 1), 1); // a failed comparison
    EXPECT_EQ(CompareSystemLocale("x", "", -4, 0), 0);     // negative lengths count 0

    char* block = nullptr;
    int32_t count = -1;
    const char16_t text[] = u"\u00C5ngstr\u00F6m \u2122";
    EXPECT_EQ(ConvertWideToAnsi(text, 10, &block, &count), 10);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(std::string(block, 10), "\xC5ngstr\xF6m \x99");
    std::free(block);
    EXPECT_EQ(ConvertWideToAnsi(text, 0, &block, &count), 0);
    EXPECT_EQ(count, 0);
    std::free(block);
}

TEST(FrameworkServicesDeathTest, ExitProgramEndsWithTheCode)
{
    EXPECT_EXIT(ExitProgram(1), testing::ExitedWithCode(1), "");
}
