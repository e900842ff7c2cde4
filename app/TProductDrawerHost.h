#pragma once
// What the OpenGL drawers read of the program, answered by the application: the edition profile
// (GetProduct) decides the single shared context, the dome texture budget, the driver's automatic
// mipmaps and the product name in the set-up alert; the preference record answers polygon
// smoothing (10108/160), its nicest hint (10108/63), sub-pixel text (10108/66) and the star-image
// set (10108/72, through the star textures' hook). Use-OpenGL (10108/167) is taken from the record
// once, when the start-up applies the preferences, and holds for the run: a drawer that attached
// stays attached, and one that did not never attaches. The preferences the record does not hold
// keep the drawer's defaults. Installed at start-up.

#include "render/gl/TOpenGLDrawerHost.h"

class TPreferences;

class TProductDrawerHost : public TOpenGLDrawerHost {
public:
    // Without a record (null) the preference answers are the drawer's defaults.
    explicit TProductDrawerHost(const TPreferences* record = nullptr) : mRecord(record) {}
    void SetRecord(const TPreferences* record) { mRecord = record; }

    bool IsOpenGLDrawingOn() const override { return mOpenGLDrawing; }
    bool IsPolygonSmoothingOn() const override;
    bool IsHighQualityPolygonSmoothingOn() const override;
    bool IsSubPixelTextOn() const override;

    // Without an edition profile every answer is the default one.
    bool IsDomeRenderer() const override;
    bool IsDomeEdition() const override;
    bool HasAdvancedFeatures() const override;
    void SubstituteProductName(LString& ioText) const override;

    // The program's host, installed for the drawers (and left installed for the run), reading
    // the record (not owned; it must outlive the run, or be replaced by a later Install).
    static void Install(const TPreferences* record = nullptr);
    // The use-OpenGL answer of the installed host for the rest of the run (on until this is
    // called); the start-up passes the record's 10108/167 once it has read the user's file.
    static void SetOpenGLDrawingForRun(bool on);

private:
    const TPreferences* mRecord = nullptr;
    bool mOpenGLDrawing = true;
};
