#!/usr/bin/env python3
"""Reads the ORCA fixtures back and checks their .expected.json files.

Every tests/data/orca/NAME.out is read line by line with the regular
expressions below, following the rules of the tool's ORCA reader: the
banner in the first 100 lines, TD calculations from their titles, the
excited-state headers of the last calculation, STATE lines and the
contribution lines under them up to the spectra header, the oscillator
strengths of the first electric-dipole absorption table after it, and the
last ORBITAL ENERGIES list.  The notes found must equal NAME.expected.json.
It also checks the shape of the files (line ends, sizes, consistent units,
the banner text) and that README.md has a section for each of them.

  check_orca_fixtures.py               check every fixture (exit 0 when all pass)
  check_orca_fixtures.py --bench LOG   check LOG.expected.json written by
                                       bench/generate_orca_opt_log.py

This script does not share code with make_orca_fixtures.py.
"""

import argparse
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORCA_DIR = os.path.join(HERE, "orca")

THRESHOLD = 0.1
HARTREE_EV = 27.211386245988
FAILURE = "未在log中找到TDDFT段落（EXCITED STATES），退出。"

BANNER = "O   R   C   A"
TITLES = ("ORCA TD-DFT/TDA CALCULATION", "ORCA TD-DFT CALCULATION", "ORCA CIS CALCULATION")
HEADER_RE = re.compile(r"^(TD-DFT/TDA EXCITED STATES|TD-DFT EXCITED STATES|"
                       r"CIS-EXCITED STATES|CIS EXCITED STATES)(?: \((SINGLETS|TRIPLETS)\))?$")
SPECTRA = ("TD-DFT/TDA-EXCITATION SPECTRA", "TD-DFT-EXCITATION SPECTRA",
           "CIS-EXCITATION SPECTRA")
ELECTRIC_TITLES = ("ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS",
                   "ABSORPTION SPECTRUM")
NUM = r"(-?\d+\.\d+)"
STATE_RE = re.compile(r"^STATE *(\d+):  E= *" + NUM + r" au +" + NUM + r" eV +" + NUM
                      + r" cm\*\*-1(?: <S\*\*2> = *" + NUM
                      + r"(?: Sym: (\S+) Mult (\d+))?)?$")
CONTRIB_RE = re.compile(r"^ +(\d+)([ab]) +(->|<-) +(\d+)([ab]) +: +(\d+\.\d+)"
                        r"(?: \(c= *(-?\d+\.\d+)\))?$")
OLD_ROW_RE = re.compile(r"^ *(\d+)" + (r" +" + NUM) * 7 + "$")
FORBIDDEN_ROW_RE = re.compile(r"^ *(\d+) +spin forbidden \(mult=\d+\)$")
V6_ROW_RE = re.compile(r"^ *\d+-\d+[A-Za-z]\S* +-> +(\d+)-(\d+)([A-Za-z]\S*)"
                       + (r" +" + NUM) * 8 + "$")
ORBITAL_HEADING = "NO   OCC          E(Eh)            E(eV)"
ORBITAL_ROW_RE = re.compile(r"^ *(\d+) +(\d+\.\d+) +" + NUM + " +" + NUM
                            + r"(?: +\d+-\S+)?$")
DASHES_RE = re.compile(r"^-{10,}$")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def clean(raw):
    """A line as the reader compares it: no LF, no CR, no trailing blanks."""
    if raw.endswith("\n"):
        raw = raw[:-1]
    if raw.endswith("\r"):
        raw = raw[:-1]
    return raw.rstrip(" \t")


