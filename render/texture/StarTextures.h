#pragma once
// The shared star images of the OpenGL drawer: three textures, one per size class, each with a
// brightness factor that makes the drawn area times the image's mean brightness equal for all
// three. The drawing itself is TOpenGLDrawer::DrawStar and DrawStarQuads.

#include "foundation/strings/LString.h"

#include <cstdint>
#include <string>

class TTexture;

enum class StarSizeClass : int { small = 0, medium = 1, large = 2 };
// Small below 2.5 pixels, medium below 7.0, large otherwise.
StarSizeClass StarSizeClassFor(float size);

// Deletes the star textures; the next scene drawing loads them again (from the set then chosen).
void ReleaseStarTextures();
// Ends a layer's star drawing: the stars collected since the last end are drawn in one batch,
// then a glFlush while an OpenGL renderer is attached.
void FlushStarVertexArrays();
// Draws the collected stars now (before other drawing that must come after them; a frame's end
// does it too). Nothing when none wait.
void DrawStarBatch();

// The state of the shared images, for the drawing code and tests.
bool WereStarTexturesTried();
float GetStarBrightnessFactor(StarSizeClass sizeClass);
const TTexture* GetStarTexture(StarSizeClass sizeClass);
int32_t GetStarDrawMode();
// The factor for a mean brightness: 1 / sqrt(mean), the mean kept within 0.1 .. 1.
float StarBrightnessFactor(double meanBrightness);

// The star-image set's folder name (a plain name inside the star folder). The preferences
// install it; without it, or when it gives an empty name, the default set of list 5001 item 21
// is used.
using StarImageSetNameHook = void (*)(LString& outName);
void SetStarImageSetNameHook(StarImageSetNameHook hook);
// The set the next load reads.
void GetStarImageSetName(LString& outName);
// Whether a scene draws dark on light (printing, inverted frame): stars then use preset 16. The
// scene installs it; without it every scene draws light on dark.
using StarSceneInvertedQuery = bool (*)(void* scene);
void SetStarSceneInvertedQuery(StarSceneInvertedQuery query);
// The query's answer for a scene (false for none, or while nothing is installed).
bool IsStarSceneInverted(void* scene);
// Tests: the star folder is this native path instead of the data folder's (empty restores it).
void SetStarFolderForTesting(const std::string& path);
// Whether the three images are also kept in one texture (on unless a test turns it off to draw
// from the three textures), and whether they now are.
void SetStarAtlasAllowedForTesting(bool allowed);
bool HasStarAtlas();
