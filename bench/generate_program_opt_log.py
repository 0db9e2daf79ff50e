#!/usr/bin/env python3
"""Writes a synthetic Q-Chem, GAMESS-US, CP2K, BDF or NWChem excited-state
geometry optimisation of a requested size.

Every optimisation step prints what the program prints for a TD-DFT
optimisation: the step's header and SCF energy, the orbital energies, one
calculation of TD-DFT states with their amplitudes, and what the program
prints besides at every step:

- Q-Chem: the "Orbital Energies (a.u.)" block, the TDDFT/TDA states and the
  gradient;
- GAMESS-US: the EIGENVECTORS block with its coefficient rows and the
  TD-DFT states;
- CP2K 2024: the OT SCF with the eigenvalue listings of spin 1 (the
  occupied orbitals and a few unoccupied ones), every fifth step but the
  last an "MO|" table as well (so the last step's listings are the later
  block), the energy, the TDDFPT section ("R-TDDFPT states of multiplicity
  1", its "TDDFPT|" rows and the excitation analysis in the layout of 9.0
  on), the atomic forces and the optimiser's report;
- BDF: the SCF with its "[Orbital energies:]" block (a C2v molecule, the
  orbitals listed by symmetry), the TDDFT results of each symmetry ("Jrep:",
  "No." and "CV(0):" lines), the "*** List of excitations ***" table, the
  gradient and the optimiser's step;
- NWChem 7.2: the DFT module with its "Final Molecular Orbital Analysis" (a
  window of vectors around the HOMO with their coefficients), the TDDFT
  module ("Root" lines, their strengths and "Occ. ... Virt." lines), its
  gradient and the optimiser's step.

The numbers drift from step to step as in a real optimisation (drift.py):
the SCF energy falls, the SCF and Davidson iterations differ, a share of
the orbital energies, coefficients, forces and gradient components changes
in its last digits, and every state's energy, strength and amplitudes move
a little. The last step's reported values are moved further (other
energies, strengths, amplitudes and frontier orbital energies than every
earlier step), so a reader that takes an earlier step is caught.

Beside the log it writes LOG.expected.json in the format check_output.py
reads: what nodara-config must report for that log with its default
threshold of 0.1, computed (CP2K, BDF, NWChem) from the numbers as printed.

The output depends only on the arguments.  Only the lines whose numbers
moved are formatted again at each step, so 1 GiB takes a minute or two.

  generate_program_opt_log.py --program qchem --size-mib 100 --seed 1 -o LOG
"""

import argparse
import datetime
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the benchmark
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drift import DriftingValues, convergence  # noqa: E402

EV_NM = 1239.841984
HARTREE_EV = 27.211386245988
THRESHOLD = 0.1
STATES = 10
AMPLITUDES = 4
OCCUPIED = 40
ORBITALS = 120
GAMESS_AOS = 39
QCHEM_ATOMS = 199
# Atoms of the CP2K forces and of the BDF and NWChem gradients; core
# orbitals of CP2K, BDF and NWChem, whose other occupied orbitals are
# valence orbitals (Q-Chem's and GAMESS-US's spread evenly from -20 to -0.25
# hartree).
ATOMS = 24
CORE_ORBITALS = 12
# Unoccupied orbitals of CP2K's listings and virtual ones of its MO| tables.
CP2K_UNOCCUPIED = 3
CP2K_TABLE_VIRTUALS = 12
CP2K_TABLE_EVERY = 5
# The vectors NWChem's orbital analysis prints, and their coefficient rows.
NWCHEM_VECTORS = range(OCCUPIED - 9, OCCUPIED + 11)
NWCHEM_COEFFICIENT_ROWS = 4
NWCHEM_ATOM_FUNCTIONS = 16
# Share of the values of each kind that changes at a step near convergence
# (all of them change at the first steps).
SHARE_ORBITALS = 0.25
SHARE_COEFFICIENTS = 0.12
SHARE_GRADIENT = 0.04
SHARE_FORCES = 0.04
SHARE_VECTORS = 0.12
# Decimals of the orbital energies, state energies (eV), strengths and
# amplitudes of each program: those it prints.
DECIMALS = {
    "qchem": (4, 4, 6, 4),
    "gamess": (4, 4, 6, 4),
    "cp2k": (8, 5, 7, 6),
    "bdf": (8, 4, 4, 4),
    "nwchem": (7, 4, 10, 5),
}


class Optimisation:
    """The numbers of every step: orbital energies, states, and the MO
    coefficients (GAMESS-US) and the gradient (Q-Chem), drifting from step
    to step.  The writers move their own tables at each step."""

    def __init__(self, rng, program):
        self.rng = rng
        self.program = program
        orbital, energy, strength, amplitude = DECIMALS[program]
        if program in ("qchem", "gamess"):
            occupied = sorted(rng.uniform(-20.0, -0.25) for _ in range(OCCUPIED))
        else:
            occupied = sorted([rng.uniform(-20.0, -10.0) for _ in range(CORE_ORBITALS)]
                              + [rng.uniform(-1.3, -0.22)
                                 for _ in range(OCCUPIED - CORE_ORBITALS)])
        virtual = sorted(rng.uniform(-0.05, 2.0) for _ in range(ORBITALS - OCCUPIED))
        self.orbitals = DriftingValues(rng, occupied + virtual, orbital)
        # Drawn for every program, so that each program's numbers stay the
        # same whichever tables the others use.
        self.coefficients = DriftingValues(
            rng, [rng.gauss(0.0, 0.2) for _ in range(ORBITALS * GAMESS_AOS)], 6)
        self.gradient = DriftingValues(
            rng, [rng.gauss(0.0, 0.0004) for _ in range(3 * QCHEM_ATOMS)], 7)
        self.energies = DriftingValues(
            rng, [3.0 + 0.3 * k + rng.uniform(0.0, 0.2) for k in range(STATES)], energy)
        self.strengths = DriftingValues(
            rng, [rng.uniform(0.01, 0.9) for _ in range(STATES)], strength)
        self.pairs = [[(rng.randint(OCCUPIED - 5, OCCUPIED), rng.randint(1, 6))
                       for _ in range(AMPLITUDES)] for _ in range(STATES)]
        self.amplitudes = DriftingValues(
            rng, [rng.uniform(-0.95, 0.95) for _ in range(STATES * AMPLITUDES)], amplitude)
        self.deexcitations = DriftingValues(
            rng, [rng.uniform(-0.2, 0.2) for _ in range(STATES * AMPLITUDES)], amplitude)
        self.directions = [[rng.uniform(-1.0, 1.0) for _ in range(3)] for _ in range(STATES)]
        self.final_energy = -rng.uniform(600.0, 700.0)
        self.scf_energy = self.final_energy

    def advance(self, step):
        """Moves the orbital energies, the states and the SCF energy to
        optimisation step `step`."""
        rng = self.rng
        self.scf_energy = (self.final_energy + 0.05 * math.exp(-step / 40.0)
                           + rng.uniform(-2e-8, 2e-8))
        # The spreads stay below half the last step's shifts (finish()).
        self.orbitals.step(convergence(step, 1.0, SHARE_ORBITALS),
                           convergence(step, 0.002, 0.0002))
        self.energies.step(1.0, convergence(step, 0.02, 0.0003))
        for values in (self.amplitudes, self.deexcitations):
            values.step(1.0, convergence(step, 0.005, 0.0003))
        self.strengths.step(1.0, convergence(step, 0.005, 0.00005))

    def finish(self):
        """Moves the reported values of the last step beyond any earlier
        step's."""
        for k in range(STATES):
            self.energies.shift(k, -0.0473)
            self.strengths.shift(k, 0.0173)
        for i in range(STATES * AMPLITUDES):
            self.amplitudes.shift(i, 0.0137 if self.amplitudes[i] >= 0 else -0.0137)
            self.deexcitations.shift(i, 0.0137)
        for offset, amount in ((-2, 0.0059), (-1, -0.0061), (0, 0.0047), (1, 0.0052)):
            self.orbitals.shift(OCCUPIED + offset, amount)

    def states(self):
        """(eV, f, [(occupied, virtual, X, Y)]) of every state."""
        out = []
        for k in range(STATES):
            amplitudes = [(o, v, self.amplitudes[k * AMPLITUDES + a],
                           self.deexcitations[k * AMPLITUDES + a])
                          for a, (o, v) in enumerate(self.pairs[k])]
            out.append((self.energies[k], self.strengths[k], amplitudes))
        return out


