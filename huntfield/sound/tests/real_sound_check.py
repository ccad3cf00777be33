#!/usr/bin/env python3
"""Checks a recording of the sound server against the clicks that asked for cues.

    real_sound_check.py WAV_DIR ACTION_LOG RECORDING RATE CHANNELS [--first-on-time]

ACTION_LOG holds lines "<kind> <ms>" from real_sound_play.py: "start" asks for
"newgame", "open" for "click2" or, for a treasure, "buljk" at once after it.
RECORDING is the sink's monitor as raw signed 16-bit little-endian samples at
RATE and CHANNELS, the sink's own format: the server resampled the cues to it.

The recording is cut into runs, each a stretch of one cue from its start. A run
is found by the shape of its cue's first milliseconds and lasts while the
recording follows that cue; any sound outside the runs fails. The runs are
paired with the clicks by the gaps between them, since the clocks of the player
and of the recording differ and may drift. Then every click must be heard, each
cue from its start, and each cue to its end or until shortly before the next
one starts. A "click2" cut at once by its "buljk" may be heard for a moment or
not at all.

It prints, per pace, the clicks heard and how far the gaps between the cues
strayed from the gaps between their clicks: figures, not bounds.

With --first-on-time the first cue must come no later after its click than the
others after theirs, within what a gap may stray (PAIR_MS): its lag behind its
click, less the median lag of the others, is printed and checked. Both clocks
count from the first click, so the lags are compared, never taken alone.
"""

import sys
import wave
from pathlib import Path

import numpy as np

ONSET_MS = 15       # the start of a cue that finds it in the recording
MATCH = 0.9         # how closely a stretch must follow the cue's start to be it
BLOCK_MS = 5        # the recording is followed in blocks of this length
FOLLOW = 0.25       # residual energy, relative to the cue's, that still follows it
SILENT = 1e-4       # a block quieter than this (relative to full scale) is silence
SLACK_MS = 12       # what a whole cue may miss at its end
CUT_GAP_MS = 80     # how long before the next cue's start a cut cue may stop
EDGE_MS = 6         # sound this close to a cue's start or end counts as the cue's
AT_ONCE_MS = 60     # a "click2" heard no longer than this was cut at once
PAIR_MS = 150       # how far the gap between two cues may stray from their clicks'
DRIFT = 0.05        # and further, as a share of that gap, as the clocks drift
PACES_MS = (300, 900, 1300, 2500, 6000)  # the player's paces, for the figures


def resample(x, rate_from, rate_to):
    """Band-limited resampling through the spectrum."""
    n = int(round(len(x) * rate_to / rate_from))
    spectrum = np.fft.rfft(x)
    out = np.zeros(n // 2 + 1, dtype=complex)
    k = min(len(spectrum), len(out))
    out[:k] = spectrum[:k]
    return np.fft.irfft(out, n) * (n / len(x))


def load_cues(wav_dir, rate):
    cues = {}
    for path in sorted(Path(wav_dir).glob("*.wav")):
        with wave.open(str(path)) as w:
            if w.getsampwidth() != 2:
                sys.exit(f"{path.name}: not 16-bit PCM, which this check reads")
            samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float)
            samples = samples.reshape(-1, w.getnchannels()).mean(axis=1) / 32768.0
            cues[path.stem] = resample(samples, w.getframerate(), rate)
    if not cues:
        sys.exit(f"no cue files in {wav_dir}")
    return cues


def correlate(signal, template):
    """Normalized cross-correlation of template at every offset of signal."""
    n, m = len(signal), len(template)
    size = 1 << int(np.ceil(np.log2(n + m)))
    dot = np.fft.irfft(np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size)), size)[:n - m + 1]
    energy = np.concatenate(([0.0], np.cumsum(signal * signal)))
    window = energy[m:] - energy[:-m]
    return dot / np.sqrt(np.maximum(window, 1e-12) * np.dot(template, template))


class Run:
    def __init__(self, name, begin, length):
        self.name, self.begin, self.length = name, begin, length

    @property
    def end(self):
        return self.begin + self.length


def follow(rec, cue, begin, block):
    """How many samples of cue the recording follows from begin on."""
    done = 0
    while done < len(cue) and begin + done < len(rec):
        k = min(block, len(cue) - done, len(rec) - begin - done)
        want = cue[done:done + k]
        got = rec[begin + done:begin + done + k]
        power = np.dot(want, want)
        residual = np.dot(got - want, got - want)
        if power < SILENT * SILENT * k:
            if np.dot(got, got) > 4 * SILENT * SILENT * k:
                break
        elif residual > FOLLOW * power:
            break
        done += k
    return done


