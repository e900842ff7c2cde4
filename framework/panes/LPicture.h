#pragma once
// A view showing one picture: by its user value, an image file of the data folder (200), a
// picture resource (101), or a bitmap resource of the program (2: its bottom rows; any other:
// its top rows). The view's image takes the picture's size. A file that is missing switches the
// pane to the resource picture; one that exists but does not read draws nothing until the
// picture id changes. The decoded file is kept until then.

#include "framework/panes/LView.h"
#include "platform/quicktime/draw/QDDrawing.h"

class LPicture : public LView {
public:
    static constexpr OSType kClassID = FourCC("pict");
    static constexpr int32_t kFromDataFile = 200;
    static constexpr int32_t kFromResource = 101;
    static constexpr int32_t kBitmapBottomRows = 2;

    explicit LPicture(LStream* stream);
    LPicture(const PaneSettings& pane, const ViewSettings& view, int16_t pictureID);
    ~LPicture() override;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SetPictureID(int16_t id);
    int16_t GetPictureID() const { return mPictureID; }
    void AdjustImageToPicture();
    void DrawSelf() override;

private:
    void DrawDataFile(const TRect16& rect);
    void DrawBitmap(const TRect16& rect);
    void ForgetFilePicture();

    int16_t mPictureID = 0;
    PicHandle mFilePicture = nullptr; // owned: the data file's picture, read once per id
    bool mFileUnreadable = false;
};
