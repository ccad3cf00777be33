/*
 * Plays cue files through the PulseAudio client library, in that library's own thread. Start and
 * Prepare number each request and queue it as a job; the thread takes it up, reads the file and
 * delivers an event to the session. The session answers with actions, and each is carried out by
 * the Do overload for its type. The library's callbacks come back to the session as further events
 * on the same path. The job queue is what the two threads share, so it is filled under the loop's
 * lock, while the session is only called from the library's thread.
 */
#include "sound_server_output.h"

#include "sound_session.h"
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
#include <variant>
#include <vector>

namespace huntfield {

namespace {

// The wider types are named as little-endian, the byte order of WAV samples, and not as the
// machine's own. A format that the library does not accept, such as one with 0 channels, gives
// nothing.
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

// The session's name for a format: the server library's own sample format.
std::optional<StreamFormat> StreamFormatOf(const SampleFormat &format)
{
    const std::optional<pa_sample_spec> sampleSpec = SampleSpecOf(format);
    if (!sampleSpec)
        return std::nullopt;
    // The size is that of one sample of one channel: 2 for Int16, in stereo as in mono.
    return StreamFormat{sampleSpec->format, static_cast<int>(pa_sample_size(&*sampleSpec)),
                        sampleSpec->channels, static_cast<int>(sampleSpec->rate)};
}

// The way back from StreamFormatOf: Encoding holds the library's own format value, so a cast
// restores it. There is no second check, since the formats given to the session have passed the
// first.
pa_sample_spec SampleSpecOf(const StreamFormat &format)
{
    pa_sample_spec sampleSpec{};
    sampleSpec.format = static_cast<pa_sample_format_t>(format.Encoding);
    sampleSpec.rate = static_cast<std::uint32_t>(format.Rate);
    sampleSpec.channels = static_cast<std::uint8_t>(format.Channels);
    return sampleSpec;
}

// Microseconds on the library's monotonic clock, where the system has one, so that setting the
// wall clock does not stretch or shrink the session's waits.
SoundTime Now()
{
    return SoundTime(static_cast<SoundTime::rep>(pa_rtclock_now()));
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
    // Null means that the request could not be made. Dropping the reference does not cancel the
    // operation: its callback, if it has one, still comes.
    if (operation != nullptr)
        pa_operation_unref(operation);
}

}  // namespace

// Everything that talks to the server: it tells the session what the server
// and the window's thread did, and does what the session says. It runs in the
// server library's own thread; the window's thread only queues jobs for it,
// under the loop's lock.
class SoundServerOutput::Loop {
public:
    // The events are made before the thread starts, so nothing here needs the lock.
    Loop() : mainloop_(pa_threaded_mainloop_new())
    {
        api_ = pa_threaded_mainloop_get_api(mainloop_);
        wake_ = api_->defer_new(api_, &Loop::RunJobs, this);
        // A new defer event is enabled; this one stays off until Post has a job for it.
        api_->defer_enable(wake_, 0);
        // Without a time the timer is made unarmed; ArmTimer sets it.
        pauseTimer_ = api_->time_new(api_, nullptr, &Loop::PauseDue, this);
        retryTimer_ = api_->time_new(api_, nullptr, &Loop::RetryDue, this);
        pa_threaded_mainloop_set_name(mainloop_, "sound");
        pa_threaded_mainloop_start(mainloop_);
    }

    // Runs in the owner's thread, and the lock keeps callbacks out while the streams, the context
    // and the events go. It must be released before the stop, which waits for the thread to end
    // and would otherwise wait forever. Jobs still queued by then are not run.
    ~Loop()
    {
        pa_threaded_mainloop_lock(mainloop_);
        for (const Stream &s : streams_)
            Close(s.Handle);
        if (context_ != nullptr)
            DropContext();
        api_->time_free(pauseTimer_);
        api_->time_free(retryTimer_);
        api_->defer_free(wake_);
        pa_threaded_mainloop_unlock(mainloop_);
        pa_threaded_mainloop_stop(mainloop_);
        pa_threaded_mainloop_free(mainloop_);
    }

    // The library holds this object's address as the data of its callbacks, so it must stay where
    // it is.
    Loop(const Loop &) = delete;
    Loop &operator=(const Loop &) = delete;

    enum class Task { Prepare, Play, Stop };

