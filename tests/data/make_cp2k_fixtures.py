#!/usr/bin/env python3
"""Writes the CP2K output fixtures of tests/data/cp2k.

Every file is synthetic: molecules, energies, states, amplitudes and
orbital energies are made up to look like the output of CP2K 7.1, 9.1 and
2024.1, with the line formats the log reader relies on (the "CP2K| version
string:" line, the "R-TDDFPT states of multiplicity" and "U-TDDFPT ..."
lines, the "TDDFPT|" rows, the excitation analysis of 7.1 and of 9.1, the
eigenvalue listings of the occupied and unoccupied subspaces and the "MO|"
tables).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_cp2k_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "cp2k")

FAILURE = "未在log中找到TDDFT段落（TDDFPT），退出。"
RULE = " " + "-" * 79


class Item:
    """One amplitude of the excitation analysis."""

    def __init__(self, occupied, virtual, amplitude, spin=""):
        self.occupied = occupied
        self.virtual = virtual
        self.amplitude = amplitude
        self.spin = spin  # "", "alp" or "bet"

    def line(self):
        if self.spin:
            return "%28d (%s)%15d (%s)%23.6f" % (
                self.occupied, self.spin, self.virtual, self.spin,
                self.amplitude)
        return "%34d%21d%23.6f" % (self.occupied, self.virtual,
                                   self.amplitude)

    def note(self):
        return contribution(self.occupied, self.virtual,
                            float("%.6f" % self.amplitude))


class State:
    def __init__(self, number, ev, f, items):
        self.number = number
        self.ev = ev
        self.f = f
        self.items = items

    def row(self):
        return " TDDFPT|%7d%14.5f%13.4E%12.4E%12.4E%14.5E" % (
            self.number, self.ev, 0.1491 * abs(self.f) ** 0.5,
            -0.0959 * abs(self.f) ** 0.5, 0.1100, self.f)

    def note(self):
        return state_note(wavelength(float("%.5f" % self.ev)),
                          float("%.5E" % self.f),
                          [i.note() for i in self.items])


class Listing:
    """Eigenvalue listings of spin 1 (and of spin 2) after an OT SCF."""

    def __init__(self, occupied, unoccupied, beta=None):
        self.occupied = occupied
        self.unoccupied = unoccupied
        self.beta = beta  # (occupied, unoccupied) of spin 2, or None

    @staticmethod
    def rows(values):
        return ["".join("%17.8f" % v for v in values[k:k + 4])
                for k in range(0, len(values), 4)]

    def occupied_lines(self, spin, values):
        return ([" Eigenvalues of the occupied subspace spin%13d" % spin,
                 " " + "-" * 45] + self.rows(values) +
                [" Fermi Energy [eV] : %11.6f" % (values[-1] * NOTE_EV), ""])

    def unoccupied_lines(self, spin, values):
        return ([" Lowest eigenvalues of the unoccupied subspace spin%13d"
                 % spin, " " + "-" * 53] + self.rows(values) + [""])

    def lines(self):
        out = self.occupied_lines(1, self.occupied)
        if self.beta:
            out += self.occupied_lines(2, self.beta[0])
        if self.unoccupied:
            out += self.unoccupied_lines(1, self.unoccupied)
        if self.beta and self.beta[1]:
            out += self.unoccupied_lines(2, self.beta[1])
        return out

    def notes(self):
        values = [float("%.8f" % v) for v in self.occupied + self.unoccupied]
        return frontier_notes(dict(enumerate(values, 1)), len(self.occupied))


class MoTable:
    """The "MO|" tables of 2023 on: rows of (index, hartree, occupation)."""

    def __init__(self, rows, spin="", step=None, beta_rows=None):
        self.rows = rows
        self.spin = spin    # "", "ALPHA"
        self.step = step    # SCF step named in the title, or None
        self.beta_rows = beta_rows

    def table(self, spin, rows):
        title = " MO| %sEIGENVALUES AND OCCUPATION NUMBERS" % (
            spin + " " if spin else "")
        if self.step is not None:
            title += " AFTER SCF STEP %d" % self.step
        out = [title, " MO|",
               " MO| # MO                         [a.u.]            [eV]"
               "       Occupation"]
        for index, energy, occupation in rows:
            out.append(" MO|%6d%31.6f%18.6f%17.6f" % (
                index, energy, energy * NOTE_EV, occupation))
        out += [" MO| Sum:%65.6f" % sum(r[2] for r in rows), " MO|",
                " MO| E(Fermi):%33.6f a.u.%17.6f eV" % (-0.2, -0.2 * NOTE_EV),
                ""]
        return out

    def lines(self):
        out = self.table(self.spin, self.rows)
        if self.beta_rows:
            out += self.table("BETA", self.beta_rows)
        return out

    def notes(self):
        occupied = [i for i, _, o in self.rows if float("%.6f" % o) > 0]
        if not occupied:
            return {}
        return frontier_notes({i: float("%.6f" % e) for i, e, _ in self.rows},
                              occupied[-1])


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version):
    log.add("",
            " DBCSR| CPU Multiplication driver                              "
            "             XSMM",
            " DBCSR| Multrec recursion limit                                "
            "              512",
            "",
            "  **** **** ******  **  PROGRAM STARTED AT               "
            "2026-12-12 10:00:00.000",
            " ***** ** ***  *** **   PROGRAM STARTED ON                   "
            "           node042",
            " **    ****   ******    PROGRAM STARTED BY                   "
            "              user",
            " ***** **    ** ** **   PROGRAM PROCESS ID                   "
            "             12345",
            "  **** **  *******  **  PROGRAM STARTED IN /scratch/user/mol",
            "",
            " CP2K| version string:" + ("CP2K version %s" % version).rjust(58),
            " CP2K| source code revision number:                        "
            "          git:d8d7100",
            " CP2K| is freely available from                            "
            "https://www.cp2k.org/",
            " CP2K| Program compiled at                          "
            "Mon Dec  1 10:00:00 UTC 2025",
            " CP2K| Input file name                                      "
            "             mol.inp",
            "",
            " GLOBAL| Run type                                          "
            "                ENERGY",
            " GLOBAL| Global print level                                "
            "                MEDIUM",
            "")


def scf(log, energy, orbitals):
    log.add("  Step     Update method      Time    Convergence         "
            "Total energy    Change",
            "  " + "-" * 78,
            "     1 OT DIIS     0.15E+00    0.5     0.01234567       "
            "%.10f -1.87E+02" % (energy + 0.3),
            "     2 OT DIIS     0.15E+00    0.5     0.00000089       "
            "%.10f -3.00E-01" % energy,
            "",
            "  *** SCF run converged in     2 steps ***",
            "",
            "")
    log.add(orbitals.lines())
    log.add(" ENERGY| Total FORCE_EVAL ( QS ) energy [a.u.]:         "
            "     %.12f" % energy, "")


def setup(log, states):
    log.add(RULE,
            " -                            TDDFPT Calculation              "
            "                 -",
            RULE,
            " TDDFPT| Number of excited states%47d" % states,
            " TDDFPT|   1   36   6   30   36",
            " TDDFPT|   2   36   6   30   36",
            "",
            "         Step      Time    Convergence   Conv. states",
            "         " + "-" * 50,
            " TDDFPT      1       0.8      1.2345E-01      0",
            " TDDFPT      2       0.8      3.4567E-06     %2d" % states,
            "")


def marker(log, kind="R", multiplicity=1):
    log.add(" %s-TDDFPT states of multiplicity %d" % (kind, multiplicity))


def table(log, states):
    log.add("",
            "         State    Excitation        Transition dipole (a.u.)"
            "        Oscillator",
            "         number   energy (eV)       x           y           z"
            "     strength (a.u.)",
            "         " + "-" * 72)
    log.add([s.row() for s in states])
    log.add("")


def analysis71(log, states):
    log.add(" Excitation analysis", "",
            "        State             Occupied              Virtual"
            "             Excitation",
            "        number             orbital              orbital"
            "             amplitude",
            RULE)
    for s in states:
        log.add("%14d" % s.number)
        log.add([i.line() for i in s.items])
    log.add("")


def analysis90(log, states):
    log.add(RULE,
            " -                            Excitation analysis            "
            "                  -",
            RULE,
            "        State             Occupied              Virtual"
            "             Excitation",
            "        number             orbital              orbital"
            "             amplitude",
            RULE)
    for s in states:
        log.add("%14d%10.5f eV" % (s.number, s.ev))
        log.add([i.line() for i in s.items])
    log.add(RULE, "")


def tddfpt(log, states, layout, kind="R", multiplicity=1):
    setup(log, len(states))
    marker(log, kind, multiplicity)
    table(log, states)
    if layout == "7.1":
        analysis71(log, states)
    else:
        analysis90(log, states)


def ending(log):
    log.add(" " + "-" * 79,
            " -                                                              "
            "               -",
            " -                                T I M I N G                   "
            "               -",
            " " + "-" * 79,
            "",
            "  **** **** ******  **  PROGRAM ENDED AT                 "
            "2026-12-12 10:05:00.000",
            "")


def expected_of(states, orbitals):
    stored = {}
    for s in states:
        if s.number > REPORTED_STATES:
            break
        stored["S%d" % s.number] = s.note()
    return expected(stored, orbitals.notes() if orbitals else {})


OCC = [-0.93274870, -0.71034511, -0.58012361, -0.48231120, -0.44002315,
       -0.39876540, -0.33063212, -0.30122345, -0.28011234, -0.26086891]
VIRT = [0.07893765, 0.15734512, 0.19821003, 0.23456789, 0.31012345]


def singlets(count, homo=10, seed=0, spin=""):
    """States with a leading amplitude, a small one and one below 0.1."""
    states = []
    for k in range(count):
        ev = 4.2 + 0.41 * k + 0.013 * ((k * 7 + seed) % 5)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.5 if k % 3 == 0 else 0.02)
        items = [Item(homo - k % 3, homo + 1 + k % 4, 0.9866 - 0.021 * k,
                      spin),
                 Item(homo - 1 - k % 2, homo + 2 + k % 3,
                      (-0.2134 + 0.01 * k) if k % 2 else 0.1437, spin),
                 Item(homo - 3, homo + 1, 0.0421, spin)]
        states.append(State(k + 1, ev, f, items))
    return states


def cp2k71_tddfpt():
    log = Log("cp2k71_tddfpt")
    banner(log, "7.1")
    orbitals = Listing(OCC, VIRT)
    scf(log, -34.0123456789, orbitals)
    states = singlets(12)
    tddfpt(log, states, "7.1")
    ending(log)
    log.write(expected_of(states, orbitals))


def cp2k91_tddfpt():
    log = Log("cp2k91_tddfpt")
    banner(log, "9.1")
    orbitals = Listing(OCC, VIRT[:1])
    scf(log, -34.0123456789, orbitals)
    states = singlets(5, seed=3)
    states[2].f = -0.0000012
    tddfpt(log, states, "9.1")
    ending(log)
    log.write(expected_of(states, orbitals))


def cp2k_negative_energies():
    """A semi-empirical kernel may print negative energies; unrestricted
    eigenvalue listings of both spins."""
    log = Log("cp2k_negative_energies")
    banner(log, "9.1")
    orbitals = Listing(OCC, VIRT, beta=(OCC[:9], [-0.1502] + VIRT))
    scf(log, -34.0123456789, orbitals)
    states = singlets(4, seed=1)
    states[0].ev = -0.21543
    states[1].ev = 0.0
    tddfpt(log, states, "9.1", "U", 2)
    ending(log)
    log.write(expected_of(states, orbitals))


def mo_rows(occupied, virtual, occupation=2.0, first=1):
    rows = [(first + k, e, occupation) for k, e in enumerate(occupied)]
    rows += [(first + len(occupied) + k, e, 0.0)
             for k, e in enumerate(virtual)]
    return rows


def cp2k2024_mo_tables():
    """An eigenvalue listing, then the MO| table printed at the end, which
    is the later block."""
    log = Log("cp2k2024_mo_tables")
    banner(log, "2024.1")
    scf(log, -34.0123456789, Listing([v - 0.01 for v in OCC], VIRT))
    table = MoTable(mo_rows(OCC, VIRT))
    log.add(table.lines())
    states = singlets(6, seed=2)
    tddfpt(log, states, "9.1")
    ending(log)
    log.write(expected_of(states, table))


def cp2k2024_uks():
    """Unrestricted: U-TDDFPT, (alp) and (bet) amplitudes, ALPHA and BETA
    tables after a named SCF step, spin-2 listings."""
    log = Log("cp2k2024_uks")
    banner(log, "2024.1")
    beta_occ = OCC[:9]
    scf(log, -33.8765432101,
        Listing(OCC, VIRT, beta=(beta_occ, [-0.1502] + VIRT)))
    table = MoTable(mo_rows(OCC, VIRT, 1.0), spin="ALPHA", step=14,
                    beta_rows=mo_rows(beta_occ, [-0.1502] + VIRT, 1.0))
    log.add(table.lines())
    states = singlets(4, seed=5, spin="alp")
    states[1].items[1].spin = "bet"
    states[3].items.insert(0, Item(9, 10, -0.5522, "bet"))
    tddfpt(log, states, "9.1", "U", 2)
    ending(log)
    log.write(expected_of(states, table))


def opt_step(log, step, shift, layout):
    log.add(" " + "*" * 79,
            " ***                     STARTING   GEOMETRY   OPTIMIZATION   "
            "               ***",
            " OPTIMIZATION STEP: %d" % step, "")
    orbitals = Listing([v + shift for v in OCC], [v + shift for v in VIRT])
    scf(log, -34.0123456789 - shift, orbitals)
    states = singlets(4, seed=step)
    for s in states:
        s.ev += shift
    tddfpt(log, states, layout)
    return states, orbitals


def cp2k91_opt():
    """A geometry optimisation: a TDDFPT block per step; the last counts."""
    log = Log("cp2k91_opt")
    banner(log, "9.1")
    for step in range(1, 4):
        states, orbitals = opt_step(log, step, 0.0031 * step, "9.1")
    ending(log)
    log.write(expected_of(states, orbitals))


def cp2k71_opt_killed():
    """The job was killed after the marker of the third step: that block
    has no state, the earlier ones had."""
    log = Log("cp2k71_opt_killed")
    banner(log, "7.1")
    for step in range(1, 3):
        opt_step(log, step, 0.002 * step, "7.1")
    orbitals = Listing([v + 0.006 for v in OCC], [v + 0.006 for v in VIRT])
    scf(log, -34.02, orbitals)
    setup(log, 4)
    marker(log)
    log.add("", "slurmstepd: error: *** JOB 4242 CANCELLED AT "
            "2026-12-12T10:04:00 DUE TO TIME LIMIT ***")
    log.write(expected({}, orbitals.notes()))


def cp2k91_crlf():
    log = Log("cp2k91_crlf", crlf=True)
    banner(log, "9.1")
    orbitals = Listing(OCC, VIRT)
    scf(log, -34.0123456789, orbitals)
    states = singlets(3, seed=4)
    tddfpt(log, states, "9.1")
    ending(log)
    log.write(expected_of(states, orbitals))


def cp2k71_batch_banner():
    """3100 lines of batch-system output before the banner."""
    log = Log("cp2k71_batch_banner")
    log.add(["+ module load cp2k/7.1 # step %04d: set up the environment"
             % k for k in range(3100)])
    banner(log, "7.1")
    orbitals = Listing(OCC, VIRT)
    scf(log, -34.0123456789, orbitals)
    states = singlets(3, seed=6)
    tddfpt(log, states, "7.1")
    ending(log)
    log.write(expected_of(states, orbitals))


def cp2k2024_input_echo():
    """The job echoes its 1500-line input before the banner."""
    log = Log("cp2k2024_input_echo")
    echo = ["&GLOBAL", "  PROJECT mol", "  RUN_TYPE ENERGY", "&END GLOBAL",
            "&FORCE_EVAL", "  &PROPERTIES", "    &TDDFPT",
            "      NSTATES 3", "    &END TDDFPT", "  &END PROPERTIES"]
    while len(echo) < 1499:
        echo.append("    %-20s %d" % ("&KIND H%d" % len(echo), len(echo)))
    echo.append("&END FORCE_EVAL")
    log.add(echo)
    banner(log, "2024.1")
    scf(log, -34.0123456789, Listing(OCC, VIRT))
    table = MoTable(mo_rows(OCC, VIRT))
    log.add(table.lines())
    states = singlets(3, seed=8)
    tddfpt(log, states, "9.1")
    ending(log)
    log.write(expected_of(states, table))


def cp2k91_ground_state():
    """No TDDFPT block: the CP2K failure."""
    log = Log("cp2k91_ground_state")
    banner(log, "9.1")
    log.add(" TDDFPT| no excited states requested", "")
    scf(log, -34.0123456789, Listing(OCC, VIRT))
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    cp2k71_tddfpt()
    cp2k91_tddfpt()
    cp2k_negative_energies()
    cp2k2024_mo_tables()
    cp2k2024_uks()
    cp2k91_opt()
    cp2k71_opt_killed()
    cp2k91_crlf()
    cp2k71_batch_banner()
    cp2k2024_input_echo()
    cp2k91_ground_state()


if __name__ == "__main__":
    main()
