// Fonts and text: LOGFONTA to Qt fonts at pixel sizes, text metrics and extents with whole-pixel
// advances, and text drawn through QPainter into a coverage mask that is then written through the
// DC's clip in its text colour.
#include "platform/win32/ui/GdiObjects.h"

#include "platform/win32/WinText.h"
#include "platform/win32/ui/QtHost.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace win32::gdi;

namespace {

// Face names the program asks for and the installed faces that stand in for them (metric
// compatible where such a face exists).
struct FaceAlias {
    const char* requested;
    const char* installed;
};
constexpr FaceAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"System", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Symbol", "DejaVu Sans"},
};
constexpr const char* kFallbacks[] = {"Liberation Sans", "DejaVu Sans"};

bool Installed(const QString& family)
{
    static const QStringList families = [] {
        win32::EnsureQtApplication();
        return QFontDatabase::families();
    }();
    return families.contains(family, Qt::CaseInsensitive);
}

QString FromAnsi(const char* text, int count)
{
    if (count <= 0)
        return QString();
    std::u16string wide(size_t(count), u'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text, count, reinterpret_cast<LPWSTR>(wide.data()), count);
    if (n <= 0)
        return QString::fromLatin1(text, count);
    return QString::fromUtf16(wide.data(), n);
}

QByteArray ToAnsi(const QString& s)
{
    if (s.isEmpty())
        return QByteArray();
    QByteArray out(s.size() * 2 + 1, '\0');
    const int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(s.utf16()), int(s.size()),
                                      out.data(), int(out.size()), nullptr, nullptr);
    out.resize(std::max(n, 0));
    return out;
}

// Text in the symbol face's own encoding: Latin letters stand for Greek ones.
QString FromSymbol(const QString& s)
{
    static const char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                        u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                        u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    static const char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                        u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                        u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    QString out = s;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(kUpper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            c = QChar(kLower[u - u'a']);
    }
    return out;
}

QString RequestedFace(const LOGFONTA& lf)
{
    const size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    return FromAnsi(lf.lfFaceName, int(n));
}

// The installed family for a face name (aliases first, then the face itself, then fallbacks).
QString ResolveFamily(const QString& face, BYTE pitchAndFamily)
{
    for (const FaceAlias& a : kAliases)
        if (face.compare(QLatin1String(a.requested), Qt::CaseInsensitive) == 0 &&
            Installed(QLatin1String(a.installed)))
            return QLatin1String(a.installed);
    if (!face.isEmpty() && Installed(face))
        return face;
    const BYTE family = pitchAndFamily & 0xF0;
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        if (Installed(QStringLiteral("Liberation Mono")))
            return QStringLiteral("Liberation Mono");
    if (family == FF_ROMAN && Installed(QStringLiteral("Liberation Serif")))
        return QStringLiteral("Liberation Serif");
    for (const char* f : kFallbacks)
        if (Installed(QLatin1String(f)))
            return QLatin1String(f);
    return QStringLiteral("Sans Serif");
}

// What GetTextFaceA and the enumeration call a resolved face: the requested name when an alias
// stands in for it, else the installed family.
QString ReportedFace(const QString& requested, const QString& family)
{
    for (const FaceAlias& a : kAliases)
        if (requested.compare(QLatin1String(a.requested), Qt::CaseInsensitive) == 0 &&
            family == QLatin1String(a.installed))
            return QLatin1String(a.requested);
    return family;
}

QFont MakeQFont(const QString& family, int pixelSize, const LOGFONTA& lf)
{
    QFont f(family);
    f.setPixelSize(std::max(pixelSize, 1));
    f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(lf.lfQuality == NONANTIALIASED_QUALITY
                           ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging)
                           : QFont::NoFontMerging);
    return f;
}

