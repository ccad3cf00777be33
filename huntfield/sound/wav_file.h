// The sound of a RIFF WAVE file as the audio output takes it: the sample format
// and the raw sample bytes, read from the file's "fmt " and "data" chunks.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace huntfield {

// How the samples are stored, little-endian: 8-bit unsigned, 16- or 32-bit
// signed integers, or 32-bit floats.
enum class SampleType { UInt8, Int16, Int32, Float32 };

// The format of a sound: interleaved frames of Channels samples, Rate a second.
struct SampleFormat {
    SampleType Type;
    int Channels;
    int Rate;

    qsizetype BytesPerFrame() const;
    bool operator==(const SampleFormat &) const = default;
};

struct WavFile {
    SampleFormat Format;
    QByteArray Samples;  // whole frames only

    // No cue is near this size (the game's own are 3 to 42 kB); a larger file is
    // refused unread, so a stray file cannot hold the game up or fill its memory.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int MaxChannels = 8;

    // Uncompressed PCM with 8-bit unsigned, 16- or 32-bit signed or 32-bit float
    // samples, 1 to MaxChannels channels, plainly or in the extensible format.
    // Anything else, or bytes that are not such a file, gives nothing. A data
    // chunk cut short by the end of the file keeps the frames that are there.
    static std::optional<WavFile> Parse(const QByteArray &bytes);
    // The file at path, read as Parse reads it; nothing for a file that cannot be
    // read or holds more than MaxFileBytes.
    static std::optional<WavFile> Load(const QString &path);
};

}  // namespace huntfield
