// The compass of the on-screen information: its projection, dial, wedge, view marks and picture.
#include "guides/info/InfoCompass.h"

#include "foundation/folders/ProgramFolders.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "math/WholeNumbers.h"
#include "platform/quicktime/Files.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TProjector.h"
#include "render/texture/TTexture.h"
#include "skyview/scene/TScene.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTiltAngle = -0.3490658503988659; // -20 degrees
constexpr int32_t kCompassDrawMode = 4;
constexpr int32_t kGazeDrawMode = 8;
constexpr int16_t kPictureTransferMode = 37;

struct CompassPicture {
    std::unique_ptr<TTexture> texture;
    bool lookedUp = false;
    bool found = false;
};

CompassPicture& Picture()
{
    static CompassPicture sPicture;
    return sPicture;
}

TOpenGLDrawer* DrawingRenderer()
{
    TOpenGLDrawer* drawer = TCorvaneGDI::Instance().GetOpenGLRenderer() != nullptr ? GetOpenGLRenderer() : nullptr;
    return drawer != nullptr && drawer->IsDrawing() ? drawer : nullptr;
}

FPoint DialCentre(const FRect& rect)
{
    return FPoint{(rect.top + rect.bottom) * 0.5f, (rect.left + rect.right) * 0.5f};
}

// n + 1 rim points from b0 in steps of s, after the dial centre.
void DrawBearingFan(const FRect& rect, int32_t n, double b0, double step, double radius, const TGLColour& colour,
                    bool fill)
{
    auto polygon = std::make_unique<TPolygon>();
    polygon->AddPoint(DialCentre(rect));
    double bearing = b0;
    for (int32_t i = 0; i <= n; ++i) {
        FPoint point;
        ProjectCompassBearing(TCartesian(TPolar(bearing, 0.0, radius)), rect, point);
        polygon->AddPoint(point);
        bearing += step;
    }
    polygon->StopRecording();
    SetCompassDrawMode();
    if (fill)
        polygon->Fill(colour);
    else
        polygon->Frame(colour, 1.0f);
}

int32_t PointCount(double width, double angle)
{
    return std::max<int32_t>(1, TruncateToWhole<int32_t>(width * angle / 3.0 + 1.0, 1));
}

} // namespace

const TMatrix& GetCompassTilt()
{
    static const TMatrix sCompassTilt(kTiltAngle, uint8_t(1));
    return sCompassTilt;
}

double ProjectCompassDirection(const TCartesian& direction, const FRect& rect, FPoint& outPoint)
{
    TCartesian w;
    w.SetRotated(GetCompassTilt(), direction);
    const float radius = (rect.bottom - rect.top) * 0.5f;
    const FPoint centre = DialCentre(rect);
    const float dv = float(w.z * radius);
    const float dh = float(w.y * radius);
    outPoint = FPoint{centre.v - dv, centre.h - dh};
    return w.x;
}

double ProjectCompassBearing(const TCartesian& direction, const FRect& rect, FPoint& outPoint)
{
    TCartesian level(direction.x, direction.y, 0.0);
    level.Normalize();
    return ProjectCompassDirection(level, rect, outPoint);
}

void SetCompassDrawMode()
{
    if (TOpenGLDrawer* drawer = DrawingRenderer()) {
        drawer->DisableTexturing();
        drawer->SetDrawMode(kCompassDrawMode);
    }
}

void DrawCompassDisc(const FRect& rect, const TGLColour& colour, bool fill)
{
    const double width = rect.GetSpan(true);
    const int32_t n = std::max<int32_t>(1, TruncateToWhole<int32_t>(width * 2.0 / 3.0 + 1.0, 1));
    DrawBearingFan(rect, n, -kPi, 2.0 * kPi / n, 1.0, colour, fill);
}

void DrawCompassViewWedge(TScene& scene, const FRect& rect, const TGLColour& colour, bool fill)
{
    TProjector& projector = scene.GetProjector();
    double fieldWidth = 0.0;
    double fieldHeight = 0.0;
    projector.GetFieldOfView(fieldWidth, fieldHeight, true);
    const int32_t n = PointCount(rect.GetSpan(true), fieldWidth);
    TPolar centre;
    projector.GetCentreDirection(scene, 1, centre);
    DrawBearingFan(rect, n, centre.longitude - fieldWidth / 2.0, fieldWidth / n, centre.radius, colour, fill);
}

