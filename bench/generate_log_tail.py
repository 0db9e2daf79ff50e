#!/usr/bin/env python3
"""Writes a program's output followed by a long tail, to standard output.

The log starts with HEAD, a complete output of the program copied as it is
(a fixture of tests/data), and goes on with about SIZE MB (10^6 bytes) of
one kind of tail:

- text: plain lines of varied length, as batch systems, job scripts and
  other programs print them: words, now and then a number inside a
  sentence or a time stamp, blank lines; no table of any program and no
  line that a reader of the tool looks for;
- program (Gaussian, ORCA, Q-Chem, GAMESS-US, Firefly, CP2K, BDF, NWChem):
  the program's own output without excited states, repeated: an
  SCF cycle printout and a frequency section (normal modes, intensities,
  thermochemistry) in the program's layout, as a frequency, scan or
  dynamics run after the excited-state calculation prints them. The
  numbers drift from one repetition to the next (drift.py) as they would;
  no repetition prints an orbital block or an excited-state title, so the
  log's notes stay those of HEAD;
- unended (GAMESS-US): one more block of TD-DFT states, "SINGLET
  EXCITATIONS" with state lines, oscillator strengths and amplitude rows
  in the layout of GAMESS-US 2018, that never reaches its summary and runs
  on to the end of the log (SIZE MB of it).

The tail's lines end as HEAD's do (CR LF after a CR LF head).  --info
writes a JSON file with the sizes (head, tail, log) and, for an unended
block, "stateNotes": the notes of its states S1..S10 that nodara-config
gives with its default threshold of 0.1, computed from the numbers as
printed.  The output depends only on the arguments.

  generate_log_tail.py --program orca --kind program --size-mb 500 --seed 1 \\
      --head tests/data/orca/orca6_many_states.out --info LOG.json | zstd -3 -q -o LOG.zst
"""

import argparse
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the benchmark
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drift import DriftingValues  # noqa: E402
from generate_program_opt_log import fortran_e  # noqa: E402

EV_NM = 1239.841984
CM_HARTREE = 219474.6313705
THRESHOLD = 0.1
# Atoms of the molecule of the program tails; their normal modes.
ATOMS = 12
MODES = 3 * ATOMS - 6
MASSES = {"H": 1.00783, "C": 12.0, "N": 14.00307, "O": 15.99491}
NUMBERS = {"H": 1, "C": 6, "N": 7, "O": 8}
# Share of the numbers of each table that changes from one repetition to
# the next.
SHARE_FREQUENCIES = 0.5
SHARE_MODES = 0.15
# Bytes handed to standard output at once.
CHUNK = 1 << 20


class Output:
    """The log on standard output: lines joined with the head's line end,
    written in pieces of about a MiB, and the bytes of the tail counted."""

    def __init__(self, stream, newline):
        self.stream = stream
        self.newline = newline
        self.pending = []
        self.pending_bytes = 0
        self.tail_bytes = 0

    def head(self, data):
        self.stream.write(data)

    def lines(self, lines):
        text = (self.newline.join(lines) + self.newline).encode("ascii")
        self.pending.append(text)
        self.pending_bytes += len(text)
        self.tail_bytes += len(text)
        if self.pending_bytes >= CHUNK:
            self.flush()

    def flush(self):
        self.stream.write(b"".join(self.pending))
        self.pending = []
        self.pending_bytes = 0


# -- text tail -----------------------------------------------------------

WORDS = """the of and to in for on with from by at as is was be are not using
job node queue task frame run restart checkpoint file files written read
scratch directory copy copied moving removed created temporary buffer memory
thread threads process rank ranks host hosts network socket time wall cpu
elapsed seconds minutes finished started waiting done ok warning note info
debug trace module loaded environment variable path library version build
default value parameter option setting input output archive backup data
trajectory sampling temperature pressure volume density box cell thermostat
barostat integrator timestep coupling neighbour pairs update grid mesh domain
decomposition balance load performance throughput average total mean minimum
maximum estimate remaining flushing syncing closing opening user account
partition walltime allocation granted released signal received continuing
skipping retrying connection established lost storage quota usage limit
compressed uncompressed transfer rate block size request response server
client session token cache hit miss entries cleaned stage pipeline report
summary completed successfully failed retry attempt next previous current
""".split()


def text_line(rng):
    """A line of words: a sentence, a key and a value, or indented text."""
    count = rng.choice((1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 22))
    words = [rng.choice(WORDS) for _ in range(count)]
    shape = rng.random()
    if shape < 0.5:
        return " " + " ".join(words).capitalize() + rng.choice((".", ".", ":", ""))
    if shape < 0.7:
        return "  %s = %s" % ("_".join(words[:2]), " ".join(words[2:5]) or words[0])
    if shape < 0.85:
        return " " * rng.randint(2, 12) + " ".join(words)
    return "%s: %s" % (words[0], " ".join(words[1:]))


