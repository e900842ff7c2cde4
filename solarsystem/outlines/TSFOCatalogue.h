#pragma once
// The outlines of named surface features of one body (craters, mountains, plains), read from
// shapefiles with their attribute tables: "Surface Feature Outlines/<body>/<set>/<set>.shp|.shx|
// .dbf" in the data folder. A set is recorded by the scan and read the first time it is needed;
// its features are unit vectors in the body's own frame, largest first. The drawing joins the
// near-side vertices of the shown features over the body's disc.
//
// Shapefiles are outside input: set folders are plain names whose files are no links, sets past
// the caps below load the records before the cap and stop with one log line, and vertices that
// are not finite or out of range break the line instead of being drawn.

#include "bodies/planets/BodyServices.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TSurfaceBody;

struct TSFOFeature {
    std::vector<std::vector<TCartesian>> parts;
    std::string name;
    TCartesian centre;
    bool shown = false;
    // Radians: the great-circle distance across the record's box; 0 for points.
    double extent = 0.0;

    static bool ExtentGreater(const TSFOFeature& a, const TSFOFeature& b) { return a.extent > b.extent; }
};

struct TSFOSet {
    int32_t shapeType = 0;
    // 1 lines and areas, 2 points, 0 anything else (drawn as nothing).
    int32_t shapeKind = 0;
    bool loaded = false;
    // The shapefile's path without its extension.
    std::string path;
    std::vector<TSFOFeature> features;
};

// The kind of a shapefile's shape type.
int32_t ShapeKindOf(int32_t shapeType);
// The extent (radians) and centre of a record's box in degrees.
double BoxExtent(double xMin, double yMin, double xMax, double yMax, TCartesian& outCentre);

class TSFOCatalogue : public std::map<std::string, TSFOSet> {
public:
    static constexpr int32_t kMaxRecords = 200000;
    static constexpr int64_t kMaxSetVertices = 10000000;
    static constexpr int32_t kMaxRecordVertices = 1000000;
    static constexpr int32_t kMaxRecordParts = 100000;
    // Line and area features at most this many pixels across are not drawn, nor smaller ones.
    static constexpr double kMinFeaturePixels = 10.0;

    // Records the sets of the body's folder inside the outline folder (a native path); a
    // missing folder records nothing.
    void ScanFolder(const std::string& outlineFolder, const std::string& bodyName);
    // The program's outline folder in the data folder.
    void ScanFolder(const std::string& bodyName);

    bool LoadSet(const std::string& setName);
    // Reads the set's features once; true when it holds at least one.
    bool LoadFeatures(iterator set);
    std::vector<std::string> GetSetNames() const;
    // The set when it is loaded and holds features; never loads.
    TSFOSet* GetLoadedSet(const std::string& setName);
    TSFOFeature* FindFeature(const std::string& setName, const std::string& featureName);

    // Draws the shown features over the body of the apparent radius (pixels) in the colour, in
    // window coordinates with the current OpenGL state; every set is loaded first. The
    // feature lines' window points go to the recorder when one is given (tests).
    void DrawOutlines(TSurfaceBody& body, double pixelRadius, const RGBColor& colour,
                      std::vector<std::vector<FPoint>>* recorder = nullptr);
};

// The catalogue of a body by name, made on first use; one per body for the program's life.
TSFOCatalogue& SurfaceOutlineCatalogue(const std::string& bodyName);
// The body description's outline loader: scans the body's sets into its catalogue and lists
// the set names in the body's map.
void LoadSurfaceOutlineSets(TSurfaceOutlineMap& outlines, const std::string& bodyName);
// The body drawing's outline hook: draws the body's shown outlines in the colour.
void DrawBodySurfaceOutlines(TDynamicPlanet& body, const RGBColor& colour);
