// The legacy pane converters.

#include "framework/controls/LegacyPaneConverters.h"

#include "foundation/streams/LHandleStream.h"
#include "framework/controls/LCheckBox.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LRadioButton.h"
#include "framework/controls/LStaticText.h"
#include "framework/controls/LTextGroupBox.h"

#include <memory>

namespace {

constexpr int32_t kPaneRecordSize = 30;
constexpr int32_t kControlRecordSize = 16;

struct OldRecord {
    unsigned char pane[kPaneRecordSize] = {};
    unsigned char control[kControlRecordSize] = {};
    int16_t textTraitsID = 0;
    Str255 title = {0};
    int32_t extra = 0;
    int16_t last = 0;
};

// A caption or group box: the pane record, the title and the text traits id.
OldRecord ReadTextRecord(LStream* in)
{
    OldRecord r;
    in->ReadBlock(r.pane, kPaneRecordSize);
    in->ReadPString(r.title);
    r.textTraitsID = in->ReadSInt16();
    return r;
}

// The framework's own buttons and popup: pane and control records, an unused int16, the text
// traits id, the title and an int32 (and the popup's last int16).
OldRecord ReadControlRecord(LStream* in, bool withLast)
{
    OldRecord r;
    in->ReadBlock(r.pane, kPaneRecordSize);
    in->ReadBlock(r.control, kControlRecordSize);
    in->ReadSInt16();
    r.textTraitsID = in->ReadSInt16();
    in->ReadPString(r.title);
    r.extra = in->ReadSInt32();
    if (withLast)
        r.last = in->ReadSInt16();
    return r;
}

template <typename Class>
LRegisteredObject* Build(LHandleStream& out)
{
    out.SetMarker(0, streamFrom_Start);
    return new Class(&out);
}

void WriteHead(LHandleStream& out, const OldRecord& r, bool zeroControl, int16_t kind)
{
    out.WriteBlock(r.pane, kPaneRecordSize);
    const unsigned char zeros[kControlRecordSize] = {};
    out.WriteBlock(zeroControl ? zeros : r.control, kControlRecordSize);
    out.WriteSInt16(kind);
    out.WriteSInt16(r.textTraitsID);
    out.WritePString(r.title);
}

} // namespace

LRegisteredObject* ConvertCaption(LStream* stream)
{
    const OldRecord r = ReadTextRecord(stream);
    LHandleStream out;
    WriteHead(out, r, true, 288);
    return Build<LStaticText>(out);
}

LRegisteredObject* ConvertGroupBox(LStream* stream)
{
    const OldRecord r = ReadTextRecord(stream);
    LHandleStream out;
    out.WriteBlock(r.pane, kPaneRecordSize);
    // The view record: no image, scrolled to 0, 0, scroll units 1 by 1, no reconciling.
    for (int32_t value : {0, 0, 0, 0, 1, 1})
        out.WriteSInt32(value);
    out.WriteUInt16(0);
    const unsigned char zeros[kControlRecordSize] = {};
    out.WriteBlock(zeros, kControlRecordSize);
    out.WriteSInt16(160);
    out.WriteSInt16(r.textTraitsID);
    out.WritePString(r.title);
    return Build<LTextGroupBox>(out);
}

LRegisteredObject* ConvertCheckBox(LStream* stream)
{
    const OldRecord r = ReadControlRecord(stream, false);
    LHandleStream out;
    WriteHead(out, r, false, 369);
    return Build<LCheckBox>(out);
}

LRegisteredObject* ConvertRadioButton(LStream* stream)
{
    const OldRecord r = ReadControlRecord(stream, false);
    LHandleStream out;
    WriteHead(out, r, false, 370);
    return Build<LRadioButton>(out);
}

LRegisteredObject* ConvertPushButton(LStream* stream)
{
    const OldRecord r = ReadControlRecord(stream, false);
    LHandleStream out;
    WriteHead(out, r, false, 368);
    out.WriteUInt8(0); // never the default button
    return Build<LPushButton>(out);
}

LRegisteredObject* ConvertPopupMenu(LStream* stream)
{
    OldRecord r = ReadControlRecord(stream, true);
    // The value field takes the old record's last int16, widened with its sign.
    const int32_t value = r.last;
    for (int i = 0; i < 4; ++i)
        r.control[4 + i] = uint8_t(uint32_t(value) >> (24 - 8 * i));
    LHandleStream out;
    WriteHead(out, r, false, 400);
    out.WriteSInt32(r.extra);
    return Build<LPopupButton>(out);
}
