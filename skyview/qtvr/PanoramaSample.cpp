#include "skyview/qtvr/PanoramaSample.h"

#include "skyview/qtvr/QTVRBytes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr OSType kPanoramaSampleAtomType = FourCC("pdat");
constexpr OSType kPreviewReferenceAtomType = FourCC("tref");
constexpr OSType kCubicViewAtomType = FourCC("cuvw");
constexpr OSType kCubeFaceAtomType = FourCC("cufa");
constexpr OSType kImageTrackReference = FourCC("imgt");
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
constexpr float kWidestCubeTiltSpan = 170.1f;
constexpr float kWidestCubeField = 120.0f;
constexpr double kNegligible = 1e-8;

struct Face {
    float x, y, z, angle;
};
// Front, right, back, left, top, bottom: the order of the face images too.
constexpr Face kFaces[6] = {
    {0, 1, 0, 0}, {0, 1, 0, -90}, {0, 1, 0, -180}, {0, 1, 0, -270}, {1, 0, 0, 90}, {1, 0, 0, -90},
};

bool IsCylinder(int32_t kind) { return kind == kVerticalCylinder || kind == kHorizontalCylinder; }

float Degrees(double radians) { return float(radians * kDegreesPerRadian); }

} // namespace

void InitPanoramaTrackInfo(PanoramaTrackInfo& info, int32_t kind)
{
    info = PanoramaTrackInfo{};
    info.kind = kind;
}

float FieldOfViewForPixels(float radius, int32_t pixels)
{
    return float(2.0 * std::atan((double(pixels - 1) * 0.5) / double(radius)));
}

float ScaledFieldOfViewForPixels(float radius, int32_t pixels, float factor)
{
    return FieldOfViewForPixels(radius * factor, pixels);
}

void CompleteViewLimits(PanoramaMovieSpec& spec, const PanoramaTrackInfo& info)
{
    if (spec.duration < 1)
        spec.duration = kDefaultPanoramaDuration;
    if (spec.minPan == spec.maxPan) {
        spec.minPan = 0.0f;
        spec.maxPan = 360.0f;
        spec.panWraps = 1;
    }
    if (IsCylinder(info.kind)) {
        const bool horizontal = info.kind == kHorizontalCylinder;
        const int32_t across = info.imageTileWidth * spec.tilesAcross;
        const int32_t down = info.imageTileHeight * spec.tilesDown;
        int32_t panPixels = horizontal ? across : down;
        const int32_t tiltPixels = horizontal ? down : across;
        if (spec.panWraps == 0)
            panPixels -= 1;
        double radius = double(panPixels) / double(spec.maxPan - spec.minPan) * kDegreesPerRadian;
        if (spec.minTilt == spec.maxTilt) {
            spec.maxTilt = Degrees(std::atan(double(tiltPixels - 1) / (2.0 * radius)));
            spec.minTilt = -spec.maxTilt;
        } else {
            radius = double(tiltPixels - 1) /
                     (std::tan(spec.maxTilt / kDegreesPerRadian) - std::tan(spec.minTilt / kDegreesPerRadian));
        }
        const float span = spec.maxTilt - spec.minTilt;
        if (spec.maxFieldOfView <= 0.0f || spec.maxFieldOfView > span)
            spec.maxFieldOfView = span;
        if (spec.minFieldOfView <= 0.0f)
            spec.minFieldOfView = Degrees(FieldOfViewForPixels(float(2.0 * radius), spec.windowHeight));
        if (spec.minFieldOfView > spec.maxFieldOfView)
            spec.minFieldOfView = spec.maxFieldOfView;
        if (spec.defaultFieldOfView == 0.0f)
            spec.defaultFieldOfView = Degrees(FieldOfViewForPixels(float(radius), spec.windowHeight));
        if (spec.defaultFieldOfView > spec.maxFieldOfView)
            spec.defaultFieldOfView = spec.maxFieldOfView;
    } else {
        if (spec.minTilt == spec.maxTilt) {
            spec.minTilt = -90.0f;
            spec.maxTilt = 90.0f;
        }
        const float faceRadius = float(double(info.imageTileHeight * spec.tilesDown - 1) * 0.5);
        const float span = std::min(spec.maxTilt - spec.minTilt, kWidestCubeTiltSpan);
        if (spec.maxFieldOfView > 0.0f)
            spec.maxFieldOfView = std::min(spec.maxFieldOfView, span);
        else
            spec.maxFieldOfView = std::min(span, kWidestCubeField);
        if (spec.minFieldOfView <= 0.0f)
            spec.minFieldOfView = Degrees(FieldOfViewForPixels(2.0f * faceRadius, spec.windowHeight));
        if (spec.minFieldOfView > spec.maxFieldOfView)
            spec.minFieldOfView = spec.maxFieldOfView;
        if (spec.defaultFieldOfView <= 0.0f)
            spec.defaultFieldOfView = Degrees(FieldOfViewForPixels(faceRadius, spec.windowHeight));
        if (spec.defaultFieldOfView > spec.maxFieldOfView)
            spec.defaultFieldOfView = spec.maxFieldOfView;
    }
    if (spec.defaultFieldOfView < spec.minFieldOfView)
        spec.defaultFieldOfView = spec.minFieldOfView;
}

