// The sound output's decisions, without a server: sequences of what the server
// and the game did, each checked against what the session tells the driver.
#include "sound_session.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace huntfield {
namespace {

using namespace std::chrono_literals;

// 16-bit stereo at 48 kHz (4 bytes a frame) and 8-bit mono at 8 kHz.
constexpr StreamFormat Stereo{1, 2, 2, 48000};
// The numbers return in the described text of a made stream, here as 2:1x1@8000. For Mono, 100 ms
// is 800 bytes and the 30 ms of lead 240; for Stereo they are 19200 and 5760.
constexpr StreamFormat Mono{2, 1, 1, 8000};

// The lines as the translations know them.
const std::string Missing = "звукового сервера нет; звуков не будет, пока он не запустится";
// Expected when a server that had answered is lost; Missing is for a session that no server has
// answered yet.
const std::string Gone = "звуковой сервер пропал; звуков не будет, пока он не вернётся";
// Expected only after one of the two lines above. A server that answers the first connection is
// used without a word.
const std::string Found = "звуковой сервер найден; теперь звуки слышны";
// With the prefix that Describe gives a spoken line. The InstantServer tests compare the bare
// texts instead, since they record the action's own text.
const std::string SayMissing = "say " + Missing;
const std::string SayGone = "say " + Gone;
const std::string SayFound = "say " + Found;

using Event = std::function<SoundActions(SoundSession &, SoundTime)>;

// A cue of 100 ms.
Event Play(std::uint64_t cue, StreamFormat format = Stereo)
{
    // Captured by value, because the event runs long after this function's parameters are gone.
    return [=](SoundSession &s, SoundTime now) {
        // A tenth of a second of whole frames: 48000 / 10 * 2 * 2 = 19200 bytes for Stereo. The
        // rate is divided first, so one that is not a multiple of 10 would come out short.
        const auto bytes =
            static_cast<std::size_t>(format.Rate / 10 * format.SampleBytes * format.Channels);
        // The samples are all zero bytes; the expectations look at their number, not at their
        // content.
        return s.Play(now, cue, SoundSession::Sound{format, std::vector<std::byte>(bytes)});
    };
}
// Has the connection and the stream made ahead of the first cue. Nothing is written for it: in
// OnPulseAudio the stream becomes ready and no action follows.
Event Prepare(std::uint64_t cue, StreamFormat format = Stereo)
{
    return [=](SoundSession &s, SoundTime now) { return s.Prepare(now, cue, format); };
}
// Such a cue makes no sound but still counts as the last one. In StopSilencesOnlyTheLastCue,
// stopping cue 3 after the unreadable cue 4 is expected to do nothing.
Event Unreadable(std::uint64_t cue)
{
    return [=](SoundSession &s, SoundTime now) { return s.Play(now, cue, std::nullopt); };
}
// Stopping the last cue flushes its stream and moves the pause check to 200 ms from now, as
// neither lead nor cue is left to wait for: stopped at 1050, checked at 1250.
Event Stop(std::uint64_t cue)
{
    return [=](SoundSession &s, SoundTime now) { return s.Stop(now, cue); };
}
Event Answered()
{
    return [](SoundSession &s, SoundTime now) { return s.ServerAnswered(now); };
}
// withinConnect: refused at once, within the connecting call.
Event Lost(bool withinConnect = false)
{
    // The flag decides what follows. Refused within a plain connect, the session goes on to a
    // waiting connection; refused within the waiting one, it stops until the next cue. A waiting
    // connection lost later is tried again after 300 ms, and a server lost in mid-game is waited
    // for at once.
    return [=](SoundSession &s, SoundTime now) { return s.ServerLost(now, withinConnect); };
}
// Unlike a loss, this leads to no waiting connection and no retry: the next cue connects again.
Event Refused()
{
    return [](SoundSession &s, SoundTime now) { return s.ConnectRefused(now); };
}
// The name sets the latency asked for: 100 ms for "pulseaudio", 140 ms for the PipeWire name. An
// output that is empty or "@DEFAULT_SINK@" counts as none, and the stream is not made yet.
Event Details(std::string name, std::string output)
{
    return [=](SoundSession &s, SoundTime now) {
        return s.ServerDetailsArrived(now, ServerDetails{name, output});
    };
}
// Expected to lead straight to a stream with 100 ms of latency, with no wait for an output.
Event NoDetails()
{
    return [](SoundSession &s, SoundTime now) { return s.ServerDetailsArrived(now, std::nullopt); };
}
// Makes the session ask for the details again while it waits for an output. Once the stream has
// been asked for, it is expected to do nothing.
Event Changed()
{
    return [](SoundSession &s, SoundTime now) { return s.ServerChanged(now); };
}
// The last argument is 4194304 for every stream, so no sequence here depends on its changing.
Event Ready(StreamId stream)
{
    return [=](SoundSession &s, SoundTime now) { return s.StreamReady(now, stream, 4 << 20); };
}
// The session drops a cue that waits for the stream and arms a retry 300 ms later, which closes
// this stream and makes one with the next number.
Event Failed(StreamId stream)
{
    return [=](SoundSession &s, SoundTime now) { return s.StreamFailed(now, stream); };
}
// Differs from Failed in that no retry is armed and there is nothing to close. The next cue asks
// for a stream, under a new number.
Event NotMade(StreamId stream)
{
    return [=](SoundSession &s, SoundTime now) { return s.StreamNotMade(now, stream); };
}
// Nothing fires by itself in the sequences: a step must bring each timer at its time. It can also
// come when no longer needed, as the retry at 3410 does after the stream was asked for, and must
// then do nothing.
Event Due(SoundTimer timer)
{
    return [=](SoundSession &s, SoundTime now) { return s.TimerDue(now, timer); };
}
// What is left sets the next check, 200 ms after it has played: 40 ms left at 1331 gives 1571.
// Zero and no value both cork the stream.
Event Timing(StreamId stream, std::optional<SoundTime> left)
{
    return [=](SoundSession &s, SoundTime now) { return s.TimingAnswered(now, stream, left); };
}

// Turns the actions into text in their order, so that a failed comparison shows readable lines and
// a changed order fails too.
std::vector<std::string> Described(const SoundActions &actions)
{
    std::vector<std::string> described;
    for (const SoundAction &action : actions)
        described.push_back(Describe(action));
    return described;
}

// One event at a time counted from the start of the sequence. Expected is the full, ordered
// answer; an empty list means that the session must ask for nothing.
struct Step {
    int AtMilliseconds;
    Event What;
    std::vector<std::string> Expected;
};

using Steps = std::vector<Step>;

// The first list is taken by value, so a shared opening such as OnPulseAudio stays as it is for
// the next case.
Steps operator+(Steps first, const Steps &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Holds for stream 1 alone. Numbers are not used again, so later streams have their text written
// out.
const std::string MakeStereo = "make stream 1 1:2x2@48000 latency 100ms";
// 30 ms of lead and 100 ms of cue: 130 ms, then 200 ms until the first check.
const std::string WriteStereo = "write 1 lead 5760 + 19200 bytes";

// The game opens its window on a PulseAudio server that names its output.
const Steps OnPulseAudio = {
    {0, Prepare(1), {"connect"}},
    {10, Answered(), {"ask server"}},
    {20, Details("pulseaudio", "alsa_output.pci"), {MakeStereo}},
    {30, Ready(1), {}},
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Case {
    const char *Name;
    Steps Sequence;
};

// GoogleTest finds this by the argument's type; without it, a failure would print the case as raw
// bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.Name;
}

std::vector<Case> Cases()
{
    // Times in a case build on the steps before. A server without an output, answered at 10, is
    // asked again at 922, after 912 ms, but connected to anew at 1223, after 1213 ms: the first
    // check past one second.
    std::vector<Case> cases = {
        {"CueIsWrittenAndTheStreamPausesOnceTheServerHoldsNoneOfIt",
         OnPulseAudio
             + Steps{
                 {1000, Play(2), {WriteStereo, "arm pause at 1330ms"}},
                 {1330, Due(SoundTimer::Pause), {"ask timing 1"}},
                 {1331, Timing(1, 40ms), {"arm pause at 1571ms"}},
                 {1571, Due(SoundTimer::Pause), {"ask timing 1"}},
                 {1572, Timing(1, 0ms), {"cork 1"}},
                 {1600, Due(SoundTimer::Pause), {"ask timing 1"}},
                 {1601, Timing(1, std::nullopt), {"cork 1"}},
             }},
        {"TimingAskedBeforeANewCueDoesNotPauseIt",
         OnPulseAudio
             + Steps{
                 {1000, Play(2), {WriteStereo, "arm pause at 1330ms"}},
                 {1330, Due(SoundTimer::Pause), {"ask timing 1"}},
                 {1331, Play(3), {WriteStereo, "arm pause at 1661ms"}},
                 {1332, Timing(1, 0ms), {}},
             }},
        {"StopSilencesOnlyTheLastCue",
         OnPulseAudio
             + Steps{
                 {1000, Play(2), {WriteStereo, "arm pause at 1330ms"}},
                 {1050, Stop(2), {"flush 1", "arm pause at 1250ms"}},
                 {1100, Play(3), {WriteStereo, "arm pause at 1430ms"}},
                 {1150, Stop(2), {}},
                 {1160, Unreadable(4), {}},
                 {1170, Stop(3), {}},
             }},
        {"CueOfAnotherFormatTakesAStreamOfItsOwn",
         OnPulseAudio
             + Steps{
                 {1000, Play(2), {WriteStereo, "arm pause at 1330ms"}},
                 {1100, Play(3, Mono), {"make stream 2 2:1x1@8000 latency 100ms"}},
                 {1110, Ready(2), {"flush 1", "cork 1", "write 2 lead 240 + 800 bytes",
                                   "arm pause at 1440ms"}},
                 {1200, Play(4), {"flush 2", "cork 2", WriteStereo, "arm pause at 1530ms"}},
             }},
        {"FirstCueWaitsForAServerThatIsThere",
         {
             {0, Play(1), {"connect"}},
             {10, Answered(), {"ask server"}},
             {20, Details("pulseaudio", "alsa_output.pci"), {MakeStereo}},
             {30, Ready(1), {WriteStereo, "arm pause at 360ms"}},
         }},
        {"RestartMidGame",
         OnPulseAudio
             + Steps{
                 {1000, Play(2), {WriteStereo, "arm pause at 1330ms"}},
                 {2000, Lost(), {SayGone, "disarm pause", "close 1", "disconnect", "connect waiting"}},
                 // Late, long after its click: silence.
                 {2500, Play(3), {}},
                 {4000, Answered(), {SayFound, "ask server"}},
                 {4010,
                  Details("PulseAudio (on PipeWire 1.0.5)", "alsa_output.pci"),
                  {"make stream 2 1:2x2@48000 latency 140ms"}},
                 {4020, Ready(2), {}},
                 {5000, Play(4), {"write 2 lead 5760 + 19200 bytes", "arm pause at 5330ms"}},
             }},
        {"LateServerNamesItsOutputAfterItStarted",
         {
             {0, Prepare(1), {"connect"}},
             {1, Lost(true), {SayMissing, "disarm pause", "disconnect", "connect waiting"}},
             {500, Play(2), {}},
             {3000, Answered(), {SayFound, "ask server"}},
             {3010, Details("PulseAudio (on PipeWire 1.0.5)", ""), {"subscribe", "arm retry at 3310ms"}},
             {3100, Changed(), {"ask server"}},
             {3110, Details("PulseAudio (on PipeWire 1.0.5)", "@DEFAULT_SINK@"),
              {"arm retry at 3410ms"}},
             {3200, Play(3), {}},
             {3300, Changed(), {"ask server"}},
             {3310, Details("PulseAudio (on PipeWire 1.0.5)", "alsa_output.pci"),
              {"make stream 1 1:2x2@48000 latency 140ms"}},
             {3410, Due(SoundTimer::Retry), {}},
             {3420, Ready(1), {}},
             // A new default output takes the stream with it on the server's side.
             {4000, Changed(), {}},
         }},
        {"ServerThatNamesNoOutputForASecondIsConnectedToAgain",
         {
             {0, Prepare(1), {"connect"}},
             {10, Answered(), {"ask server"}},
             {20, Details("PulseAudio (on PipeWire 1.0.5)", ""), {"subscribe", "arm retry at 320ms"}},
             {320, Due(SoundTimer::Retry), {"ask server"}},
             {321, Details("PulseAudio (on PipeWire 1.0.5)", ""), {"arm retry at 621ms"}},
             {621, Due(SoundTimer::Retry), {"ask server"}},
             {622, Details("PulseAudio (on PipeWire 1.0.5)", ""), {"arm retry at 922ms"}},
             {922, Due(SoundTimer::Retry), {"ask server"}},
             {923, Details("PulseAudio (on PipeWire 1.0.5)", ""), {"arm retry at 1223ms"}},
             {1223, Due(SoundTimer::Retry), {"disarm pause", "disconnect", "connect"}},
             {1230, Answered(), {"ask server"}},
             {1240, Details("PulseAudio (on PipeWire 1.0.5)", "alsa_output.pci"),
              {"make stream 1 1:2x2@48000 latency 140ms"}},
         }},
        {"ServerThatGivesNoDetailsIsTakenToNameAnOutput",
         {
             {0, Prepare(1), {"connect"}},
             {10, Answered(), {"ask server"}},
             {20, NoDetails(), {MakeStereo}},
         }},
        {"CueWaitingForARefusedStreamIsDropped",
         {
             {0, Prepare(1), {"connect"}},
             {10, Answered(), {"ask server"}},
             {20, Details("pulseaudio", "alsa_output.pci"), {MakeStereo}},
             {30, Play(2), {}},
             {40, Failed(1), {"arm retry at 340ms"}},
             {340, Due(SoundTimer::Retry), {"close 1", "make stream 2 1:2x2@48000 latency 100ms"}},
             {350, Ready(2), {}},
         }},
        {"StreamThatCannotBeMadeDropsItsCue",
         {
             {0, Play(1), {"connect"}},
             {10, Answered(), {"ask server"}},
             {20, Details("pulseaudio", "alsa_output.pci"), {MakeStereo}},
             {21, NotMade(1), {}},
             {1000, Play(2), {"make stream 2 1:2x2@48000 latency 100ms"}},
             {1010, Ready(2), {"write 2 lead 5760 + 19200 bytes", "arm pause at 1340ms"}},
         }},
        {"ServerRefusingTheWaitingConnectionIsWaitedForAgain",
         {
             {0, Prepare(1), {"connect"}},
             {1, Lost(true), {SayMissing, "disarm pause", "disconnect", "connect waiting"}},
             {5000, Lost(), {"disarm pause", "disconnect", "arm retry at 5300ms"}},
             {5300, Due(SoundTimer::Retry), {"connect waiting"}},
             {5400, Lost(), {"disarm pause", "disconnect", "arm retry at 5700ms"}},
             {5700, Due(SoundTimer::Retry), {"connect waiting"}},
             {6000, Answered(), {SayFound, "ask server"}},
         }},
        {"WithoutASessionBusTheNextCueTriesAgain",
         {
             {0, Prepare(1), {"connect"}},
             {1, Lost(true), {SayMissing, "disarm pause", "disconnect", "connect waiting"}},
             {2, Lost(true), {"disarm pause", "disconnect"}},
             {1000, Play(2), {"connect"}},
             {1001, Lost(true), {"disarm pause", "disconnect", "connect waiting"}},
         }},
        {"ConnectionRefusedBeforeAnyAttemptWaitsForTheNextCue",
         {
             {0, Prepare(1), {"connect"}},
             {1, Refused(), {SayMissing, "disarm pause", "disconnect"}},
             {1000, Play(2), {"connect"}},
             {1001, Refused(), {"disarm pause", "disconnect"}},
             {2000, Play(3), {"connect"}},
             {2010, Answered(), {SayFound, "ask server"}},
         }},
    };

    // A server that refuses every stream: made again after each refusal, ten
    // times, then only for the next cue.
    Steps refusing = OnPulseAudio;
    // Takes off the step that makes stream 1 ready, so that its first news is the refusal at 1000.
    refusing.pop_back();
    for (StreamId stream = 1; stream <= 10; ++stream) {
        // Stream 1 fails at 1000 and is replaced at 1300, stream 2 fails at 2000, and so on until
        // stream 11 is made at 10300.
        const int at = static_cast<int>(stream) * 1000;
        refusing.push_back(
            {at, Failed(stream), {"arm retry at " + std::to_string(at + 300) + "ms"}});
        refusing.push_back(
            {at + 300,
             Due(SoundTimer::Retry),
             {"close " + std::to_string(stream),
              "make stream " + std::to_string(stream + 1) + " 1:2x2@48000 latency 100ms"}});
    }
    // The eleventh refusal arms no retry, and stream 11 stays unclosed until the next cue.
    refusing.push_back({11000, Failed(11), {}});
    refusing.push_back({12000, Play(2), {"close 11", "make stream 12 1:2x2@48000 latency 100ms"}});
    // The cue of 12000 has waited for this stream and is written now, so its pause check counts
    // from here: 12010 + 330 = 12340.
    refusing.push_back(
        {12010, Ready(12), {"write 12 lead 5760 + 19200 bytes", "arm pause at 12340ms"}});
    cases.push_back({"RefusedStreamIsMadeAgainTenTimesThenAtTheNextCue", refusing});

    // A server that keeps holding some of the stream: corked at the 20th answer.
    Steps holding = OnPulseAudio + Steps{{1000, Play(2), {WriteStereo, "arm pause at 1330ms"}}};
    // The first check after the cue at 1000: 130 ms of lead and sound, then 200 ms.
    int at = 1330;
    for (int answer = 1; answer <= 20; ++answer) {
        holding.push_back({at, Due(SoundTimer::Pause), {"ask timing 1"}});
        // With 10 ms left each time, the next check comes 210 ms later. The twentieth answer, at
        // 1330 + 19 * 210 = 5320, corks although 10 ms are still left.
        holding.push_back({at,
                           Timing(1, 10ms),
                           {answer < 20 ? "arm pause at " + std::to_string(at + 210) + "ms"
                                        : std::string("cork 1")}});
        at += 210;
    }
    cases.push_back({"StreamPausesAfterTwentyAnswersThatItStillPlays", holding});
    return cases;
}

class SoundSessionSequence : public testing::TestWithParam<Case> {};

TEST_P(SoundSessionSequence, DoesWhatEachStepExpects)
{
    // One session for the whole sequence, as each step depends on the state that the earlier ones
    // left.
    SoundSession session;
    const Steps &steps = GetParam().Sequence;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + " at "
                     + std::to_string(steps[i].AtMilliseconds) + " ms");
        // The session is handed its time and the test never sleeps, so sequences of many seconds
        // run at once.
        const SoundTime now = std::chrono::milliseconds(steps[i].AtMilliseconds);
        // The call also moves the session on, so it must run exactly once a step. A mismatch does
        // not end the test, and later steps may then fail as a consequence.
        EXPECT_EQ(Described(steps[i].What(session, now)), steps[i].Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SoundSessionSequence, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &param) {
                             return param.param.Name;
                         });

// A server that answers at once, for the session's longer runs: it names its
// output or not, and is up or not; a waiting connection is answered when it
// comes up. The retry timer is the only one kept.
class InstantServer {
public:
    std::string Output;              // empty: names none
    std::vector<SoundTime> Answers;  // when it answered a connection
    std::vector<std::string> Said;

