// Lines, fills, triangles, fans, bands, tessellated polygons, clears, alpha fixes, stencil masks,
// pixel reads and captures, and the two mode mappings.
#include "render/gl/TOpenGLDrawer.h"

#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "render/gl/TGLPolygon.h"
#include "render/gl/TOpenGLPane.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/TextureUpload.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <cstring>

int32_t TransferModeToDrawMode(int32_t transferMode)
{
    switch (transferMode) {
    case 0:
        return 5;
    case 36:
        return 9;
    case 37:
        return 3;
    default:
        return 4;
    }
}

int32_t DrawModeToMapKind(int32_t drawMode, double opacity)
{
    switch (drawMode) {
    case 1:
    case 9:
        return 200;
    case 2:
    case 3:
    case 4:
    case 11:
    case 16:
        return 400;
    case 5:
        return opacity < 0.97 ? 400 : 100;
    case 6:
    case 7:
        return 600;
    default:
        return 100;
    }
}

namespace {

// One vertex record of the tessellator.
struct TessVertex {
    double x;
    double y;
    double z;
    const TGLPolygon* owner; // whose colour the vertex takes; may be null
    int32_t index;           // -1 for records the combine callback made
};

// Records the combine callback made during one polygon; freed when the polygon ends.
std::vector<TessVertex*>* gCombined = nullptr;

void APIENTRY TessBegin(GLenum type)
{
    glBegin(type);
}

void APIENTRY TessVertexCallback(void* data)
{
    const auto* vertex = static_cast<const TessVertex*>(data);
    if (vertex == nullptr)
        return;
    if (vertex->owner != nullptr)
        vertex->owner->colour.Apply();
    glVertex2d(vertex->x, vertex->y);
}

void APIENTRY TessEnd()
{
    glEnd();
}

void APIENTRY TessError(GLenum) {}

void APIENTRY TessCombine(GLdouble coords[3], void* data[4], GLfloat weights[4], void** outData)
{
    auto* vertex = static_cast<TessVertex*>(AllocBlock(sizeof(TessVertex)));
    if (vertex == nullptr) {
        *outData = nullptr;
        return;
    }
    vertex->x = coords[0];
    vertex->y = coords[1];
    vertex->z = coords[2];
    vertex->owner = nullptr;
    vertex->index = -1;
    // The owner of the first contributor with the largest weight; GLU may pass null ones.
    float largest = -1.0f;
    for (int i = 0; i < 4; ++i)
        if (data[i] != nullptr && weights[i] > largest)
            largest = weights[i];
    for (int i = 0; i < 4; ++i) {
        if (data[i] != nullptr && weights[i] == largest) {
            vertex->owner = static_cast<const TessVertex*>(data[i])->owner;
            break;
        }
    }
    if (gCombined != nullptr)
        gCombined->push_back(vertex);
    *outData = vertex;
}

GLUtesselator* Tessellator()
{
    static GLUtesselator* sTessellator = nullptr;
    if (sTessellator == nullptr) {
        sTessellator = gluNewTess();
        if (sTessellator == nullptr)
            return nullptr;
        using Callback = void(APIENTRY*)();
        gluTessCallback(sTessellator, GLU_TESS_BEGIN, reinterpret_cast<Callback>(&TessBegin));
        gluTessCallback(sTessellator, GLU_TESS_VERTEX,
                        reinterpret_cast<Callback>(&TessVertexCallback));
        gluTessCallback(sTessellator, GLU_TESS_END, reinterpret_cast<Callback>(&TessEnd));
        gluTessCallback(sTessellator, GLU_TESS_ERROR, reinterpret_cast<Callback>(&TessError));
        gluTessCallback(sTessellator, GLU_TESS_COMBINE, reinterpret_cast<Callback>(&TessCombine));
    }
    return sTessellator;
}

void Vertex(const FPoint& point)
{
    glVertex2f(point.h, point.v);
}

} // namespace

