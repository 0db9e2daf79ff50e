#!/usr/bin/env python3
"""Writes the ADF output fixtures of tests/data/adf.

Every file is synthetic: molecules, energies, states, transitions and
orbital energies are made up to look like the output of ADF, with the line
formats the log reader relies on (the "Amsterdam Density Functional"
banner, the "EXCITATION ENERGY CALCULATION" title, the "All ... excitation
energies" tables and their rows, the "Type of excitations =" and
"Symmetry" lines, the "Major MO -> MO transitions for the above
excitations" rows, and the "Orbital Energies, all Irreps" and "Orbital
Energies, per Irrep and Spin:" lists). A log is several ADF runs
concatenated, the atoms first.

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_adf_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import math
import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "adf")

FAILURE = "未在log中找到TDDFT段落（EXCITATION ENERGY CALCULATION），退出。"
SINGLETS = "SINGLET-SINGLET"
TRIPLETS = "SINGLET-TRIPLET"


def fortran_e(value, digits=14):
    """A number as ADF prints it: -0.99079095689945E+01."""
    if value == 0:
        return "0.%sE+00" % ("0" * digits)
    exponent = math.floor(math.log10(abs(value))) + 1
    mantissa = round(abs(value) / 10 ** exponent, digits)
    if mantissa >= 1.0:
        mantissa /= 10
        exponent += 1
    return "%s0.%0*dE%+03d" % ("-" if value < 0 else "", digits,
                               round(mantissa * 10 ** digits), exponent)


def strength_text(f):
    """A strength as the tables print it: 0.1646E-01 when small."""
    return fortran_e(f, 4) if f < 0.1 else "%.4f" % f


class Orbital:
    def __init__(self, irrep, local, occupation, energy, spin=""):
        self.irrep = irrep      # "B.u", as the lists print it
        self.local = local      # number within the irrep, from 1
        self.occupation = occupation
        self.text = fortran_e(energy)
        self.energy = float(self.text)
        self.spin = spin        # "", "A" or "B"

    def label(self):
        """As the transitions name it: 2b.g."""
        return "%d%s" % (self.local, self.irrep.lower())


def orbital_set(irreps, occupied, count, spin="", shift=0.0):
    """`count` orbitals spread over `irreps` in turn, from -10 hartree up;
    the lowest `occupied` are occupied."""
    orbitals = []
    locals_ = {irrep: 0 for irrep in irreps}
    for k in range(count):
        irrep = irreps[(k * 7 + k // 3) % len(irreps)]
        locals_[irrep] += 1
        energy = -10.0 + 0.31 * k + 0.007 * (k % 4) + shift
        if k >= 3:
            energy = -1.2 + 0.083 * k + 0.003 * (k % 5) + shift
        orbitals.append(Orbital(irrep, locals_[irrep],
                                (2.0 if not spin else 1.0) if k < occupied
                                else 0.0, energy, spin))
    return orbitals


def ranked(orbitals):
    """The alpha orbitals in energy order (ties in printed order)."""
    alpha = [o for o in orbitals if o.spin != "B"]
    return sorted(alpha, key=lambda o: o.energy)


class Transition:
    def __init__(self, frm, to, weight):
        self.frm = frm          # Orbital
        self.to = to
        self.weight = weight    # printed with 4 decimals

    def line(self, root, dipoles):
        text = "%6d:%4d%-7s ->%4d%-5s%12.4f" % (
            root, self.frm.local, self.frm.irrep.lower(), self.to.local,
            self.to.irrep.lower(), self.weight)
        if dipoles:
            text += "%8.4f%8.4f%8.4f" % (-0.6991 * self.weight, 0.5992, 0.0)
        return text


class State:
    def __init__(self, kind, irrep, ev, f, transitions):
        self.kind = kind        # SINGLETS, TRIPLETS or another type word
        self.irrep = irrep
        self.ev = round(ev, 5)
        self.f = f
        self.f_text = strength_text(f)
        self.transitions = transitions

    def row(self, number):
        return "%4d:%12.5f%13.5f   %-10s  %-12s" % (
            number, self.ev / NOTE_EV, self.ev, self.f_text, self.irrep)

    def note(self, numbering):
        items = []
        for t in self.transitions:
            frm, to = numbering(t.frm), numbering(t.to)
            if frm is None or to is None:
                continue
            items.append(contribution(frm, to,
                                      math.sqrt(float("%.4f" % t.weight))))
        return state_note(wavelength(self.ev), float(self.f_text), items)


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version, title):
    log.add(" " + "*" * 79, " *" + " " * 77 + "*",
            " *  --------------------------------" + " " * 43 + "*",
            " *  Amsterdam Density Functional  (ADF)%11s  RunTime: Dec14-2026"
            " 03:12:45  *" % version,
            " *  --------------------------------" + " " * 43 + "*",
            " *" + " " * 77 + "*", " " + "*" * 79, "",
            " Title: %s" % title, "")


def per_irrep_list(log, orbitals, first=1):
    """The list per irrep and spin, from orbital `first` of each irrep on."""
    log.add(" Orbital Energies, per Irrep and Spin:",
            " =====================================", "",
            "                   Occup              E (au)              "
            "  E (eV)",
            " " + "-" * 69)
    irreps = []
    for o in orbitals:
        if o.irrep not in irreps:
            irreps.append(o.irrep)
    for irrep in irreps:
        log.add(" %s" % irrep)
        for o in orbitals:
            if o.irrep == irrep and o.local >= first:
                log.add("%7d%5s%12.2f%28s%15.4f" % (
                    o.local, o.spin, o.occupation, o.text,
                    o.energy * NOTE_EV))
    log.add("")


def all_irreps_list(log, orbitals):
    log.add(" Orbital Energies, all Irreps",
            " ========================================", "",
            " Irrep        no.  (spin)   Occup              E (au)        "
            "        E (eV)",
            " " + "-" * 75)
    for o in sorted(orbitals, key=lambda o: (o.spin, o.energy)):
        log.add(" %-4s%11d%5s%12.2f%28s%15.4f" % (
            o.irrep, o.local, o.spin, o.occupation, o.text,
            o.energy * NOTE_EV))
    log.add("")


def atom_run(log, version, atom):
    """An atom's run, before the molecule's: its own lists, no states."""
    banner(log, version, "Create %s" % atom)
    orbitals = [Orbital("S", 1, 2.0, -11.2), Orbital("S", 2, 2.0, -0.71),
                Orbital("P", 1, 0.67, -0.33), Orbital("S", 3, 0.0, 0.12)]
    all_irreps_list(log, orbitals)
    log.add(" Bond Energy   0.00000000 a.u.", "", " NORMAL TERMINATION", "")


def scf(log, energy):
    log.add(" CYCLE    1", " SCF converged", "",
            " Bond Energy  %.8f a.u." % energy, "")


def marker(log):
    log.add("", " " + "=" * 78,
            "                        EXCITATION ENERGY CALCULATION",
            " " + "=" * 78, "",
            " Davidson method, tolerance 1.0E-06", "")


def symmetry_results(log, kind, irrep, roots):
    """One symmetry's results: its roots in energy order, then their
    transitions."""
    log.add("    Type of excitations = %-48s" % kind, "",
            " Symmetry %s  " % irrep, "",
            " Excitation energies E in a.u. and eV, dE wrt prev. cycle,",
            " oscillator strengths f in a.u.", "",
            " no.  E/a.u.        E/eV      f           dE/a.u.",
            " " + "-" * 53)
    for k, state in enumerate(roots, 1):
        log.add("%4d%12.5f%12.4f  %s  0.18E-05" % (
            k, state.ev / NOTE_EV, state.ev, fortran_e(state.f, 5)))
    dipoles = kind == SINGLETS
    log.add("", " Major MO -> MO transitions for the above excitations", "",
            " Excitation  Occupied to virtual  Contribution",
            "  Nr.          orbitals           weight        contributions "
            "to",
            "                                  (sum=1) transition dipole "
            "moment" if dipoles else "                                  "
            "(sum=1)", "")
    for k, state in enumerate(roots, 1):
        for t in state.transitions:
            log.add(t.line(k, dipoles))
        log.add("")


def excitations(log, states):
    """The symmetries' results of each type, then a table of all states per
    type, each numbered from 1, and a table of transition dipoles (no
    states). The states are numbered in print order over the tables."""
    kinds = []
    for s in states:
        if s.kind not in kinds:
            kinds.append(s.kind)
    for kind in kinds:
        irreps = []
        for s in states:
            if s.kind == kind and s.irrep not in irreps:
                irreps.append(s.irrep)
        for irrep in irreps:
            symmetry_results(log, kind, irrep, sorted(
                (s for s in states if s.kind == kind and s.irrep == irrep),
                key=lambda s: s.ev))
    numbered = []
    for kind in kinds:
        log.add("", " All %s excitation energies " % kind, "",
                " no.     E/a.u.        E/eV      f           Symmetry",
                " " + "-" * 53)
        table = sorted((s for s in states if s.kind == kind),
                       key=lambda s: s.ev)
        for k, s in enumerate(table, 1):
            numbered.append(s)
            log.add(s.row(k))
        log.add("")
    log.add(" Transition dipole moments mu (x,y,z) in a.u.",
            " (weak excitations are not printed)", "",
            " no.   E/eV      f           mu (x)        mu (y)       mu (z)",
            " " + "-" * 62)
    for k, s in enumerate(numbered[:3], 1):
        log.add("%4d:%8.4f   %s %12.5f %12.5f %12.5f" % (
            k, s.ev, fortran_e(s.f, 4), 0.0, -0.6991, 0.0))
    log.add("")
    return numbered


def ending(log):
    log.add(" Timing Statistics", " Total Used : cpu = 12.34  system = 0.5",
            "", " NORMAL TERMINATION", "")


def make_states(kind, irreps, count, occupied, virtual, seed=0,
                transitions_per_state=3):
    """`count` states of `kind` over `irreps` in turn; each has transitions
    from the highest occupied orbitals to the lowest virtual ones."""
    states = []
    for k in range(count):
        ev = 3.91234 + 0.27 * k + 0.0113 * ((k * 3 + seed) % 7)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.9 if k % 3 == 0 else 0.05)
        weights = [0.5780 - 0.021 * (k % 4), 0.4019 + 0.013 * (k % 3),
                   0.0091 + 0.001 * k][:transitions_per_state]
        transitions = []
        for j, w in enumerate(weights):
            frm = occupied[-1 - (k + j) % min(3, len(occupied))]
            to = virtual[(k + 2 * j) % min(4, len(virtual))]
            transitions.append(Transition(frm, to, w))
        states.append(State(kind, irreps[k % len(irreps)], ev, f,
                            transitions))
    return states


def numbering_by_rank(orbitals):
    ranks = {}
    for place, o in enumerate(ranked(orbitals), 1):
        ranks.setdefault((o.irrep.lower(), o.local), place)
    return lambda o: ranks.get((o.irrep.lower(), o.local))


def expected_of(states, numbering, orbital_notes):
    stored = {}
    for number, state in enumerate(states, 1):
        if number > REPORTED_STATES:
            break
        stored["S%d" % number] = state.note(numbering)
    return expected(stored, orbital_notes)


def rank_notes(orbitals):
    order = ranked(orbitals)
    energies = {place: o.energy for place, o in enumerate(order, 1)}
    homo = max(place for place, o in enumerate(order, 1) if o.occupation > 0)
    return frontier_notes(energies, homo)


def symmetric_run(log, version, irreps, occupied_count, count, shift=0.0,
                  spin=False):
    """A molecule's SCF and lists: per irrep, then all irreps."""
    orbitals = orbital_set(irreps, occupied_count, count,
                           "A" if spin else "", shift)
    if spin:
        orbitals += orbital_set(irreps, occupied_count - 1, count, "B",
                                shift + 0.017)
    scf(log, -0.51234 - shift)
    per_irrep_list(log, orbitals)
    all_irreps_list(log, orbitals)
    return orbitals


