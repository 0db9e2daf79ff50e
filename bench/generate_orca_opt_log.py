#!/usr/bin/env python3
"""Writes a synthetic ORCA excited-state geometry optimisation of a requested size.

The output looks like ORCA 5.0 running "! B3LYP def2-SVP Opt" with
"%tddft nroots N iroot 1 tda true end": every optimisation cycle prints the
geometry, the SCF iterations and energy, the ORBITAL ENERGIES list, Mulliken
and Loewdin charges, one TD-DFT/TDA calculation (the singlet states with
their orbital contributions, the absorption, velocity and CD tables, the
excited-state energy), the gradient, the redundant internal coordinates and
the convergence table.  The last cycle converges and is followed by the
final geometry, the timings and "ORCA TERMINATED NORMALLY".  The numbers
drift from cycle to cycle as in a real optimisation (drift.py): a share of
the coordinates, orbital energies, charges, gradient components and
internal-coordinate steps changes in its last digits, the SCF iterations
differ, and every state's energy, strength and coefficients move a little.

Beside the log it writes LOG.expected.json in the format check_output.py
reads: what nodara-config must report for that log with its default
threshold of 0.1 (states S1..S10 of the last TD calculation, HOMO-1, HOMO,
LUMO and LUMO+1 of the last ORBITAL ENERGIES list).  The last cycle's
reported values are moved further (other state energies, strengths,
coefficients and frontier orbital energies than every earlier cycle), so a
reader that takes an earlier calculation is caught.

The output depends only on the arguments: same size and seed give the same
bytes.  1 GiB takes about a minute.

  generate_orca_opt_log.py --size-mib 100 --seed 1 -o bench/cache/orca_opt.out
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

HARTREE_EV = 27.211386245988
AU_EV = 27.211386
AU_CM = 219474.63
ORBITAL_EV = 27.2114
BOHR = 0.529177
THRESHOLD = 0.1
REPORTED_STATES = 10
FLUSH_BYTES = 16 << 20
# Share of the values of each kind that changes at a cycle near convergence
# (all of them change at the first cycles).
SHARE_COORDINATES = 0.03
SHARE_ORBITALS = 0.03
SHARE_CHARGES = 0.03
SHARE_GRADIENT = 0.03
SHARE_INTERNALS = 0.03

# Symbol: def2-SVP basis functions, core orbital energies (hartree), mass,
# mean Mulliken charge.
ELEMENTS = {
    "H": (5, [], 1.008, 0.12),
    "C": (14, [-10.19], 12.011, -0.05),
    "N": (14, [-14.33], 14.007, -0.48),
    "O": (14, [-19.14], 15.999, -0.52),
    "S": (18, [-88.90, -7.97, -5.93, -5.93, -5.93], 32.060, 0.31),
    "Cl": (18, [-101.57, -9.49, -7.25, -7.25, -7.25], 35.450, -0.07),
}
CHARGE = {"H": 1, "C": 6, "N": 7, "O": 8, "S": 16, "Cl": 17}
DASH77 = "-" * 77
DASH79 = "-" * 79


class Molecule:
    """Atoms of the model dye, its electrons and basis size."""

    def __init__(self, rng):
        natoms = rng.randint(40, 60)
        heavy = ["S", "S"] + ["N"] * rng.randint(2, 4) + ["O"] * rng.randint(1, 3)
        if rng.random() < 0.5:
            heavy.append("Cl")
        heavy += ["C"] * (int(natoms * 0.56) - len(heavy))
        rng.shuffle(heavy)
        self.symbols = heavy + ["H"] * (natoms - len(heavy))
        if sum(CHARGE[s] for s in self.symbols) % 2:
            self.symbols.append("H")
        self.electrons = sum(CHARGE[s] for s in self.symbols)
        self.nocc = self.electrons // 2
        self.nbasis = sum(ELEMENTS[s][0] for s in self.symbols)
        self.coords = self._geometry(rng, len(heavy))

    def _geometry(self, rng, nheavy):
        sites = []
        for row in range(-6, 7):
            for col in range(-6, 7):
                sites.append((1.40 * col + (0.70 if row % 2 else 0.0), 1.212 * row))
        sites.sort(key=lambda p: p[0] * p[0] + 1.6 * p[1] * p[1])
        coords = [[x, y, rng.uniform(-0.25, 0.25)] for x, y in sites[:nheavy]]
        outer = coords[::-1]
        for k in range(len(self.symbols) - nheavy):
            base = outer[k % nheavy]
            norm = math.hypot(base[0], base[1]) or 1.0
            lift = 0.0 if k < nheavy else (0.89 if k % 2 else -0.89)
            coords.append([base[0] + 1.09 * base[0] / norm, base[1] + 1.09 * base[1] / norm,
                           base[2] + lift])
        return coords

    def bonds(self):
        out = []
        n = len(self.symbols)
        for i in range(n):
            for j in range(i):
                d = math.dist(self.coords[i], self.coords[j])
                if d < 1.75:
                    out.append((i, j, d))
        return out


def orbital_ladder(rng, mol):
    core = sorted(e for s in mol.symbols for e in ELEMENTS[s][1])
    nval = mol.nocc - len(core)
    homo = rng.uniform(-0.235, -0.205)
    valence = [homo - 0.03 * (k < nval - 1) - 0.9 * (1.0 - k / (nval - 1)) ** 1.15
               for k in range(nval)]
    nvirt = mol.nbasis - mol.nocc
    lumo = rng.uniform(-0.085, -0.055)
    virtual = [lumo + 0.025 * (k > 0) + 4.3 * (k / (nvirt - 1)) ** 1.5 for k in range(nvirt)]
    return core + valence, virtual


class StateTemplate:
    """One excited state's character, kept through the optimisation."""

    def __init__(self, rng, mol, energy_ev):
        self.energy_ev = energy_ev
        self.bright = rng.random() < 0.4
        ncontrib = rng.randint(2, 12)
        homo = mol.nocc - 1  # ORCA numbers orbitals from 0
        pairs = set()
        while len(pairs) < ncontrib:
            pairs.add((homo - int(rng.expovariate(0.35)), homo + 1 + int(rng.expovariate(0.35))))
        sizes = []
        for k, (fr, to) in enumerate(sorted(pairs)):
            if k == 0 or rng.random() < 0.2:
                size = rng.uniform(0.35, 0.95)
            else:
                size = rng.uniform(0.035, 0.3)
            sizes.append([fr, to, size * (-1.0 if rng.random() < 0.3 else 1.0)])
        norm = math.sqrt(sum(c * c for _, _, c in sizes))
        scale = min(1.0, 0.995 / norm)
        self.contribs = [(fr, to, c * scale) for fr, to, c in sizes]


