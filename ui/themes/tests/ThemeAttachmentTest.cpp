// The theme attachment: its record, and its answer to the draw message.
#include "ui/themes/TThemeAttachment.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

using namespace panetest;

namespace {

std::vector<uint8_t> Record(int32_t message, bool executeHost, bool owned, size_t length = 14)
{
    StreamWriter w;
    w.Put32(uint32_t(message)).Put8(executeHost).Put8(owned).Put16(1).Put16(2).Put16(3).Put16(4);
    w.bytes().resize(length);
    return w.bytes();
}

TEST(ThemeAttachment, AnswersTheDrawMessageWithItsFlag)
{
    UseProgramResources();
    TestRootView root;
    auto* pane = new InkPane(Pane(5, 20, 20, 0, 0));
    pane->CompleteCreation();
    for (bool executeHost : {false, true}) {
        std::vector<uint8_t> bytes = Record(12345, executeHost, true);
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        auto* attachment = new TThemeAttachment(&stream);
        EXPECT_EQ(attachment->GetMessage(), msg_DrawOrPrint) << "whatever the record held";
        EXPECT_EQ(attachment->GetOwnerHost(), pane) << "it joins the pane made last";
        EXPECT_EQ(attachment->GetValue(3), 4);
        TRect16 frame{0, 0, 20, 20};
        EXPECT_EQ(attachment->Execute(msg_DrawOrPrint, &frame), executeHost);
        EXPECT_TRUE(attachment->Execute(msg_Click, nullptr));
        pane->draws = 0;
        root.DrawAll();
        EXPECT_EQ(pane->draws, executeHost ? 1 : 0);
        delete attachment;
    }
}

TEST(ThemeAttachment, AShortRecordMakesNone)
{
    UseProgramResources();
    std::vector<uint8_t> bytes = Record(811, true, true, 13);
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    EXPECT_THROW({ TThemeAttachment attachment(&stream); }, LException);
}

} // namespace
