#include "sound_server_output.h"

#include "wav_file.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>
#include <vector>

namespace huntfield {

namespace {

// A sound server rewinds its sink whenever a stream joins or leaves it, so as
// to mix the change in at once. At PulseAudio's defaults, a stream that joins
// around such a rewind can lose its first sound, or all of a short cue, and a
// stream that joins a sink running at a long latency is not heard for most of
// a second: with a stream of its own for every cue, a quick player heard about
// half of them. So each cue is written whole into one stream that stays, made
// before the first cue, in place of what is left of the one before; between
// cues the stream is corked, which leaves the server's set of streams as it is.
// For the same reason a server that (re)starts gets the stream at once, not at
// the first cue after it: the output waits for the server to appear on the
// session bus rather than for a cue to try again.

// How much of the stream the server takes ahead of what is heard. PulseAudio
// loses more of a cue's start after a flush the longer this is.
constexpr pa_usec_t TargetLatencyMicroseconds = 100'000;
// PipeWire runs all its streams in one cycle, no longer than the shortest
// latency any of them asks for: this one is long enough to leave that cycle at
// its longest (2048 frames at 48 kHz), as music players keep it. Shorter, each
// cue would shorten the cycle of every stream on the desktop, and a machine
// under load then misses cycles, each a 20 ms gap in the middle of a cue.
// PipeWire cannot go back over what its cycle took, so a cut comes up to one
// cycle late there.
constexpr pa_usec_t PipeWireTargetLatencyMicroseconds = 140'000;
// Silence written before each cue.
constexpr pa_usec_t LeadMicroseconds = 30'000;
// After a cue's length has passed, the stream is corked once the server holds
// none of it any more; until then it is asked again this much after.
constexpr pa_usec_t PauseCheckMicroseconds = 200'000;
// A server that refused the output while it waited for one, or refused its
// stream, is tried again after this long.
constexpr pa_usec_t RetryMicroseconds = 300'000;
// PipeWire's PulseAudio service, in its first moments, can give a client a view
// of the server that never learns of any output: for as long as that connection
// lasts, the server names none and sends no change, while a new connection
// names the one there. So a server that has named no output for this long is
// connected to again, each time waiting twice as long as the time before, up to
// the longest wait.
constexpr pa_usec_t FreshViewMicroseconds = 1'000'000;
constexpr pa_usec_t LongestFreshViewMicroseconds = 64'000'000;
// How often a stream that the server refused is made again before the next cue.
constexpr int MaxStreamRetries = 10;
// A server that keeps saying it still holds some of the stream is not asked
// for ever: the stream corks after this many answers.
constexpr int MaxPauseChecks = 20;

std::optional<pa_sample_spec> SampleSpecOf(const SampleFormat &format)
{
    pa_sample_spec sampleSpec{};
    switch (format.Type) {
    case SampleType::UInt8:
        sampleSpec.format = PA_SAMPLE_U8;
        break;
    case SampleType::Int16:
        sampleSpec.format = PA_SAMPLE_S16LE;
        break;
    case SampleType::Int32:
        sampleSpec.format = PA_SAMPLE_S32LE;
        break;
    case SampleType::Float32:
        sampleSpec.format = PA_SAMPLE_FLOAT32LE;
        break;
    }
    sampleSpec.rate = static_cast<std::uint32_t>(format.Rate);
    sampleSpec.channels = static_cast<std::uint8_t>(format.Channels);
    if (pa_sample_spec_valid(&sampleSpec) == 0)
        return std::nullopt;
    return sampleSpec;
}

// One line on standard error about the server, for the one who started the game.
void Say(const char *text)
{
    std::fprintf(stderr, "huntfield: %s\n",
                 qPrintable(QCoreApplication::translate("SoundServerOutput", text)));
}

// Operations whose end nobody waits for.
void Forget(pa_operation *operation)
{
    if (operation != nullptr)
        pa_operation_unref(operation);
}

}  // namespace

// Everything that talks to the server. It runs in the server library's own
// thread; the window's thread only queues jobs for it, under the loop's lock.
class SoundServerOutput::Loop {
public:
    Loop() : mainloop_(pa_threaded_mainloop_new())
    {
        api_ = pa_threaded_mainloop_get_api(mainloop_);
        wake_ = api_->defer_new(api_, &Loop::RunJobs, this);
        api_->defer_enable(wake_, 0);
        pauseTimer_ = api_->time_new(api_, nullptr, &Loop::PauseDue, this);
        retryTimer_ = api_->time_new(api_, nullptr, &Loop::RetryDue, this);
        pa_threaded_mainloop_set_name(mainloop_, "sound");
        pa_threaded_mainloop_start(mainloop_);
    }

