#!/usr/bin/env python3
"""Writes the Turbomole output fixtures of tests/data/turbomole.

Every file is synthetic: molecules, energies, states, contributions and
orbital energies are made up to look like the output of Turbomole 6.3 and
7.4 (escf, with or without a dscf or ridft part before it), with the line
formats the log reader relies on (the module banner " escf (host) :
TURBOMOLE ...", the "RPA SINGLET-EXCITATION-CALCULATION" title, the "1
singlet a excitation" lines with their "Excitation energy / nm:",
"Excitation energy / eV:", "Oscillator strength:", "length
representation:" and "Dominant contributions:" lines, and the printout of
orbital energies after "orbitals $scfmo  will be written to file mos").

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from (each orbital's number is its rank
in energy among all orbitals of the molecule's model, printed or not):

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_turbomole_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import math
import os

from fixture_output import (EV_NM, NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "turbomole")

FAILURE = ("未在log中找到TDDFT段落（EXCITATION-CALCULATION / excitation "
           "energies），退出。")
HARTREE_EV = 27.211386245988
NM_EV = 1239.8419843  # escf's own constant: its nm differ from 1239.841984/eV


def g_format(value):
    """A number as escf prints it, 16 significant digits: plain from 0.1
    on ("0.3111453714493050    "), else "0.9461905579062439E-01"."""
    if value != 0 and 0.1 <= abs(value) < 1e15:
        digits = len(str(int(abs(value)))) if abs(value) >= 1 else 0
        return "%.*f    " % (16 - digits, value)
    if value == 0:
        return "0.0000000000000000E+00"
    exponent = math.floor(math.log10(abs(value))) + 1
    mantissa = value / 10 ** exponent
    return "%.16fE%+03d" % (mantissa, exponent)


def value_line(label, value):
    text = g_format(value)
    return label + text.rjust(63 - len(label))


def printed(text):
    """The value of a g_format text."""
    return float(text.strip())


class Orbital:
    def __init__(self, symmetry, local, energy, occupied):
        self.symmetry = symmetry
        self.local = local
        self.energy = energy      # hartree
        self.occupied = occupied


class Molecule:
    """All orbitals of one spin: symmetry, number within it, energy; an
    orbital's number is its rank in energy."""

    def __init__(self, orbitals):
        self.orbitals = sorted(orbitals, key=lambda o: o.energy)

    def number(self, symmetry, local):
        for rank, o in enumerate(self.orbitals, 1):
            if o.symmetry == symmetry and o.local == local:
                return rank
        raise KeyError((symmetry, local))

    def orbital(self, symmetry, local):
        return self.orbitals[self.number(symmetry, local) - 1]

    def homo(self):
        return max(k for k, o in enumerate(self.orbitals, 1) if o.occupied)


def molecule(symmetries, occupied, count, seed=0, shift=0.0, core=None):
    """`count[s]` orbitals of each symmetry s, `occupied[s]` of them
    occupied, the first `core[s]` of them far below the others, energies
    spread so that symmetries interleave."""
    core = core or {}
    orbitals = []
    for k, s in enumerate(symmetries):
        for local in range(1, count[s] + 1):
            if local <= core.get(s, 0):
                energy = -20.5 - 0.3 * local - 0.011 * k
            elif local <= occupied[s]:
                energy = (-0.37 * (occupied[s] - local + 1) - 0.013 * k
                          - 0.007 * seed)
            else:
                energy = 0.05 * (local - occupied[s]) + 0.021 * k + shift
            orbitals.append(Orbital(s, local, energy, local <= occupied[s]))
    return Molecule(orbitals)


