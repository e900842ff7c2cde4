// Drawing a body as its three-dimensional model: the model's axes are the body's own (the 3DS
// file's z is the body's north), placed, turned and sized on the window as the body's surface
// points project, lit from the Sun's side, with the depth test and back-face culling; every GL
// state changed here is given back.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyScene.h"
#include "render/gl/TOpenGLDrawer.h"

#include <GL/gl.h>

#include <cmath>

namespace {


// The window offset (pixels per AU) of a body-frame axis, seen from its near end.
bool AxisOffset(TSurfaceBody& body, const FPoint& centre, double radius, int axis, double outRow[2])
{
    for (const double sign : {1.0, -1.0}) {
        TCartesian point;
        (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = sign * radius;
        FPoint window{};
        if (body.ProjectSurfacePoint(point, window) == kSurfaceFacing) {
            outRow[0] = sign * (window.h - centre.h) / radius;
            outRow[1] = sign * (window.v - centre.v) / radius;
            return true;
        }
    }
    return false;
}

} // namespace

bool TDynamicPlanet::DrawModel(TBodyScene& scene)
{
    TBodyModel* model = mDescription != nullptr ? mDescription->GetModel() : nullptr;
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    if (model == nullptr || drawer == nullptr || !IsOpenGLReady() || !(model->GetRadius() > 0.0))
        return false;
    PrepareShading(scene);
    const double radius = GetRadius();
    const FPoint centre = mWindowPoint;
    // Rows of the body frame to the eye (x right, y up, z toward the observer), pixels per AU.
    double offsets[3][2];
    for (int axis = 0; axis < 3; ++axis)
        if (!(radius > 0.0) || !AxisOffset(*this, centre, radius, axis, offsets[axis]))
            return false;
    double right[3], up[3], toward[3];
    for (int i = 0; i < 3; ++i) {
        right[i] = offsets[i][0];
        up[i] = -offsets[i][1];
    }
    toward[0] = right[1] * up[2] - right[2] * up[1];
    toward[1] = right[2] * up[0] - right[0] * up[2];
    toward[2] = right[0] * up[1] - right[1] * up[0];
    const double scale = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
    const double length = std::sqrt(toward[0] * toward[0] + toward[1] * toward[1] + toward[2] * toward[2]);
    if (!(scale > 0.0) || !(length > 0.0) || !std::isfinite(scale) || !std::isfinite(length))
        return false;
    for (double& t : toward)
        t *= scale / length;
    {
        TCartesian probe(toward[0], toward[1], toward[2]);
        probe.SetLength(radius);
        FPoint ignored{};
        if (ProjectSurfacePoint(probe, ignored) != kSurfaceFacing)
            for (double& t : toward)
                t = -t;
    }
    // A mirrored projection turns the faces' winding.
    const double determinant = toward[0] * (right[1] * up[2] - right[2] * up[1]) -
                               toward[1] * (right[0] * up[2] - right[2] * up[0]) +
                               toward[2] * (right[0] * up[1] - right[1] * up[0]);

    GLint depth = 0, maxDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    bool pushedTexture = false;
    bool pushedLighting = false;
    if (depth < maxDepth) {
        glPushAttrib(GL_TEXTURE_BIT);
        pushedTexture = true;
        ++depth;
    }
    if (depth < maxDepth) {
        glPushAttrib(GL_LIGHTING_BIT);
        pushedLighting = true;
    }
    GLint matrixMode = GL_MODELVIEW, depthFunc = GL_LESS, cullFace = GL_BACK, frontFace = GL_CCW;
    GLint viewport[4] = {0, 0, 0, 0};
    GLboolean depthMask = GL_TRUE;
    GLfloat depthRange[2] = {0.0f, 1.0f};
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean light0 = glIsEnabled(GL_LIGHT0);
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean normalise = glIsEnabled(GL_NORMALIZE);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetFloatv(GL_DEPTH_RANGE, depthRange);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_VIEWPORT, viewport);

    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double reach = mPixelRadius * 4.0 + 10.0;
    glOrtho(viewport[0], viewport[0] + viewport[2], -(viewport[1] + viewport[3]), -viewport[1], -reach, reach);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Body frame (AU) to the eye: the window point's place, then the rows.
    const GLdouble bodyToEye[16] = {right[0], up[0], toward[0], 0.0, right[1], up[1], toward[1], 0.0,
                                    right[2], up[2], toward[2], 0.0, centre.h, -centre.v, 0.0, 1.0};
    glLoadMatrixd(bodyToEye);

    if (pushedLighting) {
        const uint8_t eclipse = GetEclipseState();
        const GLfloat lit = (eclipse == 2 || eclipse == 3) ? 0.0f : 1.0f;
        const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const GLfloat light[4] = {lit, lit, lit, lit};
        const GLfloat modelAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
        // The light's direction runs from the Sun to the body; the light stands the other way.
        TCartesian sun;
        GetSurfaceLightDirection(sun);
        sun.Normalize();
        sun.Scale(-1.0);
        const GLfloat position[4] = {GLfloat(sun.x), GLfloat(sun.y), GLfloat(sun.z), 0.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, light);
        glLightfv(GL_LIGHT0, GL_SPECULAR, light);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glDisable(GL_LIGHT1);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
    }
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthRange(0.0, 1.0);
    glCullFace(GL_BACK);
    glFrontFace(determinant >= 0.0 ? GL_CCW : GL_CW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);

    // Model units to the body frame: the reader's drawing axes (y up) back to the file's (z up),
    // sized so that the model's radius is the body's.
    const double s = mDescription->GetModelScale() / kMetresPerAU;
    const GLdouble modelToBody[16] = {s, 0.0, 0.0, 0.0, 0.0, 0.0, s, 0.0, 0.0, -s, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    glMultMatrixd(modelToBody);
    model->Draw();

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    if (pushedLighting)
        glPopAttrib();
    if (pushedTexture)
        glPopAttrib();
    glMatrixMode(GLenum(matrixMode));
    glDepthMask(depthMask);
    glDepthFunc(GLenum(depthFunc));
    glDepthRange(depthRange[0], depthRange[1]);
    glCullFace(GLenum(cullFace));
    glFrontFace(GLenum(frontFace));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    light0 ? glEnable(GL_LIGHT0) : glDisable(GL_LIGHT0);
    lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
    normalise ? glEnable(GL_NORMALIZE) : glDisable(GL_NORMALIZE);
    drawer->ResetStateCaches();
    return true;
}
