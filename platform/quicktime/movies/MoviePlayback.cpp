// Playing movie and sound files: the system's FFmpeg libraries read the file (the pictures as
// they are due, the sound whole at the start) and the movie controller plays, stops and loops
// the movie. Without FFmpeg every file answers invalidMovie.

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/Sound.h"
#include "platform/quicktime/movies/MoviePlaybackInternal.h"
#include "platform/quicktime/movies/Movies.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#if NC_HAVE_FFMPEG
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#endif

namespace {

int64_t (*sClock)() = nullptr;

int64_t NowMilliseconds()
{
    if (sClock != nullptr)
        return sClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// At most this many pictures are decoded in one turn: a movie far behind skips ahead in steps.
constexpr int kFramesPerTask = 8;
// The demuxer looks at no more than this much of the file's start to find its streams.
constexpr int64_t kProbeBytes = 4 * 1024 * 1024;

} // namespace

struct MoviePlayback {
#if NC_HAVE_FFMPEG
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1000};
    int64_t startPts = 0;
#endif
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> picture; // B, G, R, X rows
    std::vector<uint8_t> scratch; // the scaler's padded rows
    uint32_t serial = 0;
    int64_t nextPictureTime = 0;  // ms: the picture after the shown one is due then
    int64_t lastPictureTime = 0;
    bool picturesEnded = false;
    int64_t duration = 0; // ms, 0 unknown

    std::vector<int16_t> sound; // mono
    uint32_t soundRate = 0;
    SndChannelPtr channel = nullptr;

    bool playing = false;
    bool looping = false;
    bool done = false;
    int64_t startClock = 0; // the clock at movie time 0 while playing
    int64_t time = 0;       // the movie time while stopped

    MoviePlayback() = default;
    MoviePlayback(const MoviePlayback&) = delete;
    MoviePlayback& operator=(const MoviePlayback&) = delete;
    ~MoviePlayback()
    {
        if (channel != nullptr)
            SndDisposeChannel(channel, true);
#if NC_HAVE_FFMPEG
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
#endif
    }

    int64_t Now() const { return playing ? NowMilliseconds() - startClock : time; }
    int64_t Length() const
    {
        int64_t length = duration;
        if (!sound.empty() && soundRate > 0)
            length = std::max<int64_t>(length, int64_t(sound.size()) * 1000 / soundRate);
        if (picturesEnded)
            length = std::max(length, nextPictureTime);
        return length;
    }

    void StartSound(int64_t at)
    {
        if (sound.empty() || soundRate == 0)
            return;
        const size_t first = size_t(std::clamp<int64_t>(at * soundRate / 1000, 0, int64_t(sound.size())));
        const size_t count = sound.size() - first;
        if (count == 0)
            return;
        if (channel == nullptr && SndNewChannel(&channel, 0, 0, nullptr) != noErr)
            return;
        Handle handle = NewHandle(Size(12 + 2 * count));
        if (handle == nullptr)
            return;
        auto* bytes = reinterpret_cast<unsigned char*>(*handle);
        std::memcpy(bytes, "NSND", 4);
        auto put32 = [](unsigned char* at32, uint32_t value) {
            at32[0] = uint8_t(value >> 24);
            at32[1] = uint8_t(value >> 16);
            at32[2] = uint8_t(value >> 8);
            at32[3] = uint8_t(value);
        };
        put32(bytes + 4, soundRate);
        put32(bytes + 8, uint32_t(count));
        for (size_t i = 0; i < count; ++i) {
            const auto sample = uint16_t(sound[first + i]);
            bytes[12 + 2 * i] = uint8_t(sample >> 8);
            bytes[13 + 2 * i] = uint8_t(sample);
        }
        SndPlay(channel, handle, true); // no device: silence, the pictures play on
        DisposeHandle(handle);
    }

    void StopSound()
    {
        if (channel == nullptr)
            return;
        const SndCommand quiet{quietCmd, 0, 0};
        SndDoImmediate(channel, &quiet);
    }

#if NC_HAVE_FFMPEG
    // The next picture of the stream into `frame`; false at its end or on an error.
    bool DecodeNext()
    {
        if (decoder == nullptr || picturesEnded)
            return false;
        for (;;) {
            const int received = avcodec_receive_frame(decoder, frame);
            if (received == 0)
                return true;
            if (received != AVERROR(EAGAIN))
                return false;
            // One packet of the stream; at the file's end the decoder gives up what it holds.
            for (;;) {
                if (av_read_frame(format, packet) < 0) {
                    avcodec_send_packet(decoder, nullptr);
                    break;
                }
                const bool ours = packet->stream_index == stream;
                if (ours)
                    avcodec_send_packet(decoder, packet); // a damaged packet only loses its picture
                av_packet_unref(packet);
                if (ours)
                    break;
            }
        }
    }

