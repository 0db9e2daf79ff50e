#!/usr/bin/env python3
"""Writes a synthetic Q-Chem, GAMESS-US, CP2K, BDF, NWChem, Turbomole, Psi4,
DALTON, ADF or Jaguar excited-state geometry optimisation of a requested
size.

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
  gradient and the optimiser's step;
- Turbomole 7.4: a ridft part (its SCF iterations and the printout of
  orbital energies after "orbitals $scfmo  will be written to file mos",
  which a bare escf output lacks), then an escf part ("RPA
  SINGLET-EXCITATION-CALCULATION", the "1 singlet a excitation" states with
  their "Dominant contributions:" rows);
- Psi4 1.6: the SCF iterations with the "Orbital Energies [Eh]" lists, then
  a TDSCF run (its summary table, then the "Excited State" sections with
  their "->" and "<-" rows);
- DALTON 2018: the "@ Geometry optimization iteration" line, the orbital
  counts, the SCF iterations and the "Kohn-Sham orbital energies" list (the
  occupied orbitals and the 20 lowest virtual ones), then the "Linear
  Response single residue calculation" with its states, their strengths
  along x, y and z and their eigenvectors;
- ADF 2019: the SCF cycles and the "Orbital Energies, all Irreps" list,
  then the "EXCITATION ENERGY CALCULATION": the roots of the symmetry with
  their "Major MO -> MO transitions" (weights), the table of all
  singlet-singlet excitations and the transition dipoles;
- Jaguar 11.8: the "Geometry optimization step" line, the scf program with
  its iterations and orbital energies, then the cis program with its
  "Excited State" lines, CI coefficients and strengths.

Turbomole, Psi4, DALTON, ADF and Jaguar print a molecule without symmetry
(C1), whose orbitals keep their order in energy at every step.

The numbers drift from step to step as in a real optimisation (drift.py):
the SCF energy falls, the SCF and Davidson iterations differ, a share of
the orbital energies, coefficients, forces and gradient components changes
in its last digits, and every state's energy, strength and amplitudes move
a little. The last step's reported values are moved further (other
energies, strengths, amplitudes and frontier orbital energies than every
earlier step), so a reader that takes an earlier step is caught.

Beside the log it writes LOG.expected.json in the format check_output.py
reads: what nodara-config must report for that log with its default
threshold of 0.1, computed (all but Q-Chem and GAMESS-US) from the numbers
as printed.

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

# Number formats and table heads as the fixtures' generators print them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "data"))
from make_adf_fixtures import fortran_e as adf_e  # noqa: E402
from make_psi4_fixtures import LIST_WIDTH as PSI4_LIST_WIDTH  # noqa: E402
from make_psi4_fixtures import TABLE_HEAD as PSI4_TABLE_HEAD  # noqa: E402
from make_turbomole_fixtures import g_format as turbomole_g  # noqa: E402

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
    "turbomole": (5, 6, 6, 4),
    "psi4": (6, 5, 4, 6),
    "dalton": (8, 7, 8, 6),
    "adf": (8, 5, 4, 4),
    "jaguar": (6, 4, 4, 5),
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


def pair_items(amplitudes, decimals):
    """The items of amplitudes printed as X and Y with `decimals`: an
    excitation and a de-excitation each."""
    items = []
    for o, v, x, y in amplitudes:
        items += [item_note(o, OCCUPIED + v, printed("%.*f" % (decimals, x))),
                  item_note(o, OCCUPIED + v, printed("%.*f" % (decimals, y)), "<-")]
    return items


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
            states.append(expected_state(k, wavelength(printed("%.4f" % ev)),
                                         printed("%.10f" % f), pair_items(amplitudes, 5)))
        values = self.opt.orbitals.values()
        energies = {n: printed(fortran_d(values[n - 1])) for n in NWCHEM_VECTORS}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


# Turbomole, Psi4, DALTON, ADF and Jaguar: a molecule without symmetry (C1,
# one irrep), so an orbital's number within its symmetry is its number.


def keep_apart(orbitals, gap=0.012, frontier=0.02):
    """Moves the orbital energies apart so that neither the drift nor the
    last step's shifts (finish(): LUMO+1 up towards LUMO+2, HOMO-1 and HOMO
    towards each other) change their order: each orbital's number stays its
    rank in energy, as the programs that sort their lists need."""
    least = int(round(gap * orbitals.scale))
    homo = int(round(frontier * orbitals.scale))
    starts = orbitals.starts
    for i in range(1, len(starts)):
        need = homo if i == OCCUPIED - 1 else least
        starts[i] = max(starts[i], starts[i - 1] + need)


class GroupLines:
    """The lines of a list printed `size` values to a group, formatted again
    only for the groups whose values moved."""

    def __init__(self, size, render):
        self.size = size
        self.render = render  # (index of the first value, values) -> lines
        self.keys = []
        self.lines = []

    def __call__(self, values):
        out = []
        for n, start in enumerate(range(0, len(values), self.size)):
            key = tuple(values[start:start + self.size])
            if n == len(self.keys):
                self.keys.append(None)
                self.lines.append(None)
            if self.keys[n] != key:
                self.keys[n] = key
                self.lines[n] = self.render(start, key)
            out += self.lines[n]
        return out


def scf_energies(rng, energy, count, first=0.4, fall=0.8):
    """The total energies of `count` SCF iterations converging to
    `energy`."""
    out = []
    for it in range(1, count + 1):
        value = energy
        if it < count:
            value += first * 10.0 ** (-fall * (it - 1)) * (1.0 + rng.random())
        out.append(value)
    return out


def residual(rng, it, count, start=-1.5, span=6.5):
    """A residual or density change falling over `count` iterations."""
    return 10.0 ** (start - span * (it - 1) / max(count - 1, 1) + rng.uniform(-0.2, 0.2))


TURBOMOLE_NM_EV = 1239.8419843  # escf's own constant


def turbomole_value(label, value):
    return label + turbomole_g(value).rjust(63 - len(label))


class TurbomoleWriter:
    """Renders the steps of a Turbomole 7.4 excited-state optimisation: at
    every step a ridft part with its printout of orbital energies, then an
    escf part with its states."""

    head = ""
    rotatory = ["", " Rotatory strength:", "",
                turbomole_value("    velocity representation:", 1.28e-11), "",
                turbomole_value("    velocity rep. / 10^(-40)erg*cm^3:", 8.29e-7), "",
                turbomole_value("    length representation:", 0.73), "",
                turbomole_value("    length rep. / 10^(-40)erg*cm^3:", 8.03e-7), "", "",
                " Dominant contributions:", "",
                "      occ. orbital   energy / eV   virt. orbital     energy / eV   "
                "|coeff.|^2*100"]

    def __init__(self, opt):
        self.opt = opt
        opt.pairs = frontier_pairs(opt.rng)
        keep_apart(opt.orbitals)
        self.printout = GroupLines(5, self.orbital_group)
        self.clock = datetime.datetime(2026, 12, 12, 10, 0, 0)

    def banner(self, module):
        self.clock += datetime.timedelta(seconds=self.opt.rng.uniform(1.0, 90.0))
        return [" operating system is UNIX !", "",
                " %s (node017) : TURBOMOLE rev. V7.4.1 (2bfdd732) compiled 4 Nov 2019 "
                "at 15:12:03" % module,
                " Copyright (C) 2019 TURBOMOLE GmbH, Karlsruhe", "",
                "    %s%03d " % (self.clock.strftime("%Y-%m-%d %H:%M:%S."),
                               self.clock.microsecond // 1000), "", ""]

    @staticmethod
    def closing(module):
        return ["", "    " + "-" * 72, "         total  cpu-time :   0.52 seconds",
                "         total wall-time :   0.54 seconds", "    " + "-" * 72, "",
                "   ****  %s : all done  ****" % module, "", ""]

    def orbital_group(self, start, energies):
        """The irrep, eigenvalue, eV and occupation rows of a group."""
        out = ["", "        irrep" + "".join(
                   ("%da" % (start + i + 1)).rjust(20 if i == 0 else 12)
                   for i in range(len(energies))),
               " eigenvalues H" + "".join(("%.5f" % e).rjust(17 if i == 0 else 12)
                                          for i, e in enumerate(energies)),
               " eV" + "".join(("%.4f" % (e * HARTREE_EV)).rjust(28 if i == 0 else 12)
                               for i, e in enumerate(energies))]
        occupied = min(len(energies), max(0, OCCUPIED - start))
        if occupied:
            out.append(" occupation" + "".join("2.0000".rjust(20 if i == 0 else 12)
                                               for i in range(occupied)))
        return out

    def step(self, number, last=False):
        out = self.ridft(number) + self.escf()
        return "\n".join(out) + "\n"

    def ridft(self, number):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 8, 16)
        out = self.banner("ridft") + [
            "                 current damping :  0.700", "",
            " ITERATION  ENERGY          1e-ENERGY        2e-ENERGY     NORM[dD(SAO)]  TOL"]
        for it, value in enumerate(scf_energies(rng, energy, count), 1):
            out.append("%4d  %.11f%11.2f%10.2f  %s %s" % (
                it, value, value * 1.69, value * -0.69,
                fortran_e(residual(rng, it, count) if it > 1 else 0.0, 3).replace("E", "D"),
                "0.100D-13"))
        out += ["", "   convergence criteria satisfied after %d iterations" % count, "",
                "                  ------------------------------------------",
                "                 |  total energy      = %18.10f  |" % energy,
                "                  ------------------------------------------", "",
                " " + "-" * 78, "          orbitals $scfmo  will be written to file mos"]
        out += self.printout(self.opt.orbitals.values())
        return out + ["", " " + "-" * 78, ""] + self.closing("ridft")

    def escf(self):
        out = self.banner("escf") + [
            "       Excitation energies and transition moments", "",
            "              symmetry group of the molecule :  c1", "", "",
            " RPA SINGLET-EXCITATION-CALCULATION ", "",
            "              Number of excitations in each irrep:", "",
            "      converged!", "", ""]
        values = self.opt.orbitals.values()
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            out += self.state_lines(k, ev, f, amplitudes, values)
        return out + self.closing("escf")

    def state_lines(self, number, ev, f, amplitudes, values):
        hartree = ev / HARTREE_EV
        out = [("%d singlet a excitation" % number).rjust(47), "", "",
               turbomole_value(" Total energy:", self.opt.scf_energy + hartree), "",
               turbomole_value(" Excitation energy:", hartree), "",
               turbomole_value(" Excitation energy / eV:", ev), "",
               turbomole_value(" Excitation energy / nm:", TURBOMOLE_NM_EV / ev), "",
               turbomole_value(" Excitation energy / cm^(-1):", ev * 8065.544), "", "",
               " Oscillator strength:", "",
               turbomole_value("    velocity representation:", f * 1.07), "",
               turbomole_value("    length representation:", f), "",
               turbomole_value("    mixed representation:", f * 1.03), ""]
        out += self.rotatory
        for o, v, x, _ in amplitudes:
            to = OCCUPIED + v
            out.append("%9d %-3s%17.2f%12d %-3s%17.2f%11.1f" % (
                o, "a", values[o - 1] * HARTREE_EV, to, "a", values[to - 1] * HARTREE_EV,
                100.0 * x * x))
        return out + ["", "", ""]

    def expected(self):
        """The notes of the last step: its states numbered by energy, C the
        square root of the printed percentage, the orbitals of its
        printout."""
        rows = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states()):
            items = [item_note(o, OCCUPIED + v,
                               math.sqrt(printed("%.1f" % (100.0 * x * x)) / 100.0))
                     for o, v, x, _ in amplitudes]
            rows.append((printed(turbomole_g(ev)), k,
                         printed(turbomole_g(TURBOMOLE_NM_EV / ev)),
                         printed(turbomole_g(f)), items))
        states = [expected_state(n, nm, f, items)
                  for n, (_, _, nm, f, items) in enumerate(sorted(rows), 1)]
        values = self.opt.orbitals.values()
        energies = {n: printed("%.5f" % e) for n, e in enumerate(values, 1)}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


PSI4_RULE = "         " + "-" * 57


class Psi4Writer:
    """Renders the steps of a Psi4 1.6 excited-state optimisation: at every
    step the SCF with its orbital energies, then a TDSCF run."""

    head = "\n".join([
        "", "  Memory set to   1.000 GiB by Python driver.", "",
        "    " + "-" * 71,
        "          Psi4: An Open-Source Ab Initio Electronic Structure Package",
        "                               Psi4 1.6.1 release", "",
        "                         Git: Rev {HEAD} 0d7f3a1", "", "",
        "    Psi4 started on: Saturday, 12 December 2026 10:00AM", "",
        "    Process ID: 41234", "    PSIDATADIR: /opt/psi4/share/psi4",
        "    Memory:     1000.0 MiB", "    Threads:    4", "",
        "  ==> Input File <==", "", "-" * 72, "molecule {", "0 1", "C 0.0 0.0 0.0", "}",
        "set basis def2-svp", "set tdscf_states %d" % STATES,
        "optimize('td-b3lyp')", "-" * 72, ""]) + "\n"

    def __init__(self, opt):
        self.opt = opt
        opt.pairs = frontier_pairs(opt.rng)
        keep_apart(opt.orbitals)
        self.occupied = GroupLines(3, self.entries)
        self.virtual = GroupLines(3, lambda start, values: self.entries(start + OCCUPIED,
                                                                         values))

    @staticmethod
    def entries(start, energies):
        return ["    " + "".join("%4d%-4s%11.6f  " % (start + i + 1, "A", e)
                                 for i, e in enumerate(energies))]

    def step(self, number, last=False):
        out = self.scf(number) + self.tdscf()
        return "\n".join(out) + "\n"

    def scf(self, number):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 8, 16)
        out = [PSI4_RULE, "                                   SCF",
               "               by Justin Turney, Rob Parrish, Andy Simmonett",
               "                          and Daniel G. A. Smith",
               "                              RKS Reference", PSI4_RULE,
               "", "  ==> Iterations <==", "",
               "                        Total Energy        Delta E     RMS |[F,P]|", ""]
        previous = 0.0
        for it, value in enumerate(scf_energies(rng, energy, count), 1):
            out.append("   @DF-RKS iter %3d:   %.14f   %.2e   %.1e DIIS" % (
                it, value, value - previous, residual(rng, it, count, -1.9, 6.0)))
            previous = value
        values = self.opt.orbitals.values()
        out += ["", "  ==> Post-Iterations <==", "",
                "    Orbital Energies [Eh]", "    ---------------------", "",
                "    Doubly Occupied:".ljust(PSI4_LIST_WIDTH), ""]
        out += self.occupied(values[:OCCUPIED])
        out += ["", "    Virtual:".ljust(PSI4_LIST_WIDTH), ""]
        out += self.virtual(values[OCCUPIED:])
        return out + ["", "    Final Occupation by Irrep:",
                      "      NA   [    %d ]" % OCCUPIED, "      NB   [    %d ]" % OCCUPIED, "",
                      "  @DF-RKS Final Energy:   %.14f" % energy, ""]

    def tdscf(self):
        energy = self.opt.scf_energy
        states = self.opt.states()
        out = [PSI4_RULE,
               "                         TDSCF excitation energies                ",
               "                 by Andrew M. James and Daniel G. A. Smith", PSI4_RULE,
               "", "  ==> Options <==", "", "     Residue Solver: RPA",
               "     Number of roots: %d" % STATES, "",
               "  ==> Seeking the lowest %d states <==" % STATES, "",
               "   Iter   Total roots   Converged   Max residual", "",
               "      1            %2d           0     1.3e-01" % STATES,
               "      2            %2d          %2d     4.2e-06" % (STATES, STATES), ""]
        out += PSI4_TABLE_HEAD
        for k, (ev, f, _) in enumerate(states, 1):
            cells = ["{:< 15.5f}".format(ev / HARTREE_EV), "{:< 15.5f}".format(ev),
                     "{:< 15.5f}".format(energy + ev / HARTREE_EV), "{:< 15.4f}".format(f),
                     "{:< 15.4f}".format(f * 6.5), "{:< 15.4f}".format(-0.0),
                     "{:< 15.4f}".format(-0.0)]
            out.append("    {:^4} {:^20} ".format(k, "A->A (1 A)") + " ".join(cells))
        out += ["", ""]
        for k, (ev, f, amplitudes) in enumerate(states, 1):
            out += ["Excited State %4d (1 %s):%10.5f au %8.2f nm f = %6.4f" % (
                        k, "A", ev / HARTREE_EV, wavelength(ev), f),
                    "  Sums of squares: Xssq =  1.001414e+00; Yssq =  1.414379e-03; "
                    "Xssq - Yssq =  1.000000e+00"]
            for o, v, x, y in amplitudes:
                for arrow, value in (("->", x), ("<-", y)):
                    out.append("%7d%-3s%s%4d%-3s%11.6f (%6.3f%%)" % (
                        o, "a", arrow, OCCUPIED + v, "a", value, 100 * value ** 2))
            out.append("")
        return out + ["    Psi4 computed the excitations in 2.31 seconds.", ""]

    def expected(self):
        """The notes of the last step: its table's eV and f, its items (X
        and Y) numbered by the orbital list."""
        states = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            states.append(expected_state(k, wavelength(printed("%.5f" % ev)),
                                         printed("%.4f" % f), pair_items(amplitudes, 6)))
        values = self.opt.orbitals.values()
        energies = {n: printed("%.6f" % e) for n, e in enumerate(values, 1)}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


DALTON_PRINTED_VIRTUALS = 20  # DALTON lists the 20 lowest virtual orbitals


def dalton_sig8(value):
    """A number with 8 significant digits, as DALTON prints energies:
    5.3359879, 0.19609395, 43037.648."""
    whole = len(str(int(abs(value)))) if abs(value) >= 1 else 0
    return "%.*f" % (max(8 - whole, 0), value)


def dalton_strength(value):
    """A strength as DALTON prints it: 8.93857023E-03 or 0.15207977."""
    return "%.8E" % value if abs(value) < 0.1 else dalton_sig8(value)


class DaltonWriter:
    """Renders the steps of a DALTON 2018 excited-state optimisation: at
    every step the SCF with its orbital energies, then a linear response
    calculation with its eigenvectors."""

    head = "\n".join([
        "", "     " + "*" * 66,
        "     ***********  DALTON - An Electronic Structure Program  ***********",
        "     " + "*" * 66, "",
        "    This is output from DALTON release Dalton2018.2 (2018)",
        "         ( Web site: http://daltonprogram.org )", "",
        " Who compiled             | testuser", " Host                     | node01",
        " System                   | Linux-5.4.0", "", "",
        "  Content of the .dal input file", " ----------------------------------", "",
        "**DALTON INPUT", ".OPTIMIZE", "**WAVE FUNCTIONS", ".DFT", "B3LYP", "**RESPONSE",
        "*LINEAR", ".SINGLE RESIDUE", ".ROOTS", " %d" % STATES, "**END OF DALTON INPUT",
        "", ""]) + "\n"

    def __init__(self, opt):
        self.opt = opt
        opt.pairs = frontier_pairs(opt.rng)
        keep_apart(opt.orbitals)
        self.listing = GroupLines(5, self.orbital_row)

    @staticmethod
    def orbital_row(start, energies):
        head = "%d %-3s" % (1, "A") if start == 0 else " " * 5
        return [head + "".join("%15.8f" % e for e in energies)]

    @staticmethod
    def count_line(label, value):
        return "@    %-30s%6d |%5d" % (label, value, value)

    def step(self, number, last=False):
        out = self.scf(number) + self.response()
        if last:
            out += self.ending()
        return "\n".join(out) + "\n"

    def scf(self, number):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 8, 16)
        out = ["", "@ Geometry optimization iteration %d" % number, "", "",
               "     Orbitals by symmetry", "     ====================",
               "@    Abelian symmetry species          All |    1",
               "@                                          |  A  ",
               "                                       --- |  ---",
               self.count_line("Occupied SCF orbitals", OCCUPIED),
               self.count_line("Secondary orbitals", ORBITALS - OCCUPIED),
               self.count_line("Total number of orbitals", ORBITALS),
               self.count_line("Number of basis functions", ORBITALS), "", "",
               " Iter      Total energy        Error norm    Delta(E)",
               " " + "-" * 52]
        previous = 0.0
        for it, value in enumerate(scf_energies(rng, energy, count), 1):
            out.append("@%3d  %.12f    %s   %s" % (
                it, value, fortran_d(residual(rng, it, count, 0.3, 6.0), 2),
                fortran_d(value - previous, 2)))
            previous = value
        out += [" *** DIIS converged in %3d iterations !" % count, "",
                "                    >>> FINAL RESULTS FROM SIRIUS <<<", "",
                "@    Final DFT energy:          %.12f" % energy, ""]
        values = self.opt.orbitals.values()
        homo, lumo = values[OCCUPIED - 1], values[OCCUPIED]
        out += ["", " Sym       Kohn-Sham orbital energies", ""]
        out += self.listing(values[:OCCUPIED + DALTON_PRINTED_VIRTUALS])
        return out + ["", "    E(LUMO) :%15.8f au (symmetry 1)" % lumo,
                      "  - E(HOMO) :%15.8f au (symmetry 1)" % homo,
                      "  ------------------------------------------",
                      "    gap     :%15.8f au" % (lumo - homo), "",
                      " --- Writing SIRIFC interface file", ""]

    def strengths(self, k, f):
        """The state's strength along x, y and z, as printed."""
        d = self.opt.directions[k]
        size = sum(c * c for c in d)
        return [dalton_strength(f * c * c / size) for c in d]

    def response(self):
        out = [" " + "-" * 78, "",
               "                 Linear Response single residue calculation",
               "                 ------------------------------------------", "",
               " Print level                                    : 2",
               " Threshold for convergence of RSPCTL            :  1.0D-04", "",
               "  Linear response excitations for symmetry 1  ( A  )", "",
               " *** THE REQUESTED   %2d SOLUTION VECTORS CONVERGED" % STATES, ""]
        for k, (ev, f, amplitudes) in enumerate(self.opt.states()):
            out += self.state_lines(k, ev, f, amplitudes)
        return out

    def state_lines(self, k, ev, f, amplitudes):
        number = k + 1
        head = (" @ Excited state no:%5d in symmetry %d  ( %-3s) - singlet excitation"
                % (number, 1, "A"))
        au = ev / HARTREE_EV
        out = [head, " " + "-" * (len(head) - 1), "",
               "@ Excitation energy :  %s     au" % dalton_sig8(au),
               "@%s%s     eV;   %s     cm-1;   %s     kJ / mol" % (
                   " " * 22, dalton_sig8(ev), dalton_sig8(ev * 8065.54393734921),
                   dalton_sig8(ev * 96.4853321233100)), "",
               "@ Total energy :%16s     au" % dalton_sig8(self.opt.scf_energy + au), ""]
        for axis, text in zip("XYZ", self.strengths(k, f)):
            out += ["@ Operator type:    %sDIPLEN " % axis,
                    "@ Oscillator strength (LENGTH)   :  %-16s(Transition moment : %s )"
                    % (text, "%11s    " % dalton_sig8(2.9 * float(text) ** 0.5)), ""]
        out += [" Eigenvector for state no.%3d" % number, "",
                "     Response orbital operator symmetry = 1",
                "     (only scaled elements abs greater than   10.00 % of max abs value)", "",
                "      Index(r,s)      r      s        (r s) operator      "
                "(s r) operator      (r s) scaled        (s r) scaled",
                "      ----------    -----  -----      --------------      "
                "--------------      --------------      --------------"]
        for o, v, x, y in amplitudes:
            to = OCCUPIED + v
            out.append("%12d%10d(%d)%4d(%d)%20.10f%20.10f%20.10f%20.10f" % (
                (o - 1) * (ORBITALS - OCCUPIED) + v, o, 1, to, 1, x, y, x * 1.4142, y * 1.4142))
        return out + ["", "      %d elements with absolute value \u2264 6.83D-02 not printed."
                      % (OCCUPIED * (ORBITALS - OCCUPIED) - AMPLITUDES), ""]

    @staticmethod
    def ending():
        return [" >>>> Total CPU  time used in RESPONSE:   1.45 seconds",
                " >>>> Total wall time used in RESPONSE:   1.46 seconds", "",
                "                   .----------------------------------.",
                "                   | End of Dynamic Property Section  |",
                "                   `----------------------------------'", "",
                " >>>> Total CPU  time used in DALTON:   3.21 seconds",
                " >>>> Total wall time used in DALTON:   3.25 seconds", "",
                "     Date and time (Linux)  : Sat Dec 12 10:12:44 2026",
                "     Host name              : node01"]

    def expected(self):
        """The notes of the last step: its states numbered by energy (eV as
        printed), f the sum of the printed components, r->s and r<-s of every
        row."""
        rows = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states()):
            items = pair_items(amplitudes, 10)
            strength = sum(printed(text) for text in self.strengths(k, f))
            rows.append((printed(dalton_sig8(ev)), k, strength, items))
        states = [expected_state(n, wavelength(ev), f, items)
                  for n, (ev, _, f, items) in enumerate(sorted(rows), 1)]
        values = self.opt.orbitals.values()[:OCCUPIED + DALTON_PRINTED_VIRTUALS]
        energies = {n: printed("%.8f" % e) for n, e in enumerate(values, 1)}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


