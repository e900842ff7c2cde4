// The star textures and star drawing of the OpenGL drawer.
#include "render/texture/StarTextures.h"
#include "render/FilledSlots.h"

#include "foundation/folders/ProgramFolders.h"
#include "platform/powerplant/LException.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/texture/TTexture.h"
#include "render/texture/TTextureList.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int16_t kDataFolderNames = 5001;
constexpr int16_t kStarFolderIndex = 17;
constexpr int16_t kStarImageIndex = 18; // small, then medium and large
constexpr int16_t kDefaultStarSetIndex = 21;

TTexture* sTextures[3] = {nullptr, nullptr, nullptr};
float sFactors[3] = {1.0f, 1.0f, 1.0f};
bool sTried = false;
int32_t sStarDrawMode = 2;
StarImageSetNameHook sSetNameHook = nullptr;
StarSceneInvertedQuery sInvertedQuery = nullptr;
std::string sTestFolder;
// The three images again in one texture, so that a run of stars of mixed classes binds nothing
// between stars; 0 when the images are not square, of one power-of-two side up to 256. The atlas
// holds 2 x 2 slots (small, medium, large, empty) of four image sides each; in its slot an image
// sits one side from the top left, and every mip level repeats the image's edge texels around it
// as clamping would, so each image samples exactly as from its own texture.
uint32_t sAtlas = 0;
bool sAtlasAllowed = true;
constexpr float kSlotOrigins[3][2] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}};
constexpr float kImageInSlot = 0.125f; // the image's offset and side in atlas coordinates
constexpr GLint kMaxAtlasImageSide = 256;

// The textured stars of a pass, drawn as one array of quads when the pass ends (or when the
// texture, the drawer or the drawing between them changes): per corner its position, texture
// coordinates and colour, interleaved so that the array goes to the rasterizer in one piece.
// Stars that reach over the frame's edges go in arrays of their own, in their turn: a vertex
// outside the frame sends every vertex drawn with it through the rasterizer's clipping, which
// costs far more than the few stars on the edges are worth.
struct StarCorner {
    GLfloat x, y;
    GLfloat s, t;
    GLfloat red, green, blue;
};
struct StarBatch {
    std::vector<StarCorner> corners;
    TOpenGLDrawer* drawer = nullptr;
    uint32_t texture = 0;
    bool overEdge = false;
};
StarBatch sBatch;

void ClearBatch()
{
    sBatch.corners.clear();
}

void DrawBatch()
{
    if (sBatch.corners.empty() || sBatch.drawer == nullptr) {
        ClearBatch();
        return;
    }
    sBatch.drawer->SetDrawMode(sStarDrawMode);
    sBatch.drawer->BindTexture(sBatch.texture, false);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const StarCorner* first = sBatch.corners.data();
    glVertexPointer(2, GL_FLOAT, sizeof(StarCorner), &first->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(StarCorner), &first->s);
    glColorPointer(3, GL_FLOAT, sizeof(StarCorner), &first->red);
    glDrawArrays(GL_QUADS, 0, GLsizei(sBatch.corners.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    ClearBatch();
}

void DeleteTextures()
{
    // Stars waiting for a texture that goes are dropped (no frame may be open now).
    ClearBatch();
    DeleteTextureName(sAtlas);
    for (TTexture*& texture : sTextures) {
        delete texture;
        texture = nullptr;
    }
}

bool IsPlainName(const LString& name)
{
    if (name.Length() == 0)
        return false;
    const std::string text(name.Chars(), name.Length());
    return text != "." && text != ".." && text.find_first_of("/\\:") == std::string::npos;
}

// Loads the three images; false (and nothing kept) when any of them fails.
bool LoadSet()
{
    LStr255 setName;
    GetStarImageSetName(setName);
    if (!IsPlainName(setName))
        return false;
    // "\Stars\<set>": a path of two levels below the data folder.
    LStr255 subfolder;
    subfolder.AppendBytes("\\", 1);
    subfolder.AppendString(LStr255(kDataFolderNames, kStarFolderIndex));
    subfolder.AppendBytes("\\", 1);
    subfolder.AppendString(setName);
    for (int i = 0; i < 3; ++i) {
        FSSpec file{};
        const LStr255 name(kDataFolderNames, int16_t(kStarImageIndex + i));
        if (!sTestFolder.empty()) {
            const std::string path = sTestFolder + "/" + std::string(setName.Chars(), setName.Length()) +
                                     "/" + std::string(name.Chars(), name.Length());
            if (NativePathNameToFSSpec(path.c_str(), &file, false) != noErr)
                return false;
        } else if (FindStandardFile(kDataFolder, subfolder, name, file, false) != noErr) {
            return false;
        }
        sTextures[i] = new TTexture;
        if (!sTextures[i]->LoadFile(file, 2, nullptr, 0, true))
            return false;
        gTextureList.Remove(sTextures[i]);
    }
    return true;
}

bool IsPowerOfTwo(GLint n) { return n > 0 && (n & (n - 1)) == 0; }

void BuildStarAtlas(TOpenGLDrawer& drawer)
{
    DeleteTextureName(sAtlas);
    if (!sAtlasAllowed)
        return;
    GLint side = 0, maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    for (int i = 0; i < 3; ++i) {
        drawer.BindTexture(sTextures[i]->mTextureName, false);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        if (i == 0)
            side = w;
        // Larger images keep their own textures: the atlas is eight image sides square.
        if (w != side || h != side || !IsPowerOfTwo(w) ||
            side > std::min(kMaxAtlasImageSide, maxSize / 8))
            return;
    }
    // The levels of each image, down to 1 x 1 (the images are mipmapped to the end).
    std::vector<std::vector<uint32_t>> levels[3];
    int levelCount = 0;
    for (int n = side; n >= 1; n /= 2)
        ++levelCount;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    bool complete = true;
    for (int i = 0; i < 3 && complete; ++i) {
        drawer.BindTexture(sTextures[i]->mTextureName, false);
        for (int level = 0; level < levelCount; ++level) {
            const int n = side >> level;
            GLint w = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
            if (w != n) {
                complete = false;
                break;
            }
            levels[i].emplace_back(size_t(n) * size_t(n));
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].back().data());
        }
    }
    if (complete) {
        GLuint name = 0;
        glGenTextures(1, &name);
        sAtlas = name;
        drawer.BindTexture(sAtlas, false);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(drawer.GetClampMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(drawer.GetClampMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelCount - 1);
        for (int level = 0; level < levelCount; ++level) {
            const int n = side >> level;
            const int slot = 4 * n, atlasSide = 2 * slot;
            std::vector<uint32_t> atlas(size_t(atlasSide) * size_t(atlasSide), 0);
            for (int i = 0; i < 3; ++i) {
                const std::vector<uint32_t>& image = levels[i][size_t(level)];
                const int left = int(kSlotOrigins[i][0] * 2.0f) * slot;
                const int top = int(kSlotOrigins[i][1] * 2.0f) * slot;
                for (int y = 0; y < slot; ++y) {
                    const int iy = std::clamp(y - n, 0, n - 1);
                    for (int x = 0; x < slot; ++x)
                        atlas[size_t(top + y) * size_t(atlasSide) + size_t(left + x)] =
                            image[size_t(iy) * size_t(n) + size_t(std::clamp(x - n, 0, n - 1))];
                }
            }
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, atlasSide, atlasSide, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, atlas.data());
        }
    }
    glPopClientAttrib();
}

} // namespace

