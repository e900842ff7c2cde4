// The star textures and star drawing of the OpenGL drawer.
#include "render/texture/StarTextures.h"

#include "foundation/folders/ProgramFolders.h"
#include "platform/powerplant/LException.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/texture/TTexture.h"
#include "render/texture/TTextureList.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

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

void DeleteTextures()
{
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
    if (sSetNameHook != nullptr)
        sSetNameHook(setName);
    else
        setName.AssignIndexedString(kDataFolderNames, kDefaultStarSetIndex);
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
            SetStarTexturesLoaded(true);
        }
    }
    if (!AreStarTexturesLoaded() || sTextures[0] == nullptr)
        return;
    const int32_t mode = scene != nullptr && sInvertedQuery != nullptr && sInvertedQuery(scene) ? 16 : 2;
    for (TTexture* texture : sTextures)
        if (texture->mTextureName == 0) {
            texture->Reload(nullptr, true, 0);
            gTextureList.Remove(texture);
        }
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
    if (GetOpenGLRenderer() != nullptr)
        glFlush();
}

bool WereStarTexturesTried() { return sTried; }
float GetStarBrightnessFactor(StarSizeClass sizeClass) { return sFactors[int(sizeClass)]; }
const TTexture* GetStarTexture(StarSizeClass sizeClass) { return sTextures[int(sizeClass)]; }
int32_t GetStarDrawMode() { return sStarDrawMode; }
void SetStarImageSetNameHook(StarImageSetNameHook hook) { sSetNameHook = hook; }
void SetStarSceneInvertedQuery(StarSceneInvertedQuery query) { sInvertedQuery = query; }
void SetStarFolderForTesting(const std::string& path) { sTestFolder = path; }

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
    SetDrawMode(sStarDrawMode);
    BindTexture(sTextures[int(sizeClass)]->mTextureName, false);
    auto quad = [r](float qx, float qy) {
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(qx - r, qy - r);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(qx - r, qy + r);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(qx + r, qy + r);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(qx + r, qy - r);
    };
    glBegin(GL_QUADS);
    if (red + green + blue < 0.46875f) {
        glColor3f(red, green, blue);
        quad(x, y);
    } else if (r <= 4.0f) {
        glColor3f(red * 0.2f, green * 0.2f, blue * 0.2f);
        static const float offsets[5][2] = {{0, 0}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
        for (const auto& o : offsets)
            quad(x + o[0], y + o[1]);
    } else {
        glColor3f(red * 0.5f, green * 0.5f, blue * 0.5f);
        quad(x - 0.25f, y - 0.25f);
        quad(x + 0.25f, y + 0.25f);
    }
    glEnd();
}