class Printout:
    """A printout of orbital energies: per symmetry, the orbitals from
    first[s] on, up to the energy `last` (hartree): a window."""

    def __init__(self, mol, first, last, title="scfmo", beta=None):
        self.mol = mol
        self.first = first
        self.last = last
        self.title = title
        self.beta = beta  # (molecule, first, last) of the beta spin

    def groups(self, mol, first, last):
        shown = [o for o in mol.orbitals
                 if first[o.symmetry] <= o.local and o.energy <= last]
        shown.sort(key=lambda o: o.energy)
        out = []
        for k in range(0, len(shown), 5):
            group = shown[k:k + 5]
            occupied = [o for o in group if o.occupied]
            out += ["", "        irrep" + "".join(
                        ("%d%s" % (o.local, o.symmetry)).rjust(20 if i == 0
                                                               else 12)
                        for i, o in enumerate(group)),
                    " eigenvalues H" + "".join(
                        ("%.5f" % o.energy).rjust(17 if i == 0 else 12)
                        for i, o in enumerate(group)),
                    " eV" + "".join(
                        ("%.4f" % (o.energy * HARTREE_EV)).rjust(
                            28 if i == 0 else 12)
                        for i, o in enumerate(group))]
            if occupied:
                out.append(" occupation" + "".join(
                    ("%.4f" % (2.0 if self.beta is None else 1.0)).rjust(
                        20 if i == 0 else 12)
                    for i, o in enumerate(occupied)))
        return out

    def lines(self):
        out = [" " + "-" * 78]
        if self.beta is None:
            out += ["          orbitals $scfmo  will be written to file mos"]
            out += self.groups(self.mol, self.first, self.last)
        else:
            out += ["          orbitals $uhfmo_beta  will be written to "
                    "file beta", "",
                    "          orbitals $uhfmo_alpha  will be written to "
                    "file alpha", "", " alpha: "]
            out += self.groups(self.mol, self.first, self.last)
            out += ["", " beta: "]
            out += self.groups(*self.beta)
        return out + ["", " " + "-" * 78, ""]

    def notes(self):
        shown = {}
        for k, o in enumerate(self.mol.orbitals, 1):
            if self.first[o.symmetry] <= o.local and o.energy <= self.last:
                shown[k] = float("%.5f" % o.energy)
        return frontier_notes(shown, self.mol.homo())


class Item:
    """A dominant contribution: orbitals (symmetry, local) and |c|^2*100."""

    def __init__(self, occ, virt, percent, spin=""):
        self.occ = occ
        self.virt = virt
        self.percent = percent
        self.spin = spin  # "", "alpha" or "beta"

    def line(self, mol, style):
        o = mol.orbital(*self.occ) if mol else None
        v = mol.orbital(*self.virt) if mol else None
        oe = o.energy * HARTREE_EV if o else -10.76
        ve = v.energy * HARTREE_EV if v else -0.78
        if style == "old":
            return "%8d %-3s%13.2f%12d %-3s%13.2f%15.1f" % (
                self.occ[1], self.occ[0], oe, self.virt[1], self.virt[0],
                ve, self.percent)
        if self.spin:
            return "%9d %-3s %-5s%16.2f%7d %-3s %-5s%16.2f%11.1f" % (
                self.occ[1], self.occ[0], self.spin, oe, self.virt[1],
                self.virt[0], self.spin, ve, self.percent)
        return "%9d %-3s%17.2f%12d %-3s%17.2f%11.1f" % (
            self.occ[1], self.occ[0], oe, self.virt[1], self.virt[0], ve,
            self.percent)

    def note(self, numbers):
        frm = numbers(self.spin, *self.occ)
        to = numbers(self.spin, *self.virt)
        if frm is None or to is None:
            return None
        return contribution(frm, to, math.sqrt(self.percent / 100.0))


