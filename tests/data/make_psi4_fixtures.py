#!/usr/bin/env python3
"""Writes the Psi4 output fixtures of tests/data/psi4.

Every file is synthetic: molecules, energies, states, contributions and
orbital energies are made up to look like the output of Psi4 1.4 to 1.9,
with the line formats the log reader relies on (the "Psi4: An Open-Source
Ab Initio Electronic Structure Package" banner, the "Orbital Energies [Eh]"
block with its lists, the "TDSCF excitation energies" title, the summary
table of excitation energies, and, from 1.6 on, the "Excited State" lines
with their contributions).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_psi4_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "psi4")

FAILURE = "未在log中找到TDDFT段落（TDSCF excitation energies），退出。"
HARTREE_EV = 27.211386245988

MARKER = "                         TDSCF excitation energies                "
TABLE_HEAD = [
    "                                    Excitation Energy         Total "
    "Energy        Oscillator Strength             Rotatory Strength       ",
    "     #   Sym: GS->ES (Trans)        au              eV              au  "
    "        au (length)    au (velocity)    au (length)    au (velocity) ",
    "    ---- -------------------- --------------- --------------- "
    "--------------- --------------- --------------- --------------- "
    "---------------"]
LIST_WIDTH = 74   # the list headers are padded with blanks to this width


class Orbital:
    """One entry of an orbital list: its number within its symmetry."""

    def __init__(self, local, symmetry, energy):
        self.local = local
        self.symmetry = symmetry  # as the list prints it: "A", "A1", "B2"
        self.energy = energy      # hartree

    def entry(self):
        return "%4d%-4s%11.6f  " % (self.local, self.symmetry, self.energy)


def orbitals_of(energies, symmetries):
    """Orbitals of increasing energies with the symmetries given in turn,
    numbered within each symmetry."""
    counts = {}
    out = []
    for energy, symmetry in zip(energies, symmetries):
        counts[symmetry] = counts.get(symmetry, 0) + 1
        out.append(Orbital(counts[symmetry], symmetry, energy))
    return out


class Orbitals:
    """An "Orbital Energies [Eh]" block: (header, orbitals) lists, and the
    occupied and virtual orbitals of each spin."""

    def __init__(self, occupied, virtual, beta=None):
        self.alpha = (occupied, virtual)
        self.beta = beta  # (occupied, virtual) of an unrestricted run

    def lists(self):
        if self.beta is None:
            return [("Doubly Occupied:", self.alpha[0]),
                    ("Virtual:", self.alpha[1])]
        return [("Alpha Occupied:", self.alpha[0]),
                ("Alpha Virtual:", self.alpha[1]),
                ("Beta Occupied:", self.beta[0]),
                ("Beta Virtual:", self.beta[1])]

    def lines(self):
        out = ["    Orbital Energies [Eh]", "    ---------------------", ""]
        for header, orbitals in self.lists():
            out += [("    " + header).ljust(LIST_WIDTH), ""]
            for k in range(0, len(orbitals), 3):
                out.append("    " + "".join(
                    o.entry() for o in orbitals[k:k + 3]))
            out.append("")
        return out + ["    Final Occupation by Irrep:"]

    def number(self, local, symmetry, spin):
        """The tool's number of the orbital: its place, occupied first."""
        occupied, virtual = self.beta if spin == "b" and self.beta else \
            self.alpha
        for place, o in enumerate(occupied + virtual, 1):
            if o.local == local and o.symmetry.lower() == symmetry.lower():
                return place
        return None

    def notes(self):
        occupied, virtual = self.alpha
        printed = {k: float("%.6f" % o.energy)
                   for k, o in enumerate(occupied + virtual, 1)}
        return frontier_notes(printed, len(occupied))


class Item:
    """A contribution: orbitals as (number, symmetry as printed, spin)."""

    def __init__(self, frm, to, value, arrow="->"):
        self.frm = frm
        self.to = to
        self.value = value
        self.arrow = arrow

    @staticmethod
    def spin(orbital):
        return "(%s) " % orbital[2] if orbital[2] else ""

    def line(self):
        return "%7d%-3s%s%s%4d%-3s%s%11.6f (%6.3f%%)" % (
            self.frm[0], self.frm[1], self.spin(self.frm), self.arrow,
            self.to[0], self.to[1], self.spin(self.to), self.value,
            100 * self.value ** 2)

    def note(self, orbitals, as_printed):
        value = float("%.6f" % self.value)
        if orbitals is not None:
            frm = orbitals.number(*self.frm)
            to = orbitals.number(*self.to)
        elif as_printed:
            frm, to = self.frm[0], self.to[0]
        else:
            return None
        if frm is None or to is None:
            return None
        return contribution(frm, to, value, self.arrow == "<-")


