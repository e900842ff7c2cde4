#pragma once
// The standard image-compression component ('scdi', 'imag'): codecs 'jpeg' (photo JPEG, the
// default at quality 768), 'png ' (lossless) and 'raw ' (32-bit rows); its settings read and
// written by selector ('ssta' the whole state, 'sptl' spatial, 'tprl' temporal); its dialog; and
// sequences of frames compressed from a pixel map. A compressed frame is the codec's file bytes,
// and every frame is a key frame.

#include "platform/quicktime/draw/QDImport.h"

constexpr OSType StandardCompressionType = FourCC("scdi");
constexpr OSType StandardCompressionSubType = FourCC("imag");
constexpr OSType scSettingsStateType = FourCC("ssta");
constexpr OSType scSpatialSettingsType = FourCC("sptl");
constexpr OSType scTemporalSettingsType = FourCC("tprl");
constexpr OSType kCodecPhotoJPEG = FourCC("jpeg");
constexpr OSType kCodecPNG = FourCC("png ");
constexpr OSType kCodecRaw = FourCC("raw ");
constexpr int32_t kCompressionStateBytes = 28;
constexpr OSErr scUserCancelled = 1;
constexpr OSErr noCodecErr = -8961;

struct SCSpatialSettings {
    OSType codecType;
    uint32_t codec; // 0: any
    int16_t depth;  // 0, 16, 24 or 32
    CodecQ spatialQuality;
};
struct SCTemporalSettings {
    CodecQ temporalQuality;
    Fixed frameRate; // 16.16, above 0 and at most 240
    int32_t keyFrameRate;
};
struct ImageDescription {
    OSType codecType;
    int16_t width;
    int16_t height;
    int16_t depth;
    int32_t dataSize;
};

struct StandardCompression;
// OpenADefaultComponent('scdi', 'imag') answers one of these as a ComponentInstance; these
// calls take it. Its own defaults: 'jpeg', depth 0, quality 768; temporal 768, 30 frames a
// second, key frames 0.
StandardCompression* OpenStandardCompression();
void CloseStandardCompression(StandardCompression* component);
// 'ssta' gives a new handle of the 28-byte state (the caller disposes of it); 'sptl' and 'tprl'
// fill the records. paramErr for another selector.
OSErr SCGetInfo(StandardCompression* component, OSType selector, void* outInfo);
// 'ssta' takes a handle of the state: anything but the exact form (size, version 1, a known
// codec, ranges) is refused with paramErr and nothing changes. 'sptl' refuses an unknown codec
// (noCodecErr) or a depth or quality out of range; 'tprl' a rate out of range.
OSErr SCSetInfo(StandardCompression* component, OSType selector, const void* info);
// Sets the depth from the picture (32 for a picture of the form) and leaves the codec alone.
OSErr SCDefaultPictHandleSettings(StandardCompression* component, PicHandle picture, int16_t motion);
OSErr SCSetTestImagePictHandle(StandardCompression* component, PicHandle picture,
                               const Rect* testRect, int16_t flags);
// The settings dialog: 0 for OK (the settings the user chose are kept), scUserCancelled else.
OSErr SCRequestSequenceSettings(StandardCompression* component);
// Frames of a 32-bit pixel map's rectangle. paramErr for a rectangle outside the map.
OSErr SCCompressSequenceBegin(StandardCompression* component, const PixMap* source,
                              const Rect* rect, ImageDescription** outDescription);
OSErr SCCompressSequenceFrame(StandardCompression* component, const PixMap* source,
                              const Rect* rect, Handle* outData, int32_t* outSize,
                              int16_t* outSyncFlag);
OSErr SCCompressSequenceEnd(StandardCompression* component);

// The dialog's answer for tests and headless runs: true for OK with the settings it may change,
// false for cancel. Without a hook the dialog is cancelled.
using CompressionDialogHook = bool (*)(SCSpatialSettings& ioSpatial, SCTemporalSettings& ioTemporal);
void SetCompressionDialogHook(CompressionDialogHook hook);
