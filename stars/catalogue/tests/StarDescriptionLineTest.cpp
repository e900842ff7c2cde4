// The one-line description of a drawn bright star: its twelve fields in order and form, the
// replacement values, the identifiers from the identifier word or the auxiliary text's tail, and
// the 255-character cap.

#include "stars/catalogue/StarDescriptionLine.h"

#include "stars/catalogue/tests/StarTestRecords.h"

#include "foundation/strings/LString.h"

#include <string>

namespace {

std::string Line(const HTStarRecord& record, const std::string& aux, const std::string& label)
{
    unsigned char line[256];
    std::memset(line, 0xEE, sizeof line);
    FormatStarDescriptionLine(record, LStr255(aux.data(), uint8_t(aux.size())),
        LStr255(label.data(), uint8_t(label.size())), line);
    return std::string(reinterpret_cast<const char*>(line + 1), line[0]);
}

HTStarRecord WithSecondMultiplicity(HTStarRecord r)
{
    StoreBE32(r.head + 12, LoadBE32(r.head + 12) | 1u << 10);
    return r;
}

} // namespace

TEST(StarDescriptionLine, TwelveFieldsInOrderAndForm)
{
    UseStarResources();
    RecordFields plain;
    plain.x = 0, plain.y = 1, plain.z = 0;
    plain.magnitudeCode = 127;
    plain.parallaxWord = 0x4000 | 7610;
    plain.colourIndex = 9;
    plain.pmDec = -1, plain.pmRA = 1;
    plain.variability = 2;
    plain.identifierWord = 32349u << 14;
    RecordFields bare; // no colour index, no parallax, no identifiers, direction (1, 0, 0)
    bare.magnitudeCode = 0;
    bare.pmDec = -32768;
    RecordFields south = bare;
    south.x = 1, south.y = 0, south.z = -1;
    south.magnitudeCode = 1023;
    RecordFields belowOrigin = bare; // a longitude a hair below 360 degrees
    RecordFields pole = bare;
    pole.x = 0, pole.z = -1;
    RecordFields withAux = bare;
    withAux.parallaxWord = 0x8000; // the parallax code 0 is written though it is not known
    withAux.numberInRegion = 77;
    withAux.identifierWord = 123; // an auxiliary offset, not identifiers
    HTStarRecord offOrigin = MakeRecord(belowOrigin);
    StoreBE32(offOrigin.head + 4, 0xFFFFFFFFu);
    const std::string tail = std::string("\t\t\t") + char(0x80) + char(0x01) + char(0x40) + char(0x02) +
        std::string(3, '\0') + char(2);

    const struct {
        HTStarRecord record;
        std::string aux, label, line;
    } cases[] = {
        {WithSecondMultiplicity(MakeRecord(plain)), "", "Sirius",
            "Sirius; TYC 0-0-1; 32349; 90.000000; 0.000000; -0.04; 380.5; 0.009; -0.40; 0.40; 2; 1"},
        {MakeRecord(bare), "", "", "; TYC 0-0-1; 0; 0.000000; 0.000000; -4.00; 0.0; -99.000; -13107.20; 0.00; 0; 0"},
        {MakeRecord(south), "", "x", "x; TYC 0-0-1; 0; 0.000000; -45.000000; 27.96; 0.0; -99.000; -13107.20; 0.00; 0; 0"},
        {offOrigin, "", "", "; TYC 0-0-1; 0; 360.000000; 0.000000; -4.00; 0.0; -99.000; -13107.20; 0.00; 0; 0"},
        {MakeRecord(pole), "", "", "; TYC 0-0-1; 0; 0.000000; -90.000000; -4.00; 0.0; -99.000; -13107.20; 0.00; 0; 0"},
        {MakeRecord(withAux), "Vega" + tail, "Vega",
            "Vega; TYC 2-77-2; 5; 0.000000; 0.000000; -4.00; 0.0; -99.000; -13107.20; 0.00; 0; 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Line(c.record, c.aux, c.label), c.line);
        EXPECT_EQ(Line(c.record, c.aux, c.label), Line(c.record, c.aux, c.label)) << "made afresh, the same";
    }
}

TEST(StarDescriptionLine, ALongLabelCutsTheLineAt255)
{
    UseStarResources();
    RecordFields f;
    f.identifierWord = 7u << 14;
    const HTStarRecord r = MakeRecord(f);
    const struct {
        std::size_t labelLength;
        std::string after; // what follows the label
    } cases[] = {
        {255, ""},
        {250, "; TYC"},   // the region designation cut, the later fields gone
        {243, "; TYC 0-0-1;"},    // a separator cut
        {241, "; TYC 0-0-1; 7"},
        {240, "; TYC 0-0-1; 7;"},
    };
    for (const auto& c : cases) {
        const std::string label(c.labelLength, 'L');
        const std::string line = Line(r, "", label);
        EXPECT_EQ(line.size(), std::min<std::size_t>(255, label.size() + c.after.size())) << c.labelLength;
        EXPECT_EQ(line, label + c.after) << c.labelLength;
    }
}
