// The game's sound output: the system's sound server (PulseAudio, or PipeWire
// through its PulseAudio service), reached from a thread of the output's own.
// All cues of one sample format go through one stream that stays open: a cue
// takes the place of what is left of the one before, and after a cue's end the
// stream pauses, so that the server and the sound card may rest until the next.
// Without a server, or when the one there goes, the cues are silence: the
// output says so once on standard error and waits for a server to (re)start,
// then connects by itself, makes its streams as soon as the server names an
// output, and says so. A server that names no output for a while is connected
// to again, since a new connection may see one that the old one never learns of.
// Each of these decisions is a SoundSession's (sound_session.h): the output
// only tells it what the server did and does what it says.
#pragma once

#include "sound_output.h"

#include <cstdint>
#include <memory>

namespace huntfield {

class SoundServerOutput final : public SoundOutput {
public:
    SoundServerOutput();
    // Every sound it started must be gone first. Closes the streams and waits
    // for its thread to end.
    ~SoundServerOutput() override;
    SoundServerOutput(const SoundServerOutput &) = delete;
    SoundServerOutput &operator=(const SoundServerOutput &) = delete;

    // Connects to the server and opens a stream for files like the one at path,
    // now and whenever a server (re)starts, in the output's thread, and returns
    // at once.
    void Prepare(const QString &path) override;
    // Returns at once; the file is read and played in the output's thread. A
    // file that WavFile::Load does not read, or a machine without a sound
    // server, gives silence.
    std::unique_ptr<Sound> Start(const QString &path) override;

private:
    class Loop;

    std::unique_ptr<Loop> loop_;  // made with the first cue
    std::uint64_t lastCue_ = 0;
};

}  // namespace huntfield
