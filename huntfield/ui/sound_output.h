// Where the sound player sends its cues. The game's own output plays them
// through the system's sound server (AudioSinkOutput); a test puts one in its
// place that only records what it was asked to play.
#pragma once

#include <QString>

#include <memory>

namespace huntfield {

class SoundOutput {
public:
    // One sound that an output started. It plays to its end by itself;
    // destroying it silences it at once if it still plays.
    class Sound {
    public:
        virtual ~Sound() = default;
    };

    virtual ~SoundOutput() = default;

    // Starts the sound file at path and returns at once, without waiting for
    // any of it to be heard. Null when the file cannot be played here (no sound
    // device, or not a sound file the output plays): that is silence.
    virtual std::unique_ptr<Sound> Start(const QString &path) = 0;
};

} // namespace huntfield
