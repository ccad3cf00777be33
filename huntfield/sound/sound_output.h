// Where the sound player sends its cues. The game's own output plays them
// through the system's sound server (SoundServerOutput); a test puts one in its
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

    // Gets ready to play sound files like the one at path, so that the first
    // one started is as prompt as any other, and returns at once.
    virtual void Prepare(const QString & /*path*/) {}

    // Starts the sound file at path and returns at once, without waiting for
    // any of it to be heard, nor for the file to be read. Null, or a sound that
    // stays silent, when the file cannot be played here.
    virtual std::unique_ptr<Sound> Start(const QString &path) = 0;
};

}  // namespace huntfield
