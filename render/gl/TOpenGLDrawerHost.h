#pragma once
// What the OpenGL drawer reads of the program around it: the application's drawing preferences,
// the edition profile, the platform family, the product-name substitution and the URL opener.
// The application and the edition profile answer it and install themselves; the defaults below
// are the program's defaults, so tools and tests can run without an application.

#include <cstdint>

class LString;

class TOpenGLDrawerHost {
public:
    virtual ~TOpenGLDrawerHost() = default;

    // Application preferences.
    // The use-OpenGL preference, with an application object present.
    virtual bool IsOpenGLDrawingOn() const { return true; }
    // Ask for a pixel format with at least 8 alpha bits.
    virtual bool IsAlphaFrameBufferOn() const { return false; }
    virtual bool IsPolygonSmoothingOn() const { return false; }
    virtual bool IsHighQualityPolygonSmoothingOn() const { return false; }
    // Text textures may sit on fractions of a pixel.
    virtual bool IsSubPixelTextOn() const { return true; }
    // Less important names are drawn dimmer.
    virtual bool IsNameDimmingOn() const { return true; }
    // The marker drawn beside labels: 0 none; the preference is on by default.
    virtual uint8_t GetLabelMarkerStyle() const { return 1; }
    // Grid labels follow the angle of their line.
    virtual bool IsAngledGridLabelsOn() const { return true; }
    // The solar-system options' specular highlights.
    virtual bool IsSpecularHighlightsOn() const { return false; }

    // Edition profile.
    // One rendering context for every view, never deleted.
    virtual bool IsDomeRenderer() const { return false; }
    // A texture budget side of 2048 instead of 512.
    virtual bool IsDomeEdition() const { return false; }
    // The driver's automatic mipmap generation may be used.
    virtual bool HasAdvancedFeatures() const { return false; }
    // Replaces the product-name and version placeholders of a text in place.
    virtual void SubstituteProductName(LString& /*ioText*/) const {}

    // Platform: true on the NT family (this layer answers an NT version).
    virtual bool IsNTPlatform() const { return true; }

    // URL opener: fills the program-wide placeholders and opens the URL; false when there is no
    // opener (nothing is opened).
    virtual bool OpenURL(LString& /*ioTemplate*/) { return false; }

    // A host with every default.
    static TOpenGLDrawerHost& GetDefault();
};

// The host the drawers read (not owned); the default host until one is installed. Installing
// null restores the default.
TOpenGLDrawerHost& GetOpenGLDrawerHost();
void SetOpenGLDrawerHost(TOpenGLDrawerHost* host);
