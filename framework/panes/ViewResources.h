#pragma once
// View resources: the reader that turns a tagged object stream (PPob) into a tree of panes,
// commanders and attachments through the class registry, the listener links (RidL), and the
// framework's registration of its own class ids.

#include "framework/resources/ClassRegistry.h"
#include "platform/quicktime/MacTypes.h"

class LCommander;
class LListener;
class LPane;
class LStream;
class LView;

constexpr ResType kViewResourceType = FourCC("PPob");
constexpr ResType kListenerLinksType = FourCC("RidL");
// Object streams nest at most this deep; deeper is malformed.
constexpr int kMaxViewNesting = 32;

// The first object made at the outermost level of the stream (the root), or null. Each object is
// built from its own record only; a malformed stream sets the abort flag.
LRegisteredObject* ObjectsFromStream(LStream* stream);
// The root of a view resource (its version word skipped); raises the resource error (or -192)
// when there is no such resource.
LRegisteredObject* ObjectsFromResource(ResType type, int16_t id);
// ObjectsFromResource; when the abort flag is set afterwards, the tree is deleted and null comes
// back.
LRegisteredObject* BuildObjectsFromResource(ResType type, int16_t id);
// The root pane of the view resource, built under the superview and supercommander (either may
// be null), with its native windows made and its creation completed; raises nilP when there is
// no root pane.
LPane* CreatePanesFromResource(int16_t viewResourceId, LView* superView,
                               LCommander* superCommander);

// The abort flag: set when building an object failed or the stream is malformed.
bool GetViewReaderAbortFlag();
// True while the reader builds the objects of a begs block (a pane's superview field of 0 then
// still means the default view).
bool IsReadingNestedObjects();

// Adds the listener to every control (or, for the second, every broadcaster) of the view whose
// pane id the RidL resource lists; raises the resource error when it is missing.
void LinkListenerToBroadcasters(LListener* listener, LView* view, int16_t resourceId);
void LinkListenerToBroadcastingPanes(LListener* listener, LView* view, int16_t resourceId);

// Registers the framework's own class ids, in the framework's order.
void RegisterFrameworkClasses();
