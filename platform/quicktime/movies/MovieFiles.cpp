// QuickTime-format movie files: the movie, its tracks and media held in memory, the samples in a
// data file, and the writer of the flattened file (header first).

#include "platform/quicktime/movies/Movies.h"
#include "platform/quicktime/movies/MoviePlaybackInternal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

struct Sample {
    int64_t offset; // in the data file
    uint32_t size;
    TimeValue duration;
};

struct Edit {
    TimeValue trackStart;
    TimeValue mediaTime;
    TimeValue duration;
};

} // namespace

struct MediaRecord {
    TrackRecord* track = nullptr;
    OSType type = VideoMediaType;
    TimeScale scale = 600;
    SampleDescription description;
    bool hasDescription = false;
    std::vector<Sample> samples;
    bool editing = false;
};

struct TrackRecord {
    MovieRecord* movie = nullptr;
    int32_t id = 1;
    Fixed width = 0;
    Fixed height = 0;
    bool enabled = true;
    int16_t layer = 0;
    int16_t volume = 0;
    std::unique_ptr<MediaRecord> media;
    std::vector<Edit> edits;
    std::vector<std::pair<OSType, int32_t>> references; // kind, referenced track id
};

struct MovieRecord {
    std::string path;          // the movie file (empty: in memory only)
    std::string dataPath;      // the samples
    std::FILE* data = nullptr;
    int64_t dataSize = 0;
    TimeScale scale = 600;
    std::vector<std::unique_ptr<TrackRecord>> tracks;
    std::vector<std::pair<OSType, std::vector<uint8_t>>> userData;
    // A movie read from a file: where its samples still are (absolute offsets in that file, in
    // the order of the data file they are copied into when first needed).
    std::string samplesPath;
    std::vector<std::pair<uint32_t, uint32_t>> pendingSamples; // offset, size
    TimeValue currentTime = 0;
    TimeValue posterTime = 0;
    TimeValue previewStart = 0;
    TimeValue previewDuration = 0;
    std::shared_ptr<MoviePlayback> playback; // a movie read from a file
};