def write_text_tail(output, rng, target):
    """Lines of a pool of sentences in random order, a blank line now and
    then, and every sixteenth line one with a time stamp and a count of its
    own."""
    pool = [text_line(rng) for _ in range(8192)] + [""] * 800
    seconds = 0
    count = 0
    while output.tail_bytes < target:
        lines = rng.choices(pool, k=4096)
        for k in range(0, len(lines), 16):
            seconds += rng.randint(0, 40)
            count += 1
            lines[k] = "[%s] %s %d of the %s %s" % (
                stamp(seconds), rng.choice(WORDS), count, rng.choice(WORDS), rng.choice(WORDS))
        output.lines(lines)


def stamp(seconds):
    minutes, second = divmod(seconds, 60)
    hours, minute = divmod(minutes, 60)
    return "2026-12-%02d %02d:%02d:%02d" % (13 + hours // 24 % 15, hours % 24, minute, second)


# -- program tail --------------------------------------------------------

class GroundState:
    """The numbers of one repetition: the SCF iterations, the normal modes
    and their properties, drifting from one repetition to the next."""

    def __init__(self, rng):
        self.rng = rng
        self.symbols = ["C"] * 6 + ["N", "O"] + ["H"] * (ATOMS - 8)
        rng.shuffle(self.symbols)
        self.frequencies = DriftingValues(
            rng, sorted(rng.uniform(60.0, 3300.0) for _ in range(MODES)), 4)
        self.masses = DriftingValues(rng, [rng.uniform(1.05, 12.5) for _ in range(MODES)], 4)
        self.intensities = DriftingValues(
            rng, [rng.expovariate(0.05) for _ in range(MODES)], 4)
        # Cartesian displacements, mode by mode, of every atom (x, y, z).
        self.modes = DriftingValues(
            rng, [rng.gauss(0.0, 0.15) for _ in range(MODES * 3 * ATOMS)], 8)
        self.energy = -rng.uniform(300.0, 450.0)

    def advance(self):
        rng = self.rng
        self.energy += rng.uniform(-3e-5, 3e-5)
        self.frequencies.step(SHARE_FREQUENCIES, 0.4)
        self.masses.step(SHARE_FREQUENCIES, 0.002)
        self.intensities.step(SHARE_FREQUENCIES, 0.05)
        self.modes.step(SHARE_MODES, 0.00004)

    def scf(self, least=9, most=17):
        """(energy, change, density change, error) of each SCF iteration."""
        rng = self.rng
        count = rng.randint(least, most)
        out = []
        previous = 0.0
        for it in range(count):
            value = self.energy
            if it < count - 1:
                value += 0.6 * 10.0 ** (-0.75 * it) * (1.0 + rng.random())
            density = 10.0 ** (-1.2 - 7.0 * it / (count - 1) + rng.uniform(-0.2, 0.2))
            out.append((value, value - previous, density, density * rng.uniform(2.0, 20.0)))
            previous = value
        return out

    def force_constant(self, mode):
        """mDyne/A of a mode, from its frequency and reduced mass."""
        return 5.8918e-7 * self.masses[mode] * self.frequencies[mode] ** 2

    def displacement(self, mode, atom, axis):
        return self.modes[(mode * ATOMS + atom) * 3 + axis]

    def mass(self):
        return sum(MASSES[s] for s in self.symbols)

    def zero_point(self):
        """The zero-point energy in hartree."""
        return 0.5 * sum(self.frequencies.values()) / CM_HARTREE


def d_format(value, decimals=2):
    """A number as Fortran's D format prints it: 4.12D-02."""
    return ("%.*E" % (decimals, value)).replace("E", "D")


def groups(count, size):
    """The first mode and the mode count of each group of `size` columns."""
    return [(first, min(size, count - first)) for first in range(0, count, size)]


class GaussianTail:
    """Gaussian 16 with #p: the SCF cycles of link 502 and the frequency
    section of link 716 with the thermochemistry."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = [" (Enter /apps/g16/l502.exe)", " Closed shell SCF:",
               " Using DIIS extrapolation, IDIIS=  1040.",
               " Integral symmetry usage will be decided dynamically.",
               " Requested convergence on RMS density matrix=1.00D-08 within 128 cycles.",
               " Requested convergence on MAX density matrix=1.00D-06.",
               " Requested convergence on             energy=1.00D-06.",
               " No special actions if energy rises."]
        iterations = s.scf()
        for k, (value, _, density, error) in enumerate(iterations, 1):
            weight = min(error * 10.0, 0.99)
            out += [" Cycle %3d  Pass 1  IDiag  1:" % k,
                    " E= %.12f     Delta-E=   %s Rises=F Damp=F" % (value, d_format(-density)),
                    " DIIS: error= %s at cycle %3d NSaved=%4d." % (d_format(error), k, k),
                    " NSaved=%2d IEnMin=%2d EnMin= %.12f     IErMin=%2d ErrMin= %s"
                    % (k, k, value, k, d_format(error)),
                    " ErrMax= %s  0.00D+00 EMaxC= 1.00D-01 BMatC= %s BMatP= %s"
                    % (d_format(error), d_format(error * 3.1), d_format(error * 2.9)),
                    " IDIUse=3 WtCom= %s WtEn= %s" % (d_format(1.0 - weight),
                                                      d_format(weight)),
                    " Gap=     0.%03d Goal=   None    Shift=    0.000" % s.rng.randint(150, 260),
                    " RMSDP=%s MaxDP=%s              OVMax= %s"
                    % (d_format(density), d_format(density * 21.0), d_format(density * 30.0)),
                    ""]
        out += [" SCF Done:  E(RB3LYP) =  %.9f     A.U. after %4d cycles"
                % (s.energy, len(iterations)),
                "            NFock=%3d  Conv=0.%02dD-08     -V/T= 2.0089"
                % (len(iterations), s.rng.randint(10, 99))]
        return out

    def frequencies(self):
        s = self.state
        out = [" (Enter /apps/g16/l716.exe)", " Full mass-weighted force constant matrix:",
               " Low frequencies ---%10.4f%10.4f%10.4f%10.4f%10.4f%10.4f"
               % tuple(s.rng.uniform(-9.0, 9.0) for _ in range(6)),
               " Low frequencies ---" + "".join("%10.4f" % s.frequencies[m] for m in range(3)),
               " Harmonic frequencies (cm**-1), IR intensities (KM/Mole), Raman scattering",
               " activities (A**4/AMU), depolarization ratios for plane and unpolarized",
               " incident light, reduced masses (AMU), force constants (mDyne/A),",
               " and normal coordinates:"]
        for first, count in groups(MODES, 3):
            columns = range(first, first + count)
            out += ["".join("%23d" % (m + 1) for m in columns),
                    "".join("%23s" % "A" for _ in columns),
                    " Frequencies --" + self.row(columns, s.frequencies),
                    " Red. masses --" + self.row(columns, s.masses),
                    " Frc consts  --" + "".join("%12.4f%11s" % (s.force_constant(m), "")
                                                for m in columns).rstrip(),
                    " IR Inten    --" + self.row(columns, s.intensities),
                    ("  Atom  AN" + "      X      Y      Z  " * count).rstrip()]
            for atom, symbol in enumerate(s.symbols):
                out.append("%6d%4d  " % (atom + 1, NUMBERS[symbol]) + "".join(
                    "%7.2f%7.2f%7.2f  " % tuple(s.displacement(m, atom, a) for a in range(3))
                    for m in columns).rstrip())
        return out + self.thermochemistry()

    @staticmethod
    def row(columns, values):
        return "".join("%12.4f%11s" % (values[m], "") for m in columns).rstrip()

    def thermochemistry(self):
        s = self.state
        zero = s.zero_point()
        thermal = zero + 0.0047
        out = [" -------------------", " - Thermochemistry -", " -------------------",
               " Temperature   298.150 Kelvin.  Pressure   1.00000 Atm."]
        out += [" Atom %5d has atomic number %2d and mass %9.5f"
                % (k + 1, NUMBERS[symbol], MASSES[symbol])
                for k, symbol in enumerate(s.symbols)]
        return out + [
            " Molecular mass: %11.5f amu." % s.mass(),
            " Zero-point vibrational energy %12.1f (Joules/Mol)" % (zero * 2625499.6),
            "%43.5f (Kcal/Mol)" % (zero * 627.5095),
            " Zero-point correction=%27.6f (Hartree/Particle)" % zero,
            " Thermal correction to Energy=%20.6f" % thermal,
            " Thermal correction to Enthalpy=%18.6f" % (thermal + 0.000944),
            " Thermal correction to Gibbs Free Energy=%9.6f" % (thermal - 0.0335),
            " Sum of electronic and zero-point Energies=%23.6f" % (s.energy + zero),
            " Sum of electronic and thermal Energies=%26.6f" % (s.energy + thermal),
            " Sum of electronic and thermal Enthalpies=%24.6f" % (s.energy + thermal + 0.000944),
            " Sum of electronic and thermal Free Energies=%21.6f"
            % (s.energy + thermal - 0.0335)]


class OrcaTail:
    """ORCA 6: the SCF iterations with the total energy, and the frequency
    section: frequencies, normal modes, IR spectrum, thermochemistry."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = ["--------------", "SCF ITERATIONS", "--------------",
               "ITER       Energy         Delta-E        Max-DP      RMS-DP      [F,P]     Damp"]
        iterations = s.scf()
        for k, (value, change, density, error) in enumerate(iterations):
            out.append("%3d   %17.10f %16.12f %10.8f %11.8f %9.7f %6.4f"
                       % (k, value, change if k else 0.0, density * 6.0, density, error,
                          0.7 if k < 3 else 0.0))
        return out + [
            "", "               *****************************************************",
            "               *                     SUCCESS                       *",
            "               *           SCF CONVERGED AFTER %3d CYCLES          *"
            % len(iterations),
            "               *****************************************************", "",
            "----------------", "TOTAL SCF ENERGY", "----------------", "",
            "Total Energy       : %21.8f Eh %19.5f eV" % (s.energy, s.energy * 27.211386),
            ""]

    def frequencies(self):
        s = self.state
        out = ["-----------------------", "VIBRATIONAL FREQUENCIES", "-----------------------",
               "", "Scaling factor for frequencies =  1.000000000  (already applied!)", ""]
        out += ["%6d:%11.2f cm**-1" % (k, 0.0) for k in range(6)]
        out += ["%6d:%11.2f cm**-1" % (k + 6, s.frequencies[k]) for k in range(MODES)]
        out += ["", "", "------------", "NORMAL MODES", "------------", "",
                "These modes are the Cartesian displacements weighted by the diagonal matrix",
                "M(i,i)=1/sqrt(m[i]) where m[i] is the mass of the displaced atom",
                "Thus, these vectors are normalized but *not* orthogonal", ""]
        for first, count in groups(MODES + 6, 6):
            out.append("    " + "".join("%11d" % m for m in range(first, first + count)))
            for row in range(3 * ATOMS):
                atom, axis = divmod(row, 3)
                out.append("%6d   " % row + "".join(
                    "%11.6f" % (s.displacement(m - 6, atom, axis) if m >= 6 else 0.0)
                    for m in range(first, first + count)))
        out += ["", "-----------", "IR SPECTRUM", "-----------", "",
                " Mode   freq       eps      Int      T**2         TX        TY        TZ",
                "       cm**-1   L/(mol*cm) km/mol    a.u.",
                "-" * 76]
        for k in range(MODES):
            strength = s.intensities[k]
            square = strength / 1000.0
            part = math.sqrt(square / 3.0)
            out.append("%3d:%10.2f%11.6f%8.2f%10.6f  (%10.6f%10.6f%10.6f)"
                       % (k + 6, s.frequencies[k], strength / 5000.0, strength, square,
                          part, -part * 0.5, part * 0.25))
        return out + self.thermochemistry()

    def thermochemistry(self):
        s = self.state
        zero = s.zero_point()
        return ["", "--------------------------", "THERMOCHEMISTRY AT 298.15K",
                "--------------------------", "",
                "Temperature         ...   298.15 K", "Pressure            ...     1.00 atm",
                "Total Mass          ... %8.2f AMU" % s.mass(), "",
                "Summary of contributions to the inner energy U:",
                "Electronic energy                ... %15.8f Eh" % s.energy,
                "Zero point energy                ... %15.8f Eh %10.2f kcal/mol"
                % (zero, zero * 627.5095),
                "Thermal vibrational correction   ... %15.8f Eh %10.2f kcal/mol"
                % (0.0031, 0.0031 * 627.5095),
                "-" * 73,
                "Total thermal energy                %15.8f Eh" % (s.energy + zero + 0.0059), ""]


