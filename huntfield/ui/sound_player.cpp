#include "sound_player.h"

#include "data_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace huntfield {

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

void SoundPlayer::Play(const QString &name)
{
    lastCue_ = name;
    if (current_ != nullptr) {
        current_->stop();
        current_ = nullptr;
    }

    QSoundEffect *&effect = effects_[name];
    if (effect == nullptr) {
        const QFileInfo file(DataFiles::OfThisProcess().CuePath(name));
        if (!file.isFile()) {
            // Not remembered: a file that turns up later is played then.
            effects_.erase(name);
            return;
        }
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    effect->play();
    current_ = effect;
}

} // namespace huntfield
