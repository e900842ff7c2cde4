#include "selectionui/browser/TSelectionItemComparator.h"

#include "bodies/planets/TStaticPlanet.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/TSelection.h"
#include "selectionui/browser/TSelectionItem.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/selection/TPlanetSelection.h"
#include "ui/databrowser/TDataBrowser.h"
#include "userdata/layer/TCustomLH.h"

#include <cmath>
#include <numbers>

namespace {

using namespace selection_columns;

constexpr double kNoMagnitudeValue = -9999.0;
constexpr double kMagnitudeLast = 9999999.0;
constexpr double kNoSizeValue = -999.0;
constexpr double kSizeFirst = -1.0;
constexpr double kNoDistance = -1.0;
constexpr int32_t kHiddenLayer = 7500;

TSelectionItem* RowOf(const void* item)
{
    return dynamic_cast<TSelectionItem*>(*static_cast<TDataBrowserItem* const*>(item));
}

// Smaller first; a NaN counts as the column's missing value.
int32_t Ascending(double a, double b, double missing)
{
    if (std::isnan(a))
        a = missing;
    if (std::isnan(b))
        b = missing;
    return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t Checked(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

int32_t Sign(int32_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

void UpperListName(const TSelectionItem& row, bool sorting, LStr255& outName)
{
    outName.AssignCString("");
    if (const TSelection* object = row.GetSelection())
        object->GetListName(outName, row.GetSituation(), sorting);
    outName.MakeUpperAnsi();
}

void UpperTypeName(const TSelectionItem& row, LStr255& outName)
{
    outName.AssignCString("");
    if (const TSelection* object = row.GetSelection())
        object->GetTypeName(outName);
    outName.MakeUpperAnsi();
}

double Magnitude(const TSelectionItem& row)
{
    const TSelection* object = row.GetSelection();
    const double magnitude = object != nullptr ? object->GetMagnitude(row.GetSituation()) : kNoMagnitudeValue;
    return magnitude == kNoMagnitudeValue || std::isnan(magnitude) ? kMagnitudeLast : magnitude;
}

double ApparentSize(const TSelectionItem& row)
{
    const TSelection* object = row.GetSelection();
    const double size = object != nullptr ? object->GetApparentDiameter(row.GetSituation()) : kNoSizeValue;
    return size == kNoSizeValue || std::isnan(size) ? kSizeFirst : size;
}

double Distance(const TSelectionItem& row)
{
    const TSelection* object = row.GetSelection();
    return object != nullptr ? object->GetDistance(row.GetSituation()) : kNoDistance;
}

double OrbitValue(const TSelectionItem& row)
{
    const TSelection* object = row.GetSelection();
    return object != nullptr ? object->GetOrbitValue(row.GetSituation()) : 0.0;
}

double Illumination(const TSelectionItem& row)
{
    const TSelection* object = row.GetSelection();
    return object != nullptr ? object->GetIlluminatedPercent(row.GetSituation()) : 0.0;
}

bool Equatorial(const TSelectionItem& row, TPolar& outPosition)
{
    const TSelection* object = row.GetSelection();
    outPosition = TPolar{0.0, 0.0, 1.0};
    return object != nullptr && row.GetSituation() != nullptr && object->GetPosition(row.GetSituation(), 5, outPosition);
}

// A planet or a moon first, then other bodies, then other objects.
int32_t NameTieRank(const TSelectionItem& row)
{
    const auto* planet = dynamic_cast<const TPlanetSelection*>(row.GetSelection());
    if (planet == nullptr)
        return 2;
    const TStaticPlanet* body = planet->GetStaticPlanet(row.GetSituation());
    const int32_t kind = body != nullptr ? body->GetKind() : 0;
    return kind == 1 || kind == 3 ? 0 : 1;
}

int32_t CompareSources(const TSelectionItem& a, const TSelectionItem& b)
{
    const TSelection* x = a.GetSelection();
    const TSelection* y = b.GetSelection();
    if (x == nullptr || y == nullptr)
        return 0;
    const bool hiddenX = x->GetLayerID() == kHiddenLayer;
    const bool hiddenY = y->GetLayerID() == kHiddenLayer;
    if (hiddenX != hiddenY)
        return hiddenX ? 1 : -1;
    if (hiddenX)
        return 0;
    TSituation* situation = a.GetSituation();
    const TLayer* layerX = situation != nullptr ? situation->FindLayerById(x->GetLayerID()) : nullptr;
    const TLayer* layerY = situation != nullptr ? situation->FindLayerById(y->GetLayerID()) : nullptr;
    if (layerX == nullptr || layerY == nullptr || layerX->GetHandler() == nullptr || layerY->GetHandler() == nullptr)
        return 0;
    const TLayerHandler* custom = TCustomLH::GetDesignated();
    const bool customX = custom != nullptr && layerX->GetHandler() == custom;
    const bool customY = custom != nullptr && layerY->GetHandler() == custom;
    if (customX != customY)
        return customX ? 1 : -1;
    if (customX)
        return 0;
    return Ascending(double(x->GetLayerID()), double(y->GetLayerID()), 0.0);
}

} // namespace

uint32_t TSelectionItemComparator::GetSortColumn() const
{
    if (mNameOrder || mBrowser == nullptr)
        return kName;
    return mBrowser->GetSortColumn();
}

bool TSelectionItemComparator::IsSortDescending() const
{
    return !mNameOrder && mBrowser != nullptr && mBrowser->IsSortDescending();
}

int32_t TSelectionItemComparator::CompareColumn(TSelectionItem& a, TSelectionItem& b, uint32_t columnId)
{
    switch (columnId) {
    case kName: {
        LStr255 x;
        LStr255 y;
        UpperListName(a, true, x);
        UpperListName(b, true, y);
        const int32_t order = Sign(LString::CompareBytesNatural(x.Chars(), y.Chars(), x.Length(), y.Length()));
        if (order != 0)
            return order;
        return Ascending(NameTieRank(a), NameTieRank(b), 2);
    }
    case kType: {
        LStr255 x;
        LStr255 y;
        UpperTypeName(a, x);
        UpperTypeName(b, y);
        return Sign(LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length()));
    }
    case kDistance:
        return Ascending(Distance(a), Distance(b), kNoDistance);
    case kSemiMajorAxis:
        return Ascending(OrbitValue(a), OrbitValue(b), 0.0);
    case kAltitude:
        a.UpdateHorizonCoordinates();
        b.UpdateHorizonCoordinates();
        // Higher first; a row without a value lies at the nadir.
        return -Ascending(a.GetHorizonCoordinates().latitude, b.GetHorizonCoordinates().latitude, -std::numbers::pi / 2);
    case kAzimuth:
        a.UpdateHorizonCoordinates();
        b.UpdateHorizonCoordinates();
        return -Ascending(2.0 * std::numbers::pi - a.GetHorizonCoordinates().longitude,
                          2.0 * std::numbers::pi - b.GetHorizonCoordinates().longitude, 0.0);
    case kRightAscension:
    case kDeclination: {
        TPolar x;
        TPolar y;
        Equatorial(a, x);
        Equatorial(b, y);
        return columnId == kRightAscension ? Ascending(x.longitude, y.longitude, 0.0)
                                           : Ascending(x.latitude, y.latitude, -std::numbers::pi / 2);
    }
    case kMagnitude:
        return Ascending(Magnitude(a), Magnitude(b), kMagnitudeLast);
    case kSize:
        return Ascending(ApparentSize(a), ApparentSize(b), kSizeFirst);
    case kIllumination:
        return -Ascending(Illumination(a), Illumination(b), 0.0);
    case kRise:
    case kTransit:
    case kSet: {
        a.UpdateRiseTransitSet();
        b.UpdateRiseTransitSet();
        auto time = [columnId](const TSelectionItem& row) {
            return columnId == kRise ? row.GetRiseTime() : (columnId == kTransit ? row.GetTransitTime() : row.GetSetTime());
        };
        return Ascending(time(a), time(b), 0.0);
    }
    case kSource:
        return CompareSources(a, b);
    case kOwnMark:
    case kSelected:
        return Checked(a.GetCellCheck(columnId), b.GetCellCheck(columnId));
    default: {
        LStr255 x;
        LStr255 y;
        int16_t font = 0;
        int16_t truncation = 0;
        int16_t justification = 0;
        TRect16 rect{};
        a.GetCellText(columnId, x, font, truncation, rect, justification);
        b.GetCellText(columnId, y, font, truncation, rect, justification);
        x.MakeUpperAnsi();
        y.MakeUpperAnsi();
        return Sign(LString::CompareBytes(x.Chars(), y.Chars(), x.Length(), y.Length()));
    }
    }
}

int32_t TSelectionItemComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TDataBrowserItem* first = *static_cast<TDataBrowserItem* const*>(item1);
    const TDataBrowserItem* second = *static_cast<TDataBrowserItem* const*>(item2);
    if (first == second)
        return 0;
    TSelectionItem* rowA = RowOf(item1);
    TSelectionItem* rowB = RowOf(item2);
    if (rowA == nullptr || rowB == nullptr) {
        // Rows of other kinds after the selection rows, among themselves by identity.
        const int32_t order = rowA != nullptr ? -1 : (rowB != nullptr ? 1 : (first > second ? -1 : 1));
        return IsSortDescending() ? -order : order;
    }
    TSelectionItem& a = *rowA;
    TSelectionItem& b = *rowB;
    const uint32_t column = GetSortColumn();
    int32_t order = 0;
    bool decided = false;
    if (column != kName && column != kAltitude) {
        const bool exemptA = a.IsSortExempt();
        const bool exemptB = b.IsSortExempt();
        if (exemptA != exemptB) {
            order = exemptA ? 1 : -1;
            decided = true;
        } else if (exemptA) {
            decided = true; // both groups: by identity alone
        }
    }
    if (!decided)
        order = CompareColumn(a, b, column);
    if (order == 0)
        order = &a > &b ? -1 : 1; // the row at the higher address first
    return IsSortDescending() ? -order : order;
}

int32_t TSelectionItemComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    const TSelectionItem* found = RowOf(item);
    if (found == nullptr)
        return 1;
    const TSelectionItem& row = *found;
    LStr255 wanted(*static_cast<const LStr255*>(key));
    wanted.MakeUpperAnsi();
    int32_t order = 0;
    switch (GetSortColumn()) {
    case kName: {
        LStr255 name;
        UpperListName(row, false, name);
        order = Sign(LString::CompareBytesNatural(name.Chars(), wanted.Chars(), name.Length(), wanted.Length()));
        break;
    }
    case kType: {
        LStr255 name;
        UpperTypeName(row, name);
        order = Sign(LString::CompareBytes(name.Chars(), wanted.Chars(), name.Length(), wanted.Length()));
        break;
    }
    case kAltitude: {
        const double value = wanted.ToDouble();
        const double altitude = row.GetAltitude();
        order = altitude > value ? -1 : (altitude == value ? 0 : 1);
        break;
    }
    case kDistance:
    case kSemiMajorAxis: {
        const double value = wanted.ToDouble();
        const double own = GetSortColumn() == kDistance ? Distance(row) : OrbitValue(row);
        order = own < value ? -1 : (own == value ? 0 : 1);
        break;
    }
    default:
        order = 0;
        break;
    }
    return IsSortDescending() ? -order : order;
}
