// The sound of a RIFF WAVE file as the audio output takes it: the sample format
// and the raw sample bytes, read from the file's "fmt " and "data" chunks.
#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <optional>

namespace huntfield {

struct WavFile {
    QAudioFormat Format;
    QByteArray Samples;  // whole frames only

    // Uncompressed PCM with 8-bit unsigned, 16- or 32-bit signed or 32-bit float
    // samples, plainly or in the extensible format. Anything else, or bytes that
    // are not such a file, gives nothing. A data chunk cut short by the end of
    // the file keeps the frames that are there.
    static std::optional<WavFile> Parse(const QByteArray &bytes);
};

} // namespace huntfield
