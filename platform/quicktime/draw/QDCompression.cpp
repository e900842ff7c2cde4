// The image-compression component over the program's own codecs.
#include "platform/quicktime/draw/QDCompression.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

struct StandardCompression {
    SCSpatialSettings spatial{kCodecPhotoJPEG, 0, 0, codecHighQuality};
    SCTemporalSettings temporal{codecHighQuality, 30 << 16, 0};
    PicHandle testImage = nullptr; // not owned
    bool inSequence = false;
    Rect sequenceRect{0, 0, 0, 0};
    ImageDescription description{};
    ImageDescription* descriptionPtr = &description;
    Handle frame = nullptr; // owned
};

namespace {

CompressionDialogHook sDialogHook = nullptr;

bool KnownCodec(OSType codec) { return codec == kCodecPhotoJPEG || codec == kCodecPNG || codec == kCodecRaw; }

bool SpatialInRange(const SCSpatialSettings& s)
{
    return KnownCodec(s.codecType) && (s.depth == 0 || s.depth == 16 || s.depth == 24 || s.depth == 32) &&
           s.spatialQuality <= codecLosslessQuality;
}

bool TemporalInRange(const SCTemporalSettings& t)
{
    return t.temporalQuality <= codecLosslessQuality && t.frameRate > 0 && t.frameRate <= (240 << 16) &&
           t.keyFrameRate >= 0 && t.keyFrameRate <= 10000;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint32_t Get(const uint8_t*& in, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | *in++;
    return v;
}

bool InsideMap(const PixMap* map, const Rect* rect)
{
    return map != nullptr && rect != nullptr && map->baseAddr != nullptr && map->pixelSize == 32 &&
           rect->left < rect->right && rect->top < rect->bottom && rect->left >= map->bounds.left &&
           rect->top >= map->bounds.top && rect->right <= map->bounds.right &&
           rect->bottom <= map->bounds.bottom;
}

} // namespace

StandardCompression* OpenStandardCompression() { return new StandardCompression; }

void CloseStandardCompression(StandardCompression* component)
{
    if (component == nullptr)
        return;
    if (component->frame != nullptr)
        DisposeHandle(component->frame);
    delete component;
}

OSErr SCGetInfo(StandardCompression* c, OSType selector, void* outInfo)
{
    if (c == nullptr)
        return badComponentInstance;
    if (outInfo == nullptr)
        return paramErr;
    switch (selector) {
    case scSettingsStateType: {
        std::vector<uint8_t> state;
        Put(state, 1, 2);
        Put(state, c->spatial.codecType, 4);
        Put(state, c->spatial.codec, 4);
        Put(state, uint16_t(c->spatial.depth), 2);
        Put(state, c->spatial.spatialQuality, 4);
        Put(state, c->temporal.temporalQuality, 4);
        Put(state, uint32_t(c->temporal.frameRate), 4);
        Put(state, uint32_t(c->temporal.keyFrameRate), 4);
        Handle h = NewHandle(Size(state.size()));
        if (h == nullptr)
            return memFullErr;
        std::memcpy(*h, state.data(), state.size());
        *static_cast<Handle*>(outInfo) = h;
        return noErr;
    }
    case scSpatialSettingsType: *static_cast<SCSpatialSettings*>(outInfo) = c->spatial; return noErr;
    case scTemporalSettingsType: *static_cast<SCTemporalSettings*>(outInfo) = c->temporal; return noErr;
    default: return paramErr;
    }
}

OSErr SCSetInfo(StandardCompression* c, OSType selector, const void* info)
{
    if (c == nullptr)
        return badComponentInstance;
    if (info == nullptr)
        return paramErr;
    switch (selector) {
    case scSettingsStateType: {
        Handle h = *static_cast<const Handle*>(info);
        if (h == nullptr || *h == nullptr || GetHandleSize(h) != kCompressionStateBytes)
            return paramErr;
        const auto* in = reinterpret_cast<const uint8_t*>(*h);
        if (Get(in, 2) != 1)
            return paramErr;
        SCSpatialSettings spatial{};
        SCTemporalSettings temporal{};
        spatial.codecType = Get(in, 4);
        spatial.codec = Get(in, 4);
        spatial.depth = int16_t(Get(in, 2));
        spatial.spatialQuality = Get(in, 4);
        temporal.temporalQuality = Get(in, 4);
        temporal.frameRate = Fixed(Get(in, 4));
        temporal.keyFrameRate = int32_t(Get(in, 4));
        if (!SpatialInRange(spatial) || !TemporalInRange(temporal))
            return paramErr;
        c->spatial = spatial;
        c->temporal = temporal;
        return noErr;
    }
    case scSpatialSettingsType: {
        const auto& s = *static_cast<const SCSpatialSettings*>(info);
        if (!KnownCodec(s.codecType))
            return noCodecErr;
        if (!SpatialInRange(s))
            return paramErr;
        c->spatial = s;
        return noErr;
    }
    case scTemporalSettingsType: {
        const auto& t = *static_cast<const SCTemporalSettings*>(info);
        if (!TemporalInRange(t))
            return paramErr;
        c->temporal = t;
        return noErr;
    }
    default: return paramErr;
    }
}

OSErr SCDefaultPictHandleSettings(StandardCompression* c, PicHandle picture, int16_t)
{
    if (c == nullptr)
        return badComponentInstance;
    if (CheckPicture(picture, nullptr, nullptr) != noErr)
        return paramErr;
    c->spatial.depth = 32;
    return noErr;
}

OSErr SCSetTestImagePictHandle(StandardCompression* c, PicHandle picture, const Rect*, int16_t)
{
    if (c == nullptr)
        return badComponentInstance;
    c->testImage = picture;
    return noErr;
}

// Without a hook the user answers the layer's settings dialog: the codec, the spatial quality
// (0 to 1024 shown as 0 to 100) and the frame rate.
static bool AskWithSettingsDialog(SCSpatialSettings& ioSpatial, SCTemporalSettings& ioTemporal)
{
    static const OSType kCodecs[] = {kCodecPhotoJPEG, kCodecPNG, kCodecRaw};
    const std::vector<std::string> names{"Photo - JPEG", "PNG", "None"};
    win32::CompressionChoice choice;
    for (int i = 0; i < 3; ++i)
        if (kCodecs[i] == ioSpatial.codecType)
            choice.codecIndex = i;
    choice.quality = int(std::min<CodecQ>(ioSpatial.spatialQuality, codecLosslessQuality) * 100 /
                         codecLosslessQuality);
    choice.framesPerSecond = double(ioTemporal.frameRate) / 65536.0;
    if (!win32::AskCompressionSettings(names, choice))
        return false;
    ioSpatial.codecType = kCodecs[std::clamp(choice.codecIndex, 0, 2)];
    ioSpatial.spatialQuality = CodecQ(std::clamp(choice.quality, 0, 100)) * codecLosslessQuality / 100;
    ioTemporal.frameRate = Fixed(std::lround(std::clamp(choice.framesPerSecond, 1.0, 240.0) * 65536.0));
    return true;
}

OSErr SCRequestSequenceSettings(StandardCompression* c)
{
    if (c == nullptr)
        return badComponentInstance;
    SCSpatialSettings spatial = c->spatial;
    SCTemporalSettings temporal = c->temporal;
    const bool chosen = sDialogHook != nullptr ? sDialogHook(spatial, temporal)
                                               : AskWithSettingsDialog(spatial, temporal);
    if (!chosen)
        return scUserCancelled;
    // What the dialog offers is what the component takes.
    if (SpatialInRange(spatial))
        c->spatial = spatial;
    if (TemporalInRange(temporal))
        c->temporal = temporal;
    return noErr;
}

OSErr SCCompressSequenceBegin(StandardCompression* c, const PixMap* source, const Rect* rect,
                              ImageDescription** outDescription)
{
    if (c == nullptr)
        return badComponentInstance;
    if (!InsideMap(source, rect))
        return paramErr;
    c->inSequence = true;
    c->sequenceRect = *rect;
    c->description = ImageDescription{c->spatial.codecType, int16_t(rect->right - rect->left),
                                      int16_t(rect->bottom - rect->top),
                                      int16_t(c->spatial.depth == 0 ? 32 : c->spatial.depth), 0};
    if (outDescription != nullptr)
        *outDescription = c->descriptionPtr;
    return noErr;
}

OSErr SCCompressSequenceFrame(StandardCompression* c, const PixMap* source, const Rect* rect,
                              Handle* outData, int32_t* outSize, int16_t* outSyncFlag)
{
    if (c == nullptr)
        return badComponentInstance;
    if (!c->inSequence || !InsideMap(source, rect))
        return paramErr;
    const int32_t width = rect->right - rect->left;
    const int32_t height = rect->bottom - rect->top;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    const uint32_t rowBytes = PixMapRowBytes(*source);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(width),
                    source->baseAddr + size_t(rect->top - source->bounds.top + y) * rowBytes +
                        size_t(rect->left - source->bounds.left) * 4,
                    size_t(width) * 4);
    std::vector<uint8_t> bytes;
    if (c->spatial.codecType == kCodecRaw) {
        bytes.resize(pixels.size() * 4);
        std::memcpy(bytes.data(), pixels.data(), bytes.size());
    } else if (!EncodeImageFile(pixels.data(), width, height,
                                c->spatial.codecType == kCodecPNG ? kQTFileTypePNG : kQTFileTypeJPEG,
                                c->spatial.spatialQuality, bytes)) {
        return codecBadDataErr;
    }
    if (c->frame == nullptr)
        c->frame = NewHandle(0);
    SetHandleSize(c->frame, Size(bytes.size()));
    if (c->frame == nullptr || GetHandleSize(c->frame) != Size(bytes.size()))
        return memFullErr;
    std::memcpy(*c->frame, bytes.data(), bytes.size());
    c->description.dataSize = int32_t(bytes.size());
    if (outData != nullptr)
        *outData = c->frame;
    if (outSize != nullptr)
        *outSize = int32_t(bytes.size());
    if (outSyncFlag != nullptr)
        *outSyncFlag = 1;
    return noErr;
}

OSErr SCCompressSequenceEnd(StandardCompression* c)
{
    if (c == nullptr)
        return badComponentInstance;
    c->inSequence = false;
    return noErr;
}

void SetCompressionDialogHook(CompressionDialogHook hook) { sDialogHook = hook; }