class State:
    def __init__(self, symmetry, ev, f, items, spin_word="singlet"):
        self.symmetry = symmetry
        self.ev = ev
        self.f = f
        self.items = items
        self.spin_word = spin_word  # "singlet", "triplet" or "" (UHF)

    def lines(self, number, mol, style):
        word = self.spin_word + " " if self.spin_word else ""
        title = "%d %s%s excitation" % (number, word, self.symmetry)
        hartree = self.ev / HARTREE_EV
        out = [title.rjust(47 if self.spin_word else 43), "", "",
               value_line(" Total energy:", -112.9060086800507 + hartree), "",
               value_line(" Excitation energy:", hartree), "",
               value_line(" Excitation energy / eV:", self.ev), "",
               value_line(" Excitation energy / nm:", NM_EV / self.ev), "",
               value_line(" Excitation energy / cm^(-1):", self.ev * 8065.544),
               "", "", " Oscillator strength:", "",
               value_line("    velocity representation:", self.f * 1.07),
               "", value_line("    length representation:", self.f), "",
               value_line("    mixed representation:", self.f * 1.03), "",
               "", " Rotatory strength:", "",
               value_line("    velocity representation:", 1.28e-11), "",
               value_line("    velocity rep. / 10^(-40)erg*cm^3:", 8.29e-7),
               "", value_line("    length representation:", 0.73), "",
               value_line("    length rep. / 10^(-40)erg*cm^3:", 8.03e-7),
               "", "", " Dominant contributions:", ""]
        if style == "old":
            out.append("     occ. orbital  energy / eV  virt. orbital  "
                       "energy / eV   |coeff.|^2*100")
        else:
            out.append("      occ. orbital   energy / eV   virt. orbital     "
                       "energy / eV   |coeff.|^2*100")
        out += [i.line(mol, style) for i in self.items]
        return out + ["", "", ""]

    def note(self, numbers):
        nm = printed(g_format(NM_EV / self.ev))
        f = 0.0 if self.spin_word == "triplet" else printed(g_format(self.f))
        return state_note(nm, f, [i.note(numbers) for i in self.items])


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, module, version="rev. V7.4.1 (2bfdd732) compiled 4 Nov 2019 "
           "at 15:12:03", host="oliver-Inspiron-7591"):
    log.add(" operating system is UNIX !", "",
            " %s (%s) : TURBOMOLE %s" % (module, host, version),
            " Copyright (C) 2019 TURBOMOLE GmbH, Karlsruhe", "",
            "    2026-12-14 02:10:11.123 ", "", "")


def closing(log, module):
    log.add("", "    " + "-" * 72,
            "         total  cpu-time :   0.52 seconds",
            "         total wall-time :   0.54 seconds",
            "    " + "-" * 72, "", "   ****  %s : all done  ****" % module,
            "", "")


def ridft(log, printout, energy=-112.9060086800507):
    banner(log, "ridft")
    log.add("                 current damping :  0.700", "",
            " ITERATION  ENERGY          1e-ENERGY        2e-ENERGY     "
            "NORM[dD(SAO)]  TOL",
            "   1  -112.47912345671    -190.21     59.59  0.000D+00 "
            "0.100D-13", "",
            "   convergence criteria satisfied after 12 iterations", "",
            "                  ------------------------------------------",
            "                 |  total energy      = %18.10f  |" % energy,
            "                  ------------------------------------------", "")
    log.add(printout.lines())
    closing(log, "ridft")


def escf(log, kind, states_by_symmetry, mol, style="new", symmetry_group="c1",
         closed=True):
    """States printed symmetry by symmetry, each numbered from 1."""
    banner(log, "escf")
    log.add("       Excitation energies and transition moments", "",
            "              symmetry group of the molecule :  %s" %
            symmetry_group, "", "", " %s-EXCITATION-CALCULATION " % kind, "",
            "              Number of excitations in each irrep:", "",
            "      converged!", "", "")
    for states in states_by_symmetry:
        for number, state in enumerate(states, 1):
            log.add(state.lines(number, mol, style))
    if closed:
        closing(log, "escf")


def by_energy(states_by_symmetry):
    flat = [s for group in states_by_symmetry for s in group]
    return sorted(flat, key=lambda s: (s.spin_word == "triplet", s.ev))


def notes_of(states_by_symmetry, numbers):
    notes = {}
    for k, s in enumerate(by_energy(states_by_symmetry), 1):
        if k > REPORTED_STATES:
            break
        notes["S%d" % k] = s.note(numbers)
    return notes


