#!/usr/bin/env python3
"""Writes the NWChem output fixtures of tests/data/nwchem.

Every file is synthetic: molecules, energies, roots, contributions and
orbital energies are made up to look like the output of NWChem 6.6, 7.0 and
7.2, with the line formats the log reader relies on (the "argument  1 = "
line and the "Northwest Computational Chemistry Package" banner, the
"NWChem TDDFT Module" title, the "Root" lines, the "Dipole Oscillator
Strength" lines, the "Occ. ... Virt. ..." lines and the "Final Molecular
Orbital Analysis" blocks with their "Vector" lines).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_nwchem_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "nwchem")

FAILURE = "未在log中找到TDDFT段落（NWChem TDDFT Module），退出。"
RULE = "  " + "-" * 76


def fortran(value):
    """A number as NWChem prints it in D notation: -2.919627D-01."""
    return ("%.6E" % value).replace("E", "D")


class Contribution:
    def __init__(self, occupied, virtual, value, part="X",
                 occ_sym="b2", virt_sym="a1", spin=""):
        self.occupied = occupied
        self.virtual = virtual
        self.value = value
        self.part = part        # "X", "Y" or "" (TDA, CIS)
        self.occ_sym = occ_sym
        self.virt_sym = virt_sym
        self.spin = spin        # "", "alpha" or "beta"

    def line(self):
        spin = " %-5s" % self.spin if self.spin else ""
        text = "     Occ.%5d%s  %-3s ---  Virt.%5d%s  %-3s%9.5f" % (
            self.occupied, spin, self.occ_sym, self.virtual, spin,
            self.virt_sym, self.value)
        return text + (" " + self.part if self.part else "")

    def note(self):
        return contribution(self.occupied, self.virtual,
                            float("%.5f" % self.value), self.part == "Y")


class Root:
    def __init__(self, label, ev, f, contributions):
        self.label = label  # "singlet b2", "triplet a1", "a'" ...
        self.ev = ev
        self.f = f          # None: spin forbidden
        self.contributions = contributions

    def lines(self, number):
        out = [RULE,
               "  Root %3d %-20s%14.9f a.u.%22.4f eV" % (
                   number, self.label, self.ev / NOTE_EV, self.ev),
               RULE]
        if self.f is None:
            out += ["     Transition Moments                    Spin forbidden",
                    "     Oscillator Strength  Spin forbidden"]
        else:
            out += ["     Transition Moments    X %8.5f   Y %8.5f   Z %8.5f"
                    % (0.0, -0.26491 * self.f ** 0.5, -0.0),
                    "     Transition Moments   XX -0.00000  XY  0.00000  "
                    "XZ -0.00000",
                    "     Dipole Oscillator Strength%32.10f" % self.f,
                    "     Electric Quadrupole%39.10f" % 1e-10,
                    "     Magnetic Dipole%43.10f" % 2.15e-8,
                    "     Total Oscillator Strength%33.10f"
                    % (self.f + 1.3e-7)]
        out.append("")
        out += [c.line() for c in self.contributions]
        return out

    def note(self, number):
        f = float("%.10f" % self.f) if self.f is not None else 0.0
        return state_note(wavelength(float("%.4f" % self.ev)), f,
                          [c.note() for c in self.contributions])


class Orbitals:
    """Vectors first..last of a Final Molecular Orbital Analysis."""

    def __init__(self, energies, homo, first, last, beta=None):
        self.energies = energies  # hartree of orbitals 1..n
        self.homo = homo
        self.first = first
        self.last = last
        self.beta = beta          # (energies, homo) or None

    def vectors(self, energies, homo, occupation):
        out = []
        for number in range(self.first, self.last + 1):
            occ = occupation if number <= homo else 0.0
            out += [" Vector%5d  Occ=%s  E=%s  Symmetry=%s" % (
                        number, fortran(occ), fortran(energies[number - 1]),
                        "a1" if number % 2 else "b2"),
                    "              MO Center= -2.2D-13,  1.2D-16,  1.2D-01, "
                    "r^2= 1.5D-02",
                    "   Bfn.  Coefficient  Atom+Function         Bfn.  "
                    "Coefficient  Atom+Function  ",
                    "  ----- ------------  ---------------      ----- "
                    "------------  ---------------",
                    "     1      0.992881   1 O  s                  2  "
                    "   0.031206   1 O  s          ",
                    " "]
        return out

    def lines(self):
        if self.beta is None:
            out = ["", "                       DFT Final Molecular Orbital "
                   "Analysis", "                       " + "-" * 36, ""]
            return out + self.vectors(self.energies, self.homo, 2.0) + [""]
        out = ["", "                    DFT Final Alpha Molecular Orbital "
               "Analysis", "                    " + "-" * 42, ""]
        out += self.vectors(self.energies, self.homo, 1.0)
        out += ["", "                    DFT Final Beta Molecular Orbital "
                "Analysis", "                    " + "-" * 41, ""]
        out += self.vectors(self.beta[0], self.beta[1], 1.0)
        return out + [""]

    def notes(self):
        printed = {k: float(fortran(self.energies[k - 1]).replace("D", "E"))
                   for k in range(self.first, self.last + 1)}
        return frontier_notes(printed, self.homo)


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version, job="mol"):
    log.add(" argument  1 = %s.nw" % job, "", "", "",
            "============================== echo of input deck "
            "==============================",
            "start %s" % job, "geometry", "  O 0.0 0.0 0.1173",
            "  H 0.0 0.7572 -0.4692", "  H 0.0 -0.7572 -0.4692", "end",
            "basis; * library 6-31G*; end", "dft; xc b3lyp; end",
            "tddft; nroots 5; end", "task tddft energy",
            "=================================================="
            "==============================",
            "", "",
            "              Northwest Computational Chemistry Package "
            "(NWChem) %s" % version,
            "              ------------------------------------------"
            "--------------",
            "", "",
            "                    Environmental Molecular Sciences Laboratory",
            "                       Pacific Northwest National Laboratory",
            "                                Richland, WA 99352", "")


def scf(log, energy, orbitals):
    log.add("                                 NWChem DFT Module",
            "                                 -----------------", "",
            "   convergence    iter        energy       DeltaE   RMS-Dens  "
            "Diis-err    time",
            " d= 0,ls=0.0,diis     1    %.10f -8.55D+01  1.42D-02  "
            "4.34D-01     0.3" % (energy + 0.4),
            " d= 0,ls=0.0,diis     2    %.10f -4.00D-01  2.75D-06  "
            "8.31D-09     0.6" % energy, "",
            "         Total DFT energy =      %.12f" % energy, "")
    log.add(orbitals.lines())
    log.add("      center of mass", "      --------------",
            "      x =   0.00000000 y =   0.00000000 z =   0.09879419", "")


def tddft(log, roots, calc="TDDFT", wavefunction="Restricted singlets",
          numbering=None):
    log.add("                           NWChem TDDFT Module",
            "                           -------------------", "", "",
            "            General Information",
            "            -------------------",
            "  Calculation type            :   %s" % calc,
            "  Wavefunction type           :   %s" % wavefunction,
            "  No. of roots                :  %4d" % len(roots), "",
            "  Iter   NTrls   NConv    DeltaV     DeltaE      Time   ",
            "  ----  ------  ------  ---------  ---------  --------- ",
            "    1     10       0     0.24E+00   0.10+100        0.2",
            "    2     20      %2d     0.45E-04   0.12E-07        0.5"
            % len(roots), "",
            "  Convergence criterion met", "")
    numbers = numbering or list(range(1, len(roots) + 1))
    for number, root in zip(numbers, roots):
        log.add(root.lines(number))
    log.add(RULE, "",
            "              Target root =      1",
            "          Target symmetry = none",
            "      Ground state energy =    -76.419737926583",
            "        Excitation energy =      0.273881421499", "")


RULE60 = "  " + "-" * 55


class Root60(Root):
    """A root as NWChem 6.0 prints it: the eV energy in parentheses with 7
    decimals, a shorter rule, a blank-only line before the contributions."""

    def lines(self, number):
        out = ["  Root %2d %-10s%15.9f a.u. (%11.7f eV)" % (
                   number, self.label, self.ev / NOTE_EV, self.ev),
               RULE60]
        if self.f is None:
            out += ["     Transition Moments                    Spin forbidden",
                    "     Oscillator Strength                   Spin forbidden"]
        else:
            out += ["     Transition Moments    X %8.5f   Y %8.5f   Z %8.5f"
                    % (0.0, -0.26890 * (self.f / 0.01418) ** 0.5, 0.0),
                    "     Transition Moments   XX %8.5f  XY %8.5f  XZ %8.5f"
                    % (0.0, 0.0, 0.0),
                    "     Dipole Oscillator Strength%33.5f" % self.f]
        out.append(" ")
        out += ["     Occ.%3d  %-3s ---  Virt.%3d  %-3s%9.5f %s" % (
                    c.occupied, c.occ_sym, c.virtual, c.virt_sym, c.value,
                    c.part) for c in self.contributions]
        out.append(RULE60)
        return out

    def note(self, number):
        f = float("%.5f" % self.f) if self.f is not None else 0.0
        return state_note(wavelength(float("%.7f" % self.ev)), f,
                          [c.note() for c in self.contributions])


def ending(log):
    log.add(" Task  times  cpu:        2.1s     wall:        2.3s", "",
            "                                NWChem Input Module",
            "                                -------------------", "",
            " Total times  cpu:        2.2s     wall:        2.4s")


def expected_of(roots, orbitals):
    stored = {}
    for number, root in enumerate(roots, 1):
        if number > REPORTED_STATES:
            break
        stored["S%d" % number] = root.note(number)
    return expected(stored, orbitals.notes() if orbitals else {})


ENERGIES = [-19.13801, -0.9973141, -0.5208221, -0.3727115, -0.2919627,
            0.0640114, 0.1457830, 0.5862107, 0.6493251, 0.8712345,
            0.9012345, 1.0234567, 1.1234567, 1.2345678, 1.3456789]


def roots_of(count, labels=("singlet b2", "singlet a1"), seed=0,
             parts=("X", "Y"), homo=5, spin=""):
    roots = []
    for k in range(count):
        ev = 7.4527 + 0.43 * k + 0.017 * ((k * 3 + seed) % 5)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.3 if k % 3 == 0 else 0.01)
        contributions = [
            Contribution(homo - k % 2, homo + 1 + k % 3,
                         -1.00003 + 0.011 * k, parts[0], spin=spin),
            Contribution(homo - 1, homo + 2, 0.2134 - 0.02 * k,
                         parts[0], spin=spin),
            Contribution(homo - k % 2, homo + 1 + k % 3, 0.0814,
                         parts[-1], spin=spin)]
        if parts[-1] == "Y":
            contributions.append(Contribution(homo, homo + 1, -0.1567,
                                              "Y", spin=spin))
        roots.append(Root(labels[k % len(labels)], ev, f, contributions))
    return roots


def nwchem72_tddft():
    log = Log("nwchem72_tddft")
    banner(log, "7.2.0")
    orbitals = Orbitals(ENERGIES, 5, 1, 15)
    scf(log, -76.419737926583, orbitals)
    roots = roots_of(12)
    tddft(log, roots)
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem72_tda_singlets_triplets():
    """A TDA module of singlets then triplets, both from Root 1: the
    triplets follow the singlets; no X/Y letters; spin forbidden."""
    log = Log("nwchem72_tda_singlets_triplets")
    banner(log, "7.2.0")
    orbitals = Orbitals(ENERGIES, 5, 2, 12)
    scf(log, -76.419737926583, orbitals)
    singlets = roots_of(6, seed=2, parts=("",))
    triplets = roots_of(6, labels=("triplet b2", "triplet a1"), seed=4,
                        parts=("",))
    for t in triplets:
        t.ev -= 0.8
        t.f = None
    tddft(log, singlets + triplets, "TDA",
          "Restricted singlets & triplets",
          list(range(1, 7)) + list(range(1, 7)))
    ending(log)
    log.write(expected_of(singlets + triplets, orbitals))


def nwchem70_unrestricted():
    """Unrestricted: no singlet/triplet word, quoted symmetries, spins on
    the orbitals, Final Alpha and Final Beta blocks."""
    log = Log("nwchem70_unrestricted")
    banner(log, "7.0.2")
    beta = [e + 0.021 for e in ENERGIES]
    orbitals = Orbitals(ENERGIES, 5, 2, 11, beta=(beta, 4))
    scf(log, -75.987654321012, orbitals)
    roots = roots_of(5, labels=("a'", 'a"'), seed=1, spin="alpha")
    roots[1].contributions[1].spin = "beta"
    for root in roots:
        for c in root.contributions:
            c.occ_sym, c.virt_sym = "a'", 'a"'
    tddft(log, roots, "TDDFT", "Unrestricted")
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem66_cis():
    """CIS and TDHF: no letter, a negative root energy, coefficients above
    1 and negative."""
    log = Log("nwchem66_cis")
    banner(log, "6.6")
    orbitals = Orbitals(ENERGIES, 5, 3, 9)
    scf(log, -76.0101010101, orbitals)
    roots = roots_of(4, seed=3, parts=("",))
    roots[0].ev = -0.3125
    roots[2].contributions[0].value = 1.23456
    tddft(log, roots, "CIS")
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem60_tddft():
    """NWChem 6.0: root lines "... a.u. (  8.0061743 eV)", singlets then
    triplets, each from Root 1; the triplets spin forbidden."""
    log = Log("nwchem60_tddft")
    banner(log, "6.0")
    orbitals = Orbitals(ENERGIES, 5, 1, 12)
    scf(log, -76.419737926583, orbitals)
    singlets = [Root60(r.label, 8.0061743 + 0.1234567 * k, r.f,
                       r.contributions)
                for k, r in enumerate(roots_of(4, seed=5))]
    singlets[0].f = 0.01418
    singlets[0].contributions = [Contribution(5, 6, -1.00002)]
    triplets = [Root60(r.label, 7.2356596 + 0.0765432 * k, None,
                       r.contributions)
                for k, r in enumerate(roots_of(3, labels=("triplet b2",),
                                               seed=6, parts=("X",)))]
    tddft(log, singlets + triplets, "TDDFT",
          "Restricted singlets & triplets",
          list(range(1, 5)) + list(range(1, 4)))
    ending(log)
    log.write(expected_of(singlets + triplets, orbitals))


def opt_step(log, step):
    shift = 0.0023 * step
    energies = [e + shift for e in ENERGIES]
    orbitals = Orbitals(energies, 5, 1, 10)
    log.add("", "                                 NWChem Geometry Optimization",
            "", " Step   %d" % step, "")
    scf(log, -76.4197 - shift, orbitals)
    roots = roots_of(4, seed=step)
    for r in roots:
        r.ev += shift
    tddft(log, roots)
    log.add("                           NWChem TDDFT Gradient Module",
            "                           ----------------------------", "",
            "  Root   1", "", "  TDDFT Energy Check(  1) =       0.27388142",
            "")
    return roots, orbitals


def nwchem72_opt():
    """A geometry optimisation: a module per step, the last counts; the
    gradient sections' bare "Root   1" lines are no states."""
    log = Log("nwchem72_opt")
    banner(log, "7.2.0")
    for step in range(1, 4):
        roots, orbitals = opt_step(log, step)
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem72_opt_killed():
    """Killed in the third step's module before its first root: empty state
    notes after modules with roots."""
    log = Log("nwchem72_opt_killed")
    banner(log, "7.2.0")
    for step in range(1, 3):
        opt_step(log, step)
    orbitals = Orbitals([e + 0.0069 for e in ENERGIES], 5, 1, 10)
    scf(log, -76.43, orbitals)
    log.add("                           NWChem TDDFT Module",
            "                           -------------------", "",
            "  Iter   NTrls   NConv    DeltaV     DeltaE      Time   ",
            "    1     10       0     0.24E+00   0.10+100        0.2",
            "slurmstepd: error: *** JOB 4242 CANCELLED AT 2026-12-12T10:04:00 "
            "DUE TO TIME LIMIT ***")
    log.write(expected({}, orbitals.notes()))


