// The surface-feature outline catalogue: the scan of a body's sets, the bounded reading of their
// shapefiles into unit vectors, and the drawing of the shown features over the body's disc.

#include "solarsystem/outlines/TSFOCatalogue.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "render/chunker/SurfaceBody.h"

#include <GL/gl.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr size_t kMaxNameBytes = 255;
const char* const kOutlineFolderName = "Surface Feature Outlines";
// A vertex of a line is left out while the chord that replaces it and the vertices left out
// before it passes within this many pixels of each of them: a crater's ring keeps its look with a
// few chords, which a software rasterizer draws far faster than a segment per vertex.
constexpr float kChordPixels = 0.5f;
// At most this many vertices are left out in a row, which bounds the work per vertex.
constexpr size_t kMaxLeftOut = 16;

float DistanceToSegment(const FPoint& p, const FPoint& a, const FPoint& b)
{
    const float dh = b.h - a.h;
    const float dv = b.v - a.v;
    const float lengthSquared = dh * dh + dv * dv;
    float t = lengthSquared > 0.0f ? ((p.h - a.h) * dh + (p.v - a.v) * dv) / lengthSquared : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float eh = a.h + t * dh - p.h;
    const float ev = a.v + t * dv - p.v;
    return std::sqrt(eh * eh + ev * ev);
}

// The window points of one line with the vertices that a chord replaces left out.
class TChordLine {
public:
    void Add(const FPoint& point)
    {
        if (mKept.empty()) {
            mKept.push_back(point);
            return;
        }
        if (!mHasCandidate) {
            mCandidate = point;
            mHasCandidate = true;
            return;
        }
        if (mLeftOut.size() < kMaxLeftOut && Replaces(mKept.back(), point)) {
            mLeftOut.push_back(mCandidate);
        } else {
            mKept.push_back(mCandidate);
            mLeftOut.clear();
        }
        mCandidate = point;
    }
    // Ends the line: its points, then none.
    std::vector<FPoint>& Finish()
    {
        if (mHasCandidate)
            mKept.push_back(mCandidate);
        mHasCandidate = false;
        mLeftOut.clear();
        return mKept;
    }
    void Clear() { mKept.clear(); }

private:
    // Whether the chord from the last kept point to the new one passes near the candidate and
    // every point left out since the last kept one.
    bool Replaces(const FPoint& from, const FPoint& to) const
    {
        if (DistanceToSegment(mCandidate, from, to) > kChordPixels)
            return false;
        for (const FPoint& p : mLeftOut)
            if (DistanceToSegment(p, from, to) > kChordPixels)
                return false;
        return true;
    }

    std::vector<FPoint> mKept;
    std::vector<FPoint> mLeftOut;
    FPoint mCandidate{};
    bool mHasCandidate = false;
};

bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// A real folder or file at the path, not a link.
bool IsKind(const std::string& path, bool folder)
{
    std::error_code error;
    const std::filesystem::file_status info = std::filesystem::symlink_status(path, error);
    if (error)
        return false;
    return folder ? std::filesystem::is_directory(info) : std::filesystem::is_regular_file(info);
}

// The shapefile's three files are plain files (a missing table is allowed: the set then loads
// no features).
bool ShapeFilesArePlain(const std::string& path)
{
    if (!IsKind(path + ".shp", false) || !IsKind(path + ".shx", false))
        return false;
    std::error_code error;
    const std::filesystem::file_status table = std::filesystem::symlink_status(path + ".dbf", error);
    return error || !std::filesystem::exists(table) || std::filesystem::is_regular_file(table);
}

struct TShapeCloser {
    void operator()(SHPInfo* shape) const { SHPClose(shape); }
};
struct TTableCloser {
    void operator()(DBFInfo* table) const { DBFClose(table); }
};
struct TObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

