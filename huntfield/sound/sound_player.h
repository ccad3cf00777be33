// The game's sound cues, each a file that the finder given to the player names,
// played without waiting. A new cue stops the one still playing. A cue without a
// file, or a machine without audio, gives silence and nothing else.
#pragma once

#include "sound_output.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace huntfield {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // The file of a cue by its name, asked at each cue; empty when it has none.
    using CueFinder = std::function<QString(const QString &name)>;

    // Plays through the system's sound server.
    explicit SoundPlayer(CueFinder findCue, QObject *parent = nullptr);
    // Plays through output, which must not be null.
    SoundPlayer(CueFinder findCue, std::unique_ptr<SoundOutput> output, QObject *parent = nullptr);

    // Gets the output ready for cues like this one, so that the first cue is as
    // prompt as the rest; nothing for a missing cue. Returns at once.
    void Prepare(const QString &name);
    // Stops the cue still playing, then starts this one, and returns at once.
    void Play(const QString &name);
    // The cue asked for last, played or not; empty before the first.
    const QString &LastCue() const { return lastCue_; }
    // Plays through output from now on; the cue still playing stops.
    void SetOutput(std::unique_ptr<SoundOutput> output);

private:
    CueFinder findCue_;
    std::unique_ptr<SoundOutput> output_;
    std::unique_ptr<SoundOutput::Sound> playing_;  // goes before the output that made it
    QString lastCue_;
};

}  // namespace huntfield
