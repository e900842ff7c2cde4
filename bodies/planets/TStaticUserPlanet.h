#pragma once
// A catalogue body whose orbit the user (or an element list) gave: a circular orbit clear of its
// parent, derived sizes and colours, and an identifier unique in its tree.

#include "bodies/planets/TStaticPlanet.h"

#include <cstdint>

class TStaticUserPlanet : public TStaticPlanet {
public:
    // A scratch body with the given identifiers and nothing else.
    TStaticUserPlanet(int32_t identifier, int32_t parentIdentifier);
    // A new body with defaults derived from parent (the catalogue root when null). It is not
    // attached and starts deleted, so lists and drawing pass over it until its creator names
    // it, clears the mark and gives it its parent.
    explicit TStaticUserPlanet(TStaticPlanet* parent);
    // A body read from its record in a user file.
    explicit TStaticUserPlanet(LStream& stream) : TStaticPlanet(stream) {}

    bool IsUserBody() const override { return true; }

    // The tick source of new identifiers (sixtieths of a second since the system started);
    // tests install their own. Null restores the system's.
    using TickSource = uint32_t (*)();
    static TickSource SetTickSource(TickSource source);

    // An identifier no body below top holds (the tick count plus the body counter, moved on
    // until free), clear of 0 and of the catalogue's own identifiers.
    static int32_t MakeUniqueIdentifier(TFamilyObject* top);
};
