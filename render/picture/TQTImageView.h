#pragma once
// The picture view ('QPic'): one picture file stretched over the pane's frame, with a zoom from
// 1 (the whole picture in the frame) to 20 and a visible window that moves across the picture.
// Zooming and scrolling never reload the picture: they only change the part of the texture that
// is drawn. The map views of the location dialog derive from it and draw over the picture in
// DrawOverlay.
//
// Picture coordinates are fractions of the whole picture: (0, 0) its top-left corner, (1, 1) its
// bottom-right, whatever its size in pixels (the picture's aspect is not kept).

#include "framework/panes/LView.h"
#include "math/Points.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/quicktime/Files.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/TTexture.h"

class TQTImageView : public LView, public LBroadcaster {
public:
    static constexpr OSType kClassID = FourCC("QPic");
    // Broadcast (both data words 0) when the zoom and the visible window were set anew.
    static constexpr MessageT kZoomChangedMessage = 10010;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 20.0;

    explicit TQTImageView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TQTImageView() override;

    // Loads the named picture when it is not the one held (or reload is set), then draws the
    // visible window over the frame and the overlay; white without a name.
    void DrawSelf() override;
    // Called after the picture was drawn (never without one).
    virtual void DrawOverlay() {}

    // Names the picture shown from the next draw on; reload also makes the next draw read the
    // same file again. Neither draws nor loads.
    void SetFileSpec(const FSSpec& file, bool reload);
    void GetFileSpec(FSSpec& outFile) const { outFile = mFile; }

    // Multiplies the zoom by the factor (held within 1 to 20; a NaN zoom becomes 10.5) and centres
    // the visible window on picture point (v, h) as far as the picture's edges allow; broadcasts
    // 10010 and draws at once. A factor of 1 only moves the centre.
    void ZoomBy(double factor, float v, float h);
    // ZoomBy about the picture point under the centre of the frame.
    void ZoomAboutFrameCentre(double factor);
    // Move the visible window to a scroll position, 0 at the left (top) edge of the picture to 1
    // at the right (bottom) edge (a NaN is 0.5); draw at once, broadcast nothing.
    void SetScrollH(double position);
    void SetScrollV(double position);
    // The scroll positions {v, h} of the visible window, (0.5, 0.5) at zoom 1 (the view's own
    // scroll position in pixels stays the view's).
    using LView::GetScrollPosition;
    void GetScrollPosition(FPoint& outPosition) const;
    // The visible window in picture coordinates, and in pixels of the texture's image.
    void GetVisibleWindow(FRect& outWindow) const;
    void GetSourceRect(FRect& outSource) const;
    // Where picture point (v, h) is drawn in local coordinates, and the exact inverse.
    void PictureToLocal(float v, float h, FPoint& outPoint) const;
    void LocalToPicture(float v, float h, FPoint& outPoint) const;

    double GetZoom() const { return mZoom; }
    float GetCentreV() const { return mCentreV; }
    float GetCentreH() const { return mCentreH; }
    TTexture& GetTexture() { return mTexture; }

protected:
    // The frame in local coordinates as floats.
    FRect GetLocalFrame() const;
    // Draws the view and its sub-panes now, where it can be seen.
    void DrawNow();

private:
    // The centre a scroll position stands for at the present zoom.
    float ScrollToCentre(double position) const;
    // Without OpenGL: the visible window scaled to the frame once, in a world of the frame's size,
    // made again only when the picture, the zoom, the centre or the frame's size changed; each
    // draw then copies it. False when no such world can be had.
    bool DrawFromFrameCache(const FRect& frame);

    double mZoom = 1.0;
    float mCentreV = 0.5f;
    float mCentreH = 0.5f;
    TTexture mTexture;
    FSSpec mFile{};
    bool mReload = true;
    TScreenEnvironment mFrameCache;
    struct CacheKey {
        const void* world = nullptr;
        double zoom = 0.0;
        float centreV = 0.0f, centreH = 0.0f;
        int16_t width = 0, height = 0;
        bool operator==(const CacheKey&) const = default;
    } mCacheKey;
};