class QchemTail:
    """Q-Chem 6: the SCF cycles and the vibrational analysis."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = [" " + "-" * 39, "  Cycle       Energy         DIIS error", " " + "-" * 39]
        iterations = s.scf()
        for k, (value, _, _, error) in enumerate(iterations, 1):
            end = "  Convergence criterion met" if k == len(iterations) else ""
            out.append(" %4d %16.10f %13.2e  %s" % (k, value, error, end))
        return out + [" " + "-" * 39,
                      " SCF time:   CPU %.2fs  wall %.2fs" % (len(iterations) * 0.93,
                                                            len(iterations) * 0.91),
                      " SCF   energy in the final basis set = %.10f" % s.energy,
                      " Total energy in the final basis set = %.10f" % s.energy, ""]

    def frequencies(self):
        s = self.state
        rule = " " + "*" * 70
        out = [rule, " **" + " " * 66 + "**",
               " **" + "VIBRATIONAL ANALYSIS".center(66) + "**",
               " **" + "--------------------".center(66) + "**",
               " **" + "VIBRATIONAL FREQUENCIES (CM**-1) AND NORMAL MODES".center(66) + "**",
               " **" + "FORCE CONSTANTS (mDYN/ANGSTROM) AND REDUCED MASSES (AMU)".center(66)
               + "**",
               " **" + "INFRARED INTENSITIES (KM/MOL)".center(66) + "**",
               " **" + " " * 66 + "**", rule, ""]
        for first, count in groups(MODES, 3):
            columns = range(first, first + count)
            out += [" Mode:    " + "".join("%18d%5s" % (m + 1, "") for m in columns).rstrip(),
                    " Frequency:" + self.row(columns, s.frequencies, "%17.2f"),
                    " Force Cnst:" + "".join("%16.4f%7s" % (s.force_constant(m), "")
                                             for m in columns).rstrip(),
                    " Red. Mass:" + self.row(columns, s.masses, "%17.4f"),
                    " IR Active:" + "".join("%17s%6s" % ("YES", "") for _ in columns).rstrip(),
                    " IR Intens:" + self.row(columns, s.intensities, "%17.3f"),
                    " Raman Active:" + "".join("%14s%9s" % ("YES", "")
                                               for _ in columns).rstrip(),
                    ("            " + "   X      Y      Z        " * count).rstrip()]
            for atom, symbol in enumerate(s.symbols):
                out.append(" %-10s" % symbol + "".join(
                    "%7.3f%7.3f%7.3f  " % tuple(s.displacement(m, atom, a) for a in range(3))
                    for m in columns).rstrip())
            out += [" TransDip" + "".join(
                "%7.3f%7.3f%7.3f  " % (0.01 * s.intensities[m] ** 0.5, -0.002, 0.0)
                for m in columns).rstrip(), ""]
        zero = s.zero_point()
        return out + [rule, " **" + "STANDARD THERMODYNAMIC QUANTITIES AT   298.15 K  AND"
                      .center(66) + "**", rule, "",
                      " Molecular Mass: %17.6f amu" % s.mass(),
                      " Zero point vibrational energy: %11.3f kcal/mol" % (zero * 627.5095),
                      " Total Enthalpy: %26.3f kcal/mol" % (zero * 627.5095 + 3.9),
                      " Total Entropy: %27.3f cal/mol.K" % (78.0 + s.rng.uniform(0, 1e-3)), ""]

    @staticmethod
    def row(columns, values, form):
        return "".join(form % values[m] + "      " for m in columns).rstrip()


class GamessTail:
    """GAMESS-US 2018: the RHF SCF iterations and the frequencies of a
    hessian run, with the thermochemistry."""

    final = " FINAL R-B3LYP ENERGY IS %19.10f AFTER %3d ITERATIONS"

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = ["          -------------------------", "          RHF SCF CALCULATION",
               "          -------------------------", "",
               "     NUCLEAR ENERGY = %20.10f" % (-s.energy * 0.47),
               "     MAXIT =   30     NPUNCH=    2",
               "     EXTRAP=T  DAMP=F  SHIFT=F  RSTRCT=F  DIIS=T  DEM=F  SOSCF=F",
               "     DENSITY MATRIX CONV=  1.00E-05", "",
               "  ITER EX DEM     TOTAL ENERGY        E CHANGE  DENSITY CHANGE    DIIS ERROR"]
        iterations = s.scf()
        for k, (value, change, density, error) in enumerate(iterations, 1):
            out.append("  %2d %2d  0 %18.10f %16.10f %13.9f %13.9f"
                       % (k, min(k - 1, 9), value, change, density, error))
        return out + ["", "          -----------------", "          DENSITY CONVERGED",
                      "          -----------------",
                      "     TIME TO FORM FOCK OPERATORS=%10.1f SECONDS (%10.1f SEC/ITER)"
                      % (0.4 * len(iterations), 0.4),
                      "     TIME TO SOLVE SCF EQUATIONS=%10.1f SECONDS (%10.1f SEC/ITER)"
                      % (0.1 * len(iterations), 0.1), "",
                      self.final % (s.energy, len(iterations)), ""]

    def frequencies(self):
        s = self.state
        out = ["     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,",
               "     REDUCED MASSES IN AMU.", ""]
        for first, count in groups(MODES, 5):
            columns = range(first, first + count)
            out += ["                   " + "".join("%12d" % (m + 1) for m in columns),
                    "       FREQUENCY:   " + "".join("%12.2f" % s.frequencies[m]
                                                    for m in columns),
                    "    SYMMETRY:       " + "".join("%12s" % "A" for _ in columns),
                    "    REDUCED MASS:   " + "".join("%12.5f" % s.masses[m] for m in columns),
                    "    IR INTENSITY:   " + "".join("%12.5f" % (s.intensities[m] / 42.2561)
                                                    for m in columns), ""]
            for atom, symbol in enumerate(s.symbols):
                for axis, name in enumerate("XYZ"):
                    lead = "%3d   %-2s" % (atom + 1, symbol) if axis == 0 else " " * 8
                    out.append("%-19s%s" % (lead + "         " + name, "".join(
                        "%12.8f" % s.displacement(m, atom, axis) for m in columns)))
            out.append("")
        zero = s.zero_point()
        return out + ["     " + "-" * 40, "     THERMOCHEMISTRY AT T=  298.15 K",
                      "     " + "-" * 40, "",
                      "     USING IDEAL GAS, RIGID ROTOR, HARMONIC NORMAL MODE APPROXIMATIONS.",
                      "     P=  1.01325E+05 PASCAL.",
                      "     THE MOMENTS OF INERTIA ARE (IN AMU*BOHR**2)",
                      "     ZERO POINT ENERGY = %12.6f HARTREE/MOLECULE" % zero,
                      "     THERMAL ENERGY    = %12.6f HARTREE/MOLECULE" % (zero + 0.0047), ""]


class FireflyTail(GamessTail):
    """Firefly 8: GAMESS-US's layouts, with its own final energy line."""

    final = " FINAL ENERGY IS %19.10f AFTER %3d ITERATIONS"


