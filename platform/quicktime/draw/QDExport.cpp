// Graphics exporters over Qt's image writers, the importers' picture-file road and the
// export-image dialog. Every file is written to a temporary beside it and renamed.
#include "platform/quicktime/draw/QDImport.h"
#include "platform/quicktime/draw/QDComponent.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinDialogs.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

int64_t sFailAfterBytes = -1;
ExportImageDialogHook sExportDialogHook = nullptr;

// Without a hook the user chooses the file in the save dialog, and the format by its filter.
bool AskWithSaveDialog(std::string& outPath, OSType& outFileType)
{
    static const char kFilter[] = "PNG image\0*.png\0JPEG image\0*.jpg;*.jpeg\0"
                                  "TIFF image\0*.tif;*.tiff\0BMP image\0*.bmp\0"
                                  "Picture\0*.pct;*.pict\0";
    static const OSType kTypes[] = {kQTFileTypePNG, kQTFileTypeJPEG, kQTFileTypeTIFF,
                                    kQTFileTypeBMP, kQTFileTypePicture};
    char path[4096] = "";
    OPENFILENAMEA record{};
    record.lStructSize = sizeof record;
    record.lpstrFilter = kFilter;
    record.nFilterIndex = 1;
    record.lpstrFile = path;
    record.nMaxFile = sizeof path;
    record.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    record.lpstrDefExt = "png";
    if (!GetSaveFileNameA(&record))
        return false;
    const DWORD index = record.nFilterIndex >= 1 && record.nFilterIndex <= 5 ? record.nFilterIndex : 1;
    outPath = path;
    outFileType = kTypes[index - 1];
    return true;
}

bool PathOfSpec(const FSSpec* file, std::string& outPath)
{
    if (file == nullptr)
        return false;
    char buffer[1024];
    if (FSSpecToNativePathName(file, buffer, int32_t(sizeof buffer), kFSSpecFullPath) != noErr)
        return false;
    outPath = buffer;
    return !outPath.empty() && outPath.back() != '/';
}

// The picture's file bytes for the picture-file road: 'raw ' payloads become 'PNGf'.
bool PictureFileBytes(const uint8_t* picture, size_t count, std::vector<uint8_t>& outBytes)
{
    Rect frame;
    OSType kind = 0;
    if (CheckPictureBytes(picture, count, &frame, &kind) != noErr)
        return false;
    outBytes.assign(size_t(kPictureFileHeaderBytes), 0);
    if (kind != kPictureKindRaw) {
        outBytes.insert(outBytes.end(), picture, picture + count);
        return true;
    }
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> png;
    if (!DecodePictureBytes(picture, count, width, height, pixels) ||
        !EncodeImageFile(pixels.data(), width, height, kQTFileTypePNG, 0, png))
        return false;
    const size_t total = size_t(kPictureHeaderBytes) + png.size();
    const uint8_t header[kPictureHeaderBytes] = {
        uint8_t(total >> 8), uint8_t(total), picture[2], picture[3], picture[4], picture[5],
        picture[6], picture[7], picture[8], picture[9], 'P', 'N', 'G', 'f'};
    outBytes.insert(outBytes.end(), header, header + kPictureHeaderBytes);
    outBytes.insert(outBytes.end(), png.begin(), png.end());
    return true;
}

// Encodes a picture's bytes as a file of the type.
OSErr ExportPictureBytes(const std::vector<uint8_t>& picture, OSType fileType, CodecQ quality,
                         bool dontRecompress, std::vector<uint8_t>& outBytes)
{
    OSType kind = 0;
    if (CheckPictureBytes(picture.data(), picture.size(), nullptr, &kind) != noErr)
        return paramErr;
    if (fileType == kQTFileTypeJPEG && kind == kPictureKindJPEG && dontRecompress) {
        outBytes.assign(picture.begin() + kPictureHeaderBytes, picture.end());
        return noErr;
    }
    if (fileType == kQTFileTypePicture)
        return PictureFileBytes(picture.data(), picture.size(), outBytes) ? noErr : codecBadDataErr;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!DecodePictureBytes(picture.data(), picture.size(), width, height, pixels))
        return codecBadDataErr;
    return EncodeImageFile(pixels.data(), width, height, fileType, quality, outBytes)
               ? noErr
               : codecBadDataErr;
}

} // namespace

