// The association side of a location's list of tied objects.

#include "astro/location/TLocationAssociationMixin.h"

#include "astro/location/TLocation.h"

TLocationAssociationMixin::~TLocationAssociationMixin()
{
    if (mLocation != nullptr) {
        mLocation->RemoveAssociation(this);
        mLocation = nullptr;
    }
}

void TLocationAssociationMixin::SetLocation(TLocation* location)
{
    if (location == mLocation)
        return;
    if (mLocation != nullptr) {
        mLocation->RemoveAssociation(this);
        mLocation = nullptr;
    }
    mLocation = location;
    if (mLocation != nullptr)
        mLocation->AddAssociation(this);
}
