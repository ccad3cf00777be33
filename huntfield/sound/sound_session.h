// Every decision of the game's sound output, with no I/O: when to connect to
// the sound server and again, how long to wait, when a server counts as gone,
// what to say about it, when to make streams, play a cue and pause. It takes
// what happened, with the time it happened, and returns what to do; a driver
// that talks to the server carries that out and tells it what came of it. It
// reads no clock and keeps no timer: it asks for a timer as an action.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace huntfield {

// A time on a clock that only goes forward.
using SoundTime = std::chrono::microseconds;

// A stream's samples: frames of Channels samples of SampleBytes each, Rate
// frames a second. Encoding is the driver's own name for how a sample is
// stored; formats differ when any field does.
struct StreamFormat {
    int Encoding = 0;
    int SampleBytes = 0;
    int Channels = 0;
    int Rate = 0;

    bool operator==(const StreamFormat &) const = default;
};

// What the server says of itself; a missing name or output is empty.
struct ServerDetails {
    std::string Name;
    std::string DefaultOutput;
};

// The session's name for a stream, never given twice.
using StreamId = std::uint64_t;

enum class SoundTimer { Retry, Pause };

// What the driver does, in the order given.
namespace sound_action {
// A connection to the server; while one waits for a server, a missing server
// is awaited instead of refused at once. The game never starts a server.
struct Connect {
    bool WaitForServer;
};
// Ends the connection (its streams are closed first, by actions of their own).
struct Disconnect {};
struct AskServerDetails {};
struct SubscribeToServerChanges {};
// A stream of this format that starts paused, plays from its first byte and
// keeps TargetLatency of sound ahead of what is heard.
struct MakeStream {
    StreamId Stream;
    StreamFormat Format;
    SoundTime TargetLatency;
};
struct CloseStream {
    StreamId Stream;
};
// Drops what the stream holds of a cue.
struct Flush {
    StreamId Stream;
};
// Pauses the stream: the server and the sound card may rest.
struct Cork {
    StreamId Stream;
};
// Drops what the stream holds, writes LeadBytes of silence and then Samples,
// and plays the stream if it was paused.
struct Write {
    StreamId Stream;
    std::size_t LeadBytes;
    std::vector<std::byte> Samples;
};
// Asks how much of the stream the server still holds.
struct AskTiming {
    StreamId Stream;
};
// Arms the timer for At, in place of the time it had; without At, disarms it.
struct ArmTimer {
    SoundTimer Timer;
    std::optional<SoundTime> At;
};
// One line on standard error, for the one who started the game: Text in the
// source language, to be translated in the context "SoundServerOutput".
struct Say {
    const char *Text;
};
}  // namespace sound_action

using SoundAction =
    std::variant<sound_action::Connect, sound_action::Disconnect, sound_action::AskServerDetails,
                 sound_action::SubscribeToServerChanges, sound_action::MakeStream,
                 sound_action::CloseStream, sound_action::Flush, sound_action::Cork,
                 sound_action::Write, sound_action::AskTiming, sound_action::ArmTimer,
                 sound_action::Say>;
using SoundActions = std::vector<SoundAction>;

// The action in a few words ("connect waiting", "write 2 lead 5760 + 19200
// bytes", "arm retry at 1300ms"), for tests and logs.
std::string Describe(const SoundAction &action);

// Each call is one event, at now (never earlier than the event before); the
// actions it returns are to be done in order before the next event is given,
// so an event that the driver hears of while doing them waits for them.
class SoundSession {
public:
    SoundSession();

    // A cue: a readable sound file, or none (nullopt) for one that cannot be
    // played. Cue numbers only grow; Stop names the one to stop.
    struct Sound {
        StreamFormat Format;
        std::vector<std::byte> Samples;  // whole frames
    };