void TessellatePolygons(const std::vector<const TGLPolygon*>& polygons)
{
    GLUtesselator* tess = Tessellator();
    if (tess == nullptr)
        return;
    std::vector<std::vector<TessVertex>> records(polygons.size());
    std::vector<TessVertex*> combined;
    gCombined = &combined;
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess, nullptr);
    for (size_t item = 0; item < polygons.size(); ++item) {
        const TGLPolygon* polygon = polygons[item];
        if (polygon == nullptr || polygon->points.empty())
            continue;
        // Every second item is fed backwards, so a hole given in the outline's winding cuts out.
        const bool reverse = item % 2 == 1;
        std::vector<TessVertex>& vertices = records[item];
        const size_t n = polygon->points.size();
        vertices.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = reverse ? n - 1 - k : k;
            const FPoint& p = polygon->points[i];
            vertices.push_back({double(p.h), double(p.v), 0.0, polygon, int32_t(i)});
        }
        gluTessBeginContour(tess);
        for (TessVertex& v : vertices)
            gluTessVertex(tess, &v.x, &v);
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gCombined = nullptr;
    for (TessVertex* v : combined)
        std::free(v);
}

void TOpenGLDrawer::DrawLine(const FPoint& from, const FPoint& to, const TGLColour& colour,
                            float width, uint16_t stipple)
{
    if (!IsDrawing())
        return;
    DisableTexturing();
    if (stipple != 0) {
        glLineStipple(1, stipple);
        glEnable(GL_LINE_STIPPLE);
    }
    colour.Apply();
    SetLineWidth(width);
    glBegin(GL_LINES);
    Vertex(from);
    Vertex(to);
    glEnd();
    if (stipple != 0)
        glDisable(GL_LINE_STIPPLE);
}

void TOpenGLDrawer::FillRect(const FRect& rect, const TGLColour& colour)
{
    if (!IsDrawing())
        return;
    colour.Apply();
    glBegin(GL_QUADS);
    glVertex2f(rect.left, rect.top);
    glVertex2f(rect.left, rect.bottom);
    glVertex2f(rect.right, rect.bottom);
    glVertex2f(rect.right, rect.top);
    glEnd();
}

void TOpenGLDrawer::FillAlphaOpaque(const FRect& rect)
{
    if (!IsDrawing() || !HasDestinationAlpha())
        return;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(rect.left, rect.top);
    glVertex2f(rect.left, rect.bottom);
    glVertex2f(rect.right, rect.bottom);
    glVertex2f(rect.right, rect.top);
    glEnd();
    glPopAttrib();
}

void TOpenGLDrawer::DrawTexturedTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                                         const FPoint& textureA, const FPoint& textureB,
                                         const FPoint& textureC)
{
    if (!IsDrawing())
        return;
    glBegin(GL_TRIANGLES);
    glTexCoord2f(textureA.h, textureA.v);
    Vertex(a);
    glTexCoord2f(textureB.h, textureB.v);
    Vertex(b);
    glTexCoord2f(textureC.h, textureC.v);
    Vertex(c);
    glEnd();
}

void TOpenGLDrawer::FillPolygonFan(const TGLPolygon* polygon, const TGLColour& centreColour)
{
    if (polygon == nullptr || polygon->points.empty() || !IsDrawing())
        return;
    glBegin(GL_TRIANGLE_FAN);
    centreColour.Apply();
    Vertex(polygon->centre);
    polygon->colour.Apply();
    for (const FPoint& p : polygon->points)
        Vertex(p);
    Vertex(polygon->points.front());
    glEnd();
}

void TOpenGLDrawer::FillBetweenPolygons(const TGLPolygon* inner, const TGLPolygon* outer)
{
    if (inner == nullptr || outer == nullptr || !IsDrawing())
        return;
    // Pairs only as far as both outlines go.
    const size_t n = std::min(inner->points.size(), outer->points.size());
    if (n == 0)
        return;
    glBegin(GL_QUAD_STRIP);
    for (size_t i = 0; i <= n; ++i) {
        const size_t k = i < n ? i : 0;
        inner->colour.Apply();
        Vertex(inner->points[k]);
        outer->colour.Apply();
        Vertex(outer->points[k]);
    }
    glEnd();
}

