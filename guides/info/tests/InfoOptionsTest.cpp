// The on-screen information's options: defaults by edition, copying, the stream form of every
// version threshold and its bad lengths, the value-list form with the title in parts, the panel's
// controls, the plug-in's item codes and the browser's rows.
#include "guides/info/tests/InfoTestSupport.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/info/TInfoOptionRows.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/TOptionsList.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace info_test;

namespace {

std::string Title(const TInfoOptions& options)
{
    return options.GetTitleText() != nullptr ? std::string(options.GetTitleText()) : std::string("(none)");
}

std::string Stored(const TValueList& values, const LStr255& key)
{
    LStr255 text;
    if (!values.GetString(key, text))
        return "(absent)";
    return std::string(text.Chars(), text.Length());
}

LStr255 Key(const TInfoOptions& options, int16_t item, int32_t part = 0)
{
    LStr255 key = options.MakeKey(TInfoOptions::kKeyList, item);
    if (part > 0)
        key.AppendInteger(part);
    return key;
}

std::vector<unsigned char> Bytes(LStream& stream)
{
    std::vector<unsigned char> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadData(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

// Reads the bytes (class id first) into fresh registry-made options.
void ReadInto(TInfoOptions& options, const std::vector<unsigned char>& bytes, int32_t version)
{
    LHandleStream stream;
    int32_t count = int32_t(bytes.size());
    stream.PutBytes(bytes.data(), count);
    stream.SetMarker(4, streamFrom_Start);
    options.ReadStream(stream, version);
}

class InfoOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    void TearDown() override { SetAppliedDocumentNameHook(nullptr); }
    layer_test::StProgramResources resources;
    InfoTestEdition edition;
};

} // namespace

TEST_F(InfoOptionsTest, DefaultsFollowTheEdition)
{
    TInfoOptions options;
    options.SetDefaults();
    EXPECT_TRUE(options.IsOn());
    EXPECT_EQ(Text(options.GetFontFace().GetNameRef()), "Verdana");
    EXPECT_EQ(options.GetFontFace().GetSize(), 12);
    EXPECT_EQ(options.mCorner, 1);
    EXPECT_TRUE(options.mShowCompass && options.mShowOnlyWhileScrolling && options.mShowGaze);
    EXPECT_FALSE(options.mShowLocation || options.mShowViewCentre || options.mShowFieldOfView ||
                 options.mShowDistances || options.mShowTitle || options.mShowDirectionMarker);
    EXPECT_EQ(options.GetTitleText(), nullptr);
    EXPECT_EQ(options.GetLabelColour().red, 0x2727);
    EXPECT_EQ(options.GetLabelColour().blue, 0xFFFF);
    EXPECT_EQ(Text(options.GetName()), "Information");
    EXPECT_EQ(options.GetHandlerID(), 60000);

    // The edition with letter k leaves the alt-az line off; an edition's adjustment comes last.
    edition.letter = 'k';
    edition.adjust = [](InfoOptionsAdjustment& adjust) {
        adjust.SetInfoFont(LStr255("Verdana"), 14);
        adjust.ClearDisplaySwitches();
        adjust.SetShowDistances(true);
        adjust.SetInfoShown(false);
    };
    options.SetTitleText("kept until the defaults");
    options.SetDefaults();
    EXPECT_FALSE(options.mShowGaze);
    EXPECT_FALSE(options.mShowCompass);
    EXPECT_TRUE(options.mShowDistances);
    EXPECT_FALSE(options.IsOn());
    EXPECT_EQ(options.GetFontFace().GetSize(), 14);
    EXPECT_EQ(options.mCorner, 1);
    EXPECT_EQ(options.GetTitleText(), nullptr);
}

TEST_F(InfoOptionsTest, CopyingReplacesTheTitleOnlyWhenTheSourceHasOne)
{
    TInfoOptions source;
    source.SetDefaults();
    source.mCorner = 2;
    source.mShowFieldOfView = true;
    TInfoOptions target;
    target.SetDefaults();
    target.SetTitleText("Mine");
    target.CopyFrom(nullptr, source);
    EXPECT_EQ(target.mCorner, 2);
    EXPECT_TRUE(target.mShowFieldOfView);
    EXPECT_EQ(Title(target), "Mine");
    source.SetTitleText("Theirs");
    target.CopyFrom(nullptr, source);
    EXPECT_EQ(Title(target), "Theirs");
}

TEST_F(InfoOptionsTest, TheStreamFormKeepsEverySettingFromVersion29)
{
    TInfoOptions written;
    written.SetDefaults();
    written.mShowLocalTime = written.mShowJulianDate = written.mShowViewCentre = true;
    written.mShowDirectionMarker = written.mShowLimitingMagnitude = written.mShowElevation = true;
    written.mShowOnlyWhileScrolling = false;
    written.mShowTitle = written.mSpareFlag = written.mShowDistances = true;
    written.mCorner = 7; // stored as it is
    written.SetTitleText("Line one\r\nLine two");
    LHandleStream stream;
    written.WriteStream(stream, 29);
    const std::vector<unsigned char> bytes = Bytes(stream);

    TInfoOptions read(nullptr);
    read.mCentreGazeLine = true; // not part of the stream
    ReadInto(read, bytes, 29);
    EXPECT_EQ(read.GetHandlerID(), 60000);
    EXPECT_EQ(Text(read.GetName()), "Information");
    EXPECT_TRUE(read.mShowLocalTime && read.mShowJulianDate && read.mShowViewCentre && read.mShowDirectionMarker);
    EXPECT_TRUE(read.mShowLimitingMagnitude && read.mShowElevation && read.mShowTitle && read.mSpareFlag);
    EXPECT_TRUE(read.mShowDistances && read.mCentreGazeLine);
    EXPECT_FALSE(read.mShowOnlyWhileScrolling);
    EXPECT_EQ(read.mCorner, 7);
    EXPECT_EQ(Title(read), "Line one\r\nLine two");
    LHandleStream again;
    read.WriteStream(again, 29);
    EXPECT_EQ(Bytes(again), bytes);

    // A bool byte of 2 reads as on and is written back as 1 (the distances are the last byte).
    std::vector<unsigned char> two = bytes;
    two.back() = 2;
    TInfoOptions fromTwo(nullptr);
    ReadInto(fromTwo, two, 29);
    EXPECT_TRUE(fromTwo.mShowDistances);
    LHandleStream rewritten;
    fromTwo.WriteStream(rewritten, 29);
    EXPECT_EQ(Bytes(rewritten).back(), 1);
}

// A document (and a default-options file) stores its options through the options list: every
// setting comes back in both forms, and a record cut short leaves the options as they were.
TEST_F(InfoOptionsTest, TheOptionsListKeepsEverySetting)
{
    RegisterOptionsClass(TInfoOptions::kClassID, [](LStream* stream) -> TOptions* { return new TInfoOptions(stream); });
    TInfoOptions saved;
    saved.SetDefaults();
    saved.SetOn(false);
    saved.mShowOnlyWhileScrolling = saved.mShowGaze = false;
    saved.mShowViewCentre = saved.mShowFieldOfView = saved.mShowDirectionMarker = saved.mShowTitle = true;
    saved.mShowSiderealTime = saved.mShowDistances = saved.mShowElevation = true;
    saved.mCorner = 2;
    saved.SetTitleText(std::string(200, 'T').c_str());
    TOptionsList written;
    written.Append(&saved);
    LHandleStream savedBytes;
    saved.WriteStream(savedBytes, 29);

    LHandleStream stream;
    written.WriteStream(stream, TOptionsList::kSnapshotVersion);
    TInfoOptions fromStream;
    fromStream.SetDefaults();
    TOptionsList streamed;
    streamed.Append(&fromStream);
    stream.SetMarker(0, streamFrom_Start);
    streamed.ReadStream(stream, TOptionsList::kSnapshotVersion, nullptr);
    LHandleStream again;
    fromStream.WriteStream(again, 29);
    EXPECT_EQ(Bytes(again), Bytes(savedBytes));
    EXPECT_FALSE(fromStream.IsOn());

    TValueList values(true, 2);
    written.WriteValueList(values);
    TInfoOptions fromValues;
    fromValues.SetDefaults();
    TOptionsList listed;
    listed.Append(&fromValues);
    listed.ReadValueList(values);
    LHandleStream fromValueBytes;
    fromValues.WriteStream(fromValueBytes, 29);
    EXPECT_EQ(Bytes(fromValueBytes), Bytes(savedBytes));

    // The same record without its last bytes (its length says so): the reader fails inside the
    // record, and the options in the list keep their defaults.
    std::vector<unsigned char> cut = Bytes(stream);
    cut.resize(cut.size() - 3);
    const uint32_t length = uint32_t(cut[4]) << 24 | uint32_t(cut[5]) << 16 | uint32_t(cut[6]) << 8 | cut[7];
    ASSERT_EQ(length, Bytes(stream).size() - 12); // count, length and class id come first
    for (int i = 0; i < 4; ++i)
        cut[size_t(4 + i)] = static_cast<unsigned char>((length - 3) >> (24 - 8 * i));
    LHandleStream shortStream;
    int32_t cutLength = int32_t(cut.size());
    shortStream.PutBytes(cut.data(), cutLength);
    shortStream.SetMarker(0, streamFrom_Start);
    TInfoOptions untouched;
    untouched.SetDefaults();
    TOptionsList target;
    target.Append(&untouched);
    EXPECT_ANY_THROW(target.ReadStream(shortStream, TOptionsList::kSnapshotVersion, nullptr));
    EXPECT_TRUE(untouched.IsOn());
    EXPECT_EQ(untouched.mCorner, 1);
    EXPECT_EQ(untouched.GetTitleText(), nullptr);
}

TEST_F(InfoOptionsTest, OlderVersionsStopAtTheirThresholds)
{
    TInfoOptions written;
    written.SetDefaults();
    LHandleStream at29;
    written.WriteStream(at29, 29);
    const size_t full = Bytes(at29).size();
    const struct {
        int32_t version;
        size_t fewerBytes; // than version 29 without a title
    } cases[] = {{28, 6}, {20, 9}, {8, 10}, {5, 22}};
    for (const auto& c : cases) {
        LHandleStream stream;
        written.WriteStream(stream, c.version);
        EXPECT_EQ(Bytes(stream).size(), full - c.fewerBytes) << "version " << c.version;
    }

    // Version 5 turns the later switches off and keeps the version-29 fields.
    TInfoOptions source;
    source.SetDefaults();
    LHandleStream five;
    source.WriteStream(five, 5);
    TInfoOptions read;
    read.SetDefaults();
    read.mShowViewCentre = read.mShowFieldOfView = read.mShowDirectionMarker = true;
    read.mShowSiderealTime = read.mShowLimitingMagnitude = read.mShowElevation = true;
    read.mShowOnlyWhileScrolling = false;
    read.mShowDistances = read.mSpareFlag = read.mShowTitle = true;
    read.SetTitleText("Kept");
    ReadInto(read, Bytes(five), 5);
    EXPECT_FALSE(read.mShowViewCentre || read.mShowFieldOfView || read.mShowDirectionMarker);
    EXPECT_FALSE(read.mShowSiderealTime || read.mShowLimitingMagnitude || read.mShowElevation);
    EXPECT_FALSE(read.mShowOnlyWhileScrolling);
    EXPECT_TRUE(read.mShowDistances && read.mSpareFlag && read.mShowTitle);
    EXPECT_EQ(Title(read), "Kept");
}

TEST_F(InfoOptionsTest, StoredTitleLengthsCannotOverrunTheBlock)
{
    TInfoOptions written;
    written.SetDefaults();
    LHandleStream stream;
    written.WriteStream(stream, 29);
    const std::vector<unsigned char> bytes = Bytes(stream);
    const size_t lengthAt = bytes.size() - 4; // the length, then the spare switch and the distances

    auto withTitle = [&](int16_t stored, size_t present) {
        std::vector<unsigned char> out(bytes.begin(), bytes.begin() + long(lengthAt));
        out.push_back(uint8_t(uint16_t(stored) >> 8));
        out.push_back(uint8_t(uint16_t(stored) & 0xFF));
        out.insert(out.end(), present, 'x');
        out.push_back(1); // spare switch
        out.push_back(1); // distances
        return out;
    };
    // A length of 10005: 9999 bytes kept, the rest skipped, the fields after it read in place.
    TInfoOptions longTitle(nullptr);
    ReadInto(longTitle, withTitle(10005, 10005), 29);
    EXPECT_EQ(Title(longTitle), std::string(9999, 'x'));
    EXPECT_TRUE(longTitle.mSpareFlag);
    EXPECT_TRUE(longTitle.mShowDistances);

    // A negative length reads nothing and keeps the title.
    TInfoOptions negative(nullptr);
    negative.SetTitleText("Before");
    ReadInto(negative, withTitle(-3, 0), 29);
    EXPECT_EQ(Title(negative), "Before");
    EXPECT_TRUE(negative.mSpareFlag);

    // A length that the record cannot hold is refused before anything is read.
    std::vector<unsigned char> cut = withTitle(50, 10);
    TInfoOptions refused(nullptr);
    refused.SetTitleText("Before");
    EXPECT_ANY_THROW(ReadInto(refused, cut, 29));
    EXPECT_EQ(Title(refused), "Before");
    EXPECT_FALSE(refused.mSpareFlag);
}

TEST_F(InfoOptionsTest, ValueListSwitchesAndCorner)
{
    TInfoOptions options;
    options.SetDefaults();
    TValueList values(true, 2);
    options.WriteValueList(values);
    EXPECT_EQ(Stored(values, Key(options, TInfoOptions::kGazeKey)), "Yes");
    EXPECT_EQ(Stored(values, Key(options, TInfoOptions::kLocationKey)), "No");
    EXPECT_EQ(Stored(values, Key(options, TInfoOptions::kCornerKey)), "1");
    EXPECT_EQ(Stored(values, Key(options, TInfoOptions::kTitlePartKey, 1)), "(absent)");

    const struct {
        const char* stored;
        bool on;
    } switches[] = {{"Yes", true}, {"yes", false}, {"true", false}, {"No", false}};
    for (const auto& c : switches) {
        TInfoOptions read;
        read.SetDefaults();
        read.mShowFieldOfView = !c.on;
        TValueList list(true, 2);
        list.SetString(Key(read, TInfoOptions::kFieldOfViewKey), LStr255(c.stored), false);
        read.ReadValueList(list);
        EXPECT_EQ(read.mShowFieldOfView, c.on) << c.stored;
    }
    const struct {
        const char* stored;
        int16_t corner;
    } corners[] = {{"7", 7}, {"-1", -1}, {"70000", 4464}, {"", 3}};
    for (const auto& c : corners) {
        TInfoOptions read;
        read.SetDefaults();
        read.mCorner = 3;
        TValueList list(true, 2);
        list.SetString(Key(read, TInfoOptions::kCornerKey), LStr255(c.stored), false);
        read.ReadValueList(list);
        EXPECT_EQ(read.mCorner, c.corner) << c.stored;
    }
    // An empty switch value keeps the switch.
    TInfoOptions kept;
    kept.SetDefaults();
    TValueList empty(true, 2);
    empty.SetString(Key(kept, TInfoOptions::kCompassKey), LStr255(""), false);
    kept.ReadValueList(empty);
    EXPECT_TRUE(kept.mShowCompass);
}

TEST_F(InfoOptionsTest, TheTitleTravelsInPartsOf80)
{
    const struct {
        std::string title;
        std::vector<std::string> parts;
    } cases[] = {
        {std::string(200, 'a'), {std::string(80, 'a'), std::string(80, 'a'), std::string(40, 'a')}},
        {std::string(80, 'b'), {std::string(80, 'b')}},
        {"AB\r\nCD", {"AB\\nCD"}},
        {"one\rtwo", {"one\\ntwo"}},
    };
    for (const auto& c : cases) {
        TInfoOptions written;
        written.SetDefaults();
        written.SetTitleText(c.title.c_str());
        TValueList values(true, 2);
        written.WriteValueList(values);
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(Stored(values, Key(written, TInfoOptions::kTitlePartKey, int32_t(i + 1))), c.parts[i]);
        EXPECT_EQ(Stored(values, Key(written, TInfoOptions::kTitlePartKey, int32_t(c.parts.size() + 1))), "(absent)");
        TInfoOptions read;
        read.SetDefaults();
        read.ReadValueList(values);
        const std::string expected = c.title == "one\rtwo" ? "one\r\ntwo" : c.title;
        EXPECT_EQ(Title(read), expected);
    }

    // The longest title takes 125 parts; a shorter one written over it leaves no stale tail.
    TInfoOptions longest;
    longest.SetDefaults();
    longest.SetTitleText(std::string(9999, 'z').c_str());
    TValueList values(true, 2);
    longest.WriteValueList(values);
    EXPECT_NE(Stored(values, Key(longest, TInfoOptions::kTitlePartKey, 125)), "(absent)");
    EXPECT_EQ(Stored(values, Key(longest, TInfoOptions::kTitlePartKey, 126)), "(absent)");
    longest.SetTitleText("Short");
    longest.WriteValueList(values);
    EXPECT_EQ(Stored(values, Key(longest, TInfoOptions::kTitlePartKey, 2)), "(absent)");
    TInfoOptions read;
    read.SetDefaults();
    read.ReadValueList(values);
    EXPECT_EQ(Title(read), "Short");
}

TEST_F(InfoOptionsTest, StoredTitlePartsAreReadUpToTheFirstGap)
{
    TInfoOptions options;
    options.SetDefaults();
    TValueList values(true, 2);
    auto part = [&](int32_t n, const std::string& text) {
        LStr255 value;
        value.AssignBytes(text.data(), uint8_t(text.size()));
        values.SetString(Key(options, TInfoOptions::kTitlePartKey, n), value, false);
    };
    part(1, "one\n");
    part(2, "two\r");
    part(4, "four");
    options.ReadValueList(values);
    EXPECT_EQ(Title(options), "one\r\ntwo\r"); // a lone line feed becomes CR LF, a lone CR stays

    // A part that would pass 9999 characters is skipped; later, shorter parts still fit.
    TInfoOptions full;
    full.SetDefaults();
    TValueList many(true, 2);
    for (int32_t n = 1; n <= 42; ++n) {
        LStr255 value;
        const std::string text(n == 42 ? 10 : 240, char('a' + n % 26));
        value.AssignBytes(text.data(), uint8_t(text.size()));
        many.SetString(Key(full, TInfoOptions::kTitlePartKey, n), value, false);
    }
    full.ReadValueList(many);
    EXPECT_EQ(std::strlen(full.GetTitleText()), size_t(41 * 240 + 10)); // 9850: part 42 fits

    // 253 line feeds: the part as converted stops at 255 characters.
    TInfoOptions feeds;
    feeds.SetDefaults();
    TValueList feedList(true, 2);
    LStr255 value;
    const std::string lineFeeds(200, '\n');
    value.AssignBytes(lineFeeds.data(), uint8_t(lineFeeds.size()));
    feedList.SetString(Key(feeds, TInfoOptions::kTitlePartKey, 1), value, false);
    feeds.ReadValueList(feedList);
    EXPECT_EQ(std::strlen(feeds.GetTitleText()), size_t(255));
}

TEST_F(InfoOptionsTest, AnEmptyTitleTakesTheAppliedDocumentsName)
{
    SetAppliedDocumentNameHook([](LString& outName) {
        outName = LStr255("Orion");
        return true;
    });
    TInfoOptions options;
    options.SetDefaults();
    TValueList values(true, 2);
    options.ReadValueList(values);
    EXPECT_EQ(Title(options), "Orion");
    options.SetTitleText("Own");
    options.ReadValueList(values);
    EXPECT_EQ(Title(options), "Own");
    SetAppliedDocumentNameHook(nullptr);
    TInfoOptions none;
    none.SetDefaults();
    none.ReadValueList(values);
    EXPECT_EQ(none.GetTitleText(), nullptr);
}

TEST_F(InfoOptionsTest, ThePanelShowsAndSetsTheSwitches)
{
    using Kind = PanelControl::Kind;
    TInfoOptions options;
    options.SetDefaults();
    layer_test::FakePanel panel;
    for (int32_t pane = TInfoOptions::kOnlyWhileScrollingPane; pane <= TInfoOptions::kLastCornerPane; ++pane)
        panel.Add(pane, Kind::Control);
    options.AttachToPanel(panel);
    options.mShowLocation = false;
    options.mShowElevation = true;
    options.UpdatePanel(panel);
    EXPECT_TRUE(options.IsListening());
    auto control = [&](int32_t pane) -> layer_test::FakeControl& { return *panel.controls[pane]; };
    EXPECT_EQ(control(20936).value, 1); // corner 1
    EXPECT_EQ(control(20935).value, 0);
    EXPECT_EQ(control(20924).value, 1);
    EXPECT_FALSE(control(20924).enabled); // elevation only with the location lines
    EXPECT_TRUE(options.mShowElevation);  // the update's own values did not come back

    control(20921).value = 1;
    control(20921).Broadcast();
    EXPECT_TRUE(options.mShowLocation);
    EXPECT_TRUE(control(20924).enabled);
    control(20933).value = 1;
    control(20933).Broadcast();
    EXPECT_TRUE(options.mShowViewCentre);
    // A corner only from a radio button turning on.
    control(20938).value = 0;
    control(20938).Broadcast();
    EXPECT_EQ(options.mCorner, 1);
    control(20938).value = 1;
    control(20938).Broadcast();
    EXPECT_EQ(options.mCorner, 3);

    options.StopListening();
    options.UpdatePanel(panel);
    EXPECT_FALSE(options.IsListening());
}

TEST_F(InfoOptionsTest, PluginItemCodes)
{
    TInfoOptions options;
    options.SetDefaults();
    const struct {
        int32_t code;
        int16_t corner;
    } corners[] = {{711, 0}, {712, 1}, {713, 3}, {714, 2}};
    for (const auto& c : corners) {
        EXPECT_EQ(options.ApplyPluginItem(c.code, true), TInfoOptions::kPluginDone);
        EXPECT_EQ(options.mCorner, c.corner) << c.code;
    }
    EXPECT_EQ(options.ApplyPluginItem(706, true), TInfoOptions::kPluginDone);
    EXPECT_TRUE(options.mShowViewCentre);
    EXPECT_EQ(options.ApplyPluginItem(716, true), TInfoOptions::kPluginDone);
    EXPECT_TRUE(options.mShowDistances);
    EXPECT_EQ(options.ApplyPluginItem(700, false), TInfoOptions::kPluginDone);
    EXPECT_EQ(options.ApplyPluginItem(717, true), TInfoOptions::kPluginUnknownItem);
    EXPECT_EQ(options.ApplyPluginItem(699, true), TInfoOptions::kPluginUnknownItem);
    EXPECT_EQ(options.GetToggleCommand(), 6000);
    EXPECT_EQ(options.GetPanelID(), 1130);
    LStr255 name;
    options.GetLayerName(name);
    EXPECT_EQ(Text(name), "On-screen Information");
}

namespace {

class RowBrowser : public OptionsBrowser
{
public:
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override { return nullptr; }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
};

} // namespace

TEST_F(InfoOptionsTest, BrowserRowsByEdition)
{
    layer_test::FakeSituation situation;
    TInfoOptions options;
    options.SetDefaults();

    RowBrowser plain;
    options.AddBrowserRows(&situation, plain, 1000, nullptr);
    options.AddBrowserRows(&situation, plain, 500, nullptr);
    ASSERT_EQ(plain.rows.size(), 1u);
    OptionSettingRow& compass = *plain.rows[0];
    LStr255 label;
    compass.GetLabel(label);
    EXPECT_EQ(Text(label), "Compass");
    EXPECT_EQ(compass.GetSortRank(), 8000);
    EXPECT_FALSE(compass.HasSettingsPanel());
    EXPECT_FALSE(compass.HasLabelsCheck() || compass.HasBrightness());
    compass.SetCheck(false);
    EXPECT_FALSE(options.mShowCompass);
    EXPECT_TRUE(situation.modified);
    EXPECT_EQ(situation.applications, 0);

    edition.advanced = true;
    RowBrowser advanced;
    options.AddBrowserRows(&situation, advanced, 1000, nullptr);
    ASSERT_EQ(advanced.rows.size(), 1u);
    OptionSettingRow& group = *advanced.rows[0];
    EXPECT_TRUE(group.IsContainer());
    EXPECT_EQ(group.GetChildBranch(), 5900);
    EXPECT_EQ(group.GetSortRank(), 10000);
    EXPECT_TRUE(group.HasSettingsPanel());
    EXPECT_EQ(group.GetSettingsPanelID(), 1130);
    EXPECT_TRUE(group.GetCheck());
    options.AddBrowserRows(&situation, advanced, 5900, nullptr);
    ASSERT_EQ(advanced.rows.size(), 2u);
    OptionSettingRow& scrolling = *advanced.rows[1];
    scrolling.GetLabel(label);
    EXPECT_EQ(Text(label), "Only While Scrolling");
    EXPECT_EQ(scrolling.GetSortRank(), 99000);
    EXPECT_FALSE(scrolling.HasSettingsPanel());
    scrolling.SetCheck(false);
    EXPECT_FALSE(options.mShowOnlyWhileScrolling);
}
