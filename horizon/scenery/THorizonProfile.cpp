// A horizon profile's points: building, finishing, the height at an azimuth, its text form.
#include "horizon/scenery/THorizonProfile.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kKeywords = 10068;
constexpr int16_t kProfileKeyword = 4;
constexpr int16_t kPointKeyword = 5;
constexpr int16_t kSteppedWord = 8;
constexpr int16_t kSmoothWord = 9;

void WriteLine(LStream& stream, const LString& line)
{
    stream.WriteBlock(line.Chars(), line.Length());
    stream.WriteBlock("\r\n", 2);
}

LStr255 Whole(double value)
{
    LStr255 text;
    text.AssignFloat(value, 1, 0);
    return text;
}

} // namespace

int32_t CompareProfilePoints(const TProfilePoint& a, const TProfilePoint& b)
{
    return SaturatedDifference(a.azimuth - b.azimuth);
}

void InterpolateNeville(const double* xa, const double* ya, int n, double x, double& outY, double& outDy)
{
    double c[8];
    double d[8];
    int ns = 1;
    double dif = std::fabs(x - xa[1]);
    for (int i = 1; i <= n; ++i) {
        const double dift = std::fabs(x - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ya[i];
        d[i] = ya[i];
    }
    outY = ya[ns--];
    outDy = 0.0;
    for (int m = 1; m < n; ++m) {
        for (int i = 1; i <= n - m; ++i) {
            const double ho = xa[i] - x;
            const double hp = xa[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = w / (ho - hp);
            d[i] = hp * den;
            c[i] = ho * den;
        }
        if (2 * ns < n - m) {
            outDy = c[ns + 1];
        } else {
            outDy = d[ns];
            --ns;
        }
        outY += outDy;
    }
}

THorizonProfile::THorizonProfile(double distanceMetres, const RGBColor& dayColour, const RGBColor& nightColour,
                                 bool smooth)
    : THorizonElement(distanceMetres), mDayColour(dayColour), mNightColour(nightColour), mSmooth(smooth)
{
}

THorizonProfile::~THorizonProfile() = default;

void THorizonProfile::SetDistance(double distanceMetres)
{
    mDistance = distanceMetres;
    if (mDistance < kNearestDistance)
        mDistance = kNearestDistance;
    if (mDistance > kFarthestDistance)
        mDistance = kFarthestDistance;
}

void THorizonProfile::SetColours(const RGBColor& day, const RGBColor& night)
{
    mDayColour = day;
    mNightColour = night;
}

void THorizonProfile::AddPoint(double azimuth, double height)
{
    mPoints.push_back(TProfilePoint{azimuth, height});
}

void THorizonProfile::FinishPoints()
{
    if (mPoints.empty())
        return;
    if (mPoints.size() < 4)
        for (double azimuth : {0.0, 90.0, 180.0, 270.0})
            mPoints.push_back(TProfilePoint{azimuth, 0.0});
    auto before = [](const TProfilePoint& a, const TProfilePoint& b) { return CompareProfilePoints(a, b) < 0; };
    std::sort(mPoints.begin(), mPoints.end(), before);
    // Neighbours nearer than the thinning angle: one point equal to the second is looked up by
    // bisection and removed; the scan moves on after a removal too.
    for (size_t i = 1; i < mPoints.size(); ++i) {
        const TProfilePoint a = mPoints[i - 1];
        const TProfilePoint b = mPoints[i];
        if (!(std::fabs(a.azimuth - b.azimuth) < kThinningAzimuth))
            continue;
        int64_t low = 1;
        int64_t high = int64_t(mPoints.size());
        while (low <= high) {
            const int64_t middle = (low + high) / 2;
            const int32_t order = CompareProfilePoints(mPoints[size_t(middle - 1)], b);
            if (order == 0) {
                mPoints.erase(mPoints.begin() + (middle - 1));
                break;
            }
            if (order < 0)
                low = middle + 1;
            else
                high = middle - 1;
        }
    }
}

uint32_t THorizonProfile::FindIndexAfter(double azimuth) const
{
    const uint32_t n = uint32_t(mPoints.size());
    if (n == 0)
        return 0;
    if (azimuth >= mPoints[n - 1].azimuth)
        return n + 1;
    if (azimuth < mPoints[0].azimuth)
        return 1;
    uint32_t low = 1;
    uint32_t high = n;
    while (high - low > 1) {
        const uint32_t middle = (low + high) / 2;
        if (azimuth < mPoints[middle - 1].azimuth)
            high = middle;
        else
            low = middle;
    }
    return low + 1;
}

double THorizonProfile::GetHeightAt(double azimuth) const
{
    const int64_t n = int64_t(mPoints.size());
    if (n == 0)
        return 0.0;
    const int64_t k = FindIndexAfter(azimuth);
    if (!mSmooth)
        return mPoints[size_t(k == n + 1 ? 0 : k - 1)].height;
    // The four points around the azimuth, wrapped across 0/360 degrees.
    double xa[5];
    double ya[5];
    for (int64_t slot = 1; slot <= 4; ++slot) {
        int64_t j = k - 3 + slot;
        double shift = 0.0;
        while (j < 1) {
            j += n;
            shift -= 360.0;
        }
        while (j > n) {
            j -= n;
            shift += 360.0;
        }
        xa[slot] = mPoints[size_t(j - 1)].azimuth + shift;
        ya[slot] = mPoints[size_t(j - 1)].height;
    }
    // Two equal abscissas (a short profile wrapped onto itself) would divide by zero: the
    // height of the nearer point then stands.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            if (xa[a] == xa[b]) {
                int nearest = 1;
                for (int i = 2; i <= 4; ++i)
                    if (std::fabs(azimuth - xa[i]) < std::fabs(azimuth - xa[nearest]))
                        nearest = i;
                return ya[nearest];
            }
    double y = 0.0;
    double dy = 0.0;
    InterpolateNeville(xa, ya, 4, azimuth, y, dy);
    return y;
}

void THorizonProfile::AppendColours(LString& line) const
{
    LStr255 number;
    auto add = [&](uint16_t value, const char* separator) {
        number.AssignInteger(value);
        line += number;
        line += separator;
    };
    add(mDayColour.red, ", ");
    add(mDayColour.green, ", ");
    add(mDayColour.blue, " : ");
    add(mNightColour.red, ", ");
    add(mNightColour.green, ", ");
    add(mNightColour.blue, " : ");
}

void THorizonProfile::WriteText(LStream& stream) const
{
    stream.WriteBlock("\r\n\r\n", 4);
    LStr255 line(kKeywords, kProfileKeyword);
    line += " : ";
    AppendColours(line);
    line += Whole(mDistance);
    line += " : ";
    line += LStr255(kKeywords, mSmooth ? kSmoothWord : kSteppedWord);
    WriteLine(stream, line);
    for (const TProfilePoint& point : mPoints) {
        LStr255 pointLine(kKeywords, kPointKeyword);
        pointLine += " : ";
        pointLine += Whole(point.azimuth);
        pointLine += ", ";
        pointLine += Whole(point.height);
        WriteLine(stream, pointLine);
    }
    stream.WriteBlock("\r\n\r\n", 4);
}
