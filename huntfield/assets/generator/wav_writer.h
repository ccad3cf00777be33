// Writes sound files in the simplest form every sound service plays: RIFF WAVE,
// uncompressed 16-bit PCM, one channel.
#pragma once

#include <QString>

#include <vector>

namespace huntfield::assets {

// Writes `samples` (nominally -1..1; values beyond are clipped) at `sampleRate`
// Hz to `path`, replacing the file. Returns false when the file cannot be written.
bool WriteWav(const QString &path, const std::vector<double> &samples, int sampleRate);

}  // namespace huntfield::assets
