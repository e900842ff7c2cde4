#pragma once
// Pictures written as image files of a file type ('PICT', 'JPEG', 'PNGf', 'TIFF', 'BMPf'), into
// memory blocks or through the export dialog, and image files converted. Every routine consumes
// the caller's picture. Files are written to a temporary and replace the destination only when
// the whole file was written.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/draw/QDDrawing.h"

// The stages an export reaches; a failure shows the alert of its stage.
constexpr int16_t kExportStageNone = 0;
constexpr int16_t kExportStageMemory = -108;     // list 10150 items 5 and 6
constexpr int16_t kExportStageNoComponent = -2005; // items 7 and 8
constexpr int16_t kExportStageRefused = -2007;   // items 9 and 10

// True when the file was written. A null picture gives false and does nothing else. While
// gCommand8030Flag is on a failure shows no alert.
bool ExportImageFile(const FSSpec* destination, PicHandle* ioPicture, uint32_t quality,
                     OSType fileType);
// The exported file's bytes replace the block's content; false (no alert) on failure.
bool ExportPictureToHandle(Handle* ioOutput, PicHandle* ioPicture, uint32_t quality, OSType fileType);
// Reads the source and writes it as the type; a source whose name holds ".gif" (lower case) is
// recompressed as JPEG first. Alerts as ExportImageFile.
bool ConvertImageFile(const FSSpec* source, const FSSpec* destination, uint32_t quality,
                      OSType fileType);
// The export dialog over the picture: the user picks format and file. A failure before the
// dialog shows its alert whatever gCommand8030Flag says; none once the dialog has run.
void ExportPictureWithDialog(PicHandle* ioPicture);
// Saves the clipboard's image as a 'PICT' file at quality 768, or through the export dialog.
// A clipboard without an image does nothing.
void SaveClipboardPicture(const FSSpec* destination, bool useDialog);
