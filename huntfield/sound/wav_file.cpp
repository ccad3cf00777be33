#include "wav_file.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace huntfield {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian reads at offset; the caller has checked that the bytes are there.
// Byte by byte: a copy of the whole word trips GCC's bounds check on the empty
// array's shared storage in the sanitized build.
std::uint32_t Byte(const QByteArray &bytes, qsizetype at)
{
    return static_cast<std::uint8_t>(bytes.at(at));
}

std::uint16_t U16(const QByteArray &bytes, qsizetype offset)
{
    return static_cast<std::uint16_t>(Byte(bytes, offset) | Byte(bytes, offset + 1) << 8);
}

std::uint32_t U32(const QByteArray &bytes, qsizetype offset)
{
    return Byte(bytes, offset) | Byte(bytes, offset + 1) << 8 | Byte(bytes, offset + 2) << 16
           | Byte(bytes, offset + 3) << 24;
}

std::optional<SampleType> SampleTypeOf(std::uint16_t tag, std::uint16_t bits)
{
    if (tag == FormatPcm && bits == 8)
        return SampleType::UInt8;
    if (tag == FormatPcm && bits == 16)
        return SampleType::Int16;
    if (tag == FormatPcm && bits == 32)
        return SampleType::Int32;
    if (tag == FormatFloat && bits == 32)
        return SampleType::Float32;
    return std::nullopt;
}

}  // namespace

qsizetype SampleFormat::BytesPerFrame() const
{
    return Channels * (Type == SampleType::UInt8 ? 1 : Type == SampleType::Int16 ? 2 : 4);
}

std::optional<WavFile> WavFile::Parse(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<SampleFormat> format;
    // Chunks follow one another, each padded to an even length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = U32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + size <= bytes.size()) {
            std::uint16_t tag = U16(bytes, body);
            const std::uint16_t channels = U16(bytes, body + 2);
            const std::uint32_t rate = U32(bytes, body + 4);
            const std::uint16_t bits = U16(bytes, body + 14);
            // The extensible format names the real one in its sub-format's first two bytes.
            if (tag == FormatExtensible && size >= 40)
                tag = U16(bytes, body + 24);
            const std::optional<SampleType> type = SampleTypeOf(tag, bits);
            if (!type || channels == 0 || channels > MaxChannels || rate == 0 || rate > 1'000'000)
                return std::nullopt;
            format = SampleFormat{*type, channels, static_cast<int>(rate)};
        } else if (id == "data" && format) {
            const qsizetype available = std::min(size, bytes.size() - body);
            const qsizetype frame = format->BytesPerFrame();
            WavFile wav{*format, bytes.mid(body, available - available % frame)};
            if (wav.Samples.isEmpty())
                return std::nullopt;
            return wav;
        }
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

std::optional<WavFile> WavFile::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return std::nullopt;
    // The size a file claims is not always what it holds (a device, a pipe, a
    // file still growing): never read more than the limit allows.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return std::nullopt;
    return Parse(bytes);
}

}  // namespace huntfield
