#!/usr/bin/env python3
"""Writes the GAMESS-US output fixtures of tests/data/gamess, and the
Firefly and PC GAMESS ones of tests/data/firefly.

Every file is synthetic: molecules, energies, states, amplitudes and
orbital energies are made up to look like the output of GAMESS-US (2007,
2013, 2018, 2019), Firefly 8 and PC GAMESS 7.1, with the line formats the
log reader relies on (the banners, the blocks of TD-DFT states, the
"EXCITED STATE" lines with their tables and the table "TDDFT EXCITATION
ENERGIES", the EIGENVECTORS and MOLECULAR ORBITALS blocks and the count of
occupied orbitals).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that output with its default threshold of 0.1, computed here
from the data the file is written from (the same layout as the ORCA and
Q-Chem fixtures' files), or {"failure": MESSAGE}.

Run from anywhere:  python3 tests/data/make_gamess_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import os

from fixture_output import (EV_NM, NOTE_EV, REPORTED_STATES, FixtureOutput,
                            contribution, expected, frontier_notes,
                            state_note, wavelength)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "gamess")
# Firefly and PC GAMESS are programs of their own to the tool.
FIREFLY_DIR = os.path.join(HERE, "firefly")

FAILURE = "未在log中找到TDDFT段落（EXCITATIONS），退出。"
STARS = "*" * 60


def Log(name, crlf=False, out_dir=OUT_DIR):
    return FixtureOutput(out_dir, name, crlf)


# ---------------------------------------------------------------- GAMESS-US

def gamess_banner(log, version):
    log.add("", "          " + STARS[:54],
            "          *         GAMESS VERSION = %-19s*" % version,
            "          *             FROM IOWA STATE UNIVERSITY             *",
            "          * M.W.SCHMIDT, K.K.BALDRIDGE, J.A.BOATZ, S.T.ELBERT, *",
            "          " + STARS[:54], " EXECUTION OF GAMESS BEGUN Sat Dec 12 10:00:00 2026", "")


def run_summary(log, occupied_alpha, occupied_beta, frozen=None):
    log.add("     $CONTRL OPTIONS", "     ---------------",
            " SCFTYP=RHF          RUNTYP=ENERGY       EXETYP=RUN",
            "", " TOTAL NUMBER OF BASIS SET SHAPELLS          =   28",
            " NUMBER OF CARTESIAN GAUSSIAN BASIS FUNCTIONS =   72",
            " NUMBER OF ELECTRONS                          =   %d"
            % (occupied_alpha + occupied_beta),
            " CHARGE OF MOLECULE                           =    0",
            " SPIN MULTIPLICITY                            =    %d"
            % (occupied_alpha - occupied_beta + 1),
            " NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   %d" % occupied_alpha,
            " NUMBER OF OCCUPIED ORBITALS (BETA )          =   %d" % occupied_beta,
            " TOTAL NUMBER OF ATOMS                        =    6")
    if frozen is not None:
        log.add(" NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS    =   %d" % frozen)
    log.add("")


def energy_text(value):
    return "*" * 10 if value is None else "%10.4f" % value


def orbital_block(log, energies, title="EIGENVECTORS", end="RHF"):
    """One block of orbitals in groups of five, numbered from 1."""
    log.add("", "          " + "-" * len(title), "          " + title,
            "          " + "-" * len(title), "")
    for start in range(0, len(energies), 5):
        group = energies[start:start + 5]
        log.add("                 " + "".join("%11d" % (start + k + 1)
                                              for k in range(len(group))),
                "                 " + " " + " ".join(energy_text(e) for e in group),
                "                 " + "".join("%11s" % "A" for _ in group))
        for ao in range(1, 4):
            log.add("  %3d  C  1  S  " % ao
                    + "".join("%11.6f" % (0.1 * ao - 0.03 * k)
                              for k in range(len(group))))
        log.add("")
    if end:
        log.add(" ...... END OF %s CALCULATION ......" % end, "")


def gamess_state(number, ev, f, rows, layout):
    lines = [" STATE #%4d  ENERGY = %12.6f EV" % (number, ev),
             " OSCILLATOR STRENGTH = %12.6f" % f,
             " LAMBDA DIAGNOSTIC   =     0.681 (RYDBERG/CHARGE TRANSFER CHARACTER)",
             " SYMMETRY OF STATE   =    A", ""]
    if layout == 2010:
        lines += ["                 EXCITATION  DE-EXCITATION",
                  "   OCC     VIR      AMPLITUDE      AMPLITUDE",
                  "    I       A          X(I->A)        Y(A->I)",
                  "   ---     ---      ---------      ---------"]
        lines += ["   %5d   %5d  %12.6f   %12.6f" % r for r in rows]
    else:
        lines += ["        DRF    COEF       OCC      VIR",
                  "        ---    ----       ---      ---"]
        lines += ["       %4d %9.6f   %4d  ->  %4d" % (10 + k, r[2], r[0], r[1])
                  for k, r in enumerate(rows)]
    return lines + [""]


def gamess_notes(states, layout):
    notes = {}
    for number, (ev, f, rows) in enumerate(states, 1):
        if number > REPORTED_STATES:
            break
        ev = float("%.6f" % ev)
        items = []
        for occ, vir, x, y in rows:
            items.append(contribution(occ, vir, float("%.6f" % x)))
            if layout == 2010:
                items.append(contribution(occ, vir, float("%.6f" % y),
                                          back=True))
        notes["S%d" % number] = state_note(wavelength(ev), float("%.6f" % f),
                                           items)
    return notes


def td_block(log, states, layout, title="SINGLET EXCITATIONS", summary=True):
    log.add("", "          " + "-" * len(title), "          " + title,
            "          " + "-" * len(title), "")
    for number, (ev, f, rows) in enumerate(states, 1):
        log.add(gamess_state(number, ev, f, rows, layout))
    if summary:
        log.add("", "          ----------------------------------",
                "          SUMMARY OF TDDFT RESULTS",
                "          ----------------------------------", "",
                "   STATE       ENERGY     EXCITATION      TRANSITION DIPOLE, A.U.  OSCILLATOR",
                "                HARTREE          EV         X          Y          Z   STRENGTH")
        for number, (ev, f, rows) in enumerate(states, 1):
            log.add("  %2d  A    %14.10f  %8.3f  %9.4f  %9.4f  %9.4f  %8.3f"
                    % (number, -382.5 + ev / NOTE_EV, ev, 0.1, 0.2, 0.0, f))
        log.add("")


def orbital_notes(energies, homo):
    return frontier_notes({k: float("%.4f" % e)
                           for k, e in enumerate(energies, 1) if e is not None},
                          homo)


ENERGIES = [-10.1867, -10.1866, -10.1765, -10.1765, -0.8012, -0.7457, -0.6235,
            -0.5679, -0.5012, -0.4523, -0.4321, -0.3987, -0.3712, -0.3456,
            -0.3102, -0.2315, -0.0312, 0.0823, 0.1156, 0.1423, 0.1689, 0.1923]


def states_for(count, homo=16, seed=0):
    states = []
    for k in range(count):
        ev = 4.1 + 0.41 * k + 0.013 * ((k + seed) % 4)
        f = ((k * 29 + seed) % 9) / 10.0
        rows = [(homo - k % 2, homo + 1 + k % 3, 0.971166 - 0.03 * k,
                 -0.109449 + 0.002 * k),
                (homo - 2, homo + 2, (-0.2345 if k % 2 else 0.0567),
                 0.0123)]
        states.append((ev, f, rows))
    return states


def gamess2018_tddft():
    log = Log("gamess2018_tddft")
    gamess_banner(log, "30 SEP 2018 (R3)")
    run_summary(log, 16, 16)
    log.add(" FINAL R-B3LYP ENERGY IS     -382.5123456789 AFTER  14 ITERATIONS", "")
    orbital_block(log, ENERGIES)
    states = states_for(12)
    log.add(" BEGINNING TDDFT EIGENVALUES AND EIGENVECTORS", "")
    td_block(log, states, 2010)
    log.add(" ...... END OF TDDFT CALCULATION ......", "")
    log.add(" EXECUTION OF GAMESS TERMINATED NORMALLY Sat Dec 12 10:05:00 2026")
    log.write(expected(gamess_notes(states, 2010), orbital_notes(ENERGIES, 16)))


def gamess2007_tddft():
    log = Log("gamess2007_tddft")
    gamess_banner(log, "11 APR 2007 (R1)")
    run_summary(log, 16, 16)
    orbital_block(log, ENERGIES, title="MOLECULAR ORBITALS")
    states = states_for(5, seed=2)
    td_block(log, states, 2007)
    log.add(" EXECUTION OF GAMESS TERMINATED NORMALLY Sat Dec 12 10:05:00 2026")
    log.write(expected(gamess_notes(states, 2007), orbital_notes(ENERGIES, 16)))


def gamess_banner_late():
    log = Log("gamess_banner_late")
    log.add("#!/bin/bash", "#PBS -l nodes=1:ppn=8")
    log.add(["declare -x VAR%03d=\"value %d\"" % (k, k) for k in range(300)])
    gamess_banner(log, "30 JUN 2019 (R1)")
    run_summary(log, 16, 16)
    orbital_block(log, ENERGIES)
    states = states_for(4, seed=3)
    td_block(log, states, 2010)
    log.write(expected(gamess_notes(states, 2010), orbital_notes(ENERGIES, 16)))


def gamess_td_opt():
    log = Log("gamess_td_opt", crlf=True)
    gamess_banner(log, "30 SEP 2018 (R3)")
    run_summary(log, 16, 16)
    for step in range(1, 4):
        log.add("", " BEGINNING GEOMETRY SEARCH POINT NSERCH=   %d ..." % step, "")
        energies = [e + 0.001 * step for e in ENERGIES]
        orbital_block(log, energies)
        states = states_for(6, seed=step)
        td_block(log, states, 2010)
        log.add(" NSERCH:   %d  E=     -382.%010d  GRAD. MAX=  0.0012345  R.M.S.=  0.0004567"
                % (step, 5123456789 - step))
    log.add(" EXECUTION OF GAMESS TERMINATED NORMALLY Sat Dec 12 10:05:00 2026")
    log.write(expected(gamess_notes(states, 2010), orbital_notes(energies, 16)))


def gamess2019_uhf_spinflip():
    log = Log("gamess2019_uhf_spinflip")
    gamess_banner(log, "30 JUN 2019 (R1)")
    run_summary(log, 9, 8, frozen=7)
    alpha = ENERGIES[:9] + [None, 0.0212, 0.0987, 0.1543]
    alpha[2] = None
    beta = [e + 0.05 for e in ENERGIES[:13]]
    log.add(" ----- ALPHA SET -----")
    orbital_block(log, alpha, end=None)
    log.add(" ----- BETA SET -----")
    orbital_block(log, beta, end="UHF")
    states = [(2.8123, 0.0123, [(9, 10, 0.912345, -0.023456), (8, 10, 0.301234, 0.0)]),
              (3.5012, 0.2345, [(9, 11, 0.876543, -0.154321)])]
    log.add(" TDDFT INPUT PARAMETERS", "")
    td_block(log, states, 2010, summary=False)
    log.add("", "          ---------------------", "          SPIN-FLIP EXCITATIONS",
            "          ---------------------", "",
            " STATE #   1  ENERGY =    1.234567 EV",
            " OSCILLATOR STRENGTH =    0.000000", "",
            "   OCC(A)    VIR(B)   AMPLITUDE",
            "   ------    ------   ---------",
            "     9     9    0.987654  0.000000",
            "     8     9    0.123456  0.000000", "")
    log.write(expected(gamess_notes(states, 2010), orbital_notes(alpha, 9)))


def gamess_cis_spinflip_only():
    log = Log("gamess_cis_spinflip_only")
    gamess_banner(log, "30 SEP 2018 (R3)")
    run_summary(log, 16, 16)
    orbital_block(log, ENERGIES)
    log.add("", "          -------------------------------",
            "          CI-SINGLES EXCITATION ENERGIES",
            "          -------------------------------",
            " STATE       HARTREE          EV      KCAL/MOL       CM-1   NANOMETERS",
            " 1A    -382.2345678901     5.123    118.14     41320.5    242.01", "",
            " SINGLE EXCITATION  OCC  VIR  COEFFICIENT",
            "     35      36    0.971166      -0.109449", "",
            "          ---------------------", "          SPIN-FLIP EXCITATIONS",
            "          ---------------------", "",
            " STATE #   1  ENERGY =    1.234567 EV",
            " OSCILLATOR STRENGTH =    0.000000", "",
            "   OCC(A)    VIR(B)   AMPLITUDE",
            "     16    17    0.987654  0.000000", "")
    log.write({"failure": FAILURE})


def gamess_no_td():
    log = Log("gamess_no_td")
    gamess_banner(log, "30 SEP 2018 (R3)")
    run_summary(log, 16, 16)
    orbital_block(log, ENERGIES)
    log.add(" EXECUTION OF GAMESS TERMINATED NORMALLY Sat Dec 12 10:05:00 2026")
    log.write({"failure": FAILURE})


# ------------------------------------------------------- Firefly, PC GAMESS

def firefly_banner(log, line):
    log.add("          " + STARS[:58], "          *" + line.center(56) + "*",
            "          *  Based on PC GAMESS and on GAMESS (US) from Iowa  *".ljust(68),
            "          " + STARS[:58], "")


def sap_table(rows):
    dashes = "          " + "-" * 46
    lines = ["", dashes,
             "          EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT",
             "          FROM MO     TO MO", dashes]
    lines += ["%14d%11d%29.8f" % r for r in rows]
    return lines + [dashes, ""]


def firefly_state(number, total, rows, spin=0.0, symmetry="BU"):
    return ([" EXCITED STATE%4d  ENERGY=%21.10f  S = %3.1f  SPACE SYM = %s"
             % (number, total, spin, symmetry)] + sap_table(rows))


def firefly_table(rows, multiplicity=1):
    """The table of excitation energies; `rows` are (nm, f, symmetry)."""
    dashes = " " + "-" * 78
    lines = ["", dashes, " " * 29 + "TDDFT EXCITATION ENERGIES",
             " STATE       HARTREE        EV      KCAL/MOL       CM-1"
             "   NANOMETERS  OSC. STR.", dashes]
    for nm, f, symmetry in rows:
        ev = EV_NM / nm
        lines.append("%3d%-2s%17.10f%10.4f%12.4f%13.2f%11.2f%11.7f"
                     % (multiplicity, symmetry, ev / NOTE_EV, ev, ev * 23.0605,
                        ev * 8065.544, nm, f))
    return lines + [""]


def firefly_notes(states, table):
    notes = {}
    for number, rows in enumerate(states, 1):
        if number > len(table) or number > REPORTED_STATES:
            break
        nm, f = table[number - 1][:2]
        items = []
        for a, b, c in rows:
            c = float("%.8f" % c)
            items.append(contribution(a, b, c) if a <= b
                         else contribution(b, a, c, back=True))
        notes["S%d" % number] = state_note(float("%.2f" % nm),
                                           float("%.7f" % f), items)
    return notes


FIREFLY_STATES = [
    [(32, 37, -0.06801090), (37, 32, -0.01076586), (34, 36, 0.73069058),
     (35, 37, -0.62309232), (36, 33, -0.15234567)],
    [(35, 36, 0.95012345), (36, 35, 0.12345678)],
    [(33, 36, 0.69123456), (34, 37, 0.70011223)],
    [(35, 38, 0.98765432)],
    [(32, 36, 0.88887777), (38, 31, -0.20001111)],
]
FIREFLY_TABLE = [(220.81, 0.0740928, "BU"), (188.04, 0.0, "AG"),
                 (251.07, 0.8765432, "BU"), (230.44, 0.0456, "AU"),
                 (210.11, 0.0012345, "BG")]
FIREFLY_ENERGIES = [-10.2 + 0.25 * k for k in range(34)] + [
    -0.2512, -0.2234, -0.0312, 0.0156, 0.0623]


def firefly_states(log, states, table, spin=0.0):
    for number, rows in enumerate(states, 1):
        symmetry = table[number - 1][2] if number <= len(table) else "BU"
        log.add(firefly_state(number, -382.3 + 0.01 * number, rows, spin,
                              symmetry))


def firefly_tddft(name, banner_lines, multiplicity=1, table=FIREFLY_TABLE):
    """Firefly 8 and PC GAMESS 7 print their output with CR LF line ends."""
    log = Log(name, crlf=True, out_dir=FIREFLY_DIR)
    for line in banner_lines:
        firefly_banner(log, line)
    log.add(" EXECUTION OF FIREFLY BEGUN Sat Dec 12 10:00:00 2026", "")
    run_summary(log, 35, 35)
    orbital_block(log, FIREFLY_ENERGIES)
    firefly_states(log, FIREFLY_STATES, table,
                   spin=1.0 if multiplicity == 3 else 0.0)
    log.add(firefly_table(table, multiplicity))
    log.write(expected(firefly_notes(FIREFLY_STATES, table),
                       orbital_notes(FIREFLY_ENERGIES, 35)))


def firefly_opt():
    """An optimisation of two steps; the last one counts."""
    log = Log("firefly71_td_opt", crlf=True, out_dir=FIREFLY_DIR)
    firefly_banner(log, "*Firefly (PC GAMESS) version 7.1.G, build number 5618")
    run_summary(log, 35, 35)
    for step in range(1, 3):
        log.add(" NSERCH=   %d" % step, "")
        orbital_block(log, [e - 0.002 * step for e in FIREFLY_ENERGIES])
        states = FIREFLY_STATES[step - 1:step + 2]
        table = [(nm + step, f, sym) for nm, f, sym in FIREFLY_TABLE[:3]]
        firefly_states(log, states, table)
        log.add(firefly_table(table))
    log.write(expected(firefly_notes(states, table),
                       orbital_notes([e - 0.004 for e in FIREFLY_ENERGIES],
                                     35)))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    os.makedirs(FIREFLY_DIR, exist_ok=True)
    gamess2018_tddft()
    gamess2007_tddft()
    gamess_banner_late()
    gamess_td_opt()
    gamess2019_uhf_spinflip()
    gamess_cis_spinflip_only()
    gamess_no_td()
    firefly_tddft("firefly8_tddft",
                  ["Firefly version 8.2.0, build number 10203"])
    firefly_tddft("firefly8_triplets",
                  ["Firefly version 8.2.0, build number 10203"],
                  multiplicity=3,
                  table=[(nm + 40, f, sym) for nm, f, sym in FIREFLY_TABLE])
    firefly_tddft("pcgamess71_tddft",
                  ["PC GAMESS version 7.1 (Tornado), build number 4250",
                   "GAMESS VERSION = 11 APR 2008 (R1)"])
    firefly_opt()


if __name__ == "__main__":
    main()