std::string StemOf(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

// A vertex in degrees as a unit vector; false when it is not a place on the body.
bool VertexVector(double x, double y, TCartesian& out)
{
    if (!std::isfinite(x) || !std::isfinite(y) || x < -360.0 || x > 360.0 || y < -90.0 || y > 90.0)
        return false;
    out = TCartesian(TPolar(NormalizeAngleSigned(x * kDegree), y * kDegree, 1.0));
    return true;
}


} // namespace

int32_t ShapeKindOf(int32_t shapeType)
{
    switch (shapeType) {
    case 3: case 5: case 13: case 15: case 23: case 25: case 31:
        return 1;
    case 1: case 8: case 11: case 18: case 21: case 28:
        return 2;
    default:
        return 0;
    }
}

double BoxExtent(double xMin, double yMin, double xMax, double yMax, TCartesian& outCentre)
{
    const double phi1 = yMin * kDegree;
    const double phi2 = yMax * kDegree;
    const double lambda1 = NormalizeAngleSigned(xMin * kDegree);
    const double lambda2 = NormalizeAngleSigned(xMax * kDegree);
    const double dLambda = lambda2 - lambda1;
    const double c = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(dLambda);
    const double extent = std::acos(std::clamp(c, -1.0, 1.0));
    const double longitude =
        lambda1 + std::atan2(std::cos(phi2) * std::sin(dLambda), std::cos(phi1) + std::cos(phi2) * std::cos(dLambda));
    outCentre = TCartesian(TPolar(longitude, (phi1 + phi2) / 2.0, 1.0));
    return std::isfinite(extent) ? extent : 0.0;
}

void TSFOCatalogue::ScanFolder(const std::string& outlineFolder, const std::string& bodyName)
{
    if (!IsPlainFolderName(bodyName))
        return;
    const std::string bodyFolder = outlineFolder + "/" + bodyName;
    if (!IsKind(outlineFolder, true) || !IsKind(bodyFolder, true))
        return;
    std::error_code error;
    std::vector<std::string> entries;
    for (std::filesystem::directory_iterator entry(bodyFolder, error), end; !error && entry != end;
         entry.increment(error))
        entries.push_back(entry->path().filename().string());
    // A steady order whatever the file system's: a later name replaces an earlier one.
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        if (!IsPlainFolderName(entry) || !IsKind(bodyFolder + "/" + entry, true))
            continue;
        const std::string setName = StemOf(entry);
        const std::string path = bodyFolder + "/" + entry + "/" + setName;
        if (!ShapeFilesArePlain(path))
            continue;
        std::unique_ptr<SHPInfo, TShapeCloser> shape(SHPOpen(path.c_str(), "rb"));
        if (!shape)
            continue;
        int count = 0;
        int type = 0;
        SHPGetInfo(shape.get(), &count, &type, nullptr, nullptr);
        if (count <= 0)
            continue;
        TSFOSet set;
        set.shapeType = type;
        set.shapeKind = ShapeKindOf(type);
        set.path = path;
        (*this)[setName] = std::move(set);
    }
}

void TSFOCatalogue::ScanFolder(const std::string& bodyName)
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 dataPath;
    GetDataFolder(volume, folderId, dataPath);
    std::string data(dataPath.Chars(), dataPath.Length());
    if (data.empty())
        return;
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    ScanFolder(data + "/" + kOutlineFolderName, bodyName);
}

bool TSFOCatalogue::LoadSet(const std::string& setName)
{
    const auto set = find(setName);
    return set != end() && LoadFeatures(set);
}