class OrcaOptLog:
    """Writes the log cycle by cycle and remembers the last reported values."""

    def __init__(self, seed, out):
        self.rng = random.Random(seed)
        rand = self.rng.random
        self.noise = lambda sigma: (rand() - 0.5) * 3.4641016 * sigma
        self.out = out
        self.buffer = []
        self.buffered = 0
        self.written = 0
        self.mol = Molecule(self.rng)
        self.occ, self.virt = orbital_ladder(self.rng, self.mol)
        self.nstates = self.rng.randint(10, 20)
        energies = [self.rng.uniform(2.4, 3.3)]
        for _ in range(self.nstates - 1):
            energies.append(energies[-1] + self.rng.uniform(0.03, 0.35))
        self.templates = [StateTemplate(self.rng, self.mol, e) for e in energies]
        self.scf_energy = -self.rng.uniform(2300.0, 2900.0)
        self.bonds = self.mol.bonds()
        self.drifting_values()
        self.cycles = 0
        self.last_states = []
        self.last_orbitals = {}

    # -- output ---------------------------------------------------------
    def emit(self, data):
        self.buffer.append(data)
        self.buffered += len(data)
        self.written += len(data)
        if self.buffered >= FLUSH_BYTES:
            self.flush()

    def flush(self):
        self.out.write(b"".join(self.buffer))
        self.buffer = []
        self.buffered = 0

    def emit_lines(self, lines):
        self.emit(("\n".join(lines) + "\n").encode("ascii"))

    # -- job header -----------------------------------------------------
    def header(self):
        mol = self.mol
        lines = [
            "",
            "                                 *****************",
            "                                 * O   R   C   A *",
            "                                 *****************",
            "",
            "           --- An Ab Initio, DFT and Semiempirical electronic structure package ---",
            "",
            "                         Program Version 5.0.4 -  RELEASE  -",
            "",
            " With contributions from (in alphabetic order):",
            "   Ines Abrantes          : Analytic Hessians, numerical frequencies",
            "   Tomasz Bielski         : TD-DFT gradients, natural transition orbitals",
            "   Hanna Ekdahl           : CPCM Gaussian charge scheme, SMD surfaces",
            "   Kenji Oyama            : Geometry optimizer, internal coordinates",
            "",
            "----- Orbital basis set information -----",
            "Your calculation utilizes the basis: def2-SVP",
            "",
            "=" * 80,
            "                                       INPUT FILE",
            "=" * 80,
            "NAME = dye_opt_td.inp",
        ]
        inp = ["! B3LYP def2-SVP Opt TightSCF", "%maxcore 4000", "%pal nprocs 16 end",
               "%tddft", "  nroots %d" % self.nstates, "  iroot 1", "  tda true",
               "  tprint 1e-3", "end", "%geom maxiter 999999 end", "* xyz 0 1"]
        inp += ["%-2s %11.6f %11.6f %11.6f" % (s, x, y, z)
                for s, (x, y, z) in zip(mol.symbols, mol.coords)]
        inp.append("*")
        lines += ["|%3d> %s" % (i, t) for i, t in enumerate(inp, 1)]
        lines += ["|%3d> %s****END OF INPUT****" % (len(inp) + 1, " " * 24), "=" * 80, "",
                  "--------------------", "BASIS SET STATISTICS", "--------------------",
                  " Number of basis functions                   ...  %4d" % mol.nbasis,
                  " Number of electrons                         ...  %4d" % mol.electrons,
                  "",
                  "                       *****************************",
                  "                       *  Geometry Optimization Run  *",
                  "                       *****************************", ""]
        self.emit_lines(lines)

    # -- numbers that drift from cycle to cycle ---------------------------
    def drifting_values(self):
        """The numbers of every cycle, at their printed precision."""
        rng, mol = self.rng, self.mol
        natoms = len(mol.symbols)
        self.coords = DriftingValues(rng, [c for xyz in mol.coords for c in xyz], 6)
        self.orbital_energies = DriftingValues(rng, self.occ + self.virt, 6)
        charges = [ELEMENTS[s][3] + self.noise(0.05) for s in mol.symbols]
        mean = sum(charges) / natoms
        self.charge_values = DriftingValues(rng, [q - mean for q in charges], 6)
        self.state_energies = DriftingValues(rng, [t.energy_ev for t in self.templates], 4)
        self.strengths = DriftingValues(
            rng, [rng.uniform(0.15, 1.2) if t.bright else rng.uniform(0.0, 0.009)
                  for t in self.templates], 9)
        self.coefficients = [DriftingValues(rng, [c for _, _, c in t.contribs], 8)
                             for t in self.templates]
        self.cd = DriftingValues(rng, [self.noise(s) for _ in self.templates
                                       for s in (3.0, 0.2, 0.2, 0.5)], 5)
        self.gradient_values = DriftingValues(rng, [0.0] * (3 * natoms), 9)
        internals = len(self.bonds) + len(self.bonds[: 2 * natoms])
        self.internal_slopes = DriftingValues(rng, [0.0] * internals, 6)
        self.internal_steps = DriftingValues(rng, [0.0] * internals, 4)

    def advance(self, cycle):
        """Moves the numbers to optimisation cycle `cycle`; returns the size
        of its geometry changes (Angstrom)."""
        amp = convergence(cycle, 0.02, 0.0004)

        def share(floor):
            return convergence(cycle, 1.0, floor)

        # The spreads of the reported values stay below half the last
        # cycle's shifts (finish()).
        self.coords.step(share(SHARE_COORDINATES), amp)
        self.orbital_energies.step(share(SHARE_ORBITALS), convergence(cycle, 0.0015, 0.00002))
        self.charge_values.step(share(SHARE_CHARGES), convergence(cycle, 0.01, 0.0002))
        self.state_energies.step(1.0, convergence(cycle, 0.006, 0.0003))
        self.strengths.step(1.0, convergence(cycle, 0.002, 0.00005))
        for values in self.coefficients:
            values.step(1.0, convergence(cycle, 0.004, 0.0002))
        self.cd.step(share(SHARE_CHARGES), convergence(cycle, 0.1, 0.001))
        self.gradient_values.step(share(SHARE_GRADIENT), amp * 0.5)
        self.internal_slopes.step(share(SHARE_INTERNALS), amp)
        self.internal_steps.step(share(SHARE_INTERNALS), amp * 0.1)
        return amp

    def finish(self):
        """Moves the reported values of the last cycle beyond any earlier
        cycle's."""
        for k in range(self.nstates):
            self.state_energies.shift(k, -0.0473)
            self.strengths.shift(k, 0.0173)
            values = self.coefficients[k]
            for i in range(len(values)):
                values.shift(i, 0.011 if values[i] >= 0 else -0.011)
        nocc = self.mol.nocc
        for index, amount in ((nocc - 2, 0.0059), (nocc - 1, -0.0061), (nocc, 0.0047),
                              (nocc + 1, 0.0052)):
            self.orbital_energies.shift(index, amount)

    # -- pieces of one cycle ---------------------------------------------
    def geometry(self, coords):
        mol = self.mol
        lines = ["---------------------------------", "CARTESIAN COORDINATES (ANGSTROEM)",
                 "---------------------------------"]
        for s, (x, y, z) in zip(mol.symbols, coords):
            lines.append("  %-4s%12.6f%12.6f%12.6f" % (s, x, y, z))
        lines += ["", "----------------------------", "CARTESIAN COORDINATES (A.U.)",
                  "----------------------------",
                  "  NO LB      ZA    FRAG     MASS         X           Y           Z"]
        for i, (s, (x, y, z)) in enumerate(zip(mol.symbols, coords)):
            lines.append("%4d %-2s%9.4f%5d%11.3f%12.6f%12.6f%12.6f"
                         % (i, s, CHARGE[s], 0, ELEMENTS[s][2], x / BOHR, y / BOHR, z / BOHR))
        lines.append("")
        return lines

    def scf(self, cycles, energy):
        rng = self.rng
        lines = ["--------------", "SCF ITERATIONS", "--------------",
                 "ITER       Energy         Delta-E        Max-DP      RMS-DP      [F,P]     Damp"]
        delta = 0.3
        start = energy + 0.42
        for k in range(cycles):
            lines.append("%3d   %17.10f %16.12f %10.8f %11.8f %9.7f %6.4f"
                         % (k, energy + (start - energy) * 0.11 ** (k + 1),
                            -delta if k else 0.0, delta * 0.2, delta * 0.03, delta * 0.5,
                            0.7 if k < 3 else 0.0))
            delta *= rng.uniform(0.08, 0.3)
        lines += ["", "               *****************************************************",
                  "               *                     SUCCESS                       *",
                  "               *           SCF CONVERGED AFTER %3d CYCLES          *"
                  % cycles,
                  "               *****************************************************", "",
                  "----------------", "TOTAL SCF ENERGY", "----------------", "",
                  "Total Energy       : %21.8f Eh %19.5f eV" % (energy, energy * AU_EV),
                  ""]
        return lines

    def orbitals(self):
        nocc = self.mol.nocc
        values = self.orbital_energies.values()
        occ = sorted(values[:nocc])
        virt = sorted(values[nocc:])
        lines = ["----------------", "ORBITAL ENERGIES", "----------------", "",
                 "  NO   OCC          E(Eh)            E(eV) "]
        texts = {}
        for no, e in enumerate(occ + virt):
            text = "%.6f" % e
            texts[no] = text
            lines.append("%4d%9.4f%15s%15.4f " % (no, 2.0 if no < nocc else 0.0, text,
                                                  e * ORBITAL_EV))
        lines.append("")
        homo = nocc - 1
        reported = {}
        for key, no in (("h-1", homo - 1), ("h", homo), ("l", homo + 1), ("l+1", homo + 2)):
            reported[key] = {"index": no + 1, "energy_hartree": texts[no]}
        return lines, reported

    def charges(self):
        mol = self.mol
        lines = ["", "********************************", "* MULLIKEN POPULATION ANALYSIS *",
                 "********************************", "", "-----------------------",
                 "MULLIKEN ATOMIC CHARGES", "-----------------------"]
        values = self.charge_values.values()
        for i, (s, q) in enumerate(zip(mol.symbols, values)):
            lines.append("%4d %-2s:%12.6f" % (i, s, q))
        lines += ["Sum of atomic charges:   0.0000000", "", "----------------------",
                  "LOEWDIN ATOMIC CHARGES", "----------------------"]
        for i, (s, q) in enumerate(zip(mol.symbols, values)):
            lines.append("%4d %-2s:%12.6f" % (i, s, 0.6 * q))
        lines.append("")
        return lines

    def excited_states(self):
        rng = self.rng
        states = []
        for k, t in enumerate(self.templates):
            ev = self.state_energies[k]
            f = abs(self.strengths[k])
            phase = -1.0 if rng.random() < 0.5 else 1.0
            contribs = []
            for (fr, to, _), c in zip(t.contribs, self.coefficients[k].values()):
                value = phase * c
                if abs(value) < 0.0317:
                    value = math.copysign(0.0317, value)
                contribs.append((fr, to, value))
            contribs.sort(key=lambda x: -abs(x[2]))
            states.append((ev, f, contribs, k))
        states.sort(key=lambda s: s[0])
        return states

    def td_calculation(self, energy):
        mol = self.mol
        states = self.excited_states()
        n = len(states)
        lines = ["", DASH79, "                        ORCA TD-DFT/TDA CALCULATION", DASH79, "",
                 "Input orbitals are from        ... dye_opt_td.gbw",
                 "CI-vector output               ... dye_opt_td.cis",
                 "Tamm-Dancoff approximation     ... operative",
                 "CIS-Integral strategy          ... RI-integrals",
                 "Integral handling              ... RIJCOSX",
                 "Max. core memory used          ... 4000 MB",
                 "Reference state                ... RHF",
                 "Generation of triplets         ... off",
                 "Follow IRoot                   ... on",
                 "Number of operators            ... 1",
                 "Orbital ranges used for CIS calculation:",
                 " Operator 0:  Orbitals %3d...%3d  to %3d...%3d"
                 % (0, mol.nocc - 1, mol.nocc, mol.nbasis - 1), "",
                 "-----------------------", "DAVIDSON ITERATIONS", "-----------------------",
                 "   Iter   Max-Resid     Unconverged  Time(sec)"]
        for k in range(6):
            lines.append("%7d%14.6e%12d%11.3f" % (k, 0.21 * 0.2 ** k, max(n - 3 * k, 0) if k < 5
                                                   else 0, 3.1 + 2.2 * k))
        lines += ["         *** CONVERGENCE OF RESIDUAL NORM REACHED ***", "",
                  "------------------------------------", "TD-DFT/TDA EXCITED STATES (SINGLETS)",
                  "------------------------------------", "",
                  "the weight of the individual excitations are printed if larger than 1.0e-03",
                  ""]
        rows = []
        reported = []
        for k, (ev, f, contribs, template) in enumerate(states, 1):
            au = round(ev / AU_EV, 6)
            cm_text = "%.1f" % (au * AU_CM)
            lines.append("STATE%3d:  E=%11.6f au%11.3f eV%11.1f cm**-1 <S**2> =   0.000000"
                         % (k, au, au * AU_EV, au * AU_CM))
            items = []
            for fr, to, c in contribs:
                c_text = "%.8f" % c
                lines.append("%6da -> %3da  :%13.6f (c=%12s)" % (fr, to, c * c, c_text))
                if abs(float(c_text)) > THRESHOLD:
                    items.append("%d->%d=%.5f" % (fr + 1, to + 1, float(c_text)))
            lines.append("")
            f_text = "%.9f" % f
            rows.append((k, au, float(cm_text), f_text, template))
            if k <= REPORTED_STATES:
                reported.append({"label": "S%d" % k,
                                 "wavelength": "%.2f" % (1e7 / float(cm_text)),
                                 "f": "%.4f" % float(f_text), "transitions": items})
        lines += ["-----------------------------", "TD-DFT/TDA-EXCITATION SPECTRA",
                  "-----------------------------", "",
                  "Center of mass = ( -0.0123,  0.0456,  0.0012)",
                  "Calculating the Dipole integrals                  ... done",
                  "Calculating the Linear Momentum integrals         ... done",
                  "Calculating the Angular Momentum integrals        ... done", ""]
        for title, p in (("ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS", "T"),
                         ("ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS", "P")):
            lines += [DASH77, title.center(77).rstrip(), DASH77,
                      "State   Energy    Wavelength  fosc         %s2        %sX        %sY"
                      "        %sZ  " % (p, p, p, p),
                      "        (cm-1)      (nm)                 (au**2)    (au)      (au)"
                      "      (au) ", DASH77]
            for k, au, cm, f_text, _ in rows:
                f = float(f_text) * (1.0 if p == "T" else 0.91 + 0.02 * (k % 4))
                t2 = f / (2.0 / 3.0 * au)
                share = ((k * 37) % 100) / 100.0
                lines.append("%4d%10.1f%9.1f%14.9f%10.5f%10.5f%10.5f%10.5f"
                             % (k, cm, 1e7 / cm, f, t2, math.sqrt(t2 * share),
                                -math.sqrt(t2 * (1 - share) * 0.9),
                                math.sqrt(t2 * (1 - share) * 0.1)))
            lines += [DASH77, ""]
        lines += ["-" * 67, "                            CD SPECTRUM", "-" * 67,
                  "State   Energy Wavelength       R         MX        MY        MZ   ",
                  "        (cm-1)   (nm)       (1e40*cgs)   (au)      (au)      (au)  ",
                  "-" * 67]
        cd = self.cd
        for k, au, cm, f_text, template in rows:
            lines.append("%4d%10.1f%9.1f%11.5f%10.5f%10.5f%10.5f"
                         % (k, cm, 1e7 / cm, cd[4 * template], cd[4 * template + 1],
                            cd[4 * template + 2], cd[4 * template + 3]))
        lines += ["-" * 67, "", DASH79, "                    TD-DFT/TDA EXCITED STATE ENERGY",
                  DASH79, "",
                  "        E(SCF)  = %16.9f Eh" % energy,
                  "        DE(CIS) = %16.9f Eh (Root  1)" % rows[0][1],
                  "        ----------------------------- ---------",
                  "        E(tot)  = %16.9f Eh" % (energy + rows[0][1]), ""]
        return lines, reported

    def gradient(self):
        mol = self.mol
        lines = [DASH79, "                         ORCA SCF GRADIENT CALCULATION", DASH79, "",
                 "------------------", "CARTESIAN GRADIENT", "------------------", ""]
        values = self.gradient_values.values()
        peak = max(abs(v) for v in values)
        total = sum(v * v for v in values)
        for i, s in enumerate(mol.symbols, 1):
            g = values[3 * i - 3:3 * i]
            lines.append("%4d   %-2s:%15.9f%15.9f%15.9f" % (i, s, g[0], g[1], g[2]))
        rms = math.sqrt(total / (3 * len(mol.symbols)))
        lines += ["", "Norm of the cartesian gradient     ... %15.9f" % math.sqrt(total),
                  "RMS gradient                       ... %15.9f" % rms,
                  "MAX gradient                       ... %15.9f" % peak, ""]
        return lines, rms, peak

    def relaxation(self, amp, rms, peak, final):
        mol = self.mol
        lines = [DASH79, "                         ORCA GEOMETRY RELAXATION STEP", DASH79, "",
                 "    " + "-" * 76,
                 "                      Redundant Internal Coordinates",
                 "                            (Angstroem and degrees)", "",
                 "        Definition                    Value    dE/dq     Step     New-Value",
                 "    " + "-" * 76]
        slopes = self.internal_slopes.values()
        steps = self.internal_steps.values()
        k = 0
        for i, j, d in self.bonds:
            step = steps[k]
            k += 1
            lines.append("  %4d. B(%-2s%4d,%-2s%4d)%20.4f%10.6f%9.4f%10.4f"
                         % (k, mol.symbols[i], i, mol.symbols[j], j, d, slopes[k - 1],
                            step, d + step))
        natoms = len(mol.symbols)
        for i, j, d in self.bonds[: 2 * natoms]:
            angle = 109.5 + ((i * 31 + j * 17) % 130) / 10.0
            step = steps[k] * 50.0
            k += 1
            third = (i + 1) % natoms
            lines.append("  %4d. A(%-2s%4d,%-2s%4d,%-2s%4d)%13.2f%10.6f%9.2f%10.2f"
                         % (k, mol.symbols[j], j, mol.symbols[i], i, mol.symbols[third], third,
                            angle, slopes[k - 1], step, angle + step))
        lines += ["    " + "-" * 76, "",
                  "                           .--------------------.",
                  "          ----------------------|Geometry convergence|-------------------------",
                  "          Item                value                   Tolerance       Converged",
                  "          ---------------------------------------------------------------------"]
        values = [("Energy change", -amp * 0.02, 0.000005), ("RMS gradient", rms, 0.0001),
                  ("MAX gradient", peak, 0.0003), ("RMS step", amp * 0.4, 0.002),
                  ("MAX step", amp * 1.2, 0.004)]
        for name, v, tol in values:
            if final:
                v = math.copysign(min(abs(v), tol * 0.4), v)
            lines.append("          %-15s%18.10f%24.10f      %s"
                         % (name, v, tol, "YES" if abs(v) < tol else "NO"))
        lines += ["          ........................................................",
                  "          Max(Bonds)      %6.4f      Max(Angles)    %5.2f" % (amp, amp * 40.0),
                  "          ---------------------------------------------------------------------",
                  ""]
        if final:
            lines += ["                    ***********************HURRAY********************",
                      "                    ***        THE OPTIMIZATION HAS CONVERGED     ***",
                      "                    *******************************************************",
                      ""]
        return lines

    def render_cycle(self, cycle, amp, final):
        """Text of one cycle, its reported states and orbitals."""
        energy = self.scf_energy - 0.00002 * math.log1p(cycle) - 1e-9 * (cycle % 997)
        flat = self.coords.values()
        coords = [flat[i:i + 3] for i in range(0, len(flat), 3)]
        lines = ["", "                                .--------------------.",
                 "          ----------------------|Geometry Optimization Cycle %4d|"
                 "----------------------" % cycle,
                 "                                *--------------------*", ""]
        lines += self.geometry(coords)
        lines += self.scf(self.rng.randint(9, 16) if not final else 7, energy)
        orbital_lines, orbitals = self.orbitals()
        lines += orbital_lines
        lines += self.charges()
        td_lines, states = self.td_calculation(energy)
        lines += td_lines
        grad_lines, rms, peak = self.gradient()
        lines += grad_lines
        lines += self.relaxation(amp, rms, peak, final)
        return ("\n".join(lines) + "\n").encode("ascii"), states, orbitals

    def final_part(self):
        mol = self.mol
        lines = ["                             ***************************************",
                 "                             *     OPTIMIZATION RUN DONE           *",
                 "                             ***************************************", "",
                 "*** FINAL ENERGY EVALUATION AT THE STATIONARY POINT ***", "",
                 "---------------------------------", "CARTESIAN COORDINATES (ANGSTROEM)",
                 "---------------------------------"]
        for s, (x, y, z) in zip(mol.symbols, mol.coords):
            lines.append("  %-4s%12.6f%12.6f%12.6f" % (s, x, y, z))
        lines += ["", "-------------------------   --------------------",
                  "FINAL SINGLE POINT ENERGY %20.12f" % (self.scf_energy - 0.01),
                  "-------------------------   --------------------", "",
                  "Timings for individual modules:", "",
                  "Sum of individual times         ...   481234.567 sec (= 8020.576 min)",
                  "GTO integral calculation        ...     8123.456 sec (=  135.391 min)   1.7 %",
                  "SCF iterations                  ...   201234.567 sec (= 3353.909 min)  41.8 %",
                  "CIS module                      ...   198765.432 sec (= 3312.757 min)  41.3 %",
                  "SCF Gradient evaluation         ...    71234.567 sec (= 1187.243 min)  14.8 %",
                  "Geometry relaxation             ...     1876.545 sec (=   31.276 min)   0.4 %",
                  "                             ****ORCA TERMINATED NORMALLY****",
                  "TOTAL RUN TIME: 5 days 13 hours 40 minutes 34 seconds 567 msec"]
        self.emit_lines(lines)

    def write(self, target_bytes):
        self.header()
        largest = 0
        cycle = 0
        while True:
            cycle += 1
            amp = self.advance(cycle)
            if self.written + 2 * largest + 2048 >= target_bytes:
                break
            text, _, _ = self.render_cycle(cycle, amp, final=False)
            self.emit(text)
            largest = max(largest, len(text))
        self.finish()
        text, states, orbitals = self.render_cycle(cycle, amp, final=True)
        self.emit(text)
        self.final_part()
        self.flush()
        self.cycles = cycle
        self.last_states = states
        self.last_orbitals = orbitals

    def expected(self):
        return {"cycles": self.cycles, "bytes": self.written, "threshold": THRESHOLD,
                "states": self.last_states, "orbitals": self.last_orbitals}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--size-mib", type=float, required=True,
                        help="approximate size of the log in MiB")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output", required=True, help="log file to write")
    args = parser.parse_args()

    target = int(args.size_mib * 1024 * 1024)
    tmp = args.output + ".part"
    with open(tmp, "wb") as out:
        log = OrcaOptLog(args.seed, out)
        log.write(target)
    expected = log.expected()
    expected["log"] = os.path.basename(args.output)
    expected["seed"] = args.seed
    with open(args.output + ".expected.json", "w", encoding="utf-8") as f:
        json.dump(expected, f, indent=1)
        f.write("\n")
    os.replace(tmp, args.output)
    print("%s: %d bytes, %d cycles" % (args.output, log.written, log.cycles))


if __name__ == "__main__":
    sys.exit(main())
