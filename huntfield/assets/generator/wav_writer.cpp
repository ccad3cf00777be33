#include "wav_writer.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace huntfield::assets {

namespace {

// RIFF fields are little-endian whatever the machine.
void Put(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const QString &path, const std::vector<double> &samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    QByteArray out;
    out.append("RIFF");
    Put(out, 36 + dataBytes, 4);
    out.append("WAVE");
    out.append("fmt ");
    Put(out, 16, 4);  // size of the format chunk
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per sample frame
    Put(out, 16, 2);        // bits per sample
    out.append("data");
    Put(out, dataBytes, 4);
    for (double s : samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFFu, 2);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

}  // namespace huntfield::assets
