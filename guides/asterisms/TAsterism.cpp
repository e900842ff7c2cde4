// Asterisms: reading a record, the names shown, the geometry and the drawing.

#include "guides/asterisms/TAsterism.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/asterisms/AsterismHost.h"
#include "guides/constellations/TConstellationDI.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kFigureWords = 10117;
constexpr int32_t kEquatorialJ2000 = 4;
constexpr double kRadiansPerDegree = 0.017453292519943295;

LStr255 Key(const std::string& prefix, int16_t item, const std::string& suffix = std::string())
{
    const std::string key = prefix + LStr255(kFigureWords, item).ToStdString() + suffix;
    return LStr255(key.data(), uint8_t(std::min<size_t>(key.size(), 255)));
}

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

void Assign(LString& out, const std::optional<std::string>& text)
{
    if (text)
        out.AssignBytes(text->data(), uint8_t(std::min<size_t>(text->size(), 255)));
    else
        out.AssignBytes("", 0);
}

double AngleBetween(const TCartesian& a, const TCartesian& b)
{
    TCartesian cross;
    cross.SetCross(a, b);
    return std::atan2(std::sqrt(cross.Dot(cross)), a.Dot(b));
}

} // namespace

TAsterism::TAsterism()
{
    mFirstColour = RGBColor{0x0444, 0x4444, 0x8888};
    mSecondColour = RGBColor{0x7444, 0x9444, 0x0888};
}

TAsterism::~TAsterism() = default;

void TAsterism::ReadFromValueList(const TValueList* list, int32_t n)
{
    if (list == nullptr)
        return;
    const std::string prefix = std::to_string(n);
    LStr255 buffer;
    list->GetString(Key(prefix, 4), buffer);
    mName = Text(buffer);
    list->GetString(Key(prefix, 13), buffer); // absent: the second name is the name
    mSecondName = Text(buffer);
    int32_t index = 100;
    list->GetLong(Key(prefix, 14), index);
    mConstellationIndex = uint8_t(index & 0xFF);
    list->GetColor(Key(prefix, 5), mFirstColour);
    list->GetColor(Key(prefix, 6), mSecondColour);
    for (int32_t m = 1;; ++m) {
        LStr255 line;
        if (!list->GetString(Key(prefix, 7, std::to_string(m)), line))
            break;
        auto parsed = std::make_unique<TAsterismLine>(line);
        if (parsed->HasBothStars())
            mLines.push_back(std::move(parsed));
    }
    double longitude = 0.0, latitude = 0.0;
    const bool haveLongitude = list->GetDouble(Key(prefix, 9), longitude);
    const bool haveLatitude = list->GetDouble(Key(prefix, 10), latitude);
    if (haveLongitude && haveLatitude) {
        const double a = longitude * kRadiansPerDegree, d = latitude * kRadiansPerDegree;
        mCentre = TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
    } else {
        ComputeCentre();
    }
    double extent = 0.0;
    // A stored extent that is not a finite, non-negative angle is computed from the lines.
    if (list->GetDouble(Key(prefix, 8), extent) && std::isfinite(extent) && extent >= 0.0)
        mExtent = extent * kRadiansPerDegree;
    else
        ComputeExtent();
    ResolveNames();
}

void TAsterism::ResolveNames()
{
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    if (!mName || item == nullptr)
        return;
    const LStr255 name(mName->data(), uint8_t(mName->size()));
    LStr255 translated;
    if (item->TranslateName(name, name, translated))
        mDisplayName = Text(translated);
    else if (mConstellationIndex != 100 &&
             item->GetConstellationName(mConstellationIndex, translated))
        mDisplayName = Text(translated);
    if (mSecondName) {
        const LStr255 second(mSecondName->data(), uint8_t(mSecondName->size()));
        if (item->TranslateName(name, second, translated))
            mDisplaySecondName = Text(translated);
        else if (mConstellationIndex != 100 &&
                 item->GetConstellationSecondName(mConstellationIndex, translated))
            mDisplaySecondName = Text(translated);
    }
}