    void Start()
    {
        // Set before the session is fed, because a connect among its actions is answered according
        // to this flag.
        up_ = true;
        if (waiting_) {
            Answers.push_back(now_);
            Feed([this](SoundSession &s) { return s.ServerAnswered(now_); });
        }
    }
    void End()
    {
        // Must come before the loss is fed: the session replies with a waiting connection, which
        // would be answered at once if the server still seemed up.
        up_ = false;
        Feed([this](SoundSession &s) { return s.ServerLost(now_, false); });
    }
    void Cue(std::uint64_t cue) { Feed(Play(cue)); }
    SoundTime Now() const { return now_; }

    // Lets time pass, with every retry that falls due.
    void RunUntil(SoundTime end)
    {
        // A loop, since a retry often arms the next one. The clock stops at each due time, so the
        // session sees the moment it asked for; a retry due exactly at the end still runs.
        while (retryAt_ && *retryAt_ <= end) {
            now_ = *retryAt_;
            // Cleared before the event, which may arm a new retry. Clearing it afterwards would
            // lose that one.
            retryAt_.reset();
            Feed(Due(SoundTimer::Retry));
        }
        now_ = end;
    }

private:
    void Feed(const Event &event)
    {
        // Answers to an action wait in the queue until the session's current list of actions is
        // done. For "disconnect, connect", the session thus hears of the new connection only after
        // both were carried out.
        std::deque<Event> events{event};
        while (!events.empty()) {
            for (const SoundAction &action : events.front()(session_, now_))
                Do(action, events);
            events.pop_front();
        }
    }
    void Feed(const std::function<SoundActions(SoundSession &)> &event)
    {
        // The named Event type picks the other overload. The time it passes is dropped, as these
        // events read the clock themselves.
        Feed(Event([event](SoundSession &s, SoundTime) { return event(s); }));
    }

