#!/usr/bin/env python3
"""Rows of bench/run for logs with long tails and for a block that never
ends, packed with zstd.

  measure_tails.py reference --fixture LOG --save REF.json TOOL-OPTIONS
      Saves the notes nodara-config must write for LOG alone: those of
      LOG's .expected.json beside it where there is one, else those the
      tool writes for LOG.  Says on standard error whether the tool's own
      notes for LOG match the .expected.json.  Exit 1 when there are none.
  measure_tails.py tail --runs N --label TEXT --archive LOG.zst --info INFO
                   --reference REF.json --address-space KIB TOOL-OPTIONS
      One table row: the tool on LOG.zst alternating with `zstd -dc
      LOG.zst` to /dev/null, N rounds, and its peak RSS; the tool fed by
      `zstd -dc LOG.zst` through a pipe (-l /dev/stdin), its peak RSS; the
      same under the address-space limit of KIB KiB (prlimit --as on the
      tool alone).  With --plain FILE --grep TEXT, the log also unpacked
      into FILE (removed after): the tool on it, mapped, alternating with
      `grep -c TEXT FILE`.  Each run's notes are compared with REF.json
      first; a run that fails or writes other notes says so in its cell
      and is not timed.
  measure_tails.py unended --runs N --label TEXT --archive A.zst --info A
                   --archive B.zst --info B --reference REF.json TOOL-OPTIONS
      One row per archive, timed in the same rounds (the tool and `zstd
      -dc` of each), then the growth of the tool's time from the first to
      the last archive.  The tool may read the block (its notes: REF.json's
      orbitals and the states of INFO's "stateNotes") or stop with a
      message that names its memory bound; the row says which.

TOOL-OPTIONS: --tool BINARY --cubes DIR (the 24 cube files of
check_output.py) --output FILE (the tool's -o).  INFO is the JSON file
generate_log_tail.py writes beside the log.  --messages FILE appends the
messages of failing runs to FILE, one Markdown list item each.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the benchmark
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_output import ORBITAL_FILES, STATE_COUNT  # noqa: E402
from measure import DASH, MIB, median_ratio  # noqa: E402

# Targets of the long tails: peak RSS in MiB, time against `zstd -dc`.
TAIL_RSS_MIB = 80.0
TAIL_RATIO = 1.3
# Peak RSS allowed for a block that never ends: this many MiB plus a
# multiple of the block's size.
UNENDED_BASE_MIB = 64.0
UNENDED_FACTOR = 1.2
UNENDED_GROWTH = 5.0
# A size with its unit, as a message naming a memory bound gives it.
BOUND_TEXT = re.compile(r"\d+(\.\d+)?\s*(KiB|MiB|GiB|KB|MB|GB|kB|bytes|字节)")


class Outcome:
    """One run of the tool: its exit status (minus the signal that ended
    it), its last two lines on standard error, its peak RSS and how many
    entries' notes differ."""

    def __init__(self, status, message, rss_kib, differences):
        self.status = status
        self.message = message
        self.rss = rss_kib * 1024.0
        self.differences = differences

    def same_notes(self):
        return self.status == 0 and self.differences == 0

    def names_bound(self):
        return self.status > 0 and BOUND_TEXT.search(self.message) is not None

    def verdict(self):
        """"same notes", "other notes (N entries)" or "fails: exit N"."""
        if self.status != 0:
            return "fails: " + (("exit %d" % self.status) if self.status > 0
                                else "signal %d" % -self.status)
        if self.differences:
            return "other notes (%d entries)" % self.differences
        return "same notes"

    def mib(self):
        return "%.1f MiB" % (self.rss / MIB)


def feeding(feed):
    """The process of the feed command, its output a pipe (None without)."""
    if not feed:
        return None
    return subprocess.Popen(feed, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)


def run(command, feed=None, stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL):
    """Runs `command` fed by the output of the command `feed`, as `FEED |
    COMMAND`; returns its exit status and standard error (when PIPE)."""
    feeder = feeding(feed)
    process = subprocess.Popen(command,
                               stdin=feeder.stdout if feeder else subprocess.DEVNULL,
                               stdout=stdout, stderr=stderr)
    if feeder:
        feeder.stdout.close()  # the command's end of the pipe is its own
    _, err = process.communicate()
    if feeder:
        feeder.wait()
    return process.returncode, err


def timed(command, status=0, stdout=subprocess.PIPE):
    """Seconds one run takes, or None when it ends with another status
    than `status` (None: any)."""
    start = time.perf_counter()
    got, _ = run(command, stdout=stdout)
    elapsed = time.perf_counter() - start
    return elapsed if status is None or got == status else None


