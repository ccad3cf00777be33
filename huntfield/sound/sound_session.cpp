#include "sound_session.h"

#include <algorithm>
#include <type_traits>

// The lines about the server are marked for lupdate, which reads the macro as
// QT_TRANSLATE_NOOP; the driver translates them in the context they name.
#ifndef HUNTFIELD_TEXT
#define HUNTFIELD_TEXT(context, text) text
#endif

namespace huntfield {

namespace {

using namespace std::chrono_literals;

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
constexpr SoundTime TargetLatency = 100ms;
// PipeWire runs all its streams in one cycle, no longer than the shortest
// latency any of them asks for: this one is long enough to leave that cycle at
// its longest (2048 frames at 48 kHz), as music players keep it. Shorter, each
// cue would shorten the cycle of every stream on the desktop, and a machine
// under load then misses cycles, each a 20 ms gap in the middle of a cue.
// PipeWire cannot go back over what its cycle took, so a cut comes up to one
// cycle late there.
constexpr SoundTime PipeWireTargetLatency = 140ms;
// Silence written before each cue.
constexpr SoundTime Lead = 30ms;
// After a cue's length has passed, the stream is corked once the server holds
// none of it any more; until then it is asked again this much after.
constexpr SoundTime PauseCheck = 200ms;
// A server that refused the output while it waited for one, or refused its
// stream, is tried again after this long.
constexpr SoundTime Retry = 300ms;
// PipeWire's PulseAudio service, in its first moments, can give a client a view
// of the server that never learns of any output: for as long as that connection
// lasts, the server names none and sends no change, while a new connection
// names the one there. So a server that has named no output for this long is
// connected to again, each time waiting twice as long as the time before, up to
// the longest wait.
constexpr SoundTime FreshView = 1s;
constexpr SoundTime LongestFreshView = 64s;
// How often a stream that the server refused is made again before the next cue.
constexpr int MaxStreamRetries = 10;
// A server that keeps saying it still holds some of the stream is not asked
// for ever: the stream corks after this many answers.
constexpr int MaxPauseChecks = 20;

std::size_t FrameBytes(const StreamFormat &format)
{
    return static_cast<std::size_t>(format.SampleBytes) * static_cast<std::size_t>(format.Channels);
}

// Whole frames only, rounded down.
std::size_t BytesOf(SoundTime time, const StreamFormat &format)
{
    return static_cast<std::size_t>(time.count() * format.Rate / 1'000'000) * FrameBytes(format);
}

SoundTime TimeOf(std::size_t bytes, const StreamFormat &format)
{
    return SoundTime(static_cast<std::int64_t>(bytes / FrameBytes(format)) * 1'000'000
                     / format.Rate);
}

std::string Describe(SoundTime time)
{
    const auto us = time.count();
    if (us % 1000 == 0)
        return std::to_string(us / 1000) + "ms";
    return std::to_string(us) + "us";
}

std::string Describe(const StreamFormat &format)
{
    return std::to_string(format.Encoding) + ":" + std::to_string(format.SampleBytes) + "x"
           + std::to_string(format.Channels) + "@" + std::to_string(format.Rate);
}

}  // namespace

std::string Describe(const SoundAction &action)
{
    return std::visit(
        [](const auto &a) -> std::string {
            using namespace sound_action;
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Connect>)
                return a.WaitForServer ? "connect waiting" : "connect";
            else if constexpr (std::is_same_v<A, Disconnect>)
                return "disconnect";
            else if constexpr (std::is_same_v<A, AskServerDetails>)
                return "ask server";
            else if constexpr (std::is_same_v<A, SubscribeToServerChanges>)
                return "subscribe";
            else if constexpr (std::is_same_v<A, MakeStream>)
                return "make stream " + std::to_string(a.Stream) + " " + Describe(a.Format)
                       + " latency " + Describe(a.TargetLatency);
            else if constexpr (std::is_same_v<A, CloseStream>)
                return "close " + std::to_string(a.Stream);
            else if constexpr (std::is_same_v<A, Flush>)
                return "flush " + std::to_string(a.Stream);
            else if constexpr (std::is_same_v<A, Cork>)
                return "cork " + std::to_string(a.Stream);
            else if constexpr (std::is_same_v<A, Write>)
                return "write " + std::to_string(a.Stream) + " lead " + std::to_string(a.LeadBytes)
                       + " + " + std::to_string(a.Samples.size()) + " bytes";
            else if constexpr (std::is_same_v<A, AskTiming>)
                return "ask timing " + std::to_string(a.Stream);
            else if constexpr (std::is_same_v<A, ArmTimer>)
                return (a.At ? "arm " : "disarm ")
                       + std::string(a.Timer == SoundTimer::Retry ? "retry" : "pause")
                       + (a.At ? " at " + Describe(*a.At) : "");
            else
                return "say " + std::string(a.Text);
        },
        action);
}

