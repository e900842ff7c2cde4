// The catalogue body: construction, copying, the tree, derived quantities and setters with their
// messages, type codes and rotation queries.

#include "bodies/planets/TStaticPlanet.h"

#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "bodies/elements/TKeplerianElements.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/text/Clamps.h"
#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/quicktime/Files.h"
#include "platform/sgp4/cOrbit.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int16_t kTextureTextsList = 10165;
constexpr int16_t kTextureKindDefault = 5;
constexpr int16_t kTextureKindImported = 6;

// (2r)^3 over this is the mass of a body of the Sun's mean density (solar masses).
constexpr double kSunDensityVolume = 8.056030989265921e-07;
constexpr double kSunRadius = 0.0046524; // AU
constexpr double kLightTimePerAU = 1.581250732e-07; // Julian centuries
constexpr double kGeostationaryAxis = 0.0002818489314986883; // 42164 km in AU
constexpr double kGeostationaryTolerance = 6.68458712405579e-08; // 10 km
constexpr double kHoursPerYear = 8766.0;
constexpr double kHalfPi = 1.5707963267948966;

int32_t sBodyCounter = 0;
TStaticPlanet* sCatalogueRoot = nullptr;

std::string NameString(const unsigned char* name)
{
    if (name == nullptr)
        return std::string();
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

} // namespace

// ---- Construction, copying, destruction ----

int32_t TStaticPlanet::GetBodyCounter()
{
    return sBodyCounter;
}

int32_t TStaticPlanet::TakeNextSerial()
{
    return sBodyCounter++;
}

TStaticPlanet* TStaticPlanet::GetCatalogueRoot()
{
    return sCatalogueRoot;
}

void TStaticPlanet::SetCatalogueRoot(TStaticPlanet* root)
{
    sCatalogueRoot = root;
    location_services::SetPlanetCatalogue(root);
}

TStaticPlanet::TStaticPlanet(int32_t identifier, int32_t parentIdentifier)
    : TFamilyObject(identifier, parentIdentifier, TakeNextSerial())
{
    CompleteSetUp();
}

TStaticPlanet::~TStaticPlanet()
{
    BroadcastBodyMessage(msg_BodyDestroyed);
    mElements.reset();
    mListText1.reset();
    mListText2.reset();
    mName.reset();
    mTranslatedName.reset();
    mSatelliteOrbit.reset();
    ClearMarkedLocations();
    ClearSurfaceFeatures();
    if (sCatalogueRoot == this)
        sCatalogueRoot = nullptr;
    if (location_services::GetPlanetCatalogue() == static_cast<TPlanetDescription*>(this))
        location_services::SetPlanetCatalogue(nullptr);
}

void TStaticPlanet::CompleteSetUp()
{
    const int32_t identifier = GetIdentifier();
    mExpandedInTree = identifier == kSunIdentifier || identifier == kEarthIdentifier;
    if (mName == nullptr)
        mName = CopyPString(reinterpret_cast<const unsigned char*>(""));
    mSurfaceFeaturesLoaded = false;

    TBodyServices& services = GetBodyServices();
    const std::string name = NameString(mName.get());
    if (!name.empty() && services.loadSurfaceOutlines)
        services.loadSurfaceOutlines(mSurfaceOutlines, name);
    const bool imported = services.hasImportedTexture && services.hasImportedTexture(name);
    mTextureKind = LStr255(kTextureTextsList, imported ? kTextureKindImported : kTextureKindDefault);
    const LStr255 defaultKind(kTextureTextsList, kTextureKindDefault);
    const std::string folderImage =
        name + "/" + std::string(reinterpret_cast<const char*>(defaultKind.Chars()),
                                 defaultKind.Length());
    mHasTextureFolderImage = services.hasBodyTexture && services.hasBodyTexture(folderImage);
}

