#!/usr/bin/env python3
"""Checks a recording of the game's sound cues against the cues it asked for.

    real_sound_check.py --sink-format WAV_DIR
        Prints "RATE CHANNELS", shared by every cue file in WAV_DIR: the sink is
        made with them, so the server passes the cues' samples on unchanged.
    real_sound_check.py WAV_DIR CUE_LOG RECORDING
        CUE_LOG holds lines "cue NAME MS" (MS on the game's clock), RECORDING the
        sink's monitor as raw signed 16-bit little-endian samples.

A stream of zeros keeps the sink playing the whole time, so the recording is a
timeline: silence is zeros, and every stretch of a cue that the server played is
there sample for sample. The recording is cut into runs that match a cue file;
any other sound fails. Then, in the order the game asked for them:
  - each cue is heard from its start; one cut off at once (the next cue asked
    for within AT_ONCE_MS) may be missing altogether;
  - a cue that the next one does not cut is heard to its end;
  - every cue is heard about as long after it was asked for as the others
    (within JITTER_MS of the typical delay);
  - a cue that the next one cuts stops when the next one was asked for (within
    CUT_MS, on the recording's timeline by the typical delay), and before the
    next heard cue starts.
"""

import array
import statistics
import sys
import wave
from pathlib import Path

AT_ONCE_MS = 50      # a cue asked for this soon after another cuts it at once
MARGIN_MS = 100      # a cue this much shorter than the time to the next one plays whole
WHOLE_SLACK_MS = 5   # what a whole cue may miss at its start or end
CUT_MS = 150         # how far a cut cue may stop from when the next one was asked for
JITTER_MS = 500      # how much a cue's delay may differ from the typical delay
KEY = 16             # samples in the windows that find a cue in the recording


def load_cues(wav_dir):
    cues, formats = {}, set()
    for path in sorted(Path(wav_dir).glob("*.wav")):
        with wave.open(str(path)) as w:
            if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
                sys.exit(f"{path.name}: not 16-bit PCM, which this check reads")
            formats.add((w.getframerate(), w.getnchannels()))
            samples = array.array("h")
            samples.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            samples.byteswap()
        cues[path.stem] = samples
    if not cues:
        sys.exit(f"no cue files in {wav_dir}")
    if len(formats) != 1:
        sys.exit(f"cue files differ in rate or channels: {sorted(formats)}")
    return cues, formats.pop()


class Heard:
    """A run of the recording that matches cue `name` from sample `first` on."""

    def __init__(self, name, begin, first, length):
        self.name, self.begin, self.first, self.length = name, begin, first, length

    @property
    def end(self):
        return self.begin + self.length


