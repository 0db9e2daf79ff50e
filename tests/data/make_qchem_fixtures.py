#!/usr/bin/env python3
"""Writes the Q-Chem output fixtures of tests/data/qchem.

Every file is synthetic: molecules, energies, states, amplitudes and
orbital energies are made up to look like the output of Q-Chem 4.4, 5.4 and
6.1, with the line formats the log reader relies on (the welcome banner,
the electron counts, the "Orbital Energies (a.u.)" block, the titles of the
blocks of excited states, "Excited state" lines, "Strength" lines and the
amplitude lines).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from:

  {"statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for an output the excited-state import rejects.

Run from anywhere:  python3 tests/data/make_qchem_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import math
import os

from fixture_output import (NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "qchem")

FAILURE = "未在log中找到TDDFT段落（Excitation Energies），退出。"
DASHES = " " + "-" * 62


class Amplitude:
    """One amplitude line: D/S/V labels, the amplitude, X/Y and spin."""

    def __init__(self, frm, to, value, part="", spin=""):
        self.frm = frm      # ("D", 15) ...
        self.to = to
        self.value = value
        self.part = part    # "", "X" or "Y"
        self.spin = spin    # "", "alpha" or "beta"

    def line(self):
        text = "    "
        if self.part:
            text += self.part + ": "
        text += "%s(%5d) --> %s(%5d) amplitude = %7.4f" % (
            self.frm[0], self.frm[1], self.to[0], self.to[1], self.value)
        if self.spin:
            text += " " + self.spin
        return text

    def orbital(self, label, na, nb):
        space, n = label
        if space == "V":
            return max(na, nb) + n
        if space == "S":
            return min(na, nb) + n
        return n

    def item(self, na, nb):
        return contribution(self.orbital(self.frm, na, nb),
                            self.orbital(self.to, na, nb),
                            float("%.4f" % self.value), self.part == "Y")


class State:
    def __init__(self, ev, f, amplitudes, multiplicity="Singlet", s2=None):
        self.ev = ev
        self.f = f
        self.amplitudes = amplitudes
        self.multiplicity = multiplicity
        self.s2 = s2

    def lines(self, number, total):
        out = [" Excited state %3d: excitation energy (eV) = %10.4f"
               % (number, self.ev),
               "    Total energy for state %3d: %27.8f au"
               % (number, total + self.ev / NOTE_EV)]
        if self.s2 is not None:
            out.append("    <S**2>     : %10.4f" % self.s2)
        else:
            out.append("    Multiplicity: %s" % self.multiplicity)
        out.append("    Trans. Mom.: %7.4f X %8.4f Y %8.4f Z"
                   % (0.0, math.sqrt(self.f) * 2.1, 0.0))
        out.append("    Strength   : %16.10f" % self.f)
        out += [a.line() for a in self.amplitudes]
        out.append("")
        return out

    def notes(self, na, nb):
        return state_note(wavelength(float("%.4f" % self.ev)),
                          float("%.10f" % self.f),
                          [a.item(na, nb) for a in self.amplitudes])


class Orbitals:
    """The alpha (and beta) values of an "Orbital Energies" block."""

    def __init__(self, occupied, virtual, decimals=4, labels=None,
                 beta=None, title_symmetries=False, restricted=""):
        self.occupied = occupied
        self.virtual = virtual
        self.decimals = decimals
        self.labels = labels          # irreps, one per orbital, or None
        self.beta = beta              # (occupied, virtual) or None
        self.title_symmetries = title_symmetries
        self.restricted = restricted  # "", "Restricted" or "Unrestricted"

    def value_text(self, value):
        width = 8 if self.decimals == 4 else 7
        if value is None:
            return "*" * width
        return "%*.*f" % (width, self.decimals, value)

    def value_lines(self, values, first):
        out = []
        for start in range(0, len(values), 8):
            chunk = values[start:start + 8]
            out.append(" ".join(self.value_text(v) for v in chunk))
            if self.labels:
                labels = self.labels[first + start:first + start + len(chunk)]
                out.append("   " + "  ".join("%2d %-3s" % (k, irrep)
                                            for k, irrep in labels))
        return out

    def spin_lines(self, heading, occupied, virtual):
        out = [" " + heading, " -- Occupied --"]
        out += self.value_lines(occupied, 0)
        out.append(" -- Virtual --")
        out += self.value_lines(virtual, len(occupied))
        return out

    def lines(self):
        title = "Orbital Energies (a.u.)"
        if self.title_symmetries:
            title += " and Symmetries"
        heading = "Alpha MOs" + (", " + self.restricted if self.restricted else "")
        out = [DASHES, " " * 20 + title, DASHES, ""]
        out += self.spin_lines(heading, self.occupied, self.virtual)
        if self.beta:
            out.append("")
            beta_heading = "Beta MOs" + (", " + self.restricted
                                          if self.restricted else "")
            out += self.spin_lines(beta_heading, *self.beta)
        out.append(DASHES)
        return out

    def notes(self):
        values = list(self.occupied) + list(self.virtual)
        return frontier_notes(
            {k: float(self.value_text(v)) for k, v in enumerate(values, 1)
             if v is not None}, len(self.occupied))


def Log(name, crlf=False):
    return FixtureOutput(OUT_DIR, name, crlf)


def banner(log, version, before=()):
    log.add(list(before))
    log.add("                  Welcome to Q-Chem",
            "     A Quantum Leap Into The Future Of Chemistry",
            "", "",
            " Q-Chem %s, Q-Chem, Inc., Pleasanton, CA (2022)" % version,
            "",
            " E. Epifanovsky,  A. T. B. Gilbert,  Xintian Feng,  Joonho Lee,",
            " Yuezhi Mao,  N. Mardirossian,  P. Pokhilko,  A. White, ...",
            "", " Q-Chem begins on Sat Dec 12 10:00:00 2026", "",
            " Host: node042", "0", "",
            "     Scratch files written to /scratch/qchem123//", " Aug1722 e1ba2a1 ",
            " Processing $rem in /opt/qchem/config/preferences:",
            " Processing $rem in /home/user/.qchemrc:", "")


def user_input(log, rem):
    log.add(" --------------------------------------------------------------",
            " User input:",
            " --------------------------------------------------------------",
            "$molecule", "0 1",
            "C       -0.6021    0.0000    1.8400",
            "C        0.6021    0.0000    0.6800",
            "H       -1.5500    0.0000    1.3100",
            "$end", "", "$rem")
    log.add(["   %-24s %s" % kv for kv in rem])
    log.add("$end",
            " --------------------------------------------------------------")


def scf(log, alpha, beta, energy):
    log.add(" ----------------------------------------------------------------",
            "             Standard Nuclear Orientation (Angstroms)",
            "    I     Atom           X                Y                Z",
            " ----------------------------------------------------------------",
            "    1      C      -0.6021180000     0.0000000000     1.8400010000",
            "    2      C       0.6021180000     0.0000000000     0.6800000000",
            " ----------------------------------------------------------------",
            " Nuclear Repulsion Energy =         103.6021345678 hartrees",
            " There are %8d alpha and %8d beta electrons" % (alpha, beta),
            " Requested basis set is 6-31G*",
            " There are 28 shells and 72 basis functions", "",
            " ---------------------------------------",
            "  Cycle       Energy         DIIS error",
            " ---------------------------------------",
            "    1    %.10f      3.21e-02  " % (energy + 0.8),
            "    2    %.10f      1.12e-03  " % (energy + 0.001),
            "    3    %.10f      4.50e-08  Convergence criterion met"
            % energy,
            " ---------------------------------------",
            " SCF time:   CPU 12.31s  wall 12.00s",
            " SCF   energy in the final basis set = %.10f" % energy,
            " Total energy in the final basis set = %.10f" % energy, "")


def td_block(log, title, states, total):
    log.add(" " + "-" * 62, " " * 20 + title, " " + "-" * 62, "")
    for number, state in enumerate(states, 1):
        log.add(state.lines(number, total))
    log.add(" " + "-" * 51, "")


def ending(log):
    log.add(" Total job time:  120.45s(wall), 118.23s(cpu) ",
            " Sat Dec 12 10:02:00 2026", "",
            "        *************************************************************",
            "        *                                                           *",
            "        *  Thank you very much for using Q-Chem.  Have a nice day.  *",
            "        *                                                           *",
            "        *************************************************************",
            "")


def expected_of(states, na, nb, orbitals):
    stored = {}
    for number, state in enumerate(states, 1):
        if number > REPORTED_STATES:
            break
        stored["S%d" % number] = state.notes(na, nb)
    return expected(stored, orbitals.notes() if orbitals else {})


# Energies of the model molecules' orbitals.
OCC16 = [-10.1867, -10.1866, -10.1765, -10.1765, -0.8012, -0.7457, -0.6235,
         -0.5679, -0.5012, -0.4523, -0.4321, -0.3987, -0.3712, -0.3456,
         -0.3102, -0.2315]
VIRT16 = [-0.0312, 0.0823, 0.1156, 0.1423, 0.1689, 0.1923, 0.2134, 0.2456,
          0.2789, 0.3012, 0.3345, 0.3678]


def singlet_states(count, homo=16, seed=0):
    states = []
    for k in range(count):
        ev = 4.8 + 0.37 * k + 0.011 * ((k * 7 + seed) % 5)
        f = ((k * 37 + seed) % 11) / 10.0 * (0.9 if k % 3 == 0 else 0.05)
        major = Amplitude(("D", homo - k % 3), ("V", 1 + k % 4),
                          0.9266 - 0.02 * k)
        minor = Amplitude(("D", homo - 1 - k % 2), ("V", 2 + k % 3),
                          (-0.2134 + 0.01 * k) if k % 2 else 0.0873)
        states.append(State(ev, f, [major, minor]))
    return states


def qchem5_tda_singlets():
    log = Log("qchem5_tda_singlets")
    banner(log, "5.4")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*"),
                     ("CIS_N_ROOTS", "12"), ("CIS_TRIPLETS", "FALSE")])
    scf(log, 16, 16, -155.0351234567)
    orbitals = Orbitals(OCC16, VIRT16)
    log.add(orbitals.lines(), "")
    log.add(" Ground-State Mulliken Net Atomic Charges", "")
    states = singlet_states(12)
    td_block(log, "TDDFT/TDA Excitation Energies", states, -155.0351234567)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem6_rpa():
    log = Log("qchem6_rpa")
    banner(log, "6.1")
    user_input(log, [("METHOD", "PBE0"), ("BASIS", "def2-SVP"),
                     ("CIS_N_ROOTS", "6"), ("RPA", "TRUE")])
    scf(log, 16, 16, -155.1123456789)
    labels = [(k + 1, "Ag" if k % 2 == 0 else "Bu") for k in range(28)]
    orbitals = Orbitals(OCC16, VIRT16, labels=labels, title_symmetries=True,
                        restricted="Restricted")
    log.add(orbitals.lines(), "")
    tda = singlet_states(6, seed=3)
    td_block(log, "TDDFT/TDA Excitation Energies", tda, -155.1123456789)
    rpa = []
    for k, state in enumerate(singlet_states(6, seed=5)):
        amplitudes = []
        for a in state.amplitudes:
            amplitudes.append(Amplitude(a.frm, a.to, a.value, "X"))
        amplitudes.append(Amplitude(state.amplitudes[0].frm,
                                    state.amplitudes[0].to,
                                    -0.1123 - 0.01 * k, "Y"))
        amplitudes.append(Amplitude(("D", 14), ("V", 2), 0.0456, "Y"))
        rpa.append(State(state.ev - 0.05, state.f * 0.93, amplitudes))
    td_block(log, "TDDFT Excitation Energies", rpa, -155.1123456789)
    ending(log)
    log.write(expected_of(rpa, 16, 16, orbitals))


def qchem6_unrestricted():
    log = Log("qchem6_unrestricted")
    banner(log, "6.1")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*"),
                     ("UNRESTRICTED", "TRUE"), ("CIS_N_ROOTS", "5")])
    scf(log, 16, 15, -154.4567890123)
    occ_b = OCC16[:15]
    orbitals = Orbitals(OCC16, VIRT16, beta=(occ_b, [-0.1902] + VIRT16),
                        restricted="Unrestricted")
    log.add(orbitals.lines(), "")
    states = [
        State(2.1034, 0.0012, [Amplitude(("D", 15), ("S", 1), 0.9512, "", "beta"),
                              Amplitude(("S", 1), ("V", 1), -0.1823, "", "alpha")],
              s2=0.7623),
        State(3.4567, 0.1234, [Amplitude(("S", 1), ("V", 1), 0.8876, "", "alpha"),
                              Amplitude(("D", 14), ("S", 1), 0.3012, "", "beta"),
                              Amplitude(("D", 15), ("V", 2), 0.0512, "", "alpha")],
              s2=0.8012),
        State(4.0123, 0.0456, [Amplitude(("D", 15), ("V", 1), 0.6543, "", "alpha"),
                              Amplitude(("D", 15), ("V", 1), -0.6498, "", "beta")],
              s2=1.7421),
        State(4.5678, 0.0, [Amplitude(("D", 13), ("S", 1), 0.9901, "", "beta")],
              s2=0.7598),
        State(5.0012, 0.2345, [Amplitude(("S", 1), ("V", 3), 0.9012, "", "alpha"),
                              Amplitude(("D", 12), ("V", 1), 0.2108, "", "beta")],
              s2=0.7712),
    ]
    td_block(log, "TDDFT/TDA Excitation Energies", states, -154.4567890123)
    ending(log)
    log.write(expected_of(states, 16, 15, orbitals))


def qchem5_sos_cisd0():
    log = Log("qchem5_sos_cisd0")
    banner(log, "5.4")
    user_input(log, [("METHOD", "SOSCIS(D0)"), ("BASIS", "cc-pVDZ"),
                     ("CIS_N_ROOTS", "4"), ("AUX_BASIS", "rimp2-cc-pVDZ")])
    scf(log, 16, 16, -154.2345678901)
    orbitals = Orbitals(OCC16, VIRT16)
    log.add(orbitals.lines(), "")
    cis = singlet_states(4, seed=1)
    td_block(log, "CIS Excitation Energies", cis, -154.2345678901)
    sos = [State(s.ev - 0.3123, s.f, s.amplitudes) for s in singlet_states(4, seed=2)]
    td_block(log, "SOS-CIS(D0) Excitation Energies", sos, -154.2345678901)
    ending(log)
    log.write(expected_of(sos, 16, 16, orbitals))


def qchem6_multijob():
    log = Log("qchem6_multijob")
    banner(log, "6.1")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*"),
                     ("CIS_N_ROOTS", "3")])
    scf(log, 20, 20, -230.1234567890)
    first = Orbitals([-10.5] * 4 + [-0.9, -0.8, -0.7, -0.6, -0.5, -0.45, -0.41,
                                    -0.38, -0.35, -0.33, -0.31, -0.29,
                                    -0.27, -0.26, -0.25, -0.24],
                     [0.01, 0.05, 0.09])
    log.add(first.lines(), "")
    td_block(log, "TDDFT/TDA Excitation Energies", singlet_states(3, 20, 4),
             -230.1234567890)
    log.add("", "", " " + "=" * 40,
            " Running Job 2 of 2 qchem6_multijob.in", " " + "=" * 40, "")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*"),
                     ("CIS_N_ROOTS", "4"), ("SCF_GUESS", "READ")])
    scf(log, 16, 16, -155.0351234567)
    orbitals = Orbitals(OCC16, VIRT16)
    log.add(orbitals.lines(), "")
    states = singlet_states(4, 16, 6)
    td_block(log, "TDDFT/TDA Excitation Energies", states, -155.0351234567)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem6_many_states():
    log = Log("qchem6_many_states")
    banner(log, "6.1")
    user_input(log, [("METHOD", "CAM-B3LYP"), ("BASIS", "6-31+G*"),
                     ("CIS_N_ROOTS", "100")])
    scf(log, 16, 16, -155.2233445566)
    orbitals = Orbitals(OCC16, VIRT16 + [0.4 + 0.01 * k for k in range(120)])
    log.add(orbitals.lines(), "")
    states = singlet_states(100, seed=7)
    td_block(log, "TDDFT/TDA Excitation Energies", states, -155.2233445566)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem5_asterisks():
    log = Log("qchem5_asterisks")
    banner(log, "5.4")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "def2-TZVP"),
                     ("CIS_N_ROOTS", "3")])
    scf(log, 16, 16, -5123.4567890123)
    # A core energy too wide for its field, and an unknown HOMO-1: the
    # numbering holds, and HOMO-1 gets no note.
    occupied = [None] + OCC16[1:14] + [None] + OCC16[15:]
    orbitals = Orbitals(occupied, VIRT16)
    log.add(orbitals.lines(), "")
    states = singlet_states(3, seed=8)
    td_block(log, "TDDFT/TDA Excitation Energies", states, -5123.4567890123)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem6_tda_crlf():
    log = Log("qchem6_tda_crlf", crlf=True)
    banner(log, "6.1", before=("#!/bin/bash", "#SBATCH --job-name=td",
                               "Loading module qchem/6.1"))
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*"),
                     ("CIS_N_ROOTS", "5")])
    scf(log, 16, 16, -155.0351234567)
    orbitals = Orbitals(OCC16, VIRT16)
    log.add(orbitals.lines(), "")
    states = singlet_states(5, seed=9)
    td_block(log, "TDDFT/TDA Excitation Energies", states, -155.0351234567)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem4_cis():
    log = Log("qchem4_cis")
    banner(log, "4.4")
    user_input(log, [("EXCHANGE", "HF"), ("BASIS", "6-31G"),
                     ("CIS_N_ROOTS", "4")])
    scf(log, 16, 16, -153.9876543210)
    orbitals = Orbitals([round(v, 3) for v in OCC16],
                        [round(v, 3) for v in VIRT16], decimals=3)
    log.add(orbitals.lines(), "")
    states = singlet_states(4, seed=10)
    td_block(log, "CIS Excitation Energies", states, -153.9876543210)
    ending(log)
    log.write(expected_of(states, 16, 16, orbitals))


def qchem6_ground_state():
    log = Log("qchem6_ground_state")
    banner(log, "6.1")
    user_input(log, [("METHOD", "B3LYP"), ("BASIS", "6-31G*")])
    scf(log, 16, 16, -155.0351234567)
    log.add(Orbitals(OCC16, VIRT16).lines(), "")
    # A line that mentions a block without being its title.
    log.add(" No TDDFT/TDA Excitation Energies were requested.", "")
    ending(log)
    log.write({"failure": FAILURE})


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for make in (qchem5_tda_singlets, qchem6_rpa, qchem6_unrestricted,
                 qchem5_sos_cisd0, qchem6_multijob, qchem6_many_states,
                 qchem5_asterisks, qchem6_tda_crlf, qchem4_cis,
                 qchem6_ground_state):
        make()


if __name__ == "__main__":
    main()
