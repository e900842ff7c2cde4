#pragma once
// The outlines of a user data set's objects: closed polygons on the sky (J2000 equatorial), each
// with the name of its object, read from the data set's outline file (a value list) and found for
// a record by its name, the last record found remembered.

#include "math/TCartesian.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TValueList;
class CustomRecordOwner;

class TObjectOutline {
public:
    explicit TObjectOutline(const std::string& name) : mName(name.substr(0, 255)) {}

    int32_t CountPoints() const { return int32_t(mPoints.size()); }
    const std::string& GetName() const { return mName; }
    const std::vector<TCartesian>& GetPoints() const { return mPoints; }
    // Appends the points of outline number i, up to the first missing one; a point that is not
    // three finite numbers is left out.
    void ReadPoints(const TValueList& list, int32_t number);
    // Twice the largest angle from the centre to a point (radians); it never shrinks, and an
    // outline without points answers what it had.
    double ComputeAngularDiameter(const TCartesian& centre);

    const uint8_t* mOwnerRecord = nullptr;  // the record last found for; never followed

private:
    std::string mName;
    std::vector<TCartesian> mPoints;
    double mAngularDiameter = 0.0;
};

class TObjectOutlinesCache {
public:
    // The largest outline file read.
    static constexpr int64_t kLargestFile = 1 << 20;

    // Adds the outlines of the list, in its order; outlines of fewer than three points are left out.
    void Load(const TValueList& list);
    // The outline of the record (by its name or designation), or null.
    TObjectOutline* FindOutline(const uint8_t* record, const CustomRecordOwner& owner);
    int32_t CountOutlines() const { return int32_t(mOutlines.size()); }

private:
    std::vector<std::unique_ptr<TObjectOutline>> mOutlines;
};
