#!/usr/bin/env python3
"""Timing helper of bench/run: wall times with a monotonic clock.

  measure.py log   --runs N --label TEXT --file LOG [--grep TEXT] [OPTIONS]
                   -- TOOL-COMMAND...
      Runs the tool and `grep -c TEXT LOG` (TEXT defaults to 'Excited
      State') alternately, N times each, then the tool once more under
      /usr/bin/time -v for its peak RSS; prints one Markdown table row with
      the medians, the median of the pairwise ratios tool/grep and the RSS
      against the log's size.
  measure.py archive --runs N --label TEXT --unpacked BYTES
                   --reference 'COMMAND' [OPTIONS] -- TOOL-COMMAND...
      The same against the reference command (an unpacker writing to
      /dev/null, split at blanks), with the RSS against the unpacked size.
      With --parallel 'COMMAND', a parallel unpacker is timed in the same
      rounds too, and the row gives the tool's ratios to both unpackers.
  measure.py cubes --runs N --label TEXT --files N -- TOOL-COMMAND...
      Runs the tool N times; prints one row and leaves the median in
      $MEASURE_OUT (a file) for the growth ratio.

OPTIONS of modes log and archive:
  --expected JSON       before timing, the tool runs once and the notes of
                        the file it writes (the value of its -o) are
                        compared with JSON (check_output.py).  Notes that
                        differ end the run with exit 1, nothing timed; a
                        tool that fails is not timed and its row says so
                        ("fails: exit 1") in its cells.
  --check-only          that check alone: exit 0 when the notes match or
                        the tool fails (said on standard error), 1 when
                        they differ.
  --stdin               mode log: the tool and grep read LOG through a pipe
                        from `cat LOG` (the tool command names /dev/stdin);
                        the peak RSS is the tool's, not cat's.
  --address-space KIB   the tool runs under this address-space limit in KiB
                        (`ulimit -v KIB`), set by `prlimit --as` in the
                        process that becomes the tool: grep and cat run
                        without it, and /usr/bin/time measures the limited
                        tool.
  --cpus LIST           every command timed runs under `taskset -c LIST`
                        (the CPUs it may use).
  --baseline BINARY     the same command with BINARY in place of the tool
                        runs in each round too (fed and limited as the
                        tool), and the row gives its times and ratios;
                        dashes where the baseline fails or writes other
                        notes (a revision that does not read this log).

Commands run without a shell; their output is read and dropped.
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
from check_output import compare  # noqa: E402

MIB = 1024.0 * 1024.0
DASH = "—"


def run(command, feed=None, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL):
    """Runs `command`, its standard input a pipe from `cat feed` when `feed`
    is given, as `cat FEED | COMMAND` would; returns the exit status and
    the standard error (when `stderr` is PIPE)."""
    cat = None
    if feed:
        cat = subprocess.Popen(["cat", feed], stdout=subprocess.PIPE)
    process = subprocess.Popen(command, stdin=cat.stdout if cat else None,
                               stdout=stdout, stderr=stderr)
    if cat:
        cat.stdout.close()  # the command's end of the pipe is its own
    _, err = process.communicate()
    if cat:
        cat.wait()
    return process.returncode, err


def wall_time(command, feed=None, stdout=subprocess.PIPE):
    """Seconds one run takes; raises when the command fails."""
    # Output goes to a pipe, not /dev/null: GNU grep stops at the first
    # match when its output is /dev/null.
    start = time.perf_counter()
    status, _ = run(command, feed, stdout)
    elapsed = time.perf_counter() - start
    if status != 0 and not (command[0] == "grep" and status == 1):
        raise SystemExit("measure: %s exited with %d" % (" ".join(command), status))
    return elapsed


def peak_rss_kib(command, feed=None):
    """Maximum resident set size of one run, from /usr/bin/time -v (of the
    command alone: cat feeds /usr/bin/time, whose child is the command)."""
    status, err = run(["/usr/bin/time", "-v"] + command, feed, stderr=subprocess.PIPE)
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err.decode())
    if status != 0 or not match:
        raise SystemExit("measure: /usr/bin/time -v %s failed" % " ".join(command))
    return int(match.group(1))


def median_ratio(numerators, denominators):
    return statistics.median([n / d for n, d in zip(numerators, denominators)])


def failure(status):
    return "exit %d" % status if status > 0 else "signal %d" % -status


def output_path(command):
    """The file a tool command writes: the value of its last -o."""
    places = [i for i, word in enumerate(command[:-1]) if word == "-o"]
    if not places:
        raise SystemExit("measure: --expected needs a tool command with -o FILE")
    return command[places[-1] + 1]


def wrong_notes(command, expected_path):
    """The differences between the notes the command wrote and the
    expected ones (none when they match)."""
    with open(output_path(command), encoding="utf-8") as f:
        output = json.load(f)
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    return compare(output, expected)


def probe(args, name, command, feed):
    """Runs a tool command once; returns None when it succeeds with the
    expected notes (or --expected is not given), else what went wrong:
    "fails: exit N" or "wrong output"."""
    status, err = run(command, feed, stderr=subprocess.PIPE)
    if status != 0:
        lines = err.decode(errors="replace").strip().splitlines()[-2:]
        print("measure: %s: the %s fails (%s)%s" % (args.label, name, failure(status),
                                                   ": " + " / ".join(lines) if lines else ""),
              file=sys.stderr)
        return "fails: " + failure(status)
    if not args.expected:
        return None
    problems = wrong_notes(command, args.expected)
    for line in problems[:5]:
        print("check: " + line, file=sys.stderr)
    if problems:
        print("measure: %s: the %s's notes differ from %s in %d entries"
              % (args.label, name, os.path.basename(args.expected), len(problems)),
              file=sys.stderr)
        return "wrong output"
    return None


def limited(args, command):
    """The command under the address-space limit of --address-space."""
    if not args.address_space:
        return command
    return ["prlimit", "--as=%d" % (args.address_space * 1024), "--"] + command


def on_cpus(args, command):
    """The command on the CPUs of --cpus."""
    if not args.cpus:
        return command
    return ["taskset", "-c", args.cpus] + command


class Row:
    """The commands of one table row, how each is fed, and their times."""

    def __init__(self, args, tool, reference, reference_stdout):
        self.args = args
        self.feed = args.file if args.stdin else None
        self.tool = on_cpus(args, limited(args, tool))
        self.reference = on_cpus(args, reference)
        self.reference_stdout = reference_stdout
        self.parallel = on_cpus(args, args.parallel.split()) if args.parallel else None
        self.tool_status = probe(args, "tool", self.tool, self.feed)
        self.baseline = None
        if self.tool_status == "wrong output":
            raise SystemExit("measure: %s: wrong output; not timing it" % args.label)

    def check_baseline(self):
        if not self.args.baseline:
            return
        command = on_cpus(self.args,
                          limited(self.args, [self.args.baseline] + self.args.tool[1:]))
        if probe(self.args, "baseline", command, self.feed) is None:
            self.baseline = command
        else:
            print("measure: %s: the baseline's columns stay empty" % self.args.label,
                  file=sys.stderr)

    def commands(self):
        """(name, command, feed, stdout) of every command that is timed."""
        out = []
        if self.tool_status is None:
            out.append(("tool", self.tool, self.feed, subprocess.PIPE))
        out.append(("reference", self.reference, self.reference_feed(), self.reference_stdout))
        if self.parallel:
            out.append(("parallel", self.parallel, None, self.reference_stdout))
        if self.baseline:
            out.append(("baseline", self.baseline, self.feed, subprocess.PIPE))
        return out

    def reference_feed(self):
        return self.feed if self.args.mode == "log" else None

    def time(self):
        """Alternates the commands for --runs rounds; returns the times by
        name and the peak RSS (bytes) of the tool and the baseline."""
        commands = self.commands()
        times = {name: [] for name, _, _, _ in commands}
        for _ in range(self.args.runs):
            for name, command, feed, stdout in commands:
                times[name].append(wall_time(command, feed, stdout))
        rss = {}
        for name, command, feed, _ in commands:
            if name in ("tool", "baseline"):
                rss[name] = peak_rss_kib(command, feed) * 1024.0
        return times, rss

    def cells(self, size, rss_format):
        """The row's cells after the label and the size: medians, ratios to
        the reference and between tool and baseline, peak RSS."""
        times, rss = self.time()

        def median(name):
            return "%.3f" % statistics.median(times[name]) if name in times else DASH

        def ratio(name, over):
            if name not in times or over not in times:
                return DASH
            return "%.2f" % median_ratio(times[name], times[over])

        def mib(name):
            return "%.1f MiB" % (rss[name] / MIB) if name in rss else DASH

        tool = median("tool") if self.tool_status is None else self.tool_status
        if self.parallel:
            cells = [tool, median("reference"), median("parallel"), ratio("tool", "reference"),
                     ratio("tool", "parallel"), mib("tool")]
        elif not self.args.baseline:
            cells = [tool, median("reference"), ratio("tool", "reference"), mib("tool")]
        else:
            cells = [tool, median("baseline"), median("reference"), ratio("tool", "reference"),
                     ratio("baseline", "reference"), ratio("tool", "baseline"), mib("tool"),
                     mib("baseline")]
        cells.append(rss_format % (rss["tool"] / size) if "tool" in rss else DASH)
        return cells


def measure(args, reference, reference_stdout, size, rss_format):
    row = Row(args, args.tool, reference, reference_stdout)
    if args.check_only:
        if row.tool_status is None:
            print("check: %s: notes as expected" % args.label, file=sys.stderr)
        return
    row.check_baseline()
    cells = [args.label, "%.1f MiB" % (size / MIB)] + row.cells(size, rss_format)
    print("| " + " | ".join(cells) + " |", flush=True)


def measure_log(args):
    if args.stdin:
        grep = ["grep", "-c", args.grep]
    else:
        grep = ["grep", "-c", args.grep, args.file]
    measure(args, grep, subprocess.PIPE, os.path.getsize(args.file), "%.2f")


def measure_archive(args):
    measure(args, args.reference.split(), subprocess.DEVNULL, args.unpacked, "%.3f")


def measure_cubes(args):
    tool = args.tool
    times = [wall_time(tool) for _ in range(args.runs)]
    median = statistics.median(times)
    rss = peak_rss_kib(tool) * 1024.0
    print("| %s | %d | %.3f | %.3f | %.3f | %.1f MiB |"
          % (args.label, args.files, median, min(times), max(times), rss / MIB))
    if os.environ.get("MEASURE_OUT"):
        with open(os.environ["MEASURE_OUT"], "w") as f:
            f.write("%.9f\n" % median)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("mode", choices=("log", "archive", "cubes"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--label", required=True)
    parser.add_argument("--file", help="the log (mode log)")
    parser.add_argument("--grep", default="Excited State",
                        help="the text grep counts (mode log)")
    parser.add_argument("--stdin", action="store_true",
                        help="feed the log to the tool and grep through a pipe (mode log)")
    parser.add_argument("--address-space", type=int, metavar="KIB",
                        help="address-space limit of the tool in KiB")
    parser.add_argument("--expected", help="LOG.expected.json: check the notes first")
    parser.add_argument("--check-only", action="store_true",
                        help="check the tool's notes, time nothing")
    parser.add_argument("--baseline", help="a second tool binary to time "
                        "alongside (modes log and archive)")
    parser.add_argument("--reference", help="the unpacker to compare with "
                        "(mode archive)")
    parser.add_argument("--parallel", help="a parallel unpacker to compare with "
                        "too (mode archive)")
    parser.add_argument("--cpus", help="the CPUs the commands run on (taskset -c)")
    parser.add_argument("--unpacked", type=int, default=1,
                        help="the size of the unpacked log (mode archive)")
    parser.add_argument("--files", type=int, default=0,
                        help="number of cube files (mode cubes)")
    argv = sys.argv[1:]
    if "--" not in argv:
        parser.error("the tool command is missing: put it after --")
    split = argv.index("--")
    args = parser.parse_args(argv[:split])
    args.tool = argv[split + 1:]
    if not args.tool:
        parser.error("the tool command is missing")
    if args.mode == "log":
        if not args.file:
            parser.error("mode log needs --file")
        measure_log(args)
    elif args.mode == "archive":
        if args.stdin or not args.reference:
            parser.error("mode archive needs --reference and reads no pipe")
        if args.parallel and args.baseline:
            parser.error("--parallel rows have no baseline")
        measure_archive(args)
    else:
        measure_cubes(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