def occupied_and_virtual(orbitals):
    alpha = ranked(orbitals)
    return ([o for o in alpha if o.occupation > 0],
            [o for o in alpha if o.occupation == 0])


def adf2019_c2h_singlets():
    """C2h: singlets of B.u and A.u, numbered in the order of their table;
    12 states (S11 and S12 are not stored); orbitals converted with the
    list of all irreps, the atoms' runs first."""
    log = Log("adf2019_c2h_singlets")
    for atom in ("C", "H"):
        atom_run(log, "2019.305", atom)
    banner(log, "2019.305", "butadiene excitations")
    irreps = ["A.g", "B.u", "B.g", "A.u"]
    orbitals = symmetric_run(log, "2019.305", irreps, 11, 22)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = excitations(log, make_states(SINGLETS, ["B.u", "A.u"], 12,
                                          occupied, virtual))
    ending(log)
    log.write(expected_of(states, numbering_by_rank(orbitals),
                          rank_notes(orbitals)))


def adf2017_c2v_singlets_triplets():
    """C2v singlets then triplets: the triplet table follows, its rows
    numbered on; triplet transitions have no dipole columns."""
    log = Log("adf2017_c2v_singlets_triplets")
    atom_run(log, "2017.114", "O")
    banner(log, "2017.114", "formaldehyde singlets and triplets")
    irreps = ["A1", "A2", "B1", "B2"]
    orbitals = symmetric_run(log, "2017.114", irreps, 8, 18)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    singlets = make_states(SINGLETS, ["A1", "B1", "B2"], 5, occupied,
                           virtual, seed=2)
    triplets = make_states(TRIPLETS, ["A1", "B2"], 4, occupied, virtual,
                           seed=5)
    for t in triplets:
        t.ev = round(t.ev - 0.61, 5)
        t.f = 0.0
        t.f_text = "0.000"
    states = excitations(log, singlets + triplets)
    ending(log)
    log.write(expected_of(states, numbering_by_rank(orbitals),
                          rank_notes(orbitals)))