    int64_t FrameTime() const
    {
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            return lastPictureTime;
        return av_rescale_q(pts - startPts, timeBase, AVRational{1, 1000});
    }

    void TakePicture()
    {
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), width,
                                      height, AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr)
            return;
        // The scaler's vector code writes past a row's end and past the last row: it works in a
        // padded buffer, and the rows are copied out.
        const int stride = (width * 4 + 63) & ~63;
        scratch.resize(size_t(stride) * size_t(height + 2) + 64);
        uint8_t* planes[4] = {scratch.data(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        for (int row = 0; row < height; ++row)
            std::memcpy(picture.data() + size_t(row) * size_t(width) * 4, scratch.data() + size_t(row) * size_t(stride),
                        size_t(width) * 4);
        ++serial;
    }

    // Decodes up to the picture due at the time; true when a new one is shown.
    bool Advance(int64_t at)
    {
        bool decodedAny = false;
        for (int i = 0; i < kFramesPerTask && !picturesEnded && nextPictureTime <= at; ++i) {
            if (!DecodeNext()) {
                picturesEnded = true;
                break;
            }
            const int64_t shown = FrameTime();
            const int64_t step = frame->pkt_duration > 0
                                     ? av_rescale_q(frame->pkt_duration, timeBase, AVRational{1, 1000})
                                     : std::max<int64_t>(shown - lastPictureTime, 40);
            lastPictureTime = shown;
            nextPictureTime = shown + std::max<int64_t>(step, 1);
            decodedAny = true;
            TakePicture();
            av_frame_unref(frame);
        }
        return decodedAny;
    }

    void Rewind()
    {
        if (decoder == nullptr)
            return;
        av_seek_frame(format, stream, startPts, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(decoder);
        picturesEnded = false;
        nextPictureTime = 0;
        lastPictureTime = 0;
        Advance(0);
    }
#else
    bool Advance(int64_t) { return false; }
    void Rewind() {}
#endif
};

#if NC_HAVE_FFMPEG
namespace {

AVFormatContext* OpenFormat(const std::string& path)
{
    AVFormatContext* format = avformat_alloc_context();
    if (format == nullptr)
        return nullptr;
    format->probesize = kProbeBytes;
    format->max_analyze_duration = 5 * AV_TIME_BASE;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return nullptr; // freed by the failed open
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return nullptr;
    }
    return format;
}

AVCodecContext* OpenDecoder(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr)
        return nullptr;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    if (decoder == nullptr)
        return nullptr;
    decoder->thread_count = 1;
    if (avcodec_parameters_to_context(decoder, stream->codecpar) < 0 || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        return nullptr;
    }
    return decoder;
}

// One sample of channel c of frame position i, as a float in -1..1.
float SampleAt(const AVFrame* frame, int channels, int c, int i)
{
    const auto format = AVSampleFormat(frame->format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const int index = planar ? i : i * channels + c;
    const uint8_t* data = frame->extended_data[planar ? c : 0];
    switch (format) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_U8P:
        return (float(data[index]) - 128.0f) / 128.0f;
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
        return float(reinterpret_cast<const int16_t*>(data)[index]) / 32768.0f;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P:
        return float(double(reinterpret_cast<const int32_t*>(data)[index]) / 2147483648.0);
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP:
        return reinterpret_cast<const float*>(data)[index];
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_DBLP:
        return float(reinterpret_cast<const double*>(data)[index]);
    default:
        return 0.0f;
    }
}

// The file's best sound stream, decoded whole into mono samples (capped); false without one.
bool ReadSound(const std::string& path, std::vector<int16_t>& outSound, uint32_t& outRate)
{
    AVFormatContext* format = OpenFormat(path);
    if (format == nullptr)
        return false;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecContext* decoder = stream >= 0 ? OpenDecoder(format->streams[stream]) : nullptr;
    bool ok = false;
    if (decoder != nullptr && decoder->sample_rate >= 1000 && decoder->sample_rate <= 192000) {
        outRate = uint32_t(decoder->sample_rate);
        const size_t cap = size_t(outRate) * kMaxMovieSoundSeconds;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        auto drain = [&] {
            while (avcodec_receive_frame(decoder, frame) == 0) {
                const int channels = std::max(1, frame->ch_layout.nb_channels);
                for (int i = 0; i < frame->nb_samples && outSound.size() < cap; ++i) {
                    float sum = 0.0f;
                    for (int c = 0; c < channels; ++c)
                        sum += SampleAt(frame, channels, c, i);
                    float mono = sum / float(channels);
                    if (!std::isfinite(mono))
                        mono = 0.0f;
                    outSound.push_back(int16_t(std::lround(std::clamp(mono, -1.0f, 1.0f) * 32767.0f)));
                }
                av_frame_unref(frame);
            }
        };
        while (packet != nullptr && frame != nullptr && outSound.size() < cap && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0)
                drain();
            av_packet_unref(packet);
        }
        if (decoder != nullptr && frame != nullptr && avcodec_send_packet(decoder, nullptr) >= 0)
            drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
        ok = !outSound.empty();
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return ok;
}

