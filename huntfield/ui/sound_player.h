// The game's sound cues: "wav/<name>.wav" below the current working directory
// (where that has no wav/ folder, as DataFiles finds it), played without
// waiting. A new cue stops the one still playing. A missing file or folder, or a
// machine without audio, gives silence and nothing else.
#pragma once

#include <QObject>
#include <QString>

#include <map>

class QSoundEffect;

namespace huntfield {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);

    // Starts the cue and returns at once.
    void Play(const QString &name);
    // The cue asked for last, played or not; empty before the first.
    const QString &LastCue() const { return lastCue_; }

private:
    // One effect per cue, made at its first use, so that start-up stays cheap.
    std::map<QString, QSoundEffect *> effects_;
    QSoundEffect *current_ = nullptr;
    QString lastCue_;
};

} // namespace huntfield