class Tool:
    """The tool's commands on one log and the notes they must give."""

    def __init__(self, args):
        self.binary = args.tool
        self.cubes = args.cubes
        self.output = args.output

    def command(self, log, address_space=None):
        command = [self.binary, "-d", self.cubes, "-l", log, "-o", self.output]
        if address_space:
            command = ["prlimit", "--as=%d" % (address_space * 1024), "--"] + command
        return command

    def notes(self):
        """The notes of the file the last run wrote, by entry."""
        with open(self.output, encoding="utf-8") as f:
            document = json.load(f)
        return {(v["fileName1"], v["fileName2"]): v["notes"]["notes"]
                for v in document["viewers"]}

    def probe(self, command, reference, feed=None):
        """Runs `command` once under /usr/bin/time -v; its Outcome."""
        if os.path.exists(self.output):
            os.remove(self.output)
        status, err = run(["/usr/bin/time", "-v"] + command, feed, stderr=subprocess.PIPE)
        own, _, report = err.decode(errors="replace").partition("\tCommand being timed:")
        lines = [line for line in own.strip().splitlines()
                 if not line.startswith("Command ")]
        rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", report)
        signal = re.search(r"Command terminated by signal (\d+)", own)
        if signal:
            status = -int(signal.group(1))
        differences = 0
        if status == 0:
            differences = differing(self.notes(), reference)
        return Outcome(status, " / ".join(lines[-2:]), int(rss.group(1)) if rss else 0,
                       differences)


def differing(found, reference):
    """How many entries of `reference` the notes found do not match."""
    return sum(1 for key, want in reference.items() if found.get(key) != want)


def expected_notes(expected):
    """The notes of the 24 cube files from an .expected.json of
    tests/data (stateNotes and orbitalNotes; empty where it has none)."""
    states = expected.get("stateNotes", {})
    orbitals = expected.get("orbitalNotes", {})
    notes = {}
    for k in range(1, STATE_COUNT + 1):
        key = ("mol_S%d_hole.cub" % k, "mol_S%d_ele.cub" % k)
        notes[key] = states.get("S%d" % k, "")
    for name, spec in ORBITAL_FILES:
        notes[(name, "")] = orbitals.get(spec, "")
    return notes


def save_notes(path, notes):
    with open(path, "w", encoding="utf-8") as f:
        json.dump([[a, b, text] for (a, b), text in sorted(notes.items())], f,
                  ensure_ascii=False, indent=1)
        f.write("\n")


def load_notes(path):
    with open(path, encoding="utf-8") as f:
        return {(a, b): text for a, b, text in json.load(f)}


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def note(text):
    print("measure: " + text, file=sys.stderr, flush=True)


def report_failure(args, what, outcome):
    """Says why a run did not give the notes, on standard error and in the
    messages file."""
    text = "%s, %s: %s%s" % (args.label, what, outcome.verdict(),
                             ": " + outcome.message if outcome.message else "")
    note(text)
    if args.messages:
        with open(args.messages, "a", encoding="utf-8") as f:
            f.write("- %s\n" % text)


def reference_notes(args):
    tool = Tool(args)
    base, _ = os.path.splitext(args.fixture)
    expected_path = base + ".expected.json"
    alone = tool.probe(tool.command(args.fixture), {})
    found = tool.notes() if alone.status == 0 else None
    name = os.path.basename(args.fixture)
    if os.path.exists(expected_path):
        notes = expected_notes(load_json(expected_path))
        if found is None:
            note("%s alone: the tool %s (%s)" % (name, alone.verdict(), alone.message))
        elif differing(found, notes):
            note("%s alone: the tool's notes differ from %s in %d entries"
                 % (name, os.path.basename(expected_path), differing(found, notes)))
        else:
            note("%s alone: the tool's notes match %s" % (name, os.path.basename(expected_path)))
    elif found is not None:
        notes = found
        note("%s alone: the tool's notes are the reference" % name)
    else:
        note("%s alone: the tool %s (%s); no reference" % (name, alone.verdict(), alone.message))
        return 1
    save_notes(args.save, notes)
    return 0


def mib_cell(outcome):
    return outcome.mib() if outcome.rss else DASH


def piped_cell(outcome):
    if outcome.same_notes():
        return outcome.mib()
    return "%s, %s" % (outcome.verdict(), mib_cell(outcome))


