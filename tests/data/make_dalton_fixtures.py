#!/usr/bin/env python3
"""Writes the DALTON output fixtures of tests/data/dalton.

Every file is synthetic: molecules, energies, states, eigenvectors and
orbital energies are made up to look like the output of DALTON 2013 to
2020 (linear response, "single residue" excitation energies), with the line
formats the log reader relies on (the "This is output from DALTON" banner,
the "@    Total number of orbitals" line, the "Sym  Kohn-Sham orbital
energies" list with its E(HOMO) and E(SOMO) lines, the "Linear Response
single residue calculation" title, the "@ Excited state no:" lines, the
"@ ... eV;" lines, the "@ Oscillator strength (LENGTH)" lines and the
eigenvector tables under "Eigenvector for state no.").

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_dalton_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "dalton")

FAILURE = ("未在log中找到TDDFT段落（Linear Response single residue "
           "calculation），退出。")
PRINTED_VIRTUALS = 20  # DALTON prints the 20 lowest virtuals of a symmetry


def sig8(value):
    """A number with 8 significant digits, without exponent, as DALTON
    prints energies: 5.3359879, 0.19609395, 43037.648."""
    whole = len(str(int(abs(value)))) if abs(value) >= 1 else 0
    return "%.*f" % (max(8 - whole, 0), value)


def strength_text(value):
    """A strength as DALTON prints it: 8.93857023E-03 or 0.15207977."""
    return "%.8E" % value if abs(value) < 0.1 else sig8(value)


def moment_field(value):
    """A transition moment in its field: ' 0.26148547    '."""
    return "%11s    " % sig8(value)


class Symmetry:
    """One irreducible representation: its orbital energies in hartree
    (all of them, lowest first) and how many are occupied."""

    def __init__(self, name, energies, occupied):
        self.name = name
        self.energies = energies
        self.occupied = occupied

    def printed(self):
        return self.energies[:self.occupied + PRINTED_VIRTUALS]


class Orbitals:
    """The molecule's orbitals, symmetry by symmetry, and the orbital the
    E(HOMO) line names, (symmetry, local number); `somo` the one an
    E(SOMO) line names, if printed."""

    def __init__(self, symmetries, homo, lumo, somo=None,
                 title="Kohn-Sham"):
        self.symmetries = symmetries
        self.homo = homo
        self.lumo = lumo
        self.somo = somo
        self.title = title

    def sizes(self):
        return [len(s.energies) for s in self.symmetries]

    def count_line(self, label, values):
        return "@    %-30s%6d |%s" % (label, sum(values),
                                      "".join("%5d" % v for v in values))

    def orbital_counts(self):
        sizes = self.sizes()
        occupied = [s.occupied for s in self.symmetries]
        secondary = [a - b for a, b in zip(sizes, occupied)]
        return ["", "     Orbitals by symmetry",
                "     ====================",
                "@    Abelian symmetry species          All |"
                + "".join("%5d" % (k + 1)
                          for k in range(len(self.symmetries))),
                "@                                          |"
                + "".join("  %-3s" % s.name for s in self.symmetries),
                "                                       --- |"
                + "  ---" * len(self.symmetries),
                self.count_line("Occupied SCF orbitals", occupied),
                self.count_line("Secondary orbitals", secondary),
                self.count_line("Total number of orbitals", sizes),
                self.count_line("Number of basis functions", sizes), ""]

    def printed_energy(self, symmetry, local):
        return float("%.8f" % self.symmetries[symmetry - 1].energies[local - 1])

    def frontier(self, label, orbital):
        symmetry, local = orbital
        return "%s :%15.8f au (symmetry %d)" % (
            label, self.printed_energy(symmetry, local), symmetry)

    def listing(self):
        out = ["", " Sym       %s orbital energies" % self.title, ""]
        for k, sym in enumerate(self.symmetries, 1):
            values = ["%15.8f" % e for e in sym.printed()]
            for start in range(0, len(values), 5):
                head = "%d %-3s" % (k, sym.name) if start == 0 else " " * 5
                out.append(head + "".join(values[start:start + 5]))
            out.append("")
        out.append(self.frontier("    E(LUMO)", self.lumo))
        out.append(self.frontier("  - E(HOMO)", self.homo))
        if self.somo:
            out.append(self.frontier("    and E(SOMO)", self.somo))
        gap = (self.printed_energy(*self.lumo)
               - self.printed_energy(*(self.somo or self.homo)))
        out += ["  ------------------------------------------",
                "    gap     :%15.8f au" % gap, ""]
        return out

    def ranks(self):
        """(symmetry, local) of every printed orbital -> its rank."""
        printed = [(float("%.8f" % e), k, i + 1)
                   for k, sym in enumerate(self.symmetries, 1)
                   for i, e in enumerate(sym.printed())]
        order = sorted(range(len(printed)), key=lambda n: printed[n][0])
        return {(printed[n][1], printed[n][2]): rank + 1
                for rank, n in enumerate(order)}

    def absolute(self, symmetry, local):
        """The number the notes give an orbital; None when it cannot be
        numbered."""
        if len(self.symmetries) == 1:
            return local
        return self.ranks().get((symmetry, local))

    def notes(self):
        ranks = self.ranks()
        energies = {rank: self.printed_energy(*orbital)
                    for orbital, rank in ranks.items()}
        return frontier_notes(energies, ranks[self.somo or self.homo])


class Row:
    """A row of an eigenvector table: r and s as (symmetry, local), and
    the (r s) and (s r) operator values."""

    def __init__(self, r, s, rs, sr):
        self.r = r
        self.s = s
        self.rs = rs
        self.sr = sr

    def line(self, index, sizes):
        def global_number(orbital):
            return sum(sizes[:orbital[0] - 1]) + orbital[1]
        return "%12d%10d(%d)%4d(%d)%20.10f%20.10f%20.10f%20.10f" % (
            index, global_number(self.r), self.r[0], global_number(self.s),
            self.s[0], self.rs, self.sr, self.rs * 1.4142, self.sr * 1.4142)

    def notes(self, orbitals):
        """The two items of the row; None for those left out."""
        if orbitals is None:
            return []
        frm = orbitals.absolute(*self.r)
        to = orbitals.absolute(*self.s)
        if frm is None or to is None:
            return []
        return [contribution(frm, to, float("%.10f" % self.rs)),
                contribution(frm, to, float("%.10f" % self.sr), True)]


class State:
    """An excited state of one symmetry: its energy in eV, its strength
    components (None for a component not printed) and its rows."""

    def __init__(self, symmetry, ev, strengths, rows, multiplicity=""):
        self.symmetry = symmetry
        self.ev = ev
        self.strengths = strengths
        self.rows = rows
        self.multiplicity = multiplicity  # "", "singlet" or "triplet"

    def printed_ev(self):
        return float(sig8(self.ev))

    def f(self):
        total = 0.0
        for value in self.strengths:
            if value is not None:
                total += float(strength_text(value))
        return total

    def lines(self, number, names, sizes, eigenvectors, utf8):
        head = " @ Excited state no:%5d in symmetry %d  ( %-3s)" % (
            number, self.symmetry, names[self.symmetry - 1])
        if self.multiplicity:
            head += " - %s excitation" % self.multiplicity
        au = self.ev / NOTE_EV
        out = [head, " " + "-" * (len(head) - 1), "",
               "@ Excitation energy :  %s     au" % sig8(au),
               "@%s%s     eV;   %s     cm-1;   %s     kJ / mol" % (
                   " " * 22, sig8(self.ev), sig8(self.ev * 8065.54393734921),
                   sig8(self.ev * 96.4853321233100)), "",
               "@ Total energy :%16s     au" % sig8(-381.85462 + au), ""]
        for axis, value in zip("XYZ", self.strengths):
            if value is None:
                continue
            out += ["@ Operator type:    %sDIPLEN " % axis,
                    "@ Oscillator strength (LENGTH)   :  %-16s(Transition "
                    "moment : %s )" % (strength_text(value),
                                      moment_field(2.9 * value ** 0.5)), ""]
        if eigenvectors:
            out += self.eigenvector(number, sizes, utf8)
        return out

    def eigenvector(self, number, sizes, utf8):
        out = [" Eigenvector for state no.%3d" % number, "",
               "     Response orbital operator symmetry = %d" % self.symmetry,
               "     (only scaled elements abs greater than   10.00 % of max "
               "abs value)", "",
               "      Index(r,s)      r      s        (r s) operator      "
               "(s r) operator      (r s) scaled        (s r) scaled",
               "      ----------    -----  -----      --------------      "
               "--------------      --------------      --------------"]
        for k, row in enumerate(self.rows):
            out.append(row.line(300 + 3 * k + number, sizes))
        sign = "≤" if utf8 else "<="
        out += ["", "      %d elements with absolute value %s 6.83D-02 not "
                "printed." % (310 - len(self.rows), sign), ""]
        return out

    def note(self, orbitals):
        items = []
        for row in self.rows:
            items += row.notes(orbitals)
        return state_note(wavelength(self.printed_ev()), self.f(), items)


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, release, year):
    log.add("", "     " + "*" * 66,
            "     ***********  DALTON - An Electronic Structure Program  "
            "***********", "     " + "*" * 66, "",
            "    This is output from DALTON release %s (%s)" % (release, year),
            "         ( Web site: http://daltonprogram.org )", "",
            " Who compiled             | testuser",
            " Host                     | node01",
            " System                   | Linux-5.4.0", "", "",
            "  Content of the .dal input file",
            " ----------------------------------", "",
            "**DALTON INPUT", ".RUN RESPONSE", "**WAVE FUNCTIONS", ".DFT",
            "B3LYP", "**RESPONSE", "*LINEAR", ".SINGLE RESIDUE", ".ROOTS",
            " 3 3 3 3", "**END OF DALTON INPUT", "", "")


def scf(log, orbitals, energy, listed=True):
    log.add(orbitals.orbital_counts())
    log.add("", " Iter      Total energy        Error norm    Delta(E)",
            " ----------------------------------------------------",
            "@  1  %.12f    2.10D+00   -3.82D+02" % (energy + 0.41),
            "@  2  %.12f    3.05D-06   -4.10D-01" % energy,
            " *** DIIS converged in   2 iterations !", "",
            "                    >>> FINAL RESULTS FROM SIRIUS <<<", "",
            "@    Final DFT energy:          %.12f" % energy, "")
    if listed:
        log.add(orbitals.listing())
    log.add(" --- Writing SIRIFC interface file", "")


def response(log, orbitals, states, eigenvectors=True, utf8=True,
             names=None):
    names = names or [s.name for s in orbitals.symmetries]
    sizes = orbitals.sizes()
    log.add(" " + "-" * 78, "",
            "                 Linear Response single residue calculation",
            "                 ------------------------------------------", "",
            " Print level                                    : %d"
            % (2 if eigenvectors else 0),
            " Threshold for convergence of RSPCTL            :  1.0D-04", "")
    by_symmetry = {}
    for state in states:
        by_symmetry.setdefault(state.symmetry, []).append(state)
    for symmetry in sorted(by_symmetry):
        log.add("  Linear response excitations for symmetry %d  ( %-3s)"
                % (symmetry, names[symmetry - 1]), "",
                " *** THE REQUESTED    %d SOLUTION VECTORS CONVERGED"
                % len(by_symmetry[symmetry]), "")
        for number, state in enumerate(by_symmetry[symmetry], 1):
            log.add(state.lines(number, names, sizes, eigenvectors, utf8))


def ending(log):
    log.add(" >>>> Total CPU  time used in RESPONSE:   1.45 seconds",
            " >>>> Total wall time used in RESPONSE:   1.46 seconds", "",
            "                   .----------------------------------.",
            "                   | End of Dynamic Property Section  |",
            "                   `----------------------------------'", "",
            " >>>> Total CPU  time used in DALTON:   3.21 seconds",
            " >>>> Total wall time used in DALTON:   3.25 seconds", "",
            "     Date and time (Linux)  : Tue Mar  3 10:12:44 2020",
            "     Host name              : node01")


def printed_order(states):
    """The states in the order DALTON prints them: symmetry by symmetry."""
    return sorted(states, key=lambda s: s.symmetry)


def state_notes(states, orbitals):
    """The notes of S1..S10: the states numbered by energy, singlets before
    triplets, ties in printed order."""
    ordered = sorted(printed_order(states),
                     key=lambda s: (s.multiplicity == "triplet",
                                    s.printed_ev()))
    return {"S%d" % n: s.note(orbitals)
            for n, s in enumerate(ordered[:REPORTED_STATES], 1)}


def c2h_orbitals():
    ag = Symmetry("Ag", [-10.01616538, -10.00394273, -10.00288658,
                         -10.00209623, -9.98818065, -0.80583161, -0.71422407,
                         -0.58487251, -0.55551098, -0.50630130]
                  + [0.0857 + 0.061 * k for k in range(15)], 10)
    au = Symmetry("Au", [-0.32087859, -0.20872850, 0.04114107, 0.09375538,
                         0.18584990], 2)
    bu = Symmetry("Bu", [-10.01611111, -10.00391111, -10.00281111,
                         -10.00201111, -0.76543210, -0.66543210, -0.56432100,
                         -0.46432100, -0.40123456]
                  + [0.0612 + 0.057 * k for k in range(16)], 9)
    bg = Symmetry("Bg", [-0.45110022, -0.28012345, -0.14937783, 0.12345678,
                         0.35432100], 3)
    return Orbitals([ag, au, bu, bg], homo=(4, 3), lumo=(2, 3))


def c2h_states():
    """The twelve states of the C2h molecule; the first Bu state is the one
    the format is shown with."""
    quoted = State(3, 5.3359879, [8.93857023E-03, 0.15207977, None],
                   [Row((4, 2), (2, 3), 0.4829453951, -0.0024873544),
                    Row((4, 3), (2, 3), -0.3018052466, -0.0362550847)])
    states = [quoted]
    specs = [(1, 6.1021), (1, 4.9876), (1, 7.3321), (2, 5.8012), (2, 4.4412),
             (2, 6.7788), (3, 5.9990), (3, 6.4400), (3, 8.0123), (4, 7.1234),
             (4, 6.2345)]
    for k, (symmetry, ev) in enumerate(specs):
        dipole = symmetry in (2, 3)
        strengths = ([0.012 + 0.031 * k, 0.2 - 0.013 * k, None] if dipole
                     else [])
        occupied = (10, 2, 9, 3)
        target = symmetry % 4 + 1
        rows = [Row((4, 3), (target, occupied[target - 1] + 1),
                    -0.6123 + 0.02 * k, 0.0214 - 0.01 * k),
                Row((1, 10), (symmetry, occupied[symmetry - 1] + 2),
                    0.3456 - 0.03 * k, -0.1234 + 0.001 * k),
                Row((3, 9), (1, 11), 0.0876, -0.0111)]
        states.append(State(symmetry, ev, strengths, rows))
    return states


def dalton2016_c2h():
    """C2h, four symmetries, twelve singlets numbered by energy."""
    log = Log("dalton2016_c2h")
    banner(log, "Dalton2016.2", "2016")
    orbitals = c2h_orbitals()
    scf(log, orbitals, -382.052396573812)
    states = c2h_states()
    response(log, orbitals, printed_order(states))
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def c2v_orbitals():
    a1 = Symmetry("A1", [-20.5612, -11.3401, -1.3987, -0.8765, -0.6012,
                         -0.5123]
                  + [0.1021 + 0.045 * k for k in range(26)], 6)
    b1 = Symmetry("B1", [-0.5234, -0.3012] + [0.2012 + 0.07 * k
                                              for k in range(10)], 2)
    b2 = Symmetry("B2", [-0.7012, -0.4123, -0.2987]
                  + [0.0534 + 0.066 * k for k in range(17)], 3)
    a2 = Symmetry("A2", [-0.3876] + [0.3101 + 0.11 * k for k in range(5)], 1)
    return Orbitals([a1, b1, b2, a2], homo=(3, 3), lumo=(3, 4),
                    title="Hartree-Fock")


def dalton2016_c2v_hf():
    """Hartree-Fock, C2v: A1 has more than 20 virtual orbitals, so its
    highest ones are not printed and a row naming one is left out; two
    states of equal energy keep their printed order; an A2 state prints no
    strength."""
    log = Log("dalton2016_c2v_hf")
    banner(log, "Dalton2016.2", "2016")
    orbitals = c2v_orbitals()
    scf(log, orbitals, -113.876543210987)
    states = [
        State(1, 7.2001, [None, None, 0.3012],
              [Row((1, 6), (1, 7), 0.7012, 0.0312),
               Row((3, 3), (3, 4), -0.2001, -0.0101)]),
        State(1, 8.0005, [None, None, 0.0123],
              [Row((1, 5), (1, 30), 0.6543, 0.0222),
               Row((1, 6), (1, 8), 0.4321, -0.1122)]),
        State(2, 6.5432, [0.0456, None, None],
              [Row((2, 2), (1, 7), 0.9123, 0.0456)]),
        State(3, 4.1234, [None, 0.1789, None],
              [Row((3, 3), (1, 7), -0.9512, -0.0333),
               Row((3, 2), (1, 8), 0.1201, 0.0023)]),
        State(3, 7.2001, [None, 0.0001, None],
              [Row((3, 3), (1, 9), 0.8888, 0.1111)]),
        State(4, 5.5555, [],
              [Row((3, 3), (2, 3), 0.9701, 0.0199)]),
    ]
    response(log, orbitals, states)
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def c1_orbitals(count=48, occupied=9):
    energies = ([-19.2876, -10.3012, -1.1234, -0.8765, -0.7012, -0.6123,
                 -0.5234, -0.4123, -0.3012]
                + [0.0123 + 0.05 * k for k in range(count - occupied)])
    return Orbitals([Symmetry("A", energies, occupied)], homo=(1, 9),
                    lumo=(1, 10))


def c1_states(count, seed=0, multiplicity=""):
    states = []
    for k in range(count):
        ev = 3.9 + 0.37 * ((k * 7 + seed) % count) + 0.01 * k
        rows = [Row((1, 9 - k % 2), (1, 10 + k % 3), 0.6789 - 0.05 * k,
                    0.0321 + 0.01 * k),
                Row((1, 8), (1, 35 + k), -0.2345, -0.1050),
                Row((1, 7), (1, 12), 0.0456, 0.0012)]
        states.append(State(1, ev, [0.01 * k, 0.0305 * (k % 3), 0.5 / (k + 2)],
                            rows, multiplicity))
    return states


def dalton2015_c1():
    """One symmetry: the local numbers are the orbital numbers, also those
    of virtual orbitals beyond the 20 printed."""
    log = Log("dalton2015_c1")
    banner(log, "Dalton2015.0", "2015")
    orbitals = c1_orbitals()
    scf(log, orbitals, -154.321098765432)
    states = c1_states(8, seed=1)
    response(log, orbitals, states)
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton2018_singlets_triplets():
    """Singlets and triplets after one title: the triplets are numbered
    after all singlets, however low their energy."""
    log = Log("dalton2018_singlets_triplets")
    banner(log, "Dalton2018.0", "2018")
    orbitals = c1_orbitals()
    scf(log, orbitals, -154.321098765432)
    singlets = c1_states(4, seed=2, multiplicity="singlet")
    triplets = c1_states(8, seed=3, multiplicity="triplet")
    for state in triplets:
        state.ev -= 1.5
        state.strengths = []
    response(log, orbitals, singlets + triplets)
    ending(log)
    log.write(expected(state_notes(singlets + triplets, orbitals),
                       orbitals.notes()))


def dalton2020_open_shell():
    """A doublet (Cs): the E(SOMO) line names the HOMO."""
    log = Log("dalton2020_open_shell")
    banner(log, "Dalton2020.0", "2020")
    a1 = Symmetry("A'", [-11.2345, -1.0123, -0.6543, -0.5012, -0.2101]
                  + [0.0712 + 0.06 * k for k in range(14)], 5)
    a2 = Symmetry('A"', [-0.4567, -0.3210, -0.1876]
                  + [0.0456 + 0.08 * k for k in range(6)], 3)
    orbitals = Orbitals([a1, a2], homo=(1, 5), lumo=(2, 4), somo=(2, 3))
    scf(log, orbitals, -77.123456789012)
    states = [State(1, 2.3456, [0.0345, 0.0012, None],
                    [Row((2, 3), (2, 4), 0.8123, 0.0345),
                     Row((1, 5), (2, 3), 0.3012, -0.1020)]),
              State(2, 1.9876, [None, None, 0.0021],
                    [Row((2, 3), (1, 6), -0.9012, 0.0101)]),
              State(1, 3.1415, [0.2222, 0.0111, None],
                    [Row((1, 4), (2, 3), 0.7777, 0.0555)])]
    response(log, orbitals, states)
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton2013_normal_print():
    """Normal print: no eigenvectors, so no items; no UTF-8."""
    log = Log("dalton2013_normal_print")
    banner(log, "DALTON2013.4", "2013")
    orbitals = c2h_orbitals()
    scf(log, orbitals, -382.052396573812)
    states = c2h_states()[:7]
    response(log, orbitals, printed_order(states), eigenvectors=False,
             utf8=False)
    for state in states:
        state.rows = []
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton2016_no_orbital_list():
    """Several symmetries and no orbital list: no items, no orbital
    notes; λ and f are still written."""
    log = Log("dalton2016_no_orbital_list")
    banner(log, "Dalton2016.1", "2016")
    orbitals = c2v_orbitals()
    scf(log, orbitals, -113.876543210987, listed=False)
    states = [State(3, 4.1234, [None, 0.1789, None],
                    [Row((3, 3), (1, 7), -0.9512, -0.0333)]),
              State(1, 7.2001, [None, None, 0.3012],
                    [Row((1, 6), (1, 7), 0.7012, 0.0312)])]
    response(log, orbitals, printed_order(states))
    ending(log)
    log.write(expected(state_notes(states, None), {}))


def optimisation_step(log, step, orbitals, energy):
    log.add("", "@ Geometry optimization iteration %d" % step, "")
    scf(log, orbitals, energy)


def dalton2018_opt():
    """A geometry optimisation with a response calculation per step: the
    last one counts, with the last orbital list."""
    log = Log("dalton2018_opt")
    banner(log, "Dalton2018.2", "2018")
    for step, shift in enumerate((0.0, 0.013, 0.021), 1):
        orbitals = c1_orbitals()
        for sym in orbitals.symmetries:
            sym.energies = [e + shift for e in sym.energies]
        optimisation_step(log, step, orbitals, -154.3210 - shift)
        states = c1_states(6, seed=step, multiplicity="singlet")
        for state in states:
            state.ev += shift * 10
        response(log, orbitals, states)
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton2018_opt_killed():
    """The job was killed in the second step's response calculation, after
    its title: empty state notes, the second step's orbitals."""
    log = Log("dalton2018_opt_killed")
    banner(log, "Dalton2018.2", "2018")
    orbitals = c1_orbitals()
    optimisation_step(log, 1, orbitals, -154.3210)
    response(log, orbitals, c1_states(6, seed=1, multiplicity="singlet"))
    orbitals = c1_orbitals()
    orbitals.symmetries[0].energies = [e - 0.002 for e in
                                       orbitals.symmetries[0].energies]
    optimisation_step(log, 2, orbitals, -154.3301)
    response(log, orbitals, [])
    log.add(" *** THE REQUESTED    6 SOLUTION VECTORS", "")
    log.write(expected({}, orbitals.notes()))


