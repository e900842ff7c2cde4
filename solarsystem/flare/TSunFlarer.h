#pragma once
// The program's lens flarer: the two lists of flare images read from the body image folder
// ("Flare List.txt" and "Glow List.txt", string list 10042 items 25 and 7), the Sun's glow drawn
// around it as the Sun's drawing asks, and single glow images such as the eclipse's corona.
// The lists are read once, at the first draw; a missing list leaves it empty.

#include "bodies/planets/BodyServices.h"
#include "solarsystem/flare/TFlareImage.h"

#include <memory>
#include <string>
#include <vector>

class TSunFlarer : public TLensFlarer {
public:
    // A list holds at most this many images, and ends at the first missing or empty index.
    static constexpr int kMaxImages = 64;

    // The glow list around the Sun: each image covers 10 x its scale degrees 1 AU away, less
    // as 1/distance; nothing at distance 0.
    void Draw(TBodyScene& scene, const FPoint& sunPoint, double intensity, double distance) override;
    void DrawImage(TBodyScene& scene, const FPoint& centre, double size, const std::string& name,
                   double intensity, bool additive) override;

    // Reads both lists from the folder (a native path); the program's image folder when empty.
    void LoadImages(const std::string& folder = std::string());
    const std::vector<std::unique_ptr<TFlareImage>>& GetFlareImages() const { return mFlareImages; }
    const std::vector<std::unique_ptr<TFlareImage>>& GetGlowImages() const { return mGlowImages; }

private:
    bool mLoaded = false;
    std::vector<std::unique_ptr<TFlareImage>> mFlareImages;
    std::vector<std::unique_ptr<TFlareImage>> mGlowImages;
};

// The value list of a list file read into images, at most kMaxImages (tests and the flarer).
void ReadFlareList(const std::string& path, std::vector<std::unique_ptr<TFlareImage>>& outImages);