std::vector<uint8_t> FillPanoramaSampleRecord(const PanoramaMovieSpec& spec, const PanoramaTrackInfo& info)
{
    const bool cube = !IsCylinder(info.kind);
    const int32_t faces = cube ? 4 : 1;
    TBigEndianRecord record;
    record.Version2().S32(info.imageReferenceIndex).S32(info.hotSpotReferenceIndex);
    record.Float(spec.minPan).Float(spec.maxPan);
    record.Float(cube ? std::max(spec.minTilt, -45.0f) : spec.minTilt);
    record.Float(cube ? std::min(spec.maxTilt, 45.0f) : spec.maxTilt);
    record.Float(spec.minFieldOfView);
    record.Float(cube ? std::min(spec.maxFieldOfView, 90.0f) : spec.maxFieldOfView);
    record.Float(spec.defaultPan).Float(spec.defaultTilt).Float(spec.defaultFieldOfView);
    // Sizes are 32-bit, frame counts 16-bit.
    record.S32(info.imageTileWidth * spec.tilesAcross * faces).S32(info.imageTileHeight * spec.tilesDown);
    record.U16(uint32_t(spec.tilesAcross * faces)).U16(uint32_t(spec.tilesDown));
    record.S32(info.hotSpotTileWidth * spec.tilesAcross * faces).S32(info.hotSpotTileHeight * spec.tilesDown);
    record.U16(uint32_t(spec.tilesAcross * faces)).U16(uint32_t(spec.tilesDown));
    const bool flagged = info.kind != kVerticalCylinder;
    record.U32(flagged ? 1 : 0);
    record.Type(info.kind == kHorizontalCylinder ? FourCC("hcyl")
                : info.kind == kVerticalCylinder ? FourCC("vcyl")
                                                 : FourCC("cube"));
    record.U32(0);
    return record.Get();
}

std::vector<uint8_t> FillCubicViewRecord(const PanoramaMovieSpec& spec)
{
    TBigEndianRecord record;
    record.Float(spec.minPan).Float(spec.maxPan).Float(spec.minTilt).Float(spec.maxTilt);
    record.Float(spec.minFieldOfView).Float(spec.maxFieldOfView);
    record.Float(spec.defaultPan).Float(spec.defaultTilt).Float(spec.defaultFieldOfView);
    return record.Get();
}

std::vector<float> ComputeCubeFaceRecord(float axisX, float axisY, float axisZ, float angleDegrees,
                                         int32_t tilesAcross, int32_t tilesDown, int32_t column, int32_t row)
{
    const double half = double(angleDegrees) * kPi / 360.0;
    double sine = std::sin(half);
    double cosine = std::cos(half);
    if (std::fabs(sine) < kNegligible)
        sine = 0.0;
    if (std::fabs(cosine) < kNegligible)
        cosine = 0.0;
    const double scale = std::sqrt(double(tilesDown));
    const double length = std::sqrt(double(axisX) * axisX + double(axisY) * axisY + double(axisZ) * axisZ);
    auto part = [&](float axis) { return length > 0.0 ? float(axis / length * sine * scale) : 0.0f; };
    const float across = float(double(2 * column - tilesAcross + 1) * tilesDown / tilesAcross);
    const float down = float(-(2 * row - tilesDown + 1));
    return {float(cosine * scale), part(axisX), part(axisY), part(axisZ), across, down, 1.0f, 0.0f};
}

std::vector<uint8_t> FillCubeFaceTable(const PanoramaMovieSpec& spec)
{
    TBigEndianRecord table;
    for (const Face& face : kFaces)
        for (int32_t row = 0; row < spec.tilesDown; ++row)
            for (int32_t column = 0; column < spec.tilesAcross; ++column)
                for (float value : ComputeCubeFaceRecord(face.x, face.y, face.z, face.angle, spec.tilesAcross,
                                                         spec.tilesDown, column, row))
                    table.Float(value);
    return table.Get();
}

int32_t BuildPanoramaSample(const PanoramaMovieSpec& spec, const PanoramaTrackInfo& info,
                            QTAtomContainer& outSample)
{
    outSample = nullptr;
    if (spec.tilesAcross < 1 || spec.tilesDown < 1)
        return paramErr;
    QTAtomContainer sample = nullptr;
    if (OSErr result = QTNewAtomContainer(&sample))
        return result;
    auto insert = [sample](OSType type, const std::vector<uint8_t>& bytes) {
        return QTInsertChild(sample, kParentAtomIsContainer, type, 1, 1, int32_t(bytes.size()), bytes.data(),
                             nullptr);
    };
    OSErr result = insert(kPanoramaSampleAtomType, FillPanoramaSampleRecord(spec, info));
    if (result == noErr && info.previewReferenceIndex != 0) {
        TBigEndianRecord reference;
        reference.Type(kImageTrackReference).U16(0x8000).S32(info.previewReferenceIndex);
        result = insert(kPreviewReferenceAtomType, reference.Get());
    }
    if (result == noErr && !IsCylinder(info.kind)) {
        result = insert(kCubicViewAtomType, FillCubicViewRecord(spec));
        if (result == noErr)
            result = insert(kCubeFaceAtomType, FillCubeFaceTable(spec));
    }
    if (result != noErr) {
        QTDisposeAtomContainer(sample);
        return result;
    }
    outSample = sample;
    return noErr;
}