class Cp2kTail:
    """CP2K 2024: the OT SCF of a QUICKSTEP run and the vibrational
    analysis."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = [" SCF WAVEFUNCTION OPTIMIZATION", "",
               "  " + "-" * 35 + " OT " + "-" * 39,
               "  Minimizer      : DIIS                : direct inversion",
               "                                         in the iterative subspace",
               "  Preconditioner : FULL_ALL            : diagonalization, state selective",
               "  " + "-" * 35 + " OT " + "-" * 39, "",
               "  Step     Update method      Time    Convergence         Total energy    Change",
               "  " + "-" * 78]
        iterations = s.scf()
        for k, (value, change, density, _) in enumerate(iterations, 1):
            out.append("%6d OT %-5s    0.15E+00%7.1f%15.8f%21.10f%10.2E"
                       % (k, "LS" if k % 2 == 0 and k < len(iterations) - 1 else "DIIS",
                          s.rng.choice((0.4, 0.5, 0.6)), density, value, change))
        return out + ["", "  *** SCF run converged in %5d steps ***" % len(iterations), "",
                      "  %-48s%30.14f" % ("Total energy:", s.energy), "",
                      " ENERGY| Total FORCE_EVAL ( QS ) energy [a.u.]:              %.12f"
                      % s.energy, ""]

    def frequencies(self):
        s = self.state
        out = [(" VIB|" + "NORMAL MODES - CARTESIAN DISPLACEMENTS".center(75)).rstrip(), " VIB|"]
        for first, count in groups(MODES, 3):
            columns = range(first, first + count)
            out += [" VIB|" + " " * 18 + "".join("%23d" % (m + 1) for m in columns),
                    " VIB|Frequency (cm^-1)" + self.row(columns, s.frequencies),
                    " VIB|IR int (KM/Mole) " + self.row(columns, s.intensities),
                    " VIB|Red.Masses (a.u.)" + self.row(columns, s.masses),
                    " VIB|Frc consts (a.u.)" + "".join("%23.6f" % (s.force_constant(m) * 0.0642)
                                                       for m in columns),
                    "", ("  ATOM  EL" + "     X      Y      Z  " * count).rstrip()]
            for atom, symbol in enumerate(s.symbols):
                out.append("%6d  %-2s" % (atom + 1, symbol) + "".join(
                    "%7.2f%7.2f%7.2f  " % tuple(s.displacement(m, atom, a) for a in range(3))
                    for m in columns).rstrip())
            out.append("")
        zero = s.zero_point()
        return out + [" VIB| Temperature [K]:%56.6f" % 298.15,
                      " VIB| Zero-point energy [kJ/mol]:%45.6f" % (zero * 2625.4996),
                      " VIB| Entropy [kJ/(mol K)]:%51.6f" % 0.312345, ""]

    @staticmethod
    def row(columns, values):
        return "".join("%23.6f" % values[m] for m in columns)


class BdfTail:
    """BDF 2023: the iterations of module scf and the vibrations of module
    bdfopt with the thermochemistry."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = [" Start running module scf", "", "  Wave function is RKS", "",
               "  Iter.   idiis  vshift       SCF Energy            DeltaE          RMSDeltaD"]
        iterations = s.scf()
        for k, (value, change, density, _) in enumerate(iterations, 1):
            out.append("%5d%9d%9.3f%19.10f%18s%13s" % (
                k, min(k - 1, 8), 0.0, value, fortran_e(change), fortran_e(density, 4)))
        return out + ["  diis/vshift is closed at iter = %3d" % len(iterations), "",
                      "  Final scf result", "    E_tot =     %16.8f" % s.energy,
                      "    E_ele =     %16.8f" % (s.energy * 1.47), ""]

    def frequencies(self):
        s = self.state
        out = [" Start running module bdfopt", "", " Results of vibrations:",
               " Normal frequencies (cm^-1), reduced masses (AMU), force constants (mDyn/A)",
               ""]
        for first, count in groups(MODES, 3):
            columns = range(first, first + count)
            out += ["%51s" % "" + "".join("%-34d" % (m + 1) for m in columns).rstrip(),
                    "         Irreps" + "".join("%36s" % "A" if k == 0 else "%34s" % "A"
                                                for k in range(count)),
                    "     Frequencies" + self.row(columns, s.frequencies.values()),
                    "  Reduced masses" + self.row(columns, s.masses.values()),
                    " Force constants" + self.row(columns, [s.force_constant(m)
                                                            for m in range(MODES)]),
                    "  IR intensities" + self.row(columns, s.intensities.values()),
                    ("       Atom  Sym" + "        X         Y         Z  " * count).rstrip()]
            for atom, symbol in enumerate(s.symbols):
                out.append("%11d  %-2s " % (atom + 1, symbol) + "".join(
                    "%10.5f%10.5f%10.5f " % tuple(s.displacement(m, atom, a) for a in range(3))
                    for m in columns).rstrip())
            out.append("")
        zero = s.zero_point()
        return out + [" Thermal Contributions to Energies, Enthalpy, and Free Energy", "",
                      " Temperature =     298.1500 Kelvin         Pressure =       1.0000 Atm",
                      " Zero-point Energy                          : %15.6f" % zero,
                      " Thermal Correction to Energy               : %15.6f" % (zero + 0.0047),
                      " Sum of Electronic and Zero-point Energies  : %15.6f"
                      % (s.energy + zero), "", " End running module bdfopt", ""]

    @staticmethod
    def row(columns, values):
        return "".join(("%36.4f" if k == 0 else "%34.4f") % values[m]
                       for k, m in enumerate(columns))