def find_runs(rec, cues, rate):
    onset = int(rate * ONSET_MS / 1000)
    block = int(rate * BLOCK_MS / 1000)
    loud = np.abs(rec) > SILENT
    candidates = []
    for name, cue in cues.items():
        first = int(np.argmax(np.abs(cue) > SILENT))  # the cue's own leading silence
        score = correlate(rec, cue[first:first + onset])
        for at in np.flatnonzero(score > MATCH):
            candidates.append((at - first, name, score[at]))
    # The best match at each place, then the runs in time order without overlaps.
    candidates.sort(key=lambda c: -c[2])
    runs, taken = [], np.zeros(len(rec), dtype=bool)
    for begin, name, _ in candidates:
        if begin < 0 or taken[begin:begin + onset].any():
            continue
        length = follow(rec, cues[name], begin, block)
        if length < onset:
            continue
        runs.append(Run(name, begin, length))
        taken[begin:begin + length] = True
    # A "click2" cut at once by the "buljk" after it may be heard for less than
    # the onset that finds a cue: sound just before a "buljk" is such a "click2"
    # when it is that cue's own start, however short.
    if "click2" in cues:
        click2 = cues["click2"]
        first = int(np.argmax(np.abs(click2) > SILENT))
        edge = int(rate * EDGE_MS / 1000)
        for run in [r for r in runs if r.name == "buljk"]:
            lo = max(0, run.begin - int(rate * AT_ONCE_MS / 1000))
            sound = np.flatnonzero(loud[lo:run.begin] & ~taken[lo:run.begin])
            if len(sound) == 0:
                continue
            begin, end = lo + sound[0], lo + sound[-1] + 1
            start = max(0, begin - edge)
            score = correlate(rec[start:end + edge], click2[first:first + end - begin])
            at = int(np.argmax(score))
            if score[at] > MATCH:
                begin = start + at - first
                runs.append(Run("click2", begin, end - begin))
                taken[begin:end] = True
    runs.sort(key=lambda r: r.begin)
    # Where one cue gives way to the next, the server's resampler rings for a
    # moment; followed in blocks, a run also ends up to a block short.
    explained = taken.copy()
    edge = int(rate * EDGE_MS / 1000)
    for run in runs:
        explained[max(0, run.begin - edge):run.end + edge] = True
    stray = loud & ~explained
    return runs, stray