    void Do(const SoundAction &action, std::deque<Event> &events)
    {
        if (const auto *connect = std::get_if<sound_action::Connect>(&action)) {
            // Only a server that is down leaves a connection waiting; Start answers it later. A
            // plain connect to it is refused at once instead.
            waiting_ = !up_ && connect->WaitForServer;
            if (up_) {
                Answers.push_back(now_);
                events.push_back(Answered());
            } else if (!connect->WaitForServer)
                events.push_back(Lost(true));
        } else if (std::holds_alternative<sound_action::Disconnect>(action)) {
            waiting_ = false;
        } else if (std::holds_alternative<sound_action::AskServerDetails>(action)) {
            // Output is read when the session asks, so a test that changes it is noticed at the
            // next question.
            events.push_back(Details("PulseAudio (on PipeWire 1.0.5)", Output));
        } else if (const auto *arm = std::get_if<sound_action::ArmTimer>(&action)) {
            // Pause timers are dropped. Streams are never reported ready here, so no cue is
            // written.
            if (arm->Timer == SoundTimer::Retry)
                retryAt_ = arm->At;
        } else if (const auto *say = std::get_if<sound_action::Say>(&action)) {
            Said.push_back(say->Text);
        }
    }

    SoundSession session_;
    SoundTime now_{};
    bool up_ = true;
    bool waiting_ = false;
    // Holds one time: arming again replaces it.
    std::optional<SoundTime> retryAt_;
};

// The waits of a server that names no output, each from one answer of the
// server to the next: every one ends at the first check after it.
void ExpectWaits(const std::vector<SoundTime> &answers, std::size_t from,
                 const std::vector<SoundTime> &waits)
{
    // Waits lie between answers, so three waits need four answers. This ends only the helper, not
    // the calling test, and keeps the indexes below in range.
    ASSERT_GE(answers.size(), from + waits.size() + 1);
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE("wait " + std::to_string(i + 1));
        const SoundTime gap = answers[from + i + 1] - answers[from + i];
        EXPECT_GE(gap, waits[i]);
        // Checks are 300 ms apart, so a wait ends less than that after its length: one second ends
        // at the check at 1200 ms.
        EXPECT_LT(gap, waits[i] + 300ms);
    }
}