def converted(alpha, beta=None, printout_last=None):
    """Orbital numbers from the molecule model; an orbital above the
    printed window has none."""
    def numbers(spin, symmetry, local):
        mol = beta if spin == "beta" and beta else alpha
        if printout_last and mol.orbital(symmetry, local).energy > \
                printout_last:
            return None
        return mol.number(symmetry, local)
    return numbers


def as_printed(spin, symmetry, local):
    return local


C2V = ("a1", "a2", "b1", "b2")
C2V_OCC = {"a1": 5, "a2": 1, "b1": 2, "b2": 3}
C2V_COUNT = {"a1": 9, "a2": 4, "b1": 5, "b2": 6}
C2V_CORE = {"a1": 1, "b2": 1}


def c2v_states(seed=0):
    """Three singlets per symmetry, interleaving in energy across them."""
    groups = []
    for k, s in enumerate(C2V):
        states = []
        for n in range(3):
            ev = 4.1 + 0.9 * n + 0.23 * k + 0.011 * seed
            occ = {"a1": ("b2", 3), "a2": ("a1", 5), "b1": ("b1", 2),
                   "b2": ("a1", 5)}[s]
            virt = {"a1": ("b2", 4 + n), "a2": ("a2", 2 + n % 2),
                    "b1": ("a1", 6 + n), "b2": ("b2", 4 + n)}[s]
            items = [Item(occ, virt, 88.4 - 7 * n),
                     Item(("a1", 4), virt, 9.1 + n),
                     Item(("b1", 1), ("b1", 3), 0.6)]
            states.append(State(s, ev, (0.031 * (k + 1) * (n + 1)) % 0.4,
                                items))
        groups.append(states)
    return groups


def turbomole74_ridft_escf_c2v():
    """ridft then escf in one file, C2v: singlets printed symmetry by
    symmetry, numbered by energy; a window of orbitals from 2a1, 1a2, 1b1,
    2b2 up to 0.195 hartree; the contributions to 9a1 and 6b2, above the
    window, are left out."""
    log = Log("turbomole74_ridft_escf_c2v")
    mol = molecule(C2V, C2V_OCC, C2V_COUNT, core=C2V_CORE)
    first = {"a1": 2, "a2": 1, "b1": 1, "b2": 2}
    last = 0.195
    printout = Printout(mol, first, last)
    ridft(log, printout)
    groups = c2v_states()
    groups[0][2].items.append(Item(("a1", 5), ("a1", 9), 12.0))
    escf(log, "RPA SINGLET", groups, mol, symmetry_group="c2v")
    log.write(expected(notes_of(groups, converted(mol, printout_last=last)),
                       printout.notes()))


def turbomole74_escf_c2v_bare():
    """A bare escf output of a C2v molecule: no printout, so no items and
    no orbital notes; λ and f are still written."""
    log = Log("turbomole74_escf_c2v_bare")
    mol = molecule(C2V, C2V_OCC, C2V_COUNT, core=C2V_CORE)
    groups = c2v_states(seed=1)
    escf(log, "RPA SINGLET", groups, mol, symmetry_group="c2v")
    log.write(expected(notes_of(groups, lambda *a: None), {}))


C1 = ("a",)


def c1_states(count, seed=0, spin_word="singlet", homo=8):
    states = []
    for n in range(count):
        ev = 6.2 + 0.37 * n + 0.05 * ((n * 7 + seed) % 3)
        items = [Item(("a", homo - n % 2), ("a", homo + 1 + n % 3),
                      96.7 - 3 * n),
                 Item(("a", homo - 2), ("a", homo + 1), 2.5 + n)]
        states.append(State("a", ev, ((n * 13 + seed) % 7) / 40.0, items,
                            spin_word))
    return states


def turbomole741_escf_c1():
    """A bare escf output without symmetry: the numbers within the one
    symmetry are the orbital numbers; 12 states, S11 and S12 not
    stored."""
    log = Log("turbomole741_escf_c1")
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    groups = [c1_states(12)]
    escf(log, "RPA SINGLET", groups, mol)
    log.write(expected(notes_of(groups, as_printed), {}))