def dalton2016_crlf():
    """CR LF line ends."""
    log = Log("dalton2016_crlf", crlf=True)
    banner(log, "Dalton2016.2", "2016")
    orbitals = c2v_orbitals()
    scf(log, orbitals, -113.876543210987)
    states = [State(3, 4.1234, [None, 0.1789, None],
                    [Row((3, 3), (1, 7), -0.9512, -0.0333),
                     Row((3, 2), (3, 4), 0.2201, 0.1023)]),
              State(1, 5.0001, [None, None, 0.0456],
                    [Row((1, 6), (1, 7), 0.7012, 0.0312)])]
    response(log, orbitals, printed_order(states))
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton_batch_banner():
    """3900 lines of batch-system output before the banner."""
    log = Log("dalton_batch_banner")
    for k in range(3900):
        log.add("+ export NODE_VAR_%d=/scratch/job.%d" % (k, 1000 + k))
    banner(log, "Dalton2020.0", "2020")
    orbitals = c1_orbitals()
    scf(log, orbitals, -154.321098765432)
    states = c1_states(3, seed=4)
    response(log, orbitals, states)
    ending(log)
    log.write(expected(state_notes(states, orbitals), orbitals.notes()))


def dalton2016_ground_state():
    """No response calculation: the DALTON failure."""
    log = Log("dalton2016_ground_state")
    banner(log, "Dalton2016.2", "2016")
    orbitals = c2v_orbitals()
    scf(log, orbitals, -113.876543210987)
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    dalton2016_c2h()
    dalton2016_c2v_hf()
    dalton2015_c1()
    dalton2018_singlets_triplets()
    dalton2020_open_shell()
    dalton2013_normal_print()
    dalton2016_no_orbital_list()
    dalton2018_opt()
    dalton2018_opt_killed()
    dalton2016_crlf()
    dalton_batch_banner()
    dalton2016_ground_state()


if __name__ == "__main__":
    main()
