#pragma once
// Graphics importers: image files (PNG, JPEG, BMP, GIF, TIFF, TGA, ...) read by size without
// decoding and drawn, scaled, into an off-screen world; and an image writer for tools and tests.
// Drawn pixels are premultiplied by alpha (the image composed over black, alpha kept) and copy
// over what the world held.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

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

// ---- Pictures through the importers ----
constexpr OSType kQTFileTypePicture = FourCC("PICT");
// The importer's image as a new picture: an image file composed over white into a 'raw '
// picture, a 'PICT' file's or block's picture as it is. cantFindHandler without data.
OSErr GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* outPicture);
// Gives a 'PICT' importer (OpenADefaultComponent 'grip' 'PICT') the bytes of a picture file in
// memory (512 bytes, then a picture); paramErr for bytes that are not one.
OSErr GraphicsImportSetDataHandle(GraphicsImportComponent importer, Handle data);
// Saves the importer's image as a 'PICT' file (a 'raw ' picture is written with a 'PNGf'
// payload, a 'JPEG' one kept). The script code is not used.
OSErr GraphicsImportSaveAsPicture(GraphicsImportComponent importer, const FSSpec* file,
                                  int16_t scriptTag);
// The export-image dialog: the user picks the format (PNG, JPEG, TIFF, BMP or PICT; JPEG at 768)
// and the file, and the importer's image is written there. The arguments may all be null.
// userCanceledErr when the user cancels (and, without a hook, whenever no display is there).
OSErr GraphicsImportDoExportImageFileDialog(GraphicsImportComponent importer,
                                            const FSSpec* defaultFile, const uint8_t* prompt,
                                            void* filter, OSType* outExportedType,
                                            FSSpec* outExportedSpec, int16_t* outScriptTag);
constexpr OSErr userCanceledErr = -128;

// The dialog's answer for tests and headless runs: true with the path and one of the file types
// 'PNGf', 'JPEG', 'TIFF', 'BMPf', 'PICT', or false for cancel. Null removes it.
using ExportImageDialogHook = bool (*)(std::string& outPath, OSType& outFileType);
void SetExportImageDialogHook(ExportImageDialogHook hook);

// ---- Graphics exporters ('grex') ----
// OpenADefaultComponent('grex', type) gives an exporter for 'JPEG', 'PNGf', 'TIFF' (LZW) and
// 'BMPf' (24-bit); cantFindHandler for every other type.
constexpr OSType GraphicsExporterComponentType = FourCC("grex");
constexpr OSType kQTFileTypePNG = FourCC("PNGf");
constexpr OSType kQTFileTypeTIFF = FourCC("TIFF");
constexpr OSType kQTFileTypeBMP = FourCC("BMPf");
// paramErr for a picture that fails its checks.
OSErr GraphicsExportSetInputPicture(ComponentInstance exporter, PicHandle picture);
OSErr GraphicsExportSetCompressionQuality(ComponentInstance exporter, CodecQ quality);
// With it set, a 'JPEG' exporter writes a 'JPEG' picture's payload as it is.
OSErr GraphicsExportSetDontRecompress(ComponentInstance exporter, bool dontRecompress);
OSErr GraphicsExportSetOutputFile(ComponentInstance exporter, const FSSpec* file);
// The exported file's bytes replace the block's content.
OSErr GraphicsExportSetOutputHandle(ComponentInstance exporter, Handle output);
// Writes the file (through a temporary beside it, renamed over the destination only when all of
// it was written) or fills the block. paramErr without input or output, codecBadDataErr for a
// picture that does not decode, ioErr for a write that fails. outSize may be null.
OSErr GraphicsExportDoExport(ComponentInstance exporter, uint32_t* outSize);

// The JPEG writer's quality (0..100) for a quality of the media layer's scale (0..1024): through
// 0 -> 25, 256 -> 50, 512 -> 75, 768 -> 90, 1023 -> 100, linear between, truncated; 1024 and
// above give 100.
int JPEGQualityForCodecQuality(CodecQ quality);

// Encodes top-down 0xXXRRGGBB pixels (no padding) as a file of the type ('JPEG', 'PNGf', 'TIFF',
// 'BMPf'); false when the type has no writer or encoding fails.
bool EncodeImageFile(const uint32_t* pixels, int32_t width, int32_t height, OSType fileType,
                     CodecQ quality, std::vector<uint8_t>& outBytes);
// Writes bytes to a file through a temporary beside it that is renamed over the destination only
// when every byte was written; ioErr (and the destination as it was, no temporary left) else.
OSErr WriteFileSafely(const std::string& path, const void* bytes, size_t count);
// For tests: the next writes fail after that many bytes (below 0: never).
void SetFileWriteFailureAfter(int64_t byteCount);