TStaticPlanet::PString TStaticPlanet::CopyPString(const unsigned char* text)
{
    if (text == nullptr)
        return nullptr;
    PString copy(new unsigned char[text[0] + 1]);
    std::memcpy(copy.get(), text, text[0] + 1);
    return copy;
}

void TStaticPlanet::CopyTo(TStaticPlanet& target) const
{
    target.CopyTreeFields(*this);
    target.mUserChildCount = mUserChildCount;
    target.mColour = mColour;
    target.mDisplayColour = mDisplayColour;
    target.mSecondColour = mSecondColour;
    target.mReportedSelectionType = mReportedSelectionType;
    target.mKind = mKind;
    target.mRecordValue1 = mRecordValue1;
    target.mRecordValue2 = mRecordValue2;
    target.SetName(mName.get());
    target.SetTranslatedName(mTranslatedName.get());
    target.mExpandedInTree = mExpandedInTree;
    target.mMass = mMass;
    target.mMinLightTime = mMinLightTime;
    target.mRadius = mRadius;
    target.mPerihelionAngularRate = mPerihelionAngularRate;
    target.mAbsoluteMagnitude = mAbsoluteMagnitude;
    target.mOppositionMagnitude = mOppositionMagnitude;
    target.mCometMagnitudeSlope = mCometMagnitudeSlope;
    target.mPoleRightAscension = mPoleRightAscension;
    target.mPoleRightAscensionRate = mPoleRightAscensionRate;
    target.mPoleDeclination = mPoleDeclination;
    target.mPoleDeclinationRate = mPoleDeclinationRate;
    target.mPrimeMeridianAtEpoch = mPrimeMeridianAtEpoch;
    target.mRotationRate = mRotationRate;
    target.mFlattening = mFlattening;
    target.mPositionReuseInterval = mPositionReuseInterval;
    target.mSystemRadius = mSystemRadius;
    if (mElements != nullptr)
        target.mElements.reset(mElements->Clone());
    const unsigned char empty[1] = {0};
    target.mListText1 = CopyPString(mListText1 != nullptr ? mListText1.get() : empty);
    target.mListText2 = CopyPString(mListText2 != nullptr ? mListText2.get() : empty);
    target.mSelectionType = mSelectionType;
    target.mDeleted = mDeleted;
    target.mShadowLength = mShadowLength;
    target.mEditedUnsaved = mEditedUnsaved;
    target.mDeletionUnsaved = mDeletionUnsaved;
    target.mIsListed = mIsListed;
}

double TStaticPlanet::GetRotationRate(double) const
{
    return mRotationRate;
}

void TStaticPlanet::BroadcastBodyMessage(MessageT message)
{
    BroadcastMessage(message, 0, nullptr);
}

// ---- The tree ----

void TStaticPlanet::AddChild(TFamilyObject* child)
{
    TFamilyObject::AddChild(child);
    auto* body = dynamic_cast<TStaticPlanet*>(child);
    if (body == nullptr || body->mElements == nullptr)
        return;
    const double aphelion = body->mElements->GetAphelionDistance();
    if (mSystemRadius < aphelion)
        mSystemRadius = aphelion;
}

TStaticPlanet* TStaticPlanet::GetParentBody() const
{
    return dynamic_cast<TStaticPlanet*>(GetParent());
}

bool TStaticPlanet::IsMajorMoon() const
{
    if (mKind != kBodyMoon)
        return false;
    const TStaticPlanet* parent = GetParentBody();
    if (parent == nullptr)
        return false;
    if (parent->CountChildren() <= 5)
        return true;
    return parent->mRadius / mRadius < 300.0;
}

int32_t TStaticPlanet::GetDefaultChildKind() const
{
    if (mKind == kBodySun)
        return kBodyComet;
    if (mKind == kBodyPlanet)
        return GetIdentifier() == kEarthIdentifier ? kBodySatellite : kBodyMoon;
    return 0;
}

