#pragma once
// Images laid on the curved sky as textured quadrilaterals: photographs placed on the sky, object
// images, planet and galaxy imagery, lens-flare sprites. One quadrilateral goes through OpenGL
// while a renderer is attached to the drawing port, else through the software raster into the
// scene's off-screen pixels. A quadrilateral whose corners are sky directions is split into
// smaller ones until the pieces follow the projection's curvature.
//
// Corners 1 to 4 run round the quadrilateral in drawing order (1 top-left, 2 bottom-left, 3
// bottom-right, 4 top-right for an upright image). Texture coordinates are four unit-square
// points {v: t, h: s} stored in the order corner 1, corner 4, corner 2, corner 3.

#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>

class TGLColour;
class TProjector;
class TRenderScene;
class TScreenEnvironment;
class TTexture;

// The texture coordinates of the whole image: corner 1 (0, 0), corner 4 (0, 1), corner 2 (1, 0),
// corner 3 (1, 1).
struct SQuadTexCoords {
    FPoint entry[4] = {FPoint{0.0f, 0.0f}, FPoint{0.0f, 1.0f}, FPoint{1.0f, 0.0f}, FPoint{1.0f, 1.0f}};
};

// One image onto four window points. With a renderer: one GL quad in the draw mode, coloured by
// the tint (opaque white without one) with red, green and blue times brightness x opacity and
// alpha the opacity. Without one, into the environment's off-screen pixels (nothing without
// them): an upright rectangle at brightness 1 and opacity 1 is a stretched copy (keyed for draw
// mode 9, added for every other mode); anything else is mapped by the raster (keyed copy for draw
// mode 9, added at brightness x opacity otherwise), as two triangles when the quadrilateral is
// more than 2.5 pixels from a parallelogram. Corners that are not finite draw nothing.
void DrawTexturedQuad(TTexture& texture, int32_t drawMode, double brightness, const FPoint corners[4],
                      TScreenEnvironment* environment, const SQuadTexCoords& texCoords,
                      const TGLColour* tint, double opacity);

// The first subdivision level of a sky image from its sag sum d and chord sum L (pixels): 0 for
// d > 20, 1 above 10, 2 above 1, else 3; the fine switch takes one more level away above 0.1 and
// another above 5; long chords (L > 200) start at 2 at most; without a renderer at least 2; the
// panoramic-movie projection two less (below 0 allowed).
int32_t ChooseSkyQuadLevel(double sagSum, double chordSum, bool fineImages, bool renderer, bool panoramicMovie);

// Whether sky images are drawn finer than the projection asks (the edition's switch; no edition
// asks for it today).
void SetFineSkyImages(bool fine);
bool WantsFineSkyImages();

// An image whose corners are sky directions in the frame kind: the level from the projected arc
// deviations (math/TSkyRectangle.h) of the spans corner 2 to 3 and corner 1 to 3, then
// DrawSkyQuadLevel.
void DrawSkyImageQuad(TTexture& texture, int32_t drawMode, double brightness, const TCartesian corners[4],
                      int32_t kind, const SQuadTexCoords& texCoords, TScreenEnvironment* environment,
                      TRenderScene& scene, double opacity);
// Draws the quadrilateral at a level: nothing when no corner is on the visible side or its
// bounding box misses the view; at level 3 or more one DrawTexturedQuad; below, the four quarters
// (edge and diagonal midpoints, texture coordinates halved alike) one level deeper. Answers how
// many quadrilaterals were drawn.
int32_t DrawSkyQuadLevel(int32_t level, TTexture& texture, int32_t drawMode, double brightness,
                         const TCartesian corners[4], int32_t kind, const SQuadTexCoords& texCoords,
                         TScreenEnvironment* environment, TRenderScene& scene, double opacity);

// True when the bounding box of the four window points overlaps the scene's view rectangle.
bool QuadOverlapsView(TRenderScene& scene, const FPoint corners[4]);

// The steps of a texture grid across (cell.h) or down (cell.v) one cell size: trunc(s x (s /
// cell) / 13) + 1 for the projector scale s; 1 for a cell that is not positive.
int32_t SkyTextureGridSteps(double scale, double cell);

// OpenGL only (nothing without a renderer): the image part texRect (unit texture space, {top:
// t, left: s}) swept over the sky rectangle of the view-space directions (corners 1 to 4, the
// centre) as rows of quad strips, each edge walked along its great circle, the steps from the
// cell size; white times brightness x opacity, alpha the opacity.
void DrawSkyTextureGrid(TRenderScene& scene, TTexture& texture, const FRect& texRect, int32_t drawMode,
                        double brightness, double opacity, const FPoint& cell, const TCartesian view[5]);