void Realise(FontObject& font)
{
    if (font.realised)
        return;
    win32::EnsureQtApplication();
    const LOGFONTA& lf = font.logFont;
    const QString requested = RequestedFace(lf);
    const QString family = ResolveFamily(requested, lf.lfPitchAndFamily);
    font.face = ReportedFace(requested, family);
    font.symbolEncoding = requested.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
                          lf.lfCharSet == SYMBOL_CHARSET;
    // lfHeight: negative = character (em) height, positive = cell height, 0 = a default size.
    const long long h = lf.lfHeight;
    int pixelSize;
    if (h < 0) {
        pixelSize = int(std::min<long long>(-h, 4096));
    } else {
        const double cell = h == 0 ? 16.0 : double(std::min<long long>(h, 4096));
        const QFontMetricsF reference(MakeQFont(family, 200, lf));
        const double ratio = (reference.ascent() + reference.descent()) / 200.0;
        pixelSize = std::max(1, int(std::lround(cell / (ratio > 0 ? ratio : 1.0))));
    }
    font.qfont = MakeQFont(family, pixelSize, lf);
    font.raw = QRawFont::fromFont(font.qfont);
    const QFontMetricsF m(font.qfont);
    TEXTMETRICA& tm = font.metrics;
    tm = TEXTMETRICA{};
    tm.tmAscent = LONG(std::ceil(m.ascent() - 0.01));
    tm.tmDescent = LONG(std::ceil(m.descent() - 0.01));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - pixelSize);
    tm.tmExternalLeading = std::max<LONG>(0, LONG(std::lround(m.leading())));
    tm.tmAveCharWidth = LONG(std::lround(m.horizontalAdvance(QLatin1Char('x'))));
    tm.tmMaxCharWidth = LONG(std::lround(m.maxWidth()));
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    const bool fixed = QFontInfo(font.qfont).fixedPitch();
    // TMPF_FIXED_PITCH set means a variable pitch font (the bit's name says the opposite).
    tm.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                               (lf.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = font.symbolEncoding ? SYMBOL_CHARSET : ANSI_CHARSET;
    font.realised = true;
}

// Glyphs of a text with whole-pixel advances, as GDI places them.
struct Shaped {
    QList<quint32> glyphs;
    QList<QPointF> positions; // pen positions, baseline at y = 0
    int width = 0;
};

Shaped Shape(FontObject& font, const QString& text)
{
    Shaped s;
    if (text.isEmpty() || !font.raw.isValid())
        return s;
    const QString shown = font.symbolEncoding ? FromSymbol(text) : text;
    s.glyphs = font.raw.glyphIndexesForString(shown);
    const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(s.glyphs);
    int x = 0;
    s.positions.reserve(s.glyphs.size());
    for (qsizetype i = 0; i < s.glyphs.size(); ++i) {
        s.positions.push_back(QPointF(x, 0));
        x += int(std::lround(i < advances.size() ? advances[i].x() : 0.0));
    }
    s.width = x;
    return s;
}

FontObject* CurrentFont(DCObject& dc)
{
    FontObject* f = dc.state.font ? dc.state.font : StockFont(SYSTEM_FONT);
    Realise(*f);
    return f;
}

int TextLength(LPCSTR text, int count)
{
    if (!text)
        return 0;
    if (count < 0)
        return int(std::strlen(text));
    return count;
}