class Scan:
    """What one pass over a log keeps: the first 100 lines, the lines of
    the last TD calculation, whether any calculation held a states header,
    and the rows of the last ORBITAL ENERGIES list."""

    def __init__(self, lines):
        self.first = []
        self.calcs = 0
        self.header_seen = False      # in any calculation
        self.last = None              # lines of the last calculation
        self.last_has_header = False
        self.orbitals = None
        self.orbital_blocks = 0
        orbital_state = None          # None, "heading" or "rows"
        for n, raw in enumerate(lines):
            line = clean(raw)
            if n < 100:
                self.first.append(line)
            if line.strip() in TITLES:
                self.calcs += 1
                self.last = []
                self.last_has_header = False
            if self.last is not None:
                self.last.append(line)
                if HEADER_RE.match(line):
                    self.last_has_header = True
                    self.header_seen = True
            if line == "ORBITAL ENERGIES":
                self.orbitals = []
                self.orbital_blocks += 1
                orbital_state = "heading"
                continue
            if orbital_state == "heading":
                if line.strip() == ORBITAL_HEADING:
                    orbital_state = "rows"
            elif orbital_state == "rows":
                m = ORBITAL_ROW_RE.match(line)
                if m:
                    self.orbitals.append((int(m.group(1)), float(m.group(2)),
                                          m.group(3), m.group(4)))
                else:
                    orbital_state = None


def read_states(calc):
    """States of one calculation in reading order, with block, number,
    cm**-1 text, contributions and the f found for them."""
    start = next(i for i, l in enumerate(calc) if HEADER_RE.match(l))
    end = next((i for i in range(start, len(calc)) if calc[i] in SPECTRA), len(calc))
    blocks, states, block = [], [], None
    i = start
    while i < end:
        line = calc[i]
        m = HEADER_RE.match(line)
        if m:
            block = {"kind": m.group(2), "states": []}
            blocks.append(block)
            i += 1
            continue
        m = STATE_RE.match(line)
        if not m:
            i += 1
            continue
        st = {"number": int(m.group(1)), "au": m.group(2), "ev": m.group(3),
              "cm": m.group(4), "block": block, "trs": [], "f": None}
        i += 1
        while i < end:
            c = CONTRIB_RE.match(calc[i])
            if not c:
                break
            weight = float(c.group(6))
            if c.group(7) is not None:
                coef = float(c.group(7))
                check(abs(coef * coef - weight) < 2e-6,
                      "weight %s is not c squared in %r" % (c.group(6), calc[i]))
            else:
                coef = math.sqrt(weight)
            st["trs"].append((int(c.group(1)) + 1, c.group(3), int(c.group(4)) + 1, coef))
            i += 1
        block["states"].append(st)
        states.append(st)
    read_table(calc, end, blocks, states)
    return blocks, states


def read_table(calc, spectra, blocks, states):
    title = next((i for i in range(spectra, len(calc))
                  if calc[i].strip() in ELECTRIC_TITLES), None)
    if title is None:
        return
    check(DASHES_RE.match(calc[title - 1].strip()) and DASHES_RE.match(calc[title + 1].strip())
          and DASHES_RE.match(calc[title + 4].strip()),
          "table layout differs at %r" % calc[title])
    by_kind = {b["kind"]: b["states"] for b in blocks}
    unrestricted = len(blocks) == 1 and blocks[0]["kind"] is None
    position = 0
    for line in calc[title + 5:]:
        m = OLD_ROW_RE.match(line)
        if m:
            if position < len(states):
                states[position]["f"] = float(m.group(4))
                check(abs(float(m.group(2)) - float(states[position]["cm"])) < 0.05,
                      "table row %r and its state disagree on cm**-1" % line)
                check(abs(1e7 / float(m.group(2)) - float(m.group(3))) < 0.051,
                      "table row %r: nm and cm**-1 disagree" % line)
            position += 1
            continue
        m = FORBIDDEN_ROW_RE.match(line)
        if m:
            if position < len(states):
                states[position]["f"] = 0.0
            position += 1
            continue
        m = V6_ROW_RE.match(line)
        if m:
            k, mult = int(m.group(1)), int(m.group(2))
            if unrestricted:
                target = blocks[0]["states"]
            else:
                target = by_kind.get({1: "SINGLETS", 3: "TRIPLETS"}.get(mult), [])
            if 1 <= k <= len(target):
                target[k - 1]["f"] = float(m.group(7))
                check(abs(float(m.group(5)) - float(target[k - 1]["cm"])) < 0.05,
                      "table row %r and its state disagree on cm**-1" % line)
            continue
        break


