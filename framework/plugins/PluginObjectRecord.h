#pragma once
// The record that describes one drawn object to the plug-ins watching a sky view: its direction,
// identity, kind, magnitude, distance, window point and size, and, when a plug-in asked for
// names, a one-line description in the name buffer the host provides. The fields keep the
// order plug-ins were built against; the host fixes the exact binary layout.

#include <cstdint>

struct SPluginObjectRecord {
    double direction[3] = {0.0, 0.0, 0.0}; // unit vector from the observer, equatorial J2000
    int32_t identifier = 0;
    int32_t layerHandler = 0;
    int32_t reserved32 = 0;
    int32_t objectIdentifier = 0;
    int32_t objectType = 0; // four characters
    int32_t kind = 0;
    int32_t magnitude = 0;  // hundredths; 32767 when not computed
    int32_t reserved52 = 0;
    int32_t reserved56 = 0;
    int32_t distance = 0;   // AU times 10000
    int16_t windowV = 0;
    int16_t windowH = 0;
    unsigned char* name = nullptr; // 256 bytes, a length-prefixed text; null: no names asked
    void* scene = nullptr;         // the scene drawn into
    int32_t radius = 0;            // apparent radius in pixels
};

// Clears every field (the host's starting values).
inline void InitPluginObjectRecord(SPluginObjectRecord& record)
{
    record = SPluginObjectRecord{};
}
