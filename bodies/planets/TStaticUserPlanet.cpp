// User-defined bodies.

#include "bodies/planets/TStaticUserPlanet.h"

#include "bodies/elements/TSimpleSingleStageElements.h"
#include "platform/win32/WinTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int16_t kUserBodyTextsList = 10263;
constexpr int16_t kDefaultUserBodyName = 3;

constexpr double kMinUserMass = 3.707683344611238e-16;
constexpr double kMinUserRadius = 6.68458712405579e-08;  // 10 km
constexpr double kMinOrbitRadius = 6.68458712405579e-07; // 100 km
constexpr int32_t kHighestCatalogueIdentifier = 38;
constexpr double kRadiansToDegrees = 57.29577951308232;

uint32_t SystemTicks()
{
    return uint32_t(uint64_t(GetTickCount()) * 60 / 1000);
}

TStaticUserPlanet::TickSource sTickSource = SystemTicks;

bool IsUsableIdentifier(int64_t candidate, TFamilyObject* top)
{
    if (candidate <= kHighestCatalogueIdentifier || candidate > std::numeric_limits<int32_t>::max())
        return false;
    return top == nullptr || top->FindByID(int32_t(candidate)) == nullptr;
}

} // namespace

TStaticUserPlanet::TickSource TStaticUserPlanet::SetTickSource(TickSource source)
{
    const TickSource previous = sTickSource;
    sTickSource = source != nullptr ? source : SystemTicks;
    return previous;
}

TStaticUserPlanet::TStaticUserPlanet(int32_t identifier, int32_t parentIdentifier)
    : TStaticPlanet(identifier, parentIdentifier)
{
}

int32_t TStaticUserPlanet::MakeUniqueIdentifier(TFamilyObject* top)
{
    // The tick count plus the body counter, moved on by the tick count again until no body of
    // the tree holds it (and it stays clear of 0, negative numbers and the catalogue's 1..38).
    int64_t candidate = int64_t(sTickSource()) + GetBodyCounter();
    while (!IsUsableIdentifier(candidate, top)) {
        candidate += int64_t(sTickSource()) + 1;
        if (candidate > std::numeric_limits<int32_t>::max())
            candidate = candidate % std::numeric_limits<int32_t>::max();
    }
    return int32_t(candidate);
}

TStaticUserPlanet::TStaticUserPlanet(TStaticPlanet* parent) : TStaticPlanet(0, 0)
{
    // 1. The serial the next body would receive; no parent link.
    SetParent(nullptr);
    AssignSerial(GetBodyCounter());
    TStaticPlanet* p = parent != nullptr ? parent : GetCatalogueRoot();

    // 2-3. A unique identifier below the topmost ancestor.
    TFamilyObject* top = p != nullptr ? p->GetTopmostAncestor() : nullptr;
    const int32_t identifier = MakeUniqueIdentifier(top);
    SetIdentifiers(identifier, p != nullptr ? p->GetIdentifier() : kSunIdentifier);

    // 4-5.
    const bool aroundSun = p == nullptr || p->GetIdentifier() == kSunIdentifier;
    const auto selectionType = int16_t(11000 + uint32_t(identifier) % 10000);
    SetSelectionTypes(selectionType, selectionType);

    // 6-7.
    SetBodyColour(aroundSun ? RGBColor{56797, 56797, 65535} : p->GetColour());
    StoreDisplayColour(RGBColor{65535, 0, 0});
    StoreKind(kBodyMoon);
    SetRecordValues(0, 0);

    // 8-10.
    SetMass(std::max(aroundSun ? kMinUserMass : p->GetMass() * 1.0000000000000002e-06,
                     kMinUserMass));
    StoreRadius(std::max(aroundSun ? kMinUserRadius : p->GetRadius() * 0.01, kMinUserRadius));
    StoreSystemRadius(GetRadius());
    if (aroundSun)
        StoreMagnitudes(600, 0);
    else
        StoreMagnitudes(int16_t(p->GetAbsoluteMagnitude() + 1200),
                        int16_t(p->GetOppositionMagnitude() + 1200));

    // 11.
    if (p != nullptr)
        StorePole(p->GetPoleRightAscension(), p->GetPoleDeclination());
    SetPoleRates(0.0, 0.0);
    StoreRotation(0.0, GetStoredRotationRate());
    SetFlattening(0.0);
    SetPositionReuseInterval(100000.0);
    SetDeleted(true);

    // 12.
    SetName(LStr255(kUserBodyTextsList, kDefaultUserBodyName).ConstTextPtr());

    // 13-15. A circular orbit in the parent's orbital plane, clear of the parent.
    TOrbitalElementsRecord record;
    if (!aroundSun && p->GetElements() != nullptr)
        p->GetElements()->GetElementsAt(record, 0.0);
    const double parentMass = p != nullptr ? p->GetMass() : 1.0;
    const double parentRadius = p != nullptr ? p->GetRadius() : 0.0;
    const int32_t earlierChildren = p != nullptr ? p->GetUserChildCount() : 0;
    const double orbitRadius =
        std::max({kMinOrbitRadius, (1.0 + 0.1 * earlierChildren) * std::sqrt(parentMass),
                  1.2 * parentRadius});
    AdoptElements(new TSimpleSingleStageElements(0.0, orbitRadius, 90.0, 0.0,
                                                 record.i * kRadiansToDegrees, 2451545.0,
                                                 parentMass));
    ElementsChanged();

    // 16. One turn per orbit.
    const double period = GetElements()->GetPeriodYears(0.0);
    StoreRotation(0.0, (period == -999.0 || period <= 0.0) ? 0.0 : 628.3185307179587 / period);
}
