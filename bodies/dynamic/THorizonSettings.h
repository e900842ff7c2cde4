#pragma once
// What the bodies read of the horizon of the situation they stand in: the horizon kind (0 plain
// ground, 1 panorama of the location, 2 three-dimensional scenery, 3 the options' named
// panorama), the stored ground style and the style drawn (0 line only, 1 opaque, 2 see-through),
// the on switch, the labels and the pictures. The horizon options implement it; the situation
// hands it out.

#include <cstdint>

class THorizonSettings
{
public:
    virtual ~THorizonSettings() = default;
    virtual uint8_t GetHorizonKind() const = 0;
    virtual uint8_t GetStoredHorizonStyle() const = 0;
    // The style drawn: a panorama is never drawn without ground.
    virtual uint8_t GetHorizonStyle() const = 0;
    // On, or still fading out.
    virtual bool IsHorizonOn() const = 0;
    virtual bool AreHorizonLabelsShown() const = 0;
    virtual bool ArePicturesShown() const = 0;
    virtual bool WantsPictureShadows() const = 0;
    virtual bool PicturesAtNight() const = 0;
};