void DrawCompassViewOutline(TScene& scene, const FRect& rect, const TGLColour& colour, float width)
{
    TProjector& projector = scene.GetProjector();
    double fieldWidth = 0.0;
    double fieldHeight = 0.0;
    projector.GetFieldOfView(fieldWidth, fieldHeight, true);
    const int32_t n = PointCount(rect.GetSpan(true), fieldWidth);
    FRect frame;
    scene.GetFrameInLocalF(frame);
    const float across = (frame.right - frame.left) / float(n);
    const float down = (frame.bottom - frame.top) / float(n);
    const struct {
        FPoint start;
        FPoint step;
    } sides[] = {
        {{frame.top, frame.left}, {0.0f, across}},
        {{frame.top, frame.right}, {down, 0.0f}},
        {{frame.bottom, frame.right}, {0.0f, -across}},
        {{frame.bottom, frame.left}, {-down, 0.0f}},
    };
    auto polygon = std::make_unique<TPolygon>();
    for (const auto& side : sides) {
        FPoint p = side.start;
        for (int32_t i = 0; i < n; ++i) {
            TCartesian direction;
            projector.WindowToSkyUnchecked(1, p, direction);
            p.v += side.step.v;
            p.h += side.step.h;
            FPoint point;
            ProjectCompassDirection(direction, rect, point);
            polygon->AddPoint(point);
        }
    }
    polygon->StopRecording();
    SetCompassDrawMode();
    polygon->Frame(colour, width);
}

void DrawCompassViewEdges(TScene& scene, const FRect& rect, const TGLColour& colour, float width)
{
    const FPoint centre = DialCentre(rect);
    FRect frame;
    scene.GetFrameInLocalF(frame);
    SetCompassDrawMode();
    const FPoint corners[] = {
        {frame.top, frame.left}, {frame.top, frame.right}, {frame.bottom, frame.right}, {frame.bottom, frame.left}};
    for (const FPoint& corner : corners) {
        TCartesian direction;
        scene.GetProjector().WindowToSkyUnchecked(1, corner, direction);
        FPoint point;
        ProjectCompassDirection(direction, rect, point);
        TCorvaneGDI::Instance().DrawLine(centre, point, colour, width, 0);
    }
}

void DrawCompassGazeLine(TScene& scene, const FRect& rect, const TGLColour& colour)
{
    TPolar centreDirection;
    scene.GetProjector().GetCentreDirection(scene, 1, centreDirection);
    const TCartesian direction(centreDirection);
    const FPoint centre = DialCentre(rect);
    SetCompassDrawMode();
    FPoint point;
    const double depth = ProjectCompassDirection(direction, rect, point);
    if (TOpenGLDrawer* drawer = DrawingRenderer()) {
        drawer->SetDrawMode(kGazeDrawMode);
        drawer->DisableTexturing();
        drawer->SetLineWidth(1.2f);
        TGLColour far = colour;
        far.alpha = float(colour.alpha - 0.4 * depth);
        glBegin(GL_LINES);
        colour.Apply();
        glVertex2f(centre.h, centre.v);
        far.Apply();
        glVertex2f(point.h, point.v);
        glEnd();
        return;
    }
    TCorvaneGDI::Instance().DrawLine(centre, point, colour, 1.2f, 0);
}

bool DrawCompassTexture(TScene& scene, const FRect& rect)
{
    CompassPicture& picture = Picture();
    if (!picture.lookedUp) {
        picture.lookedUp = true;
        FSSpec file{};
        picture.found = FindStandardFile(kDataFolder, LStr255(int16_t(10040), int16_t(1)),
                                         LStr255(int16_t(10035), int16_t(1)), file, false) == noErr;
        if (picture.found) {
            picture.texture = std::make_unique<TTexture>();
            picture.texture->SetFile(file);
        }
    }
    if (!picture.found || picture.texture == nullptr)
        return false;
    TScreenEnvironment* environment = scene.GetScreenEnvironment();
    PixMapHandle pixels = environment != nullptr ? environment->GetPixMap() : gTextureTemplatePixMap;
    if (!picture.texture->Reload(pixels, true, 0))
        return false;
    FRect destination = rect;
    destination.Inset(-16.0f, -16.0f);
    const TRect16& bounds = picture.texture->mBounds;
    const FRect source{float(bounds.top), float(bounds.left), float(bounds.bottom), float(bounds.right)};
    picture.texture->DrawRect(destination, source, 1.0, kCompassDrawMode, kPictureTransferMode);
    if (TOpenGLDrawer* drawer = DrawingRenderer())
        drawer->DisableTexturing();
    return true;
}

void ResetCompassTexture() { Picture() = CompassPicture{}; }

void DrawCompass(TScene& scene, const FRect& rect)
{
    StColourSaver colours;
    const TGLColour dialFill(0.09f, 0.25f, 0.3f, 0.5f);
    const TGLColour dialRim(0.25f, 0.45f, 0.45f, 0.5f);
    const TGLColour view(0.3f, 0.5f, 0.6f, 0.5f);
    const TGLColour gaze(0.6f, 0.3f, 0.1f, 0.4f);
    if (!DrawCompassTexture(scene, rect)) {
        DrawCompassDisc(rect, dialFill, true);
        DrawCompassDisc(rect, dialRim, false);
    }
    DrawCompassViewOutline(scene, rect, view, 2.0f);
    DrawCompassViewEdges(scene, rect, view, 1.0f);
    DrawCompassGazeLine(scene, rect, gaze);
    DrawCompassViewWedge(scene, rect, gaze, true);
    DrawCompassViewWedge(scene, rect, gaze, false);
}
