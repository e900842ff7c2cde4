// The last release deletes the object through its virtual destructor.

#include "astro/location/TRetainReleaseMixin.h"

#include <cassert>

void TRetainReleaseMixin::Release()
{
    assert(mRetainCount > 0 && "released more often than retained");
    if (mRetainCount <= 1)
        delete this;
    else
        --mRetainCount;
}
