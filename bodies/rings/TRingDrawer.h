#pragma once
// The working object of Saturn's ring drawing, one for the whole program: the arc a pass draws
// and its steps, the ring being drawn (radii, identifier, colour), the body and scene, and the
// three ring textures found for the face of the rings the observer sees. Each ring is drawn as
// an annulus of segments between samples of its two edges: a dark underlay, the textured (or
// plainly coloured) strip, and the darkening of the part in the globe's shadow.

#include "bodies/rings/RingGeometry.h"
#include "foundation/strings/LString.h"

#include <cstdint>

class TBodyScene;
class TDynamicSaturn;
class TPolygon;
class TTexture;

class TRingDrawer {
public:
    // Loads the six image names of string list 10042.
    TRingDrawer();

    // The program's one drawer, made on first use (never destroyed).
    static TRingDrawer& Shared();

    void SetArc(double arcAngle, int32_t sampleCount);
    // Keeps the body and its scene, and clears the frame's destination alpha with OpenGL.
    void AttachBody(TDynamicSaturn& body);
    // AttachBody, then the three textures of the face seen; ready only when all three exist.
    void FindTextures(TDynamicSaturn& body);
    void ReleaseTextures();
    void SetRing(double innerRadius, double outerRadius, int32_t identifier);

    // Draws the current ring over the arc centred on the unit direction (ring plane), the
    // segments behind the clip plane left out.
    void DrawAnnulus(TDynamicSaturn& body, const TCartesian& arcCentre,
                     const TRingClipPlane& clip, const TGLColour& ringColour, double opacity);
    // The sample's shadow state, once.
    void ClassifySample(TRingSample& ioSample) const;
    // Moves the sample along its radius (outward from the reference only) to where the shadow
    // ends, by at most 15 halvings; false, untouched, when it lies inside the reference.
    bool SearchShadowRadius(const TRingSample& reference, TRingSample& ioMoving) const;
    // The same along the reference's circle; always true.
    bool SearchShadowAngle(const TRingSample& reference, TRingSample& ioMoving) const;
    // One segment O0, I0, I1, O1 with its texture, split once where it crosses the seam at
    // angle 0.
    void DrawSegmentTexture(double angle0, double angle1, const FPoint& o0, const FPoint& i0,
                            const FPoint& i1, const FPoint& o1, bool destinationAlpha,
                            double opacity, bool mayJoinSeam = true);
    void DrawSegmentShadow(float alpha, const TRingSample& o0, const TRingSample& i0,
                           const TRingSample& i1, const TRingSample& o1) const;
    // The window outline of the shadow the sunward half of the current ring throws on the
    // globe (node: the body-frame direction at right angles to the sunlight).
    void BuildShadowPolygon(TPolygon& polygon, const TCartesian& node) const;

    bool AreTexturesReady() const { return mTexturesReady; }
    int32_t GetRingIdentifier() const { return mRingIdentifier; }
    double GetInnerRadius() const { return mInnerRadius; }
    double GetOuterRadius() const { return mOuterRadius; }
    int32_t GetSampleCount() const { return mSampleCount; }
    double GetArcAngle() const { return mArcAngle; }
    TDynamicSaturn* GetBody() const { return mBody; }
    TTexture* GetTexture(int32_t identifier) const;

private:
    // The annulus's texture pass draws its segments as one batch of quads while the texture,
    // mode and opacity stay the same: one binding and one primitive per ring.
    void CloseTextureBatch();
    void FillQuad(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d,
                  int32_t mode, const TGLColour& colour) const;
    void FillTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                      const TGLColour& colour) const;

    bool mTexturesReady = false;
    double mInnerRadius = 0.0;
    double mOuterRadius = 0.0;
    int32_t mSampleCount = 0;
    double mArcAngle = 0.0;
    TDynamicSaturn* mBody = nullptr; // not owned
    bool mLitFace = true;
    TGLColour mColour{1.0f, 1.0f, 1.0f, 1.0f};
    LStr255 mNames[6];
    TBodyScene* mScene = nullptr; // not owned
    TTexture* mTextureA = nullptr; // owned by the image library
    TTexture* mTextureB = nullptr;
    TTexture* mTextureC = nullptr;
    int32_t mRingIdentifier = -1;
    bool mBatching = false;
    bool mBatchOpen = false;
    uint32_t mBatchTexture = 0;
    int32_t mBatchMode = 0;
    double mBatchOpacity = 0.0;
};