def turbomole74_dscf_escf_triplets():
    """dscf then escf triplets (TDA): f = 0; orbitals 3a to 14a printed."""
    log = Log("turbomole74_dscf_escf_triplets")
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    printout = Printout(mol, {"a": 3}, 0.45)
    ridft(log, printout)
    groups = [c1_states(5, seed=2, spin_word="triplet")]
    escf(log, "TDA TRIPLET", groups, mol)
    log.write(expected(notes_of(groups, as_printed), printout.notes()))


def turbomole74_uhf():
    """ridft UHF (alpha: and beta: parts) then escf UHF: states without a
    spin word, alpha and beta items in pairs, C2v."""
    log = Log("turbomole74_uhf")
    occ_b = dict(C2V_OCC, a1=4)
    alpha = molecule(C2V, C2V_OCC, C2V_COUNT, core=C2V_CORE)
    beta = molecule(C2V, occ_b, C2V_COUNT, seed=1, shift=0.004,
                    core=C2V_CORE)
    first = {"a1": 1, "a2": 1, "b1": 1, "b2": 1}
    printout = Printout(alpha, first, 9.0, title="uhfmo",
                        beta=(beta, first, 9.0))
    ridft(log, printout, -112.5)
    groups = []
    for k, s in enumerate(("a1", "b2")):
        states = []
        for n in range(3):
            items = [Item(("a1", 5), ("b2", 4 + n), 24.5 + n, "alpha"),
                     Item(("a1", 4), ("b2", 4 + n), 24.3 - n, "beta"),
                     Item(("b2", 3), ("a1", 6), 0.5, "alpha")]
            if s == "a1":
                items = [Item(("b2", 3), ("b2", 4 + n), 30.5, "alpha"),
                         Item(("b2", 3), ("b2", 5), 20.1, "beta")]
            states.append(State(s, 3.9 + 0.8 * n + 0.3 * k,
                                0.05 * (n + 1), items, spin_word=""))
        groups.append(states)
    escf(log, "RPA UHF", groups, alpha, symmetry_group="c2v")
    log.lines = [l.replace(" RPA UHF-EXCITATION-CALCULATION ",
                           " RPA UHF-EXCITATION-CALCULATION (spin-conserved)")
                 for l in log.lines]
    log.write(expected(notes_of(groups, converted(alpha, beta)),
                       printout.notes()))


def turbomole63_old_columns():
    """Turbomole 6.3: the narrower columns of the contribution rows."""
    log = Log("turbomole63_old_columns")
    mol = molecule(C1, {"a": 75}, {"a": 90})
    groups = [c1_states(4, seed=3, homo=75)]
    banner(log, "dscf", "V6.3 15 Feb 2011 at 15:28:38", "hawk3.itc.univie.ac.at")
    log.add("   ****  dscf : all done  ****", "")
    escf(log, "RPA SINGLET", groups, mol, style="old")
    log.lines = [l.replace(" escf (hawk3", " escf(hawk3") for l in log.lines]
    log.write(expected(notes_of(groups, as_printed), {}))


def turbomole74_ridft_only():
    """A ridft output without escf: the Turbomole failure."""
    log = Log("turbomole74_ridft_only")
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    ridft(log, Printout(mol, {"a": 1}, 0.25))
    log.add("   1 singlet a excitation", "")
    log.write({"failure": FAILURE})


def turbomole74_last_escf_empty():
    """An escf with states, then a second one killed before its first
    state: empty state notes, the orbitals of the printout."""
    log = Log("turbomole74_last_escf_empty")
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    printout = Printout(mol, {"a": 1}, 0.25)
    ridft(log, printout)
    escf(log, "RPA SINGLET", [c1_states(3)], mol)
    escf(log, "RPA SINGLET", [], mol, closed=False)
    log.add("slurmstepd: error: *** JOB 4242 CANCELLED AT "
            "2026-12-12T10:04:00 DUE TO TIME LIMIT ***")
    log.write(expected({}, printout.notes()))


