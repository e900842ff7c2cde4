#pragma once
// The record behind a component instance of the media layer: a graphics importer (of a file, of
// JPEG data, or of a picture file's bytes) or a graphics exporter of one file type.

#include "platform/quicktime/draw/QDImport.h"

#include <string>
#include <vector>

struct GraphicsImporter {
    // Importers
    std::string path;
    bool forceJPEG = false;
    MatrixRecord matrix{};
    bool useBounds = false;
    Rect bounds{0, 0, 0, 0};
    CGrafPtr port = nullptr;
    CodecQ quality = codecNormalQuality;
    // A 'PICT' importer's data: the picture file's bytes (the file, or a memory block given).
    bool pictureData = false;
    std::vector<uint8_t> data;
    // Exporters
    bool exporter = false;
    OSType fileType = 0;
    std::vector<uint8_t> input; // the input picture's bytes
    bool hasInput = false;
    bool dontRecompress = false;
    std::string outputPath;
    Handle outputHandle = nullptr;
};
