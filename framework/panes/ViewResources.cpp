// The view-resource reader, the listener links and the framework's class registration.

#include "framework/panes/ViewResources.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <vector>

namespace {

constexpr OSType kTagObject = FourCC("objd");
constexpr OSType kTagBegin = FourCC("begs");
constexpr OSType kTagEnd = FourCC("ends");
constexpr OSType kTagEndOfStream = FourCC("end.");
constexpr OSType kTagAlias = FourCC("dopl");
constexpr OSType kTagComment = FourCC("comm");
constexpr OSType kTagUser = FourCC("user");
constexpr OSType kNoAlias = FourCC("null");
constexpr ExceptionCode kResourceNotFound = -192;

bool sAbort = false;
int sNesting = 0; // levels open below the outermost one

// Whether something holds the object: a superview, a supercommander or a host.
bool IsOwned(LRegisteredObject* object)
{
    if (auto* pane = dynamic_cast<LPane*>(object); pane != nullptr && pane->GetSuperView())
        return true;
    if (auto* commander = dynamic_cast<LCommander*>(object);
        commander != nullptr && commander->GetSuperCommander() != nullptr)
        return true;
    if (auto* attachment = dynamic_cast<LAttachment*>(object);
        attachment != nullptr && attachment->GetOwnerHost() != nullptr)
        return true;
    return false;
}

// One object: its class id and record are the L bytes after the length. A creator reads a copy
// of its own record only, so it can neither run into the next tag nor read outside the stream.
LRegisteredObject* ReadObject(LStream& stream, OSType alias)
{
    const int32_t length = stream.ReadSInt32();
    const int32_t start = stream.GetMarker();
    if (length < 4 || int64_t(start) + length > stream.GetLength()) {
        sAbort = true;
        return nullptr;
    }
    OSType classId = stream.ReadUInt32();
    if (alias != kNoAlias)
        classId = alias;
    std::vector<unsigned char> record(size_t(length - 4));
    if (!record.empty())
        stream.ReadBlock(record.data(), int32_t(record.size()));
    stream.SetMarker(start + length, streamFrom_Start);
    LDataStream recordStream(record.empty() ? nullptr : record.data(), int32_t(record.size()));
    try {
        return CreateRegisteredObject(classId, kViewResourceFamilies, &recordStream);
    } catch (...) {
        sAbort = true;
        return nullptr;
    }
}

LRegisteredObject* ReadLevel(LStream& stream, int depth)
{
    if (depth >= kMaxViewNesting) {
        sAbort = true;
        return nullptr;
    }
    LView* const savedView = LView::GetDefaultView();
    LCommander* const savedCommander = LCommander::GetDefaultCommander();
    LAttachable* const savedAttachable = LAttachable::GetDefaultAttachable();
    LRegisteredObject* result = nullptr;
    OSType alias = kNoAlias;
    sAbort = false;
    bool levelEnds = false;
    while (!levelEnds && !sAbort) {
        const OSType tag = stream.ReadUInt32();
        LRegisteredObject* object = nullptr;
        switch (tag) {
        case kTagObject:
            LView::SetDefaultView(savedView);
            LCommander::SetDefaultCommander(savedCommander);
            LAttachable::SetDefaultAttachable(savedAttachable);
            object = ReadObject(stream, alias);
            alias = kNoAlias;
            break;
        case kTagBegin: {
            const int saved = sNesting;
            sNesting = depth + 1;
            object = ReadLevel(stream, depth + 1);
            sNesting = saved;
            // Nested results are held by their superviews, supercommanders or hosts.
            object = nullptr;
            break;
        }
        case kTagEnd:
        case kTagEndOfStream:
            levelEnds = true;
            break;
        case kTagAlias:
            alias = stream.ReadUInt32();
            break;
        case kTagComment: {
            const int32_t count = stream.ReadSInt32();
            const int64_t next = int64_t(stream.GetMarker()) + count;
            if (count < 0 || next > stream.GetLength())
                sAbort = true;
            else
                stream.SetMarker(int32_t(next), streamFrom_Start);
            break;
        }
        case kTagUser:
            stream.ReadSInt32();
            break;
        default:
            levelEnds = true;
            break;
        }
        if (object == nullptr)
            continue;
        if (result == nullptr && depth == 0)
            result = object;
        else if (!IsOwned(object))
            delete object; // nothing would ever hold it
    }
    return result;
}

Handle FetchResource(ResType type, int16_t id)
{
    Handle resource = GetResource(type, id);
    if (resource == nullptr) {
        const OSErr error = ResError();
        ThrowError(error != 0 ? error : kResourceNotFound);
    }
    return resource;
}

template <class Wanted>
void LinkListener(LListener* listener, LView* view, int16_t resourceId)
{
    Handle resource = FetchResource(kListenerLinksType, resourceId);
    const Size size = GetHandleSize(resource);
    LDataStream stream(*resource, int32_t(size));
    int32_t count = stream.ReadSInt16();
    const int32_t room = size >= 2 ? int32_t((size - 2) / 4) : 0;
    count = count < 0 ? 0 : (count > room ? room : count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t paneId = stream.ReadSInt32();
        LPane* pane = view != nullptr ? view->FindPaneByID(paneId) : nullptr;
        if (auto* broadcaster = dynamic_cast<Wanted*>(pane))
            broadcaster->AddListener(listener);
    }
    ReleaseResource(resource);
}

} // namespace

bool GetViewReaderAbortFlag() { return sAbort; }

bool IsReadingNestedObjects() { return sNesting > 0; }

LRegisteredObject* ObjectsFromStream(LStream* stream)
{
    if (stream == nullptr)
        return nullptr;
    const int saved = sNesting;
    sNesting = 0;
    LRegisteredObject* root = ReadLevel(*stream, 0);
    sNesting = saved;
    return root;
}

LRegisteredObject* ObjectsFromResource(ResType type, int16_t id)
{
    Handle resource = FetchResource(type, id);
    const Size size = GetHandleSize(resource);
    LRegisteredObject* root = nullptr;
    if (size >= 2) {
        HLock(resource);
        LDataStream stream(*resource + 2, int32_t(size - 2));
        root = ObjectsFromStream(&stream);
        HUnlock(resource);
    } else {
        sAbort = false;
    }
    ReleaseResource(resource);
    return root;
}

LRegisteredObject* BuildObjectsFromResource(ResType type, int16_t id)
{
    LRegisteredObject* root = ObjectsFromResource(type, id);
    if (sAbort && root != nullptr) {
        delete root;
        root = nullptr;
    }
    return root;
}

LPane* CreatePanesFromResource(int16_t viewResourceId, LView* superView,
                               LCommander* superCommander)
{
    LView::SetDefaultView(superView);
    LCommander::SetDefaultCommander(superCommander);
    LAttachable::SetDefaultAttachable(nullptr);
    LRegisteredObject* root = BuildObjectsFromResource(kViewResourceType, viewResourceId);
    auto* pane = dynamic_cast<LPane*>(root);
    if (pane == nullptr) {
        delete root;
        ThrowError(err_NilPointer);
    }
    try {
        pane->CreateNativeWindow();
        pane->CompleteCreation();
    } catch (...) {
        delete pane;
        throw;
    }
    if (pane->GetVisibleState() == TriState::On)
        pane->Refresh();
    return pane;
}

void LinkListenerToBroadcasters(LListener* listener, LView* view, int16_t resourceId)
{
    LinkListener<LControl>(listener, view, resourceId);
}

void LinkListenerToBroadcastingPanes(LListener* listener, LView* view, int16_t resourceId)
{
    LinkListener<LBroadcaster>(listener, view, resourceId);
}
