#!/usr/bin/env python3
"""Timing helper of bench/run: wall times with a monotonic clock.

  measure.py log   --runs N --label TEXT --file LOG [--grep TEXT]
                   [--baseline BINARY] -- TOOL-COMMAND...
      Runs the tool and `grep -c TEXT LOG` (TEXT defaults to 'Excited
      State') alternately, N times each, then once more under
      /usr/bin/time -v for the peak RSS; prints one Markdown table row.
      With --baseline, the same command with BINARY in place of the tool
      runs in each round too, and the row gives its times and ratios;
      dashes where the baseline fails on LOG (a revision that does not
      read that program's output).
  measure.py archive --runs N --label TEXT --unpacked BYTES
                   --reference 'COMMAND' [--baseline BINARY] -- TOOL-COMMAND...
      Runs the tool and the reference command (an unpacker writing to
      /dev/null, split at blanks) alternately, N times each, then the tool
      once more for its peak RSS; prints one row with the ratio tool /
      reference and the RSS against the unpacked size. --baseline as for
      mode log.
  measure.py cubes --runs N --label TEXT --files N -- TOOL-COMMAND...
      Runs the tool N times; prints one row and leaves the median in
      $MEASURE_OUT (a file) for the growth ratio.

Commands run without a shell; their output is read and dropped.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

MIB = 1024.0 * 1024.0


def wall_time(command, stdout=subprocess.PIPE):
    """Seconds one run takes; raises when the command fails."""
    # Output goes to a pipe, not /dev/null: GNU grep stops at the first
    # match when its output is /dev/null.
    start = time.perf_counter()
    done = subprocess.run(command, stdout=stdout,
                          stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 and not (command[0] == "grep" and done.returncode == 1):
        raise SystemExit("measure: %s exited with %d" % (" ".join(command),
                                                          done.returncode))
    return elapsed


def peak_rss_kib(command):
    """Maximum resident set size of one run, from /usr/bin/time -v."""
    done = subprocess.run(["/usr/bin/time", "-v"] + command,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    if done.returncode != 0 or not match:
        raise SystemExit("measure: /usr/bin/time -v %s failed" % " ".join(command))
    return int(match.group(1))


def median_ratio(numerators, denominators):
    return statistics.median([n / d for n, d in zip(numerators, denominators)])


def baseline_command(baseline, tool):
    """The tool's command with BINARY `baseline` in its place, or None when
    there is no baseline or it fails on this input (a revision that does
    not read this program's output)."""
    if not baseline:
        return None
    command = [baseline] + tool[1:]
    done = subprocess.run(command, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        print("measure: the baseline fails on this input (exit %d); its "
              "columns stay empty" % done.returncode, file=sys.stderr)
        return None
    return command


def row_cells(args, times, commands, reference, rss):
    """The row's cells after the label and the size: medians, ratios to
    `reference` and between tool and baseline, peak RSS. With --baseline,
    its cells are dashes where it did not run."""
    def median(name):
        return "%.3f" % statistics.median(times[name])

    def ratio(name, over):
        return "%.2f" % median_ratio(times[name], times[over])

    cells = [median("tool")]
    if not args.baseline:
        return cells + [median(reference), ratio("tool", reference),
                        "%.1f MiB" % (rss / MIB)]
    ran = "baseline" in commands
    cells += [median("baseline") if ran else "—", median(reference),
              ratio("tool", reference)]
    if not ran:
        return cells + ["—", "—", "%.1f MiB" % (rss / MIB), "—"]
    rss_baseline = peak_rss_kib(commands["baseline"]) * 1024.0
    return cells + [ratio("baseline", reference), ratio("tool", "baseline"),
                    "%.1f MiB" % (rss / MIB),
                    "%.1f MiB" % (rss_baseline / MIB)]


def measure_log(args, tool):
    grep = ["grep", "-c", args.grep, args.file]
    commands = {"tool": tool, "grep": grep}
    baseline = baseline_command(args.baseline, tool)
    if baseline:
        commands["baseline"] = baseline
    times = {name: [] for name in commands}
    for _ in range(args.runs):
        for name, command in commands.items():
            times[name].append(wall_time(command))
    rss = peak_rss_kib(tool) * 1024.0
    size = os.path.getsize(args.file)
    cells = [args.label, "%.1f MiB" % (size / MIB)]
    cells += row_cells(args, times, commands, "grep", rss)
    cells.append("%.2f" % (rss / size))
    print("| " + " | ".join(cells) + " |")


def measure_archive(args, tool):
    commands = {"tool": tool, "reference": args.reference.split()}
    baseline = baseline_command(args.baseline, tool)
    if baseline:
        commands["baseline"] = baseline
    times = {name: [] for name in commands}
    for _ in range(args.runs):
        for name, command in commands.items():
            stdout = subprocess.DEVNULL if name == "reference" else subprocess.PIPE
            times[name].append(wall_time(command, stdout=stdout))
    rss = peak_rss_kib(tool) * 1024.0
    cells = [args.label, "%.1f MiB" % (args.unpacked / MIB)]
    cells += row_cells(args, times, commands, "reference", rss)
    cells.append("%.3f" % (rss / args.unpacked))
    print("| " + " | ".join(cells) + " |")


def measure_cubes(args, tool):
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
    parser.add_argument("--baseline", help="a second tool binary to time "
                        "alongside (modes log and archive)")
    parser.add_argument("--reference", help="the unpacker to compare with "
                        "(mode archive)")
    parser.add_argument("--unpacked", type=int, default=1,
                        help="the size of the unpacked log (mode archive)")
    parser.add_argument("--files", type=int, default=0,
                        help="number of cube files (mode cubes)")
    argv = sys.argv[1:]
    if "--" not in argv:
        parser.error("the tool command is missing: put it after --")
    split = argv.index("--")
    args = parser.parse_args(argv[:split])
    tool = argv[split + 1:]
    if not tool:
        parser.error("the tool command is missing")
    if args.mode == "log":
        measure_log(args, tool)
    elif args.mode == "archive":
        measure_archive(args, tool)
    else:
        measure_cubes(args, tool)
    return 0


if __name__ == "__main__":
    sys.exit(main())