def adf_strength(f):
    """A strength as the table of all excitations prints it: 0.1646E-01
    when small."""
    return adf_e(f, 4) if f < 0.1 else "%.4f" % f


ADF_SINGLETS = "SINGLET-SINGLET"


class AdfWriter:
    """Renders the steps of an ADF 2019 excited-state optimisation: at
    every step the SCF with the orbital energies of all irreps, then the
    excitation energy calculation."""

    head = "\n".join([
        " " + "*" * 79, " *" + " " * 77 + "*",
        " *  --------------------------------" + " " * 43 + "*",
        " *  Amsterdam Density Functional  (ADF)%11s  RunTime: Dec12-2026 10:00:00  *"
        % "2019.305",
        " *  --------------------------------" + " " * 43 + "*",
        " *" + " " * 77 + "*", " " + "*" * 79, "", " Title: excited-state optimisation",
        ""]) + "\n"

    def __init__(self, opt):
        self.opt = opt
        opt.pairs = frontier_pairs(opt.rng)
        keep_apart(opt.orbitals)
        self.list_rows = GroupLines(1, self.orbital_row)

    @staticmethod
    def orbital_row(start, energies):
        e = energies[0]
        return [" %-4s%11d%5s%12.2f%28s%15.4f" % (
            "A", start + 1, "", 2.0 if start < OCCUPIED else 0.0, adf_e(e), e * HARTREE_EV)]

    def step(self, number, last=False):
        out = self.scf(number) + self.excitations()
        return "\n".join(out) + "\n"

    def scf(self, number):
        rng = self.opt.rng
        count = iterations(rng, number, 8, 16)
        out = [" CYCLE %4d" % it for it in range(1, count + 1)]
        out += [" SCF converged", "", " Bond Energy  %.8f a.u." % (self.opt.scf_energy / 60.0),
                "", " Orbital Energies, all Irreps", " " + "=" * 40, "",
                " Irrep        no.  (spin)   Occup              E (au)                E (eV)",
                " " + "-" * 75]
        return out + self.list_rows(self.opt.orbitals.values()) + [""]

    def excitations(self):
        states = self.opt.states()
        out = ["", " " + "=" * 78,
               "                        EXCITATION ENERGY CALCULATION", " " + "=" * 78, "",
               " Davidson method, tolerance 1.0E-06", "",
               "    Type of excitations = %-48s" % ADF_SINGLETS, "", " Symmetry %s  " % "A",
               "", " Excitation energies E in a.u. and eV, dE wrt prev. cycle,",
               " oscillator strengths f in a.u.", "",
               " no.  E/a.u.        E/eV      f           dE/a.u.", " " + "-" * 53]
        for k, (ev, f, _) in enumerate(states, 1):
            out.append("%4d%12.5f%12.4f  %s  0.18E-05" % (k, ev / HARTREE_EV, ev, adf_e(f, 5)))
        out += ["", " Major MO -> MO transitions for the above excitations", "",
                " Excitation  Occupied to virtual  Contribution",
                "  Nr.          orbitals           weight        contributions to",
                "                                  (sum=1) transition dipole moment", ""]
        for k, (ev, f, amplitudes) in enumerate(states, 1):
            for o, v, x, _ in amplitudes:
                weight = x * x
                out.append("%6d:%4d%-7s ->%4d%-5s%12.4f%8.4f%8.4f%8.4f" % (
                    k, o, "a", OCCUPIED + v, "a", weight, -0.6991 * weight, 0.5992, 0.0))
            out.append("")
        out += ["", " All %s excitation energies " % ADF_SINGLETS, "",
                " no.     E/a.u.        E/eV      f           Symmetry", " " + "-" * 53]
        for k, (ev, f, _) in enumerate(states, 1):
            out.append("%4d:%12.5f%13.5f   %-10s  %-12s" % (
                k, ev / HARTREE_EV, ev, adf_strength(f), "A"))
        out += ["", " Transition dipole moments mu (x,y,z) in a.u.",
                " (weak excitations are not printed)", "",
                " no.   E/eV      f           mu (x)        mu (y)       mu (z)", " " + "-" * 62]
        for k, (ev, f, _) in enumerate(states, 1):
            out.append("%4d:%8.4f   %s %12.5f %12.5f %12.5f" % (
                (k, ev, adf_e(f, 4)) + tuple(dipole(self.opt, k - 1, f, ev))))
        return out + [""]

    def expected(self):
        """The notes of the last step: the rows of its table of all
        excitations, C the square root of the printed weight."""
        states = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            items = [item_note(o, OCCUPIED + v, math.sqrt(printed("%.4f" % (x * x))))
                     for o, v, x, _ in amplitudes]
            states.append(expected_state(k, wavelength(printed("%.5f" % ev)),
                                         printed(adf_strength(f)), items))
        values = self.opt.orbitals.values()
        energies = {n: printed(adf_e(e)) for n, e in enumerate(values, 1)}
        return expected_file(states, expected_orbitals(energies, OCCUPIED))