namespace {

std::map<int16_t, Movie>& OpenFiles()
{
    static std::map<int16_t, Movie> sFiles;
    return sFiles;
}
int16_t sNextRefNum = 1;

// The files opened for reading, by reference number.
std::map<int16_t, std::string>& ReadFiles()
{
    static std::map<int16_t, std::string> sFiles;
    return sFiles;
}

bool PathOf(const FSSpec* file, std::string& outPath)
{
    char path[1024] = {};
    if (file == nullptr || FSSpecToNativePathName(file, path, sizeof path, kFSSpecFullPath) != noErr || path[0] == 0)
        return false;
    outPath = path;
    return true;
}

// A new file that did not exist: the path with a number before the suffix while taken.
bool CreateExclusive(const std::string& base, const std::string& suffix, std::string& outPath)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = attempt == 0 ? base + suffix : base + "-" + std::to_string(attempt) + suffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            outPath = path;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TakeSamplesIn(MovieRecord& movie);

bool OpenDataFile(MovieRecord& movie, const std::string& besidePath)
{
    std::string base = besidePath;
    if (base.empty()) {
        const char* folder = std::getenv("TMPDIR");
        base = std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") + "/nocturo-movie";
    }
    if (!CreateExclusive(base, ".data~", movie.dataPath))
        return false;
    movie.data = std::fopen(movie.dataPath.c_str(), "w+b");
    if (movie.data == nullptr) {
        std::remove(movie.dataPath.c_str());
        movie.dataPath.clear();
        return false;
    }
    return true;
}

// ---- Atom writing ----

class AtomWriter
{
public:
    void U8(uint8_t v) { mBytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(uint8_t(v >> 8));
        U8(uint8_t(v));
    }
    void U32(uint32_t v)
    {
        U16(uint16_t(v >> 16));
        U16(uint16_t(v));
    }
    void Zeros(size_t count) { mBytes.insert(mBytes.end(), count, 0); }
    void Bytes(const std::vector<uint8_t>& bytes) { mBytes.insert(mBytes.end(), bytes.begin(), bytes.end()); }
    // Opens an atom: its size is filled in by End.
    size_t Begin(OSType type)
    {
        const size_t at = mBytes.size();
        U32(0);
        U32(type);
        return at;
    }
    void End(size_t at)
    {
        const uint32_t size = uint32_t(mBytes.size() - at);
        for (int i = 0; i < 4; ++i)
            mBytes[at + size_t(i)] = uint8_t(size >> (24 - 8 * i));
    }
    void Matrix()
    {
        const uint32_t m[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
        for (uint32_t v : m)
            U32(v);
    }
    const std::vector<uint8_t>& Data() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

TimeValue MediaDurationOf(const MediaRecord& media)
{
    int64_t total = 0;
    for (const Sample& s : media.samples)
        total += s.duration;
    return TimeValue(std::min<int64_t>(total, INT32_MAX));
}

// The track's duration in the movie's time scale: the end of its last edit.
TimeValue TrackDurationOf(const TrackRecord& track)
{
    int64_t end = 0;
    for (const Edit& e : track.edits)
        end = std::max<int64_t>(end, int64_t(e.trackStart) + e.duration);
    return TimeValue(std::min<int64_t>(end, INT32_MAX));
}

// The bytes of the sample description entry of the medium (inside 'stsd').
void WriteSampleDescription(AtomWriter& w, const MediaRecord& media)
{
    const SampleDescription& d = media.description;
    const size_t entry = w.Begin(d.format);
    w.Zeros(6);
    w.U16(1); // the data reference
    if (media.type == VideoMediaType) {
        w.U16(0);          // version
        w.U16(0);          // revision
        w.U32(0);          // vendor
        w.U32(0);          // temporal quality
        w.U32(0x200);      // spatial quality: normal
        w.U16(uint16_t(d.width));
        w.U16(uint16_t(d.height));
        w.U32(0x00480000); // 72 dpi
        w.U32(0x00480000);
        w.U32(0);          // data size
        w.U16(1);          // frames per sample
        w.Zeros(32);       // compressor name
        w.U16(uint16_t(d.depth));
        w.U16(0xFFFF);     // no colour table
    }
    w.Bytes(d.extra);
    w.End(entry);
}

void WriteSampleTable(AtomWriter& w, const MediaRecord& media, int64_t dataBase)
{
    const size_t stbl = w.Begin(FourCC("stbl"));
    size_t at = w.Begin(FourCC("stsd"));
    w.U32(0);
    w.U32(media.hasDescription ? 1 : 0);
    if (media.hasDescription)
        WriteSampleDescription(w, media);
    w.End(at);
    // Durations, run by run.
    std::vector<std::pair<uint32_t, TimeValue>> runs;
    for (const Sample& s : media.samples) {
        if (!runs.empty() && runs.back().second == s.duration)
            ++runs.back().first;
        else
            runs.emplace_back(1, s.duration);
    }
    at = w.Begin(FourCC("stts"));
    w.U32(0);
    w.U32(uint32_t(runs.size()));
    for (const auto& run : runs) {
        w.U32(run.first);
        w.U32(uint32_t(run.second));
    }
    w.End(at);
    at = w.Begin(FourCC("stsc")); // one sample in each chunk
    w.U32(0);
    w.U32(media.samples.empty() ? 0 : 1);
    if (!media.samples.empty()) {
        w.U32(1);
        w.U32(1);
        w.U32(1);
    }
    w.End(at);
    at = w.Begin(FourCC("stsz"));
    w.U32(0);
    w.U32(0);
    w.U32(uint32_t(media.samples.size()));
    for (const Sample& s : media.samples)
        w.U32(s.size);
    w.End(at);
    at = w.Begin(FourCC("stco"));
    w.U32(0);
    w.U32(uint32_t(media.samples.size()));
    for (const Sample& s : media.samples)
        w.U32(uint32_t(dataBase + s.offset));
    w.End(at);
    w.End(stbl);
}

void WriteTrack(AtomWriter& w, const MovieRecord& movie, const TrackRecord& track, int64_t dataBase)
{
    const MediaRecord* media = track.media.get();
    const size_t trak = w.Begin(FourCC("trak"));
    size_t at = w.Begin(FourCC("tkhd"));
    w.U32(track.enabled ? 0x0F : 0x0E);
    w.U32(0);
    w.U32(0);
    w.U32(uint32_t(track.id));
    w.U32(0);
    w.U32(uint32_t(TrackDurationOf(track)));
    w.Zeros(8);
    w.U16(uint16_t(track.layer));
    w.U16(0); // alternate group
    w.U16(uint16_t(track.volume));
    w.U16(0);
    w.Matrix();
    w.U32(uint32_t(track.width));
    w.U32(uint32_t(track.height));
    w.End(at);
    if (!track.edits.empty()) {
        const size_t edts = w.Begin(FourCC("edts"));
        at = w.Begin(FourCC("elst"));
        w.U32(0);
        w.U32(uint32_t(track.edits.size()));
        for (const Edit& e : track.edits) {
            w.U32(uint32_t(e.duration));
            w.U32(uint32_t(e.mediaTime));
            w.U32(0x00010000);
        }
        w.End(at);
        w.End(edts);
    }
    if (!track.references.empty()) {
        const size_t tref = w.Begin(FourCC("tref"));
        for (const auto& reference : track.references) {
            at = w.Begin(reference.first);
            w.U32(uint32_t(reference.second));
            w.End(at);
        }
        w.End(tref);
    }
    const size_t mdia = w.Begin(FourCC("mdia"));
    at = w.Begin(FourCC("mdhd"));
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(uint32_t(media != nullptr ? media->scale : movie.scale));
    w.U32(uint32_t(media != nullptr ? MediaDurationOf(*media) : 0));
    w.U16(0); // language
    w.U16(0); // quality
    w.End(at);
    const OSType type = media != nullptr ? media->type : VideoMediaType;
    at = w.Begin(FourCC("hdlr"));
    w.U32(0);
    w.U32(FourCC("mhlr"));
    w.U32(type);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U8(0); // no name
    w.End(at);
    const size_t minf = w.Begin(FourCC("minf"));
    if (type == VideoMediaType) {
        at = w.Begin(FourCC("vmhd"));
        w.U32(1);
        w.U16(0x40); // copy
        w.Zeros(6);
        w.End(at);
    } else {
        const size_t gmhd = w.Begin(FourCC("gmhd"));
        at = w.Begin(FourCC("gmin"));
        w.U32(0);
        w.U16(0x40);
        w.Zeros(6);
        w.U16(0); // balance
        w.U16(0);
        w.End(at);
        w.End(gmhd);
    }
    at = w.Begin(FourCC("hdlr"));
    w.U32(0);
    w.U32(FourCC("dhlr"));
    w.U32(FourCC("alis"));
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U8(0);
    w.End(at);
    const size_t dinf = w.Begin(FourCC("dinf"));
    const size_t dref = w.Begin(FourCC("dref"));
    w.U32(0);
    w.U32(1);
    at = w.Begin(FourCC("alis"));
    w.U32(1); // the data is in this file
    w.End(at);
    w.End(dref);
    w.End(dinf);
    if (media != nullptr)
        WriteSampleTable(w, *media, dataBase);
    w.End(minf);
    w.End(mdia);
    w.End(trak);
}

std::vector<uint8_t> MovieHeader(const MovieRecord& movie, int64_t dataBase)
{
    AtomWriter w;
    const size_t moov = w.Begin(FourCC("moov"));
    size_t at = w.Begin(FourCC("mvhd"));
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(uint32_t(movie.scale));
    TimeValue duration = 0;
    for (const auto& track : movie.tracks)
        duration = std::max(duration, TrackDurationOf(*track));
    w.U32(uint32_t(duration));
    w.U32(0x00010000); // rate
    w.U16(0x0100);     // volume
    w.Zeros(10);
    w.Matrix();
    w.U32(uint32_t(movie.previewStart));
    w.U32(uint32_t(movie.previewDuration));
    w.U32(uint32_t(movie.posterTime));
    w.Zeros(8); // the selection
    w.U32(uint32_t(movie.currentTime));
    w.U32(uint32_t(movie.tracks.size() + 1));
    w.End(at);
    for (const auto& track : movie.tracks)
        WriteTrack(w, movie, *track, dataBase);
    if (!movie.userData.empty()) {
        const size_t udta = w.Begin(FourCC("udta"));
        for (const auto& item : movie.userData) {
            at = w.Begin(item.first);
            w.Bytes(item.second);
            w.End(at);
        }
        w.End(udta);
    }
    w.End(moov);
    return w.Data();
}

// Writes the whole file: 'ftyp', the header, then 'mdat' with the samples.
OSErr WriteMovieFile(MovieRecord& movie, const std::string& path)
{
    if (!movie.samplesPath.empty() && !TakeSamplesIn(movie))
        return ioErr;
    AtomWriter ftyp;
    const size_t at = ftyp.Begin(FourCC("ftyp"));
    ftyp.U32(FourCC("qt  "));
    ftyp.U32(0x20050300);
    ftyp.U32(FourCC("qt  "));
    ftyp.End(at);
    const int64_t headerSize = int64_t(MovieHeader(movie, 0).size());
    const int64_t dataBase = int64_t(ftyp.Data().size()) + headerSize + 8;
    if (dataBase + movie.dataSize > int64_t(UINT32_MAX))
        return paramErr; // beyond what 32-bit chunk offsets reach
    const std::vector<uint8_t> header = MovieHeader(movie, dataBase);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return errno == EACCES ? permErr : ioErr;
    bool ok = std::fwrite(ftyp.Data().data(), 1, ftyp.Data().size(), out) == ftyp.Data().size() &&
              std::fwrite(header.data(), 1, header.size(), out) == header.size();
    const uint32_t mdatSize = uint32_t(movie.dataSize + 8);
    const uint8_t mdat[8] = {uint8_t(mdatSize >> 24), uint8_t(mdatSize >> 16), uint8_t(mdatSize >> 8), uint8_t(mdatSize),
                             'm', 'd', 'a', 't'};
    ok = ok && std::fwrite(mdat, 1, 8, out) == 8;
    if (ok && movie.data != nullptr) {
        std::fflush(movie.data);
        std::rewind(movie.data);
        char buffer[1 << 16];
        int64_t left = movie.dataSize;
        while (ok && left > 0) {
            const size_t want = size_t(std::min<int64_t>(left, int64_t(sizeof buffer)));
            const size_t got = std::fread(buffer, 1, want, movie.data);
            ok = got == want && std::fwrite(buffer, 1, got, out) == got;
            left -= int64_t(got);
        }
        std::fseek(movie.data, 0, SEEK_END);
    }
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    return ok ? noErr : dskFulErr;
}

const std::vector<OSType>& ContainerAtoms()
{
    static const std::vector<OSType> kContainers = {FourCC("moov"), FourCC("trak"), FourCC("mdia"), FourCC("minf"),
                                                    FourCC("stbl"), FourCC("dinf"), FourCC("edts"), FourCC("udta"),
                                                    FourCC("tref"), FourCC("gmhd")};
    return kContainers;
}

// Deeper than any movie this program writes: a file nested further is no movie of its own (and
// the walk stays off the stack's end).
constexpr int kDeepestAtom = 12;

bool ReadAtoms(std::FILE* in, int64_t start, int64_t end, int depth, std::vector<MovieAtom>& out)
{
    if (depth > kDeepestAtom)
        return false;
    int64_t at = start;
    while (at < end) {
        if (end - at < 8)
            return depth > 2 && end - at == 4; // a user-data list may end with four zero bytes
        uint8_t head[8];
        if (std::fseek(in, long(at), SEEK_SET) != 0 || std::fread(head, 1, 8, in) != 8)
            return false;
        const int64_t size = (int64_t(head[0]) << 24) | (int64_t(head[1]) << 16) | (int64_t(head[2]) << 8) | head[3];
        const OSType type = OSType((uint32_t(head[4]) << 24) | (uint32_t(head[5]) << 16) | (uint32_t(head[6]) << 8) | head[7]);
        if (size < 8 || at + size > end)
            return false;
        out.push_back({type, at, size, depth});
        const auto& containers = ContainerAtoms();
        if (std::find(containers.begin(), containers.end(), type) != containers.end() &&
            !ReadAtoms(in, at + 8, at + size, depth + 1, out))
            return false;
        at += size;
    }
    return true;
}

// ---- Reading the program's own movie files back ----

// Big-endian reads within one atom's bytes; a read past the end fails the whole parse.
class AtomReader
{
public:
    AtomReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Ok() const { return mOk; }
    size_t Left() const { return mOk ? mSize - mAt : 0; }
    const uint8_t* Here() const { return mData + mAt; }
    void Skip(size_t count)
    {
        if (!mOk || mSize - mAt < count)
            mOk = false;
        else
            mAt += count;
    }
    uint32_t U32()
    {
        if (!mOk || mSize - mAt < 4) {
            mOk = false;
            return 0;
        }
        const uint8_t* p = mData + mAt;
        mAt += 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    uint16_t U16()
    {
        if (!mOk || mSize - mAt < 2) {
            mOk = false;
            return 0;
        }
        const uint8_t* p = mData + mAt;
        mAt += 2;
        return uint16_t((p[0] << 8) | p[1]);
    }
    // The next child atom: its type and a reader of its body; false at the end or on a bad size.
    bool Child(OSType& outType, AtomReader& outBody)
    {
        if (Left() < 8)
            return false;
        const size_t start = mAt;
        const uint32_t size = U32();
        outType = U32();
        if (size < 8 || size - 8 > Left()) {
            mOk = false;
            return false;
        }
        outBody = AtomReader(mData + start + 8, size - 8);
        mAt = start + size;
        return true;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
    bool mOk = true;
};

// The sample counts a movie's tables may hold, and the largest header read into memory.
constexpr uint32_t kMaxReadSamples = 1u << 20;
constexpr int64_t kMaxMovieHeaderBytes = 64LL * 1024 * 1024;

struct ReadSample {
    uint32_t offset;
    uint32_t size;
    TimeValue duration;
};

// The first entry of 'stsd' (its version and flags already read).
bool ReadSampleDescription(AtomReader body, MediaRecord& media)
{
    const uint32_t count = body.U32();
    if (!body.Ok() || count == 0)
        return body.Ok();
    OSType format = 0;
    AtomReader entry(nullptr, 0);
    if (!body.Child(format, entry))
        return false;
    SampleDescription& d = media.description;
    d.format = format;
    entry.Skip(8); // reserved and the data reference
    if (media.type == VideoMediaType) {
        entry.Skip(16);
        d.width = int16_t(entry.U16());
        d.height = int16_t(entry.U16());
        entry.Skip(14 + 32);
        d.depth = int16_t(entry.U16());
        entry.Skip(2);
    }
    if (!entry.Ok())
        return false;
    d.extra.assign(entry.Here(), entry.Here() + entry.Left());
    media.hasDescription = true;
    return true;
}

bool ReadSampleTable(AtomReader stbl, MediaRecord& media, std::vector<ReadSample>& outSamples)
{
    std::vector<TimeValue> durations;
    std::vector<uint32_t> sizes;
    std::vector<uint32_t> offsets;
    OSType type = 0;
    AtomReader body(nullptr, 0);
    while (stbl.Child(type, body)) {
        body.Skip(4);
        if (type == FourCC("stsd")) {
            if (!ReadSampleDescription(body, media))
                return false;
        } else if (type == FourCC("stts")) {
            const uint32_t runs = body.U32();
            for (uint32_t i = 0; i < runs && body.Ok(); ++i) {
                const uint32_t count = body.U32();
                const uint32_t duration = body.U32();
                if (count > kMaxReadSamples - durations.size() || duration > uint32_t(INT32_MAX))
                    return false;
                durations.insert(durations.end(), count, TimeValue(duration));
            }
        } else if (type == FourCC("stsc")) {
            // This program writes one sample to a chunk.
            const uint32_t entries = body.U32();
            if (entries > 1 || (entries == 1 && (body.U32() != 1 || body.U32() != 1)))
                return false;
        } else if (type == FourCC("stsz")) {
            const uint32_t common = body.U32();
            const uint32_t count = body.U32();
            if (count > kMaxReadSamples || (common == 0 && body.Left() / 4 < count))
                return false;
            for (uint32_t i = 0; i < count; ++i)
                sizes.push_back(common != 0 ? common : body.U32());
        } else if (type == FourCC("stco")) {
            const uint32_t count = body.U32();
            if (count > kMaxReadSamples || body.Left() / 4 < count)
                return false;
            for (uint32_t i = 0; i < count; ++i)
                offsets.push_back(body.U32());
        }
        if (!body.Ok())
            return false;
    }
    if (!stbl.Ok() || durations.size() != sizes.size() || sizes.size() != offsets.size())
        return false;
    for (size_t i = 0; i < sizes.size(); ++i)
        outSamples.push_back({offsets[i], sizes[i], durations[i]});
    return true;
}

bool ReadTrack(AtomReader trak, MovieRecord& movie, std::vector<std::vector<ReadSample>>& ioSamples)
{
    auto track = std::make_unique<TrackRecord>();
    track->movie = &movie;
    std::vector<ReadSample> samples;
    OSType type = 0;
    AtomReader body(nullptr, 0);
    while (trak.Child(type, body)) {
        if (type == FourCC("tkhd")) {
            track->enabled = (body.U32() & 1) != 0;
            body.Skip(8);
            track->id = int32_t(body.U32());
            body.Skip(16);
            track->layer = int16_t(body.U16());
            body.Skip(2);
            track->volume = int16_t(body.U16());
            body.Skip(2 + 36);
            track->width = Fixed(body.U32());
            track->height = Fixed(body.U32());
        } else if (type == FourCC("edts")) {
            OSType inner = 0;
            AtomReader elst(nullptr, 0);
            while (body.Child(inner, elst)) {
                if (inner != FourCC("elst"))
                    continue;
                elst.Skip(4);
                const uint32_t count = elst.U32();
                int64_t start = 0;
                for (uint32_t i = 0; i < count && elst.Ok() && i < kMaxReadSamples; ++i) {
                    const uint32_t duration = elst.U32();
                    const uint32_t mediaTime = elst.U32();
                    elst.Skip(4);
                    if (duration > uint32_t(INT32_MAX) || mediaTime > uint32_t(INT32_MAX) || start > INT32_MAX)
                        return false;
                    track->edits.push_back({TimeValue(start), TimeValue(mediaTime), TimeValue(duration)});
                    start += duration;
                }
                if (!elst.Ok())
                    return false;
            }
        } else if (type == FourCC("tref")) {
            OSType kind = 0;
            AtomReader ids(nullptr, 0);
            while (body.Child(kind, ids))
                track->references.emplace_back(kind, int32_t(ids.U32()));
        } else if (type == FourCC("mdia")) {
            auto media = std::make_unique<MediaRecord>();
            media->track = track.get();
            OSType inner = 0;
            AtomReader part(nullptr, 0);
            AtomReader stbl(nullptr, 0);
            bool hasTable = false;
            while (body.Child(inner, part)) {
                if (inner == FourCC("mdhd")) {
                    part.Skip(12);
                    media->scale = TimeScale(part.U32());
                } else if (inner == FourCC("hdlr")) {
                    part.Skip(8);
                    media->type = part.U32();
                } else if (inner == FourCC("minf")) {
                    OSType leaf = 0;
                    AtomReader minfPart(nullptr, 0);
                    while (part.Child(leaf, minfPart))
                        if (leaf == FourCC("stbl")) {
                            stbl = minfPart;
                            hasTable = true;
                        }
                }
                if (!part.Ok())
                    return false;
            }
            if (media->scale <= 0 || (hasTable && !ReadSampleTable(stbl, *media, samples)))
                return false;
            track->media = std::move(media);
        }
        if (!body.Ok())
            return false;
    }
    if (!trak.Ok())
        return false;
    movie.tracks.push_back(std::move(track));
    ioSamples.push_back(std::move(samples));
    return true;
}

// The movie of a file laid out as this program writes them ('moov' with its tracks, one sample
// to a chunk, the data in the same file), its samples copied into the record's own data file.
// Null for any other file.
Movie ReadOwnMovieFile(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (in == nullptr)
        return nullptr;
    std::vector<MovieAtom> atoms;
    std::fseek(in.get(), 0, SEEK_END);
    const int64_t fileSize = std::ftell(in.get());
    if (fileSize < 8 || fileSize > kMaxMovieFileBytes || !ReadAtoms(in.get(), 0, fileSize, 0, atoms))
        return nullptr;
    const auto moov = std::find_if(atoms.begin(), atoms.end(),
                                   [](const MovieAtom& a) { return a.depth == 0 && a.type == FourCC("moov"); });
    if (moov == atoms.end() || moov->size > kMaxMovieHeaderBytes)
        return nullptr;
    std::vector<uint8_t> header(size_t(moov->size - 8));
    if (std::fseek(in.get(), long(moov->offset + 8), SEEK_SET) != 0 ||
        std::fread(header.data(), 1, header.size(), in.get()) != header.size())
        return nullptr;
    std::unique_ptr<MovieRecord, void (*)(Movie)> movie(new MovieRecord, &DisposeMovie);
    std::vector<std::vector<ReadSample>> samples;
    AtomReader reader(header.data(), header.size());
    OSType type = 0;
    AtomReader body(nullptr, 0);
    while (reader.Child(type, body)) {
        if (type == FourCC("mvhd")) {
            body.Skip(12);
            movie->scale = TimeScale(body.U32());
            body.Skip(4 + 4 + 2 + 10 + 36);
            movie->previewStart = TimeValue(body.U32() & 0x7FFFFFFF);
            movie->previewDuration = TimeValue(body.U32() & 0x7FFFFFFF);
            movie->posterTime = TimeValue(body.U32() & 0x7FFFFFFF);
            body.Skip(8);
            movie->currentTime = TimeValue(body.U32() & 0x7FFFFFFF);
        } else if (type == FourCC("trak")) {
            if (!ReadTrack(body, *movie, samples))
                return nullptr;
        } else if (type == FourCC("udta")) {
            OSType item = 0;
            AtomReader data(nullptr, 0);
            while (body.Child(item, data))
                movie->userData.emplace_back(item, std::vector<uint8_t>(data.Here(), data.Here() + data.Left()));
        }
        if (!body.Ok())
            return nullptr;
    }
    if (!reader.Ok() || movie->scale <= 0 || movie->tracks.empty())
        return nullptr;
    // The samples stay in the file until a copy or a flattening needs them (a movie that only
    // plays never copies them).
    int64_t total = 0;
    for (size_t t = 0; t < movie->tracks.size(); ++t) {
        MediaRecord* media = movie->tracks[t]->media.get();
        if (media == nullptr && !samples[t].empty())
            return nullptr;
        for (const ReadSample& s : samples[t]) {
            if (int64_t(s.offset) + s.size > fileSize || total + s.size > kMaxMovieFileBytes)
                return nullptr;
            media->samples.push_back({total, s.size, s.duration});
            movie->pendingSamples.emplace_back(s.offset, s.size);
            total += s.size;
        }
    }
    movie->samplesPath = path;
    movie->dataSize = total;
    return movie.release();
}

// Copies the samples of a movie read from a file into its own data file, in the order their
// offsets were given; false when the file changed under it or the copy failed.
bool TakeSamplesIn(MovieRecord& movie)
{
    if (movie.samplesPath.empty())
        return movie.data != nullptr;
    if (movie.data == nullptr && !OpenDataFile(movie, std::string()))
        return false;
    // A copy that fails leaves an empty data file, so that a later one starts afresh.
    auto fail = [&movie] {
        if (movie.data != nullptr)
            std::fclose(movie.data);
        std::remove(movie.dataPath.c_str());
        movie.data = nullptr;
        movie.dataPath.clear();
        return false;
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(movie.samplesPath.c_str(), "rb"), &std::fclose);
    if (in == nullptr)
        return fail();
    std::vector<char> buffer;
    int64_t written = 0;
    for (const auto& [offset, size] : movie.pendingSamples) {
        buffer.resize(size);
        if (std::fseek(in.get(), long(offset), SEEK_SET) != 0 || std::fread(buffer.data(), 1, size, in.get()) != size ||
            std::fwrite(buffer.data(), 1, size, movie.data) != size)
            return fail();
        written += size;
    }
    if (written != movie.dataSize)
        return fail();
    movie.samplesPath.clear();
    movie.pendingSamples.clear();
    return true;
}

} // namespace

// ---- Movies ----

OSErr CreateMovieFile(const FSSpec* file, OSType, int16_t, int32_t flags, int16_t* outRefNum, Movie* outMovie)
{
    if (outMovie != nullptr)
        *outMovie = nullptr;
    std::string path;
    if (!PathOf(file, path) || outMovie == nullptr)
        return paramErr;
    const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | ((flags & createMovieFileDeleteCurFile) ? O_TRUNC : O_EXCL);
    const int fd = ::open(path.c_str(), mode, 0644);
    if (fd < 0)
        return errno == EEXIST ? dupFNErr : (errno == ENOENT ? dirNFErr : ioErr);
    ::close(fd);
    auto movie = std::make_unique<MovieRecord>();
    movie->path = path;
    if (!OpenDataFile(*movie, path))
        return ioErr;
    *outMovie = movie.release();
    const int16_t refNum = sNextRefNum++;
    OpenFiles()[refNum] = *outMovie;
    if (outRefNum != nullptr)
        *outRefNum = refNum;
    return noErr;
}

Movie NewMovie(int32_t)
{
    auto movie = std::make_unique<MovieRecord>();
    if (!OpenDataFile(*movie, std::string()))
        return nullptr;
    return movie.release();
}

void SetMovieTimeScale(Movie movie, TimeScale scale)
{
    if (movie != nullptr && scale > 0)
        movie->scale = scale;
}

TimeScale GetMovieTimeScale(Movie movie)
{
    return movie != nullptr ? movie->scale : 0;
}

TimeValue GetMovieDuration(Movie movie)
{
    TimeValue duration = 0;
    if (movie != nullptr)
        for (const auto& track : movie->tracks)
            duration = std::max(duration, TrackDurationOf(*track));
    return duration;
}

Track NewMovieTrack(Movie movie, Fixed width, Fixed height, int16_t volume)
{
    if (movie == nullptr)
        return nullptr;
    auto track = std::make_unique<TrackRecord>();
    track->movie = movie;
    track->id = int32_t(movie->tracks.size()) + 1;
    track->width = width;
    track->height = height;
    track->volume = volume;
    movie->tracks.push_back(std::move(track));
    return movie->tracks.back().get();
}

void SetTrackEnabled(Track track, bool enabled)
{
    if (track != nullptr)
        track->enabled = enabled;
}

OSErr AddTrackReference(Track track, Track referenced, OSType kind, int32_t* outIndex)
{
    if (track == nullptr || referenced == nullptr || track->movie != referenced->movie)
        return invalidTrack;
    track->references.emplace_back(kind, referenced->id);
    if (outIndex != nullptr)
        *outIndex = int32_t(track->references.size());
    return noErr;
}

Media GetTrackMedia(Track track)
{
    return track != nullptr ? track->media.get() : nullptr;
}

int32_t GetMovieTrackCount(Movie movie)
{
    return movie != nullptr ? int32_t(movie->tracks.size()) : 0;
}

Track GetMovieIndTrack(Movie movie, int32_t index)
{
    if (movie == nullptr || index < 1 || size_t(index) > movie->tracks.size())
        return nullptr;
    return movie->tracks[size_t(index) - 1].get();
}

bool GetTrackEnabled(Track track)
{
    return track != nullptr && track->enabled;
}

Media NewTrackMedia(Track track, OSType mediaType, TimeScale scale, Handle, OSType)
{
    if (track == nullptr || scale <= 0 || track->media != nullptr)
        return nullptr;
    track->media = std::make_unique<MediaRecord>();
    track->media->track = track;
    track->media->type = mediaType;
    track->media->scale = scale;
    return track->media.get();
}

OSErr BeginMediaEdits(Media media)
{
    if (media == nullptr)
        return invalidMedia;
    media->editing = true;
    return noErr;
}

OSErr EndMediaEdits(Media media)
{
    if (media == nullptr)
        return invalidMedia;
    media->editing = false;
    return noErr;
}

OSErr AddMediaSample(Media media, const void* data, uint32_t size, TimeValue durationPerSample,
                     const SampleDescription& description, int32_t count, int16_t, TimeValue* outTime)
{
    if (media == nullptr || !media->editing)
        return invalidMedia;
    MovieRecord* movie = media->track->movie;
    if (!movie->samplesPath.empty() && !TakeSamplesIn(*movie))
        return ioErr;
    if (data == nullptr || count < 1 || size % uint32_t(count) != 0 || durationPerSample < 0 || movie->data == nullptr)
        return paramErr;
    if (movie->dataSize + int64_t(size) > int64_t(UINT32_MAX) - (1 << 20))
        return dskFulErr;
    if (std::fwrite(data, 1, size, movie->data) != size)
        return dskFulErr;
    if (!media->hasDescription) {
        media->description = description;
        media->hasDescription = true;
    }
    if (outTime != nullptr)
        *outTime = MediaDurationOf(*media);
    const uint32_t each = size / uint32_t(count);
    for (int32_t i = 0; i < count; ++i)
        media->samples.push_back({movie->dataSize + int64_t(i) * each, each, durationPerSample});
    movie->dataSize += size;
    return noErr;
}

OSErr InsertMediaIntoTrack(Track track, TimeValue trackStart, TimeValue mediaTime, TimeValue mediaDuration, Fixed)
{
    if (track == nullptr || track->media == nullptr)
        return invalidTrack;
    if (trackStart < 0 || mediaTime < 0 || mediaDuration < 0)
        return paramErr;
    const int64_t inMovie = int64_t(mediaDuration) * track->movie->scale / track->media->scale;
    track->edits.push_back({trackStart, mediaTime, TimeValue(std::min<int64_t>(inMovie, INT32_MAX))});
    return noErr;
}

TimeValue GetMediaDuration(Media media)
{
    return media != nullptr ? MediaDurationOf(*media) : 0;
}

int32_t GetMediaSampleCount(Media media)
{
    return media != nullptr ? int32_t(media->samples.size()) : 0;
}

OSErr AddUserData(Movie movie, OSType type, const std::vector<uint8_t>& data)
{
    if (movie == nullptr)
        return invalidMovie;
    movie->userData.emplace_back(type, data);
    return noErr;
}

OSErr AddMovieResource(Movie movie, int16_t refNum, int16_t*, const char*)
{
    auto found = OpenFiles().find(refNum);
    if (movie == nullptr || found == OpenFiles().end() || found->second != movie)
        return invalidMovie;
    return WriteMovieFile(*movie, movie->path);
}

OSErr FlattenMovieData(Movie movie, int32_t, const FSSpec* file, OSType, int16_t, int32_t)
{
    std::string path;
    if (movie == nullptr)
        return invalidMovie;
    if (!PathOf(file, path))
        return paramErr;
    return WriteMovieFile(*movie, path);
}

OSErr CloseMovieFile(int16_t refNum)
{
    const bool read = ReadFiles().erase(refNum) != 0;
    return OpenFiles().erase(refNum) != 0 || read ? noErr : fnOpnErr;
}

OSErr OpenMovieFile(const FSSpec* file, int16_t* outRefNum, int8_t)
{
    std::string path;
    if (outRefNum == nullptr || !PathOf(file, path))
        return paramErr;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return fnfErr;
    if (!S_ISREG(info.st_mode))
        return paramErr;
    if (info.st_size > kMaxMovieFileBytes)
        return invalidMovie;
    const int16_t refNum = sNextRefNum++;
    ReadFiles()[refNum] = path;
    *outRefNum = refNum;
    return noErr;
}

namespace qt::movies {

Movie ReadOwnMovie(const std::string& path, std::shared_ptr<MoviePlayback> playback)
{
    Movie movie = ReadOwnMovieFile(path);
    if (movie != nullptr)
        movie->playback = std::move(playback);
    return movie;
}

Movie NewPlayingMovie(std::shared_ptr<MoviePlayback> playback)
{
    auto movie = std::make_unique<MovieRecord>();
    movie->playback = std::move(playback);
    return movie.release();
}

MoviePlayback* PlaybackOf(Movie movie)
{
    return movie != nullptr ? movie->playback.get() : nullptr;
}

bool OpenedPathOf(int16_t refNum, std::string& outPath)
{
    const auto found = ReadFiles().find(refNum);
    if (found == ReadFiles().end())
        return false;
    outPath = found->second;
    return true;
}

} // namespace qt::movies

void DisposeMovie(Movie movie)
{
    if (movie == nullptr)
        return;
    for (auto it = OpenFiles().begin(); it != OpenFiles().end();) {
        if (it->second == movie)
            it = OpenFiles().erase(it);
        else
            ++it;
    }
    if (movie->data != nullptr)
        std::fclose(movie->data);
    if (!movie->dataPath.empty())
        std::remove(movie->dataPath.c_str());
    delete movie;
}

OSErr DeleteMovieFile(const FSSpec* file)
{
    std::string path;
    if (!PathOf(file, path))
        return paramErr;
    return std::remove(path.c_str()) == 0 ? noErr : fnfErr;
}

// ---- Tracks of one movie copied into another, and the movie's times ----

namespace {

OSErr sStickyError = noErr;

OSErr Sticky(OSErr err)
{
    if (sStickyError == noErr)
        sStickyError = err;
    return err;
}

int64_t Rescale(int64_t value, TimeScale to, TimeScale from)
{
    return from > 0 ? value * to / from : value;
}

} // namespace

Track GetMovieIndTrackType(Movie movie, int32_t index, OSType mediaType)
{
    if (movie == nullptr || index < 1)
        return nullptr;
    for (const auto& track : movie->tracks)
        if (track->media != nullptr && track->media->type == mediaType && --index == 0)
            return track.get();
    return nullptr;
}

void GetTrackDimensions(Track track, Fixed* outWidth, Fixed* outHeight)
{
    if (outWidth != nullptr)
        *outWidth = track != nullptr ? track->width : 0;
    if (outHeight != nullptr)
        *outHeight = track != nullptr ? track->height : 0;
}

int16_t GetTrackVolume(Track track)
{
    return track != nullptr ? track->volume : 0;
}

int16_t GetTrackLayer(Track track)
{
    return track != nullptr ? track->layer : 0;
}

void SetTrackLayer(Track track, int16_t layer)
{
    if (track != nullptr)
        track->layer = layer;
}

TimeValue GetTrackDuration(Track track)
{
    return track != nullptr ? TrackDurationOf(*track) : 0;
}

TimeScale GetMediaTimeScale(Media media)
{
    return media != nullptr ? media->scale : 0;
}

void GetMediaHandlerDescription(Media media, OSType* outMediaType)
{
    if (outMediaType != nullptr)
        *outMediaType = media != nullptr ? media->type : 0;
}

OSErr InsertTrackSegment(Track source, Track destination, TimeValue sourceIn, TimeValue sourceDuration,
                         TimeValue destinationIn)
{
    if (source == nullptr || destination == nullptr || source->media == nullptr || destination->media == nullptr)
        return Sticky(invalidTrack);
    MediaRecord& from = *source->media;
    MediaRecord& to = *destination->media;
    MovieRecord& target = *destination->movie;
    if (sourceIn < 0 || sourceDuration < 0 || destinationIn < 0 || from.type != to.type || from.scale != to.scale)
        return Sticky(paramErr);
    if (!TakeSamplesIn(*source->movie) || !TakeSamplesIn(target))
        return Sticky(invalidMovie);
    // The whole medium comes across once, after what the destination medium holds.
    const TimeValue mediaBase = MediaDurationOf(to);
    std::fflush(source->movie->data);
    std::vector<char> buffer;
    for (const Sample& sample : from.samples) {
        buffer.resize(sample.size);
        if (target.dataSize + int64_t(sample.size) > int64_t(UINT32_MAX) - (1 << 20))
            return Sticky(dskFulErr);
        if (std::fseek(source->movie->data, long(sample.offset), SEEK_SET) != 0 ||
            std::fread(buffer.data(), 1, sample.size, source->movie->data) != sample.size ||
            std::fseek(target.data, 0, SEEK_END) != 0 ||
            std::fwrite(buffer.data(), 1, sample.size, target.data) != sample.size)
            return Sticky(ioErr);
        to.samples.push_back({target.dataSize, sample.size, sample.duration});
        target.dataSize += sample.size;
    }
    std::fseek(source->movie->data, 0, SEEK_END);
    if (!to.hasDescription && from.hasDescription) {
        to.description = from.description;
        to.hasDescription = true;
    }
    // The source's edits within the segment, moved to the destination's start and time scale.
    const int64_t segmentEnd = int64_t(sourceIn) + sourceDuration;
    for (const Edit& edit : source->edits) {
        const int64_t start = std::max<int64_t>(edit.trackStart, sourceIn);
        const int64_t end = std::min<int64_t>(int64_t(edit.trackStart) + edit.duration, segmentEnd);
        if (end <= start)
            continue;
        const int64_t skipped = Rescale(start - edit.trackStart, from.scale, source->movie->scale);
        const int64_t at = destinationIn + Rescale(start - sourceIn, target.scale, source->movie->scale);
        const int64_t length = Rescale(end - start, target.scale, source->movie->scale);
        if (at > INT32_MAX || length > INT32_MAX || int64_t(edit.mediaTime) + skipped + mediaBase > INT32_MAX)
            return Sticky(paramErr);
        destination->edits.push_back(
            {TimeValue(at), TimeValue(edit.mediaTime + skipped + mediaBase), TimeValue(length)});
    }
    return noErr;
}

OSErr CopyTrackSettings(Track source, Track destination)
{
    if (source == nullptr || destination == nullptr)
        return Sticky(invalidTrack);
    destination->enabled = source->enabled;
    destination->volume = source->volume;
    destination->layer = source->layer;
    return noErr;
}

void GetMovieNextInterestingTime(Movie movie, TimeValue time, TimeValue* outTime, TimeValue* outDuration)
{
    if (outTime != nullptr)
        *outTime = -1;
    if (outDuration != nullptr)
        *outDuration = 0;
    Track track = GetMovieIndTrackType(movie, 1, VideoMediaType);
    if (track == nullptr || track->edits.empty())
        return;
    // The samples are laid out from the first edit's media time on.
    const MediaRecord& media = *track->media;
    const Edit& edit = track->edits.front();
    int64_t mediaAt = 0;
    for (const Sample& sample : media.samples) {
        const int64_t start = Rescale(mediaAt - edit.mediaTime, movie->scale, media.scale) + edit.trackStart;
        const int64_t length = Rescale(sample.duration, movie->scale, media.scale);
        if (start >= time && start <= INT32_MAX) {
            if (outTime != nullptr)
                *outTime = TimeValue(start);
            if (outDuration != nullptr)
                *outDuration = TimeValue(std::min<int64_t>(length, INT32_MAX));
            return;
        }
        mediaAt += sample.duration;
    }
}

TimeValue GetMovieTime(Movie movie)
{
    return movie != nullptr ? movie->currentTime : 0;
}

void SetMovieTimeValue(Movie movie, TimeValue time)
{
    if (movie != nullptr)
        movie->currentTime = std::max<TimeValue>(time, 0);
}

void SetMoviePosterTime(Movie movie, TimeValue time)
{
    if (movie != nullptr)
        movie->posterTime = std::max<TimeValue>(time, 0);
}

TimeValue GetMoviePosterTime(Movie movie)
{
    return movie != nullptr ? movie->posterTime : 0;
}

void SetMoviePreviewTime(Movie movie, TimeValue start, TimeValue duration)
{
    if (movie == nullptr)
        return;
    movie->previewStart = std::max<TimeValue>(start, 0);
    movie->previewDuration = std::max<TimeValue>(duration, 0);
}

void SetMoviePlayHints(Movie, int32_t, int32_t) {}

void ClearMoviesStickyError()
{
    sStickyError = noErr;
}

OSErr GetMoviesStickyError()
{
    return sStickyError;
}

bool GetUserDataItem(Movie movie, OSType type, int32_t index, std::vector<uint8_t>& outData)
{
    if (movie == nullptr || index < 1)
        return false;
    for (const auto& item : movie->userData)
        if (item.first == type && --index == 0) {
            outData = item.second;
            return true;
        }
    return false;
}

// ---- Files beside files ----

OSErr CreateUniqueFileBeside(const FSSpec& file, const std::string& suffix, FSSpec& outFile)
{
    std::string path;
    if (!PathOf(&file, path))
        return paramErr;
    std::string made;
    if (!CreateExclusive(path, suffix, made))
        return errno == EEXIST ? dupFNErr : ioErr;
    const OSErr err = NativePathNameToFSSpec(made.c_str(), &outFile, false);
    if (err != noErr)
        std::remove(made.c_str());
    return err;
}

OSErr ReplaceFileWith(const FSSpec& from, const FSSpec& to)
{
    std::string source;
    std::string target;
    if (!PathOf(&from, source) || !PathOf(&to, target))
        return paramErr;
    return std::rename(source.c_str(), target.c_str()) == 0 ? noErr : ioErr;
}

bool ListMovieAtoms(const FSSpec& file, std::vector<MovieAtom>& outAtoms)
{
    outAtoms.clear();
    std::string path;
    if (!PathOf(&file, path))
        return false;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    std::fseek(in, 0, SEEK_END);
    const int64_t size = std::ftell(in);
    const bool ok = size >= 8 && ReadAtoms(in, 0, size, 0, outAtoms);
    std::fclose(in);
    return ok;
}