    ~Loop()
    {
        pa_threaded_mainloop_lock(mainloop_);
        Disconnect();
        api_->time_free(pauseTimer_);
        api_->time_free(retryTimer_);
        api_->defer_free(wake_);
        pa_threaded_mainloop_unlock(mainloop_);
        pa_threaded_mainloop_stop(mainloop_);
        pa_threaded_mainloop_free(mainloop_);
    }

    Loop(const Loop &) = delete;
    Loop &operator=(const Loop &) = delete;

    enum class Task { Prepare, Play, Stop };

    // Queues a task for a cue; path is the cue's file, when it has one.
    void Post(Task task, std::uint64_t cue, QString path = {})
    {
        pa_threaded_mainloop_lock(mainloop_);
        jobs_.push_back({task, cue, std::move(path)});
        api_->defer_enable(wake_, 1);
        pa_threaded_mainloop_unlock(mainloop_);
    }

private:
    struct Job {
        Task What;
        std::uint64_t Cue;
        QString Path;
    };

    // A cue read and waiting for the server or its stream to be ready.
    struct Pending {
        pa_sample_spec SampleSpec;
        QByteArray Samples;
    };

    struct Stream {
        pa_sample_spec SampleSpec;
        pa_stream *Handle;
    };

    static void RunJobs(pa_mainloop_api *, pa_defer_event *, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        loop->api_->defer_enable(loop->wake_, 0);
        while (!loop->jobs_.empty()) {
            Job job = std::move(loop->jobs_.front());
            loop->jobs_.pop_front();
            switch (job.What) {
            case Task::Prepare:
                loop->Play(job.Cue, job.Path, false);
                break;
            case Task::Play:
                loop->Play(job.Cue, job.Path, true);
                break;
            case Task::Stop:
                loop->Stop(job.Cue);
                break;
            }
        }
    }

    // Plays the file, or with audible false only gets its stream ready.
    void Play(std::uint64_t cue, const QString &path, bool audible)
    {
        cue_ = cue;
        pending_.reset();
        const std::optional<WavFile> wav = WavFile::Load(path);
        if (!wav)
            return;
        const std::optional<pa_sample_spec> sampleSpec = SampleSpecOf(wav->Format);
        if (!sampleSpec)
            return;
        if (std::none_of(formats_.begin(), formats_.end(), [&](const pa_sample_spec &f) {
                return pa_sample_spec_equal(&f, &*sampleSpec) != 0;
            }))
            formats_.push_back(*sampleSpec);
        pending_ = Pending{*sampleSpec, audible ? wav->Samples : QByteArray()};
        PlayPending();
    }

    void Stop(std::uint64_t cue)
    {
        if (cue != cue_)
            return;
        pending_.reset();
        if (playing_ != nullptr) {
            Forget(pa_stream_flush(playing_, nullptr, nullptr));
            SchedulePause(0);
        }
    }

    // Plays the pending cue once the server and a stream of its format are
    // ready; the callbacks that report readiness call it again.
    void PlayPending()
    {
        if (!pending_)
            return;
        if (context_ == nullptr) {
            // The last attempt found no server and could not wait for one.
            Connect(false);
            return;
        }
        if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            // A cue while the output waits for a server is silence: it would
            // come late, long after its click.
            if (waitingForServer_)
                pending_.reset();
            return;
        }
        if (!targetLatency_)
            return;  // the server's answer about itself comes back here
        if (!hasOutput_) {
            pending_.reset();  // silence, as without a server
            return;
        }
        DropFailedStreams();
        pa_stream *stream = StreamFor(pending_->SampleSpec);
        if (stream == nullptr) {
            pending_.reset();
            return;
        }
        if (pa_stream_get_state(stream) != PA_STREAM_READY)
            return;
        if (pending_->Samples.isEmpty()) {
            pending_.reset();
            return;
        }

        if (playing_ != nullptr && playing_ != stream) {
            Forget(pa_stream_flush(playing_, nullptr, nullptr));
            Forget(pa_stream_cork(playing_, 1, nullptr, nullptr));
        }
        playing_ = stream;