class NwchemTail:
    """NWChem 7.2: the iterations of the DFT module and the frequency
    analysis of the nuclear hessian."""

    def __init__(self, state):
        self.state = state

    def scf(self):
        s = self.state
        out = ["                                 NWChem DFT Module",
               "                                 -----------------", "",
               "   convergence    iter        energy       DeltaE   RMS-Dens  Diis-err    time",
               " ---------------- ----- ----------------- --------- --------- ---------  ------"]
        iterations = s.scf()
        for k, (value, change, density, error) in enumerate(iterations, 1):
            out.append(" d= 0,ls=0.0,diis%6d%18.10f%10s%10s%10s%8.1f" % (
                k, value, d_format(change), d_format(density), d_format(error), 0.3 * k))
        return out + ["", "         Total DFT energy =%22.12f" % s.energy,
                      "      One electron energy =%22.12f" % (s.energy * 1.92),
                      "           Coulomb energy =%22.12f" % (s.energy * -0.79),
                      "    Exchange-Corr. energy =%22.12f" % (s.energy * 0.14),
                      " Nuclear repulsion energy =%22.12f" % (s.energy * -0.27), "",
                      "     Total iterative time =%6.1fs" % (0.3 * len(iterations)), ""]

    def frequencies(self):
        s = self.state
        out = ["", "             NWChem Nuclear Hessian and Frequency Analysis",
               "             ---------------------------------------------", "",
               "          -------------------------------------------------",
               "          NORMAL MODE EIGENVECTORS IN CARTESIAN COORDINATES",
               "          -------------------------------------------------",
               "                 (Frequencies expressed in cm-1)", ""]
        for first, count in groups(MODES, 6):
            columns = range(first, first + count)
            out += ["          " + "".join("%12d" % (m + 7) for m in columns), " ",
                    " P.Frequency " + "".join("%12.2f" % s.frequencies[m] for m in columns),
                    " "]
            for row in range(3 * ATOMS):
                atom, axis = divmod(row, 3)
                out.append("%12d " % (row + 1) + "".join(
                    "%12.5f" % s.displacement(m, atom, axis) for m in columns))
            out.append("")
        out += [" " + "-" * 76,
                " Normal Eigenvalue ||           Projected Infra Red Intensities",
                "  Mode   [cm**-1]  || [atomic units] [(debye/angs)**2] [(KM/mol)] [arbitrary]",
                " ------ ---------- || -------------- ----------------- ---------- -----------"]
        for m in range(MODES):
            intensity = s.intensities[m]
            out.append(" %5d %10.3f || %14.6f %17.3f %10.3f %11.3f" % (
                m + 7, s.frequencies[m], intensity / 974.88, intensity / 42.2561, intensity,
                intensity / 10.0))
        return out + [" " + "-" * 76, "",
                      " Zero-Point correction to Energy  = %9.3f kcal/mol  (%10.6f au)"
                      % (s.zero_point() * 627.5095, s.zero_point()), ""]


