#pragma once
// A picture standing in the landscape of a scenery: an image file of the scenery folder whose
// foot lies at an azimuth, a distance and a base height, with its real height in metres and
// flags (bit 0 a ground shadow, bit 1 sun-lit blending, the others kept as they are). A picture
// whose file cannot be specified stays in the scenery and is written back, but is never drawn.

#include "foundation/strings/LString.h"
#include "horizon/scenery/THorizonElement.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/quicktime/Files.h"

#include <string>

// Broadcast by a picture about to be destroyed.
constexpr int32_t msg_HorizonPictureDying = 4100;

class THorizonPict : public THorizonElement, public LBroadcaster
{
public:
    static constexpr double kNearestDistance = 4.0;
    static constexpr double kFarthestDistance = 10000.0;

    THorizonPict(const LString& name, double azimuth, double distanceMetres, double sizeMetres,
                 double baseHeightMetres, int32_t flags);
    ~THorizonPict() override;

    // The picture line with its line end; the writer checks its length first.
    void WriteText(LStream& stream) const override;
    // The picture line without its line end (it may pass 255 characters with a long name).
    std::string MakeLine() const;
    // Kept within 4 .. 10000 metres.
    void SetDistance(double distanceMetres) override;
    // The file reference of the picture for the texture cache, and its result code (0:
    // the file may be loaded).
    int16_t BuildSpec(FSSpec& outSpec) const;

    void GetName(LString& outName) const { outName = mName; }
    const LStr255& GetName() const { return mName; }
    double GetAzimuth() const { return mAzimuth; }
    void SetAzimuth(double degrees) { mAzimuth = degrees; }
    double GetSize() const { return mSize; }
    void SetSize(double metres) { mSize = metres; }
    double GetBaseHeight() const { return mBaseHeight; }
    void SetBaseHeight(double metres) { mBaseHeight = metres; }
    int32_t GetFlags() const { return mFlags; }
    int16_t GetSpecError() const { return mSpecError; }

private:
    LStr255 mName;
    FSSpec mFileSpec{};
    int16_t mSpecError = 0;
    int32_t mFlags;
    double mAzimuth;
    double mSize;
    double mBaseHeight;
};