void TOpenGLDrawer::Clear(const TGLColour& colour)
{
    if (!IsDrawing())
        return;
    glClearColor(colour.red, colour.green, colour.blue, colour.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

namespace {

// Blending that writes only what the fix asks, whatever preset is in force.
void BeginAlphaFix()
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glEnable(GL_BLEND);
    SetBlendEquation(GL_FUNC_ADD);
}

} // namespace

void TOpenGLDrawer::ClearAlpha()
{
    if (!IsDrawing() || !HasDestinationAlpha())
        return;
    DisableTexturing();
    BeginAlphaFix();
    GLfloat viewport[4] = {0, 0, 0, 0};
    glGetFloatv(GL_VIEWPORT, viewport);
    // Only the alpha is written, without blending: the colours stay as they are and nothing
    // is read back (a blended quad costs a software renderer several times as much).
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(viewport[2], 0.0f);
    glVertex2f(viewport[2], viewport[3]);
    glVertex2f(0.0f, viewport[3]);
    glEnd();
    glPopAttrib();
}

void TOpenGLDrawer::SetAlphaOpaqueInRect(const FRect& rect)
{
    if (!IsDrawing() || !HasDestinationAlpha())
        return;
    BeginAlphaFix();
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(rect.left, rect.bottom);
    glVertex2f(rect.right, rect.bottom);
    glVertex2f(rect.right, rect.top);
    glVertex2f(rect.left, rect.top);
    glEnd();
    glPopAttrib();
}

void TOpenGLDrawer::SetStencilFromPolygon(TGLPolygon*& ioPolygon, bool outside)
{
    if (ioPolygon == nullptr)
        return;
    std::unique_ptr<TGLPolygon> polygon(ioPolygon);
    ioPolygon = nullptr;
    if (!IsDrawing())
        return;
    // A textured or alpha-tested fill could leave the mask empty.
    DisableTexturing();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(~0u);
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    polygon->colour = TGLColour(1.0f, 1.0f, 1.0f, 1.0f);
    TessellatePolygons({polygon.get()});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(outside ? GL_NOTEQUAL : GL_EQUAL, 1, 1);
}

void TOpenGLDrawer::DisableStencil()
{
    glDisable(GL_STENCIL_TEST);
}

void TOpenGLDrawer::SetStencilTest(bool on)
{
    if (!IsDrawing())
        return;
    if (on)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
}

namespace {

// Reads into a tightly packed buffer whatever alignment the caller left.
class StPackState {
public:
    explicit StPackState(GLint rowLength)
    {
        glGetIntegerv(GL_PACK_ALIGNMENT, &mAlignment);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &mRowLength);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    }
    ~StPackState()
    {
        glPixelStorei(GL_PACK_ALIGNMENT, mAlignment);
        glPixelStorei(GL_PACK_ROW_LENGTH, mRowLength);
    }

private:
    GLint mAlignment = 4;
    GLint mRowLength = 0;
};

} // namespace