TAILS = {"gaussian": GaussianTail, "orca": OrcaTail, "qchem": QchemTail,
         "gamess": GamessTail, "firefly": FireflyTail, "cp2k": Cp2kTail, "bdf": BdfTail,
         "nwchem": NwchemTail}
# Programs whose outputs are followed by plain text only.
TEXT_TAIL_ONLY = ("turbomole", "psi4", "dalton", "adf", "jaguar")


def write_program_tail(output, rng, target, program):
    """The program's SCF cycles and frequency section, again and again."""
    state = GroundState(rng)
    tail = TAILS[program](state)
    while output.tail_bytes < target:
        state.advance()
        output.lines(tail.scf() + tail.frequencies())


# -- unended block ---------------------------------------------------------

# Amplitude rows of each state, so that 200 MB of the block hold fewer than
# 10,000 states (GAMESS-US prints the state number in four columns).
UNENDED_ROWS = 500
# Occupied and virtual orbitals of the rows (those of the GAMESS-US 2018
# fixture: 16 occupied orbitals, 72 basis functions).
UNENDED_OCCUPIED = 16
UNENDED_ORBITALS = 72
UNENDED_NOTED = 10


def printed_micro(rng, low, high, tie):
    """A value in millionths, as printed with six decimals, whose rounding
    to fewer decimals is never a tie (its last digits are not `tie`)."""
    value = rng.randint(int(low * 1e6), int(high * 1e6))
    modulus = 10 ** len(str(tie))
    if abs(value) % modulus == tie:
        value += 1
    return value / 1e6