class State:
    def __init__(self, symmetry, ev, f, items):
        self.symmetry = symmetry  # "A", "B2" ...
        self.ev = ev
        self.f = f
        self.items = items

    def row(self, number, ground="A", total=-76.37371):
        cells = ["{:< 15.5f}".format(self.ev / HARTREE_EV),
                 "{:< 15.5f}".format(self.ev),
                 "{:< 15.5f}".format(total + self.ev / HARTREE_EV),
                 "{:< 15.4f}".format(self.f),
                 "{:< 15.4f}".format(self.f * 6.5),
                 "{:< 15.4f}".format(-0.0), "{:< 15.4f}".format(-0.0)]
        trans = "%s->%s (1 %s)" % (ground, self.symmetry, self.symmetry)
        return "    {:^4} {:^20} ".format(number, trans) + " ".join(cells)

    def section(self, number, unrestricted):
        out = ["Excited State %4d (1 %s):%10.5f au %8.2f nm f = %6.4f" % (
            number, self.symmetry, self.ev / HARTREE_EV,
            wavelength(self.ev), self.f)]
        sums = ("  Sums of squares: Xssq =  1.001414e+00; Yssq =  "
                "1.414379e-03; Xssq - Yssq =  1.000000e+00")
        if unrestricted:
            out += ["Alpha orbitals:",
                    "  Sums of squares: Xssq =  1.303949e-03; Yssq =  "
                    "1.079826e-03; Xssq - Yssq =  2.241231e-04",
                    "Beta orbitals:", sums]
        else:
            out.append(sums)
        return out + [item.line() for item in self.items] + [""]

    def note(self, orbitals, as_printed):
        return state_note(wavelength(float("%.5f" % self.ev)),
                          float("%.4f" % self.f),
                          [i.note(orbitals, as_printed) for i in self.items])


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version, word="Psi4"):
    log.add("", "  Memory set to   1.000 GiB by Python driver.", "",
            "    " + "-" * 71,
            "          %s: An Open-Source Ab Initio Electronic Structure "
            "Package" % word,
            "                               Psi4 %s release" % version, "",
            "                         Git: Rev {HEAD} 0d7f3a1", "", "",
            "    Psi4 started on: Monday, 07 December 2026 09:12AM", "",
            "    Process ID: 41234",
            "    PSIDATADIR: /opt/psi4/share/psi4",
            "    Memory:     1000.0 MiB", "    Threads:    4", "",
            "  ==> Input File <==", "",
            "-" * 72, "molecule {", "0 1", "O", "H 1 0.96", "H 1 0.96 2 104.5",
            "}", "set basis cc-pvdz", "set tdscf_states 10",
            "energy('td-b3lyp')", "-" * 72, "")


def scf(log, energy, orbitals, kind="RHF"):
    log.add("         ---------------------------------------------------------",
            "                                   SCF",
            "               by Justin Turney, Rob Parrish, Andy Simmonett",
            "                          and Daniel G. A. Smith",
            "                              %s Reference" % kind,
            "         ---------------------------------------------------------",
            "", "  ==> Iterations <==", "",
            "                        Total Energy        Delta E     RMS |[F,P]|",
            "",
            "   @DF-%s iter   1:   %.14f   -7.63e+01   1.2e-02 DIIS"
            % (kind, energy + 0.3),
            "   @DF-%s iter   2:   %.14f   -3.00e-01   4.1e-07 DIIS"
            % (kind, energy), "", "  ==> Post-Iterations <==", "")
    if orbitals is not None:
        log.add(orbitals.lines())
    log.add("      NA   [     5 ]", "      NB   [     5 ]", "",
            "  @DF-%s Final Energy:   %.14f" % (kind, energy), "")


def tdscf(log, states, orbitals, version="1.6", unrestricted=False,
          ground="A"):
    """A TDSCF run: its title, the table, then (1.6 on) the states'
    contributions. The expected notes of its states."""
    log.add("         ---------------------------------------------------------",
            MARKER,
            "                 by Andrew M. James and Daniel G. A. Smith",
            "         ---------------------------------------------------------",
            "", "  ==> Options <==", "",
            "     Residue Solver: %s" % ("TDA" if version == "1.4" else "RPA"),
            "     Number of roots: %d" % len(states), "",
            "  ==> Seeking the lowest %d states <==" % len(states), "",
            "   Iter   Total roots   Converged   Max residual", "",
            "      1            %2d           0     1.3e-01" % len(states),
            "      2            %2d          %2d     4.2e-06"
            % (len(states), len(states)), "")
    log.add(TABLE_HEAD)
    for number, state in enumerate(states, 1):
        log.add(state.row(number, ground))
    log.add("", "")
    if version != "1.4":
        for number, state in enumerate(states, 1):
            log.add(state.section(number, unrestricted))
    log.add("    Psi4 computed the excitations in 2.31 seconds.", "")
    if version == "1.4":
        return notes_of([State(s.symmetry, s.ev, s.f, []) for s in states],
                        orbitals)
    return notes_of(states, orbitals)