def turbomole74_crlf():
    log = Log("turbomole74_crlf", crlf=True)
    mol = molecule(C2V, C2V_OCC, C2V_COUNT, core=C2V_CORE)
    first = {"a1": 1, "a2": 1, "b1": 1, "b2": 1}
    printout = Printout(mol, first, 9.0)
    ridft(log, printout)
    groups = c2v_states(seed=2)
    escf(log, "RPA SINGLET", groups, mol, symmetry_group="c2v")
    log.write(expected(notes_of(groups, converted(mol)), printout.notes()))


def turbomole_input_echo():
    """A 4000-line echo of the control file before the banner."""
    log = Log("turbomole_input_echo")
    echo = ["$title", "$coord"]
    while len(echo) < 3998:
        echo.append("  %18.14f  %18.14f  %18.14f      h" % (
            0.1 * len(echo), 0.2, -0.3))
    echo += ["$end", ""]
    log.add(echo)
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    groups = [c1_states(3, seed=5)]
    escf(log, "RPA SINGLET", groups, mol)
    log.write(expected(notes_of(groups, as_printed), {}))


RICC2_RULE = " +" + "=" * 80 + "+"
BOX = "  +" + "=" * 73 + "+"


class Ricc2State:
    """A state of a ricc2 table: symmetry, multiplicity ("1", "3" or "-"),
    number within them, eV, f (None: no absorption box) and items
    ((symmetry, local), (symmetry, local), coefficient, spin letter)."""

    def __init__(self, symmetry, multi, number, ev, f, items):
        self.symmetry = symmetry
        self.multi = multi
        self.number = number
        self.ev = ev
        self.f = f
        self.items = items

    def ev_text(self):
        return "%.5f" % self.ev

    def row(self, shift=0.0):
        ev = self.ev + shift
        return (" | %-3s |   %s   |%4d   |%13.7f |%11.5f |%11.3f |%7.2f |%7.2f |"
                % (self.symmetry, self.multi, self.number, ev / HARTREE_EV, ev,
                   ev * 8065.544, 94.89, 5.11))

    def absorption(self, model):
        out = [BOX,
               ("  |  Transition" + " " * 45 + "model: %-9s" % model)
               .ljust(76) + "|",
               ("  |    number, symmetry, multiplicity:%5d %-4s %s"
                % (self.number, self.symmetry, self.multi)).ljust(76) + "|",
               ("  |    frequency : %14.10f a.u. %11.5f e.V. %11.1f rcm"
                % (self.ev / HARTREE_EV, self.ev, self.ev * 8065.544))
               .ljust(76) + "|", BOX, "",
               "       dipole moment (length gauge)   :      0.0000000", "",
               "       oscillator strength (length gauge)   :  %14.8f"
               % self.f, "",
               "       oscillator strength (velocity gauge) :  %14.8f"
               % (self.f * 1.1), "", ""]
        return out

    def items_box(self):
        hartree = self.ev / HARTREE_EV
        out = ["       Energy:%14.7f H%13.5f eV%13.3f cm-1"
               % (hartree, self.ev, self.ev * 8065.544), "",
               "     +" + "=" * 71 + "+",
               "     | type: RE0                    symmetry: %-16sstate:%5d    |"
               % (self.symmetry, self.number),
               "     +-----------------------+-----------------------+"
               "-----------------------+",
               "     | occ. orb.  index spin | vir. orb.  index spin |  "
               "coeff/|amp|     %    |",
               "     +=======================+=======================+"
               "=======================+"]
        for occ, virt, c, spin in self.items:
            tag = " (%s)   " % spin if spin else "       "
            out.append("     |%5d %-3s%7d%s|%5d %-3s%7d%s|%10.5f%10.1f   |" % (
                occ[1], occ[0], 7 * occ[1] + len(occ[0]), tag, virt[1],
                virt[0], 7 * virt[1] + len(virt[0]), tag, c, 100 * c * c))
        out.append("     +" + "=" * 71 + "+")
        return out + ["", ""]

    def note(self, numbers):
        items = []
        for occ, virt, c, spin in self.items:
            s = "beta" if spin == "b" else ""
            frm = numbers(s, *occ)
            to = numbers(s, *virt)
            if frm is None or to is None:
                items.append(None)
            else:
                items.append(contribution(frm, to, float("%.5f" % c)))
        return state_note(EV_NM / float(self.ev_text()),
                          float("%.8f" % self.f) if self.f else 0.0, items)


