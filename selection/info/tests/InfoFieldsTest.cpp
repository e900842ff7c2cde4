// The base information rows of a selection and their values: the order of the base list by
// edition and observing log, each row's kind, label, section and test, the value texts of every
// frame, the rise, transit and set cache of one object in one frame, and rows that outlive their
// object.

#include "selection/info/InfoFields.h"

#include "astro/location/TStaticAtom.h"
#include "astro/TLocalizer.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/product/TProduct.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "layers/tests/LayerFakes.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

class Edition : public TProduct
{
public:
    Edition(char letter, bool advanced) : TProduct(false), mLetter(letter), mAdvanced(advanced) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool HasAdvancedFeatures() const override { return mAdvanced; }

private:
    char mLetter;
    bool mAdvanced;
};

// A situation that shows in a scene whose frame the test moves; its frames are the identity.
class ShownSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { return mLocalizer; }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return mOrder; }
    LayerScene* GetSelectionScene() const override { return scene; }

    LayerScene* scene = nullptr;

private:
    TLocalizer mLocalizer{nullptr};
    std::vector<TLayer*> mOrder;
};

// An object whose name, designation, type, quantities and positions the test gives; it counts
// what it is asked.
class GivenObject : public TSelection
{
public:
    GivenObject() : TSelection(0, 0, 9500) {}
    TSelection* Clone() const override { return nullptr; }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    bool GetPosition(SelectionSituation*, int32_t frame, TPolar& out) const override
    {
        // A distinct place in every frame: longitude 0.1 * frame, latitude -0.05 * frame.
        out = TPolar(frame == 1 ? localLongitude : 0.1 * frame, -0.05 * frame, 1.0);
        return true;
    }
    void GetName(LString& outName, SelectionSituation*) const override { outName.AssignCString(name.c_str()); }
    void GetCatalogueDesignation(LString& outText) const override { outText.AssignCString(designation.c_str()); }
    void GetTypeName(LString& outText) const override { outText.AssignCString(type.c_str()); }
    double GetMagnitude(SelectionSituation*) const override { return magnitude; }
    float GetApparentDiameter(SelectionSituation*) const override { return diameter; }
    bool HasDescription(SelectionSituation*) override { return described; }
    int32_t QueryLogEnclosures(SelectionSituation*) const override { return logCount; }
    int32_t ComputeRiseTransitSet(SelectionSituation*, SRiseTransitSet& outTimes, double, bool) const override
    {
        ++computations;
        outTimes = SRiseTransitSet();
        return outTimes.status = status;
    }
    void FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows) override
    {
        asked.push_back(fieldID);
        TSelection::FormatInfoField(fieldID, situation, rows);
    }

    std::string name = "Sirius";
    std::string designation = "HR 2491";
    std::string type = "Star";
    double magnitude = -1.46;
    float diameter = 0.0001f;
    bool described = true;
    int32_t logCount = 0;
    int32_t status = 2;
    double localLongitude = 0.3;
    mutable int computations = 0;
    std::vector<uint16_t> asked;
};

class InfoFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        InstallInfoFieldServices();
        ResetRiseSetCache();
    }
    void TearDown() override
    {
        DeleteInfoAtoms(rows);
        RemoveInfoFieldServices();
        GetSelectionServices().observingLogExists = nullptr;
    }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i)
            codes.push_back(rows[i]->GetCode());
        return codes;
    }
    std::string Value(TSelection& object, int32_t id, SelectionSituation* situation = nullptr, TInfoAtom* row = nullptr)
    {
        LStr255 text("left over");
        object.GetInfoFieldValue(id, situation, text, row);
        return text.ToStdString();
    }

    layer_test::StProgramResources resources;
    TArray<TInfoAtom*> rows;
};

