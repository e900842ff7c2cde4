// The 17 numbered draw-mode presets, texture binding and line width, with their caches.
#include "render/gl/TOpenGLDrawer.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>

namespace {
bool gStarTexturesLoaded = false;
}

void SetBlendEquation(uint32_t mode)
{
    if (glext::glBlendEquationEXT != nullptr)
        glext::glBlendEquationEXT(mode);
}

void SetBlendColour(float red, float green, float blue, float alpha)
{
    if (glext::glBlendColorEXT != nullptr)
        glext::glBlendColorEXT(red, green, blue, alpha);
}

bool AreStarTexturesLoaded()
{
    return gStarTexturesLoaded;
}

void SetStarTexturesLoaded(bool loaded)
{
    gStarTexturesLoaded = loaded;
}

void TOpenGLDrawer::SetDrawMode(int32_t mode)
{
    if (mode == mDrawMode)
        return;
    ApplyDrawModePreset(1);
    if (mode != 1)
        ApplyDrawModePreset(mode);
}

void TOpenGLDrawer::PolygonSmoothing()
{
    if (GetOpenGLDrawerHost().IsPolygonSmoothingOn())
        glEnable(GL_POLYGON_SMOOTH);
}

void TOpenGLDrawer::ApplyLitPreset()
{
    const bool specular = GetOpenGLDrawerHost().IsSpecularHighlightsOn();
    glShadeModel(GL_SMOOTH);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    const GLfloat s = specular ? 0.2f : 0.0f;
    const GLfloat specularColour[4] = {s, s, s, s};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specularColour);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 17.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                  mHasSeparateSpecular && specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    mDrawMode = 7;
}

void TOpenGLDrawer::ApplyLitMaximumPreset()
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    SetBlendEquation(GL_MAX);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
}

void TOpenGLDrawer::ApplyDrawModePreset(int32_t mode)
{
    TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    switch (mode) {
    case 1:
        glDrawBuffer(GL_BACK);
        glEnable(GL_BLEND);
        SetBlendEquation(GL_FUNC_ADD);
        SetBlendColour(0.0f, 0.0f, 0.0f, 0.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        glDisable(GL_POLYGON_SMOOTH);
        glHint(GL_POLYGON_SMOOTH_HINT, GL_DONT_CARE);
        glDisable(GL_LIGHTING);
        glShadeModel(GL_FLAT);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_ALPHA_TEST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        break;
    case 2:
        if (AreStarTexturesLoaded() && host.IsPolygonSmoothingOn()) {
            glEnable(GL_POLYGON_SMOOTH);
            if (host.IsHighQualityPolygonSmoothingOn())
                glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
        }
        break;
    case 3:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glShadeModel(GL_SMOOTH);
        PolygonSmoothing();
        break;
    case 4:
        glShadeModel(GL_SMOOTH);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case 5:
        glDisable(GL_BLEND);
        break;
    case 6:
        glShadeModel(GL_SMOOTH);
        glColor3f(1.0f, 1.0f, 1.0f);
        glDisable(GL_BLEND);
        break;
    case 7:
        ApplyLitPreset();
        break;
    case 8:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glShadeModel(GL_SMOOTH);
        break;
    case 9:
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        break;
    case 10:
        ApplyLitMaximumPreset();
        break;
    case 11:
        glShadeModel(GL_SMOOTH);
        SetBlendEquation(GL_MAX);
        break;
    case 12:
        glShadeModel(GL_SMOOTH);
        if (mHasBlendColour) {
            glBlendFunc(GL_ONE, GL_CONSTANT_COLOR);
            SetBlendColour(0.35f, 0.35f, 0.35f, 1.0f);
        }
        break;
    case 13:
        glShadeModel(GL_SMOOTH);
        if (HasDestinationAlpha())
            glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        PolygonSmoothing();
        break;
    case 14:
        ApplyLitPreset();
        if (HasDestinationAlpha()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
            PolygonSmoothing();
        }
        break;
    case 15:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case 16:
        ApplyDrawModePreset(2);
        if (AreStarTexturesLoaded())
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        break;
    case 17:
        SetBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glShadeModel(GL_SMOOTH);
        PolygonSmoothing();
        break;
    default:
        return;
    }
    mDrawMode = mode;
}

void TOpenGLDrawer::SetLineWidth(float width)
{
    if (!(width >= mMinLineWidth)) // NaN too
        width = mMinLineWidth;
    if (width == mLineWidth)
        return;
    mLineWidth = width;
    glLineWidth(width);
}

void TOpenGLDrawer::BindTexture(uint32_t name, bool rectangle)
{
    if (rectangle && !mHasTextureRectangle) {
        // Without the rectangle target there is nothing sound to bind: texturing goes off.
        DisableTexturing();
        return;
    }
    const GLenum target = rectangle ? GL_TEXTURE_RECTANGLE_NV : GL_TEXTURE_2D;
    // A texture deleted or bound elsewhere since the last bind makes the cached one unknown.
    if (mTextureNameCount != GetTextureNameChangeCount()) {
        mTextureNameCount = GetTextureNameChangeCount();
        mBoundTextureKnown = false;
    }
    if (mTexturing && mBoundTextureKnown && name == mBoundTexture)
        return;
    if (mHasTextureRectangle) {
        glDisable(rectangle ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_NV);
        glEnable(target);
    } else {
        glEnable(GL_TEXTURE_2D);
    }
    mTexturing = true;
    if (!mBoundTextureKnown || name != mBoundTexture) {
        mBoundTexture = name;
        mBoundTextureKnown = true;
        glBindTexture(target, name);
    }
}

void TOpenGLDrawer::DisableTexturing()
{
    if (!mTexturing)
        return;
    if (mHasTextureRectangle)
        glDisable(GL_TEXTURE_RECTANGLE_NV);
    glDisable(GL_TEXTURE_2D);
    mTexturing = false;
}