def printed(text):
    """A number as a reader reads it back from its printed text (a
    Fortran "D" exponent read as "E")."""
    return float(text.strip().replace("D", "E"))


def fortran_d(value, decimals=6):
    """A number as NWChem prints it: -2.919627D-01."""
    return ("%.*E" % (decimals, value)).replace("E", "D")


def fortran_e(value, decimals=7):
    """A number as BDF prints it, below 1 before the exponent:
    0.1234567E+00."""
    if value == 0:
        return "%.*fE+00" % (decimals, 0.0)
    exponent = math.floor(math.log10(abs(value))) + 1
    mantissa = round(value / 10.0 ** exponent, decimals)
    if abs(mantissa) >= 1.0:
        mantissa /= 10.0
        exponent += 1
    return "%.*fE%+03d" % (decimals, mantissa, exponent)


def wavelength(ev):
    return EV_NM / ev if ev != 0 else 0.0


def item_note(frm, to, coefficient, arrow="->"):
    """The note of one contribution, or None at or below the threshold."""
    if not abs(coefficient) > THRESHOLD:
        return None
    return "%d%s%d=%.5f" % (frm, arrow, to, coefficient)


def expected_state(number, nm, f, items):
    return {"label": "S%d" % number, "wavelength": "%.2f" % nm, "f": "%.4f" % f,
            "transitions": [item for item in items if item]}


def expected_orbitals(energies, homo):
    """HOMO-1..LUMO+1 among `energies`, hartree as printed by orbital
    number."""
    return {spec: {"index": homo + offset, "energy_hartree": energies[homo + offset]}
            for spec, offset in (("h-1", -1), ("h", 0), ("l", 1), ("l+1", 2))}


def expected_file(states, orbitals):
    return {"states": states, "orbitals": orbitals, "threshold": THRESHOLD}


def dipole(opt, k, f, ev):
    """A transition dipole (a.u.) of state k along its direction."""
    size = math.sqrt(1.5 * f / (ev / HARTREE_EV))
    return [size * d for d in opt.directions[k]]


def iterations(rng, number, least, most):
    """How many SCF or Davidson iterations step `number` takes."""
    return least + int(round((most - least) * math.exp(-number / 40.0))) + rng.randint(0, 2)


C2V = ("A1", "A2", "B1", "B2")


def c2v_product(a, b):
    """The symmetry of a product in C2v (case as given)."""
    names = [s.lower() for s in C2V] if a.islower() else list(C2V)
    return names[names.index(a) ^ names.index(b)]


def frontier_pairs(rng):
    """Distinct excitations among the frontier orbitals, AMPLITUDES for
    every state: (occupied, virtual counted from the LUMO)."""
    candidates = [(o, v) for o in range(OCCUPIED - 5, OCCUPIED + 1) for v in range(1, 7)]
    return [rng.sample(candidates, AMPLITUDES) for _ in range(STATES)]


def orbital_symmetries(rng, lower=False):
    """A C2v symmetry for every orbital, each symmetry among the occupied
    and among the virtual ones."""
    out = []
    for count, shares in ((OCCUPIED, (18, 3, 8, 11)), (ORBITALS - OCCUPIED, (30, 10, 18, 22))):
        labels = [s for s, share in zip(C2V, shares) for _ in range(share)]
        assert len(labels) == count
        rng.shuffle(labels)
        out += labels
    return [s.lower() for s in out] if lower else out