def tail_targets(packed, piped, limited, ratio, mapped):
    """What the row misses of its targets ("met" when nothing): the notes of
    every reading; the peak RSS and the time of the packed one."""
    missed = []
    if mapped is not None and not mapped.same_notes():
        missed.append("mapped: %s" % mapped.verdict())
    for what, outcome in (("packed", packed), ("piped", piped), ("piped under the limit",
                                                                 limited)):
        if not outcome.same_notes():
            missed.append("%s: %s" % (what, outcome.verdict()))
    for what, outcome in (("packed", packed), ("piped", piped)):
        if outcome.rss > TAIL_RSS_MIB * MIB:
            missed.append("%s RSS %s > %.0f MiB" % (what, outcome.mib(), TAIL_RSS_MIB))
    if ratio is not None and ratio > TAIL_RATIO:
        missed.append("tool/zstd -dc %.2f > %.1f" % (ratio, TAIL_RATIO))
    return "met" if not missed else "missed: " + "; ".join(missed)


def measure_mapped(args, tool, reference, unpacker):
    """The tool on the log unpacked into args.plain, alternating with grep
    -c: (its Outcome, its median time, grep's, the median ratio)."""
    with open(args.plain, "wb") as f:
        subprocess.run(unpacker, stdout=f, check=True)
    try:
        command = tool.command(args.plain)
        # Its count goes to a pipe: grep stops at the first line it finds
        # when its output is /dev/null.
        grep = ["grep", "-c", args.grep, args.plain]
        run(["cat", args.plain])
        outcome = tool.probe(command, reference)
        times = {"tool": [], "grep": []}
        for _ in range(args.runs):
            if outcome.same_notes():
                times["tool"].append(timed(command))
            times["grep"].append(timed(grep, status=None))
    finally:
        os.remove(args.plain)
    if None in times["tool"]:
        times["tool"] = []
    ratio = median_ratio(times["tool"], times["grep"]) if times["tool"] else None
    return outcome, times["tool"], times["grep"], ratio


def measure_tail(args):
    tool = Tool(args)
    reference = load_notes(args.reference) if args.reference else None
    archive, = args.archive
    info = load_json(args.info[0])
    unpacker = ["zstd", "-dc", archive]
    packed_command = tool.command(archive)
    outcomes = []
    if reference is not None:
        for what, command, feed in (
                ("packed", packed_command, None),
                ("piped", tool.command("/dev/stdin"), unpacker),
                ("piped under ulimit -v %d" % args.address_space,
                 tool.command("/dev/stdin", args.address_space), unpacker)):
            outcome = tool.probe(command, reference, feed)
            if not outcome.same_notes():
                report_failure(args, what, outcome)
            outcomes.append(outcome)
    times = {"tool": [], "zstd": []}
    timed_tool = bool(outcomes) and outcomes[0].same_notes()
    for _ in range(args.runs):
        if timed_tool:
            times["tool"].append(timed(packed_command))
        times["zstd"].append(timed(unpacker, stdout=subprocess.DEVNULL))
    if None in times["tool"]:
        note("%s: a timed run of the tool failed; its times are left out" % args.label)
        times["tool"] = []
    ratio = median_ratio(times["tool"], times["zstd"]) if times["tool"] else None
    mapped_cells = []
    mapped = None
    if args.plain and outcomes:
        outcome, tool_times, grep_times, mapped_ratio = measure_mapped(
            args, tool, reference, unpacker)
        if not outcome.same_notes():
            report_failure(args, "mapped", outcome)
        mapped = outcome
        mapped_cells = [median_cell(tool_times) if tool_times else outcome.verdict(),
                        median_cell(grep_times),
                        "%.2f" % mapped_ratio if mapped_ratio is not None else DASH]
    elif args.plain:
        mapped_cells = [DASH] * 3
    if not outcomes:
        cells = ["no reference"] + [DASH] * 5 + mapped_cells + [DASH]
    else:
        packed, piped, limited = outcomes
        cells = [median_cell(times["tool"]) if timed_tool else packed.verdict(),
                 median_cell(times["zstd"]), "%.2f" % ratio if ratio is not None else DASH,
                 mib_cell(packed), piped_cell(piped), limited.verdict()] + mapped_cells + [
                 tail_targets(packed, piped, limited, ratio, mapped)]
    print("| " + " | ".join([args.label, "%.1f MiB" % (info["bytes"] / MIB)] + cells) + " |",
          flush=True)
    return 0


def median_cell(values):
    return "%.3f" % statistics.median(values) if values else DASH


