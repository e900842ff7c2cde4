#pragma once
// Lays a body's surface on its flattened globe and lights it: a latitude-longitude grid over the
// body's frame, each vertex projected through the body with its shade, each cell drawn as two
// smoothly shaded triangles in the body's colours. Cells wholly on the far side are left out.
// Drawn through OpenGL, or without it into the scene's off-screen image by the software raster
// (each triangle shaded from the light at its corners in its band's colour).

#include "math/FColour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TOpenGLDrawer;
class TScreenEnvironment;
class TSurfaceBody;
struct FRect;
struct TSurfaceVertex;

// A body's surface colour by latitude: a base colour with optional bands (the giant planets) and
// a polar cap.
struct SSurfaceColouring {
    FColour base{0.5f, 0.5f, 0.5f, 1.0f};
    FColour band{0.5f, 0.5f, 0.5f, 1.0f};
    int32_t bands = 0;         // pairs of bands from pole to pole; 0 none
    FColour cap{0.5f, 0.5f, 0.5f, 1.0f};
    double capLatitude = 2.0;  // radians; above pi/2: no cap
    // Light the globe (false: every vertex at full colour, as the Sun's own disc).
    bool lit = true;
    // The night side's brightness (0..1) and the lit side's scale.
    double emission = 0.0;
    double brightness = 1.0;
};

class TPlanetMapper {
public:
    // The grid: columns around the equator and rows from pole to pole, fitted to the disc's size.
    static void GridForDiameter(double pixelDiameter, int32_t& outColumns, int32_t& outRows);

    // Draws the lit globe of the body; false when nothing could be drawn (no drawer, no
    // memory, a degenerate body).
    bool Draw(TSurfaceBody& body, TOpenGLDrawer* drawer, const SSurfaceColouring& colouring,
              double pixelDiameter, const FRect& clip);

    // Without OpenGL: the same globe into the image (16 or 32 bits, while it is drawn into);
    // false when nothing could be drawn.
    bool DrawIntoImage(TSurfaceBody& body, TScreenEnvironment& image,
                       const SSurfaceColouring& colouring, double pixelDiameter, const FRect& clip);

    // The surface colour at a latitude (radians) before lighting.
    static FColour ColourAt(const SSurfaceColouring& colouring, double latitude);

private:
    // The grid's vertices projected through the body with their shadows; false for a degenerate
    // body or memory that cannot be had.
    bool PrepareGrid(TSurfaceBody& body, double pixelDiameter, const FRect& clip,
                     int32_t& outColumns, int32_t& outRows);
    // A vertex's light: the night side's emission, the sunlit share dimmed by shadows, scaled.
    float VertexLight(std::size_t index, const SSurfaceColouring& colouring) const;

    std::vector<TSurfaceVertex> mVertices;
    std::vector<float> mShadows; // the share of the Sun hidden at each vertex
    std::vector<float> mGlows;   // the umbra's red glow at each vertex
    bool mShadowed = false;
    std::vector<double> mLatitudes;
};