class QchemWriter:
    """Renders the steps of a Q-Chem output."""

    head = ("                  Welcome to Q-Chem\n"
            " Q-Chem 6.1, Q-Chem, Inc., Pleasanton, CA (2022)\n"
            " There are %8d alpha and %8d beta electrons\n" % (OCCUPIED, OCCUPIED))

    def __init__(self, opt):
        self.opt = opt
        self.gradient_lines = [self.gradient_line(atom) for atom in range(QCHEM_ATOMS)]

    def gradient_line(self, atom):
        g = self.opt.gradient
        return "    %d  %12.7f %12.7f %12.7f" % (atom + 1, g[3 * atom], g[3 * atom + 1],
                                                 g[3 * atom + 2])

    def step(self, number, last=False):
        opt = self.opt
        moved = opt.gradient.step(convergence(number, 1.0, SHARE_GRADIENT),
                                  convergence(number, 0.01, 0.000002))
        for index in set(i // 3 for i in moved):
            self.gradient_lines[index] = self.gradient_line(index)
        energies = opt.orbitals.values()
        out = [" ** OPTIMIZATION CYCLE %d **" % number,
               " SCF   energy in the final basis set = %.10f" % opt.scf_energy,
               " " + "-" * 62, "                    Orbital Energies (a.u.)",
               " " + "-" * 62, "", " Alpha MOs", " -- Occupied --"]
        for values in (energies[:OCCUPIED], None, energies[OCCUPIED:]):
            if values is None:
                out.append(" -- Virtual --")
                continue
            for k in range(0, len(values), 8):
                out.append(" ".join("%8.4f" % v for v in values[k:k + 8]))
        out += ["", " Beta MOs", " -- Occupied --", " -0.5000", " " + "-" * 62, "",
                " " + "-" * 62, "                    TDDFT/TDA Excitation Energies",
                " " + "-" * 62, ""]
        for k, (ev, f, amplitudes) in enumerate(opt.states()):
            mom = [d * math.sqrt(f) for d in opt.directions[k]]
            out += [" Excited state %3d: excitation energy (eV) = %10.4f" % (k + 1, ev),
                    "    Total energy for state %3d:  %.8f au"
                    % (k + 1, opt.scf_energy + ev / HARTREE_EV),
                    "    Multiplicity: Singlet",
                    "    Trans. Mom.: %7.4f X %8.4f Y %8.4f Z" % tuple(mom),
                    "    Strength   : %16.10f" % f]
            out += ["    D(%5d) --> V(%5d) amplitude = %7.4f" % (o, v, x)
                    for o, v, x, _ in amplitudes]
            out.append("")
        out.append(" " + "-" * 51)
        out.append(" Gradient of SCF Energy")
        out += self.gradient_lines
        return "\n".join(out) + "\n"

    def expected(self):
        return expected_of("qchem", self.opt)


class GamessWriter:
    """Renders the steps of a GAMESS-US output."""

    head = ("          *         GAMESS VERSION = 30 SEP 2018 (R3)          *\n"
            " NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   %d\n" % OCCUPIED)

    def __init__(self, opt):
        self.opt = opt
        self.rows = [self.coefficient_row(key)
                     for key in range(ORBITALS // 5 * GAMESS_AOS)]

    def coefficient_row(self, key):
        """Row `key` (group of five orbitals, then atomic orbital)."""
        group, ao = divmod(key, GAMESS_AOS)
        c = self.opt.coefficients
        first = group * 5 * GAMESS_AOS + ao
        return "  %3d  C  1  S  " % (ao + 1) + "".join(
            "%11.6f" % c[first + k * GAMESS_AOS] for k in range(5))

    def step(self, number, last=False):
        opt = self.opt
        moved = opt.coefficients.step(convergence(number, 1.0, SHARE_COEFFICIENTS),
                                      convergence(number, 0.01, 0.000003))
        for key in set((i // (5 * GAMESS_AOS)) * GAMESS_AOS + i % GAMESS_AOS
                       for i in moved):
            self.rows[key] = self.coefficient_row(key)
        energies = opt.orbitals.values()
        out = [" BEGINNING GEOMETRY SEARCH POINT NSERCH=%5d ..." % number, "",
               "          ------------", "          EIGENVECTORS", "          ------------",
               ""]
        for start in range(0, ORBITALS, 5):
            group = energies[start:start + 5]
            out.append("                 " + "".join("%11d" % (start + k + 1)
                                                   for k in range(len(group))))
            out.append("                  " + " ".join("%10.4f" % e for e in group))
            out.append("                 " + "".join("%11s" % "A" for _ in group))
            first = start // 5 * GAMESS_AOS
            out += self.rows[first:first + GAMESS_AOS]
            out.append("")
        out += [" ...... END OF RHF CALCULATION ......", "",
                "          ---------------------------", "          SINGLET EXCITATIONS",
                "          ---------------------------", ""]
        for k, (ev, f, amplitudes) in enumerate(opt.states(), 1):
            out += [" STATE #%4d  ENERGY = %12.6f EV" % (k, ev),
                    " OSCILLATOR STRENGTH = %12.6f" % f, "",
                    "                 EXCITATION  DE-EXCITATION",
                    "   OCC     VIR      AMPLITUDE      AMPLITUDE",
                    "    I       A          X(I->A)        Y(A->I)",
                    "   ---     ---      ---------      ---------"]
            out += ["   %5d   %5d  %12.6f   %12.6f" % (o, OCCUPIED + v, x, y)
                    for o, v, x, y in amplitudes]
            out.append("")
        out += ["          SUMMARY OF TDDFT RESULTS", ""]
        return "\n".join(out) + "\n"

    def expected(self):
        return expected_of("gamess", self.opt)


CP2K_RULE = " " + "-" * 79


def cp2k_boxed(text):
    return " ***" + text.center(73) + "***"


class Cp2kWriter:
    """Renders the steps of a CP2K 2024 output."""

    head = "\n".join([
        "",
        " DBCSR| CPU Multiplication driver                                           XSMM",
        " DBCSR| Multrec recursion limit                                              512",
        "",
        "  **** **** ******  **  PROGRAM STARTED AT               2026-12-12 10:00:00.000",
        " ***** ** ***  *** **   PROGRAM STARTED ON                              node042",
        " **    ****   ******    PROGRAM STARTED BY                                 user",
        " ***** **    ** ** **   PROGRAM PROCESS ID                                12345",
        "  **** **  *******  **  PROGRAM STARTED IN /scratch/user/mol",
        "",
        " CP2K| version string:" + "CP2K version 2024.1".rjust(58),
        " CP2K| source code revision number:                                  git:d8d7100",
        " CP2K| is freely available from                            https://www.cp2k.org/",
        " CP2K| Program compiled at                          Mon Dec  1 10:00:00 UTC 2025",
        " CP2K| Input file name                                                   mol.inp",
        "",
        " GLOBAL| Run type" + "GEO_OPT".rjust(63),
        " GLOBAL| Global print level" + "MEDIUM".rjust(53),
        "",
        " " + "*" * 79, cp2k_boxed("STARTING   GEOMETRY   OPTIMIZATION"),
        cp2k_boxed("BFGS"), " " + "*" * 79, ""]) + "\n"

    energy_terms = (("Overlap energy of the core charge distribution:", 0.00000031234567),
                    ("Self energy of the core charge distribution:", -412.52614437089321),
                    ("Core Hamiltonian energy:", 121.80754367129051),
                    ("Hartree energy:", 158.24398752214302),
                    ("Exchange-correlation energy:", -31.74826330161523),
                    ("Dispersion energy:", -0.05318749811342))

    def __init__(self, opt):
        self.opt = opt
        rng = opt.rng
        opt.pairs = frontier_pairs(rng)
        self.forces = DriftingValues(
            rng, [rng.gauss(0.0, 0.004) for _ in range(3 * ATOMS)], 8)
        self.elements = [rng.choice("CCCNOH") for _ in range(ATOMS)]
        self.force_lines = [self.force_line(atom) for atom in range(ATOMS)]
        self.total = None

    def energy(self):
        """The ground-state energy (valence electrons only)."""
        return self.opt.scf_energy / 4.0

    def force_line(self, atom):
        f = self.forces
        return "%7d%7d%7s%21.8f%15.8f%15.8f" % (
            atom + 1, "CNOH".index(self.elements[atom]) + 1, self.elements[atom],
            f[3 * atom], f[3 * atom + 1], f[3 * atom + 2])

    def step(self, number, last=False):
        moved = self.forces.step(convergence(number, 1.0, SHARE_FORCES),
                                 convergence(number, 0.002, 0.000004))
        for atom in set(i // 3 for i in moved):
            self.force_lines[atom] = self.force_line(atom)
        out = self.scf(number) + self.listings()
        if number % CP2K_TABLE_EVERY == 0 and not last:
            out += self.mo_table()
        out += [" ENERGY| Total FORCE_EVAL ( QS ) energy [a.u.]:              %.12f"
                % self.energy(), ""]
        out += self.tddfpt(number) + self.forces_block() + self.report(number)
        return "\n".join(out) + "\n"

    def scf(self, number):
        rng = self.opt.rng
        energy = self.energy()
        count = iterations(rng, number, 6, 14)
        out = [" " + "-" * 26, " OPTIMIZATION STEP: %6d" % number, " " + "-" * 26, "",
               " Number of electrons:" + ("%d" % (2 * OCCUPIED)).rjust(60),
               " Number of occupied orbitals:" + ("%d" % OCCUPIED).rjust(52),
               " Number of molecular orbitals:" + ("%d" % OCCUPIED).rjust(51), "",
               " SCF WAVEFUNCTION OPTIMIZATION", "",
               "  ----------------------------------- OT ---------------------------------------",
               "  Minimizer      : DIIS                : direct inversion",
               "                                         in the iterative subspace",
               "                                         using   7 DIIS vectors",
               "                                         safer DIIS on",
               "  Preconditioner : FULL_ALL            : diagonalization, state selective",
               "  Precond_solver : DEFAULT",
               "  stepsize       :    0.15000000                  energy_gap     :    0.08000000",
               "  eps_taylor     :   0.10000E-15                  max_taylor     :             4",
               "  ----------------------------------- OT ---------------------------------------",
               "",
               "  Step     Update method      Time    Convergence         Total energy    Change",
               "  " + "-" * 78]
        previous = 0.0
        for it in range(1, count + 1):
            value = energy
            if it < count:
                value += 0.3 * 10.0 ** (-0.9 * (it - 1)) * (1.0 + rng.random())
            gain = 10.0 ** (-1.6 - 4.8 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
            out.append("%6d OT %-5s    0.15E+00%7.1f%15.8f%21.10f%10.2E" % (
                it, "LS" if it % 2 == 0 and it < count - 1 else "DIIS",
                rng.choice((0.4, 0.5, 0.6)), gain, value, value - previous))
            previous = value
        out += ["", "  *** SCF run converged in %5d steps ***" % count, "", ""]
        out += ["  Electronic density on regular grids:  %20.10f%20.10f"
                % (-2 * OCCUPIED - rng.uniform(0, 1e-8), -rng.uniform(0, 1e-8)),
                "  Core density on regular grids:        %20.10f%20.10f"
                % (2 * OCCUPIED + rng.uniform(0, 1e-8), rng.uniform(0, 1e-8)),
                "  Total charge density on r-space grids:%20.10f" % rng.uniform(-1e-8, 1e-8),
                "  Total charge density g-space grids:   %20.10f" % rng.uniform(-1e-8, 1e-8),
                ""]
        scale = 0.01 * math.exp(-number / 40.0) + 0.0001
        for name, value in self.energy_terms:
            out.append("  %-48s%30.14f" % (name, value + scale * rng.uniform(-1.0, 1.0)))
        out += ["", "  %-48s%30.14f" % ("Total energy:", energy), ""]
        return out

    @staticmethod
    def rows(values):
        return ["".join("%17.8f" % v for v in values[k:k + 4])
                for k in range(0, len(values), 4)]

    def listings(self):
        values = self.opt.orbitals.values()
        homo = values[OCCUPIED - 1]
        return ([" Eigenvalues of the occupied subspace spin%13d" % 1, " " + "-" * 45]
                + self.rows(values[:OCCUPIED])
                + [" Fermi Energy [eV] : %11.6f" % (homo * HARTREE_EV), "",
                   " Lowest eigenvalues of the unoccupied subspace spin%13d" % 1,
                   " " + "-" * 53]
                + self.rows(values[OCCUPIED:OCCUPIED + CP2K_UNOCCUPIED]) + [""])

    def mo_table(self):
        values = self.opt.orbitals.values()[:OCCUPIED + CP2K_TABLE_VIRTUALS]
        out = [" MO| EIGENVALUES AND OCCUPATION NUMBERS", " MO|",
               " MO| # MO                         [a.u.]            [eV]       Occupation"]
        for number, energy in enumerate(values, 1):
            out.append(" MO|%6d%31.6f%18.6f%17.6f" % (
                number, energy, energy * HARTREE_EV, 2.0 if number <= OCCUPIED else 0.0))
        homo = values[OCCUPIED - 1]
        return out + [" MO| Sum:%65.6f" % (2.0 * OCCUPIED), " MO|",
                      " MO| E(Fermi):%33.6f a.u.%17.6f eV" % (homo, homo * HARTREE_EV), ""]

    def tddfpt(self, number):
        rng = self.opt.rng
        count = iterations(rng, number, 5, 12)
        out = [CP2K_RULE,
               " -                            TDDFPT Calculation                               -",
               CP2K_RULE,
               " TDDFPT| Number of excited states%47d" % STATES,
               " TDDFPT|   1   %d   6   %d   %d" % (OCCUPIED, OCCUPIED - 6, OCCUPIED),
               " TDDFPT|   2   %d   6   %d   %d" % (OCCUPIED, OCCUPIED - 6, OCCUPIED), "",
               "         Step      Time    Convergence   Conv. states",
               "         " + "-" * 50]
        for it in range(1, count + 1):
            gain = 10.0 ** (-0.9 - 4.5 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
            converged = STATES if it == count else min(STATES - 1, (STATES * it) // count)
            out.append(" TDDFPT%7d%10.1f%16.4E%7d" % (
                it, rng.choice((0.7, 0.8, 0.9)), gain, converged))
        out += ["", " R-TDDFPT states of multiplicity 1", "",
                "         State    Excitation        Transition dipole (a.u.)        Oscillator",
                "         number   energy (eV)       x           y           z"
                "     strength (a.u.)",
                "         " + "-" * 72]
        states = self.opt.states()
        for k, (ev, f, _) in enumerate(states):
            out.append(" TDDFPT|%7d%14.5f%13.4E%12.4E%12.4E%14.5E"
                       % ((k + 1, ev) + tuple(dipole(self.opt, k, f, ev)) + (f,)))
        out += ["", CP2K_RULE,
                " -                            Excitation analysis                              -",
                CP2K_RULE,
                "        State             Occupied              Virtual             Excitation",
                "        number             orbital              orbital             amplitude",
                CP2K_RULE]
        for k, (ev, _, amplitudes) in enumerate(states):
            out.append("%14d%10.5f eV" % (k + 1, ev))
            out += ["%34d%21d%23.6f" % (o, OCCUPIED + v, x) for o, v, x, _ in amplitudes]
        return out + [CP2K_RULE, ""]

    def forces_block(self):
        f = self.forces.values()
        sums = [sum(f[axis::3]) for axis in range(3)]
        return ([" ATOMIC FORCES in [a.u.]", "",
                 " # Atom   Kind   Element          X              Y              Z"]
                + self.force_lines
                + [" SUM OF ATOMIC FORCES%28.8f%15.8f%15.8f%15.8f"
                   % tuple(sums + [math.sqrt(sum(s * s for s in sums))]), ""])

    def report(self, number):
        rng = self.opt.rng
        f = self.forces.values()
        total = self.energy() + self.opt.energies[0] / HARTREE_EV
        change = total - self.total if self.total is not None else 0.0
        self.total = total
        largest = max(abs(v) for v in f)
        rms = math.sqrt(sum(v * v for v in f) / len(f))
        size = convergence(number, 0.05, 0.0005) * rng.uniform(0.5, 1.5)

        def field(name, value):
            return "  %-27s=%21s" % (name, value)

        def check(value, limit):
            return "YES" if value < limit else "NO"
        return [" --------  Informations at step = %5d ------------" % number,
                field("Optimization Method", "BFGS"),
                field("Total Energy", "%.10f" % total),
                field("Real energy change", "%.10f" % change),
                field("Predicted change in energy", "%.10f" % (change * rng.uniform(0.8, 1.2))),
                field("Scaling factor", "%.10f" % 0.0),
                field("Step size", "%.10f" % size),
                field("Trust radius", "%.10f" % 0.4724315332),
                field("Decrease in energy", "YES" if change <= 0 else "NO"),
                field("Used time", "%.3f" % rng.uniform(40.0, 60.0)), "",
                "  Convergence check :",
                field("Max. step size", "%.10f" % size),
                field("Conv. limit for step size", "%.10f" % 0.003),
                field("Convergence in step size", check(size, 0.003)),
                field("RMS step size", "%.10f" % (size / 2.4)),
                field("Conv. limit for RMS step", "%.10f" % 0.0015),
                field("Convergence in RMS step", check(size / 2.4, 0.0015)),
                field("Max. gradient", "%.10f" % largest),
                field("Conv. limit for gradients", "%.10f" % 0.00045),
                field("Conv. for gradients", check(largest, 0.00045)),
                field("RMS gradient", "%.10f" % rms),
                field("Conv. limit for RMS grad.", "%.10f" % 0.0003),
                field("Conv. in RMS gradients", check(rms, 0.0003)),
                " " + "-" * 51, ""]

    def expected(self):
        """The notes of the last step: its states and its listings (the
        last orbital block, no MO| table after them)."""
        states = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            items = [item_note(o, OCCUPIED + v, printed("%.6f" % x))
                     for o, v, x, _ in amplitudes]
            states.append(expected_state(k, wavelength(printed("%.5f" % ev)),
                                         printed("%.5E" % f), items))
        values = self.opt.orbitals.values()[:OCCUPIED + CP2K_UNOCCUPIED]
        energies = {k: printed("%.8f" % e) for k, e in enumerate(values, 1)}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


BDF_STATE_SYMMETRIES = ("B2", "A1", "A2", "B1", "A1", "B2", "B1", "A2", "B2", "A1")
BDF_LIST_HEADER = ("  No. Pair   ExSym   ExEnergies  Wavelengths      f     D<S^2>"
                   "          Dominant Excitations             IPA   Ova     En-E1")


class BdfOrbitalBlock:
    """The orbitals of one step as BDF lists them: by kind (occupied,
    virtual) and symmetry, each list in order of energy.  An orbital's local
    number counts its symmetry's occupied list, then its virtual list; its
    absolute number is its rank by energy, ties in printed order."""

    def __init__(self, symmetries, values):
        self.values = values
        self.headers = []
        for kind, first, last in (("occ", 0, OCCUPIED), ("vir", OCCUPIED, ORBITALS)):
            for symmetry in C2V:
                members = sorted((i for i in range(first, last) if symmetries[i] == symmetry),
                                 key=lambda i: values[i])
                self.headers.append((kind, symmetry, members))
        order = [i for _, _, members in self.headers for i in members]
        self.by_rank = [order[p] for p in sorted(range(len(order)),
                                                 key=lambda p: values[order[p]])]
        self.rank = {orbital: r + 1 for r, orbital in enumerate(self.by_rank)}
        self.local = {}
        for symmetry in C2V:
            members = [i for _, s, m in self.headers if s == symmetry for i in m]
            for number, orbital in enumerate(members, 1):
                self.local[orbital] = (symmetry, number)
        self.homo = max(self.rank[i] for i in range(OCCUPIED))

    def at_rank(self, rank):
        return self.by_rank[rank - 1]

    def lines(self):
        out = ["", "  [Orbital energies:]", ""]
        for kind, symmetry, members in self.headers:
            out.append(" Energy of %s-orbs:%6s%13d" % (kind, symmetry, len(members)))
            for start in range(0, len(members), 5):
                out.append("        " + "".join("%17.8f" % self.values[i]
                                                for i in members[start:start + 5]))
        out.append("")
        for label, rank in (("HOMO", self.homo), ("LUMO", self.homo + 1)):
            orbital = self.at_rank(rank)
            energy = self.values[orbital]
            out.append("  Alpha   %s energy: %17.8f au %16.8f eV  Irrep: %s"
                       % (label, energy, energy * 27.211386, self.local[orbital][0]))
        return out + [""]

    def label(self, frm, to, width):
        """"CV(0):   A1(   3 )->  A1(   4 )" of an excitation between two
        orbital indices."""
        (from_symmetry, from_number), (to_symmetry, to_number) = self.local[frm], self.local[to]
        return "CV(0):%*s(%4d )->%4s(%4d )" % (width, from_symmetry, from_number, to_symmetry,
                                               to_number)


class BdfRoot:
    """A root of the TDDFT results: its symmetry, its number among them, and
    the state it is."""

    def __init__(self, symmetry, number, state, ev, f, amplitudes):
        self.symmetry = symmetry
        self.number = number
        self.state = state
        self.ev = ev
        self.f = f
        self.amplitudes = amplitudes

    def energy_text(self):
        return "%.4f" % self.ev

    def list_number(self):
        """The root number the list prints: A1 counts the ground state."""
        return self.number + (1 if self.symmetry == "A1" else 0)


class BdfWriter:
    """Renders the steps of a BDF output of a C2v molecule."""

    def __init__(self, opt):
        self.opt = opt
        rng = opt.rng
        self.symmetries = orbital_symmetries(rng)
        opt.pairs = [self.pairs_of(rng, symmetry) for symmetry in BDF_STATE_SYMMETRIES]
        self.overlaps = [rng.uniform(0.3, 0.7) for _ in range(STATES)]
        self.elements = [rng.choice("CCCNOH") for _ in range(ATOMS)]
        self.coordinates = DriftingValues(
            rng, [rng.uniform(-3.0, 3.0) for _ in range(3 * ATOMS)], 6)
        self.gradient = DriftingValues(
            rng, [rng.gauss(0.0, 0.004) for _ in range(3 * ATOMS)], 10)
        self.coordinate_lines = [self.coordinate_line(atom) for atom in range(ATOMS)]
        self.gradient_lines = [self.gradient_line(atom) for atom in range(ATOMS)]
        self.clock = datetime.datetime(2026, 12, 12, 10, 0, 0)
        self.head = self.banner()

    def pairs_of(self, rng, symmetry):
        """Excitations of a state of `symmetry` among the frontier
        orbitals."""
        candidates = [(o, v) for o in range(OCCUPIED - 7, OCCUPIED + 1) for v in range(1, 13)
                      if c2v_product(self.symmetries[o - 1],
                                     self.symmetries[OCCUPIED + v - 1]) == symmetry]
        return rng.sample(candidates, AMPLITUDES)

    def coordinate_line(self, atom):
        c = self.coordinates
        return "     %-2s %12.6f %12.6f %12.6f" % (self.elements[atom], c[3 * atom],
                                                   c[3 * atom + 1], c[3 * atom + 2])

    def gradient_line(self, atom):
        g = self.gradient
        return "%6d  %-2s%18.10f%18.10f%18.10f" % (atom + 1, self.elements[atom], g[3 * atom],
                                                   g[3 * atom + 1], g[3 * atom + 2])

    def banner(self):
        def boxed(text):
            return " |" + text.ljust(66) + "|"
        out = [" " + "=" * 68, boxed(""), boxed("                     BDF version information"),
               boxed(""), boxed("   Version: BDF 2023A  Build: 2023-05-12 (Linux x86_64)"),
               boxed("   Beijing Density Functional program package"), boxed(""),
               " " + "=" * 68, "", " Host name: node017",
               " Start at: Sat Dec 12 10:00:00 2026", "", " $COMPASS", " Title",
               "   S1 geometry optimisation", " Basis", "   cc-pVDZ", " Geometry"]
        out += ["   " + line.strip() for line in self.coordinate_lines]
        out += [" End geometry", " $END", "", " $TDDFT", " Nroot", "   3 2 2 3", " Istore",
                "   1", " $END", ""]
        out += self.module("compass") + [
            " Symmetry check OK", " Point group name C(2v)",
            "  Irreps:   " + "  ".join("%4s" % s for s in C2V), "",
            " End running module compass", ""]
        return "\n".join(out) + "\n"

    def module(self, name):
        """The first lines of a module's output, at the next time."""
        self.clock += datetime.timedelta(seconds=self.opt.rng.uniform(1.0, 90.0))
        return [" Start running module %s" % name,
                " Current time   %s" % self.clock.strftime("%Y-%m-%d  %H:%M:%S.")
                + "%02d" % (self.clock.microsecond // 10000), ""]

    def step(self, number, last=False):
        share = convergence(number, 1.0, SHARE_FORCES)
        spread = convergence(number, 0.002, 0.000004)
        for atom in set(i // 3 for i in self.coordinates.step(share, spread)):
            self.coordinate_lines[atom] = self.coordinate_line(atom)
        for atom in set(i // 3 for i in self.gradient.step(share, spread)):
            self.gradient_lines[atom] = self.gradient_line(atom)
        block = BdfOrbitalBlock(self.symmetries, self.opt.orbitals.values())
        out = self.scf(number, block) + self.tddft(number, block)
        out += self.resp() + self.bdfopt(number)
        return "\n".join(out) + "\n"

    def scf(self, number, block):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 7, 16)
        out = self.module("scf") + [
            "  Wave function is RKS", "",
            "  Iter.   idiis  vshift       SCF Energy            DeltaE          RMSDeltaD"]
        previous = 0.0
        for it in range(1, count + 1):
            value = energy
            if it < count:
                value += 0.5 * 10.0 ** (-0.8 * (it - 1)) * (1.0 + rng.random())
            density = 10.0 ** (-1.5 - 7.5 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
            out.append("%5d%9d%9.3f%19.10f%18s%13s" % (
                it, min(it - 1, 8), 0.0, value, fortran_e(value - previous),
                fortran_e(density, 4)))
            previous = value
        out += ["  diis/vshift is closed at iter = %3d" % count, "", "  Final scf result",
                "    E_tot =     %16.8f" % energy,
                "    E_ele =     %16.8f" % (energy - 412.5261443709), "",
                "  [Final occupation pattern: ]", "",
                "   Irreps:  " + "".join("%6s" % s for s in C2V),
                "   detailed occupation for iden/irep:      1",
                "            " + "".join("%6d" % len(members)
                                        for kind, _, members in block.headers if kind == "occ")]
        return out + block.lines() + [" End running module scf", ""]

    def roots(self):
        """The roots of each symmetry, in order of energy."""
        by_symmetry = {s: [] for s in C2V}
        for k, (ev, f, amplitudes) in enumerate(self.opt.states()):
            symmetry = BDF_STATE_SYMMETRIES[k]
            by_symmetry[symmetry].append((ev, k, f, amplitudes))
        out = {}
        for symmetry, states in by_symmetry.items():
            out[symmetry] = [BdfRoot(symmetry, n, k, ev, f, amplitudes)
                             for n, (ev, k, f, amplitudes) in enumerate(sorted(states), 1)]
        return out

    @staticmethod
    def list_order(roots):
        """The roots in the order of the list of excitations: by energy."""
        every = [root for symmetry in C2V for root in roots[symmetry]]
        return sorted(every, key=lambda r: (r.ev, C2V.index(r.symmetry), r.number))

    def tddft(self, number, block):
        rng = self.opt.rng
        roots = self.roots()
        out = self.module("tddft") + ["  Method: TDDFT   isf= 0", ""]
        for k, symmetry in enumerate(C2V, 1):
            count = iterations(rng, number, 4, 9)
            out += ["  Jrep: %d  ExctSym:%4s  (convert to td-psym)" % (k, symmetry), "",
                    "  Davidson iterations:", "   Iter   Nvec    Nconv      Max residual"]
            size = len(roots[symmetry])
            for it in range(1, count + 1):
                residual = 10.0 ** (-0.6 - 4.6 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
                converged = size if it == count else min(size - 1, (size * it) // count)
                out.append("%6d%7d%9d%14.2E" % (it, 2 * size * it, converged, residual))
            out += ["", "  Print excitation energies and dominant excitations:", ""]
            for root in roots[symmetry]:
                out += self.root_lines(root, block)
        return out + self.list_lines(roots, block) + [" End running module tddft", ""]

    def root_lines(self, root, block):
        out = [" No.%6d    w=%12.4f eV%20.10f a.u.  f=%7.4f   D<Pab>=%7.4f   Ova=%7.4f"
               % (root.number, root.ev, self.opt.scf_energy + root.ev / HARTREE_EV, root.f,
                  0.0, self.overlaps[root.state])]
        for o, v, c, _ in root.amplitudes:
            frm, to = o - 1, OCCUPIED + v - 1
            gap = (block.values[to] - block.values[frm]) * HARTREE_EV
            out.append("      %s  c_i:%8.4f  Per:%5.1f%%  IPA:%10.3f eV  Oai:%7.4f"
                       % (block.label(frm, to, 5), c, 100.0 * c * c, gap,
                          0.3 + 0.05 * ((o * 7 + v * 3) % 9)))
        return out + [""]

    def list_lines(self, roots, block):
        out = ["", "  *** List of excitations ***", "", "  Ground-state spatial symmetry: A1",
               "  Ground-state spin: Si=  0.0000", "",
               "  Imaginary/complex excitation energies :   0 states",
               "  Reversed singlet-triplet excitation energies :   0 states", "",
               BDF_LIST_HEADER, ""]
        order = self.list_order(roots)
        first = order[0].ev
        for n, root in enumerate(order, 1):
            o, v, c, _ = max(root.amplitudes, key=lambda a: abs(a[2]))
            out.append("%5d%4s%5d%4s%10.4f eV%10s nm%9.4f%s%8.4f%6.1f%%  %s%8.3f%6.3f%10.4f"
                       % (n, root.symmetry, root.list_number(), root.symmetry, root.ev,
                          "%.2f" % wavelength(root.ev), root.f, " ", 0.0, 100.0 * c * c,
                          block.label(o - 1, OCCUPIED + v - 1, 4),
                          (block.values[OCCUPIED + v - 1] - block.values[o - 1]) * HARTREE_EV,
                          self.overlaps[root.state], root.ev - first))
        out += ["", "  *** Ground to excited state Transition electric dipole moments (Au) ***",
                "", "    State          X           Y           Z          Osc."]
        for n, root in enumerate(order, 1):
            out.append("%9d%12.4f%12.4f%12.4f%12.4f"
                       % ((n,) + tuple(dipole(self.opt, root.state, root.f, root.ev))
                          + (root.f,)))
        return out + [""]

    def resp(self):
        return self.module("resp") + [
            "  Gradient of the target excited state (Hartree/Bohr):", "",
            "   Atom               X                 Y                 Z"] + \
            self.gradient_lines + ["", " End running module resp", ""]

    def bdfopt(self, number):
        rng = self.opt.rng
        g = self.gradient.values()
        largest = max(abs(v) for v in g)
        rms = math.sqrt(sum(v * v for v in g) / len(g))
        size = convergence(number, 0.05, 0.0005) * rng.uniform(0.5, 1.5)
        values = (rms, largest, size / 2.4, size)
        limits = (0.0002, 0.0003, 0.0008, 0.0012)
        return self.module("bdfopt") + [
            "  Geometry optimization step %5d" % number, "",
            "                     Force-RMS    Force-Max     Step-RMS     Step-Max",
            "    Conv. tolerance :" + "".join("%13s" % fortran_e(v, 4) for v in limits),
            "    Current values  :" + "".join("%13s" % fortran_e(v, 4) for v in values),
            "    Geom. converged :" + "".join("%13s" % ("Yes" if v < limit else "No")
                                              for v, limit in zip(values, limits)),
            "", "  New Cartesian coordinates (Angstrom):"] + self.coordinate_lines + [
            "", " End running module bdfopt", ""]

    def expected(self):
        """The notes of the last step: its list's rows with the items of the
        roots they take, numbered by rank in its orbital block."""
        block = BdfOrbitalBlock(self.symmetries, self.opt.orbitals.values())
        roots = self.roots()
        unused = [root for symmetry in C2V for root in roots[symmetry]]
        states = []
        for n, row in enumerate(self.list_order(roots), 1):
            taken = next((r for r in unused if r.symmetry == row.symmetry
                          and r.energy_text() == row.energy_text()), None)
            items = []
            if taken is not None:
                unused.remove(taken)
                items = [item_note(block.rank[o - 1], block.rank[OCCUPIED + v - 1],
                                   printed("%.4f" % c)) for o, v, c, _ in taken.amplitudes]
            nm = printed("%.2f" % wavelength(printed("%.4f" % row.ev)))
            states.append(expected_state(n, nm, printed("%.4f" % row.f), items))
        energies = {rank: printed("%.8f" % block.values[block.at_rank(rank)])
                    for rank in range(1, ORBITALS + 1)}
        return expected_file(states[:STATES], expected_orbitals(energies, block.homo))


NWCHEM_RULE = "  " + "-" * 76
NWCHEM_FUNCTIONS = ("s", "s", "px", "py", "pz", "d 0", "d 1", "d-1")


class NwchemWriter:
    """Renders the steps of an NWChem 7.2 output of a C2v molecule."""

    def __init__(self, opt):
        self.opt = opt
        rng = opt.rng
        self.symmetries = orbital_symmetries(rng, lower=True)
        opt.pairs = frontier_pairs(rng)
        self.elements = [rng.choice("CCCNOH") for _ in range(ATOMS)]
        # Per vector of the window: the basis functions of its largest
        # coefficients, two to a row.
        per_vector = 2 * NWCHEM_COEFFICIENT_ROWS
        self.functions = [sorted(rng.sample(range(1, NWCHEM_ATOM_FUNCTIONS * ATOMS), per_vector))
                          for _ in NWCHEM_VECTORS]
        self.coefficients = DriftingValues(
            rng, [rng.choice((-1, 1)) * rng.uniform(0.15, 0.6)
                  for _ in range(len(NWCHEM_VECTORS) * per_vector)], 6)
        self.vector_rows = [self.vector_row(key)
                            for key in range(len(NWCHEM_VECTORS) * NWCHEM_COEFFICIENT_ROWS)]
        self.coordinates = DriftingValues(
            rng, [rng.uniform(-5.0, 5.0) for _ in range(3 * ATOMS)], 6)
        self.gradient = DriftingValues(
            rng, [rng.gauss(0.0, 0.004) for _ in range(3 * ATOMS)], 6)
        self.gradient_lines = [self.gradient_line(atom) for atom in range(ATOMS)]
        self.total = None
        self.head = self.banner()

    def entry(self, vector, slot):
        """One coefficient of a row: function, value, atom and its kind."""
        function = self.functions[vector][slot]
        atom, kind = divmod(function - 1, NWCHEM_ATOM_FUNCTIONS)
        return "%6d%14.6f%4d %-2s %-14s" % (
            function, self.coefficients[vector * 2 * NWCHEM_COEFFICIENT_ROWS + slot],
            atom + 1, self.elements[atom], NWCHEM_FUNCTIONS[kind % len(NWCHEM_FUNCTIONS)])

    def vector_row(self, key):
        """Row `key` (vector of the window, then row)."""
        vector, row = divmod(key, NWCHEM_COEFFICIENT_ROWS)
        return self.entry(vector, 2 * row) + self.entry(vector, 2 * row + 1)

    def gradient_line(self, atom):
        c, g = self.coordinates, self.gradient
        return "%4d %-2s    %11.6f%11.6f%11.6f %11.6f%11.6f%11.6f" % (
            (atom + 1, self.elements[atom]) + tuple(c[3 * atom + k] for k in range(3))
            + tuple(g[3 * atom + k] for k in range(3)))

    def banner(self):
        out = [" argument  1 = mol.nw", "", "", "",
               "============================== echo of input deck "
               "==============================",
               "start mol", "geometry units angstrom", "  symmetry c2v"]
        out += ["  %-2s %12.6f %12.6f %12.6f" % ((self.elements[a],)
                                                 + tuple(self.coordinates[3 * a + k]
                                                         for k in range(3)))
                for a in range(ATOMS)]
        out += ["end", "basis; * library 6-31G*; end", "dft; xc b3lyp; end",
                "tddft; nroots %d; target 1; end" % STATES, "task tddft optimize",
                "=" * 80, "", "",
                "              Northwest Computational Chemistry Package (NWChem) 7.2.0",
                "              --------------------------------------------------------", "",
                "", "                    Environmental Molecular Sciences Laboratory",
                "                       Pacific Northwest National Laboratory",
                "                                Richland, WA 99352", ""]
        return "\n".join(out) + "\n"

    def step(self, number, last=False):
        rng = self.opt.rng
        share = convergence(number, 1.0, SHARE_FORCES)
        spread = convergence(number, 0.002, 0.000004)
        moved = set(self.coordinates.step(share, spread)) | set(self.gradient.step(share, spread))
        for atom in set(i // 3 for i in moved):
            self.gradient_lines[atom] = self.gradient_line(atom)
        for key in set(i // 2 for i in self.coefficients.step(
                convergence(number, 1.0, SHARE_VECTORS), convergence(number, 0.01, 0.000003))):
            self.vector_rows[key] = self.vector_row(key)
        out = ["", "                                 NWChem Geometry Optimization",
               "                                 ----------------------------", "",
               " Step   %d" % number, ""]
        out += self.dft(number) + self.tddft(number) + self.gradient_module()
        out += self.report(number, rng)
        return "\n".join(out) + "\n"

    def dft(self, number):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 7, 15)
        out = ["                                 NWChem DFT Module",
               "                                 -----------------", "",
               "   convergence    iter        energy       DeltaE   RMS-Dens  Diis-err    time",
               " ---------------- ----- ----------------- --------- --------- ---------  ------"]
        previous = 0.0
        for it in range(1, count + 1):
            value = energy
            if it < count:
                value += 0.4 * 10.0 ** (-0.8 * (it - 1)) * (1.0 + rng.random())
            density = 10.0 ** (-1.8 - 6.5 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
            out.append(" d= 0,ls=0.0,diis%6d%18.10f%10s%10s%10s%8.1f" % (
                it, value, fortran_d(value - previous, 2), fortran_d(density, 2),
                fortran_d(density * rng.uniform(5.0, 50.0), 2), 0.3 * it))
            previous = value
        out += ["", "         Total DFT energy =%22.12f" % energy,
                "      One electron energy =%22.12f" % (energy * 1.92 + rng.uniform(-1e-4, 1e-4)),
                "           Coulomb energy =%22.12f" % (energy * -0.79 + rng.uniform(-1e-4, 1e-4)),
                "    Exchange-Corr. energy =%22.12f" % (energy * 0.14 + rng.uniform(-1e-5, 1e-5)),
                " Nuclear repulsion energy =%22.12f" % (energy * -0.27 + rng.uniform(-1e-4, 1e-4)),
                "",
                " Numeric. integr. density =%22.12f" % (2 * OCCUPIED + rng.uniform(-1e-6, 1e-6)),
                "", "     Total iterative time =%6.1fs" % (0.3 * count), ""]
        return out + self.orbital_analysis() + [
            "      center of mass", "      --------------",
            "      x =   0.00000000 y =   0.00000000 z =   0.09879419", ""]

    def orbital_analysis(self):
        values = self.opt.orbitals.values()
        out = ["", "                       DFT Final Molecular Orbital Analysis",
               "                       " + "-" * 36, ""]
        for k, number in enumerate(NWCHEM_VECTORS):
            first = self.coefficients[k * 2 * NWCHEM_COEFFICIENT_ROWS]
            out += [" Vector%5d  Occ=%s  E=%13s  Symmetry=%s" % (
                        number, fortran_d(2.0 if number <= OCCUPIED else 0.0),
                        fortran_d(values[number - 1]), self.symmetries[number - 1]),
                    "              MO Center=%9s,%9s,%9s, r^2=%8s" % (
                        fortran_d(first * 0.3, 1), fortran_d(first * -0.7, 1),
                        fortran_d(first * 1.1, 1), fortran_d(2.0 + first, 1)),
                    "   Bfn.  Coefficient  Atom+Function         Bfn.  Coefficient  "
                    "Atom+Function  ",
                    "  ----- ------------  ---------------      ----- ------------  "
                    "---------------"]
            out += self.vector_rows[k * NWCHEM_COEFFICIENT_ROWS:(k + 1) * NWCHEM_COEFFICIENT_ROWS]
            out.append(" ")
        return out + [""]

    def root_label(self, k):
        o, v = self.opt.pairs[k][0]
        return "singlet " + c2v_product(self.symmetries[o - 1],
                                        self.symmetries[OCCUPIED + v - 1])

    def tddft(self, number):
        rng = self.opt.rng
        count = iterations(rng, number, 5, 11)
        out = ["                           NWChem TDDFT Module",
               "                           -------------------", "", "",
               "            General Information", "            -------------------",
               "  Calculation type            :   TDDFT",
               "  Wavefunction type           :   Restricted singlets",
               "  No. of roots                :  %4d" % STATES, "",
               "  Iter   NTrls   NConv    DeltaV     DeltaE      Time   ",
               "  ----  ------  ------  ---------  ---------  --------- "]
        for it in range(1, count + 1):
            delta = 10.0 ** (-0.6 - 4.2 * (it - 1) / (count - 1) + rng.uniform(-0.2, 0.2))
            converged = STATES if it == count else min(STATES - 1, (STATES * it) // count)
            out.append("%5d%8d%8d%13s%11s%11.1f" % (
                it, 2 * STATES * it, converged, ("%.2E" % delta),
                "0.10+100" if it == 1 else "%.2E" % (delta * delta), 0.4 * it))
        out += ["", "  Convergence criterion met", ""]
        for k, (ev, f, amplitudes) in enumerate(self.opt.states()):
            out += self.root_lines(k, ev, f, amplitudes)
        first = self.opt.energies[0]
        return out + [NWCHEM_RULE, "", "              Target root =      1",
                      "          Target symmetry = none",
                      "      Ground state energy =%20.12f" % self.opt.scf_energy,
                      "        Excitation energy =%20.12f" % (first / HARTREE_EV),
                      "     Excited state energy =%20.12f"
                      % (self.opt.scf_energy + first / HARTREE_EV), ""]

    def root_lines(self, k, ev, f, amplitudes):
        x, y, z = dipole(self.opt, k, f, ev)
        out = [NWCHEM_RULE,
               "  Root %3d %-19s%15.9f a.u.%22.4f eV" % (k + 1, self.root_label(k),
                                                        ev / HARTREE_EV, ev),
               NWCHEM_RULE,
               "     Transition Moments    X %8.5f   Y %8.5f   Z %8.5f" % (x, y, z),
               "     Transition Moments   XX %8.5f  XY %8.5f  XZ %8.5f" % (x * x, x * y, x * z),
               "     Transition Moments   YY %8.5f  YZ %8.5f  ZZ %8.5f" % (y * y, y * z, z * z),
               "     Dipole Oscillator Strength%32.10f" % f,
               "     Electric Quadrupole%39.10f" % (f * 1e-8),
               "     Magnetic Dipole%43.10f" % (f * 2e-6),
               "     Total Oscillator Strength%33.10f" % (f * (1 + 2e-6)), ""]
        for o, v, x_coefficient, y_coefficient in amplitudes:
            for part, value in (("X", x_coefficient), ("Y", y_coefficient)):
                out.append("     Occ.%5d  %-3s ---  Virt.%5d  %-3s%9.5f %s" % (
                    o, self.symmetries[o - 1], OCCUPIED + v,
                    self.symmetries[OCCUPIED + v - 1], value, part))
        return out

    def gradient_module(self):
        return ["                           NWChem TDDFT Gradient Module",
                "                           ----------------------------", "",
                "  Root   1", "",
                "  TDDFT Energy Check(  1) =%17.8f" % (self.opt.energies[0] / HARTREE_EV), "",
                "                         TDDFT ENERGY GRADIENTS", "",
                "    atom               coordinates                        gradient",
                "                 x          y          z           x          y          z"] + \
            self.gradient_lines + [""]

    def report(self, number, rng):
        g = self.gradient.values()
        total = self.opt.scf_energy + self.opt.energies[0] / HARTREE_EV
        change = total - self.total if self.total is not None else 0.0
        self.total = total
        largest = max(abs(v) for v in g)
        rms = math.sqrt(sum(v * v for v in g) / len(g))
        size = convergence(number, 0.05, 0.0005) * rng.uniform(0.5, 1.5)
        return ["@ Step       Energy      Delta E   Gmax     Grms     Xrms     Xmax   Walltime",
                "@ ---- ---------------- -------- -------- -------- -------- -------- --------",
                "@%5d%17.8f%9s%9.5f%9.5f%9.5f%9.5f%9.1f" % (
                    number, total, fortran_d(change, 1), largest, rms, size / 2.4, size,
                    30.0 * number), ""]

    def expected(self):
        """The notes of the last step: its TDDFT module's roots and its
        window of vectors."""
        states = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            items = []
            for o, v, x, y in amplitudes:
                items += [item_note(o, OCCUPIED + v, printed("%.5f" % x)),
                          item_note(o, OCCUPIED + v, printed("%.5f" % y), "<-")]
            states.append(expected_state(k, wavelength(printed("%.4f" % ev)),
                                         printed("%.10f" % f), items))
        values = self.opt.orbitals.values()
        energies = {n: printed(fortran_d(values[n - 1])) for n in NWCHEM_VECTORS}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


def expected_of(program, opt):
    expected_states = []
    for k, (ev, f, amplitudes) in enumerate(opt.states(), 1):
        items = []
        for o, v, x, y in amplitudes:
            to = OCCUPIED + v
            if abs(x) > THRESHOLD:
                items.append("%d->%d=%.5f" % (o, to, x))
            if program == "gamess" and abs(y) > THRESHOLD:
                items.append("%d<-%d=%.5f" % (o, to, y))
        expected_states.append({"label": "S%d" % k,
                                "wavelength": "%.2f" % (EV_NM / ev),
                                "f": "%.4f" % f, "transitions": items})
    energies = opt.orbitals.values()
    orbitals = {spec: {"index": OCCUPIED + offset,
                       "energy_hartree": energies[OCCUPIED + offset - 1]}
                for spec, offset in (("h-1", -1), ("h", 0), ("l", 1), ("l+1", 2))}
    return {"states": expected_states, "orbitals": orbitals, "threshold": THRESHOLD}


# The writer of each program: its head (the text before the first step),
# step(number, last) the text of one step, and expected() the notes of the
# last step written.
WRITERS = {"qchem": QchemWriter, "gamess": GamessWriter, "cp2k": Cp2kWriter,
           "bdf": BdfWriter, "nwchem": NwchemWriter}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", choices=sorted(WRITERS), required=True)
    parser.add_argument("--size-mib", type=float, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    opt = Optimisation(random.Random(args.seed), args.program)
    writer = WRITERS[args.program](opt)
    target = int(args.size_mib * 1024 * 1024)
    with open(args.output, "w", encoding="ascii", newline="\n", buffering=1 << 22) as f:
        f.write(writer.head)
        written = len(writer.head)
        number = 1
        largest = 0
        while True:
            opt.advance(number)
            if written + 2 * largest >= target:
                break
            text = writer.step(number)
            f.write(text)
            written += len(text)
            largest = max(largest, len(text))
            number += 1
        opt.finish()
        f.write(writer.step(number, last=True))
    with open(args.output + ".expected.json", "w", encoding="utf-8") as f:
        json.dump(writer.expected(), f, indent=1)
        f.write("\n")
    print("%s: %d steps" % (args.output, number))


if __name__ == "__main__":
    main()