bool TOpenGLDrawer::ReadPixel(int32_t h, int32_t v, TGLColour& outColour)
{
    if (!IsDrawing())
        return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (h < 0 || v < 0 || h >= viewport[2] || v >= viewport[3])
        return false;
    glReadBuffer(GL_BACK);
    GLfloat rgba[4] = {0, 0, 0, 0};
    StPackState pack(0);
    glReadPixels(h, viewport[3] - v - 1, 1, 1, GL_RGBA, GL_FLOAT, rgba);
    outColour = TGLColour(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

bool TOpenGLDrawer::FindCaptureArea(const TRect32& rect, TRect32& outArea, int32_t& outX,
                                    int32_t& outY)
{
    if (!IsDrawing() || mPane == nullptr)
        return false;
    TRect32 frame;
    mPane->GetFrameInLocal(frame);
    // Only what lies inside the frame (and the viewport) exists to be read.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    TRect32 readable(frame.top, frame.left, frame.top + std::min(frame.GetSpan(false), viewport[3]),
                     frame.left + std::min(frame.GetSpan(true), viewport[2]));
    rect.SetIntersection(readable, outArea);
    if (outArea.IsEmpty())
        return false;
    // GL's lower-left corner of the area.
    outX = outArea.left - frame.left;
    outY = (frame.top + viewport[3]) - outArea.bottom;
    return true;
}

std::unique_ptr<TCapturedImage> TOpenGLDrawer::CaptureRect(const TRect32& rect)
{
    TRect32 area;
    int32_t x = 0;
    int32_t y = 0;
    if (!FindCaptureArea(rect, area, x, y))
        return nullptr;
    auto image = std::make_unique<TCapturedImage>();
    image->width = area.GetSpan(true);
    image->height = area.GetSpan(false);
    image->pixels.assign(size_t(image->width) * size_t(image->height), 0u);
    {
        StPackState pack(image->width);
        glReadPixels(x, y, image->width, image->height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     image->pixels.data());
    }
    // GL rows run bottom up; the image's first row is the rectangle's top.
    for (int32_t top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image->pixels.begin() + ptrdiff_t(top) * image->width,
                         image->pixels.begin() + ptrdiff_t(top + 1) * image->width,
                         image->pixels.begin() + ptrdiff_t(bottom) * image->width);
    return image;
}

GrafPort* TOpenGLDrawer::CaptureRectToWorld(const TRect32& rect)
{
    TRect32 area;
    int32_t x = 0;
    int32_t y = 0;
    if (!FindCaptureArea(rect, area, x, y))
        return nullptr;
    const int32_t width = area.GetSpan(true);
    const int32_t height = area.GetSpan(false);
    GWorldPtr world = nullptr;
    if (!CreateARGBOffscreen(width, height, world, false, false))
        return nullptr;
    PixMapHandle map = GetGWorldPixMap(world);
    uint32_t type = 0;
    uint32_t format = 0;
    auto* base = reinterpret_cast<uint8_t*>(GetPixBaseAddr(map));
    const size_t rowBytes = PixMapRowBytes(**map);
    if (!GetGLPixelFormat(map, type, format) || base == nullptr || rowBytes % 4 != 0 ||
        rowBytes < size_t(width) * 4) {
        DisposeOffscreen(world);
        return nullptr;
    }
    {
        StPackState pack(GLint(rowBytes / 4));
        glReadPixels(x, y, width, height, GLenum(format), GLenum(type), base);
    }
    // GL rows run bottom up; the world's first row is the rectangle's top.
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(base + size_t(top) * rowBytes, base + size_t(top) * rowBytes + rowBytes,
                         base + size_t(bottom) * rowBytes);
    return world;
}

// A picture of the pixels (a 'raw ' picture over the captured area); null where CaptureRect is.
void* TOpenGLDrawer::CaptureRectAsPicture(const TRect32& rect)
{
    const std::unique_ptr<TCapturedImage> image = CaptureRect(rect);
    if (image == nullptr || image->width <= 0 || image->height <= 0)
        return nullptr;
    return NewRawPicture(image->pixels.data(), image->width, image->height, image->width * 4);
}

void* TOpenGLDrawer::CaptureFrameAsPicture()
{
    if (!IsDrawing() || mPane == nullptr)
        return nullptr;
    TRect32 frame;
    mPane->GetFrameInLocal(frame);
    return CaptureRectAsPicture(frame);
}

int16_t TOpenGLDrawer::AddFrameToMovie(void* /*media*/, const TRect16& /*rect*/,
                                       int32_t /*duration*/)
{
    return -50;
}