def find_cues(cues, rec):
    """Cuts the recording into Heard runs; returns them and any other sound."""
    index = {}
    for name, samples in cues.items():
        for at in range(len(samples) - KEY + 1):
            key = tuple(samples[at:at + KEY])
            if any(key):
                index.setdefault(key, []).append((name, at))
    runs, stray = [], []
    p, floor, n = 0, 0, len(rec)
    while p < n:
        if rec[p] == 0:
            p += 1
            continue
        best = None
        for name, at in index.get(tuple(rec[p:p + KEY]), ()):
            cue = cues[name]
            back = 0
            while at - back > 0 and p - back > floor and rec[p - back - 1] == cue[at - back - 1]:
                back += 1
            fwd = 0
            while at + fwd < len(cue) and p + fwd < n and rec[p + fwd] == cue[at + fwd]:
                fwd += 1
            if best is None or back + fwd > best.length:
                best = Heard(name, p - back, at - back, back + fwd)
        if best is None:
            q = p
            while q < n and any(rec[q:q + KEY]):
                q += 1
            stray.append((p, q))
            p = q
        else:
            runs.append(best)
            p = floor = best.end
    return runs, stray


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sink-format":
        _, (rate, channels) = load_cues(sys.argv[2])
        print(rate, channels)
        return 0
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    cues, (rate, channels) = load_cues(sys.argv[1])
    per_ms = rate * channels / 1000.0

    def ms(samples):
        return samples / per_ms

    asked = []
    for line in Path(sys.argv[2]).read_text().splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == "cue":
            if words[1] not in cues:
                sys.exit(f"the game asked for {words[1]}, which has no file")
            asked.append((words[1], float(words[2])))
    if not asked:
        sys.exit("the game asked for no cue")
    data = Path(sys.argv[3]).read_bytes()
    rec = array.array("h")
    rec.frombytes(data[: len(data) - len(data) % (2 * channels)])  # whole frames
    if sys.byteorder == "big":
        rec.byteswap()

    runs, stray = find_cues(cues, rec)
    faults = [f"sound that is no cue at {ms(a):.1f} ms, {ms(b - a):.1f} ms long" for a, b in stray]

    # Pair the runs with the cues asked for, in order: first plainly, for the
    # typical delay from asking to hearing; then each with the next run of its
    # cue heard about that long after it was asked for.
    def delay(run, t):
        return ms(run.begin - run.first) - t

    def pair(fits):
        heard, lost, r = [None] * len(asked), [], 0
        for i, (name, t) in enumerate(asked):
            j = next((j for j in range(r, len(runs)) if fits(runs[j], name, t)), None)
            if j is None:
                continue
            lost += runs[r:j]
            heard[i], r = runs[j], j + 1
        return heard, lost + runs[r:]

    plain, _ = pair(lambda run, name, t: run.name == name)
    delays = [delay(h, t) for h, (_, t) in zip(plain, asked) if h is not None]
    typical = statistics.median(delays) if delays else 0.0
    heard, extra = pair(lambda run, name, t: run.name == name and abs(delay(run, t) - typical) <= JITTER_MS)
    for i, (name, t) in enumerate(asked):
        at_once = i + 1 < len(asked) and asked[i + 1][1] - t <= AT_ONCE_MS
        if heard[i] is None and not at_once:
            faults.append(f"cue {i + 1} ({name}, asked at {t:.1f} ms) was not heard"
                          f" within {JITTER_MS} ms of the typical delay")
    for run in extra:
        faults.append(f"{run.name} heard at {ms(run.begin):.1f} ms "
                      f"({ms(run.first):.1f}..{ms(run.first + run.length):.1f} ms of it), not asked for then")

    print(f"{'cue':>3} {'name':9} {'asked':>8} {'heard at':>9} {'delay':>7} {'heard part':>17} {'of':>6}")
    for i, ((name, t), h) in enumerate(zip(asked, heard)):
        whole = ms(len(cues[name]))
        row = f"{i + 1:3} {name:9} {t:8.1f}"
        if h is None:
            print(row + "   (not heard)")
            continue
        start, first, last = ms(h.begin), ms(h.first), ms(h.first + h.length)
        print(row + f" {start:9.1f} {delay(h, t) - typical:+7.1f} {first:8.1f}..{last:7.1f} {whole:6.1f}")

        if first > WHOLE_SLACK_MS:
            faults.append(f"cue {i + 1} ({name}) heard only from {first:.1f} ms of its {whole:.1f} ms")
        to_next = asked[i + 1][1] - t if i + 1 < len(asked) else float("inf")
        next_heard = next((n for n in heard[i + 1:] if n is not None), None)
        next_asked = t + to_next + typical  # on the recording's timeline
        cut_in_time = (abs(ms(h.end) - next_asked) <= CUT_MS
                       and (next_heard is None or h.end <= next_heard.begin))
        if to_next >= whole + MARGIN_MS:
            if last < whole - WHOLE_SLACK_MS:
                faults.append(f"cue {i + 1} ({name}) heard only to {last:.1f} ms of its {whole:.1f} ms")
        elif to_next <= whole - MARGIN_MS:
            if not cut_in_time:
                faults.append(f"cue {i + 1} ({name}), cut by the next, stops at {ms(h.end):.1f} ms; "
                              f"the next was asked for at {next_asked:.1f} ms on the recording")
        elif last < whole - WHOLE_SLACK_MS and not cut_in_time:
            faults.append(f"cue {i + 1} ({name}) neither whole nor cut when the next was asked for")

    print(f"recording {ms(len(rec)):.0f} ms; {len(runs)} cue runs; typical delay {typical:.1f} ms")
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