        // The flush drops what is left of the cue before, and the server goes
        // back over what its sink already took of it, so that the new cue
        // follows at once. PulseAudio loses the first milliseconds of what
        // follows a flush or an uncork: a little silence goes first.
        const pa_sample_spec &sampleSpec = pending_->SampleSpec;
        const size_t frame = pa_frame_size(&sampleSpec);
        const size_t lead = pa_usec_to_bytes(LeadMicroseconds, &sampleSpec);
        const size_t room = pa_stream_get_buffer_attr(stream)->maxlength / frame * frame;
        const size_t length = std::min(lead + static_cast<size_t>(pending_->Samples.size()), room);
        auto *buffer = static_cast<char *>(pa_xmalloc(length));
        // Unsigned 8-bit samples are silent at their middle value, all others at 0.
        std::memset(buffer, sampleSpec.format == PA_SAMPLE_U8 ? 0x80 : 0, lead);
        std::memcpy(buffer + lead, pending_->Samples.constData(), length - lead);
        Forget(pa_stream_flush(stream, nullptr, nullptr));
        pa_stream_write(stream, buffer, length, pa_xfree, 0, PA_SEEK_RELATIVE);
        if (pa_stream_is_corked(stream) == 1)
            Forget(pa_stream_cork(stream, 0, nullptr, nullptr));
        SchedulePause(pa_bytes_to_usec(length, &sampleSpec));
        pending_.reset();
    }

    // Streams that the server ended go; a new one of their format is made when
    // a cue needs it.
    void DropFailedStreams()
    {
        const auto failed =
            std::stable_partition(streams_.begin(), streams_.end(), [](const Stream &s) {
                return PA_STREAM_IS_GOOD(pa_stream_get_state(s.Handle));
            });
        for (auto s = failed; s != streams_.end(); ++s) {
            if (s->Handle == playing_)
                playing_ = nullptr;
            Close(s->Handle);
        }
        streams_.erase(failed, streams_.end());
    }

    static void Close(pa_stream *stream)
    {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }

    // With waitForServer, a missing server is awaited: the server library
    // watches the session bus for one to start and connects then.
    void Connect(bool waitForServer)
    {
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "huntfield");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "huntfield");
        context_ = pa_context_new_with_proplist(api_, "huntfield", properties);
        pa_proplist_free(properties);
        if (context_ == nullptr)
            return;
        waitingForServer_ = waitForServer;
        pa_context_set_state_callback(context_, &Loop::ContextChanged, this);
        // The game never starts a server of its own.
        const auto flags = static_cast<pa_context_flags_t>(
            PA_CONTEXT_NOAUTOSPAWN | (waitForServer ? PA_CONTEXT_NOFAIL : 0));
        pa_context *context = context_;
        const bool outer = connecting_;
        connecting_ = true;
        // A failed attempt reports itself through ContextChanged, which puts
        // another context in its place; one refused before any attempt does not.
        if (pa_context_connect(context, nullptr, flags, nullptr) < 0 && context_ == context) {
            waitingForServer_ = true;  // no use trying again before the next cue
            ServerLost();
        }
        connecting_ = outer;
    }

    void StartRetryTimer()
    {
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), RetryMicroseconds);
        api_->time_restart(retryTimer_, &when);
    }

    static void RetryDue(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        if (loop->context_ == nullptr) {
            loop->Connect(true);
        } else if (pa_context_get_state(loop->context_) == PA_CONTEXT_READY) {
            if (loop->hasOutput_) {
                loop->DropFailedStreams();
                loop->MakeStreams();
            } else if (loop->outputlessSince_ != 0
                       && pa_rtclock_now() - loop->outputlessSince_ >= loop->freshViewAfter_) {
                loop->freshViewAfter_ =
                    std::min(2 * loop->freshViewAfter_, LongestFreshViewMicroseconds);
                // Connecting without waiting: a server that went in the meantime
                // is said to be missing, as at the start.
                loop->Disconnect();
                loop->Connect(false);
            } else {
                Forget(pa_context_get_server_info(loop->context_, &Loop::ServerKnown, self));
            }
        }
    }

    // A stream for every format played so far, made now: the first cue after
    // a (re)start must not wait for one to join the sink.
    void MakeStreams()
    {
        for (const pa_sample_spec &format : formats_)
            StreamFor(format);
    }

    // PipeWire's PulseAudio service names itself so.
    static void ServerKnown(pa_context *context, const pa_server_info *info, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        const bool pipeWire = info != nullptr && info->server_name != nullptr
                              && std::strstr(info->server_name, "PipeWire") != nullptr;
        loop->targetLatency_ =
            pipeWire ? PipeWireTargetLatencyMicroseconds : TargetLatencyMicroseconds;
        // A server that has just started may have no output yet: PipeWire's
        // service names none until its session manager has chosen one, and a
        // stream made before that held up the session manager's linking, and
        // the service with it, for 20 s. The server says when it has one.
        const char *sink = info != nullptr ? info->default_sink_name : "";
        loop->hasOutput_ =
            sink != nullptr && *sink != '\0' && std::strcmp(sink, "@DEFAULT_SINK@") != 0;
        if (info != nullptr && !loop->hasOutput_) {
            if (loop->outputlessSince_ == 0)
                loop->outputlessSince_ = pa_rtclock_now();
            if (!loop->subscribed_) {
                loop->subscribed_ = true;
                pa_context_set_subscribe_callback(context, &Loop::ServerChanged, self);
                Forget(
                    pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
            }
            loop->pending_.reset();
            // An output named between this answer and the subscription sends no
            // change: the server is asked again shortly until it names one.
            loop->StartRetryTimer();
            return;
        }
        loop->hasOutput_ = true;
        loop->freshViewAfter_ = FreshViewMicroseconds;
        loop->streamRetries_ = 0;
        loop->MakeStreams();
        loop->PlayPending();
    }

    static void ServerChanged(pa_context *context, pa_subscription_event_type_t, uint32_t,
                              void *self)
    {
        if (!static_cast<Loop *>(self)->hasOutput_)
            Forget(pa_context_get_server_info(context, &Loop::ServerKnown, self));
    }

    static void ContextChanged(pa_context *context, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (loop->silent_)
                Say(QT_TRANSLATE_NOOP("SoundServerOutput",
                                      "звуковой сервер найден; теперь звуки слышны"));
            loop->silent_ = false;
            loop->connected_ = true;
            loop->waitingForServer_ = false;
            Forget(pa_context_get_server_info(context, &Loop::ServerKnown, self));
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            loop->ServerLost();
            break;
        default:
            break;
        }
    }

    // No server answered, or the one there went: say so once, and wait for
    // one to (re)start.
    void ServerLost()
    {
        pending_.reset();
        const bool wasReady = connected_;
        const bool waited = waitingForServer_;
        if (!silent_)
            Say(connected_ ? QT_TRANSLATE_NOOP("SoundServerOutput",
                                               "звуковой сервер пропал; звуков не будет, пока он "
                                               "не вернётся")
                           : QT_TRANSLATE_NOOP("SoundServerOutput",
                                               "звукового сервера нет; звуков не будет, пока он "
                                               "не запустится"));
        silent_ = true;
        freshViewAfter_ = FreshViewMicroseconds;  // for the server that comes next
        Disconnect();
        if (wasReady || !waited) {
            Connect(true);
        } else if (!connecting_) {
            // A server took the waiting attempt and then refused it, as one that
            // is ending does (PipeWire's service outlives PipeWire for a moment):
            // wait again shortly, when it is gone.
            StartRetryTimer();
        }
        // Otherwise the library cannot wait here (no session bus, or a server
        // named by the environment): the next cue tries again.
    }

    // A stream that failed drops the cue waiting for it. A server that has
    // only just started refuses streams for a moment (PipeWire's service, while
    // its graph is not ready yet): the stream is made again shortly, a few
    // times; after that the next cue makes a new one.
    static void StreamChanged(pa_stream *stream, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
            loop->PlayPending();
            return;
        }
        loop->pending_.reset();
        if (loop->streamRetries_ < MaxStreamRetries) {
            ++loop->streamRetries_;
            loop->StartRetryTimer();
        }
    }

    // The stream for sampleSpec, made when there is none; null when it cannot be.
    pa_stream *StreamFor(const pa_sample_spec &sampleSpec)
    {
        for (const Stream &s : streams_) {
            if (pa_sample_spec_equal(&s.SampleSpec, &sampleSpec) != 0)
                return s.Handle;
        }
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        pa_stream *stream =
            pa_stream_new_with_proplist(context_, "cues", &sampleSpec, nullptr, properties);
        pa_proplist_free(properties);
        if (stream == nullptr)
            return nullptr;
        pa_stream_set_state_callback(stream, &Loop::StreamChanged, this);
        // Playing starts with the first byte written: a cue never waits for the
        // stream's buffer to fill.
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength =
            static_cast<std::uint32_t>(pa_usec_to_bytes(*targetLatency_, &sampleSpec));
        attributes.prebuf = 0;
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        // Listed first: connecting reports the stream's state at once, and that
        // report looks for it.
        streams_.push_back({sampleSpec, stream});
        constexpr auto Flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stream, nullptr, &attributes, Flags, nullptr, nullptr) < 0) {
            streams_.pop_back();
            Close(stream);
            return nullptr;
        }
        return stream;
    }

    void SchedulePause(pa_usec_t after)
    {
        ++pauseRound_;
        pauseChecks_ = 0;
        StartPauseTimer(after);
    }

    void StartPauseTimer(pa_usec_t after)
    {
        timeval when;
        pa_timeval_add(pa_gettimeofday(&when), after + PauseCheckMicroseconds);
        api_->time_restart(pauseTimer_, &when);
    }

    static void PauseDue(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        loop->askedRound_ = loop->pauseRound_;
        if (loop->playing_ != nullptr)
            Forget(pa_stream_update_timing_info(loop->playing_, &Loop::TimingKnown, self));
    }

    // Corks the stream once the server has played all of it: corking earlier
    // would take back what the sink holds of the cue's end.
    static void TimingKnown(pa_stream *stream, int success, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        // A cue that came while the server was asked belongs to a later round.
        if (stream != loop->playing_ || loop->askedRound_ != loop->pauseRound_)
            return;
        pa_usec_t left = 0;
        int negative = 0;
        if (success != 0 && pa_stream_get_latency(stream, &left, &negative) == 0 && negative == 0
            && left > 0 && ++loop->pauseChecks_ < MaxPauseChecks) {
            loop->StartPauseTimer(left);
            return;
        }
        Forget(pa_stream_cork(stream, 1, nullptr, nullptr));
    }

    void Disconnect()
    {
        api_->time_restart(pauseTimer_, nullptr);
        for (const Stream &s : streams_)
            Close(s.Handle);
        streams_.clear();
        playing_ = nullptr;
        if (context_ != nullptr) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        targetLatency_.reset();
        hasOutput_ = false;
        outputlessSince_ = 0;
        subscribed_ = false;
        connected_ = false;
    }

    pa_threaded_mainloop *mainloop_;
    pa_mainloop_api *api_;
    pa_defer_event *wake_;       // runs the queued jobs
    pa_time_event *pauseTimer_;  // corks the stream after a cue
    pa_time_event *retryTimer_;  // waits for a server again after a refusal
    std::deque<Job> jobs_;       // filled under the loop's lock
    pa_context *context_ = nullptr;
    bool connected_ = false;                  // context_ has been ready
    bool waitingForServer_ = false;           // context_ waits for a server to start
    bool connecting_ = false;                 // within pa_context_connect
    int streamRetries_ = 0;                   // streams made again since connecting
    bool hasOutput_ = false;                  // the server of context_ names its default output
    pa_usec_t outputlessSince_ = 0;           // when it first named none, or 0
    bool subscribed_ = false;                 // to the changes of the server of context_
    bool silent_ = false;                     // said that no server is there, and none came since
    std::optional<pa_usec_t> targetLatency_;  // for the server of context_, once known
    std::vector<pa_sample_spec> formats_;     // every format prepared or played
    std::vector<Stream> streams_;             // one for each sample format played
    pa_stream *playing_ = nullptr;            // the stream of the last cue, one of streams_
    std::optional<Pending> pending_;
    std::uint64_t cue_ = 0;         // the last cue asked for
    int pauseChecks_ = 0;           // since the last cue's end was due
    std::uint64_t pauseRound_ = 0;  // one more for each cue or stop
    std::uint64_t askedRound_ = 0;  // the round whose timing was asked for last
    // How long a server may name no output before the output connects again.
    pa_usec_t freshViewAfter_ = FreshViewMicroseconds;
};

namespace {

// The caller's handle on a cue: stops it when it goes.
class ServerCue final : public SoundOutput::Sound {
public:
    explicit ServerCue(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~ServerCue() override { stop_(); }
    ServerCue(const ServerCue &) = delete;
    ServerCue &operator=(const ServerCue &) = delete;

private:
    std::function<void()> stop_;
};

}  // namespace

SoundServerOutput::SoundServerOutput() = default;
SoundServerOutput::~SoundServerOutput() = default;

void SoundServerOutput::Prepare(const QString &path)
{
    if (!loop_)
        loop_ = std::make_unique<Loop>();
    loop_->Post(Loop::Task::Prepare, ++lastCue_, path);
}

std::unique_ptr<SoundOutput::Sound> SoundServerOutput::Start(const QString &path)
{
    if (!loop_)
        loop_ = std::make_unique<Loop>();
    const std::uint64_t cue = ++lastCue_;
    loop_->Post(Loop::Task::Play, cue, path);
    return std::make_unique<ServerCue>(
        [loop = loop_.get(), cue] { loop->Post(Loop::Task::Stop, cue); });
}

}  // namespace huntfield