bool TSFOCatalogue::LoadFeatures(iterator position)
{
    TSFOSet& set = position->second;
    if (!set.features.empty())
        return true;
    const auto finish = [&set] {
        set.loaded = true;
        std::sort(set.features.begin(), set.features.end(), TSFOFeature::ExtentGreater);
        return !set.features.empty();
    };
    if (!ShapeFilesArePlain(set.path) || !IsKind(set.path + ".dbf", false))
        return finish();
    std::unique_ptr<SHPInfo, TShapeCloser> shape(SHPOpen(set.path.c_str(), "rb"));
    if (!shape)
        return finish();
    std::unique_ptr<DBFInfo, TTableCloser> table(DBFOpen(set.path.c_str(), "rb"));
    if (!table)
        return finish();
    const int nameField = DBFGetFieldIndex(table.get(), "UNITNAME");
    const int rows = DBFGetRecordCount(table.get());
    int count = 0;
    int type = 0;
    SHPGetInfo(shape.get(), &count, &type, nullptr, nullptr);
    set.shapeType = type;
    set.shapeKind = ShapeKindOf(type);
    const auto cap = [&](const char* what, int record) {
        std::fprintf(stderr, "Nocturo: the outline set %s has more %s than the program reads; records from %d on are left out\n",
                     position->first.c_str(), what, record + 1);
    };
    if (count > kMaxRecords) {
        cap("records", kMaxRecords);
        count = kMaxRecords;
    }
    int64_t setVertices = 0;
    try {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<SHPObject, TObjectDestroyer> object(SHPReadObject(shape.get(), i));
            if (!object)
                continue;
            const int vertices = object->nVertices;
            if (vertices <= 0 || object->padfX == nullptr || object->padfY == nullptr)
                continue;
            if (vertices > kMaxRecordVertices || object->nParts > kMaxRecordParts ||
                setVertices + vertices > kMaxSetVertices) {
                cap(object->nParts > kMaxRecordParts ? "parts in a record" : "vertices", i);
                break;
            }
            setVertices += vertices;
            TSFOFeature feature;
            if (nameField >= 0 && i < rows) {
                const char* text = DBFReadStringAttribute(table.get(), i, nameField);
                feature.name = text != nullptr ? std::string(text).substr(0, kMaxNameBytes) : std::string();
            } else {
                feature.name = std::to_string(i + 1);
            }
            if (ShapeKindOf(object->nSHPType) == 1)
                feature.extent = BoxExtent(object->dfXMin, object->dfYMin, object->dfXMax, object->dfYMax, feature.centre);
            std::vector<TCartesian> part;
            int nextPart = 1;
            for (int v = 0; v < vertices; ++v) {
                if (object->nParts > 1 && nextPart < object->nParts && object->panPartStart != nullptr &&
                    v == object->panPartStart[nextPart]) {
                    if (!part.empty())
                        feature.parts.push_back(std::move(part));
                    part.clear();
                    ++nextPart;
                }
                TCartesian vector;
                if (VertexVector(object->padfX[v], object->padfY[v], vector)) {
                    part.push_back(vector);
                } else if (!part.empty()) {
                    // A vertex off the body breaks the line there.
                    feature.parts.push_back(std::move(part));
                    part.clear();
                }
            }
            if (!part.empty())
                feature.parts.push_back(std::move(part));
            set.features.push_back(std::move(feature));
        }
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Nocturo: not enough memory for the outline set %s\n", position->first.c_str());
        set.features.clear();
    }
    return finish();
}

std::vector<std::string> TSFOCatalogue::GetSetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, set] : *this)
        names.push_back(name);
    return names;
}

TSFOSet* TSFOCatalogue::GetLoadedSet(const std::string& setName)
{
    const auto set = find(setName);
    if (set == end() || !set->second.loaded || set->second.features.empty())
        return nullptr;
    return &set->second;
}

TSFOFeature* TSFOCatalogue::FindFeature(const std::string& setName, const std::string& featureName)
{
    TSFOSet* set = GetLoadedSet(setName);
    if (set == nullptr)
        return nullptr;
    for (TSFOFeature& feature : set->features)
        if (feature.name == featureName)
            return &feature;
    return nullptr;
}

