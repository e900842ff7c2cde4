#pragma once
// A list of options objects that it does not own (they belong to their layer handlers and the
// situation options' pair), with operations over every element in list order and the
// options-list stream: a count, then for each record its body length (versions 3 and later),
// its class id and its body.

#include "astro/location/StreamVersion.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <vector>

class LayerSituation;
class LStr255;
class LStream;
class TOptions;
class TValueList;

// The version of the legacy stream being read, for nested readers: the one program-wide value
// (astro/location/StreamVersion.h) that the situation's reader sets.

class TOptionsList
{
public:
    static constexpr int32_t kSnapshotVersion = 33;
    static constexpr int32_t kOldestVersion = 2;
    static constexpr int32_t kLastLegacyVersion = 20;

    void Append(TOptions* options) { mOptions.push_back(options); }
    int32_t Count() const { return int32_t(mOptions.size()); }
    TOptions* At(int32_t index) const; // 0-based; null outside

    void ReadValueList(TValueList& values);
    void WriteValueList(TValueList& values);
    void SetDefaults();
    // Stops before the next element as soon as one enables the command.
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName);

    // Always writes the length fields.
    void WriteStream(LStream& stream, int32_t version) const;
    // Each record's object is made by its class id, given its defaults, read, and copied into
    // the first element it IsEqual to (none: dropped). Retired and unregistered classes are
    // skipped by their length (version 3 on) or, in version 2, the retired ones by 27 bytes.
    // Throws 'asrt' for a count or length that the bytes left cannot hold, an unknown class in
    // version 2, and a record whose class read other than its length.
    void ReadStream(LStream& stream, int32_t version, LayerSituation* situation);

private:
    std::vector<TOptions*> mOptions; // not owned
};
