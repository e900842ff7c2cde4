#pragma once
// Shared by the outline tests and benchmarks: shapefile sets written with shapelib's writer,
// and a sphere of a given pixel radius seen from its +x axis standing in for a body.

#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/chunker/SurfaceBody.h"

#include <shapefil.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace outlinetest {

constexpr double kDegree = 0.017453292519943295;

struct TRecord {
    std::vector<std::vector<std::pair<double, double>>> parts; // (longitude, latitude) degrees
    std::string name;
};

// Writes <folder>/<set>.shp|.shx (and .dbf unless told not to) of the shape type.
inline void WriteSet(const std::string& folder, const std::string& set, int type, const std::vector<TRecord>& records,
              bool withTable = true, bool withNameField = true, int tableRows = -1)
{
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + set;
    SHPHandle shape = SHPCreate(path.c_str(), type);
    if (shape == nullptr)
        throw std::runtime_error("cannot write " + path);
    for (const TRecord& record : records) {
        std::vector<double> x, y;
        std::vector<int> starts;
        for (const auto& part : record.parts) {
            starts.push_back(int(x.size()));
            for (const auto& [lon, lat] : part) {
                x.push_back(lon);
                y.push_back(lat);
            }
        }
        SHPObject* object = x.empty() ? SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr)
                                      : SHPCreateObject(type, -1, int(starts.size()), starts.data(), nullptr,
                                                        int(x.size()), x.data(), y.data(), nullptr, nullptr);
        SHPWriteObject(shape, -1, object);
        SHPDestroyObject(object);
    }
    SHPClose(shape);
    if (!withTable)
        return;
    DBFHandle table = DBFCreate(path.c_str());
    if (table == nullptr)
        throw std::runtime_error("cannot write " + path);
    const int field = DBFAddField(table, withNameField ? "UNITNAME" : "OTHER", FTString, 64, 0);
    const int rows = tableRows >= 0 ? tableRows : int(records.size());
    for (int i = 0; i < rows; ++i)
        DBFWriteStringAttribute(table, i, field, records[size_t(i)].name.c_str());
    DBFClose(table);
}

inline TRecord Box(const std::string& name, double lon, double lat, double half)
{
    return {{{{lon - half, lat - half}, {lon - half, lat + half}, {lon + half, lat + half}, {lon + half, lat - half},
              {lon - half, lat - half}}},
            name};
}

// A sphere of the radius (pixels) about a window point, seen from the body frame's +x axis: +y
// to the right, +z up.
class TFakeSphere : public TSurfaceBody {
public:
    static constexpr double kRadiusAU = 1.0e-5;
    TFakeSphere(double pixels, FPoint centre) : mPixels(pixels), mCentre(centre) {}

    FPoint Expected(double lonDegrees, double latDegrees) const
    {
        const TCartesian v(TPolar(lonDegrees * kDegree, latDegrees * kDegree, 1.0));
        return FPoint{float(mCentre.v - mPixels * v.z), float(mCentre.h + mPixels * v.y)};
    }

    double GetSurfaceRadius() override { return kRadiusAU; }
    double GetSurfaceFlattening() const override { return 0.0; }
    int32_t GetSurfaceIdentifier() const override { return 5; }
    void PrepareShading() override {}
    bool GetSurfaceWindowCentre(FPoint& outCentre) override
    {
        outCentre = mCentre;
        return true;
    }
    uint8_t ProjectSurfacePoint(const TCartesian& point, FPoint& outPoint) override
    {
        const double scale = mPixels / kRadiusAU;
        outPoint = FPoint{float(mCentre.v - point.z * scale), float(mCentre.h + point.y * scale)};
        return point.x >= 0.0 ? kSurfaceFacing : kSurfaceFarSide;
    }
    void MakeWindowPoint(const TCartesian&, const FRect&, TSurfaceVertex&) override {}
    bool WindowPointToSurface(const FPoint&, TCartesian&, bool) override { return false; }
    void MoveToLimb(TCartesian&) override {}
    void ApplyFlattening(TCartesian&) override {}
    bool IsObserverBody() override { return false; }
    bool GetObserverSurfaceDirection(TCartesian&) override { return false; }
    void GetSurfaceViewMatrix(TMatrix&) override {}
    void GetSurfaceLightDirection(TCartesian&) override {}
    double GetObserverHeight() override { return 0.0; }
    double GetHorizonDistance(double) override { return 0.0; }
    void GetSurfacePlaces(std::vector<TSurfacePlace>&, bool) override {}
    void SetDrawMode(TOpenGLDrawer*, bool) override {}
    void DrawDiscShape(bool, int32_t, const TGLColour&) override {}
    TRenderScene* GetSurfaceScene() override { return nullptr; }
    bool IsSceneDrawing() override { return true; }

private:
    double mPixels;
    FPoint mCentre;
};

} // namespace outlinetest