int JPEGQualityForCodecQuality(CodecQ quality)
{
    static const int kPoints[][2] = {{0, 25}, {256, 50}, {512, 75}, {768, 90}, {1023, 100}};
    if (quality >= 1023)
        return 100;
    for (int i = 0; i + 1 < 5; ++i) {
        const int q0 = kPoints[i][0], q1 = kPoints[i + 1][0];
        if (int(quality) >= q0 && int(quality) < q1)
            return kPoints[i][1] + (int(quality) - q0) * (kPoints[i + 1][1] - kPoints[i][1]) / (q1 - q0);
    }
    return 100;
}

bool EncodeImageFile(const uint32_t* pixels, int32_t width, int32_t height, OSType fileType,
                     CodecQ quality, std::vector<uint8_t>& outBytes)
{
    outBytes.clear();
    if (pixels == nullptr || width < 1 || height < 1 || int64_t(width) * height > kMaxPicturePixels)
        return false;
    const char* format = nullptr;
    switch (fileType) {
    case kQTFileTypeJPEG: format = "jpeg"; break;
    case kQTFileTypePNG: format = "png"; break;
    case kQTFileTypeTIFF: format = "tiff"; break;
    case kQTFileTypeBMP: format = "bmp"; break;
    default: return false;
    }
    // The pixels as they are, viewed as opaque 32-bit rows; then 24-bit for the writers. The
    // JPEG writer takes the red, green and blue of each 32-bit pixel row by row itself, the same
    // samples, without a converted copy of the whole image.
    QImage image(reinterpret_cast<const uchar*>(pixels), width, height, int(width) * 4,
                 QImage::Format_RGB32);
    QImage rgb = fileType == kQTFileTypeJPEG ? image : image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (fileType == kQTFileTypeJPEG)
        writer.setQuality(JPEGQualityForCodecQuality(quality));
    if (fileType == kQTFileTypeTIFF)
        writer.setCompression(1); // LZW
    if (!writer.write(rgb))
        return false;
    outBytes.assign(bytes.begin(), bytes.end());
    return !outBytes.empty();
}

void SetFileWriteFailureAfter(int64_t byteCount) { sFailAfterBytes = byteCount; }

OSErr WriteFileSafely(const std::string& path, const void* bytes, size_t count)
{
    namespace fs = std::filesystem;
    if (path.empty() || (bytes == nullptr && count > 0))
        return paramErr;
    std::random_device random;
    const std::string temporary =
        path + ".tmp" + std::to_string(random() % 1000000u);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return ioErr;
        size_t allowed = count;
        if (sFailAfterBytes >= 0 && uint64_t(sFailAfterBytes) < count)
            allowed = size_t(sFailAfterBytes);
        out.write(static_cast<const char*>(bytes), std::streamsize(allowed));
        out.flush();
        written = bool(out) && allowed == count;
    }
    std::error_code ec;
    if (!written) {
        fs::remove(temporary, ec);
        return ioErr;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return ioErr;
    }
    return noErr;
}

OSErr GraphicsExportSetInputPicture(ComponentInstance exporter, PicHandle picture)
{
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    if (CheckPicture(picture, nullptr, nullptr) != noErr)
        return paramErr;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*picture);
    exporter->input.assign(bytes, bytes + GetHandleSize(picture));
    exporter->hasInput = true;
    return noErr;
}

OSErr GraphicsExportSetCompressionQuality(ComponentInstance exporter, CodecQ quality)
{
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    exporter->quality = quality;
    return noErr;
}

OSErr GraphicsExportSetDontRecompress(ComponentInstance exporter, bool dontRecompress)
{
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    exporter->dontRecompress = dontRecompress;
    return noErr;
}