def adf2019_unrestricted():
    """Unrestricted C2v: lists with a spin column, read for their alpha
    rows; the transitions of both spins in pairs, numbered by the alpha
    list."""
    log = Log("adf2019_unrestricted")
    atom_run(log, "2019.305", "N")
    banner(log, "2019.305", "radical cation")
    irreps = ["A1", "B1", "B2"]
    orbitals = symmetric_run(log, "2019.305", irreps, 7, 15, spin=True)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = make_states("UNRESTRICTED", ["B1", "B2"], 4, occupied,
                         virtual, seed=3, transitions_per_state=2)
    for s in states:
        s.transitions = [t for t in s.transitions for _ in range(2)]
    states = excitations(log, states)
    ending(log)
    log.write(expected_of(states, numbering_by_rank(orbitals),
                          rank_notes(orbitals)))


def adf2014_c1_per_irrep():
    """One symmetry (A): no list of all irreps; the list per irrep starts
    at orbital 3 and keeps its numbers; transitions use them directly."""
    log = Log("adf2014_c1_per_irrep")
    atom_run(log, "2014.10", "C")
    banner(log, "2014.10", "no symmetry")
    orbitals = orbital_set(["A"], 9, 20)
    scf(log, -0.4321)
    per_irrep_list(log, orbitals, first=3)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = excitations(log, make_states(SINGLETS, ["A"], 6, occupied,
                                          virtual, seed=4))
    ending(log)
    printed = {o.local: o.energy for o in orbitals if o.local >= 3}
    log.write(expected_of(states, lambda o: o.local,
                          frontier_notes(printed, 9)))