void TStaticPlanet::MakeDynamicPlanets(TArray<TDynamicPlanet*>& list, TBodySituation* situation)
{
    // A body whose per-situation body cannot be made is left out, its descendants too.
    TDynamicPlanet* body = NewDynamicPlanet(situation);
    if (body == nullptr)
        return;
    list.AddItem(body);
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(GetChild(index)))
            child->MakeDynamicPlanets(list, situation);
    }
}

void TStaticPlanet::AddToAllSituations(int32_t parentIdentifier)
{
    TSituationList* situations = GetBodyServices().situations;
    if (situations == nullptr)
        return;
    for (TBodySituation* situation : situations->GetSituations()) {
        TDynamicPlanet* body = NewDynamicPlanet(situation);
        if (body == nullptr)
            continue;
        situations->AttachBody(situation, body, parentIdentifier);
        situations->RefreshBodyList(situation);
    }
}

// ---- Derived quantities and setters ----

double TStaticPlanet::PerihelionDistance() const
{
    if (mElements == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    return mElements->GetPerihelionDistance(mElements->GetEpoch());
}

void TStaticPlanet::ElementsChanged()
{
    if (mElements == nullptr)
        return;
    // The set's own perihelion distance: for an open orbit 2a - Q would be far below zero.
    mMinLightTime = PerihelionDistance() * kLightTimePerAU;
    mPerihelionAngularRate = mElements->GetPeakAngularRate();
    UpdateShadowLength();
    BroadcastBodyMessage(msg_BodyElementsChanged);
}

void TStaticPlanet::UpdateShadowLength()
{
    double largest = 0.0;
    for (const TStaticPlanet* body = this;
         body != nullptr && body->GetIdentifier() != kSunIdentifier; body = body->GetParentBody()) {
        const double q = body->PerihelionDistance();
        if (q > largest)
            largest = q;
    }
    if (largest == 0.0)
        mShadowLength = 0.0;
    else if (mRadius >= kSunRadius)
        mShadowLength = std::numeric_limits<double>::infinity(); // the cone never closes
    else
        mShadowLength = 1.1 * mRadius * largest / (kSunRadius - mRadius + 1e-06);
}

void TStaticPlanet::SetName(const unsigned char* name)
{
    mName = CopyPString(name);
    BroadcastBodyMessage(msg_BodyNameChanged);
}

void TStaticPlanet::SetTranslatedName(const unsigned char* name)
{
    mTranslatedName = CopyPString(name);
    BroadcastBodyMessage(msg_BodyNameChanged);
}

void TStaticPlanet::SetRadius(double radius)
{
    if (!(radius >= kMinBodyRadius))
        radius = kMinBodyRadius;
    if (mSystemRadius <= radius || mSystemRadius == mRadius)
        mSystemRadius = radius;
    mRadius = radius;
    const double diameter = 2.0 * radius;
    mMass = diameter * diameter * diameter / kSunDensityVolume;
    UpdateShadowLength();
    BroadcastBodyMessage(msg_BodyRadiusChanged);
}

void TStaticPlanet::SetAbsoluteMagnitude(int16_t magnitude)
{
    mAbsoluteMagnitude = magnitude;
    BroadcastBodyMessage(msg_BodyMagnitudeChanged);
}

void TStaticPlanet::SetPole(double declination, double rightAscension)
{
    mPoleDeclination = declination;
    mPoleRightAscension = rightAscension;
    BroadcastBodyMessage(msg_BodyPoleChanged);
}

void TStaticPlanet::SetRotationRate(double rate)
{
    mRotationRate = rate;
    BroadcastBodyMessage(msg_BodyRotationRateChanged);
}

void TStaticPlanet::SetPrimeMeridian(double angle)
{
    mPrimeMeridianAtEpoch = angle;
    BroadcastBodyMessage(msg_BodyPrimeMeridianChanged);
}

void TStaticPlanet::SetColour(const RGBColor& colour)
{
    mDisplayColour = colour;
    BroadcastBodyMessage(msg_BodyColourChanged);
}

void TStaticPlanet::MarkDeleted()
{
    BroadcastBodyMessage(msg_BodyDeleted);
    mDeleted = true;
    mDeletionUnsaved = true;
}

void TStaticPlanet::SetKind(int32_t kind)
{
    mKind = kind;
    BroadcastBodyMessage(msg_BodyKindChanged);
    if (TStaticPlanet* parent = GetParentBody())
        parent->BroadcastBodyMessage(msg_BodyChildKindChanged);
}

OSType TStaticPlanet::GetTypeCode() const
{
    switch (mKind) {
    case kBodyPlanet:
        return FourCC("sPxx");
    case kBodyComet:
        return FourCC("sCxx");
    case kBodyMoon:
        return FourCC("sMxx");
    case kBodySatellite:
        if (GetParentIdentifier() == kEarthIdentifier && mElements != nullptr &&
            std::fabs(mElements->GetSemiMajorAxis() - kGeostationaryAxis) <
                kGeostationaryTolerance)
            return FourCC("MSGx");
        return FourCC("MSxx");
    case kBodyAsteroid:
        return FourCC("sAxx");
    case kBodyOtherSmall:
        return FourCC("sOxx");
    case kBodySun:
        return FourCC("sSxx");
    case kBodySpacecraft:
        return FourCC("MPxx");
    default:
        return FourCC("sxxx");
    }
}

void TStaticPlanet::EnableObjectTypeMenuItems() const
{
    const auto& enable = GetBodyServices().enableObjectTypeMenuItem;
    if (!enable)
        return;
    enable(GetTypeCode());
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<const TStaticPlanet*>(GetChild(index)))
            child->EnableObjectTypeMenuItems();
    }
}

