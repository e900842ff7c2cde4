#pragma once
// The field group of a location fixed in space ('PaFi', panel 2030): the position in the
// ecliptic frame as x, y, z and as radius, theta (the latitude above the ecliptic) and phi
// (the ecliptic longitude). A typed value moves the location at once and refreshes the other
// form; the field typed in keeps its text. Changes made elsewhere are not followed.

#include "timeloc/location/TLDFields.h"

class TLocation;

namespace stationary_fields {
constexpr int32_t kX = FourCC("xxxx");
constexpr int32_t kY = FourCC("yyyy");
constexpr int32_t kZ = FourCC("zzzz");
constexpr int32_t kRadius = FourCC("Radi");
constexpr int32_t kTheta = FourCC("Thet");
constexpr int32_t kPhi = FourCC("Phi ");
} // namespace stationary_fields

class TLDStationaryFields : public TLDFields {
public:
    static constexpr OSType kClassID = FourCC("PaFi");

    explicit TLDStationaryFields(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLDStationaryFields() override = default;

    void OnCreationComplete() override;
    // The six fields' messages; the location's own messages are not followed.
    void ListenToMessage(TMessage& message) override;
    void ShowLocation() override;
    void ShowCartesian(TLocation* location, bool drawNow);
    void ShowSpherical(TLocation* location, bool drawNow);

private:
    void SetField(int32_t id, const LString& text, bool drawNow);
};
