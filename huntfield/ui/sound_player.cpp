#include "sound_player.h"

#include "data_files.h"
#include "sound_server_output.h"

#include <QFileInfo>

namespace huntfield {

namespace {

// The file of the cue, or empty when there is none.
QString FindCueFile(const QString &name)
{
    const QFileInfo file(DataFiles::OfThisProcess().CuePath(name));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

}  // namespace

SoundPlayer::SoundPlayer(QObject *parent)
    : SoundPlayer(std::make_unique<SoundServerOutput>(), parent)
{}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, QObject *parent)
    : QObject(parent), output_(std::move(output))
{}

void SoundPlayer::Prepare(const QString &name)
{
    const QString file = FindCueFile(name);
    if (!file.isEmpty())
        output_->Prepare(file);
}

void SoundPlayer::Play(const QString &name)
{
    lastCue_ = name;
    // Also a cue without a file cuts off the one before: it plays silence.
    playing_.reset();
    const QString file = FindCueFile(name);
    if (!file.isEmpty())
        playing_ = output_->Start(file);
}

void SoundPlayer::SetOutput(std::unique_ptr<SoundOutput> output)
{
    playing_.reset();
    output_ = std::move(output);
}

}  // namespace huntfield