TEST(SoundSessionBackOff, DoublesUpToAMinuteForAServerThatNeverNamesAnOutput)
{
    InstantServer server;
    server.Cue(1);
    server.RunUntil(10min);
    // The wait stops growing at 64 s, the last three being equal. With the checks counted in,
    // these nine take about 257 s, well within the ten minutes.
    ExpectWaits(server.Answers, 0, {1s, 2s, 4s, 8s, 16s, 32s, 64s, 64s, 64s});
    EXPECT_TRUE(server.Said.empty());
}

TEST(SoundSessionBackOff, StartsAgainForTheNextServer)
{
    InstantServer server;
    server.Cue(1);
    server.RunUntil(10s);  // waited 1 s, 2 s and 4 s so far
    // Answers at about 0, 1.2, 3.3 and 7.5 s; the wait of 8 s is still running when the server
    // ends.
    ASSERT_EQ(server.Answers.size(), 4u);
    server.End();
    server.RunUntil(12s);
    server.Start();
    server.RunUntil(30s);
    ASSERT_GE(server.Answers.size(), 5u);
    EXPECT_EQ(server.Answers[4], 12s);
    // Without a fresh start, the first wait here would be 8 s or longer.
    ExpectWaits(server.Answers, 4, {1s, 2s});

    // A server that names its output, goes, and comes back without one.
    server.Output = "alsa_output.pci";
    server.RunUntil(server.Now() + 20s);
    // Taken before the restart, so it is the index of the answer that Start is about to bring.
    const std::size_t named = server.Answers.size();
    server.End();
    // Must be cleared before Start, which has the session ask for the details at once.
    server.Output.clear();
    server.Start();
    server.RunUntil(server.Now() + 5s);
    ExpectWaits(server.Answers, named, {1s, 2s});
}

TEST(SoundSessionLines, OneLineForEachChangeOfTheServer)
{
    InstantServer server;
    server.Output = "alsa_output.pci";
    server.End();
    server.Cue(1);  // finds none, waits
    // A further cue while the server is still away must not repeat the line.
    server.Cue(2);
    server.RunUntil(5s);
    server.Start();
    server.Cue(3);
    server.End();
    server.Cue(4);
    server.RunUntil(10s);
    server.Start();
    // A server that names no output for a while is connected to again
    // without a word.
    server.Output.clear();
    server.End();
    server.Start();
    // Long enough for several new connections, none of which may add a line.
    server.RunUntil(20s);
    server.Output = "alsa_output.pci";
    server.RunUntil(30s);
    server.End();
    server.Start();
    // Missing comes once, for the start without a server; each later end and start adds one Gone
    // and one Found.
    EXPECT_EQ(server.Said,
              (std::vector<std::string>{Missing, Found, Gone, Found, Gone, Found, Gone, Found}));
}

}  // namespace
}  // namespace huntfield