// The file's best picture stream, opened with its first picture decoded; false without one.
bool OpenPictures(const std::string& path, MoviePlayback& playback)
{
    playback.format = OpenFormat(path);
    if (playback.format == nullptr)
        return false;
    const int stream = av_find_best_stream(playback.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0 || (playback.format->streams[stream]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0)
        return false;
    const AVStream* video = playback.format->streams[stream];
    const int width = video->codecpar->width;
    const int height = video->codecpar->height;
    if (width < 1 || height < 1 || width > kMaxMovieFrameSide || height > kMaxMovieFrameSide)
        return false;
    playback.decoder = OpenDecoder(video);
    playback.frame = av_frame_alloc();
    playback.packet = av_packet_alloc();
    if (playback.decoder == nullptr || playback.frame == nullptr || playback.packet == nullptr)
        return false;
    playback.stream = stream;
    playback.timeBase = video->time_base;
    playback.startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    playback.width = width;
    playback.height = height;
    playback.picture.assign(size_t(width) * size_t(height) * 4, 0);
    return playback.Advance(0);
}

} // namespace
#endif

namespace {

// The player of a movie or sound file FFmpeg reads (see NewMovieFromFile for the answers).
OSErr OpenPlayback(const std::string& path, std::shared_ptr<MoviePlayback>& outPlayback)
{
#if NC_HAVE_FFMPEG
    av_log_set_level(AV_LOG_FATAL); // a file that does not read answers its status
    auto playback = std::make_shared<MoviePlayback>();
    const bool pictures = OpenPictures(path, *playback);
    if (!pictures) {
        sws_freeContext(playback->scaler);
        playback->scaler = nullptr;
        av_frame_free(&playback->frame);
        av_packet_free(&playback->packet);
        avcodec_free_context(&playback->decoder);
        avformat_close_input(&playback->format);
        playback->width = playback->height = 0;
        playback->picture.clear();
    }
    const bool sound = ReadSound(path, playback->sound, playback->soundRate);
    if (!pictures && !sound) {
        AVFormatContext* probe = OpenFormat(path);
        const bool readable = probe != nullptr;
        avformat_close_input(&probe);
        return readable ? noMovieFound : invalidMovie;
    }
    if (pictures && playback->format->duration != AV_NOPTS_VALUE && playback->format->duration > 0) {
        playback->duration = playback->format->duration / (AV_TIME_BASE / 1000);
        if (playback->duration > int64_t(kMaxMovieSeconds) * 1000)
            return invalidMovie;
    }
    outPlayback = std::move(playback);
    return noErr;
#else
    (void)path;
    (void)outPlayback;
    return invalidMovie;
#endif
}

} // namespace

OSErr NewMovieFromFile(Movie* outMovie, int16_t refNum, int16_t*, unsigned char*, int16_t, bool* dataRefWasChanged)
{
    if (outMovie == nullptr)
        return paramErr;
    *outMovie = nullptr;
    if (dataRefWasChanged != nullptr)
        *dataRefWasChanged = false;
    std::string path;
    if (!qt::movies::OpenedPathOf(refNum, path))
        return fnOpnErr;
    std::shared_ptr<MoviePlayback> playback;
    const OSErr played = OpenPlayback(path, playback);
    // A movie of the program's own keeps its tracks (to be copied from), and plays where it can.
    if ((*outMovie = qt::movies::ReadOwnMovie(path, played == noErr ? playback : nullptr)) != nullptr)
        return noErr;
    if (played != noErr)
        return played;
    *outMovie = qt::movies::NewPlayingMovie(std::move(playback));
    return *outMovie != nullptr ? noErr : memFullErr;
}

void GetMovieBox(Movie movie, Rect* outBox)
{
    if (outBox == nullptr)
        return;
    *outBox = Rect{0, 0, 0, 0};
    if (const MoviePlayback* playback = qt::movies::PlaybackOf(movie)) {
        outBox->bottom = int16_t(std::min<int32_t>(playback->height, 32767));
        outBox->right = int16_t(std::min<int32_t>(playback->width, 32767));
    }
}

void SetMovieMatrix(Movie, const void*) {}