    // Queues a task for a cue; path is the cue's file, when it has one.
    void Post(Task task, std::uint64_t cue, QString path = {})
    {
        // The library forbids taking this lock in the loop's own thread, so Post is for other
        // threads only.
        pa_threaded_mainloop_lock(mainloop_);
        jobs_.push_back({task, cue, std::move(path)});
        // Enabling also wakes a loop that is asleep. Several posts before it runs need just one
        // wake, as RunJobs empties the queue.
        api_->defer_enable(wake_, 1);
        pa_threaded_mainloop_unlock(mainloop_);
    }

private:
    // A Stop has the number of the Play that it ends, and no path.
    struct Job {
        Task What;
        std::uint64_t Cue;
        QString Path;
    };

    // Actions name a stream by the session's id, callbacks by the library's handle; Handle and
    // IdOf translate between the two.
    struct Stream {
        StreamId Id;
        pa_stream *Handle;
    };

    // Hands an event to the session and does what it says. The server library
    // reports some changes at once, within the call that caused them (a
    // connection refused within pa_context_connect): such an event waits until
    // the actions before it are done, as the session expects its actions to
    // be done in order and before it hears of anything else.
    void Deliver(std::function<SoundActions(SoundSession &)> event)
    {
        events_.push_back(std::move(event));
        // A nested call only queues. If the session said A and B, and doing A raises an event, the
        // order is A, B, then that event, taken up by the outer call's loop.
        if (delivering_)
            return;
        delivering_ = true;
        while (!events_.empty()) {
            // Taken out of the queue before it runs, since its actions may add events to the same
            // queue.
            const std::function<SoundActions(SoundSession &)> next = std::move(events_.front());
            events_.pop_front();
            for (SoundAction &action : next(session_))
                std::visit([this](auto &a) { Do(a); }, action);
        }
        delivering_ = false;
    }

    // The library holds the loop's lock while it runs callbacks, so the queue is read here without
    // taking it.
    static void RunJobs(pa_mainloop_api *, pa_defer_event *, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        // Left enabled, the event would run again at each turn of the loop and keep the thread
        // busy.
        loop->api_->defer_enable(loop->wake_, 0);
        while (!loop->jobs_.empty()) {
            Job job = std::move(loop->jobs_.front());
            loop->jobs_.pop_front();
            loop->Run(job);
        }
    }

    // A file that cannot be read, or whose format the library does not accept, is still reported
    // to the session, with nothing in place of its format or sound.
    void Run(const Job &job)
    {
        if (job.What == Task::Stop) {
            Deliver([now = Now(), cue = job.Cue](SoundSession &s) { return s.Stop(now, cue); });
            return;
        }
        const std::optional<WavFile> wav = WavFile::Load(job.Path);
        const std::optional<StreamFormat> format = wav ? StreamFormatOf(wav->Format) : std::nullopt;
        // The cue's time is when it is read: its end is due that long after.
        const SoundTime now = Now();
        if (job.What == Task::Prepare) {
            Deliver([now, cue = job.Cue, format](SoundSession &s) {
                return s.Prepare(now, cue, format);
            });
            return;
        }
        std::optional<SoundSession::Sound> sound;
        if (format) {
            // The bytes are copied, as wav ends with this call.
            const auto *bytes = reinterpret_cast<const std::byte *>(wav->Samples.constData());
            sound = SoundSession::Sound{*format, {bytes, bytes + wav->Samples.size()}};
        }
        // The lambda is mutable so that the samples can be moved on to the session instead of
        // copied again; that is fine because an event runs once.
        Deliver([now, cue = job.Cue, sound = std::move(sound)](SoundSession &s) mutable {
            return s.Play(now, cue, std::move(sound));
        });
    }