def adf2019_no_list():
    """Several symmetries and no list of orbital energies: λ and f only,
    no items, no orbital notes."""
    log = Log("adf2019_no_list")
    banner(log, "2019.305", "print of orbitals switched off")
    scf(log, -0.51234)
    orbitals = orbital_set(["A1", "B2"], 6, 12)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = excitations(log, make_states(SINGLETS, ["A1", "B2"], 4,
                                          occupied, virtual, seed=6))
    ending(log)
    log.write(expected_of(states, lambda o: None, {}))


def adf2019_last_empty():
    """A second excitation calculation was killed before its tables: empty
    state notes after one with states; the orbitals of the last list."""
    log = Log("adf2019_last_empty")
    banner(log, "2019.305", "first geometry")
    irreps = ["A1", "B2"]
    orbitals = symmetric_run(log, "2019.305", irreps, 6, 14)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    excitations(log, make_states(SINGLETS, irreps, 3, occupied, virtual))
    ending(log)
    banner(log, "2019.305", "second geometry")
    orbitals = symmetric_run(log, "2019.305", irreps, 6, 14, shift=0.0041)
    marker(log)
    log.add("    Type of excitations = SINGLET-SINGLET", "",
            " Symmetry A1", "",
            "slurmstepd: error: *** JOB 777 CANCELLED AT 2026-12-13T04:05:06"
            " DUE TO TIME LIMIT ***")
    log.write(expected({}, rank_notes(orbitals)))