void TSFOCatalogue::DrawOutlines(TSurfaceBody& body, double pixelRadius, const RGBColor& colour,
                                 std::vector<std::vector<FPoint>>* recorder)
{
    const double radius = body.GetSurfaceRadius();
    // Every strip goes into one list of segments drawn with one call: a draw call per feature
    // costs more than its vertices on a software rasterizer.
    std::vector<float> segments;
    TChordLine line;
    const auto flush = [&] {
        const std::vector<FPoint>& strip = line.Finish();
        for (size_t i = 1; i < strip.size(); ++i)
            segments.insert(segments.end(), {strip[i - 1].h, strip[i - 1].v, strip[i].h, strip[i].v});
        if (recorder != nullptr && !strip.empty())
            recorder->push_back(strip);
        line.Clear();
    };
    for (auto set = begin(); set != end(); ++set) {
        if (!LoadFeatures(set))
            continue;
        const int32_t kind = set->second.shapeKind;
        for (const TSFOFeature& feature : set->second.features) {
            if (kind == 1 && !(pixelRadius * feature.extent > kMinFeaturePixels))
                break;
            if (!feature.shown || kind == 0)
                continue;
            for (const std::vector<TCartesian>& part : feature.parts) {
                for (const TCartesian& vertex : part) {
                    TCartesian point = vertex;
                    point.Scale(radius);
                    FPoint window{};
                    if (body.ProjectSurfacePoint(point, window) != kSurfaceFacing) {
                        flush();
                        continue;
                    }
                    if (kind == 1) {
                        line.Add(window);
                        continue;
                    }
                    // A point stands out of the surface as a short leader line.
                    TCartesian top = vertex;
                    top.Scale(radius * 1.05);
                    FPoint end{};
                    body.ProjectSurfacePoint(top, end);
                    flush();
                    line.Add(window);
                    line.Add(end);
                    flush();
                }
                flush();
            }
        }
    }
    if (segments.empty())
        return;
    glColor4f(float(colour.red) / 65535.0f, float(colour.green) / 65535.0f, float(colour.blue) / 65535.0f, 1.0f);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, segments.data());
    glDrawArrays(GL_LINES, 0, GLsizei(segments.size() / 2));
    glPopClientAttrib();
}

TSFOCatalogue& SurfaceOutlineCatalogue(const std::string& bodyName)
{
    static auto* sCatalogues = new std::map<std::string, TSFOCatalogue>; // lives to the program's end
    return (*sCatalogues)[bodyName];
}

void LoadSurfaceOutlineSets(TSurfaceOutlineMap& outlines, const std::string& bodyName)
{
    TSFOCatalogue& catalogue = SurfaceOutlineCatalogue(bodyName);
    catalogue.clear();
    catalogue.ScanFolder(bodyName);
    for (const std::string& name : catalogue.GetSetNames())
        outlines[name];
}

void DrawBodySurfaceOutlines(TDynamicPlanet& body, const RGBColor& colour)
{
    TStaticPlanet* description = body.GetStaticPlanet();
    if (description == nullptr || !(body.GetPixelRadius() > 20.0))
        return;
    LStr255 name;
    description->GetName(name);
    TSFOCatalogue& catalogue = SurfaceOutlineCatalogue(name.ToStdString());
    if (catalogue.empty())
        return;
    // The body description keeps the shown flags (its feature switch and the documents set
    // them): in the features' order once a set is read, each flag kept by name.
    TSurfaceOutlineMap& shown = description->SurfaceOutlines();
    for (auto set = catalogue.begin(); set != catalogue.end(); ++set) {
        if (!catalogue.LoadFeatures(set))
            continue;
        std::vector<TSurfaceOutline>& flags = shown[set->first];
        std::vector<TSFOFeature>& features = set->second.features;
        if (flags.size() != features.size()) {
            std::map<std::string, bool> previous;
            for (const TSurfaceOutline& flag : flags)
                previous[flag.name] = previous[flag.name] || flag.shown;
            flags.clear();
            for (const TSFOFeature& feature : features) {
                auto found = previous.find(feature.name);
                flags.push_back({feature.name, found != previous.end() && found->second});
            }
        }
        for (size_t i = 0; i < features.size(); ++i)
            features[i].shown = flags[i].shown;
    }
    catalogue.DrawOutlines(body, body.GetPixelRadius(), colour);
}