def main():
    args = [a for a in sys.argv[1:] if a != "--first-on-time"]
    first_on_time = len(args) < len(sys.argv) - 1
    if len(args) != 5:
        sys.exit(__doc__)
    rate, channels = int(args[3]), int(args[4])
    cues = load_cues(args[0], rate)
    data = Path(args[2]).read_bytes()
    frame = 2 * channels
    rec = np.frombuffer(data[:len(data) // frame * frame], dtype="<i2").astype(float)
    rec = rec.reshape(-1, channels).mean(axis=1) / 32768.0
    actions = []  # (kind, ms on the player's clock)
    for line in Path(args[1]).read_text().splitlines():
        kind, at = line.split()
        actions.append((kind, float(at)))

    def ms(samples):
        return samples * 1000.0 / rate

    runs, stray = find_runs(rec, cues, rate)
    faults = []
    if stray.any():
        where = np.flatnonzero(stray)
        faults.append(f"{ms(len(where)):.1f} ms of sound that is no cue's, first at {ms(where[0]):.1f} ms")

    # One heard cue per click: a click2 cut at once by the buljk after it is
    # part of the same click.
    heard = []
    for run in runs:
        if (heard and heard[-1].name == "click2" and run.name == "buljk"
                and ms(run.begin - heard[-1].begin) <= AT_ONCE_MS):
            heard[-1] = run
        else:
            heard.append(run)

    # The player's clock and the recording's differ by an unknown offset, and
    # may drift apart or skip where a server reconfigures its graph. So the
    # clicks are paired with the cues by their gaps: the longest chain of pairs,
    # each cue one a click of its kind asks for, in which the gap from one
    # pair's cue to the next differs from the gap between their clicks by no
    # more than PAIR_MS and DRIFT of that gap; of equally long chains, the one
    # whose gaps differ least.
    expected = {"start": {"newgame"}, "open": {"click2", "buljk"}}
    fits = [[h.name in expected[kind] for h in heard] for kind, _ in actions]
    best = {}  # (click, cue) -> (pairs in the chain ending there, -summed gap errors, previous pair)
    for i, (_, t) in enumerate(actions):
        for j, h in enumerate(heard):
            if not fits[i][j]:
                continue
            best[i, j] = (1, 0.0, None)
            for (pi, pj), (count, error, _) in list(best.items()):
                if pi >= i or pj >= j:
                    continue
                gap = t - actions[pi][1]
                off = abs(ms(h.begin - heard[pj].begin) - gap)
                if off <= PAIR_MS + DRIFT * gap and (count + 1, error - off) > best[i, j][:2]:
                    best[i, j] = (count + 1, error - off, (pi, pj))
    pairs = [None] * len(actions)
    end = max(best, key=lambda k: best[k][:2]) if best else None
    while end is not None:
        pairs[end[0]] = heard[end[1]]
        end = best[end][2]
    for extra in heard:
        if all(extra is not p for p in pairs):
            faults.append(f"{extra.name} heard at {ms(extra.begin):.1f} ms, after no click")

    # How much the time from one cue to the next differs from the time between
    # their clicks.
    def gap_error(i):
        if i == 0 or pairs[i] is None or pairs[i - 1] is None:
            return None
        return ms(pairs[i].begin - pairs[i - 1].begin) - (actions[i][1] - actions[i - 1][1])

    print(f"{'#':>3} {'click':5} {'at ms':>9} {'cue':8} {'gap':>7} {'heard ms':>9} {'of':>6}")
    for i, ((kind, t), h) in enumerate(zip(actions, pairs)):
        row = f"{i + 1:3} {kind:5} {t - actions[0][1]:9.1f}"
        if h is None:
            print(row + "  (not heard)")
            faults.append(f"click {i + 1} ({kind} at {t - actions[0][1]:.1f} ms) was not heard")
            continue
        whole = ms(len(cues[h.name]))
        error = gap_error(i)
        shown = f"{error:+7.1f}" if error is not None else f"{'':7}"
        print(row + f" {h.name:8} {shown} {ms(h.length):9.1f} {whole:6.1f}")
        if h.name not in expected[kind]:
            faults.append(f"click {i + 1} ({kind}) gave {h.name}")
        later = [n for n in runs if n.begin > h.begin]
        cut_at = later[0].begin if later else None
        if ms(h.length) < whole - SLACK_MS and (cut_at is None or ms(cut_at - h.end) > CUT_GAP_MS):
            faults.append(f"click {i + 1}: {h.name} heard for {ms(h.length):.1f} of its {whole:.1f} ms"
                          " and not cut by the next cue")

    # Figures per pace: clicks heard, and how far the gaps between cues strayed
    # from the gaps between their clicks.
    gaps = [b[1] - a[1] for a, b in zip(actions, actions[1:])]
    paces = {}
    for i, (_, t) in enumerate(actions):
        gap = gaps[i - 1] if i else gaps[0]
        pace = min(PACES_MS, key=lambda p: abs(p - gap))
        paces.setdefault(pace, []).append(i)
    for pace, members in sorted(paces.items()):
        got = [pairs[i] for i in members if pairs[i] is not None]
        errors = [e for e in map(gap_error, members) if e is not None]
        spread = f"{min(errors):+.1f}..{max(errors):+.1f} ms" if errors else "-"
        print(f"pace {pace / 1000:.1f} s: heard {len(got)} of {len(members)}; gap to the last cue off by {spread}")

    if first_on_time:
        # The lag of each paired cue behind its click, on the two clocks; the
        # first heard cue's against the others'.
        lags = [ms(pairs[i].begin) - actions[i][1] for i in range(1, len(actions)) if pairs[i] is not None]
        if not heard or not lags:
            faults.append("too few cues heard to time the first one")
        else:
            usual = float(np.median(lags))
            first = ms(heard[0].begin) - actions[0][1] - usual
            print(f"first cue: {first:+.1f} ms later than the others"
                  f" (theirs {min(lags) - usual:+.1f}..{max(lags) - usual:+.1f} ms about their median)")
            if first > PAIR_MS:
                faults.append(f"the first cue came {first:.1f} ms later after its click than the others")

    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
