#pragma once
// Graphics importers: image files (PNG, JPEG, BMP, GIF, TIFF, TGA, ...) read by size without
// decoding and drawn, scaled, into an off-screen world; and an image writer for tools and tests.
// Drawn pixels are premultiplied by alpha (the image composed over black, alpha kept) and copy
// over what the world held.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdint>

using Fixed = int32_t; // 16.16
constexpr Fixed fixed1 = 0x00010000;

// Result codes of the importers (with fnfErr for a missing file and memFullErr for an image above
// 32767 pixels a side or 2^28 pixels, or memory that cannot be had).
constexpr OSErr cantFindHandler = -2048; // no codec reads the file
constexpr OSErr codecBadDataErr = -8969; // the file does not decode
constexpr OSErr badComponentInstance = -2147; // not an open importer (as an OSErr)

constexpr OSType GraphicsImporterComponentType = FourCC("grip");
constexpr OSType kQTFileTypeJPEG = FourCC("JPEG");

// Quality: from codecHighQuality on, scaling is smooth.
using CodecQ = uint32_t;
constexpr CodecQ codecLowQuality = 0x100;
constexpr CodecQ codecNormalQuality = 0x200;
constexpr CodecQ codecHighQuality = 0x300;
constexpr CodecQ codecMaxQuality = 0x3FF;
constexpr CodecQ codecLosslessQuality = 0x400;

struct MatrixRecord {
    Fixed matrix[3][3]; // [row][column]; x' = x * m[0][0] + y * m[1][0] + m[2][0]
};
void SetIdentityMatrix(MatrixRecord* matrix);
// Scales about the point (aboutX, aboutY).
void ScaleMatrix(MatrixRecord* matrix, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY);

struct GraphicsImporter;
using ComponentInstance = GraphicsImporter*;
using GraphicsImportComponent = ComponentInstance;

// An importer chosen by the file's content, then by its name's extension. fnfErr for a missing
// file, cantFindHandler when no codec reads it; *out is then null.
OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* out);
// An importer of one format, with no file yet ('grip' with 'JPEG' is the only one: the JPEG
// decoder, whatever the file's content). cantFindHandler for other types.
OSErr OpenADefaultComponent(OSType type, OSType subType, ComponentInstance* out);
// fnfErr for a missing file (the importer then has none).
OSErr GraphicsImportSetDataFile(GraphicsImportComponent importer, const FSSpec* file);
// The image's size as (0, 0, height, width), read from its header only.
OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* outBounds);
// The drawing's place: the natural bounds through the matrix, or, after SetBoundsRect, that
// rectangle (the later call wins).
OSErr GraphicsImportSetMatrix(GraphicsImportComponent importer, const MatrixRecord* matrix);
OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds);
OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port, GDHandle device);
OSErr GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ quality);
// Decodes and draws into the world (cut to its bounds). paramErr without a world.
OSErr GraphicsImportDraw(GraphicsImportComponent importer);
OSErr CloseComponent(ComponentInstance importer);

// Writes 0xAARRGGBB pixels (not premultiplied, rows `rowBytes` apart) as an image file whose
// kind follows the path's extension (".png", ".bmp", ".jpg", ".tif", ...). ioErr when it cannot
// be written, paramErr for bad arguments.
OSErr WriteImageFile(const char* path, const uint32_t* pixels, int32_t width, int32_t height,
                     int32_t rowBytes);
