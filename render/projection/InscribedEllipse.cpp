// The inscribed conic of a quadrilateral through the square-to-quadrilateral projective map.

#include "render/projection/InscribedEllipse.h"

#include <cmath>
#include <numbers>

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

} // namespace

bool InscribedEllipsePoints(const FPoint corners[4], int32_t count, std::vector<FPoint>& outPoints)
{
    outPoints.clear();
    if (count < 3)
        return false;
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = corners[i].h;
        y[i] = corners[i].v;
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return false;
    }
    // Convex: the four turns have one sign.
    double sign = 0.0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const double turn = Cross(x[j] - x[i], y[j] - y[i], x[k] - x[j], y[k] - y[j]);
        if (turn == 0.0 || (sign != 0.0 && (turn > 0.0) != (sign > 0.0)))
            return false;
        sign = turn;
    }
    // The map of the unit square (0,0) (1,0) (1,1) (0,1) onto corners 0, 1, 2, 3.
    const double sx = x[0] - x[1] + x[2] - x[3], sy = y[0] - y[1] + y[2] - y[3];
    const double dx1 = x[1] - x[2], dx2 = x[3] - x[2], dy1 = y[1] - y[2], dy2 = y[3] - y[2];
    const double den = Cross(dx1, dy1, dx2, dy2);
    if (den == 0.0)
        return false;
    const double g = Cross(sx, sy, dx2, dy2) / den;
    const double h = Cross(dx1, dy1, sx, sy) / den;
    const double a = x[1] - x[0] + g * x[1], b = x[3] - x[0] + h * x[3], c = x[0];
    const double d = y[1] - y[0] + g * y[1], e = y[3] - y[0] + h * y[3], f = y[0];
    outPoints.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const double t = 2.0 * std::numbers::pi * i / count;
        const double u = 0.5 + 0.5 * std::cos(t), v = 0.5 + 0.5 * std::sin(t);
        const double w = g * u + h * v + 1.0;
        if (!(std::fabs(w) > 1e-12)) {
            outPoints.clear();
            return false;
        }
        outPoints.push_back(FPoint{float((d * u + e * v + f) / w), float((a * u + b * v + c) / w)});
    }
    return true;
}