// Draws shaped text with its cell's top-left corner at (x, y) in DC coordinates, turned by the
// font's escapement about that corner; `extraClip` (DC coordinates) confines it further.
void DrawShaped(DCObject& dc, FontObject& font, const Shaped& shaped, int x, int y, const RECT* extraClip)
{
    Target target = TargetOf(dc);
    if (!target || shaped.glyphs.isEmpty())
        return;
    Region clip = ClipOf(dc, target);
    if (extraClip) {
        Region box = Region::FromRect(extraClip->left, extraClip->top, extraClip->right, extraClip->bottom);
        box.Offset(dc.origin.x, dc.origin.y);
        clip = Region::Combine(clip, box, RGN_AND);
    }
    if (clip.Empty())
        return;
    const TEXTMETRICA& tm = font.metrics;
    const double angle = font.logFont.lfEscapement / 10.0; // degrees, counter-clockwise on screen
    QTransform turn;
    turn.rotate(-angle);
    const QRectF cell(0, 0, shaped.width, tm.tmHeight);
    const QRectF bounds = turn.mapRect(cell).adjusted(-2, -2, 2, 2);
    const int ox = int(std::floor(bounds.left())), oy = int(std::floor(bounds.top()));
    const int w = int(std::ceil(bounds.right())) - ox, h = int(std::ceil(bounds.bottom())) - oy;
    if (w <= 0 || h <= 0 || w > 65536 || h > 65536)
        return;
    // Only the part of the text's box inside the clip is rendered.
    const long long tx0 = (long long)x + dc.origin.x + ox, ty0 = (long long)y + dc.origin.y + oy;
    const RECT clipBox = clip.Box();
    const long long vx0 = std::max<long long>(tx0, clipBox.left), vy0 = std::max<long long>(ty0, clipBox.top);
    const long long vx1 = std::min<long long>(tx0 + w, clipBox.right), vy1 = std::min<long long>(ty0 + h, clipBox.bottom);
    if (vx0 >= vx1 || vy0 >= vy1)
        return;
    const int mw = int(vx1 - vx0), mh = int(vy1 - vy0);
    const double shiftX = -double(ox + (vx0 - tx0)), shiftY = -double(oy + (vy0 - ty0));

    // Opaque background: the (turned) cell in the background colour.
    if (dc.state.bkMode == OPAQUE) {
        const QPolygonF quad = turn.map(QPolygonF(cell));
        QImage cellMask(mw, mh, QImage::Format_Alpha8);
        cellMask.fill(0);
        QPainter p(&cellMask);
        p.translate(shiftX, shiftY);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(quad);
        p.end();
        Paint bk;
        bk.value = target.FromColour(dc.state.bkColour);
        for (int my = 0; my < mh; ++my) {
            const uchar* row = cellMask.constScanLine(my);
            for (int mx = 0; mx < mw; ++mx)
                if (row[mx] >= 128)
                    FillSpan(target, clip, int(vy0) + my, int(vx0) + mx, int(vx0) + mx + 1, bk, R2_COPYPEN);
        }
    }

    // Coverage of the glyphs (and underline or strike-out).
    QImage mask(mw, mh, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        const bool smooth = font.logFont.lfQuality != NONANTIALIASED_QUALITY;
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setRenderHint(QPainter::TextAntialiasing, smooth);
        p.translate(shiftX, shiftY);
        p.setTransform(turn, true);
        p.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(font.raw);
        run.setGlyphIndexes(shaped.glyphs);
        run.setPositions(shaped.positions);
        p.drawGlyphRun(QPointF(0, tm.tmAscent), run);
        const double thickness = std::max(1.0, std::round(font.raw.lineThickness()));
        if (font.logFont.lfUnderline) {
            const double uy = tm.tmAscent + std::max(1.0, std::round(font.raw.underlinePosition()));
            p.fillRect(QRectF(0, uy, shaped.width, thickness), Qt::white);
        }
        if (font.logFont.lfStrikeOut) {
            const double sy = tm.tmAscent - std::round(font.raw.xHeight() / 2.0);
            p.fillRect(QRectF(0, sy, shaped.width, thickness), Qt::white);
        }
    }
    const bool smooth = font.logFont.lfQuality != NONANTIALIASED_QUALITY && !target.Indexed();
    const uint32_t colour = target.FromColour(dc.state.textColour);
    for (int my = 0; my < mh; ++my) {
        const int ty = int(vy0) + my;
        const uchar* row = mask.constScanLine(my);
        for (int mx = 0; mx < mw; ++mx) {
            const uint32_t a = row[mx];
            if (a == 0)
                continue;
            const int tx = int(vx0) + mx;
            if (!clip.Contains(tx, ty))
                continue;
            if (!smooth) {
                if (a >= 128)
                    target.Put(tx, ty, colour);
                continue;
            }
            const uint32_t d = target.Get(tx, ty);
            uint32_t out = 0;
            for (int k = 0; k < 3; ++k) {
                const uint32_t dc8 = (d >> (8 * k)) & 0xFF, sc8 = (colour >> (8 * k)) & 0xFF;
                out |= ((dc8 * (255 - a) + sc8 * a + 127) / 255) << (8 * k);
            }
            target.Put(tx, ty, out);
        }
    }
}

