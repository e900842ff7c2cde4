// The stereo scene: the split layout's sizes and viewports, its two commands, and the frame of
// two pictures.

#include "skyview/scene/TStereoScene.h"

#include "render/colour/TGLColour.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kBlackPixel = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// The intersection of two rectangles; the empty rectangle (0, 0, 0, 0) when they do not meet.
TRect16 Intersection(const TRect16& a, const TRect16& b)
{
    const TRect16 r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                    std::min(a.right, b.right)};
    return r.bottom > r.top && r.right > r.left ? r : TRect16{};
}

bool IsEmpty(const TRect16& r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

TRect16 Union(const TRect16& a, const TRect16& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return TRect16{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::max(a.right, b.right)};
}

} // namespace

TStereoScene::TStereoScene(LStream* stream) : TScene(stream)
{
    UpdateProjectorSizes();
    ComputeViewports();
}

LRegisteredObject* TStereoScene::CreateFromStream(LStream* stream)
{
    return new TStereoScene(stream);
}

TStereoScene::TStereoScene(const PaneSettings& pane, const ViewSettings& view, TSituation* situation,
                           double latitude, double longitude, double width, double height,
                           bool canBeCurrent)
    : TScene(pane, view, situation, latitude, longitude, width, height, canBeCurrent)
{
    UpdateProjectorSizes();
    ComputeViewports();
}

TStereoScene::~TStereoScene() = default;

// ---- Sizes ----

void TStereoScene::GetViewSize(int16_t& outWidth, int16_t& outHeight) const
{
    TScene::GetViewSize(outWidth, outHeight);
    if (mSplit)
        outWidth = int16_t(outWidth / 2 - 1);
}

void TStereoScene::GetLocalFrame32(TRect32& outRect) const
{
    TScene::GetLocalFrame32(outRect);
    if (mSplit)
        outRect.right = outRect.left + (outRect.right - outRect.left) / 2;
}

void TStereoScene::GetLocalFrame16(TRect16& outRect) const
{
    TScene::GetLocalFrame16(outRect);
    if (mSplit)
        outRect.right = int16_t(outRect.left + (outRect.right - outRect.left) / 2);
}

void TStereoScene::GetShownFrame32(TRect32& outRect) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    outRect = TRect32(frame);
}

void TStereoScene::GetUpdateBounds(TRect16& outRect) const
{
    TScene::GetUpdateBounds(outRect);
    if (!mSplit)
        return;
    // What needs drawing in the right picture is drawn in the left one, which both come from.
    TRect16 right = Intersection(outRect, mRightViewport);
    if (!IsEmpty(right)) {
        right.left = int16_t(right.left - mOffsetH);
        right.right = int16_t(right.right - mOffsetH);
    }
    outRect = Union(right, Intersection(outRect, mLeftViewport));
}

void TStereoScene::ComputeViewports()
{
    const bool saved = mSplit;
    mSplit = true;
    int16_t width = 0;
    int16_t height = 0;
    GetViewSize(width, height);
    mOffsetH = int16_t(width + 2);
    GetLocalFrame16(mLeftViewport);
    mRightViewport = mLeftViewport;
    mRightViewport.left = int16_t(mRightViewport.left + mOffsetH);
    mRightViewport.right = int16_t(mRightViewport.right + mOffsetH);
    mSplit = saved;
}

void TStereoScene::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    TScene::ResizeBy(dw, dh, refresh);
    ComputeViewports();
}

// ---- Commands ----

