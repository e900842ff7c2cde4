#include "render/planet/TPlanetMapper.h"

#include "render/chunker/SurfaceBody.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/SoftwareRaster.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

void TPlanetMapper::GridForDiameter(double pixelDiameter, int32_t& outColumns, int32_t& outRows)
{
    double columns = pixelDiameter / 3.0;
    if (!(columns >= 24.0))
        columns = 24.0;
    if (columns > 144.0)
        columns = 144.0;
    outColumns = static_cast<int32_t>(columns) & ~1;
    outRows = outColumns / 2;
}

FColour TPlanetMapper::ColourAt(const SSurfaceColouring& colouring, double latitude)
{
    FColour colour = colouring.base;
    if (colouring.bands > 0) {
        const double wave = std::sin(latitude * 2.0 * colouring.bands);
        const float t = float(0.5 + 0.5 * wave);
        colour.red += (colouring.band.red - colour.red) * t;
        colour.green += (colouring.band.green - colour.green) * t;
        colour.blue += (colouring.band.blue - colour.blue) * t;
    }
    if (std::fabs(latitude) >= colouring.capLatitude)
        colour = colouring.cap;
    return colour;
}

bool TPlanetMapper::PrepareGrid(TSurfaceBody& body, double pixelDiameter, const FRect& clip,
                                int32_t& columns, int32_t& rows)
{
    const double radius = body.GetSurfaceRadius();
    if (!(radius > 0.0) || !std::isfinite(radius))
        return false;
    const double f = body.GetSurfaceFlattening();
    GridForDiameter(pixelDiameter, columns, rows);
    const size_t count = size_t(columns + 1) * size_t(rows + 1);
    try {
        mVertices.resize(count);
        mShadows.resize(count);
        mGlows.resize(count);
        mLatitudes.resize(size_t(rows + 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    mShadowed = false;
    for (int32_t r = 0; r <= rows; ++r) {
        const double phi = std::numbers::pi / 2.0 - r * std::numbers::pi / rows;
        mLatitudes[size_t(r)] = phi;
        const double cp = std::cos(phi);
        const double sp = std::sin(phi);
        for (int32_t c = 0; c <= columns; ++c) {
            const double lambda = std::numbers::pi + c * 2.0 * std::numbers::pi / columns;
            const TCartesian point(radius * cp * std::cos(lambda), radius * cp * std::sin(lambda),
                                   radius * (1.0 - f) * sp);
            const size_t index = size_t(r) * size_t(columns + 1) + size_t(c);
            TSurfaceVertex& vertex = mVertices[index];
            body.MakeWindowPoint(point, clip, vertex);
            if (vertex.shade < 0.0f) {
                float glow = 0.0f;
                mShadows[index] = body.GetSurfaceShadow(point, glow);
                mGlows[index] = glow;
                mShadowed = mShadowed || mShadows[index] > 0.0f;
            } else {
                mShadows[index] = 0.0f;
                mGlows[index] = 0.0f;
            }
            if ((vertex.flags & TSurfaceVertex::kVisible) == 0) {
                // A far-side vertex is folded onto the limb, so that the cells across the limb
                // end on it; it keeps its own visibility.
                TCartesian limb = point;
                body.MoveToLimb(limb);
                const uint32_t flags = vertex.flags;
                body.MakeWindowPoint(limb, clip, vertex);
                vertex.flags = flags | (vertex.flags & TSurfaceVertex::kProjectedInside);
            }
        }
    }
    return true;
}

bool TPlanetMapper::Draw(TSurfaceBody& body, TOpenGLDrawer* drawer,
                         const SSurfaceColouring& colouring, double pixelDiameter,
                         const FRect& clip)
{
    if (drawer == nullptr || !drawer->IsDrawing())
        return false;
    int32_t columns = 0;
    int32_t rows = 0;
    if (!PrepareGrid(body, pixelDiameter, clip, columns, rows))
        return false;
    drawer->DisableTexturing();
    drawer->SetDrawMode(6);
    const float emission = float(std::clamp(colouring.emission, 0.0, 1.0));
    const float brightness = float(std::clamp(colouring.brightness, 0.0, 1.0));
    auto emit = [&](size_t index, const FColour& base) {
        const TSurfaceVertex& vertex = mVertices[index];
        float light = 1.0f;
        float red = 0.0f;
        if (colouring.lit) {
            float diffuse = std::min(1.0f, -vertex.shade * 1.05f);
            if (diffuse > 0.0f && mShadowed) {
                // An eclipse dims the sunlight; deep in an umbra sunlight bent through the
                // caster's air leaves a dull red.
                const float hidden = mShadows[index];
                red = 0.08f * 0.9f * mGlows[index] * diffuse;
                diffuse *= 1.0f - 0.9f * hidden;
            }
            light = emission + (1.0f - emission) * diffuse;
        }
        light *= brightness;
        glColor4f(base.red * light + red * brightness, base.green * light, base.blue * light, 1.0f);
        glVertex2f(vertex.point.h, vertex.point.v);
    };
    glBegin(GL_TRIANGLES);
    for (int32_t r = 0; r < rows; ++r) {
        const FColour top = ColourAt(colouring, mLatitudes[size_t(r)]);
        const FColour bottom = ColourAt(colouring, mLatitudes[size_t(r + 1)]);
        for (int32_t c = 0; c < columns; ++c) {
            const size_t ia = size_t(r) * size_t(columns + 1) + size_t(c);
            const size_t ib = ia + 1;
            const size_t id = ia + size_t(columns + 1);
            const size_t ie = id + 1;
            const TSurfaceVertex& a = mVertices[ia];
            const TSurfaceVertex& b = mVertices[ib];
            const TSurfaceVertex& d = mVertices[id];
            const TSurfaceVertex& e = mVertices[ie];
            const uint32_t visible = (a.flags | b.flags | d.flags | e.flags) &
                                     TSurfaceVertex::kVisible;
            const uint32_t inside = (a.flags | b.flags | d.flags | e.flags) &
                                    TSurfaceVertex::kProjectedInside;
            if (visible == 0 || inside == 0)
                continue;
            emit(ia, top);
            emit(ib, top);
            emit(ie, bottom);
            emit(ia, top);
            emit(ie, bottom);
            emit(id, bottom);
        }
    }
    glEnd();
    return true;
}

float TPlanetMapper::VertexLight(size_t index, const SSurfaceColouring& colouring) const
{
    float light = 1.0f;
    if (colouring.lit) {
        const float emission = float(std::clamp(colouring.emission, 0.0, 1.0));
        float diffuse = std::min(1.0f, -mVertices[index].shade * 1.05f);
        if (diffuse > 0.0f && mShadowed)
            diffuse *= 1.0f - 0.9f * mShadows[index];
        light = emission + (1.0f - emission) * std::max(0.0f, diffuse);
    }
    return light * float(std::clamp(colouring.brightness, 0.0, 1.0));
}

bool TPlanetMapper::DrawIntoImage(TSurfaceBody& body, TScreenEnvironment& image,
                                  const SSurfaceColouring& colouring, double pixelDiameter,
                                  const FRect& clip)
{
    // The shade kind draws on 16 and 32-bit images only.
    if (!image.HasOffscreen() || !image.IsDrawing() || image.GetDepth() < 16)
        return false;
    PixMapHandle destination = image.GetPixMap();
    Ptr destinationBase = image.GetPixelBase();
    if (destination == nullptr || destinationBase == nullptr)
        return false;
    int32_t columns = 0;
    int32_t rows = 0;
    if (!PrepareGrid(body, pixelDiameter, clip, columns, rows))
        return false;
    // Each triangle takes one pixel of its band's colour, shaded by the light at its corners.
    uint32_t pixel = 0;
    PixMap source;
    source.baseAddr = reinterpret_cast<Ptr>(&pixel);
    source.pixelSize = int16_t(image.GetDepth());
    source.pixelFormat = image.GetPixelFormat();
    source.rowBytes = uint32_t(image.GetDepth() / 8);
    source.bounds = Rect{0, 0, 1, 1};
    PixMap* sourcePointer = &source;
    const auto* first = reinterpret_cast<const uint8_t*>(&pixel);
    const uint8_t* const sourceRows[4] = {first, first, first + source.rowBytes,
                                          first + source.rowBytes};
    const FPoint centre{0.5f, 0.5f};
    auto level = [&](size_t index) {
        return uint32_t(std::lround(std::clamp(VertexLight(index, colouring), 0.0f, 1.0f) * 255.0f));
    };
    auto triangle = [&](size_t i0, size_t i1, size_t i2) {
        const uint32_t word = level(i0) << 24 | level(i1) << 16 | level(i2) << 8;
        DrawImageParallelogram(destination, destinationBase, mVertices[i0].point,
                               mVertices[i1].point, mVertices[i2].point, &sourcePointer,
                               source.baseAddr, centre, centre, centre, sourceRows + 1, 0,
                               kRasterShade, word, 0, 0, true);
    };
    for (int32_t r = 0; r < rows; ++r) {
        FColour band = ColourAt(colouring, (mLatitudes[size_t(r)] + mLatitudes[size_t(r + 1)]) / 2.0);
        const RGBColor rgb{uint16_t(std::clamp(band.red, 0.0f, 1.0f) * 65535.0f),
                           uint16_t(std::clamp(band.green, 0.0f, 1.0f) * 65535.0f),
                           uint16_t(std::clamp(band.blue, 0.0f, 1.0f) * 65535.0f)};
        pixel = image.ColourToPixel(rgb);
        for (int32_t c = 0; c < columns; ++c) {
            const size_t ia = size_t(r) * size_t(columns + 1) + size_t(c);
            const size_t ib = ia + 1;
            const size_t id = ia + size_t(columns + 1);
            const size_t ie = id + 1;
            const uint32_t flags = mVertices[ia].flags | mVertices[ib].flags | mVertices[id].flags |
                                   mVertices[ie].flags;
            if ((flags & TSurfaceVertex::kVisible) == 0 ||
                (flags & TSurfaceVertex::kProjectedInside) == 0)
                continue;
            triangle(ia, ib, ie);
            triangle(ia, ie, id);
        }
    }
    return true;
}
