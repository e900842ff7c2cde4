#include "layers/selection/SelectionRecords.h"

#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSelection.h"

#include "astro/location/StreamVersion.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <cstdio>
#include <set>

namespace {

LStr255 Key(int16_t item, int32_t record)
{
    return MakeIndexedKey(kSelectionRecordKeys, item, record);
}

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Each "%" with two hexadecimal digits (either case) becomes that byte with its top bit cleared;
// any other "%" stays.
void DecodeLinkTemplate(LStr255& ioText)
{
    LStr255 decoded;
    const uint8_t length = ioText.Length();
    for (int i = 1; i <= int(length); ++i) {
        const unsigned char c = ioText[i];
        if (c == '%' && i + 2 <= length) {
            const int high = HexValue(ioText[uint8_t(i + 1)]);
            const int low = HexValue(ioText[uint8_t(i + 2)]);
            if (high >= 0 && low >= 0) {
                decoded.AppendChar(char((high * 16 + low) & 0x7F));
                i = uint8_t(i + 2);
                continue;
            }
        }
        decoded.AppendChar(char(c));
    }
    ioText = decoded;
}

// Scoped reading context: restores the list and number that were there before, on every exit.
class StRecordContext
{
public:
    StRecordContext(const TValueList& list, int32_t record)
        : mList(TSelection::sRecordList), mNumber(TSelection::sRecordNumber)
    {
        TSelection::sRecordList = &list;
        TSelection::sRecordNumber = record;
    }
    ~StRecordContext()
    {
        TSelection::sRecordList = mList;
        TSelection::sRecordNumber = mNumber;
    }
    StRecordContext(const StRecordContext&) = delete;
    StRecordContext& operator=(const StRecordContext&) = delete;

private:
    const TValueList* mList;
    int32_t mNumber;
};

} // namespace

const TValueList* TSelection::sRecordList = nullptr;
int32_t TSelection::sRecordNumber = 0;

LStr255& MakeIndexedKey(int16_t listID, int16_t item, LStr255& outKey, int32_t record)
{
    if (record == 0) {
        outKey.AssignResource(listID, kRecordZeroPrefixItem);
    } else if (record >= 10000) {
        outKey.AssignResource(listID, kRecordHighPrefixItem);
        outKey.AppendInteger(record - 10000);
    } else {
        outKey.AssignResource(listID, kRecordPrefixItem);
        outKey.AppendInteger(record);
    }
    outKey.AppendString(LStr255(listID, item));
    return outKey;
}

LStr255 MakeIndexedKey(int16_t listID, int16_t item, int32_t record)
{
    LStr255 key;
    MakeIndexedKey(listID, item, key, record);
    return key;
}

// ---- The base part ----

TSelection::TSelection(LStream* stream) : TSelection(0, 0, 9500)
{
    if (stream != nullptr)
        ReadBaseStream(*stream);
    else if (sRecordList != nullptr)
        ReadBaseRecord(*sRecordList, sRecordNumber);
}

void TSelection::ReadBaseStream(LStream& stream)
{
    // Older streams hold one word (versions 6 to 20) or two (below 6) before the layer id.
    if (gStreamVersion < 21)
        stream.ReadSInt16();
    if (gStreamVersion < 6)
        stream.ReadSInt16();
    mLayerID = stream.ReadSInt32();
}

void TSelection::ReadBaseRecord(const TValueList& list, int32_t record)
{
    LStr255 name;
    if (list.GetString(Key(kNameKeyItem, record), name) && name.Length() > 0)
        SetName(&name);
    int32_t layer = 0;
    if (list.GetLong(Key(kLayerKeyItem, record), layer))
        mLayerID = layer;
    int16_t locked = 0;
    if (list.GetShort(Key(kLockedKeyItem, record), locked))
        mLocked = (locked & 0xFF) != 0;
    LStr255 flag;
    if (list.GetString(Key(kKeepCentredKeyItem, record), flag))
        mKeepCentred = flag == "Yes";
    flag.AssignCString("");
    if (list.GetString(Key(kNoFollowKeyItem, record), flag))
        mNoFollow = flag == "Yes";
}