    // With WaitForServer, a missing server is awaited: the server library
    // watches the session bus for one to start and connects then.
    void Do(const sound_action::Connect &connect)
    {
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "huntfield");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "huntfield");
        context_ = pa_context_new_with_proplist(api_, "huntfield", properties);
        // The context has its own copy of the properties, so the list is freed whether or not a
        // context was made.
        pa_proplist_free(properties);
        if (context_ == nullptr) {
            Deliver([now = Now()](SoundSession &s) { return s.ConnectionNotMade(now); });
            return;
        }
        pa_context_set_state_callback(context_, &Loop::ContextChanged, this);
        // The game never starts a server of its own.
        const auto flags = static_cast<pa_context_flags_t>(
            PA_CONTEXT_NOAUTOSPAWN | (connect.WaitForServer ? PA_CONTEXT_NOFAIL : 0));
        // Lets ContextChanged tell the session whether a failure came from within this call or
        // later.
        connecting_ = true;
        const int result = pa_context_connect(context_, nullptr, flags, nullptr);
        connecting_ = false;
        // A failed attempt reports itself through ContextChanged; one refused
        // before any attempt does not.
        const pa_context_state_t state = pa_context_get_state(context_);
        // Without the check of the state, the session would hear of the same failure twice.
        if (result < 0 && state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED)
            Deliver([now = Now()](SoundSession &s) { return s.ConnectRefused(now); });
    }

    void Do(const sound_action::Disconnect &) { DropContext(); }

    // Needs a context. The callbacks go first, because disconnecting reports the end of the
    // context at once, and the session would take that for a lost server.
    void DropContext()
    {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    void Do(const sound_action::AskServerDetails &)
    {
        Forget(pa_context_get_server_info(context_, &Loop::ServerKnown, this));
    }

    void Do(const sound_action::SubscribeToServerChanges &)
    {
        // Set before subscribing, so that no change can come without a callback. The mask asks
        // only for changes of the server itself, such as another default output, and not for those
        // of each stream.
        pa_context_set_subscribe_callback(context_, &Loop::ServerChanged, this);
        Forget(pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
    }

    void Do(const sound_action::MakeStream &make)
    {
        const pa_sample_spec sampleSpec = SampleSpecOf(make.Format);
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        // The null channel map stands for the library's default for this number of channels.
        pa_stream *stream =
            pa_stream_new_with_proplist(context_, "cues", &sampleSpec, nullptr, properties);
        pa_proplist_free(properties);
        if (stream == nullptr) {
            Deliver([now = Now(), id = make.Stream](SoundSession &s) {
                return s.StreamNotMade(now, id);
            });
            return;
        }
        pa_stream_set_state_callback(stream, &Loop::StreamChanged, this);
        // Playing starts with the first byte written: a cue never waits for the
        // stream's buffer to fill.
        pa_buffer_attr attributes;
        // Here and below, -1 leaves the value to the server.
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        // The latency in bytes of this format: 20 ms of 16-bit stereo at 44100 Hz is 882 frames of
        // 4 bytes, so 3528.
        attributes.tlength = static_cast<std::uint32_t>(
            pa_usec_to_bytes(static_cast<pa_usec_t>(make.TargetLatency.count()), &sampleSpec));
        attributes.prebuf = 0;
        attributes.minreq = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        // Listed first: connecting reports the stream's state at once, and that
        // report looks for it.
        streams_.push_back({make.Stream, stream});
        // The stream starts paused, and the first Write sets it going. Adjusting the latency makes
        // the target cover the whole way to the output, and not the stream's own buffer alone.
        constexpr auto Flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(stream, nullptr, &attributes, Flags, nullptr, nullptr) < 0) {
            // Events raised while connecting only wait in the queue, so the entry just added is
            // still the last one.
            streams_.pop_back();
            Close(stream);
            Deliver([now = Now(), id = make.Stream](SoundSession &s) {
                return s.StreamNotMade(now, id);
            });
        }
    }

    void Do(const sound_action::CloseStream &close)
    {
        const auto s = std::find_if(streams_.begin(), streams_.end(),
                                    [&](const Stream &each) { return each.Id == close.Stream; });
        // A stream that could not be made has no entry, and there is nothing to close.
        if (s == streams_.end())
            return;
        Close(s->Handle);
        streams_.erase(s);
    }

    // The callback goes first, so that the disconnect is not reported as a stream that ended by
    // itself. The entry in streams_ is left to the caller.
    static void Close(pa_stream *stream)
    {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }

    // Drops what the server has not played yet; the stream itself stays open.
    void Do(const sound_action::Flush &flush)
    {
        if (pa_stream *stream = Handle(flush.Stream))
            Forget(pa_stream_flush(stream, nullptr, nullptr));
    }

    void Do(const sound_action::Cork &cork)
    {
        if (pa_stream *stream = Handle(cork.Stream))
            Forget(pa_stream_cork(stream, 1, nullptr, nullptr));
    }

    // Puts the cue in place of what is left of the one before. Silence and samples go out as one
    // block: 400 lead bytes and 1000 of samples make 1400, with the cue starting at byte 400.
    void Do(const sound_action::Write &write)
    {
        pa_stream *stream = Handle(write.Stream);
        if (stream == nullptr)
            return;
        const size_t length = write.LeadBytes + write.Samples.size();
        // No check for null is needed: pa_xmalloc ends the program when memory runs out.
        auto *buffer = static_cast<char *>(pa_xmalloc(length));
        // Unsigned 8-bit samples are silent at their middle value, all others at 0.
        std::memset(buffer, pa_stream_get_sample_spec(stream)->format == PA_SAMPLE_U8 ? 0x80 : 0,
                    write.LeadBytes);
        std::memcpy(buffer + write.LeadBytes, write.Samples.data(), write.Samples.size());
        // Must come before the write, or it would drop the new cue along with the old one.
        Forget(pa_stream_flush(stream, nullptr, nullptr));
        // The library takes the buffer over and frees it with pa_xfree when done, so it is not
        // freed here.
        pa_stream_write(stream, buffer, length, pa_xfree, 0, PA_SEEK_RELATIVE);
        // Resumed last, after the old sound is gone and the new one written. The call gives 1 for
        // a paused stream and a negative number for an error.
        if (pa_stream_is_corked(stream) == 1)
            Forget(pa_stream_cork(stream, 0, nullptr, nullptr));
    }

    void Do(const sound_action::AskTiming &ask)
    {
        if (pa_stream *stream = Handle(ask.Stream))
            Forget(pa_stream_update_timing_info(stream, &Loop::TimingKnown, this));
    }

    void Do(const sound_action::ArmTimer &arm)
    {
        pa_time_event *timer = arm.Timer == SoundTimer::Retry ? retryTimer_ : pauseTimer_;
        if (!arm.At) {
            // A null time disarms the timer but keeps it for later use.
            api_->time_restart(timer, nullptr);
            return;
        }
        // The server library's timers run on the wall clock.
        const SoundTime after = std::max(*arm.At - Now(), SoundTime(0));
        timeval when;
        // At is on the clock of Now(), so only the wait is carried over: At 5000000 with Now()
        // 4800000 gives the wall time plus 200000 microseconds. A time already past counts as 0,
        // since a negative wait would turn into a huge unsigned one.
        pa_timeval_add(pa_gettimeofday(&when), static_cast<pa_usec_t>(after.count()));
        api_->time_restart(timer, &when);
    }

    void Do(const sound_action::Say &say) { Say(say.Text); }

    // Null for an id without a stream here, in which case the actions that use it do nothing.
    pa_stream *Handle(StreamId id) const
    {
        const auto s = std::find_if(streams_.begin(), streams_.end(),
                                    [&](const Stream &each) { return each.Id == id; });
        return s == streams_.end() ? nullptr : s->Handle;
    }

    std::optional<StreamId> IdOf(const pa_stream *stream) const
    {
        const auto s = std::find_if(streams_.begin(), streams_.end(),
                                    [&](const Stream &each) { return each.Handle == stream; });
        if (s == streams_.end())
            return std::nullopt;
        return s->Id;
    }

    // The time is taken as the timer goes off, so an event that has to wait in Deliver still tells
    // when it happened. The other callbacks do the same.
    static void RetryDue(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        static_cast<Loop *>(self)->Deliver(
            [now = Now()](SoundSession &s) { return s.TimerDue(now, SoundTimer::Retry); });
    }

    static void PauseDue(pa_mainloop_api *, pa_time_event *, const timeval *, void *self)
    {
        static_cast<Loop *>(self)->Deliver(
            [now = Now()](SoundSession &s) { return s.TimerDue(now, SoundTimer::Pause); });
    }

    static void ContextChanged(pa_context *context, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            loop->Deliver([now = Now()](SoundSession &s) { return s.ServerAnswered(now); });
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            loop->Deliver([now = Now(), within = loop->connecting_](SoundSession &s) {
                return s.ServerLost(now, within);
            });
            break;
        // The steps on the way to a connection mean nothing to the session.
        default:
            break;
        }
    }

    // A null info is a failed request and leaves details empty, while a name that the server does
    // not give becomes an empty string, so the session can tell the two apart.
    static void ServerKnown(pa_context *, const pa_server_info *info, void *self)
    {
        std::optional<ServerDetails> details;
        if (info != nullptr) {
            details =
                ServerDetails{info->server_name != nullptr ? info->server_name : "",
                              info->default_sink_name != nullptr ? info->default_sink_name : ""};
        }
        static_cast<Loop *>(self)->Deliver(
            [now = Now(), details = std::move(details)](SoundSession &s) {
                return s.ServerDetailsArrived(now, details);
            });
    }

    // Tells only that something changed; what the server looks like now has to be asked for with
    // AskServerDetails.
    static void ServerChanged(pa_context *, pa_subscription_event_type_t, uint32_t, void *self)
    {
        static_cast<Loop *>(self)->Deliver(
            [now = Now()](SoundSession &s) { return s.ServerChanged(now); });
    }

    static void StreamChanged(pa_stream *stream, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        const std::optional<StreamId> id = loop->IdOf(stream);
        if (!id)
            return;
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY: {
            // The size that the server granted, known once the stream is ready, and not the -1
            // asked for.
            const std::size_t room = pa_stream_get_buffer_attr(stream)->maxlength;
            loop->Deliver([now = Now(), id = *id, room](SoundSession &s) {
                return s.StreamReady(now, id, room);
            });
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            loop->Deliver(
                [now = Now(), id = *id](SoundSession &s) { return s.StreamFailed(now, id); });
            break;
        default:
            break;
        }
    }

    // The latency of a playback stream is how long a byte written now would wait to be heard, and
    // so how much sound is left: 30000 is 30 ms. A failed request or a negative latency gives the
    // session no value.
    static void TimingKnown(pa_stream *stream, int success, void *self)
    {
        auto *loop = static_cast<Loop *>(self);
        const std::optional<StreamId> id = loop->IdOf(stream);
        if (!id)
            return;
        std::optional<SoundTime> left;
        pa_usec_t latency = 0;
        int negative = 0;
        if (success != 0 && pa_stream_get_latency(stream, &latency, &negative) == 0
            && negative == 0)
            left = SoundTime(static_cast<SoundTime::rep>(latency));
        loop->Deliver([now = Now(), id = *id, left](SoundSession &s) {
            return s.TimingAnswered(now, id, left);
        });
    }

    pa_threaded_mainloop *mainloop_;
    pa_mainloop_api *api_;
    pa_defer_event *wake_;       // runs the queued jobs
    pa_time_event *pauseTimer_;  // the session's SoundTimer::Pause
    pa_time_event *retryTimer_;  // the session's SoundTimer::Retry
    std::deque<Job> jobs_;       // filled under the loop's lock
    SoundSession session_;
    // Events that came while the session's actions were being done.
    std::deque<std::function<SoundActions(SoundSession &)>> events_;
    // Set while the outermost Deliver works through its events.
    bool delivering_ = false;
    bool connecting_ = false;  // within pa_context_connect
    // Null before the first Connect and after DropContext.
    pa_context *context_ = nullptr;
    std::vector<Stream> streams_;  // the session's streams that have a handle
};

namespace {

// The caller's handle on a cue: stops it when it goes.
class ServerCue final : public SoundOutput::Sound {
public:
    // The destructor calls stop without a check, so it must not be empty.
    explicit ServerCue(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~ServerCue() override { stop_(); }
    // With copies, the first one to go would stop the cue for the others.
    ServerCue(const ServerCue &) = delete;
    ServerCue &operator=(const ServerCue &) = delete;

private:
    std::function<void()> stop_;
};

}  // namespace

// Defined here because deleting the loop needs its full type, which the header does not have.
SoundServerOutput::SoundServerOutput() = default;
SoundServerOutput::~SoundServerOutput() = default;

// Neither the loop's making nor the count is locked, so Prepare and Start belong to one thread.
// Both draw from the same count, which begins at 1.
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
    // The sound holds a plain pointer to the loop, hence it must go before the output. Jobs keep
    // their order: when cue 4 replaces cue 3, the queue gets Stop 3 and then Play 4, and a cue's
    // Stop comes after its own Play.
    return std::make_unique<ServerCue>(
        [loop = loop_.get(), cue] { loop->Post(Loop::Task::Stop, cue); });
}

}  // namespace huntfield