std::string Text(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

const std::vector<uint16_t> kAlways = {100, 200, 205, 135, 140, 300, 305, 310, 511, 510, 512,
                                       620, 621, 630, 631, 2705, 2910, 5020, 400, 405, 410};

TEST_F(InfoFieldsTest, TheBaseListFollowsTheTableByEditionAndObservingLog)
{
    struct Case {
        char letter;
        bool advanced;
        bool log;
        std::vector<uint16_t> tail;
    };
    const Case cases[] = {
        {'l', false, false, {210}},
        {'k', false, false, {}},
        {'l', true, false, {210, 740, 741, 850, 851}},
        {'p', true, true, {203, 210, 740, 741, 850, 851}},
        {'k', true, true, {203, 740, 741, 850, 851}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + (c.advanced ? " advanced" : "") + (c.log ? " log" : ""));
        Edition edition(c.letter, c.advanced);
        GetSelectionServices().observingLogExists = [&] { return c.log; };
        GivenObject object;
        object.AddInfoFields(nullptr, rows);
        std::vector<uint16_t> expected = kAlways;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(object.asked, expected);
        // Every asked id made its row for an object that has everything.
        EXPECT_EQ(rows.GetCount(), int32_t(expected.size()));
        DeleteInfoAtoms(rows);
    }
}

TEST_F(InfoFieldsTest, EachRowHasItsKindLabelAndSectionOrNoneWhenItsTestFails)
{
    GivenObject object;
    struct Row {
        uint16_t id;
        int16_t list, item;
        int32_t section;
        const char* kind; // "static", "selection", "description"
        std::string text; // of a static row
    };
    const Row table[] = {
        {100, 10084, 24, 0, "static", "Sirius"},
        {200, 10036, 34, 0, "static", ""},
        {205, 10036, 35, 0, "static", Text(10036, 36)},
        {135, 10084, 12, 0, "static", "HR 2491"},
        {140, 10084, 13, 0, "static", "Star"},
        {210, 10036, 37, 0, "static", Text(10036, 31)},
        {300, 10007, 6, 0, "selection", ""},
        {511, 10007, 9, 3, "selection", ""},
        {512, 10007, 87, 3, "selection", ""},
        {2705, 10007, 12, 6, "selection", ""},
        {2910, 10007, 59, 6, "selection", ""},
        {5020, 10007, 80, 1, "description", ""},
        {410, 10007, 84, 3, "selection", ""},
        {203, 10036, 30, 0, "selection", ""},
        {740, 10084, 4, 3, "selection", ""},
        {741, 10084, 3, 3, "selection", ""},
        {850, 10084, 6, 3, "selection", ""},
        {851, 10084, 5, 3, "selection", ""},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.id);
        object.FormatInfoField(r.id, nullptr, rows);
        ASSERT_EQ(rows.GetCount(), 1);
        TInfoAtom* row = rows[1];
        EXPECT_EQ(row->GetCode(), r.id);
        EXPECT_EQ(row->GetGroup(), r.section);
        LStr255 label;
        row->GetLabel(label);
        EXPECT_EQ(label.ToStdString(), Text(r.list, r.item));
        EXPECT_FALSE(label.ToStdString().empty());
        const std::string kind = r.kind;
        if (kind == "static") {
            ASSERT_NE(dynamic_cast<TStaticAtom*>(row), nullptr);
            LStr255 text("x");
            row->GetValueText(text);
            EXPECT_EQ(text.ToStdString(), r.text);
        } else if (kind == "selection") {
            auto* atom = dynamic_cast<TSelectionAtom*>(row);
            ASSERT_NE(atom, nullptr);
            EXPECT_EQ(atom->GetSelection(), &object);
        } else {
            auto* atom = dynamic_cast<TDescriptionAtom*>(row);
            ASSERT_NE(atom, nullptr);
            EXPECT_EQ(atom->GetSelection(), &object);
        }
        DeleteInfoAtoms(rows);
    }

    // The tests: an empty text, exactly -9999.0 or -999.0, no description; an id of another
    // class; the same id twice.
    object.name.clear();
    object.designation.clear();
    object.type.clear();
    object.magnitude = kNoMagnitude;
    object.diameter = kNoApparentDiameter;
    object.described = false;
    for (uint16_t id : {100, 135, 140, 2705, 2910, 5020, 1300, 7})
        object.FormatInfoField(id, nullptr, rows);
    EXPECT_EQ(rows.GetCount(), 0);
    object.magnitude = -9999.0001;
    object.diameter = float(kNoMagnitude); // the magnitude's "none" is a diameter
    object.FormatInfoField(2705, nullptr, rows);
    object.FormatInfoField(2910, nullptr, rows);
    object.FormatInfoField(2910, nullptr, rows);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{2705, 2910, 2910}));
}

