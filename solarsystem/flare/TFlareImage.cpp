#include "solarsystem/flare/TFlareImage.h"

#include "bodies/draw/BodyScene.h"
#include "foundation/strings/LString.h"
#include "foundation/text/Clamps.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "render/texture/TMipMappedTiledImageArray.h"
#include "render/texture/TTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr size_t kFieldCount = 12;

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The fields up to the twelfth, each trimmed of blanks.
std::vector<std::string> Fields(const std::string& record)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < kFieldCount && start <= record.size()) {
        const size_t comma = record.find(',', start);
        const size_t end = comma == std::string::npos ? record.size() : comma;
        fields.push_back(Trimmed(record.substr(start, end - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

// A number in the C locale; NaN for anything else.
double Number(const std::string& field)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// A decimal integer as a switch: non-zero is on; anything that is no integer reads as 0.
bool Switch(const std::string& field)
{
    long value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && value != 0;
}

} // namespace

double CentreFade(double distance, double viewWidth, double viewHeight)
{
    const double quarter = (viewWidth + viewHeight) / 4.0;
    if (!(quarter > 0.0))
        return 0.0;
    const double outer = std::clamp(1.0 - distance / quarter, 0.0, 1.0);
    const double inner = std::clamp(distance / (quarter / 4.0), 0.0, 1.0);
    return outer * inner;
}

TFlareImage::TFlareImage(const std::string& record) { Parse(record); }

void TFlareImage::SetDefaults() { *this = TFlareImage(std::string()); }

void TFlareImage::Parse(const std::string& record)
{
    mFileName.clear();
    mPosition = 0.0;
    mOpacity = 1.0;
    mIntensity = 1.0;
    mSkyTint = true;
    mScale = 1.0f;
    mVisibleLength = 1.0f;
    mFadeToEnd = true;
    mCentreFade = true;
    mRed = mGreen = mBlue = 1.0f;
    if (record.size() <= 3)
        return;
    const std::vector<std::string> fields = Fields(record);
    const auto field = [&](size_t index) -> const std::string* {
        return index < fields.size() && !fields[index].empty() ? &fields[index] : nullptr;
    };
    const auto real = [&](size_t index, double& member, double low, double high) {
        if (const std::string* text = field(index))
            member = Number(*text);
        ClampDouble(&member, low, high);
    };
    const auto single = [&](size_t index, float& member, float low, float high) {
        if (const std::string* text = field(index))
            member = float(Number(*text));
        ClampFloat(&member, low, high);
    };
    const auto flag = [&](size_t index, bool& member) {
        if (const std::string* text = field(index))
            member = Switch(*text);
    };
    if (const std::string* name = field(0))
        mFileName = name->substr(0, 255);
    real(1, mPosition, -1.0, 3.0);
    real(2, mOpacity, 0.0, 1.0);
    real(3, mIntensity, 0.0, 1.0);
    flag(4, mSkyTint);
    single(5, mScale, 0.2f, 2.0f);
    single(6, mVisibleLength, 0.0f, 1.0f);
    flag(7, mFadeToEnd);
    flag(8, mCentreFade);
    single(9, mRed, 0.0f, 1.0f);
    single(10, mGreen, 0.0f, 1.0f);
    single(11, mBlue, 0.0f, 1.0f);
}

void TFlareImage::Draw(TBodyScene& scene, const FPoint& sunPoint, double scale, double brightness,
                       double level) const
{
    if (mFileName.empty() || !(level > 0.0) || !std::isfinite(level))
        return;
    TOpenGLDrawer* drawer = scene.FindOpenGLDrawer();
    if (drawer == nullptr)
        return; // the textured-quad drawing without OpenGL is not there yet
    TTexture* texture = FindMipMappedTexture(LStr255(mFileName.c_str()), 256.0);
    if (texture == nullptr || texture->mTextureName == 0)
        return;
    TPoint32 size;
    texture->GetOriginalSize(size);
    FRect view;
    scene.GetViewRect(view);
    const double dv = (view.top + view.bottom) / 2.0 - sunPoint.v;
    const double dh = (view.left + view.right) / 2.0 - sunPoint.h;
    const double pv = sunPoint.v + mPosition * dv;
    const double ph = sunPoint.h + mPosition * dh;
    const double turn = mPosition == 0.0 ? 0.0 : std::atan2(dv, dh) * kDegreesPerRadian;
    const double factor = scale > 0.0 ? scale : double(mScale);
    const double halfWidth = size.h * factor / 2.0;
    const double halfHeight = size.v * factor / 2.0;
    const double fade =
        mCentreFade ? CentreFade(std::hypot(dv, dh), view.right - view.left, view.bottom - view.top) : 1.0;

    double red = mRed, green = mGreen, blue = mBlue;
    if (mSkyTint) {
        const RGBColor sky = scene.GetSkyBackgroundColour();
        const double t = (double(sky.red) + sky.green + sky.blue) / (3.0 * 65535.0);
        red += (std::max(double(sky.red), 8000.0) / 65535.0 - red) * t;
        green += (std::max(double(sky.green), 7000.0) / 65535.0 - green) * t;
        blue += (std::max(double(sky.blue), 14000.0) / 65535.0 - blue) * t;
    }
    const double intensity = mIntensity * brightness * fade;
    if (!(intensity > 0.0))
        return;

    drawer->SetDrawMode(3);
    // Through the drawer, so that its remembered binding and texturing stay true.
    drawer->BindTexture(texture->mTextureName, false);
    // The colour the quad leaves behind (transparent black when it fades) is not the next
    // drawing's: the current one comes back.
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(ph, pv, 0.0);
    glRotated(turn, 0.0, 0.0, 1.0);
    const double strength = intensity * level;
    const auto colour = [&] { glColor4d(red * strength, green * strength, blue * strength, level); };
    const double cut = -halfWidth + 2.0 * halfWidth * mVisibleLength;
    glBegin(GL_QUADS);
    colour();
    glTexCoord2d(0.0, 0.0);
    glVertex2d(-halfWidth, -halfHeight);
    glTexCoord2d(0.0, 1.0);
    glVertex2d(-halfWidth, halfHeight);
    if (mFadeToEnd)
        glColor4d(0.0, 0.0, 0.0, 0.0);
    glTexCoord2d(mVisibleLength, 1.0);
    glVertex2d(cut, halfHeight);
    glTexCoord2d(mVisibleLength, 0.0);
    glVertex2d(cut, -halfHeight);
    glEnd();
    glPopMatrix();
    glColor4fv(current);
    drawer->DisableTexturing();
}
