#!/usr/bin/env python3
"""Writes a synthetic Q-Chem or GAMESS-US excited-state geometry
optimisation of a requested size.

Every optimisation step prints what the program prints for a TD-DFT
optimisation: the step's header and SCF energy, the orbital energies
(Q-Chem's "Orbital Energies (a.u.)" block, GAMESS-US's EIGENVECTORS block
with its coefficient rows), one block of TD-DFT states with their
amplitudes, and (Q-Chem) the gradient.  The numbers drift from step to step
as in a real optimisation (drift.py): the SCF energy falls, a share of the
orbital energies, coefficients and gradient components changes in its last
digits, and every state's energy, strength and amplitudes move a little.
The last step's reported values are moved further (other energies,
strengths, amplitudes and frontier orbital energies than every earlier
step), so a reader that takes an earlier step is caught.

Beside the log it writes LOG.expected.json in the format check_output.py
reads: what nodara-config must report for that log with its default
threshold of 0.1.

The output depends only on the arguments.  Only the lines whose numbers
moved are formatted again at each step, so 1 GiB takes about a minute.

  generate_program_opt_log.py --program qchem --size-mib 100 --seed 1 -o LOG
"""

import argparse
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
# Share of the values of each kind that changes at a step near convergence
# (all of them change at the first steps).
SHARE_ORBITALS = 0.25
SHARE_COEFFICIENTS = 0.12
SHARE_GRADIENT = 0.04


class Optimisation:
    """The numbers of every step: orbital energies, states, and the MO
    coefficients (GAMESS-US) or the gradient (Q-Chem), drifting from step
    to step."""

    def __init__(self, rng, program):
        self.rng = rng
        self.program = program
        occupied = sorted(rng.uniform(-20.0, -0.25) for _ in range(OCCUPIED))
        virtual = sorted(rng.uniform(-0.05, 2.0) for _ in range(ORBITALS - OCCUPIED))
        self.orbitals = DriftingValues(rng, occupied + virtual, 4)
        self.coefficients = DriftingValues(
            rng, [rng.gauss(0.0, 0.2) for _ in range(ORBITALS * GAMESS_AOS)], 6)
        self.gradient = DriftingValues(
            rng, [rng.gauss(0.0, 0.0004) for _ in range(3 * QCHEM_ATOMS)], 7)
        self.energies = DriftingValues(
            rng, [3.0 + 0.3 * k + rng.uniform(0.0, 0.2) for k in range(STATES)], 4)
        self.strengths = DriftingValues(
            rng, [rng.uniform(0.01, 0.9) for _ in range(STATES)], 6)
        self.pairs = [[(rng.randint(OCCUPIED - 5, OCCUPIED), rng.randint(1, 6))
                       for _ in range(AMPLITUDES)] for _ in range(STATES)]
        self.amplitudes = DriftingValues(
            rng, [rng.uniform(-0.95, 0.95) for _ in range(STATES * AMPLITUDES)], 4)
        self.deexcitations = DriftingValues(
            rng, [rng.uniform(-0.2, 0.2) for _ in range(STATES * AMPLITUDES)], 4)
        self.directions = [[rng.uniform(-1.0, 1.0) for _ in range(3)] for _ in range(STATES)]
        self.final_energy = -rng.uniform(600.0, 700.0)
        self.scf_energy = self.final_energy

    def advance(self, step):
        """Moves the numbers to optimisation step `step`; returns the
        indices of the coefficients (GAMESS-US) or gradient components
        (Q-Chem) moved."""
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
        if self.program == "gamess":
            return self.coefficients.step(convergence(step, 1.0, SHARE_COEFFICIENTS),
                                          convergence(step, 0.01, 0.000003))
        return self.gradient.step(convergence(step, 1.0, SHARE_GRADIENT),
                                  convergence(step, 0.01, 0.000002))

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

    def step(self, number, moved):
        opt = self.opt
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

    def step(self, number, moved):
        opt = self.opt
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", choices=("qchem", "gamess"), required=True)
    parser.add_argument("--size-mib", type=float, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    opt = Optimisation(random.Random(args.seed), args.program)
    writer = (QchemWriter if args.program == "qchem" else GamessWriter)(opt)
    target = int(args.size_mib * 1024 * 1024)
    with open(args.output, "w", encoding="ascii", newline="\n", buffering=1 << 22) as f:
        f.write(writer.head)
        written = len(writer.head)
        number = 1
        largest = 0
        while True:
            moved = opt.advance(number)
            if written + 2 * largest >= target:
                break
            text = writer.step(number, moved)
            f.write(text)
            written += len(text)
            largest = max(largest, len(text))
            number += 1
        opt.finish()
        f.write(writer.step(number, moved))
    with open(args.output + ".expected.json", "w", encoding="utf-8") as f:
        json.dump(expected_of(args.program, opt), f, indent=1)
        f.write("\n")
    print("%s: %d steps" % (args.output, number))


if __name__ == "__main__":
    main()