// The top-left corner of the text cell for a reference point under the DC's text alignment.
POINT CellOrigin(const DCObject& dc, const FontObject& font, int x, int y, int width)
{
    const UINT align = dc.state.textAlign;
    const double angle = font.logFont.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    double dx = 0, dy = 0; // offset of the cell corner from the reference point, unturned
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2.0;
    else if (align & TA_RIGHT)
        dx = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -font.metrics.tmAscent;
    else if (align & TA_BOTTOM)
        dy = -font.metrics.tmHeight;
    const double c = std::cos(angle), s = std::sin(angle);
    auto clamp = [](double v) { return LONG(std::lround(std::clamp(v, -1073741824.0, 1073741824.0))); };
    return POINT{clamp(x + dx * c + dy * s), clamp(y - dx * s + dy * c)};
}

} // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont)
{
    if (!logFont)
        return nullptr;
    auto* f = new FontObject;
    f->logFont = *logFont;
    f->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    Register(f);
    return reinterpret_cast<HFONT>(f);
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, SIZE* outSize)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !outSize || count < 0 || (!text && count > 0))
        return FALSE;
    FontObject* font = CurrentFont(*dc);
    const Shaped s = Shape(*font, FromAnsi(text, count));
    outSize->cx = s.width;
    outSize->cy = font->metrics.tmHeight;
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* outMetrics)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !outMetrics)
        return FALSE;
    *outMetrics = CurrentFont(*dc)->metrics;
    return TRUE;
}

int GetTextFaceA(HDC hdc, int bufferSize, LPSTR outFace)
{
    DCObject* dc = FindDC(hdc);
    if (!dc)
        return 0;
    const QByteArray face = ToAnsi(CurrentFont(*dc)->face);
    if (!outFace)
        return int(face.size()) + 1;
    if (bufferSize <= 0)
        return 0;
    const int n = std::min<int>(int(face.size()), bufferSize - 1);
    std::memcpy(outFace, face.constData(), size_t(n));
    outFace[n] = '\0';
    return n;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || count < 0 || (!text && count > 0))
        return FALSE;
    FontObject* font = CurrentFont(*dc);
    const Shaped s = Shape(*font, FromAnsi(text, count));
    const bool updateCP = (dc->state.textAlign & TA_UPDATECP) != 0;
    if (updateCP) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    const POINT corner = CellOrigin(*dc, *font, x, y, s.width);
    DrawShaped(*dc, *font, s, corner.x, corner.y, nullptr);
    if (updateCP)
        dc->state.position.x += s.width;
    return TRUE;
}

namespace {

struct Line {
    QString text;
    int underline = -1; // index of the character a '&' marks, or -1
};

// Removes '&' prefixes ("&&" stands for '&').
Line StripPrefix(const QString& s, bool noPrefix)
{
    Line line;
    if (noPrefix) {
        line.text = s;
        return line;
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
            if (s[i] != QLatin1Char('&') && line.underline < 0)
                line.underline = int(line.text.size());
        } else if (s[i] == QLatin1Char('&')) {
            continue;
        }
        line.text += s[i];
    }
    return line;
}

} // namespace

