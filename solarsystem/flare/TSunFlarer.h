#pragma once
// The program's lens flarer: the two lists of flare images read from the body image folder
// ("Flare List.txt" and "Glow List.txt", string list 10042 items 25 and 7), the Sun's glow drawn
// around it as the Sun's drawing asks, and single glow images such as the eclipse's corona.
// The lists are read once, at the first draw; a missing list leaves it empty. The lens flare
// proper is the flare list laid along the line from the Sun through the view's centre, drawn once
// a frame by the layer that fills outside the sky, before it fills.

#include "bodies/planets/BodyServices.h"
#include "solarsystem/flare/TFlareImage.h"

#include <memory>
#include <string>
#include <vector>

class TScene;

// What decides whether the lens flare shows, in the order it is tested.
struct SLensFlareView {
    bool flareOn = true;           // the handler's lens-flare switch
    int32_t glareMode = 2;         // 1 never, 3 only while the sky reports a limiting magnitude
    bool skyLimited = false;       // the sky background reports a limiting magnitude
    bool optionsOn = true;         // the planet options are on
    bool sunInView = false;        // the Sun lies in or near the window
    double sunPixelRadius = 0.0;   // its disc's radius in the window
    double fieldWidth = 0.0;       // the view's horizontal field, radians
    double observerDistance = 0.0; // the observer's distance from the Sun, AU
    double optionsLevel = 1.0;     // the planet options' on-level times their brightness
};

// The lens flare's brightness (1 at the Sun, none from 70 AU on), or 0 when it does not show:
// switched off, in glare mode 1 or mode 3 under a dark sky, the planet options off or faded to
// nothing, the Sun out of the window or its disc wider than 20 pixels, a field narrower than 10
// degrees, or the observer farther than 70 AU. The options' level itself dims the images as they
// are drawn.
double LensFlareBrightness(const SLensFlareView& view);

class TSunFlarer : public TLensFlarer {
public:
    // A list holds at most this many images, and ends at the first missing or empty index.
    static constexpr int kMaxImages = 64;

    // The glow list around the Sun: each image covers 10 x its scale degrees 1 AU away, less
    // as 1/distance; nothing at distance 0.
    void Draw(TBodyScene& scene, const FPoint& sunPoint, double intensity, double distance) override;
    void DrawImage(TBodyScene& scene, const FPoint& centre, double size, const std::string& name,
                   double intensity, bool additive) override;
    // The flare list along the line from the Sun through the view's centre, each element at its
    // own scale, dimmed by the planet options' level.
    void DrawFlare(TBodyScene& scene, const FPoint& sunPoint, double brightness, double level = 1.0);

    // Reads both lists from the folder (a native path); the program's image folder when empty.
    void LoadImages(const std::string& folder = std::string());
    const std::vector<std::unique_ptr<TFlareImage>>& GetFlareImages() const { return mFlareImages; }
    const std::vector<std::unique_ptr<TFlareImage>>& GetGlowImages() const { return mGlowImages; }

private:
    bool mLoaded = false;
    std::vector<std::unique_ptr<TFlareImage>> mFlareImages;
    std::vector<std::unique_ptr<TFlareImage>> mGlowImages;
};

// The lens flare of the sky view for the frame, when the program's flarer is installed and the
// Sun shines unhidden into the view (the fill layer's hook).
void DrawSceneLensFlare(TScene& scene);

// The planet options' on-level times their brightness in the scene's situation, by which the
// flare, the glow and the glow images are dimmed; 1 in a scene without a planet layer.
double PlanetOptionsLevel(TBodyScene& scene);

// The value list of a list file read into images, at most kMaxImages (tests and the flarer).
void ReadFlareList(const std::string& path, std::vector<std::unique_ptr<TFlareImage>>& outImages);