def state_key(st, singlets):
    block = st["block"]
    number = st["number"]
    if block["kind"] == "TRIPLETS" and block["states"][0]["number"] <= singlets:
        number += singlets
    return number


def state_notes(st):
    items = ["%d%s%d=%.5f" % (fr, arrow, to, coef) for fr, arrow, to, coef in st["trs"]
             if abs(coef) > THRESHOLD]
    f = st["f"] if st["f"] is not None else 0.0
    return ("λ = %.2f nm\nf = %.4f\nTransOrbit:\n" % (1e7 / float(st["cm"]), f)
            + "\n".join(items))


def orbital_notes(rows):
    if not rows:
        return {}
    homo = [no for no, occ, _, _ in rows if occ > 0.0][-1]
    by_no = {r[0]: r for r in rows}
    notes = {}
    for key, no in (("h-1", homo - 1), ("h", homo), ("l", homo + 1), ("l+1", homo + 2)):
        if no in by_no:
            notes[key] = "%d = %.4f eV" % (no + 1, float(by_no[no][2]) * HARTREE_EV)
    return notes


def analyse(scan):
    """What the tool stores for the scanned log."""
    if not scan.header_seen:
        return {"failure": FAILURE}
    notes = {}
    if scan.last_has_header:
        blocks, states = read_states(scan.last)
        singlets = sum(len(b["states"]) for b in blocks if b["kind"] == "SINGLETS")
        for st in states:
            key = state_key(st, singlets)
            if key <= 10:
                notes["S%d" % key] = state_notes(st)
    orbitals = orbital_notes(scan.orbitals)
    return {"orca": any(BANNER in l for l in scan.first), "statesImported": len(notes),
            "orbitalsImported": len(orbitals), "stateNotes": notes,
            "orbitalNotes": orbitals}


# ---------------------------------------------------------------------------
# Shape of the files


def check_shape(name, data, lines):
    check(len(data) < 50 * 1024, "%s is larger than 50 KiB" % name)
    check(any(BANNER in clean(l) for l in lines[:100]), "%s: no banner in the first 100 "
          "lines" % name)
    if "crlf" in name:
        check(all(l.endswith("\r\n") for l in lines), "%s: a line without CR LF" % name)
    else:
        check("\r" not in data, "%s holds a carriage return" % name)
    version = re.search(r"Program Version (\d+)\.(\d+)", data)
    check(version is not None, "%s: no program version" % name)
    if version:
        recent = (int(version.group(1)), int(version.group(2))) >= (4, 2)
        check(("Gaussian charge scheme" in data) == recent,
              "%s: \"Gaussian charge scheme\" wrongly present or missing" % name)
        if not recent:
            check("Gaussian" not in data, "%s mentions Gaussian" % name)
    for raw in lines:
        line = clean(raw)
        m = STATE_RE.match(line)
        if m:
            au, ev, cm = float(m.group(2)), float(m.group(3)), float(m.group(4))
            check(abs(au * 27.211386 - ev) < 6e-4 and abs(au * 219474.63 - cm) < 0.06,
                  "%s: inconsistent state line %r" % (name, line))
        elif line.startswith("STATE"):
            check(line.startswith("STATE   ") and "Exc. Energy:" in line,
                  "%s: line %r looks like a state line but does not match" % (name, line))
        m = ORBITAL_ROW_RE.match(line)
        if m and len(m.group(3)) > 6:
            eh, ev = float(m.group(3)), float(m.group(4))
            check(abs(eh * 27.2114 - ev) < 1.2e-4, "%s: inconsistent orbital row %r"
                  % (name, line))


