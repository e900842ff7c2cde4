// Writes the button bar's two image strips into the generated resource folder:
//   BMP/200.png  the buttons at rest, BMP/201.png  the button under the mouse (lighter);
// each one row of 47 images of 16 x 16 pixels, 8 bits a pixel with a palette, on the face grey
// (192, 192, 192) that loading maps to the system's face colour. The general commands take the
// Tango icons of Debian tango-icon-theme (public domain) when they are installed; every other
// image, and those when the theme is missing, is drawn here.
//   buttonstrips <generated resource folder> [<Tango 16x16 folder>]
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;
constexpr int kCount = 47;
const QColor kFace(192, 192, 192);
const QColor kInk(40, 40, 60);

// The Tango icon of an image number, or empty.
const char* TangoName(int index)
{
    switch (index) {
    case 0: return "actions/view-fullscreen.png";
    case 3: return "actions/edit-undo.png";
    case 4: return "actions/edit-redo.png";
    case 8: return "actions/document-properties.png";
    case 9: return "actions/edit-find.png";
    case 18: return "actions/go-home.png";
    case 44: return "status/dialog-information.png";
    case 45: return "actions/go-jump.png";
    default: return nullptr;
    }
}

void Letter(QPainter& p, const char* text, QColor colour = kInk)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawPolygon(QPolygonF({to, to - 3.5 * d + 2.5 * n, to - 3.5 * d - 2.5 * n}));
}

// The drawn pictures of the sky commands (and a plain dot for the numbers no button uses).
void Draw(QPainter& p, int index)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(kInk, 1.4);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // full screen
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        p.fillRect(QRectF(4, 5, 8, 6), QColor(70, 110, 190));
        return;
    case 3: case 4: { // undo, redo: a curved arrow
        QPainterPath path;
        path.moveTo(index == 3 ? 12 : 4, 12);
        path.cubicTo(index == 3 ? 13 : 3, 5, index == 3 ? 6 : 10, 4, index == 3 ? 4 : 12, 7);
        p.drawPath(path);
        p.setBrush(kInk);
        const double x = index == 3 ? 3 : 13;
        p.drawPolygon(QPolygonF({QPointF(x, 9), QPointF(x, 4), QPointF(index == 3 ? 7.5 : 8.5, 6)}));
        return;
    }
    case 8: // view options: sliders
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(3, 4 + 4 * i), QPointF(13, 4 + 4 * i));
            p.fillRect(QRectF(4 + 3 * i, 2.5 + 4 * i, 3, 3), QColor(70, 110, 190));
        }
        return;
    case 9: // find: a lens
        p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        p.setPen(QPen(kInk, 2.2));
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
        return;
    case 11: // hide the tool bar: a bar and an arrow up
        p.fillRect(QRectF(2, 2, 12, 3), QColor(70, 110, 190));
        p.setBrush(kInk);
        Arrow(p, QPointF(8, 14), QPointF(8, 7));
        return;
    case 12: { // location: a pin
        QPainterPath pin;
        pin.moveTo(8, 14.5);
        pin.cubicTo(3, 8, 3, 2, 8, 2);
        pin.cubicTo(13, 2, 13, 8, 8, 14.5);
        p.setBrush(QColor(200, 50, 40));
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 4.5, 3, 3));
        return;
    }
    case 15: // standard field of view: a frame with corners
        p.drawRect(QRectF(2.5, 4.5, 11, 7));
        p.drawLine(QPointF(8, 6.5), QPointF(8, 9.5));
        p.drawLine(QPointF(6.5, 8), QPointF(9.5, 8));
        return;
    case 16: // labels: a tag
        p.setBrush(QColor(250, 230, 120));
        p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(6, 4), QPointF(14, 4), QPointF(14, 12), QPointF(6, 12)}));
        return;
    case 17: { // graph tool: a curve over axes
        p.drawLine(QPointF(2.5, 2), QPointF(2.5, 13.5));
        p.drawLine(QPointF(2.5, 13.5), QPointF(14, 13.5));
        QPainterPath curve;
        curve.moveTo(3, 12);
        curve.cubicTo(7, -2, 9, -2, 14, 10);
        p.setPen(QPen(QColor(200, 50, 40), 1.4));
        p.drawPath(curve);
        return;
    }
    case 18: // home: a house
        p.setBrush(QColor(230, 220, 200));
        p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(8, 2.5), QPointF(14, 8), QPointF(12.5, 8),
                                 QPointF(12.5, 14), QPointF(3.5, 14), QPointF(3.5, 8)}));
        return;
    case 23: // local guides: an arc over the horizon
        p.drawArc(QRectF(1.5, 4, 13, 18), 0, 180 * 16);
        p.drawLine(QPointF(1, 13), QPointF(15, 13));
        return;
    case 24: // equatorial guides: a globe's grid
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        p.drawEllipse(QRectF(5, 2, 6, 12));
        return;
    case 25: // ecliptic guides: a tilted line through a sun
        p.drawLine(QPointF(1, 12), QPointF(15, 4));
        p.setBrush(QColor(240, 180, 40));
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        return;
    case 26: // galactic guides: the band of the galaxy
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 200));
        p.drawEllipse(QRectF(1, 5.5, 14, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 6.5, 4, 3));
        return;
    case 27: Letter(p, "N"); return;
    case 28: Letter(p, "S"); return;
    case 29: Letter(p, "E"); return;
    case 30: Letter(p, "W"); return;
    case 35: // daylight: a sun
        p.setBrush(QColor(240, 180, 40));
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)), QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a)));
        }
        return;
    case 36: // horizontal flip
        p.setBrush(kInk);
        Arrow(p, QPointF(8, 8), QPointF(1.5, 8));
        Arrow(p, QPointF(8, 8), QPointF(14.5, 8));
        return;
    case 37: // vertical flip
        p.setBrush(kInk);
        Arrow(p, QPointF(8, 8), QPointF(8, 1.5));
        Arrow(p, QPointF(8, 8), QPointF(8, 14.5));
        return;
    case 38: { // constellations: joined stars
        const QPointF stars[] = {{2.5, 12}, {6, 5}, {10, 8}, {13.5, 3}};
        p.drawPolyline(stars, 4);
        p.setBrush(Qt::white);
        for (const QPointF& s : stars)
            p.drawEllipse(s, 1.6, 1.6);
        return;
    }
    case 39: { // stars: a five-pointed star
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 == 0 ? 7.0 : 3.0;
            star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
        }
        p.setBrush(QColor(255, 240, 150));
        p.drawPolygon(star);
        return;
    }
    case 40: // NGC/IC objects: a galaxy
        p.setBrush(QColor(200, 200, 240));
        p.drawEllipse(QRectF(1.5, 5, 13, 6));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 6.5, 4, 3));
        return;
    case 41: // planets: a ringed planet
        p.setBrush(QColor(220, 180, 110));
        p.drawEllipse(QRectF(4, 4, 8, 8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(0.5, 6.5, 15, 3));
        return;
    case 42: // red screen mode
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        return;
    case 43: // horizon: ground under the sky
        p.fillRect(QRectF(1, 10, 14, 5), QColor(90, 140, 60));
        p.drawLine(QPointF(1, 10), QPointF(15, 10));
        return;
    case 44: // information
        p.setBrush(QColor(70, 110, 190));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        Letter(p, "i", Qt::white);
        return;
    case 45: // go to: an arrow into a target
        p.drawEllipse(QRectF(6.5, 6.5, 8, 8));
        p.setBrush(kInk);
        Arrow(p, QPointF(1.5, 1.5), QPointF(9.5, 9.5));
        return;
    case 46: Letter(p, "Z"); return;
    default: // a number no button uses
        p.setBrush(kInk);
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        return;
    }
}