OSErr GraphicsExportSetOutputFile(ComponentInstance exporter, const FSSpec* file)
{
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    std::string path;
    if (!PathOfSpec(file, path))
        return paramErr;
    exporter->outputPath = path;
    exporter->outputHandle = nullptr;
    return noErr;
}

OSErr GraphicsExportSetOutputHandle(ComponentInstance exporter, Handle output)
{
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    if (output == nullptr)
        return paramErr;
    exporter->outputHandle = output;
    exporter->outputPath.clear();
    return noErr;
}

OSErr GraphicsExportDoExport(ComponentInstance exporter, uint32_t* outSize)
{
    if (outSize != nullptr)
        *outSize = 0;
    if (exporter == nullptr || !exporter->exporter)
        return badComponentInstance;
    if (!exporter->hasInput || (exporter->outputPath.empty() && exporter->outputHandle == nullptr))
        return paramErr;
    std::vector<uint8_t> bytes;
    if (const OSErr result = ExportPictureBytes(exporter->input, exporter->fileType,
                                                exporter->quality, exporter->dontRecompress, bytes);
        result != noErr)
        return result;
    if (exporter->outputHandle != nullptr) {
        SetHandleSize(exporter->outputHandle, Size(bytes.size()));
        if (MemError() != noErr || GetHandleSize(exporter->outputHandle) != Size(bytes.size()))
            return memFullErr;
        std::memcpy(*exporter->outputHandle, bytes.data(), bytes.size());
    } else if (const OSErr result = WriteFileSafely(exporter->outputPath, bytes.data(), bytes.size());
               result != noErr) {
        return result;
    }
    if (outSize != nullptr)
        *outSize = uint32_t(bytes.size());
    return noErr;
}

OSErr GraphicsImportSaveAsPicture(GraphicsImportComponent importer, const FSSpec* file, int16_t)
{
    if (importer == nullptr || importer->exporter)
        return badComponentInstance;
    std::string path;
    if (!PathOfSpec(file, path))
        return paramErr;
    PicHandle picture = nullptr;
    if (const OSErr result = GraphicsImportGetAsPicture(importer, &picture); result != noErr)
        return result;
    std::vector<uint8_t> bytes;
    const bool made = PictureFileBytes(reinterpret_cast<const uint8_t*>(*picture),
                                       size_t(GetHandleSize(picture)), bytes);
    DisposeHandle(picture);
    if (!made)
        return codecBadDataErr;
    return WriteFileSafely(path, bytes.data(), bytes.size());
}

void SetExportImageDialogHook(ExportImageDialogHook hook) { sExportDialogHook = hook; }

OSErr GraphicsImportDoExportImageFileDialog(GraphicsImportComponent importer, const FSSpec*,
                                            const uint8_t*, void*, OSType* outExportedType,
                                            FSSpec*, int16_t* outScriptTag)
{
    if (outExportedType != nullptr)
        *outExportedType = 0;
    if (outScriptTag != nullptr)
        *outScriptTag = 0;
    if (importer == nullptr || importer->exporter)
        return badComponentInstance;
    std::string path;
    OSType fileType = 0;
    const bool chosen = sExportDialogHook != nullptr ? sExportDialogHook(path, fileType)
                                                     : AskWithSaveDialog(path, fileType);
    if (!chosen || path.empty())
        return userCanceledErr;
    PicHandle picture = nullptr;
    if (const OSErr result = GraphicsImportGetAsPicture(importer, &picture); result != noErr)
        return result;
    std::vector<uint8_t> input(reinterpret_cast<const uint8_t*>(*picture),
                               reinterpret_cast<const uint8_t*>(*picture) + GetHandleSize(picture));
    DisposeHandle(picture);
    std::vector<uint8_t> bytes;
    if (const OSErr result = ExportPictureBytes(input, fileType, codecHighQuality, false, bytes);
        result != noErr)
        return result;
    if (const OSErr result = WriteFileSafely(path, bytes.data(), bytes.size()); result != noErr)
        return result;
    if (outExportedType != nullptr)
        *outExportedType = fileType;
    return noErr;
}
