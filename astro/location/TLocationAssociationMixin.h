#pragma once
// Ties an object (a view, a dialog, a tracker, an information row) to one location without a
// reference: the location unties every associated object when it is destroyed.

class TLocation;

class TLocationAssociationMixin
{
public:
    TLocationAssociationMixin() = default;
    // A copy starts untied.
    TLocationAssociationMixin(const TLocationAssociationMixin&) {}
    TLocationAssociationMixin& operator=(const TLocationAssociationMixin&) = delete;
    virtual ~TLocationAssociationMixin();

    // Leaves the present location's list, then joins the new one's (null unties). The present
    // location changes nothing.
    virtual void SetLocation(TLocation* location);
    TLocation* GetLocation() const { return mLocation; }

protected:
    TLocation* mLocation = nullptr; // not owned
};
