#pragma once
// What a selection of a solar-system body answers beyond every selection: the body it stands for,
// by its identifier in the body database (1 is the Sun, 4 the Earth). The planet selection and the
// rise-and-set body selection implement it; readers above the selection base (the on-screen
// information's distance line, the location scroller) ask through GetSelectedBodyIdentifier.

#include "layers/selection/TSelection.h"

#include <cstdint>

class TBodySelection
{
public:
    virtual ~TBodySelection() = default;
    virtual int32_t GetBodyIdentifier() const = 0;
};

constexpr int32_t kSelectedSunIdentifier = 1;

// The body's identifier; 0 when the selection is none or stands for no body.
inline int32_t GetSelectedBodyIdentifier(const TSelection* selection)
{
    const auto* body = dynamic_cast<const TBodySelection*>(selection);
    return body != nullptr ? body->GetBodyIdentifier() : 0;
}