StarSizeClass StarSizeClassFor(float size)
{
    if (size < 2.5f)
        return StarSizeClass::small;
    if (size < 7.0f)
        return StarSizeClass::medium;
    return StarSizeClass::large;
}

float StarBrightnessFactor(double meanBrightness)
{
    const double m = std::clamp(meanBrightness, 0.1, 1.0);
    return float(1.0 / std::sqrt(m));
}

void TOpenGLDrawer::LoadStarTextures(void* scene)
{
    if (!sTried && mPane != nullptr && mPane->GetHWND() != nullptr) {
        sTried = true;
        SetStarTexturesLoaded(false);
        bool loaded = false;
        try {
            loaded = LoadSet();
        } catch (const LException&) {
            loaded = false;
        }
        if (!loaded) {
            // Tried and not loaded until the next release: stars draw as round points.
            DeleteTextures();
        } else {
            for (int i = 0; i < 3; ++i) {
                TGLColour mean;
                sTextures[i]->GetAverageColour(mean);
                sFactors[i] = StarBrightnessFactor((double(mean.red) + mean.green + mean.blue) / 3.0);
                // The off-screen copy the mean was read from goes; the GL texture stays, and
                // stays out of the budget's list.
                sTextures[i]->GetOffscreen().Configure(TScreenEnvironment::kNoOffscreen,
                                                       Rect{0, 0, 0, 0}, Point{0, 0}, nullptr);
                gTextureList.Remove(sTextures[i]);
            }
            BuildStarAtlas(*this);
            SetStarTexturesLoaded(true);
        }
    }
    if (!AreStarTexturesLoaded() || sTextures[0] == nullptr)
        return;
    const int32_t mode = IsStarSceneInverted(scene) ? 16 : 2;
    bool reloaded = false;
    for (TTexture* texture : sTextures)
        if (texture->mTextureName == 0) {
            texture->Reload(nullptr, true, 0);
            gTextureList.Remove(texture);
            reloaded = true;
        }
    if (reloaded)
        BuildStarAtlas(*this);
    sStarDrawMode = mode;
}

void ReleaseStarTextures()
{
    DeleteTextures();
    sTried = false;
    SetStarTexturesLoaded(false);
}

void FlushStarVertexArrays()
{
    DrawStarBatch();
    if (GetOpenGLRenderer() != nullptr)
        glFlush();
}

void DrawStarBatch()
{
    DrawBatch();
}

void TOpenGLDrawer::DrawCollectedStars()
{
    if (sBatch.drawer == this)
        DrawBatch();
}

void TOpenGLDrawer::ForgetCollectedStars()
{
    if (sBatch.drawer != this)
        return;
    ClearBatch();
    sBatch.drawer = nullptr;
}