void TAsterism::GetName(LString& out) const
{
    Assign(out, mName);
}
void TAsterism::GetSecondName(LString& out) const
{
    Assign(out, mSecondName);
}
void TAsterism::GetDisplayName(LString& out) const
{
    Assign(out, mDisplayName ? mDisplayName : mName);
}
void TAsterism::GetDisplaySecondName(LString& out) const
{
    Assign(out, mDisplaySecondName ? mDisplaySecondName : mSecondName);
}

void TAsterism::ComputeCentre()
{
    if (mLines.empty()) {
        mCentre = TCartesian(0.0, 0.0, 1.0);
        return;
    }
    TCartesian sum(0.0, 0.0, 0.0);
    for (const auto& line : mLines)
        for (const TAsterismPoint* end : {&line->GetEndA(), &line->GetEndB()}) {
            if (!end->HasStar())
                continue;
            TCartesian v;
            end->GetCatalogueDirection(v);
            sum = TCartesian(sum.x + v.x, sum.y + v.y, sum.z + v.z);
        }
    sum.Normalize();
    mCentre = sum;
}

void TAsterism::ComputeExtent()
{
    double extent = 0.0;
    for (const auto& line : mLines)
        for (const TAsterismPoint* end : {&line->GetEndA(), &line->GetEndB()}) {
            if (!end->HasStar())
                continue;
            TCartesian v;
            end->GetCatalogueDirection(v);
            // A star 90 degrees or more from the centre does not count.
            if (mCentre.Dot(v) > 0.0)
                extent = std::max(extent, AngleBetween(mCentre, v));
        }
    mExtent = extent;
}

bool TAsterism::MayBeInView(TRenderScene& scene) const
{
    TProjector& projector = scene.GetProjector();
    FRect view;
    scene.GetViewRect(view);
    const FPoint middle{0.5f * (view.top + view.bottom), 0.5f * (view.left + view.right)};
    TCartesian centre;
    if (!projector.WindowToSky(kEquatorialJ2000, middle, centre))
        return true;
    // The angle from the view's centre to its farthest corner; a corner off the projection
    // counts as the whole sky.
    double reach = 0.0;
    for (const FPoint& corner : {FPoint{view.top, view.left}, FPoint{view.top, view.right},
                                 FPoint{view.bottom, view.left}, FPoint{view.bottom, view.right}}) {
        TCartesian direction;
        if (!projector.WindowToSky(kEquatorialJ2000, corner, direction))
            return true;
        reach = std::max(reach, AngleBetween(centre, direction));
    }
    return AngleBetween(centre, mCentre) <= mExtent + reach + kRadiansPerDegree;
}

void TAsterism::DrawLines(const AsterismFrame& frame, TRenderScene* scene, double intensity,
                          double lineWidth) const
{
    if (scene == nullptr || !frame.hasStars)
        return;
    if (!frame.IsFarFromSun() && !MayBeInView(*scene))
        return;
    TGLColour colour;
    colour.SetFromForeColour();
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        drawer->ApplyDrawModePreset(1);
        drawer->DisableTexturing();
        drawer->SetLineWidth(float(lineWidth));
        colour.ScaleRGB(float(intensity));
        colour.ClampRGB();
        colour.alpha = float(intensity);
    }
    for (const auto& line : mLines) {
        if (line == nullptr || !line->HasBothStars())
            continue;
        FPoint a, b;
        if (line->GetEndA().GetWindowPoint(frame, scene, a) &&
            line->GetEndB().GetWindowPoint(frame, scene, b))
            gClippedPen.DrawClippedLine(a, b, colour, float(lineWidth), 0);
    }
}

void TAsterism::DrawLabel(TRenderScene* scene, AsterismDrawingHost* host,
                          const LString* overrideText, double intensity) const
{
    if (host == nullptr)
        return;
    LStr255 name, second;
    GetDisplayName(name);
    GetDisplaySecondName(second);
    const LString& text =
        overrideText != nullptr && overrideText->Length() > 0 ? *overrideText : name;
    host->DrawConstellationLabel(scene, mCentre, second, text, 100, intensity);
}