def notes_of(states, orbitals):
    """The state notes: with the run's orbitals, or, without, the numbers as
    printed when every orbital has one symmetry."""
    symmetries = {o[1].lower() for s in states for i in s.items
                  for o in (i.frm, i.to)}
    stored = {}
    for number, state in enumerate(states, 1):
        if number > REPORTED_STATES:
            break
        stored["S%d" % number] = state.note(orbitals, len(symmetries) <= 1)
    return stored


def ending(log):
    log.add("    Psi4 stopped on: Monday, 07 December 2026 09:14AM",
            "    Psi4 wall time for execution: 0:02:11.52", "",
            "*** Psi4 exiting successfully. Buy a developer a beer!")


WATER = [-19.211011, -1.068660, -0.573367, -0.464838, -0.389058,
         0.119648, 0.191875, 0.604504, 0.651133, 0.892120, 0.951234,
         1.102345, 1.232101]
C2V = ["A1", "A1", "B2", "A1", "B1", "A1", "B2", "B2", "A1", "A2", "B1",
       "A1", "B2"]


def c1_orbitals(energies=WATER, homo=5):
    orbitals = orbitals_of(energies, ["A"] * len(energies))
    return Orbitals(orbitals[:homo], orbitals[homo:])


def c1_states(count, seed=0, deexcitations=True):
    states = []
    for k in range(count):
        ev = 6.72642 + 0.391 * k + 0.013 * ((3 * k + seed) % 7)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.3 if k % 3 == 0 else 0.01)
        items = [Item((5 - k % 2, "a", ""), (6 + k % 3, "a", ""),
                      0.999040 - 0.013 * k),
                 Item((4, "a", ""), (7, "a", ""), -0.2134 + 0.02 * k),
                 Item((5, "a", ""), (8, "a", ""), 0.0814)]
        if deexcitations:
            items.append(Item((5, "a", ""), (6, "a", ""), -0.1567, "<-"))
        states.append(State("A", ev, f, items))
    return states


def psi4_16_rpa_c1():
    """Psi4 1.6, restricted C1: 12 states (S11 and S12 are not stored),
    de-excitations written "<-", items below the threshold."""
    log = Log("psi4_16_rpa_c1")
    banner(log, "1.6.1")
    orbitals = c1_orbitals()
    scf(log, -76.37371, orbitals)
    notes = tdscf(log, c1_states(12), orbitals)
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_14_table_only():
    """Psi4 1.4 prints the table only: no contributions."""
    log = Log("psi4_14_table_only")
    banner(log, "1.4")
    orbitals = c1_orbitals()
    scf(log, -76.37371, orbitals)
    notes = tdscf(log, c1_states(5, seed=2), orbitals, "1.4")
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def c2v_orbitals(shift=0.0, homo=5):
    orbitals = orbitals_of([e + shift for e in WATER], C2V)
    return orbitals[:homo], orbitals[homo:]


def c2v_states(seed=0, spins=("", "")):
    """States of water in C2v; the labels of the contributions in lower
    case, numbered within their symmetry."""
    a, b = spins
    table = [("B1", [Item((1, "b1", a), (4, "a1", a), 0.98021),
                     Item((3, "a1", b), (2, "b2", b), -0.12345)]),
             ("A2", [Item((1, "b1", a), (2, "b2", a), 0.97103)]),
             ("A1", [Item((3, "a1", a), (4, "a1", a), 0.95012),
                     Item((1, "b2", b), (2, "b2", b), 0.18876),
                     Item((2, "a1", a), (9, "b1", a), 0.30101)]),
             ("B2", [Item((1, "b2", a), (4, "a1", b), -0.93002),
                     Item((1, "b1", b), (1, "a2", b), 0.11020, "<-")]),
             ("B1", [Item((1, "b1", a), (5, "a1", a), 0.96543)]),
             ("A1", [Item((1, "b1", b), (2, "b1", b), 0.91234),
                     Item((3, "A1", a), (5, "a1", a), 0.10001)])]
    states = []
    for k, (symmetry, items) in enumerate(table):
        ev = 7.11803 + 0.547 * k + 0.011 * ((k + seed) % 5)
        f = 0.0 if symmetry == "A2" else 0.0213 * (k + 1) + 0.001 * seed
        states.append(State(symmetry, ev, f, items))
    return states


