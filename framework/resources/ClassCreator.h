#pragma once
// The creators the registrations share: construct the class from the stream (null included), or
// null when memory is short. An exception from the constructor passes on, the memory given back.

#include "framework/resources/ClassRegistry.h"

#include <new>

// For classes with the common base (panes, attachments, control implementations).
template <class T>
LRegisteredObject* CreatePaneFromStream(LStream* stream)
{
    return new (std::nothrow) T(stream);
}

// For classes of the older form, whose stream constructor takes a reference: a null stream makes
// nothing.
template <class T, class Base = T>
void* CreateRecordFromStream(LStream* stream)
{
    if (stream == nullptr)
        return nullptr;
    Base* object = new (std::nothrow) T(*stream);
    return object;
}
