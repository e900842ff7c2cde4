// The picture pane: its sources by user value and its image size.
#include "framework/panes/LPicture.h"

#include "framework/panes/tests/PaneTestSupport.h"

#include <memory>

using namespace panetest;

TEST(PicturePane, AMissingFileSwitchesToTheResourcePicture)
{
    UseProgramResources();
    auto root = std::make_unique<TestRootView>(100, 80);
    root->Fill(RGB(1, 2, 3));
    // Picture 1030 of the resource file: 64 x 48 with a white border.
    auto* pane = new LPicture(Pane(3, 64, 48, 0, 0), Image(10, 10), 1030);
    pane->CompleteCreation();
    pane->SetUserValue(LPicture::kFromDataFile); // no "1030.png" in the test's data folder
    root->DrawAll();
    EXPECT_EQ(root->At(0, 0), RGB(1, 2, 3)); // nothing drawn the first time
    EXPECT_EQ(pane->GetUserValue(), LPicture::kFromResource);
    root->DrawAll();
    EXPECT_EQ(root->At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(root->At(63, 47), RGB(255, 255, 255));
    EXPECT_NE(root->At(30, 20), RGB(255, 255, 255)); // the picture's ramp inside its border

    // The image takes the picture's size; an id without a picture keeps it.
    SPoint32 size{};
    pane->GetImageSize(size);
    EXPECT_EQ(size.h, 64);
    EXPECT_EQ(size.v, 48);
    pane->SetPictureID(4321);
    pane->GetImageSize(size);
    EXPECT_EQ(size.h, 64);
    EXPECT_EQ(pane->GetPictureID(), 4321);
}
