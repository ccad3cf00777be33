// The game's sound output: every sound is a stream of its own to the system's
// sound server, fed from a thread of the output's own and left open until the
// server has played it to its end.
#pragma once

#include "sound_output.h"

#include <QThread>

namespace huntfield {

class AudioSinkOutput final : public SoundOutput {
public:
    AudioSinkOutput();
    // Every sound it started must be gone first. Waits for its thread to end.
    ~AudioSinkOutput() override;
    AudioSinkOutput(const AudioSinkOutput &) = delete;
    AudioSinkOutput &operator=(const AudioSinkOutput &) = delete;

    // Plays the WAV files that WavFile reads on the default audio output. Without
    // a sound server or device, or for any other file, it gives silence at once.
    std::unique_ptr<Sound> Start(const QString &path) override;

private:
    // The streams are fed from here, so that a busy window never leaves the
    // server without the rest of a sound. It starts with the first sound.
    QThread thread_;
    QObject *inThread_;  // lives in thread_; all work there is queued to it, in order
};

} // namespace huntfield