TPolar TStaticPlanet::GetPoleDirection(double t) const
{
    return TPolar(mPoleRightAscension + t * mPoleRightAscensionRate,
                  mPoleDeclination + t * mPoleDeclinationRate, 1.0);
}

void TStaticPlanet::SetPoleRates(double rightAscensionRate, double declinationRate)
{
    mPoleRightAscensionRate = rightAscensionRate;
    mPoleDeclinationRate = declinationRate;
}

double TStaticPlanet::GetRotationPeriodHours(double t) const
{
    const double rate = GetRotationRate(t);
    if (rate == kUnknownRotationRate)
        return kUnknownRotationRate;
    return std::fabs(24.0 / (rate * 0.15915494309189535 / 36525.0));
}

double TStaticPlanet::GetSynodicDayHours(double t) const
{
    const double period = GetRotationPeriodHours(t);
    if (period == kUnknownRotationRate)
        return kUnknownRotationRate;
    const double sense = mRotationRate < 0.0 ? -1.0 : 1.0;
    const TStaticPlanet* parent = GetParentBody();
    if (parent == nullptr)
        return 0.0;
    const bool aroundSun = parent->GetIdentifier() == kSunIdentifier;
    const TStaticPlanet* yearBody = this;
    if (!aroundSun) {
        const TStaticPlanet* grandparent = parent->GetParentBody();
        if (grandparent == nullptr || grandparent->GetIdentifier() != kSunIdentifier)
            return 0.0;
        yearBody = parent; // a moon's day follows its planet's year
    }
    if (yearBody->mElements == nullptr)
        return -999.0;
    const double years = yearBody->mElements->GetPeriodYears(t);
    if (years == -999.0 || !(years > 0.0))
        return -999.0;
    const double hours = years * kHoursPerYear;
    const double ratio = hours / period - sense;
    if (aroundSun)
        return std::fabs(ratio) < 1e-09 ? -999.0 : std::fabs(hours / ratio);
    return ratio < 1e-09 ? -999.0 : hours / ratio;
}

