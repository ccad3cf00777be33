/*
 * Looks up a cue's file by its name and hands it to the output, holding at most one started sound,
 * so that a new cue or a new output silences the one before.
 */
#include "sound_player.h"

#include "sound_server_output.h"

namespace huntfield {

SoundPlayer::SoundPlayer(CueFinder findCue, QObject *parent)
    : SoundPlayer(std::move(findCue), std::make_unique<SoundServerOutput>(), parent)
{}

SoundPlayer::SoundPlayer(CueFinder findCue, std::unique_ptr<SoundOutput> output, QObject *parent)
    : QObject(parent), findCue_(std::move(findCue)), output_(std::move(output))
{}

void SoundPlayer::Prepare(const QString &name)
{
    const QString file = findCue_(name);
    if (!file.isEmpty())
        output_->Prepare(file);
}

void SoundPlayer::Play(const QString &name)
{
    lastCue_ = name;
    // Also a cue without a file cuts off the one before: it plays silence.
    playing_.reset();
    const QString file = findCue_(name);
    if (!file.isEmpty())
        playing_ = output_->Start(file);
}

void SoundPlayer::SetOutput(std::unique_ptr<SoundOutput> output)
{
    // The sound's destructor may still call on the output that made it.
    playing_.reset();
    output_ = std::move(output);
}

}  // namespace huntfield