JAGUAR_EV_NM = 1239.8419  # Jaguar's own constant: its nm are printed


class JaguarWriter:
    """Renders the steps of a Jaguar 11.8 excited-state optimisation: at
    every step the scf program with its orbital energies, then the cis
    program with its TDDFT states."""

    head = "\n".join([
        "Job mol started on node17.cluster at Sat Dec 12 10:00:00 2026", "",
        "  Jaguar version 11.8, release 21",
        "  Copyright Schrodinger, LLC. All rights reserved.", "",
        "  Input file:  mol.in", "", " start of program pre", "",
        " Gaussian basis set information", "", "  basis set: 6-31G**",
        "  net molecular charge: 0", "  multiplicity: 1", "", " end of program pre",
        ""]) + "\n"

    def __init__(self, opt):
        self.opt = opt
        opt.pairs = frontier_pairs(opt.rng)
        keep_apart(opt.orbitals)
        self.rows = GroupLines(5, lambda start, energies: [
            "".join("%11.6f" % e for e in energies)])

    def step(self, number, last=False):
        out = self.scf(number) + self.cis()
        return "\n".join(out) + "\n"

    def scf(self, number):
        rng = self.opt.rng
        energy = self.opt.scf_energy
        count = iterations(rng, number, 8, 16)
        out = ["", "  Geometry optimization step %d" % number, "",
               " start of program scf", "",
               " number of electrons..........   %d" % (2 * OCCUPIED),
               " number of occupied orbitals..%11d" % OCCUPIED,
               " number of basis functions....   %8d" % ORBITALS, "",
               "   iter  total energy       energy change   rms density change"]
        previous = 0.0
        for it, value in enumerate(scf_energies(rng, energy, count), 1):
            out.append("%4d     %.10f    %.1e        %.1e" % (
                it, value, value - previous, residual(rng, it, count, -2.6, 4.5)))
            previous = value
        out += ["", " energy components, in hartrees:",
                "   (E)  Total Energy  ...........   %.10f" % energy,
                "", "  Orbital energies (hartrees): "]
        out += self.rows(self.opt.orbitals.values())
        return out + ["", " end of program scf", ""]

    def cis(self):
        out = [" start of program cis", "", "  TDDFT excitation energies calculation",
               "  Number of excited states requested: %d" % STATES, "",
               "  Iteration   Max residual    Converged", "",
               "     1         0.23E+00           0",
               "     2         0.41E-05      %6d" % STATES, ""]
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            out += ["  Excited State%4d:%11.4f eV%13.2f nm" % (k, ev, JAGUAR_EV_NM / ev),
                    "  ", "  orbitals in", "   excitation    CI coeff.",
                    "  ------------   ---------"]
            out += ["%6d =>%4d%12.5f" % (o, OCCUPIED + v, x) for o, v, x, _ in amplitudes]
            out += ["  ", "  Transition dipole moment (debye):",
                    "  X=%16.8E  Y=%16.8E  Z=%16.8E  Tot=%16.8E" % (
                        0.435101137 * f ** 0.5, -2.42700193e-11, -0.126892102 * f ** 0.5,
                        0.453226881 * f ** 0.5),
                    "  ", "  Oscillator strength, f=%11.4f" % f, "  "]
        return out + [" end of program cis", ""]

    def expected(self):
        """The notes of the last step: the printed nm and f, the CI
        coefficients as printed."""
        states = []
        for k, (ev, f, amplitudes) in enumerate(self.opt.states(), 1):
            items = [item_note(o, OCCUPIED + v, printed("%.5f" % x))
                     for o, v, x, _ in amplitudes]
            states.append(expected_state(k, printed("%.2f" % (JAGUAR_EV_NM / ev)),
                                         printed("%.4f" % f), items))
        values = self.opt.orbitals.values()
        energies = {n: printed("%.6f" % e) for n, e in enumerate(values, 1)}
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
           "bdf": BdfWriter, "nwchem": NwchemWriter, "turbomole": TurbomoleWriter,
           "psi4": Psi4Writer, "dalton": DaltonWriter, "adf": AdfWriter,
           "jaguar": JaguarWriter}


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
    with open(args.output, "w", encoding="utf-8", newline="\n", buffering=1 << 22) as f:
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