def adf2019_no_states():
    """Killed in its only excitation calculation before the tables: the
    ADF failure."""
    log = Log("adf2019_no_states")
    banner(log, "2019.305", "killed")
    symmetric_run(log, "2019.305", ["A1", "B2"], 6, 14)
    marker(log)
    log.add("    Type of excitations = SINGLET-SINGLET", "",
            " Symmetry A1", "", " Davidson iteration    1")
    log.write({"failure": FAILURE})


def adf2019_crlf():
    log = Log("adf2019_crlf", crlf=True)
    banner(log, "2019.305", "CR LF")
    irreps = ["A1", "B2"]
    orbitals = symmetric_run(log, "2019.305", irreps, 6, 14)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = excitations(log, make_states(SINGLETS, irreps, 3, occupied,
                                          virtual, seed=1))
    ending(log)
    log.write(expected_of(states, numbering_by_rank(orbitals),
                          rank_notes(orbitals)))


def adf_late_banner():
    """4800 lines of batch-system output and an input echo before the
    banner."""
    log = Log("adf_late_banner")
    log.add(["+ module load adf/2019.305 # step %04d: set up the environment"
             % k for k in range(4700)])
    log.add("ATOMS", ["   C  0.0 0.0 0.%04d" % k for k in range(49)])
    log.add("END")
    banner(log, "2019.305", "late banner")
    irreps = ["A1", "B2"]
    orbitals = symmetric_run(log, "2019.305", irreps, 6, 14)
    occupied, virtual = occupied_and_virtual(orbitals)
    marker(log)
    states = excitations(log, make_states(SINGLETS, irreps, 3, occupied,
                                          virtual, seed=2))
    ending(log)
    log.write(expected_of(states, numbering_by_rank(orbitals),
                          rank_notes(orbitals)))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    adf2019_c2h_singlets()
    adf2017_c2v_singlets_triplets()
    adf2019_unrestricted()
    adf2014_c1_per_irrep()
    adf2019_no_list()
    adf2019_last_empty()
    adf2019_no_states()
    adf2019_crlf()
    adf_late_banner()


if __name__ == "__main__":
    main()