SoundSession::SoundSession() : freshViewAfter_(FreshView) {}

SoundActions SoundSession::Prepare(SoundTime now, std::uint64_t cue,
                                   std::optional<StreamFormat> format)
{
    if (!format)
        return Cue(now, cue, std::nullopt);
    return Cue(now, cue, Sound{*format, {}});
}

SoundActions SoundSession::Play(SoundTime now, std::uint64_t cue, std::optional<Sound> sound)
{
    return Cue(now, cue, std::move(sound));
}

SoundActions SoundSession::Cue(SoundTime now, std::uint64_t cue, std::optional<Sound> sound)
{
    SoundActions out;
    cue_ = cue;
    pending_ = std::move(sound);
    if (!pending_)
        return out;
    if (std::find(formats_.begin(), formats_.end(), pending_->Format) == formats_.end())
        formats_.push_back(pending_->Format);
    PlayPending(now, out);
    return out;
}

SoundActions SoundSession::Stop(SoundTime now, std::uint64_t cue)
{
    SoundActions out;
    if (cue != cue_)
        return out;
    pending_.reset();
    if (playing_) {
        out.push_back(sound_action::Flush{*playing_});
        AskForPause(now, 0us, out);
    }
    return out;
}

// Plays the pending cue once the server and a stream of its format are ready;
// the events that report readiness call it again.
void SoundSession::PlayPending(SoundTime now, SoundActions &out)
{
    if (!pending_)
        return;
    if (link_ == Link::None) {
        // The last attempt found no server and could not wait for one.
        Connect(false, out);
        return;
    }
    if (link_ != Link::Ready) {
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
    DropFailedStreams(out);
    const Stream *stream = StreamFor(pending_->Format, out);
    if (stream->State != StreamState::Ready)
        return;
    if (pending_->Samples.empty()) {
        pending_.reset();
        return;
    }

    if (playing_ && *playing_ != stream->Id) {
        out.push_back(sound_action::Flush{*playing_});
        out.push_back(sound_action::Cork{*playing_});
    }
    playing_ = stream->Id;

    // The flush drops what is left of the cue before, and the server goes
    // back over what its sink already took of it, so that the new cue
    // follows at once. PulseAudio loses the first milliseconds of what
    // follows a flush or an uncork: a little silence goes first.
    const StreamFormat &format = pending_->Format;
    const std::size_t frame = FrameBytes(format);
    const std::size_t lead = BytesOf(Lead, format);
    const std::size_t room = stream->RoomBytes / frame * frame;
    const std::size_t length = std::min(lead + pending_->Samples.size(), std::max(room, lead));
    std::vector<std::byte> samples = std::move(pending_->Samples);
    samples.resize(length - lead);
    out.push_back(sound_action::Write{stream->Id, lead, std::move(samples)});
    AskForPause(now, TimeOf(length, format), out);
    pending_.reset();
}

// Streams that the server ended go; a new one of their format is made when a
// cue needs it.
void SoundSession::DropFailedStreams(SoundActions &out)
{
    const auto failed =
        std::stable_partition(streams_.begin(), streams_.end(),
                              [](const Stream &s) { return s.State != StreamState::Failed; });
    for (auto s = failed; s != streams_.end(); ++s) {
        if (playing_ == s->Id)
            playing_.reset();
        out.push_back(sound_action::CloseStream{s->Id});
    }
    streams_.erase(failed, streams_.end());
}

// A stream for every format played so far, made now: the first cue after a
// (re)start must not wait for one to join the sink.
void SoundSession::MakeStreams(SoundActions &out)
{
    for (const StreamFormat &format : formats_)
        StreamFor(format, out);
}

// The stream for format, made when there is none.
SoundSession::Stream *SoundSession::StreamFor(const StreamFormat &format, SoundActions &out)
{
    for (Stream &s : streams_) {
        if (s.Format == format)
            return &s;
    }
    streams_.push_back({++lastStream_, format});
    out.push_back(sound_action::MakeStream{lastStream_, format, *targetLatency_});
    return &streams_.back();
}

SoundSession::Stream *SoundSession::Find(StreamId id)
{
    const auto s = std::find_if(streams_.begin(), streams_.end(),
                                [&](const Stream &each) { return each.Id == id; });
    return s == streams_.end() ? nullptr : &*s;
}

void SoundSession::Connect(bool waitForServer, SoundActions &out)
{
    link_ = Link::Connecting;
    waitingForServer_ = waitForServer;
    out.push_back(sound_action::Connect{waitForServer});
}

SoundActions SoundSession::ConnectionNotMade(SoundTime)
{
    link_ = Link::None;
    return {};
}

SoundActions SoundSession::ConnectRefused(SoundTime now)
{
    SoundActions out;
    if (link_ == Link::None)
        return out;
    waitingForServer_ = true;  // no use trying again before the next cue
    Lose(now, true, out);
    return out;
}

void SoundSession::Disconnect(SoundActions &out)
{
    out.push_back(sound_action::ArmTimer{SoundTimer::Pause, std::nullopt});
    for (const Stream &s : streams_)
        out.push_back(sound_action::CloseStream{s.Id});
    streams_.clear();
    playing_.reset();
    if (link_ != Link::None)
        out.push_back(sound_action::Disconnect{});
    link_ = Link::None;
    targetLatency_.reset();
    hasOutput_ = false;
    outputlessSince_.reset();
    subscribed_ = false;
}

SoundActions SoundSession::ServerAnswered(SoundTime)
{
    SoundActions out;
    if (link_ != Link::Connecting)
        return out;
    if (silent_)
        out.push_back(sound_action::Say{
            HUNTFIELD_TEXT("SoundServerOutput", "звуковой сервер найден; теперь звуки слышны")});
    silent_ = false;
    link_ = Link::Ready;
    waitingForServer_ = false;
    out.push_back(sound_action::AskServerDetails{});
    return out;
}

SoundActions SoundSession::ServerLost(SoundTime now, bool withinConnect)
{
    SoundActions out;
    if (link_ != Link::None)
        Lose(now, withinConnect, out);
    return out;
}

// No server answered, or the one there went: say so once, and wait for one to
// (re)start.
void SoundSession::Lose(SoundTime now, bool withinConnect, SoundActions &out)
{
    pending_.reset();
    const bool wasReady = link_ == Link::Ready;
    const bool waited = waitingForServer_;
    if (!silent_)
        out.push_back(sound_action::Say{
            wasReady ? HUNTFIELD_TEXT("SoundServerOutput",
                                      "звуковой сервер пропал; звуков не будет, пока он "
                                      "не вернётся")
                     : HUNTFIELD_TEXT("SoundServerOutput",
                                      "звукового сервера нет; звуков не будет, пока он "
                                      "не запустится")});
    silent_ = true;
    freshViewAfter_ = FreshView;  // for the server that comes next
    Disconnect(out);
    if (wasReady || !waited) {
        Connect(true, out);
    } else if (!withinConnect) {
        // A server took the waiting attempt and then refused it, as one that
        // is ending does (PipeWire's service outlives PipeWire for a moment):
        // wait again shortly, when it is gone.
        out.push_back(sound_action::ArmTimer{SoundTimer::Retry, now + Retry});
    }
    // Otherwise the driver cannot wait here (no session bus, or a server
    // named by the environment): the next cue tries again.
}

SoundActions SoundSession::ServerDetailsArrived(SoundTime now,
                                                const std::optional<ServerDetails> &details)
{
    SoundActions out;
    if (link_ != Link::Ready)
        return out;
    // PipeWire's PulseAudio service names itself so.
    const bool pipeWire = details && details->Name.find("PipeWire") != std::string::npos;
    targetLatency_ = pipeWire ? PipeWireTargetLatency : TargetLatency;
    // A server that has just started may have no output yet: PipeWire's
    // service names none until its session manager has chosen one, and a
    // stream made before that held up the session manager's linking, and the
    // service with it, for 20 s. The server says when it has one.
    if (details && (details->DefaultOutput.empty() || details->DefaultOutput == "@DEFAULT_SINK@")) {
        hasOutput_ = false;
        if (!outputlessSince_)
            outputlessSince_ = now;
        if (!subscribed_) {
            subscribed_ = true;
            out.push_back(sound_action::SubscribeToServerChanges{});
        }
        pending_.reset();
        // An output named between this answer and the subscription sends no
        // change: the server is asked again shortly until it names one.
        out.push_back(sound_action::ArmTimer{SoundTimer::Retry, now + Retry});
        return out;
    }
    // A server that does not answer the question is taken to have an output.
    hasOutput_ = true;
    freshViewAfter_ = FreshView;
    streamRetries_ = 0;
    MakeStreams(out);
    PlayPending(now, out);
    return out;
}

SoundActions SoundSession::ServerChanged(SoundTime)
{
    SoundActions out;
    if (link_ == Link::Ready && !hasOutput_)
        out.push_back(sound_action::AskServerDetails{});
    return out;
}

SoundActions SoundSession::StreamReady(SoundTime now, StreamId id, std::size_t roomBytes)
{
    SoundActions out;
    Stream *stream = Find(id);
    if (stream == nullptr)
        return out;
    stream->State = StreamState::Ready;
    stream->RoomBytes = roomBytes;
    PlayPending(now, out);
    return out;
}

// A stream that failed drops the cue waiting for it. A server that has only
// just started refuses streams for a moment (PipeWire's service, while its
// graph is not ready yet): the stream is made again shortly, a few times;
// after that the next cue makes a new one.
SoundActions SoundSession::StreamFailed(SoundTime now, StreamId id)
{
    SoundActions out;
    Stream *stream = Find(id);
    if (stream == nullptr)
        return out;
    stream->State = StreamState::Failed;
    pending_.reset();
    if (streamRetries_ < MaxStreamRetries) {
        ++streamRetries_;
        out.push_back(sound_action::ArmTimer{SoundTimer::Retry, now + Retry});
    }
    return out;
}

// A stream the driver could not make is no use to the cue that wanted it.
SoundActions SoundSession::StreamNotMade(SoundTime, StreamId id)
{
    const Stream *stream = Find(id);
    if (stream == nullptr)
        return {};
    if (pending_ && pending_->Format == stream->Format)
        pending_.reset();
    std::erase_if(streams_, [&](const Stream &each) { return each.Id == id; });
    return {};
}

void SoundSession::AskForPause(SoundTime now, SoundTime after, SoundActions &out)
{
    ++pauseRound_;
    pauseChecks_ = 0;
    out.push_back(sound_action::ArmTimer{SoundTimer::Pause, now + after + PauseCheck});
}

// Corks the stream once the server has played all of it: corking earlier would
// take back what the sink holds of the cue's end.
SoundActions SoundSession::TimingAnswered(SoundTime now, StreamId stream,
                                          std::optional<SoundTime> left)
{
    SoundActions out;
    // A cue that came while the server was asked belongs to a later round.
    if (playing_ != stream || askedRound_ != pauseRound_)
        return out;
    if (left && *left > 0us && ++pauseChecks_ < MaxPauseChecks) {
        out.push_back(sound_action::ArmTimer{SoundTimer::Pause, now + *left + PauseCheck});
        return out;
    }
    out.push_back(sound_action::Cork{stream});
    return out;
}

SoundActions SoundSession::TimerDue(SoundTime now, SoundTimer timer)
{
    SoundActions out;
    if (timer == SoundTimer::Pause) {
        askedRound_ = pauseRound_;
        if (playing_)
            out.push_back(sound_action::AskTiming{*playing_});
        return out;
    }
    switch (link_) {
    case Link::None:
        Connect(true, out);
        break;
    case Link::Connecting:
        break;
    case Link::Ready:
        if (hasOutput_) {
            DropFailedStreams(out);
            MakeStreams(out);
        } else if (outputlessSince_ && now - *outputlessSince_ >= freshViewAfter_) {
            freshViewAfter_ = std::min(2 * freshViewAfter_, LongestFreshView);
            // Connecting without waiting: a server that went in the meantime
            // is said to be missing, as at the start.
            Disconnect(out);
            Connect(false, out);
        } else {
            out.push_back(sound_action::AskServerDetails{});
        }
        break;
    }
    return out;
}

}  // namespace huntfield
