#!/usr/bin/env python3
"""Judges the ThreadSanitizer reports of a test run.

usage: tsan_reports.py <libraries file> <folder of report files>

ThreadSanitizer's own suppressions drop a report when any frame of either
racing stack matches, and under Qt's event loop every stack of the window's
thread passes through Qt: naming Qt there would hide a race in our own code.
So the run writes its reports to files and this check keeps the rule itself.
A data race is passed over only when each of its racing accesses was made in
a library named in the libraries file (a line "race:<part of its file name>"),
judged by the access's first frame past ThreadSanitizer's own interceptors
(an access whose stack it no longer kept is not judged, but at least one
must be); every other report, and a race with any access made in our code or
in a library not named, fails the run and is printed whole. Exits 1 on any.
"""
import collections
import os
import re
import sys

ACCESS = re.compile(r"^  (Previous )?(atomic )?(read|write)\b.* by (main thread|thread T\d+)", re.I)
FRAME = re.compile(r"^\s+#\d+ .*\((\S+?)\+0x[0-9a-f]+\)$")


def libraries(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                kind, _, name = line.partition(":")
                if kind != "race" or not name:
                    sys.exit(f"{path}: not a 'race:<library>' line: {line}")
                names.append(name)
    return names


def reports(path):
    """The reports in one log file, each as its lines."""
    current = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("WARNING: ThreadSanitizer:"):
                current = [line]
            elif current is not None:
                current.append(line)
                if line.startswith("SUMMARY: ThreadSanitizer:"):
                    yield current
                    current = None
    if current is not None:
        yield current


def access_modules(report):
    """For each racing access, the file name of the module that made it, or
    None where its stack was not kept."""
    modules = []
    inside = False
    for line in report[1:]:
        if ACCESS.match(line):
            modules.append(None)
            inside = True
        elif inside and (m := FRAME.match(line)):
            module = os.path.basename(m.group(1))
            if not module.startswith(("libtsan", "libclang_rt.tsan")):
                modules[-1] = module
                inside = False
        elif not line.startswith("    "):
            inside = False
    return modules


def library_of(report, names):
    """The named library that made every racing access of a data race, or None."""
    if not report[0].startswith("WARNING: ThreadSanitizer: data race"):
        return None
    owners = set()
    for module in filter(None, access_modules(report)):
        owner = next((n for n in names if n in module), None)
        if owner is None:
            return None
        owners.add(owner)
    return "+".join(sorted(owners)) or None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    names = libraries(sys.argv[1])
    passed = collections.Counter()
    failed = 0
    folder = sys.argv[2]
    for path in sorted(os.path.join(folder, f) for f in os.listdir(folder)):
        for report in reports(path):
            owner = library_of(report, names)
            if owner:
                passed[owner] += 1
            else:
                failed += 1
                print(f"ThreadSanitizer report in {os.path.basename(path)}:")
                print("\n".join(report))
    for owner, count in sorted(passed.items()):
        print(f"ThreadSanitizer: {count} race(s) within {owner} passed over")
    if failed:
        print(f"ThreadSanitizer: {failed} report(s) in our code or not passed over")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