// The palette: the three greys of the 3-D look first, then a 6 x 6 x 6 colour cube and greys.
std::vector<QRgb> Palette()
{
    std::vector<QRgb> palette{qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(223, 223, 223)};
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; palette.size() < 256; ++i)
        palette.push_back(qRgb(8 + i * 7, 8 + i * 7, 8 + i * 7));
    return palette;
}

int Nearest(const std::vector<QRgb>& palette, QRgb c)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]);
        const int dg = qGreen(c) - qGreen(palette[i]);
        const int db = qBlue(c) - qBlue(palette[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

bool WriteStrip(const QImage& colour, const std::string& path)
{
    const std::vector<QRgb> palette = Palette();
    QImage indexed(colour.width(), colour.height(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            indexed.setPixel(x, y, uint(Nearest(palette, colour.pixel(x, y))));
    return indexed.save(QString::fromStdString(path), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: buttonstrips <generated resource folder> [<Tango 16x16 folder>]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::string tango = argc > 2 ? argv[2] : "/usr/share/icons/Tango/16x16";
    QImage normal(kSize * kCount, kSize, QImage::Format_RGB32);
    normal.fill(kFace);
    {
        QPainter painter(&normal);
        for (int i = 0; i < kCount; ++i) {
            painter.save();
            painter.translate(i * kSize, 0);
            QImage icon;
            if (const char* name = TangoName(i))
                icon.load(QString::fromStdString(tango + "/" + name));
            if (!icon.isNull() && icon.width() == kSize && icon.height() == kSize)
                painter.drawImage(0, 0, icon);
            else
                Draw(painter, i);
            painter.restore();
        }
    }
    // Under the mouse: every picture a quarter nearer to white, the face left as it is.
    QImage hot = normal;
    for (int y = 0; y < hot.height(); ++y)
        for (int x = 0; x < hot.width(); ++x) {
            const QRgb c = hot.pixel(x, y);
            if (QColor(c) == kFace)
                continue;
            hot.setPixel(x, y, qRgb(qRed(c) + (255 - qRed(c)) / 4, qGreen(c) + (255 - qGreen(c)) / 4,
                                    qBlue(c) + (255 - qBlue(c)) / 4));
        }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "BMP";
    std::filesystem::create_directories(folder);
    if (!WriteStrip(normal, (folder / "200.png").string()) || !WriteStrip(hot, (folder / "201.png").string())) {
        std::fprintf(stderr, "buttonstrips: cannot write into %s\n", folder.string().c_str());
        return 1;
    }
    return 0;
}