void TStereoScene::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                    uint16_t& outMark, unsigned char* outName)
{
    if (IsVisible() && (command == kSinglePictureCommand || command == kSplitPictureCommand)) {
        outEnabled = true;
        outUsesMark = true;
        outMark = (command == kSplitPictureCommand) == mSplit ? kSplitMark : 0;
        return;
    }
    TScene::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TStereoScene::DoCommand(CommandT command, void* ioParam)
{
    if (command == kSinglePictureCommand || command == kSplitPictureCommand) {
        SetSplit(command == kSplitPictureCommand);
        return true;
    }
    return TScene::DoCommand(command, ioParam);
}

void TStereoScene::SetSplit(bool split)
{
    if (split == mSplit)
        return;
    mSplit = split;
    UpdateProjectorSizes();
    ForceRedraw();
    Refresh();
}

// ---- The frame of two pictures ----

void TStereoScene::DrawLayers(const TRect32& rect, uint8_t mode)
{
    // A printed page shows the single picture.
    if (!mSplit || IsPrinting()) {
        TScene::DrawLayers(rect, mode);
        return;
    }
    const bool useOpenGL = IsOpenGLReady();
    struct StPictures {
        TStereoScene& scene;
        ~StPictures()
        {
            scene.mCurrentPicture = 0;
            scene.mFrameContinues = false;
            scene.mFrameGoesOn = false;
        }
    } pictures{*this};
    try {
        mCurrentPicture = 0;
        mFrameGoesOn = true;
        mFirstPictureBegun = false;
        TScene::DrawLayers(rect, mode);
        if (!mFirstPictureBegun)
            return; // nothing was drawn: there is no frame to go on with
        if (useOpenGL)
            GetOpenGLDrawer().DrawCollectedStars(); // the left picture's, inside its own half
        else
            CopyLeftPictureRight(false);
        mCurrentPicture = 1;
        mFrameContinues = true;
        mFrameGoesOn = false;
        TScene::DrawLayers(rect, mode);
    } catch (...) {
        if (useOpenGL)
            RestoreOpenGLFrame();
        throw;
    }
}

void TStereoScene::PrepareFrame(bool useOpenGL)
{
    TScene::PrepareFrame(useOpenGL);
    if (mCurrentPicture == 0)
        mFirstPictureBegun = true;
    if (mSplit && useOpenGL)
        AimOpenGLPicture(mCurrentPicture);
}

void TStereoScene::EndFrame(bool useOpenGL)
{
    if (mSplit && mCurrentPicture == 1) {
        if (useOpenGL)
            RestoreOpenGLFrame();
        else
            CopyLeftPictureRight(true);
        DrawDividingLine();
    }
    TScene::EndFrame(useOpenGL);
}

void TStereoScene::AimOpenGLPicture(uint8_t picture)
{
    int16_t width = 0;
    int16_t height = 0;
    LPane::GetFrameSize(width, height);
    const TRect16& viewport = picture == 0 ? mLeftViewport : mRightViewport;
    TRect16 frame;
    GetFrameInLocal(frame);
    // The drawer's projection maps the pane's pixels one to one: the right picture is the same
    // mapping moved right by the offset.
    glViewport(picture == 0 ? 0 : mOffsetH, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.left - frame.left, 0, std::max(0, viewport.right - viewport.left), height);
}

void TStereoScene::RestoreOpenGLFrame()
{
    if (!GetOpenGLDrawer().IsReady())
        return;
    int16_t width = 0;
    int16_t height = 0;
    LPane::GetFrameSize(width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void TStereoScene::CopyLeftPictureRight(bool exchange)
{
    TScreenEnvironment* environment = GetScreenEnvironment();
    if (environment == nullptr || !environment->HasOffscreen() || environment->GetDepth() != 32)
        return;
    auto* base = reinterpret_cast<uint8_t*>(environment->GetPixelBase());
    const int32_t rowBytes = environment->GetRowBytes();
    if (base == nullptr || rowBytes <= 0)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    const int32_t columns = rowBytes / 4;
    const int32_t rows = int32_t(environment->GetImageBytes() / uint32_t(rowBytes));
    // The left picture's columns, and as many of them as the right half holds.
    const int32_t left = std::clamp<int32_t>(mLeftViewport.left - frame.left, 0, columns);
    const int32_t right = std::clamp<int32_t>(mLeftViewport.right - frame.left, left, columns);
    const int32_t count = std::max<int32_t>(
        0, std::min({right - left, frame.right - frame.left - left - mOffsetH, columns - left - mOffsetH}));
    for (int32_t row = 0; row < rows; ++row) {
        auto* pixel = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(rowBytes));
        if (count > 0 && exchange)
            std::swap_ranges(pixel + left, pixel + left + count, pixel + left + mOffsetH);
        else if (count > 0)
            std::memcpy(pixel + left + mOffsetH, pixel + left, size_t(count) * 4);
        // The second picture is drawn over black.
        if (!exchange)
            std::fill(pixel + left, pixel + right, kBlackPixel);
    }
}

void TStereoScene::DrawDividingLine()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const int32_t h = mLeftViewport.right;
    if (IsOpenGLReady()) {
        TOpenGLDrawer& drawer = GetOpenGLDrawer();
        drawer.SetDrawMode(1);
        drawer.FillRect(FRect{float(mLeftViewport.top), float(h), float(mLeftViewport.bottom), float(h + 1)},
                        TGLColour(1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    TScreenEnvironment* environment = GetScreenEnvironment();
    if (environment == nullptr || !environment->HasOffscreen() || environment->GetDepth() != 32)
        return;
    auto* base = reinterpret_cast<uint8_t*>(environment->GetPixelBase());
    const int32_t rowBytes = environment->GetRowBytes();
    const int32_t column = h - frame.left;
    if (base == nullptr || rowBytes <= 0 || column < 0 || column >= rowBytes / 4)
        return;
    const int32_t rows = int32_t(environment->GetImageBytes() / uint32_t(rowBytes));
    const int32_t top = std::max<int32_t>(0, mLeftViewport.top - frame.top);
    const int32_t bottom = std::min<int32_t>(rows, mLeftViewport.bottom - frame.top);
    for (int32_t row = top; row < bottom; ++row)
        reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(rowBytes))[column] = kWhitePixel;
}
