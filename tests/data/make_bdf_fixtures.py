#!/usr/bin/env python3
"""Writes the BDF output fixtures of tests/data/bdf.

Every file is synthetic: molecules, energies, roots, excitations and
orbital energies are made up to look like the output of BDF, with the line
formats the log reader relies on: the "BDF version information" banner,
the "[Orbital energies:]" block with its "Energy of occ-orbs:" and
"Energy of vir-orbs:" headers and rows of five values, the per-symmetry
results of the TDDFT module ("Jrep: ... ExctSym:" lines, or "Irep: ...
ExSym:" lines in the older layout, "No. n w= ... eV" root lines and
"CV(0): A1( 3 )->A1( 4 ) c_i: ..." excitation lines) and the
"*** List of excitations ***" table.

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_bdf_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os
import re

from fixture_output import (EV_NM, NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "bdf")

FAILURE = "未在log中找到TDDFT段落（List of excitations），退出。"
LIST_HEADER = ("  No. Pair   ExSym   ExEnergies  Wavelengths      f     D<S^2>"
               "          Dominant Excitations             IPA   Ova     En-E1")


def printed(value, decimals):
    """The value as the output prints it, read back."""
    return float("%.*f" % (decimals, value))


# --------------------------------------------------------------------------
# Orbitals


class Orbitals:
    """A "[Orbital energies:]" block: headers (kind, spin letter, symmetry,
    energies) in printed order."""

    def __init__(self, headers):
        self.headers = headers

    def lines(self):
        out = ["", "  [Orbital energies:]", ""]
        for kind, spin, symmetry, energies in self.headers:
            out.append(" Energy of %s-orbs%s:%6s%13d"
                       % (kind, spin, symmetry, len(energies)))
            for start in range(0, len(energies), 5):
                out.append("        " + "".join(
                    "%17.8f" % e for e in energies[start:start + 5]))
        out.append("")
        for spin, name in (("A", "Alpha"), ("B", "Beta ")):
            if spin == "B" and not self.unrestricted():
                break
            homo, lumo = self.frontier(spin)
            for label, orbital in (("HOMO", homo), ("LUMO", lumo)):
                if orbital:
                    out.append("  %s   %s energy: %17.8f au %16.8f eV  Irrep: %s"
                               % (name, label, orbital[0],
                                  orbital[0] * 27.211386, orbital[1]))
        out.append("")
        return out

    def unrestricted(self):
        return any(spin for _, spin, _, _ in self.headers)

    def of_spin(self, spin):
        """(energy, symmetry, occupied) of one spin's orbitals in printed
        order."""
        return [(printed(e, 8), symmetry, kind == "occ")
                for kind, letter, symmetry, energies in self.headers
                if letter in ("", spin) for e in energies]

    def ranked(self, spin):
        """The orbitals of `spin` by energy, ties in printed order."""
        return sorted(self.of_spin(spin), key=lambda o: o[0])

    def frontier(self, spin):
        ranked = self.ranked(spin)
        occupied = [k for k, o in enumerate(ranked) if o[2]]
        if not occupied:
            return None, None
        homo = occupied[-1]
        lumo = ranked[homo + 1] if homo + 1 < len(ranked) else None
        return ranked[homo][:2], lumo[:2] if lumo else None

    def absolute(self, spin, symmetry, local):
        """The rank of orbital `local` of `symmetry`, or None."""
        orbitals = self.of_spin(spin)
        order = sorted(range(len(orbitals)), key=lambda k: orbitals[k][0])
        rank = {k: r + 1 for r, k in enumerate(order)}
        locals_ = ([k for k, o in enumerate(orbitals)
                    if o[1] == symmetry and o[2]] +
                   [k for k, o in enumerate(orbitals)
                    if o[1] == symmetry and not o[2]])
        if 1 <= local <= len(locals_):
            return rank[locals_[local - 1]]
        return None

    def notes(self):
        ranked = self.ranked("A")
        occupied = [k + 1 for k, o in enumerate(ranked) if o[2]]
        if not occupied:
            return {}
        return frontier_notes({k: o[0] for k, o in enumerate(ranked, 1)},
                              occupied[-1])


def restricted(occupied, virtual):
    """Headers of a restricted calculation: symmetry -> energies."""
    headers = [("occ", "", s, e) for s, e in occupied]
    return headers + [("vir", "", s, e) for s, e in virtual]


def unrestricted(alpha, beta):
    """Headers of an unrestricted one: alpha and beta (occupied, virtual)."""
    headers = []
    for letter, (occupied, virtual) in (("A", alpha), ("B", beta)):
        headers += [("occ", letter, s, e) for s, e in occupied]
        headers += [("vir", letter, s, e) for s, e in virtual]
    return headers


# --------------------------------------------------------------------------
# Roots and the list of excitations


class Item:
    """One excitation line of a root: "CV(0):   A1(   3 )->  A1(   4 )"."""

    def __init__(self, frm, to, c, spin="0", kind="CV"):
        self.frm = frm      # (symmetry, local number)
        self.to = to
        self.c = c
        self.spin = spin
        self.kind = kind

    def label(self, width):
        return "%s(%s):%*s(%4d )->%4s(%4d )" % (
            self.kind, self.spin, width, self.frm[0], self.frm[1], self.to[0],
            self.to[1])

    def line(self):
        return ("      %s  c_i:%8.4f  Per:%5.1f%%  IPA:%10.3f eV  Oai:%7.4f"
                % (self.label(5), self.c, 100 * self.c * self.c,
                   11.055 + abs(self.c), 0.4833))

    def note(self, orbitals):
        """"FROM->TO=C", or None when left out."""
        if orbitals is None:
            return None
        spins = (self.spin if self.spin in ("ab", "ba", "aa", "bb")
                 else "aa").upper()
        frm = orbitals.absolute(spins[0], *self.frm)
        to = orbitals.absolute(spins[1], *self.to)
        if frm is None or to is None:
            return None
        return contribution(frm, to, printed(self.c, 4))


class Root:
    """A root of the per-symmetry results."""

    def __init__(self, ev, f, items):
        self.ev = ev
        self.f = f
        self.items = items

    def lines(self, number, scf_energy):
        out = [" No.%6d    w=%12.4f eV%20.10f a.u.  f=%7.4f   D<Pab>=%7.4f"
               "   Ova=%7.4f" % (number, self.ev, scf_energy + self.ev / NOTE_EV,
                                 self.f, 0.0, 0.4861)]
        out += [item.line() for item in self.items]
        out.append("")
        return out


class Row:
    """A row of the list of excitations. `wavelength` is the printed field
    (None: printed from the energy); `star` marks the second of a
    degenerate pair."""

    def __init__(self, symmetry, ev, f, root=None, wavelength=None,
                 star=False, pair=None, dominant=None):
        self.symmetry = symmetry
        self.ev = ev
        self.f = f
        self.root = root          # the root number in its symmetry
        self.wavelength = wavelength
        self.star = star
        self.pair = pair or symmetry
        self.dominant = dominant  # an Item for the "Dominant" column

    def wavelength_text(self):
        if self.wavelength is not None:
            return self.wavelength
        return "%10.2f" % (EV_NM / printed(self.ev, 4))

    def line(self, number, first_ev):
        dominant = self.dominant or Item((self.pair, 1), (self.symmetry, 1),
                                         0.99)
        return ("%5d%4s%5d%4s%10.4f eV%10s nm%9.4f%s%8.4f%6.1f%%  %s%8.3f%6.3f"
                "%10.4f" % (number, self.pair, self.root or number,
                            self.symmetry, self.ev, self.wavelength_text(),
                            self.f, "*" if self.star else " ", 0.0,
                            100 * dominant.c * dominant.c, dominant.label(4),
                            9.198, 0.421, self.ev - first_ev))

    def note(self, items, orbitals):
        text = self.wavelength_text().strip()
        nm = float(text) if re.fullmatch(r"-?[0-9]+\.[0-9]+", text) else None
        if nm is None:
            nm = wavelength(printed(self.ev, 4))
        return state_note(nm, printed(self.f, 4),
                          [i.note(orbitals) for i in items])


class Calculation:
    """One TDDFT run: the roots of each symmetry and the rows of its list."""

    def __init__(self, symmetries, rows, irep_layout=False, notes_after=()):
        self.symmetries = symmetries  # [(symmetry, [Root]), ...]
        self.rows = rows
        self.irep_layout = irep_layout
        self.notes_after = dict(notes_after)  # row index -> "* Note:" line

    def results_lines(self, scf_energy):
        out = []
        for k, (symmetry, roots) in enumerate(self.symmetries, 1):
            if self.irep_layout:
                out += [" Irep:%3d     Nroot:%4d     ExSym:%5s" % (
                    k, len(roots), symmetry), ""]
            else:
                out += ["  Jrep: %d  ExctSym:%4s  (convert to td-psym)" % (
                    k, symmetry), ""]
            out += davidson(len(roots))
            out.append("  Print excitation energies and dominant excitations:")
            out.append("")
            for number, root in enumerate(roots, 1):
                out += root.lines(number, scf_energy)
        return out

    def list_lines(self):
        out = ["", "  *** List of excitations ***", "",
               "  Ground-state spatial symmetry: A1",
               "  Ground-state spin: Si=  0.0000", "",
               "  Imaginary/complex excitation energies :   0 states",
               "  Reversed singlet-triplet excitation energies :   0 states", "",
               LIST_HEADER, ""]
        first = self.rows[0].ev if self.rows else 0.0
        for k, (row, items) in enumerate(zip(self.rows, self.taken())):
            if items and row.dominant is None:
                row.dominant = max(items, key=lambda i: abs(i.c))
            out.append(row.line(k + 1, first))
            if k in self.notes_after:
                out.append(self.notes_after[k])
        out += ["", "  *** Ground to excited state Transition electric dipole "
                "moments (Au) ***", "",
                "    State          X           Y           Z          Osc.",
                "        1      0.0000      0.0000      0.3021      0.0226", ""]
        return out

    def taken(self):
        """The items of each row: each row takes the first unused root of
        its symmetry and energy text."""
        unused = [(symmetry, "%.4f" % root.ev, root)
                  for symmetry, roots in self.symmetries for root in roots]
        taken = []
        for row in self.rows:
            items = []
            for k, (symmetry, ev, root) in enumerate(unused):
                if symmetry == row.symmetry and ev == "%.4f" % row.ev:
                    items = root.items
                    del unused[k]
                    break
            taken.append(items)
        return taken

    def notes(self, orbitals):
        """The notes of S1..S10."""
        notes = {}
        for number, (row, items) in enumerate(zip(self.rows, self.taken()), 1):
            if number <= REPORTED_STATES:
                notes["S%d" % number] = row.note(items, orbitals)
        return notes


def davidson(roots):
    return ["  Davidson iterations:",
            "   Iter   Nvec    Nconv      Max residual",
            "     1   %4d        0      2.31E-01" % (2 * roots),
            "     2   %4d   %6d      1.02E-05" % (4 * roots, roots), ""]


def expected_of(state_notes, orbitals):
    return expected(state_notes, orbitals.notes() if orbitals else {})


# --------------------------------------------------------------------------
# The parts of an output


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version="2023A"):
    def boxed(text):
        return " |" + text.ljust(66) + "|"
    log.add(" " + "=" * 68, boxed(""),
            boxed("                     BDF version information"), boxed(""),
            boxed("   Version: BDF %s  Build: 2023-05-12 (Linux x86_64)"
                  % version),
            boxed("   Beijing Density Functional program package"), boxed(""),
            " " + "=" * 68, "",
            " Host name: node017", " Start at: Sat Dec 12 10:00:00 2026", "")


def input_echo(log, lines):
    log.add(" $COMPASS", " Title", "   %s" % lines[0], " Basis", "   cc-pVDZ",
            " Geometry")
    log.add(["   %s" % atom for atom in lines[1:]])
    log.add(" End geometry", " $END", "")


def compass(log, group, irreps):
    log.add(" Start running module compass",
            " Current time   2026-12-12  10:00:01.00", "",
            " Symmetry check OK", " Point group name %s" % group,
            "  Irreps:   " + "  ".join("%4s" % s for s in irreps), "",
            " End running module compass", "")


def scf(log, energy, orbitals, method="RKS"):
    log.add(" Start running module scf",
            " Current time   2026-12-12  10:00:02.00", "",
            "  Wave function is %s" % method, "",
            "  Iter.   idiis  vshift       SCF Energy            DeltaE"
            "          RMSDeltaD",
            "    1        0    0.000   %16.10f     0.1234567E+00   0.2345E-01"
            % (energy + 0.51),
            "    2        1    0.000   %16.10f    -0.1234567E-05   0.3456E-06"
            % (energy + 0.0000012),
            "    3        1    0.000   %16.10f    -0.1234567E-08   0.4567E-09"
            % energy,
            "  diis/vshift is closed at iter =   3", "",
            "  Final scf result",
            "    E_tot =     %16.8f" % energy,
            "    E_ele =     %16.8f" % (energy - 31.2), "",
            "  [Final occupation pattern: ]", "")
    log.add(orbitals.lines())
    log.add(" End running module scf", "")


def tddft(log, calculation, scf_energy, method="TDDFT", isf=0, cut=None):
    """The TDDFT module: settings, per-symmetry results and the list; `cut`
    ends the output after that many lines of results (a killed run)."""
    setup = [" Start running module tddft",
             " Current time   2026-12-12  10:01:00.00", "",
             "  Method: %s   isf= %d" % (method, isf), ""]
    if calculation.irep_layout:
        setup += [" Irep:%3d     Nocc:%4d     Nvir:%4d" % (k, 3, 12)
                  for k in range(1, len(calculation.symmetries) + 1)]
        setup.append("")
    log.add(setup)
    results = calculation.results_lines(scf_energy)
    if cut is not None:
        log.add(results[:cut])
        return
    log.add(results)
    log.add(calculation.list_lines())
    log.add(" End running module tddft", "")


def ending(log):
    log.add(" Total wall time:       61.02 S", " Total cpu  time:      120.45 S",
            "", "  ****************************************************",
            "  *        BDF normal termination                    *",
            "  ****************************************************", "")


# --------------------------------------------------------------------------
# Model molecules

# Formaldehyde in C2v: occupied A1 5, B1 1, B2 2; HOMO B2(2), LUMO B1(2).
C2V_IRREPS = ["A1", "A2", "B1", "B2"]
C2V = Orbitals(restricted(
    [("A1", [-20.58912345, -11.34567891, -1.41234567, -0.87123456,
             -0.64512345]),
     ("B1", [-0.53123456]),
     ("B2", [-0.69812345, -0.44123456])],
    [("A1", [0.12345678, 0.21034567, 0.41234567, 0.61234567, 0.90345678,
             1.10234567, 1.30123456, 1.55123456]),
     ("A2", [0.71234567, 1.21234567]),
     ("B1", [-0.05234567, 0.52345678, 0.81234567, 1.40123456]),
     ("B2", [0.19876543, 0.45678901, 0.99123456, 1.25123456,
             1.61234567])]))


def c2v_singlets():
    return Calculation(
        [("A1", [Root(9.6456, 0.0745,
                      [Item(("A1", 5), ("A1", 6), -0.9919),
                       Item(("B2", 2), ("B2", 4), 0.0852)]),
                 Root(11.2034, 0.1020,
                      [Item(("B1", 1), ("B1", 2), 0.7012),
                       Item(("A1", 4), ("A1", 6), -0.6543)])]),
         ("A2", [Root(4.1234, 0.0000,
                      [Item(("B2", 2), ("B1", 2), 0.9876),
                       Item(("B2", 1), ("B1", 2), -0.1203)]),
                 Root(10.4321, 0.0000,
                      [Item(("B2", 2), ("B1", 3), 0.9456)])]),
         ("B1", [Root(9.1234, 0.0021,
                      [Item(("A1", 5), ("B1", 2), 0.9654)]),
                 Root(10.9876, 0.0312,
                      [Item(("B1", 1), ("A1", 6), 0.8765),
                       Item(("A1", 5), ("B1", 3), 0.3456)])]),
         ("B2", [Root(7.5630, 0.0226,
                      [Item(("B2", 2), ("A1", 6), 0.9995)]),
                 Root(8.0123, 0.0412,
                      [Item(("B2", 2), ("A1", 7), -0.9812),
                       Item(("B2", 1), ("A1", 6), 0.1001)])])],
        [Row("A2", 4.1234, 0.0, root=1),
         Row("B2", 7.5630, 0.0226, root=1),
         Row("B2", 8.0123, 0.0412, root=2),
         Row("B1", 9.1234, 0.0021, root=1),
         Row("A1", 9.6456, 0.0745, root=2),
         Row("A2", 10.4321, 0.0, root=2),
         Row("B1", 10.9876, 0.0312, root=2),
         Row("A1", 11.2034, 0.1020, root=3)],
        notes_after={3: "  * Note: D<S^2> and Ova are printed for the "
                        "closed-shell reference"})


def c2v_triplets():
    return Calculation(
        [("A1", [Root(6.0123, 0.0,
                      [Item(("B1", 1), ("B1", 2), 0.9712, spin="1")])]),
         ("A2", [Root(3.5012, 0.0,
                      [Item(("B2", 2), ("B1", 2), 0.9901, spin="1")])]),
         ("B2", [Root(6.9876, 0.0,
                      [Item(("B2", 2), ("A1", 6), -0.9823, spin="1"),
                       Item(("B2", 1), ("A1", 6), 0.1502, spin="1")])])],
        [Row("A2", 3.5012, 0.0), Row("A1", 6.0123, 0.0, root=2),
         Row("B2", 6.9876, 0.0)])


# --------------------------------------------------------------------------
# The fixtures


def bdf_tddft_c2v():
    log = Log("bdf_tddft_c2v")
    banner(log)
    input_echo(log, ["formaldehyde TDDFT", "C   0.000000   0.000000  -0.529500",
                     "O   0.000000   0.000000   0.676700",
                     "H   0.000000   0.935900  -1.112000",
                     "H   0.000000  -0.935900  -1.112000"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    calculation = c2v_singlets()
    tddft(log, calculation, -114.4987654321)
    ending(log)
    log.write(expected_of(calculation.notes(C2V), C2V))


def bdf_tda_irep_d2h():
    log = Log("bdf_tda_irep_d2h")
    banner(log, "2019B")
    input_echo(log, ["ethylene TDA triplets", "C   0.000000   0.000000   0.667500",
                     "C   0.000000   0.000000  -0.667500",
                     "H   0.000000   0.922900   1.237700",
                     "H   0.000000  -0.922900   1.237700",
                     "H   0.000000   0.922900  -1.237700",
                     "H   0.000000  -0.922900  -1.237700"])
    irreps = ["Ag", "B1g", "B2g", "B3g", "Au", "B1u", "B2u", "B3u"]
    compass(log, "D(2h)", irreps)
    orbitals = Orbitals(restricted(
        [("Ag", [-11.21234567, -1.02345678, -0.57123456]),
         ("B1u", [-11.21098765, -0.78123456]),
         ("B2u", [-0.64012345]), ("B3g", [-0.50123456]),
         ("B3u", [-0.38765432])],
        [("Ag", [0.21234567, 0.45678901]), ("B1u", [0.25123456]),
         ("B2g", [0.03456789, 0.61234567]), ("B2u", [0.33123456]),
         ("B3g", [0.40123456]), ("B3u", [0.55123456]),
         ("B1g", [0.70123456]), ("Au", [0.80123456])]))
    scf(log, -78.5876543210, orbitals)
    calculation = Calculation(
        [("B1u", [Root(4.3012, 0.0,
                       [Item(("B3u", 1), ("B2g", 1), 0.9934, spin="1")])]),
         ("B3u", [Root(7.0123, 0.0,
                       [Item(("B3g", 1), ("B2g", 1), -0.9512, spin="1"),
                        Item(("B3u", 1), ("Ag", 4), 0.2345, spin="1")])]),
         ("B2u", [Root(7.4567, 0.0,
                       [Item(("B3u", 1), ("B1g", 1), 0.9101, spin="1")])]),
         ("Ag", [Root(7.8901, 0.0,
                      [Item(("Ag", 3), ("Ag", 4), 0.8001, spin="1"),
                       Item(("B3u", 1), ("B3u", 2), -0.5012, spin="1")])])],
        [Row("B1u", 4.3012, 0.0), Row("B3u", 7.0123, 0.0),
         Row("B2u", 7.4567, 0.0), Row("Ag", 7.8901, 0.0, root=2)],
        irep_layout=True)
    tddft(log, calculation, -78.5876543210, method="TDA")
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_spinflip():
    log = Log("bdf_spinflip")
    banner(log)
    input_echo(log, ["twisted ethylene spin-flip TDA from the triplet",
                     "C   0.000000   0.000000   0.690000",
                     "C   0.000000   0.000000  -0.690000",
                     "H   0.000000   0.922900   1.260000",
                     "H   0.000000  -0.922900   1.260000",
                     "H   0.922900   0.000000  -1.260000",
                     "H  -0.922900   0.000000  -1.260000"])
    irreps = ["A1", "A2", "B1", "B2"]
    compass(log, "C(2v)", irreps)
    # Triplet UKS reference: alpha holds two more electrons (B1 and B2).
    orbitals = Orbitals(unrestricted(
        ([("A1", [-11.23456789, -11.23345678, -0.98765432, -0.61234567]),
          ("B1", [-0.55123456, -0.31234567]), ("B2", [-0.52345678, -0.30123456])],
         [("A1", [0.15123456, 0.29123456]), ("B1", [0.33123456]),
          ("B2", [0.34123456]), ("A2", [0.48123456])]),
        ([("A1", [-11.22345678, -11.22234567, -0.96543210, -0.59123456]),
          ("B1", [-0.53123456]), ("B2", [-0.50123456])],
         [("B1", [-0.02123456, 0.35123456]), ("B2", [-0.01012345, 0.36123456]),
          ("A1", [0.16123456, 0.30123456]), ("A2", [0.49123456])])))
    scf(log, -77.9876543210, orbitals, method="UKS")
    calculation = Calculation(
        [("A1", [Root(-0.5123, 0.0,
                      [Item(("B1", 2), ("B1", 2), 0.7012, spin="ab"),
                       Item(("B2", 2), ("B2", 2), -0.7001, spin="ab")]),
                 Root(0.0000, 0.0,
                      [Item(("B1", 2), ("B1", 2), 0.7071, spin="ab"),
                       Item(("B2", 2), ("B2", 2), 0.7071, spin="ab")]),
                 Root(3.2345, 0.0123,
                      [Item(("B2", 2), ("B2", 2), 0.6934, spin="ab",
                            kind="OO"),
                       Item(("B1", 2), ("A1", 3), -0.2012, spin="ab",
                            kind="OV")])]),
         ("A2", [Root(0.0001, 0.0,
                      [Item(("B1", 2), ("B2", 2), 0.9876, spin="ab",
                            kind="OO")]),
                 Root(2.7654, -0.00001,
                      [Item(("B2", 1), ("B1", 1), 0.9543, spin="ba",
                            kind="CO")])])],
        [Row("A1", -0.5123, 0.0, wavelength="  -2420.15"),
         Row("A1", 0.0000, 0.0, root=2, wavelength="  ********"),
         Row("A2", 0.0001, 0.0, root=1, wavelength="  ********"),
         Row("A2", 2.7654, -0.00001, root=2),
         Row("A1", 3.2345, 0.0123, root=3)])
    tddft(log, calculation, -77.9876543210, method="SF-TDA", isf=-1)
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_utddft():
    log = Log("bdf_utddft")
    banner(log)
    input_echo(log, ["formaldehyde cation U-TDDFT",
                     "C   0.000000   0.000000  -0.529500",
                     "O   0.000000   0.000000   0.676700",
                     "H   0.000000   0.935900  -1.112000",
                     "H   0.000000  -0.935900  -1.112000"])
    compass(log, "C(2v)", C2V_IRREPS)
    orbitals = Orbitals(unrestricted(
        ([("A1", [-20.91234567, -11.61234567, -1.71234567, -1.12345678,
                  -0.91234567]),
          ("B1", [-0.81234567]), ("B2", [-0.97123456, -0.71234567])],
         [("A1", [-0.10123456, 0.01234567]), ("B1", [-0.31234567, 0.21234567]),
          ("B2", [-0.05123456]), ("A2", [0.41234567])]),
        ([("A1", [-20.90123456, -11.60123456, -1.70123456, -1.11234567,
                  -0.90123456]),
          ("B1", [-0.80123456]), ("B2", [-0.96123456])],
         [("B2", [-0.52345678, -0.04123456]), ("A1", [-0.09123456, 0.02345678]),
          ("B1", [-0.30123456, 0.22345678]), ("A2", [0.42345678])])))
    scf(log, -114.0876543210, orbitals, method="UKS")
    calculation = Calculation(
        [("B2", [Root(1.8765, 0.0012,
                      [Item(("B1", 1), ("B2", 2), 0.9612, spin="bb"),
                       Item(("B2", 2), ("B1", 2), -0.2134, spin="aa")])]),
         ("A1", [Root(3.0123, 0.0456,
                      [Item(("A1", 5), ("B2", 2), -0.1012, spin="bb"),
                       Item(("A1", 5), ("A1", 6), 0.8876, spin="aa"),
                       Item(("B2", 1), ("B2", 3), 0.0512, spin="bb")])]),
         ("B1", [Root(3.5012, 0.1234,
                      [Item(("B1", 1), ("B1", 2), 0.6543, spin="aa"),
                       Item(("A1", 5), ("B2", 2), 0.6498, spin="bb",
                            kind="CO")])])],
        [Row("B2", 1.8765, 0.0012), Row("A1", 3.0123, 0.0456, root=2),
         Row("B1", 3.5012, 0.1234)])
    tddft(log, calculation, -114.0876543210, method="U-TDDFT")
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def c1_molecule():
    """A run without symmetry: one irrep, A."""
    orbitals = Orbitals(restricted(
        [("A", [-19.21234567, -10.31234567, -1.10123456, -0.70123456,
                -0.55123456, -0.48123456, -0.40123456])],
        [("A", [-0.02123456, 0.08123456, 0.15123456, 0.30123456])]))
    calculation = Calculation(
        [("A", [Root(5.1234, 0.0312, [Item(("A", 7), ("A", 8), 0.9701),
                                      Item(("A", 6), ("A", 8), -0.1523)]),
                Root(6.2345, 0.2101, [Item(("A", 6), ("A", 8), 0.9312),
                                      Item(("A", 7), ("A", 9), 0.2211)]),
                Root(6.9012, 0.0045, [Item(("A", 7), ("A", 10), -0.9823)])])],
        [Row("A", 5.1234, 0.0312, root=2), Row("A", 6.2345, 0.2101, root=3),
         Row("A", 6.9012, 0.0045, root=4)])
    return orbitals, calculation


def bdf_multirun():
    log = Log("bdf_multirun")
    banner(log)
    input_echo(log, ["formaldehyde, then acetaldehyde without symmetry",
                     "C   0.000000   0.000000  -0.529500",
                     "O   0.000000   0.000000   0.676700"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    tddft(log, c2v_singlets(), -114.4987654321)
    ending(log)
    banner(log)
    input_echo(log, ["acetaldehyde", "C   1.200000   0.000000   0.000000",
                     "C   0.000000   0.400000   0.000000",
                     "O  -0.900000  -0.300000   0.000000"])
    compass(log, "C(1)", ["A"])
    orbitals, calculation = c1_molecule()
    scf(log, -153.7654321098, orbitals)
    tddft(log, calculation, -153.7654321098)
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_two_lists_one_scf():
    log = Log("bdf_two_lists_one_scf")
    banner(log)
    input_echo(log, ["formaldehyde singlets, then triplets",
                     "C   0.000000   0.000000  -0.529500",
                     "O   0.000000   0.000000   0.676700"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    tddft(log, c2v_singlets(), -114.4987654321)
    calculation = c2v_triplets()
    tddft(log, calculation, -114.4987654321)
    ending(log)
    log.write(expected_of(calculation.notes(C2V), C2V))


def bdf_last_list_empty():
    log = Log("bdf_last_list_empty")
    banner(log)
    input_echo(log, ["formaldehyde singlets, then a run without roots",
                     "C   0.000000   0.000000  -0.529500"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    tddft(log, c2v_singlets(), -114.4987654321)
    tddft(log, Calculation([("A2", [])], []), -114.4987654321)
    ending(log)
    log.write(expected_of({}, C2V))


def bdf_opt_killed():
    log = Log("bdf_opt_killed")
    banner(log)
    input_echo(log, ["formaldehyde S1 optimisation",
                     "C   0.000000   0.000000  -0.529500",
                     "O   0.000000   0.000000   0.676700"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    tddft(log, c2v_singlets(), -114.4987654321)
    log.add(" Start running module bdfopt", "  Geometry optimization step 2",
            " End running module bdfopt", "")
    second = Orbitals([(kind, spin, symmetry,
                        [e + 0.0123 if e < 0 else e - 0.0045 for e in energies])
                       for kind, spin, symmetry, energies in C2V.headers])
    scf(log, -114.5012345678, second)
    # The job is killed while the TDDFT module prints its results.
    tddft(log, c2v_singlets(), -114.5012345678, cut=14)
    log.write(expected_of({}, second))


def bdf_scf_only():
    log = Log("bdf_scf_only")
    banner(log)
    input_echo(log, ["formaldehyde ground state",
                     "C   0.000000   0.000000  -0.529500"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    log.add("  No TDDFT module in this job: the List of excitations is not "
            "printed", "")
    ending(log)
    log.write({"failure": FAILURE})


def bdf_crlf():
    log = Log("bdf_crlf", crlf=True)
    banner(log)
    input_echo(log, ["formaldehyde TDDFT, Windows line ends",
                     "C   0.000000   0.000000  -0.529500"])
    compass(log, "C(2v)", C2V_IRREPS)
    scf(log, -114.4987654321, C2V)
    calculation = c2v_triplets()
    tddft(log, calculation, -114.4987654321)
    ending(log)
    log.write(expected_of(calculation.notes(C2V), C2V))


def bdf_batch_banner():
    log = Log("bdf_batch_banner")
    log.add("#!/bin/bash", "#SBATCH --job-name=bdf_td", "#SBATCH --ntasks=16")
    log.add(["declare -x BDF_VAR%04d=\"value %d\"" % (k, k)
             for k in range(3097)])
    banner(log)
    input_echo(log, ["acetaldehyde", "C   1.200000   0.000000   0.000000"])
    compass(log, "C(1)", ["A"])
    orbitals, calculation = c1_molecule()
    scf(log, -153.7654321098, orbitals)
    tddft(log, calculation, -153.7654321098)
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_input_echo():
    log = Log("bdf_input_echo")
    log.add(" Input file of the job:", "")
    log.add(["  %-2s %12.6f %12.6f %12.6f" % ("CHO"[k % 3], 0.01 * k,
                                             -0.02 * k, 0.005 * k)
             for k in range(1500)])
    log.add("")
    banner(log)
    input_echo(log, ["acetaldehyde", "C   1.200000   0.000000   0.000000"])
    compass(log, "C(1)", ["A"])
    orbitals, calculation = c1_molecule()
    scf(log, -153.7654321098, orbitals)
    tddft(log, calculation, -153.7654321098)
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_degenerate_c3v():
    log = Log("bdf_degenerate_c3v")
    banner(log)
    input_echo(log, ["ammonia TDDFT", "N   0.000000   0.000000   0.116900",
                     "H   0.000000   0.939700  -0.272800"])
    compass(log, "C(3v)", ["A1", "A2", "E"])
    # E orbitals are listed per component: the pairs have equal energies,
    # ranked in printed order.
    orbitals = Orbitals(restricted(
        [("A1", [-14.30123456, -0.84123456, -0.25123456]),
         ("E", [-0.45123456, -0.45123456])],
        [("A1", [0.08123456, 0.41234567, 0.81234567]),
         ("E", [0.16123456, 0.16123456, 0.62345678, 0.62345678]),
         ("A2", [1.10123456])]))
    scf(log, -56.5432109876, orbitals)
    e_roots = [Root(7.2345, 0.0123, [Item(("A1", 3), ("E", 1), 0.9801)]),
               Root(7.2345, 0.0123, [Item(("A1", 3), ("E", 2), 0.9801)]),
               Root(9.0123, 0.0456, [Item(("E", 1), ("A1", 4), 0.7012),
                                     Item(("E", 2), ("A1", 5), -0.7012)])]
    a1_roots = [Root(6.1234, 0.0789, [Item(("A1", 3), ("A1", 4), 0.9912)]),
                Root(8.5012, 0.1012, [Item(("E", 1), ("E", 3), 0.7001),
                                      Item(("E", 2), ("E", 4), 0.7001)])]
    a2_roots = [Root(8.9012 + 0.1 * k, 0.0,
                     [Item(("E", 1 + k % 2), ("E", 4 - k % 2), 0.9 - 0.1 * k)])
                for k in range(5)]
    rows = [Row("A1", 6.1234, 0.0789, root=2),
            Row("E", 7.2345, 0.0123, root=1),
            Row("E", 7.2345, 0.0, root=2, star=True),
            Row("A1", 8.5012, 0.1012, root=3),
            Row("A2", 8.9012, 0.0, root=1),
            Row("E", 9.0123, 0.0456, root=3),
            Row("E", 9.0123, 0.0, root=4, star=True)]
    rows += [Row("A2", 8.9012 + 0.1 * k, 0.0, root=1 + k) for k in range(1, 5)]
    rows.sort(key=lambda r: r.ev)
    calculation = Calculation([("A1", a1_roots), ("A2", a2_roots),
                               ("E", e_roots)], rows,
                              notes_after={2: "  * Note: 0.0000* marks the "
                                              "second component of a "
                                              "degenerate pair"})
    tddft(log, calculation, -56.5432109876)
    ending(log)
    log.write(expected_of(calculation.notes(orbitals), orbitals))


def bdf_restart_no_orbitals():
    log = Log("bdf_restart_no_orbitals")
    banner(log)
    input_echo(log, ["acetaldehyde TDDFT restarted from old orbitals",
                     "C   1.200000   0.000000   0.000000"])
    compass(log, "C(1)", ["A"])
    log.add("  Read orbitals from acetaldehyde.scforb", "")
    _, calculation = c1_molecule()
    tddft(log, calculation, -153.7654321098)
    ending(log)
    log.write(expected_of(calculation.notes(None), None))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for make in (bdf_tddft_c2v, bdf_tda_irep_d2h, bdf_spinflip, bdf_utddft,
                 bdf_multirun, bdf_two_lists_one_scf, bdf_last_list_empty,
                 bdf_opt_killed, bdf_scf_only, bdf_crlf, bdf_batch_banner,
                 bdf_input_echo, bdf_degenerate_c3v, bdf_restart_no_orbitals):
        make()


if __name__ == "__main__":
    main()