void TStaticPlanet::SetSynchronousRotation(TTime* time)
{
    if (time == nullptr || mElements == nullptr)
        return;
    const double t = time->GetCenturiesTT();
    const double period = mElements->GetPeriodYears(t);
    if (period == -999.0 || period <= 0.0)
        mRotationRate = 0.0;
    else
        mRotationRate = 229493.3433447344 / (period * 365.25);

    TOrbitalElementsRecord record;
    mElements->GetElementsAt(record, t);
    TMatrix orbit;
    mElements->GetOrbitMatrixOfDate(orbit, *time, record, t, GetParentBody());
    TMatrix toJ2000;
    time->GetPrecessionMatrix(toJ2000, true);
    const TMatrix combined(toJ2000, orbit);
    TCartesian pole;
    pole.SetRotated(combined, TCartesian{0.0, 0.0, 1.0});
    const TPolar direction(pole);
    mPoleRightAscension = NormalizeAngle(direction.longitude);
    double declination = direction.latitude;
    ClampDouble(&declination, -kHalfPi, kHalfPi);
    mPoleDeclination = declination;
}

// ---- Small setters ----

void TStaticPlanet::AdoptElements(TKeplerianElements* elements)
{
    mElements.reset(elements);
}

void TStaticPlanet::AdoptSatelliteOrbit(cOrbit* orbit)
{
    mSatelliteOrbit.reset(orbit);
}

void TStaticPlanet::SetSelectionTypes(int16_t selectionType, int16_t reportedSelectionType)
{
    mSelectionType = selectionType;
    mReportedSelectionType = reportedSelectionType;
}

void TStaticPlanet::SetRecordValues(int32_t value1, int32_t value2)
{
    mRecordValue1 = value1;
    mRecordValue2 = value2;
}

void TStaticPlanet::SetListTexts(const unsigned char* text1, const unsigned char* text2)
{
    mListText1 = CopyPString(text1);
    mListText2 = CopyPString(text2);
}

void TStaticPlanet::StoreMagnitudes(int16_t absolute, int16_t opposition)
{
    mAbsoluteMagnitude = absolute;
    mOppositionMagnitude = opposition;
}

void TStaticPlanet::StorePole(double rightAscension, double declination)
{
    mPoleRightAscension = rightAscension;
    mPoleDeclination = declination;
}

void TStaticPlanet::StoreRotation(double primeMeridian, double rate)
{
    mPrimeMeridianAtEpoch = primeMeridian;
    mRotationRate = rate;
}

// ---- Places ----

void TStaticPlanet::ClearSurfaceFeatures()
{
    const int32_t count = mSurfaceFeatures.GetCount();
    for (int32_t index = 1; index <= count; ++index)
        mSurfaceFeatures[index].FreeTexts();
    mSurfaceFeatures.RemoveAllItems();
}

void TStaticPlanet::ClearMarkedLocations()
{
    const int32_t count = mMarkedLocations.GetCount();
    for (int32_t index = 1; index <= count; ++index)
        mMarkedLocations[index].FreeTexts();
    mMarkedLocations.RemoveAllItems();
}

// ---- Images ----

bool IsUsableTextureImage(const FSSpec& file)
{
    if (file.name[0] == 0)
        return false;
    TBodyServices& services = GetBodyServices();
    if (!services.readImageSize)
        return false;
    try {
        int32_t width = 0;
        int32_t height = 0;
        if (!services.readImageSize(FSSpecPath(file), width, height))
            return false;
        const bool usable = width >= 25 && width <= 4000 && height >= 25 && height <= 4000;
        if (!usable && services.beep) {
            services.beep();
            services.beep();
        }
        return usable;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// What the location code reads

bool TStaticPlanet::GetSemiMajorAxis(double& outAU) const
{
    if (mElements == nullptr)
        return false;
    outAU = mElements->GetSemiMajorAxis();
    return true;
}

TStaticPlanet* TStaticPlanet::FindPlanetByID(int32_t identifier)
{
    return dynamic_cast<TStaticPlanet*>(FindByID(identifier));
}