def check_readme(name, expected, readme):
    start = readme.find("\n## %s\n" % name)
    if not check(start >= 0, "README.md has no section %s" % name):
        return
    end = readme.find("\n## ", start + 1)
    section = readme[start:end if end >= 0 else len(readme)]
    if "failure" in expected:
        check(expected["failure"] in section, "README %s lacks the failure" % name)
        return
    for row in ("| states imported | %d |" % expected["statesImported"],
                "| orbitals imported | %d |" % expected["orbitalsImported"]):
        check(row in section, "README %s lacks %r" % (name, row))
    for key, text in expected["orbitalNotes"].items():
        check("`%s`" % text in section, "README %s lacks the %s note" % (name, key))
    for key, text in expected["stateNotes"].items():
        wavelength = text.split("\n")[0].split(" = ")[1].split()[0]
        check("| %s | STATE" % key in section and wavelength in section,
              "README %s lacks %s" % (name, key))


def compare(name, found, expected):
    if found == expected:
        return
    for key in sorted(set(found) | set(expected)):
        if found.get(key) != expected.get(key):
            if isinstance(found.get(key), dict) and isinstance(expected.get(key), dict):
                for sub in sorted(set(found[key]) | set(expected[key])):
                    if found[key].get(sub) != expected[key].get(sub):
                        failures.append("%s: %s.%s read %r, expected %r"
                                        % (name, key, sub, found[key].get(sub),
                                           expected[key].get(sub)))
            else:
                failures.append("%s: %s read %r, expected %r"
                                % (name, key, found.get(key), expected.get(key)))


def check_fixtures():
    names = sorted(n for n in os.listdir(ORCA_DIR) if n.endswith(".out"))
    check(len(names) >= 12, "only %d fixtures" % len(names))
    with open(os.path.join(ORCA_DIR, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    for name in names:
        path = os.path.join(ORCA_DIR, name)
        with open(path, "rb") as f:
            data = f.read().decode("utf-8")
        lines = data.splitlines(keepends=True)
        check_shape(name, data, lines)
        found = analyse(Scan(lines))
        with open(path[:-len(".out")] + ".expected.json", encoding="utf-8") as f:
            expected = json.load(f)
        compare(name, found, expected)
        check_readme(name, expected, readme)
        summary = ("failure" if "failure" in found else
                   "%d states, %d orbitals" % (found["statesImported"],
                                               found["orbitalsImported"]))
        print("%-28s %s" % (name, summary))
    return len(names)


def check_bench(path):
    with open(path + ".expected.json", encoding="utf-8") as f:
        expected = json.load(f)
    with open(path, encoding="ascii", newline="") as f:
        found = analyse(Scan(f))
    check("failure" not in found, "%s: no excited states read" % path)
    if "failure" in found:
        return
    want_states = {}
    for st in expected["states"]:
        want_states[st["label"]] = ("λ = %s nm\nf = %s\nTransOrbit:\n"
                                    % (st["wavelength"], st["f"])
                                    + "\n".join(st["transitions"]))
    want_orbitals = {key: "%d = %.4f eV" % (o["index"], float(o["energy_hartree"]) * HARTREE_EV)
                     for key, o in expected["orbitals"].items()}
    compare(os.path.basename(path), {"stateNotes": found["stateNotes"],
                                     "orbitalNotes": found["orbitalNotes"]},
            {"stateNotes": want_states, "orbitalNotes": want_orbitals})
    print("%s: %d states, %d orbitals" % (path, len(found["stateNotes"]),
                                          len(found["orbitalNotes"])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bench", metavar="LOG", help="check a generated benchmark log")
    args = parser.parse_args()
    if args.bench:
        check_bench(args.bench)
    else:
        check_fixtures()
    for message in failures:
        print("FAIL: " + message, file=sys.stderr)
    if failures:
        print("%d problems" % len(failures), file=sys.stderr)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