void TSelection::WriteStream(LStream& stream) const
{
    stream.WriteSInt32(int32_t(GetClassID()));
    stream.WriteSInt32(mLayerID);
}

void TSelection::WriteValueList(TValueList& list, int32_t record) const
{
    list.SetLong(Key(kClassKeyItem, record), int32_t(GetClassID()), false);
    if (mName) {
        LStr255 name(mName.get());
        list.SetString(Key(kNameKeyItem, record), name, false);
    }
    const SelectionServices& services = GetSelectionServices();
    if (services.isDocumentBeingWritten && services.isDocumentBeingWritten()) {
        LStr255 linkTemplate;
        if (list.GetString(Key(kLinkTemplateKeyItem, record), linkTemplate) && linkTemplate.Length() > 0) {
            DecodeLinkTemplate(linkTemplate);
            LStr255 value;
            if (linkTemplate.Find(LStr255("@1")) != 0 && services.buildObjectLink &&
                services.buildObjectLink(*this, value)) {
                value.EscapeURL(false);
                linkTemplate.ReplaceParameter(1, value);
            }
            if (linkTemplate.Find(LStr255("@2")) != 0) {
                // The name is data: its reserved characters are escaped too, so that it cannot
                // add parts to the link.
                GetObjectName(value, nullptr);
                value.EscapeURL(false);
                value.EscapeURLReserved();
                linkTemplate.ReplaceParameter(2, value);
            }
            list.SetString(Key(kLinkKeyItem, record), linkTemplate, false);
        }
        LStr255 query;
        if (services.buildObjectLinkQuery && services.buildObjectLinkQuery(*this, query))
            list.SetString(Key(kLinkQueryKeyItem, record), query, false);
    }
    list.SetLong(Key(kLayerKeyItem, record), mLayerID, false);
    list.SetShort(Key(kLockedKeyItem, record), int16_t(mLocked ? 1 : 0), false);
    list.SetBool(Key(kKeepCentredKeyItem, record), mKeepCentred, false);
    list.SetBool(Key(kNoFollowKeyItem, record), mNoFollow, false);
}

// ---- Making selections again ----

// A stored kind that no selection class of this program makes: one line on standard error per
// kind and run; the record is skipped, the rest is read.
static void ReportUnknownSelectionKind(OSType code)
{
    static std::set<OSType> sReported;
    if (!sReported.insert(code).second)
        return;
    char text[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
    for (int i = 0; i < 4; ++i)
        if (text[i] < 0x20 || text[i] > 0x7E)
            text[i] = '?';
    std::fprintf(stderr, "Nocturo: a stored selection of the unknown kind '%s' was skipped\n", text);
}

TSelection* CreateSelectionFromValueList(const TValueList& list, int32_t record)
{
    int32_t code = 0;
    if (!list.GetLong(Key(kClassKeyItem, record), code))
        return nullptr;
    if (code != 0 && (GetClassIDFamily(OSType(code)) & kClassFamilySelection) == 0)
        ReportUnknownSelectionKind(OSType(code));
    StRecordContext context(list, record);
    try {
        return static_cast<TSelection*>(CreateObjectByClassID(OSType(code), kClassFamilySelection, nullptr));
    } catch (const LException&) {
        return nullptr;
    }
}

TSelection* CreateSelectionFromStream(OSType classID, LStream& stream)
{
    return static_cast<TSelection*>(CreateObjectByClassID(classID, kClassFamilySelection, &stream));
}

bool IsNoSelectionMarked(const TValueList& list)
{
    bool marked = false;
    return list.GetBoolRes(kSelectionRecordKeys, kNoSelectionKeyItem, marked) && marked;
}
