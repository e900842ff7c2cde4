#pragma once
// The sky view pane that can show its sky twice, side by side ('Ster'): command 7005 splits the
// pane into a left and a right picture of equal size with a white line between them, 7004 goes
// back to the single picture. Both pictures come from the same view and projection, drawn one
// after the other into one frame: one clear, the left picture, the right one moved right by the
// offset, one swap (with OpenGL through two viewports; without it the off-screen picture holds
// both halves).
//
// An 800-pixel pane (left edge 0) split: the drawing is 399 wide, the left viewport runs from 0
// to 400, the line stands at 400, the offset is 401 and the right viewport runs from 401 to 801.

#include "skyview/scene/TScene.h"

class TStereoScene : public TScene {
public:
    static constexpr OSType kClassID = FourCC("Ster");
    static constexpr CommandT kSinglePictureCommand = 7004;
    static constexpr CommandT kSplitPictureCommand = 7005;
    static constexpr uint16_t kSplitMark = 0xFFA5;

    explicit TStereoScene(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    TStereoScene(const PaneSettings& pane, const ViewSettings& view, TSituation* situation,
                 double latitude, double longitude, double width, double height, bool canBeCurrent);
    ~TStereoScene() override;

    // The offset and both viewports of the split layout from the pane's frame, whatever the
    // switch.
    void ComputeViewports();
    bool IsSplit() const { return mSplit; }
    // 0 while the left picture is drawn, 1 while the right one is.
    uint8_t GetCurrentPicture() const { return mCurrentPicture; }
    int16_t GetSecondPictureOffset() const { return mOffsetH; }
    const TRect16& GetLeftViewport() const { return mLeftViewport; }
    const TRect16& GetRightViewport() const { return mRightViewport; }

    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void DrawLayers(const TRect32& rect, uint8_t mode) override;
    void PrepareFrame(bool useOpenGL) override;
    void GetUpdateBounds(TRect16& outRect) const override;
    void EndFrame(bool useOpenGL) override;
    void GetViewSize(int16_t& outWidth, int16_t& outHeight) const override;
    void GetLocalFrame32(TRect32& outRect) const override;
    void GetLocalFrame16(TRect16& outRect) const override;

protected:
    void GetShownFrame32(TRect32& outRect) const override;

private:
    void SetSplit(bool split);
    // Where the picture being drawn goes in the OpenGL frame: its viewport moved by the offset
    // and cut to its own half; the whole pane again after the last picture.
    void AimOpenGLPicture(uint8_t picture);
    void RestoreOpenGLFrame();
    // Without OpenGL: the off-screen picture's left half moved into the right half (cut at the
    // pane's edge), and the two halves exchanged.
    void CopyLeftPictureRight(bool exchange);
    void DrawDividingLine();

    bool mSplit = false;
    uint8_t mCurrentPicture = 0;
    bool mFirstPictureBegun = false;
    int16_t mOffsetH = 0;
    TRect16 mLeftViewport{};
    TRect16 mRightViewport{};
};