def ricc2_table(title, states, shift=0.0, separators=False):
    out = ["", RICC2_RULE,
           " | sym | multi | state |          %-30s|  %%t1   |  %%t2   |"
           % (title + " excitation energies"),
           " |     |       |       +----------------------------------------"
           "+--------+--------+",
           " |     |       |       |   Hartree    |    eV      |    cm-1    "
           "|    %   |    %   |", RICC2_RULE]
    previous = None
    for s in states:
        if separators and previous and (previous.symmetry, previous.multi) \
                != (s.symmetry, s.multi):
            out.append(" +-----+-------+-------+--------------+------------+"
                       "------------+--------+--------+")
        out.append(s.row(shift))
        previous = s
    return out + [RICC2_RULE, ""]


def ricc2(log, model, states, version=None, host=None, separators=False,
          ending="done", ground_state=False):
    """A ricc2 run: the CCS table, the model's table after convergence,
    the absorption boxes and contribution boxes, and the final table."""
    if version:
        banner(log, "ricc2", version, host)
    else:
        banner(log, "ricc2")
    log.add("    Excitation energies and transition moments of %s" % model, "")
    log.add(ricc2_table("CCS", states, shift=0.8, separators=separators))
    log.add("   converged excitation energies:")
    log.add(ricc2_table(model, states, shift=0.0004, separators=separators))
    log.add("", "  ONE-PHOTON ABSORPTION STRENGTHS", "")
    for s in states:
        if s.f is not None:
            log.add(s.absorption(model))
    log.add("", "   Analysis of unrelaxed properties of the excited state", "")
    for s in states:
        log.add(s.items_box())
    if ground_state:
        # Moments between excited states: more f lines after a repeated key.
        s = states[0]
        log.add(BOX,
                ("  |    number, symmetry, multiplicity:%5d %-4s %s"
                 % (s.number, s.symmetry, s.multi)).ljust(76) + "|", BOX,
                "       transition between excited states",
                "       oscillator strength (length gauge)   :      0.99000000",
                "")
        log.add(BOX,
                ("  |    number, symmetry, multiplicity:%5d %-4s %s"
                 % (s.number, s.symmetry, s.multi)).ljust(76) + "|", BOX,
                "", "       oscillator strength (length gauge)   :      "
                "0.88000000", "")
    log.add("", "  Summary of the excitation energies:")
    log.add(ricc2_table(model, states, separators=separators))
    if ending == "done":
        closing(log, "ricc2")
    else:
        log.add("", " ricc2 ended abnormally", "")


def ricc2_notes(states, numbers):
    ordered = sorted(states, key=lambda s: (s.multi == "3",
                                            float(s.ev_text())))
    return {"S%d" % k: s.note(numbers)
            for k, s in enumerate(ordered, 1) if k <= REPORTED_STATES}


def turbomole74_ridft_ricc2_cc2_c2v():
    """ridft then ricc2 CC2, C2v: three tables, the last counts; singlets
    and triplets of each symmetry numbered by energy, triplets last; f from
    the first f line after each state's first absorption key (a repeated
    key with moments between excited states is not read); contribution
    boxes by symmetry, number and eV."""
    log = Log("turbomole74_ridft_ricc2_cc2_c2v")
    mol = molecule(C2V, C2V_OCC, C2V_COUNT, core=C2V_CORE)
    first = {"a1": 2, "a2": 1, "b1": 1, "b2": 2}
    printout = Printout(mol, first, 9.0)
    ridft(log, printout)
    states = []
    for k, sym in enumerate(("a1", "a2", "b1", "b2")):
        for n in range(1, 4):
            ev = 4.3 + 0.7 * n + 0.29 * k
            items = [(("a1", 5), (sym if sym != "a2" else "a2", 2 + n % 2)
                      if sym != "a1" else ("a1", 5 + n), 0.79146 - 0.01 * n,
                      ""),
                     (("b2", 3), ("b2", 4), -0.56920 + 0.02 * k, ""),
                     (("b1", 2), ("b1", 3), 0.0512, "")]
            states.append(Ricc2State(sym, "1", n, ev,
                                     None if sym == "a2" else 0.00436025 * n * (k + 1),
                                     items))
    for n in range(1, 3):
        states.append(Ricc2State("b2", "3", n, 3.1 + 0.4 * n, None,
                                 [(("b2", 3), ("a1", 6), 0.9811, "")]))
    # A degenerate pair: the same symmetry, numbers 1 and 2 of a1? No:
    # two states of one symmetry printed with the same eV text.
    states[1].ev = states[0].ev
    ricc2(log, "CC2", states, ground_state=True)
    log.write(expected(ricc2_notes(states, converted(mol)), printout.notes()))