def psi4_17_c2v():
    """Restricted C2v: the numbers within a symmetry are converted with the
    orbital list; "9b1", which the list lacks, is left out."""
    log = Log("psi4_17_c2v")
    banner(log, "1.7")
    orbitals = Orbitals(*c2v_orbitals())
    scf(log, -76.37371, orbitals)
    notes = tdscf(log, c2v_states(), orbitals, ground="A1")
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_18_unrestricted_c2v():
    """Unrestricted C2v: Alpha and Beta lists, whose orders differ, and
    contributions of both spins marked (a) and (b)."""
    log = Log("psi4_18_unrestricted_c2v")
    banner(log, "1.8.2")
    alpha = c2v_orbitals()
    beta_energies = list(WATER)
    beta_energies[2], beta_energies[3] = -0.52, -0.50  # 1B2 above 3A1
    beta = orbitals_of(beta_energies, ["A1", "A1", "A1", "B2"] + C2V[4:])
    orbitals = Orbitals(alpha[0], alpha[1], (beta[:4], beta[4:]))
    scf(log, -76.01234, orbitals, "UHF")
    notes = tdscf(log, c2v_states(1, ("a", "b")), orbitals,
                  unrestricted=True, ground="A1")
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_19_c2v_no_orbitals():
    """Several symmetries and no orbital list: no contributions, λ and f
    still written, no orbital notes."""
    log = Log("psi4_19_c2v_no_orbitals")
    banner(log, "1.9.1")
    scf(log, -76.37371, None)
    notes = tdscf(log, c2v_states(2), None, ground="A1")
    ending(log)
    log.write(expected(notes, {}))


def psi4_19_last_run_killed():
    """A second TDSCF run killed before its table: empty state notes, the
    second SCF's orbitals."""
    log = Log("psi4_19_last_run_killed")
    banner(log, "1.9.1")
    scf(log, -76.37371, c1_orbitals())
    tdscf(log, c1_states(4, seed=3), c1_orbitals())
    orbitals = c1_orbitals([e + 0.0042 for e in WATER])
    scf(log, -76.38012, orbitals)
    log.add("         ---------------------------------------------------------",
            MARKER, "", "  ==> Options <==", "",
            "slurmstepd: error: *** JOB 4242 CANCELLED AT "
            "2026-12-07T10:04:00 DUE TO TIME LIMIT ***")
    log.write(expected({}, orbitals.notes()))


def psi4_16_two_runs():
    """Two TDSCF runs, each after its SCF: the last counts."""
    log = Log("psi4_16_two_runs")
    banner(log, "1.6.1")
    scf(log, -76.37371, c1_orbitals())
    tdscf(log, c1_states(6, seed=4), c1_orbitals())
    orbitals = c1_orbitals([e - 0.0031 for e in WATER])
    scf(log, -76.36012, orbitals)
    notes = tdscf(log, c1_states(3, seed=5, deexcitations=False), orbitals)
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_16_crlf():
    log = Log("psi4_16_crlf", crlf=True)
    banner(log, "1.6.1")
    orbitals = Orbitals(*c2v_orbitals(0.0021))
    scf(log, -76.37371, orbitals)
    notes = tdscf(log, c2v_states(3), orbitals, ground="A1")
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_input_echo():
    """The job script echoes 4200 lines before the banner."""
    log = Log("psi4_input_echo")
    log.add(["+ echo 'H %9.4f %9.4f %9.4f' >> geometry.in" % (
        0.1 * k, 0.2, -0.3) for k in range(4200)])
    banner(log, "1.9.1")
    orbitals = c1_orbitals()
    scf(log, -76.37371, orbitals)
    notes = tdscf(log, c1_states(3, seed=6), orbitals, "1.9")
    ending(log)
    log.write(expected(notes, orbitals.notes()))


def psi4_scf_only():
    """No TDSCF run: the Psi4 failure."""
    log = Log("psi4_scf_only")
    banner(log, "1.6.1")
    scf(log, -76.37371, c1_orbitals())
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    psi4_16_rpa_c1()
    psi4_14_table_only()
    psi4_17_c2v()
    psi4_18_unrestricted_c2v()
    psi4_19_c2v_no_orbitals()
    psi4_19_last_run_killed()
    psi4_16_two_runs()
    psi4_16_crlf()
    psi4_input_echo()
    psi4_scf_only()


if __name__ == "__main__":
    main()