    // Gets a stream ready for cues of this format, as Play without a sound.
    SoundActions Prepare(SoundTime now, std::uint64_t cue, std::optional<StreamFormat> format);
    // Plays the sound in place of what is left of the cue before, as soon as
    // the server and a stream are ready; while the output waits for a server
    // to start, or the server names no output, the cue is silence.
    SoundActions Play(SoundTime now, std::uint64_t cue, std::optional<Sound> sound);
    // Silences the cue if it is still the last one asked for.
    SoundActions Stop(SoundTime now, std::uint64_t cue);

    // The connection became ready.
    SoundActions ServerAnswered(SoundTime now);
    // The connection failed or ended; withinConnect when it was reported
    // before the Connect action that made it was done.
    SoundActions ServerLost(SoundTime now, bool withinConnect);
    // The Connect action was refused before any attempt: no server can be
    // waited for before the next cue.
    SoundActions ConnectRefused(SoundTime now);
    // The Connect action could not even start a connection.
    SoundActions ConnectionNotMade(SoundTime now);
    // The answer to AskServerDetails; nullopt when the server gave none.
    SoundActions ServerDetailsArrived(SoundTime now, const std::optional<ServerDetails> &details);
    // Something about the server changed (after SubscribeToServerChanges).
    SoundActions ServerChanged(SoundTime now);

    // roomBytes: the most the stream takes at once.
    SoundActions StreamReady(SoundTime now, StreamId stream, std::size_t roomBytes);
    SoundActions StreamFailed(SoundTime now, StreamId stream);
    // The MakeStream action could not make the stream; it has no handle.
    SoundActions StreamNotMade(SoundTime now, StreamId stream);
    // The answer to AskTiming: how much of the stream the server still holds,
    // or nullopt when it could not say.
    SoundActions TimingAnswered(SoundTime now, StreamId stream, std::optional<SoundTime> left);

    SoundActions TimerDue(SoundTime now, SoundTimer timer);

private:
    enum class Link { None, Connecting, Ready };
    enum class StreamState { Connecting, Ready, Failed };

    struct Stream {
        StreamId Id;
        StreamFormat Format;
        StreamState State = StreamState::Connecting;
        std::size_t RoomBytes = 0;
    };

    SoundActions Cue(SoundTime now, std::uint64_t cue, std::optional<Sound> sound);
    void PlayPending(SoundTime now, SoundActions &out);
    void DropFailedStreams(SoundActions &out);
    void MakeStreams(SoundActions &out);
    Stream *StreamFor(const StreamFormat &format, SoundActions &out);
    Stream *Find(StreamId id);
    void Connect(bool waitForServer, SoundActions &out);
    void Disconnect(SoundActions &out);
    void Lose(SoundTime now, bool withinConnect, SoundActions &out);
    void AskForPause(SoundTime now, SoundTime after, SoundActions &out);

    Link link_ = Link::None;
    bool waitingForServer_ = false;             // the connection waits for a server to start
    bool hasOutput_ = false;                    // the server names its default output
    std::optional<SoundTime> outputlessSince_;  // when it first named none
    bool subscribed_ = false;                   // to the changes of the server
    bool silent_ = false;                       // said that no server is there, and none came since
    int streamRetries_ = 0;                     // streams made again since an output was named
    std::optional<SoundTime> targetLatency_;    // for the server, once known
    // How long a server may name no output before the output connects again.
    SoundTime freshViewAfter_;
    std::vector<StreamFormat> formats_;  // every format prepared or played
    std::vector<Stream> streams_;        // at most one of each format
    std::optional<StreamId> playing_;    // the stream of the last cue
    StreamId lastStream_ = 0;
    std::optional<Sound> pending_;  // waiting for the server or its stream
    std::uint64_t cue_ = 0;         // the last cue asked for
    int pauseChecks_ = 0;           // since the last cue's end was due
    std::uint64_t pauseRound_ = 0;  // one more for each cue or stop
    std::uint64_t askedRound_ = 0;  // the round whose timing was asked for last
};

}  // namespace huntfield