def unended_outcome(outcome):
    """The cell that says how a run on the block ended, and whether the
    check accepts it."""
    if outcome.same_notes():
        return "reads it, same notes", True
    if outcome.names_bound():
        return "stops at its memory bound: " + outcome.message.replace("|", "\\|"), True
    if outcome.status == 0:
        return outcome.verdict(), False
    return "%s: %s" % (outcome.verdict(), outcome.message.replace("|", "\\|")), False


def measure_unended(args):
    tool = Tool(args)
    base = load_notes(args.reference)
    rows = []
    for archive, info_path in zip(args.archive, args.info):
        info = load_json(info_path)
        reference = dict(base)
        reference.update({key: text for key, text in expected_notes(info).items()
                          if key[0].startswith("mol_S")})
        outcome = tool.probe(tool.command(archive), reference)
        cell, accepted = unended_outcome(outcome)
        if not accepted:
            report_failure(args, "%.0f MB block" % (info["tail_bytes"] / 1e6), outcome)
        rows.append((archive, info, outcome, cell, accepted))
    times = [{"tool": [], "zstd": []} for _ in rows]
    for _ in range(args.runs):
        for (archive, _, outcome, _, accepted), row_times in zip(rows, times):
            if accepted:
                row_times["tool"].append(timed(tool.command(archive), status=outcome.status))
            row_times["zstd"].append(timed(["zstd", "-dc", archive], stdout=subprocess.DEVNULL))
    for row_times in times:
        if None in row_times["tool"]:
            note("%s: a timed run ended otherwise than the check; its times are left out"
                 % args.label)
            row_times["tool"] = []
    for (archive, info, outcome, cell, _), row_times in zip(rows, times):
        block = info["tail_bytes"]
        bound = UNENDED_BASE_MIB * MIB + UNENDED_FACTOR * block
        ratio = (median_ratio(row_times["tool"], row_times["zstd"])
                 if row_times["tool"] else None)
        within = "within" if outcome.rss <= bound else "above"
        print("| " + " | ".join([
            "%s, %.0f MB" % (args.label, block / 1e6), "%.1f MiB" % (block / MIB),
            median_cell(row_times["tool"]), median_cell(row_times["zstd"]),
            "%.2f" % ratio if ratio is not None else DASH, mib_cell(outcome),
            "%s %.1f MiB" % (within, bound / MIB), cell]) + " |", flush=True)
    print()
    first, last = times[0]["tool"], times[-1]["tool"]
    sizes = (rows[0][1]["tail_bytes"] / 1e6, rows[-1][1]["tail_bytes"] / 1e6)
    if first and last:
        growth = median_ratio(last, first)
        print("Growth: tool %.0f MB / %.0f MB = %.2f (median of the pairs of one round;"
              " target at most %.0f, %.2f is linear): %s"
              % (sizes[1], sizes[0], growth, UNENDED_GROWTH, sizes[1] / sizes[0],
                 "met" if growth <= UNENDED_GROWTH else "missed"))
    else:
        print("Growth: — (the tool was not timed on both blocks)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("mode", choices=("reference", "tail", "unended"))
    parser.add_argument("--tool", required=True)
    parser.add_argument("--cubes", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--fixture", help="the output alone (mode reference)")
    parser.add_argument("--save", help="where the reference notes go (mode reference)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--label", default="")
    parser.add_argument("--archive", action="append", default=[])
    parser.add_argument("--info", action="append", default=[])
    parser.add_argument("--reference", help="the notes saved by mode reference")
    parser.add_argument("--address-space", type=int, default=400000, metavar="KIB")
    parser.add_argument("--messages", help="append the failures' messages here")
    parser.add_argument("--plain", help="where to unpack the log to time it mapped (mode tail)")
    parser.add_argument("--grep", help="the text grep -c counts in the unpacked log")
    args = parser.parse_args()
    if args.mode == "reference":
        if not args.fixture or not args.save:
            parser.error("mode reference needs --fixture and --save")
        return reference_notes(args)
    if not args.archive or len(args.archive) != len(args.info):
        parser.error("give an --info for every --archive")
    if args.mode == "tail":
        if len(args.archive) != 1:
            parser.error("mode tail takes one --archive")
        if bool(args.plain) != bool(args.grep):
            parser.error("--plain and --grep go together")
        return measure_tail(args)
    if not args.reference:
        parser.error("mode unended needs --reference")
    return measure_unended(args)


if __name__ == "__main__":
    sys.exit(main())