class UnendedBlock:
    """A GAMESS-US block of singlet TD-DFT states with many amplitude rows,
    one state after the other without end."""

    def __init__(self, rng):
        self.rng = rng
        self.pairs = [(o, v) for o in range(1, UNENDED_OCCUPIED + 1)
                      for v in range(UNENDED_OCCUPIED + 1, UNENDED_ORBITALS + 1)]
        self.notes = {}

    def head(self):
        return ["", " BEGINNING TDDFT EIGENVALUES AND EIGENVECTORS", "", "",
                "          -------------------", "          SINGLET EXCITATIONS",
                "          -------------------", ""]

    def state(self, number):
        rng = self.rng
        ev = float("%.6f" % (3.0 + 0.0004 * number + rng.randint(0, 300) / 1e6))
        f = printed_micro(rng, 0.0, 0.9, 50)
        rows = []
        for k, (o, v) in enumerate(rng.sample(self.pairs, UNENDED_ROWS)):
            if k == 0:
                x = rng.choice((-1, 1)) * printed_micro(rng, 0.6, 0.98, 5)
                y = printed_micro(rng, -0.2, 0.2, 5)
            elif k == 1:
                x = printed_micro(rng, -0.35, 0.35, 5)
                y = printed_micro(rng, -0.05, 0.05, 5)
            else:
                x = printed_micro(rng, -0.0999, 0.0999, 5)
                y = printed_micro(rng, -0.0999, 0.0999, 5)
            rows.append((o, v, x, y))
        if number <= UNENDED_NOTED:
            self.notes["S%d" % number] = state_notes(ev, f, rows)
        out = [" STATE #%4d  ENERGY = %12.6f EV" % (number, ev),
               " OSCILLATOR STRENGTH = %12.6f" % f,
               " LAMBDA DIAGNOSTIC   = %9.3f (RYDBERG/CHARGE TRANSFER CHARACTER)"
               % rng.uniform(0.3, 0.9),
               " SYMMETRY OF STATE   =    A", "",
               "                 EXCITATION  DE-EXCITATION",
               "   OCC     VIR      AMPLITUDE      AMPLITUDE",
               "    I       A          X(I->A)        Y(A->I)",
               "   ---     ---      ---------      ---------"]
        out += ["   %5d   %5d  %12.6f   %12.6f" % row for row in rows]
        return out + [""]