def nwchem72_crlf():
    log = Log("nwchem72_crlf", crlf=True)
    banner(log, "7.2.0")
    orbitals = Orbitals(ENERGIES, 5, 1, 8)
    scf(log, -76.419737926583, orbitals)
    roots = roots_of(3, seed=6)
    tddft(log, roots)
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem_batch_banner():
    """3100 lines of batch-system output before the banner."""
    log = Log("nwchem_batch_banner")
    log.add(["+ module load nwchem/7.2.0 # step %04d: set up the environment"
             % k for k in range(3100)])
    banner(log, "7.2.0")
    orbitals = Orbitals(ENERGIES, 5, 1, 10)
    scf(log, -76.419737926583, orbitals)
    roots = roots_of(3, seed=7)
    tddft(log, roots)
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem_input_echo():
    """The job echoes its 1500-line input before the banner."""
    log = Log("nwchem_input_echo")
    echo = ["start big", "geometry units angstrom"]
    while len(echo) < 1498:
        echo.append("  H %10.4f %10.4f %10.4f" % (
            0.1 * len(echo), 0.2, -0.3))
    echo += ["end", "task tddft energy"]
    log.add(echo)
    banner(log, "7.2.0", "big")
    orbitals = Orbitals(ENERGIES, 5, 1, 10)
    scf(log, -76.419737926583, orbitals)
    roots = roots_of(3, seed=8)
    tddft(log, roots)
    ending(log)
    log.write(expected_of(roots, orbitals))


def nwchem72_ground_state():
    """No TDDFT module: the NWChem failure."""
    log = Log("nwchem72_ground_state")
    banner(log, "7.2.0")
    scf(log, -76.419737926583, Orbitals(ENERGIES, 5, 1, 10))
    log.add("  Root   1", "")
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    nwchem72_tddft()
    nwchem72_tda_singlets_triplets()
    nwchem70_unrestricted()
    nwchem66_cis()
    nwchem60_tddft()
    nwchem72_opt()
    nwchem72_opt_killed()
    nwchem72_crlf()
    nwchem_batch_banner()
    nwchem_input_echo()
    nwchem72_ground_state()


if __name__ == "__main__":
    main()
