#!/usr/bin/env python3
"""Writes the Jaguar output fixtures of tests/data/jaguar.

Every file is synthetic: molecules, energies, states, contributions and
orbital energies are made up to look like the output of Jaguar TDDFT and
CIS runs, with the line formats the log reader relies on (the "Jaguar
version" banner, the "start of program cis" marker, the "Excited State"
lines, the "FROM =>  TO    C" rows under "orbitals in / excitation CI
coeff.", the "Oscillator strength, f=" lines, the "Orbital energies
(hartrees):" lists and the "number of occupied orbitals.." line). Every
output also mentions "Gaussian basis set information", as Jaguar does.

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_jaguar_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (REPORTED_STATES, FixtureOutput, contribution,
                            expected, frontier_notes, state_note)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "jaguar")

FAILURE = "未在log中找到TDDFT段落（start of program cis），退出。"
# Jaguar's own conversion of eV to nm, which differs from the tool's in the
# last printed decimal now and then: the printed wavelength is the one used.
JAGUAR_EV_NM = 1239.8419


def printed(value, decimals):
    """The value as the output prints it, read back."""
    return float("%.*f" % (decimals, value))


class State:
    def __init__(self, ev, f, items):
        self.ev = ev
        self.f = f
        self.items = items  # (from, to, coefficient)

    def nm(self):
        return JAGUAR_EV_NM / self.ev

    def lines(self, number):
        out = ["  Excited State%4d:%11.4f eV%13.2f nm" % (
                   number, self.ev, self.nm()),
               "  ",
               "  orbitals in",
               "   excitation    CI coeff.",
               "  ------------   ---------"]
        out += ["%6d =>%4d%12.5f" % item for item in self.items]
        out += ["  ",
                "  Transition dipole moment (debye):",
                "  X=%16.8E  Y=%16.8E  Z=%16.8E  Tot=%16.8E" % (
                    0.435101137 * self.f ** 0.5, -2.42700193e-11,
                    -0.126892102 * self.f ** 0.5, 0.453226881 * self.f ** 0.5),
               "  ",
               "  Oscillator strength, f=%11.4f" % self.f,
               "  "]
        return out

    def note(self):
        items = [contribution(frm, to, printed(c, 5))
                 for frm, to, c in self.items]
        return state_note(printed(self.nm(), 2), printed(self.f, 4), items)


class Orbitals:
    """A list of orbital energies in hartree, in energy order, and the
    number of occupied orbitals; `labels` gives each orbital a symmetry."""

    def __init__(self, energies, occupied, title="Orbital energies (hartrees)",
                 labels=None, beta=None):
        self.energies = energies
        self.occupied = occupied
        self.title = title
        self.labels = labels
        self.beta = beta  # the energies of a Beta list, or None

    def rows(self, energies, labels):
        out = []
        for start in range(0, len(energies), 5):
            if labels:
                out.append("".join(
                    "%11.6f %-3s" % (e, l) for e, l in
                    zip(energies[start:start + 5], labels[start:start + 5]))
                    .rstrip())
            else:
                out.append("".join("%11.6f" % e
                                   for e in energies[start:start + 5]))
        return out

    def lines(self):
        title = self.title + ("/symmetry label:" if self.labels else ": ")
        out = ["", "  " + title]
        out += self.rows(self.energies, self.labels)
        if self.beta is not None:
            out += ["", "  Beta " + title.replace("Alpha ", "")]
            out += self.rows(self.beta, self.labels)
        return out + [""]

    def notes(self):
        energies = {k + 1: printed(e, 6) for k, e in enumerate(self.energies)}
        return frontier_notes(energies, self.occupied)


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version="11.8", release="21", job="mol"):
    log.add("Job %s started on node17.cluster at Mon Dec 14 02:10:11 2026"
            % job, "",
            "  Jaguar version %s, release %s" % (version, release),
            "  Copyright Schrodinger, LLC. All rights reserved.", "",
            "  Input file:  %s.in" % job, "",
            " start of program pre", "",
            " Gaussian basis set information", "",
            "  basis set: 6-31G**",
            "  net molecular charge: 0",
            "  multiplicity: 1", "",
            " end of program pre", "")


def scf(log, energy, orbitals):
    log.add(" start of program scf", "",
            " number of electrons..........   %d" % (2 * orbitals.occupied),
            " number of occupied orbitals..%11d" % orbitals.occupied,
            " number of basis functions....   %8d" % len(orbitals.energies),
            "",
            "   iter  total energy       energy change   rms density change",
            "   1     %.10f    -1.5e+00        2.4e-03" % (energy + 0.3),
            "   2     %.10f    -1.8e-07        4.1e-07" % energy, "",
            " energy components, in hartrees:",
            "   (E)  Total Energy  ...........   %.10f" % energy)
    log.add(orbitals.lines())
    log.add(" end of program scf", "")


def cis(log, states, kind="TDDFT", headings=None):
    """A cis program with its states; `headings` maps a place in `states`
    to a heading printed before that state (singlets, triplets)."""
    log.add(" start of program cis", "",
            "  %s excitation energies calculation" % kind,
            "  Number of excited states requested: %d" % len(states), "",
            "  Iteration   Max residual    Converged", "",
            "     1         0.23E+00           0",
            "     2         0.41E-05      %6d" % len(states), "")
    headings = headings or {}
    number = 0
    for place, state in enumerate(states):
        if place in headings:
            log.add(headings[place], "")
            number = 0
        number += 1
        log.add(state.lines(number))
    log.add(" end of program cis", "")


def ending(log):
    log.add(" Job mol completed on node17.cluster at Mon Dec 14 02:11:40 2026")


def expected_of(states, orbitals):
    stored = {}
    for number, state in enumerate(states, 1):
        if number > REPORTED_STATES:
            break
        stored["S%d" % number] = state.note()
    return expected(stored, orbitals.notes() if orbitals else {})


ENERGIES = [-20.5578, -11.2719, -1.3412, -0.7133, -0.5681, -0.4928,
            -0.3914, -0.2917, 0.0184, 0.1843, 0.2557, 0.5862, 0.6493,
            0.8712, 0.9012, 1.0234]
HOMO = 8


def states_of(count, seed=0, homo=HOMO):
    states = []
    for k in range(count):
        ev = 5.3925 + 0.41 * k + 0.013 * ((k * 3 + seed) % 5)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.3 if k % 3 == 0 else 0.01)
        items = [(homo - k % 2, homo + 1 + k % 3, -0.75154 + 0.011 * k),
                 (homo - 1, homo + 2, 0.65333 - 0.07 * k),
                 (homo - 2, homo + 1, 0.0814)]
        states.append(State(ev, f, items))
    return states


def jaguar_tddft():
    """Jaguar 11.8 TDDFT: 12 states, S11 and S12 not stored."""
    log = Log("jaguar_tddft")
    banner(log)
    orbitals = Orbitals(ENERGIES, HOMO)
    scf(log, -76.419737926583, orbitals)
    states = states_of(12)
    cis(log, states)
    ending(log)
    log.write(expected_of(states, orbitals))


def jaguar_cis_singlets_triplets():
    """Jaguar 9.4 CIS, singlets then triplets each numbered from 1: the
    triplets follow the singlets; a state without rows."""
    log = Log("jaguar_cis_singlets_triplets")
    banner(log, "9.4", "14")
    orbitals = Orbitals(ENERGIES, HOMO)
    scf(log, -76.0101010101, orbitals)
    singlets = states_of(4, seed=2)
    triplets = states_of(4, seed=4)
    for t in triplets:
        t.ev -= 0.8
        t.f = 0.0
    singlets[2].items = []
    cis(log, singlets + triplets, "CIS",
        {0: "  Singlet excited states", 4: "  Triplet excited states"})
    ending(log)
    log.write(expected_of(singlets + triplets, orbitals))


def jaguar_unrestricted():
    """Unrestricted TDDFT: rows of both spins, kept in pairs; Alpha and
    Beta lists of orbital energies, the Alpha one read."""
    log = Log("jaguar_unrestricted")
    banner(log, "10.9", "11")
    beta = [e + 0.021 for e in ENERGIES]
    orbitals = Orbitals(ENERGIES, HOMO, "Alpha Orbital energies (hartrees)",
                        beta=beta)
    scf(log, -75.987654321012, orbitals)
    states = states_of(5, seed=1)
    for state in states:
        state.items = [item for pair in zip(state.items, [
            (frm - 1, to, c * 0.9) for frm, to, c in state.items])
            for item in pair]
    cis(log, states)
    ending(log)
    log.write(expected_of(states, orbitals))


def jaguar_symmetry():
    """A symmetric molecule: the orbital list labels every value with its
    symmetry (A1, B1, B2, A2); the numbers of the rows are absolute."""
    log = Log("jaguar_symmetry")
    banner(log, "11.8", "21")
    labels = ["A1", "A1", "A1", "B2", "A1", "B1", "B2", "A2",
              "A1", "B2", "A1", "B1", "B2", "A1", "A2", "B1"]
    orbitals = Orbitals(ENERGIES, HOMO, "Orbital energies", labels)
    scf(log, -76.419737926583, orbitals)
    states = states_of(6, seed=3)
    cis(log, states)
    ending(log)
    log.write(expected_of(states, orbitals))


def opt_step(log, step):
    shift = 0.0023 * step
    orbitals = Orbitals([e + shift for e in ENERGIES], HOMO)
    log.add("", "  Geometry optimization step %d" % step, "")
    scf(log, -76.4197 - shift, orbitals)
    states = states_of(4, seed=step)
    for state in states:
        state.ev += shift
    cis(log, states)
    return states, orbitals


def jaguar_opt():
    """A geometry optimisation with a cis program per step: the last step
    counts."""
    log = Log("jaguar_opt")
    banner(log)
    for step in range(1, 4):
        states, orbitals = opt_step(log, step)
    ending(log)
    log.write(expected_of(states, orbitals))


def jaguar_opt_killed():
    """Killed in the third step's cis program before its first state:
    empty state notes after calculations with states."""
    log = Log("jaguar_opt_killed")
    banner(log)
    for step in range(1, 3):
        opt_step(log, step)
    orbitals = Orbitals([e + 0.0069 for e in ENERGIES], HOMO)
    scf(log, -76.43, orbitals)
    log.add(" start of program cis", "",
            "  TDDFT excitation energies calculation",
            "     1         0.23E+00           0",
            "slurmstepd: error: *** JOB 4242 CANCELLED AT 2026-12-12T10:04:00 "
            "DUE TO TIME LIMIT ***")
    log.write(expected({}, orbitals.notes()))


def jaguar_crlf():
    log = Log("jaguar_crlf", crlf=True)
    banner(log)
    orbitals = Orbitals(ENERGIES, HOMO)
    scf(log, -76.419737926583, orbitals)
    states = states_of(3, seed=6)
    cis(log, states)
    ending(log)
    log.write(expected_of(states, orbitals))


def jaguar_input_echo():
    """A batch script and a 4000-line input echo before the banner, which
    stands on line 4990 or so."""
    log = Log("jaguar_input_echo")
    log.add(["+ export SCHRODINGER=/opt/schrodinger2026-1 # set up %04d" % k
             for k in range(900)])
    echo = ["&gen", "itddft=1", "nroot=3", "&", "&zmat"]
    while len(echo) < 4070:
        echo.append("  H%-5d %10.4f %10.4f %10.4f" % (
            len(echo), 0.1 * len(echo), 0.2, -0.3))
    echo += ["&"]
    log.add(echo)
    banner(log, job="big")
    orbitals = Orbitals(ENERGIES, HOMO)
    scf(log, -76.419737926583, orbitals)
    states = states_of(3, seed=8)
    cis(log, states)
    ending(log)
    log.write(expected_of(states, orbitals))


def jaguar_ground_state():
    """No cis program, and a state line of a summary without one: the
    Jaguar failure."""
    log = Log("jaguar_ground_state")
    banner(log)
    scf(log, -76.419737926583, Orbitals(ENERGIES, HOMO))
    log.add(State(5.0, 0.1, []).lines(1))
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    jaguar_tddft()
    jaguar_cis_singlets_triplets()
    jaguar_unrestricted()
    jaguar_symmetry()
    jaguar_opt()
    jaguar_opt_killed()
    jaguar_crlf()
    jaguar_input_echo()
    jaguar_ground_state()


if __name__ == "__main__":
    main()