def turbomole74_ricc2_adc2_uhf():
    """A bare ricc2 ADC(2) output, unrestricted, one symmetry: multiplicity
    "-", spin letters (a) and (b), printed numbers kept; it ends "ricc2
    ended abnormally" after its final table."""
    log = Log("turbomole74_ricc2_adc2_uhf")
    states = []
    for n in range(1, 6):
        states.append(Ricc2State("a", "-", n, 3.2 + 0.45 * n, 0.012 * n, [
            (("a", 7), ("a", 12 + n % 2), 0.49335, "a"),
            (("a", 7), ("a", 12), -0.49001 + 0.01 * n, "b"),
            (("a", 6), ("a", 13), 0.0801, "a")]))
    ricc2(log, "ADC(2)", states, ending="abnormal")
    log.write(expected(ricc2_notes(states, as_printed), {}))


def turbomole63_ricc2_separators():
    """Turbomole 6.3: "ricc2(host)" and "+-----+" lines between the groups
    of a table; C1."""
    log = Log("turbomole63_ricc2_separators")
    states = []
    for n in range(1, 4):
        states.append(Ricc2State("a", "1", n, 5.1 + 0.3 * n, 0.1 * n,
                                 [(("a", 9), ("a", 10 + n), 0.95, "")]))
    for n in range(1, 3):
        states.append(Ricc2State("a", "3", n, 3.9 + 0.3 * n, None,
                                 [(("a", 9), ("a", 10), 0.97, "")]))
    ricc2(log, "CC2", states, version="V6.3 15 Feb 2011 at 15:28:38",
          host="hawk3.itc.univie.ac.at", separators=True)
    log.lines = [l.replace(" ricc2 (hawk3", " ricc2(hawk3") for l in log.lines]
    log.write(expected(ricc2_notes(states, as_printed), {}))


def turbomole74_escf_then_ricc2_killed():
    """An escf with states, then a ricc2 run killed in its CCS table
    before any row: empty state notes."""
    log = Log("turbomole74_escf_then_ricc2_killed")
    mol = molecule(C1, {"a": 8}, {"a": 20}, core={"a": 2})
    escf(log, "RPA SINGLET", [c1_states(3)], mol)
    banner(log, "ricc2")
    log.add(ricc2_table("CCS", [])[:-2])
    log.add("slurmstepd: error: *** JOB 4243 CANCELLED AT "
            "2026-12-12T10:04:00 DUE TO TIME LIMIT ***")
    log.write(expected({}, {}))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    turbomole74_ridft_escf_c2v()
    turbomole74_escf_c2v_bare()
    turbomole741_escf_c1()
    turbomole74_dscf_escf_triplets()
    turbomole74_uhf()
    turbomole63_old_columns()
    turbomole74_ridft_only()
    turbomole74_last_escf_empty()
    turbomole74_crlf()
    turbomole_input_echo()
    turbomole74_ridft_ricc2_cc2_c2v()
    turbomole74_ricc2_adc2_uhf()
    turbomole63_ricc2_separators()
    turbomole74_escf_then_ricc2_killed()


if __name__ == "__main__":
    main()