int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    DCObject* dc = FindDC(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    FontObject* font = CurrentFont(*dc);
    const TEXTMETRICA& tm = font->metrics;
    QString all = FromAnsi(text, TextLength(text, count));
    if (format & DT_EXPANDTABS)
        all.replace(QLatin1Char('\t'), QStringLiteral("        "));
    const bool single = (format & DT_SINGLELINE) != 0;
    const int boxWidth = rect->right - rect->left;

    // Break into lines: at line ends unless single-line, and at spaces when word-breaking.
    std::vector<Line> lines;
    QStringList paragraphs;
    if (single) {
        QString one = all;
        one.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        paragraphs << one;
    } else {
        QString norm = all;
        norm.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = norm.split(QLatin1Char('\n'));
    }
    const bool noPrefix = (format & DT_NOPREFIX) != 0;
    for (const QString& para : paragraphs) {
        if (!(format & DT_WORDBREAK) || single) {
            lines.push_back(StripPrefix(para, noPrefix));
            continue;
        }
        const QStringList words = para.split(QLatin1Char(' '));
        QString current;
        for (const QString& word : words) {
            const QString trial = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && Shape(*font, StripPrefix(trial, noPrefix).text).width > boxWidth) {
                lines.push_back(StripPrefix(current, noPrefix));
                current = word;
            } else {
                current = trial;
            }
        }
        lines.push_back(StripPrefix(current, noPrefix));
    }

    if ((format & DT_END_ELLIPSIS) && single && !lines.empty()) {
        QString& t = lines[0].text;
        if (Shape(*font, t).width > boxWidth) {
            const QString dots = QStringLiteral("...");
            while (!t.isEmpty() && Shape(*font, t + dots).width > boxWidth)
                t.chop(1);
            t += dots;
        }
    }

    int widest = 0;
    std::vector<Shaped> shaped;
    for (const Line& l : lines) {
        shaped.push_back(Shape(*font, l.text));
        widest = std::max(widest, shaped.back().width);
    }
    const int height = int(lines.size()) * tm.tmHeight;
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - tm.tmHeight;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Shaped& s = shaped[i];
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (boxWidth - s.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - s.width;
        DrawShaped(*dc, *font, s, x, y, clip);
        if (lines[i].underline >= 0 && lines[i].underline < s.positions.size()) {
            // The prefix character's underline.
            const int ux = x + int(s.positions[lines[i].underline].x());
            const int next = lines[i].underline + 1 < s.positions.size()
                                 ? x + int(s.positions[lines[i].underline + 1].x())
                                 : x + s.width;
            HBRUSH brush = CreateSolidBrush(dc->state.textColour);
            RECT u{ux, y + tm.tmAscent + 1, next, y + tm.tmAscent + 2};
            if (clip) {
                u.left = std::max(u.left, clip->left);
                u.right = std::min(u.right, clip->right);
            }
            FillRect(hdc, &u, brush);
            DeleteObject(brush);
        }
        y += tm.tmHeight;
    }
    return height;
}

int EnumFontFamiliesExA(HDC hdc, LOGFONTA* logFont, FONTENUMPROCA callback, LPARAM param, DWORD)
{
    if (!FindDC(hdc) || !logFont || !callback)
        return 0;
    win32::EnsureQtApplication();
    const QString wanted = RequestedFace(*logFont);
    // Every family once: the stand-in names whose faces are installed, then the installed ones.
    QStringList names;
    for (const FaceAlias& a : kAliases)
        if (Installed(QLatin1String(a.installed)) && !names.contains(QLatin1String(a.requested)))
            names << QLatin1String(a.requested);
    for (const QString& f : QFontDatabase::families())
        if (!names.contains(f, Qt::CaseInsensitive) && !QFontDatabase::isPrivateFamily(f))
            names << f;
    int result = 1;
    for (const QString& name : names) {
        if (!wanted.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray ansi = ToAnsi(name);
        if (ansi.isEmpty() || ansi.size() >= LF_FACESIZE)
            continue;
        ENUMLOGFONTEXA elf{};
        elf.elfLogFont.lfHeight = 16;
        elf.elfLogFont.lfWeight = FW_NORMAL;
        elf.elfLogFont.lfCharSet = name == QLatin1String("Symbol") ? SYMBOL_CHARSET : ANSI_CHARSET;
        elf.elfLogFont.lfOutPrecision = 3;
        elf.elfLogFont.lfClipPrecision = 2;
        elf.elfLogFont.lfQuality = 1;
        std::memcpy(elf.elfLogFont.lfFaceName, ansi.constData(), size_t(ansi.size()));
        std::memcpy(elf.elfFullName, ansi.constData(), size_t(ansi.size()));
        std::memcpy(elf.elfStyle, "Regular", 7);
        std::memcpy(elf.elfScript, "Western", 7);
        FontObject probe;
        probe.logFont = elf.elfLogFont;
        Realise(probe);
        NEWTEXTMETRICEXA ntm{};
        ntm.ntmTm.tm = probe.metrics;
        ntm.ntmTm.ntmSizeEM = 2048;
        ntm.ntmTm.ntmCellHeight = UINT(probe.metrics.tmHeight);
        ntm.ntmTm.ntmAvgWidth = UINT(probe.metrics.tmAveCharWidth);
        elf.elfLogFont.lfPitchAndFamily = BYTE(probe.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH);
        result = callback(&elf.elfLogFont, &ntm.ntmTm.tm, TRUETYPE_FONTTYPE, param);
        if (result == 0)
            break;
    }
    return result;
}