void MoviesTask(Movie movie, int32_t)
{
    MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    if (playback == nullptr || !playback->playing)
        return;
    const int64_t now = playback->Now();
    playback->Advance(now);
    const int64_t length = playback->Length();
    const bool soundLeft = !playback->sound.empty() && now < length;
    if ((playback->picturesEnded || playback->width == 0) && !soundLeft && now >= length) {
        if (playback->looping && length > 0) {
            playback->Rewind();
            playback->startClock = NowMilliseconds();
            playback->StartSound(0);
        } else {
            playback->playing = false;
            playback->done = true;
            playback->time = length;
        }
    }
}

void SetMovieRate(Movie movie, Fixed rate)
{
    MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    if (playback == nullptr)
        return;
    if (rate == 0) {
        if (!playback->playing)
            return;
        playback->time = playback->Now();
        playback->playing = false;
        playback->StopSound();
        return;
    }
    if (playback->playing)
        return;
    if (playback->done) {
        playback->Rewind();
        playback->time = 0;
        playback->done = false;
    }
    playback->startClock = NowMilliseconds() - playback->time;
    playback->playing = true;
    playback->StartSound(playback->time);
}

Fixed GetMovieRate(Movie movie)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    return playback != nullptr && playback->playing ? fixed1 : 0;
}

void StartMovie(Movie movie)
{
    SetMovieRate(movie, fixed1);
}

void StopMovie(Movie movie)
{
    SetMovieRate(movie, 0);
}

void GoToBeginningOfMovie(Movie movie)
{
    MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    if (playback == nullptr)
        return;
    const bool playing = playback->playing;
    if (playing)
        SetMovieRate(movie, 0);
    playback->Rewind();
    playback->time = 0;
    playback->done = false;
    if (playing)
        SetMovieRate(movie, fixed1);
}

void SetMovieLooping(Movie movie, bool looping)
{
    if (MoviePlayback* playback = qt::movies::PlaybackOf(movie))
        playback->looping = looping;
}

bool IsMovieDone(Movie movie)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    return playback == nullptr || playback->done;
}

int64_t GetMoviePlayTime(Movie movie)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    return playback != nullptr ? playback->Now() : 0;
}

int64_t GetMoviePlayDuration(Movie movie)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    return playback != nullptr ? playback->Length() : 0;
}

bool MovieHasSound(Movie movie)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    return playback != nullptr && !playback->sound.empty();
}

bool GetMoviePicture(Movie movie, const uint8_t*& outPixels, int32_t& outWidth, int32_t& outHeight,
                     uint32_t& outSerial)
{
    const MoviePlayback* playback = qt::movies::PlaybackOf(movie);
    if (playback == nullptr || playback->picture.empty())
        return false;
    outPixels = playback->picture.data();
    outWidth = playback->width;
    outHeight = playback->height;
    outSerial = playback->serial;
    return true;
}

// ---- Movie controllers ----

struct MovieControllerRecord {
    Movie movie = nullptr;
    Rect bounds{0, 0, 0, 0};
    bool looping = false;
};

MovieController NewMovieController(Movie movie, const Rect* bounds, int32_t)
{
    if (movie == nullptr)
        return nullptr;
    auto* controller = new MovieControllerRecord;
    controller->movie = movie;
    Rect box;
    GetMovieBox(movie, &box);
    const int16_t top = bounds != nullptr ? bounds->top : 0;
    const int16_t left = bounds != nullptr ? bounds->left : 0;
    controller->bounds = Rect{top, left, int16_t(top + box.bottom + kMovieControllerBarHeight), int16_t(left + box.right)};
    return controller;
}

void DisposeMovieController(MovieController controller)
{
    delete controller;
}

ComponentResult MCDoAction(MovieController controller, int16_t action, void* parameters)
{
    if (controller == nullptr)
        return paramErr;
    switch (action) {
    case mcActionPlay:
        SetMovieRate(controller->movie, Fixed(reinterpret_cast<intptr_t>(parameters)));
        return noErr;
    case mcActionSetLooping:
        controller->looping = parameters != nullptr;
        SetMovieLooping(controller->movie, controller->looping);
        return noErr;
    case mcActionGetLooping:
        if (parameters != nullptr)
            *static_cast<bool*>(parameters) = controller->looping;
        return noErr;
    default:
        return badComponentSelector;
    }
}

ComponentResult MCGetControllerBoundsRect(MovieController controller, Rect* outBounds)
{
    if (controller == nullptr || outBounds == nullptr)
        return paramErr;
    *outBounds = controller->bounds;
    return noErr;
}

Movie MCGetMovie(MovieController controller)
{
    return controller != nullptr ? controller->movie : nullptr;
}

namespace qt {

void SetMovieClock(int64_t (*clock)())
{
    sClock = clock;
}

bool MoviePlaybackAvailable()
{
    return NC_HAVE_FFMPEG != 0;
}

} // namespace qt