bool WereStarTexturesTried() { return sTried; }
float GetStarBrightnessFactor(StarSizeClass sizeClass) { return sFactors[int(sizeClass)]; }
const TTexture* GetStarTexture(StarSizeClass sizeClass) { return sTextures[int(sizeClass)]; }
int32_t GetStarDrawMode() { return sStarDrawMode; }
void SetStarImageSetNameHook(StarImageSetNameHook hook) { sSetNameHook = hook; }

void GetStarImageSetName(LString& outName)
{
    outName.AssignBytes("", 0);
    if (sSetNameHook != nullptr)
        sSetNameHook(outName);
    if (outName.Length() == 0)
        outName.AssignIndexedString(kDataFolderNames, kDefaultStarSetIndex);
}

bool IsStarSceneInverted(void* scene)
{
    return scene != nullptr && sInvertedQuery != nullptr && sInvertedQuery(scene);
}
void SetStarSceneInvertedQuery(StarSceneInvertedQuery query) { sInvertedQuery = query; }
bool IsStarSceneInvertedQueryFilled() { return sInvertedQuery != nullptr; }

void SetStarFolderForTesting(const std::string& path) { sTestFolder = path; }
void SetStarAtlasAllowedForTesting(bool allowed) { sAtlasAllowed = allowed; }
bool HasStarAtlas() { return sAtlas != 0; }

void TOpenGLDrawer::DrawStar(const FPoint& centre, float size, const TGLColour* colour, bool enlarge)
{
    DrawStarQuads(centre, size, colour, enlarge);
}

void TOpenGLDrawer::DrawStarQuads(const FPoint& centre, float size, const TGLColour* colour,
                                  bool enlarge)
{
    if (!std::isfinite(size) || !std::isfinite(centre.v) || !std::isfinite(centre.h))
        return;
    float s = enlarge ? size * 1.5f : size;
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    if (colour != nullptr) {
        red = colour->red;
        green = colour->green;
        blue = colour->blue;
    }
    const bool textured = AreStarTexturesLoaded() && sTextures[0] != nullptr;
    const auto sizeClass = StarSizeClassFor(s);
    if (textured)
        s *= sFactors[int(sizeClass)];
    float r = s / 2.0f;
    float scale = 1.8f;
    if (r < 0.75f) {
        scale = 2.4f * r;
        r = 0.75f;
    }
    red *= scale;
    green *= scale;
    blue *= scale;
    const float x = centre.h, y = centre.v;
    if (!textured) {
        // No star images: one round, smoothed point of the star's size.
        DrawBatch();
        SetDrawMode(2);
        DisableTexturing();
        glEnable(GL_POINT_SMOOTH);
        glPointSize(std::max(1.0f, 2.0f * r));
        glColor3f(red, green, blue);
        glBegin(GL_POINTS);
        glVertex2f(x, y);
        glEnd();
        glDisable(GL_POINT_SMOOTH);
        return;
    }
    // The image's corners in texture coordinates: the whole texture, or its slot of the atlas.
    float s0 = 0.0f, t0 = 0.0f, s1 = 1.0f, t1 = 1.0f;
    uint32_t texture = 0;
    if (sAtlas != 0) {
        texture = sAtlas;
        s0 = kSlotOrigins[int(sizeClass)][0] + kImageInSlot;
        t0 = kSlotOrigins[int(sizeClass)][1] + kImageInSlot;
        s1 = s0 + kImageInSlot;
        t1 = t0 + kImageInSlot;
    } else {
        texture = sTextures[int(sizeClass)]->mTextureName;
    }
    // The star's quads reach at most 0.4 px beyond its radius (the offsets below).
    const float reach = r + 0.4f;
    const bool overEdge = x - reach < 0.0f || y - reach < 0.0f || x + reach > mFrameWidth ||
                          y + reach > mFrameHeight;
    if (!sBatch.corners.empty() &&
        (sBatch.drawer != this || sBatch.texture != texture || sBatch.overEdge != overEdge))
        DrawBatch();
    sBatch.drawer = this;
    sBatch.texture = texture;
    sBatch.overEdge = overEdge;
    float cr = red, cg = green, cb = blue;
    auto quad = [&](float qx, float qy) {
        sBatch.corners.push_back({qx - r, qy - r, s0, t0, cr, cg, cb});
        sBatch.corners.push_back({qx - r, qy + r, s0, t1, cr, cg, cb});
        sBatch.corners.push_back({qx + r, qy + r, s1, t1, cr, cg, cb});
        sBatch.corners.push_back({qx + r, qy - r, s1, t0, cr, cg, cb});
    };
    if (red + green + blue < 0.46875f) {
        quad(x, y);
    } else if (r <= 4.0f) {
        cr = red * 0.2f, cg = green * 0.2f, cb = blue * 0.2f;
        static const float offsets[5][2] = {{0, 0}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
        for (const auto& o : offsets)
            quad(x + o[0], y + o[1]);
    } else {
        cr = red * 0.5f, cg = green * 0.5f, cb = blue * 0.5f;
        quad(x - 0.25f, y - 0.25f);
        quad(x + 0.25f, y + 0.25f);
    }
}