def state_notes(ev, f, rows):
    """The notes of a GAMESS-US state: wavelength from its energy, f, and
    per row the excitation (X) and the de-excitation (Y) above the
    threshold."""
    items = []
    for o, v, x, y in rows:
        if abs(x) > THRESHOLD:
            items.append("%d->%d=%.5f" % (o, v, x))
        if abs(y) > THRESHOLD:
            items.append("%d<-%d=%.5f" % (o, v, y))
    return ("λ = %.2f nm\nf = %.4f\nTransOrbit:\n" % (EV_NM / ev, f)) + "\n".join(items)


def write_unended_block(output, rng, target):
    block = UnendedBlock(rng)
    output.lines(block.head())
    number = 0
    while output.tail_bytes < target:
        number += 1
        output.lines(block.state(number))
    return {"stateNotes": block.notes, "states": number}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", choices=sorted(TAILS) + sorted(TEXT_TAIL_ONLY),
                        required=True)
    parser.add_argument("--kind", choices=("text", "program", "unended"), required=True)
    parser.add_argument("--size-mb", type=float, required=True,
                        help="bytes of the tail, in MB of 10^6 bytes")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--head", required=True, help="the program's output the tail follows")
    parser.add_argument("--info", help="write the sizes (and the unended block's notes) here")
    args = parser.parse_args()
    if args.kind == "program" and args.program not in TAILS:
        parser.error("--kind program: no output of %s is written; use --kind text"
                     % args.program)
    if args.kind == "unended" and args.program != "gamess":
        parser.error("--kind unended is a GAMESS-US block: use --program gamess")
    with open(args.head, "rb") as f:
        head = f.read()
    if not head.endswith(b"\n"):
        parser.error("%s does not end with a line end" % args.head)
    rng = random.Random("%s-%s-%d" % (args.program, args.kind, args.seed))
    output = Output(sys.stdout.buffer, "\r\n" if head.endswith(b"\r\n") else "\n")
    output.head(head)
    target = int(args.size_mb * 1e6)
    info = {}
    if args.kind == "text":
        write_text_tail(output, rng, target)
    elif args.kind == "program":
        write_program_tail(output, rng, target, args.program)
    else:
        info = write_unended_block(output, rng, target)
    output.flush()
    sys.stdout.buffer.flush()
    info.update({"head_bytes": len(head), "tail_bytes": output.tail_bytes,
                 "bytes": len(head) + output.tail_bytes})
    if args.info:
        with open(args.info, "w", encoding="utf-8") as f:
            json.dump(info, f, indent=1, ensure_ascii=False)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
