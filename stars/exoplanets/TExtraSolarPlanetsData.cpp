#include "stars/exoplanets/TExtraSolarPlanetsData.h"

#include "stars/layer/StarCanvas.h"
#include "stars/layer/StarDrawing.h"
#include "stars/selection/TExtraSolarPlanetSelection.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "layers/scene/LayerScene.h"
#include "math/Points.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kHostFileItem = 7;
constexpr int32_t kHeaderLines = 3;
constexpr int32_t kLongestLine = 255;
constexpr int32_t kMostLines = 100000;
constexpr int64_t kLargestFile = 8 * 1024 * 1024;
constexpr int32_t kRingSegments = 24;

// The whole file, at most kLargestFile bytes; empty when it cannot be read.
std::vector<uint8_t> ReadHostFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FSSpec spec{};
    if (path.empty() || PathToFSSpec(path.c_str(), spec) != 0)
        return bytes;
    try {
        LFileStream file(spec);
        file.OpenDataFork(1); // throws when it cannot be opened
        const int64_t length = file.GetLength();
        if (length <= 0)
            return bytes;
        bytes.resize(std::size_t(length > kLargestFile ? kLargestFile : length));
        file.SetMarker(0, streamFrom_Start);
        int32_t count = int32_t(bytes.size());
        file.GetBytes(bytes.data(), count);
        bytes.resize(std::size_t(count > 0 ? count : 0));
    } catch (const LException&) {
        // A read error keeps what was read.
    }
    return bytes;
}

} // namespace

TExtraSolarPlanetsData::TExtraSolarPlanetsData(StarLookUp lookUp) : mLookUp(std::move(lookUp)) {}

TExtraSolarPlanetsData::~TExtraSolarPlanetsData() = default;

int32_t TExtraSolarPlanetsData::CountHosts()
{
    if (!mLoaded)
        Load();
    return int32_t(mHosts.size());
}

void TExtraSolarPlanetsData::Load()
{
    if (mLoaded)
        return;
    mLoaded = true;
    std::string path = mPath;
    if (path.empty()) {
        FSSpec spec{};
        const LStr255 name(kCatalogueTexts, kHostFileItem);
        if (name.Length() == 0 || FindStandardFile(kDataFolder, LStr255(), name, spec, false) != 0)
            return;
        path = FSSpecPath(spec);
    }
    const std::vector<uint8_t> bytes = ReadHostFile(path);
    std::size_t at = 0;
    for (int32_t lineNumber = 1; at < bytes.size() && lineNumber <= kMostLines + kHeaderLines; ++lineNumber) {
        // One line of at most 255 characters; CR, LF or CR LF ends it, the rest of a longer one is
        // passed over.
        LStr255 line;
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const std::size_t length = end - at;
        line.AssignBytes(bytes.data() + at, uint8_t(length > std::size_t(kLongestLine) ? kLongestLine : length));
        at = end;
        if (at < bytes.size() && bytes[at] == '\r')
            ++at;
        if (at < bytes.size() && bytes[at] == '\n')
            ++at;
        if (lineNumber <= kHeaderLines || !mLookUp)
            continue;
        int32_t position = 1;
        LStr255 name;
        ReadTabField(line, position, name, true);
        if (name.Length() == 0)
            continue;
        std::unique_ptr<TSelection> found(mLookUp(name));
        if (auto* star = dynamic_cast<THTSelection*>(found.get()))
            mHosts.push_back(std::make_unique<TExtraSolarPlanetSelection>(*star, line));
    }
}

bool TExtraSolarPlanetsData::HostDistance(const TExtraSolarPlanetSelection& host, LayerScene* scene,
    const FPoint& point, double& outDistance) const
{
    auto* render = dynamic_cast<TRenderScene*>(scene);
    if (render == nullptr)
        return false;
    FPoint at{};
    float size = 0.0f;
    if (!host.GetScreenPosition(scene, at, size))
        return false;
    FRect view;
    render->GetViewRect(view);
    // The top and left edges are inside the view, the bottom and right ones outside.
    if (!(at.v >= view.top && at.v < view.bottom && at.h >= view.left && at.h < view.right))
        return false;
    const float dv = at.v - point.v, dh = at.h - point.h;
    const float pixels = std::sqrt(dv * dv + dh * dh);
    outDistance = double(pixels) * render->GetProjector().GetInverseScale();
    return true;
}

TSelection* TExtraSolarPlanetsData::FindSelectionNear(LayerScene* scene, const FPoint& point, double, bool)
{
    if (!mLoaded)
        Load();
    double best = 1e99;
    const TExtraSolarPlanetSelection* nearest = nullptr;
    for (const auto& host : mHosts) {
        double d = 0.0;
        if (HostDistance(*host, scene, point, d) && d < best) {
            best = d;
            nearest = host.get();
        }
    }
    if (nearest == nullptr)
        return nullptr;
    TSelection* copy = nearest->Clone();
    copy->SetHitDistance(best);
    return copy;
}

void TExtraSolarPlanetsData::CollectSelectionsNear(TArray<TSelection*>& ioSelections, LayerScene* scene,
    const FPoint& point, double radius)
{
    if (!mLoaded)
        Load();
    for (const auto& host : mHosts) {
        double d = 0.0;
        if (!HostDistance(*host, scene, point, d) || !(d < radius))
            continue;
        TSelection* copy = host->Clone();
        copy->SetHitDistance(d);
        ioSelections.AddItem(copy);
    }
}

TExtraSolarPlanetSelection* TExtraSolarPlanetsData::FindByName(const LString& designation)
{
    if (!mLoaded)
        Load();
    for (const auto& host : mHosts) {
        LStr255 text;
        host->GetCatalogueDesignation(text);
        if (text.Length() == designation.Length() &&
            LString::CompareBytes(text.Chars(), designation.Chars(), text.Length(), designation.Length()) == 0)
            return static_cast<TExtraSolarPlanetSelection*>(host->Clone());
    }
    return nullptr;
}

void TExtraSolarPlanetsData::DrawMarks(LayerScene* scene, StarCanvas& canvas, const RGBColor& colour,
    double intensity, double scale)
{
    if (!mLoaded)
        Load();
    if (mHosts.empty() || !(intensity > 0.0))
        return;
    const float radius = float(4.0 * scale);
    const TGLColour ring(float(colour.red / 65535.0 * intensity), float(colour.green / 65535.0 * intensity),
        float(colour.blue / 65535.0 * intensity), float(intensity));
    const FPoint nowhere{-1.0e9f, -1.0e9f};
    for (const auto& host : mHosts) {
        double d = 0.0;
        if (!HostDistance(*host, scene, nowhere, d))
            continue;
        FPoint p{};
        float size = 0.0f;
        host->GetScreenPosition(scene, p, size);
        // The ring as a one-pixel outline, then the star's disc at its centre.
        FPoint previous{p.v, p.h + radius};
        for (int32_t i = 1; i <= kRingSegments; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kRingSegments;
            const FPoint next{float(p.v - radius * std::sin(a)), float(p.h + radius * std::cos(a))};
            canvas.DrawLine(previous, next, ring);
            previous = next;
        }
        DrawStarDisc(canvas, p, 1.0f, nullptr, true, false, intensity);
    }
}