TEST_F(InfoFieldsTest, TheValuesAreFormattedWhenShown)
{
    GivenObject object;
    ShownSituation situation;
    auto formatted = [](void (*format)(double, LString&, bool), double angle) {
        LStr255 text;
        format(angle, text, false);
        return text.ToStdString();
    };
    auto angle = [](double value) {
        LStr255 text;
        FormatAngle(value, text, false, 4);
        return text.ToStdString();
    };
    struct Row {
        int32_t id;
        std::string expected;
    };
    const Row table[] = {
        {510, formatted(&FormatAzimuth, 2.0 * std::numbers::pi - 0.3)},
        {511, angle(-0.05)},
        {620, formatted(&FormatRightAscension, 0.5)},
        {621, formatted(&FormatDeclination, -0.25)},
        {630, formatted(&FormatRightAscension, 0.4)},
        {631, formatted(&FormatDeclination, -0.2)},
        {740, formatted(&FormatAzimuth, 0.3)},
        {741, angle(-0.15)},
        {850, formatted(&FormatAzimuth, 0.2)},
        {851, angle(-0.1)},
        {512, Text(10013, 4)}, // the observer stands on no body
        {2705, "-1.46"},
        {203, Text(10036, 33)},
        // Rows that carry their own text, the description and other classes' ids are empty.
        {100, ""}, {200, ""}, {205, ""}, {210, ""}, {5020, ""}, {2911, ""}, {1300, ""},
        // No constellation layer in the situation.
        {400, ""}, {405, ""}, {410, ""},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.id);
        EXPECT_FALSE(r.expected.empty() && r.id < 100);
        EXPECT_EQ(Value(object, r.id, &situation), r.expected);
    }

    // A local longitude of 0 is a full turn of azimuth, not reduced.
    object.localLongitude = 0.0;
    EXPECT_EQ(Value(object, 510, &situation), formatted(&FormatAzimuth, 2.0 * std::numbers::pi));

    struct Magnitude {
        double value;
        const char* text;
    };
    for (const Magnitude& m : {Magnitude{3.14159, "3.14"}, Magnitude{-1.0, "-1.00"}, Magnitude{kNoMagnitude, ""}}) {
        object.magnitude = m.value;
        EXPECT_EQ(Value(object, 2705), m.text) << m.value;
    }
    LStr255 diameter;
    FormatAngleDecimalUnit(0.0001f, diameter, 2, false);
    EXPECT_EQ(Value(object, 2910), diameter.ToStdString());
    object.diameter = kNoApparentDiameter;
    EXPECT_EQ(Value(object, 2910), "");

    object.logCount = 12;
    std::string records = Text(10036, 32);
    records.replace(records.find("@1"), 2, "12");
    EXPECT_EQ(Value(object, 203), records);
}

TEST_F(InfoFieldsTest, RiseTransitAndSetAreComputedOncePerObjectAndFrame)
{
    layer_test::FakeScene scene;
    ShownSituation situation;
    situation.scene = &scene;
    GivenObject first, second;
    second.status = 3;

    TSelectionAtom rise(300, 0, LStr255("Rise"), &first, &situation);
    TSelectionAtom transit(305, 0, LStr255("Transit"), &first, &situation);
    TSelectionAtom set(310, 0, LStr255("Set"), &first, &situation);
    LStr255 text;
    for (TSelectionAtom* row : {&rise, &transit, &set})
        row->GetValueText(text);
    EXPECT_EQ(first.computations, 1);
    for (TSelectionAtom* row : {&rise, &transit, &set})
        EXPECT_EQ(row->GetStatus(), 2);

    // Two objects asked in turn compute at each switch; a new frame computes again.
    Value(second, 300, &situation);
    Value(first, 305, &situation);
    Value(second, 310, &situation);
    EXPECT_EQ(first.computations, 2);
    EXPECT_EQ(second.computations, 2);
    scene.frame = 2;
    Value(second, 300, &situation);
    Value(second, 305, &situation);
    EXPECT_EQ(second.computations, 3);

    // A situation that no scene shows computes on every request.
    Value(first, 300);
    Value(first, 300);
    EXPECT_EQ(first.computations, 4);

    // A new object in the place of a dead one does not inherit its times.
    std::optional<GivenObject> reused;
    reused.emplace();
    Value(*reused, 300, &situation);
    const TSelection* address = &*reused;
    reused.reset();
    reused.emplace();
    ASSERT_EQ(&*reused, address);
    Value(*reused, 300, &situation);
    EXPECT_EQ(reused->computations, 1);
}

TEST_F(InfoFieldsTest, ARowThatOutlivesItsObjectAnswersNothing)
{
    auto object = std::make_unique<GivenObject>();
    object->FormatInfoField(2705, nullptr, rows);
    object->FormatInfoField(5020, nullptr, rows);
    ASSERT_EQ(rows.GetCount(), 2);
    LStr255 text;
    rows[1]->GetValueText(text);
    EXPECT_EQ(text.ToStdString(), "-1.46");
    object.reset();
    EXPECT_EQ(dynamic_cast<TSelectionAtom*>(rows[1])->GetSelection(), nullptr);
    EXPECT_EQ(dynamic_cast<TDescriptionAtom*>(rows[2])->GetSelection(), nullptr);
    text.AssignCString("x");
    rows[1]->GetValueText(text);
    EXPECT_EQ(text.ToStdString(), "");
}

} // namespace
