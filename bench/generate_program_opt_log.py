#!/usr/bin/env python3
"""Writes a synthetic Q-Chem or GAMESS-US excited-state geometry
optimisation of a requested size.

Every optimisation step prints what the program prints for a TD-DFT
optimisation: the step's header and SCF, the orbital energies (Q-Chem's
"Orbital Energies (a.u.)" block, GAMESS-US's EIGENVECTORS block with its
coefficient rows), one block of TD-DFT states with their amplitudes, and the
gradient.  The last step is drawn on its own (other energies, strengths and
amplitudes than every earlier step), so a reader that takes an earlier step
is caught.

Beside the log it writes LOG.expected.json in the format check_output.py
reads: what nodara-config must report for that log with its default
threshold of 0.1.

The output depends only on the arguments.  Earlier steps repeat a few
pre-rendered variants, so 1 GiB takes well under a minute.

  generate_program_opt_log.py --program qchem --size-mib 100 --seed 1 -o LOG
"""

import argparse
import json
import random

EV_NM = 1239.841984
THRESHOLD = 0.1
STATES = 10
OCCUPIED = 40
ORBITALS = 120


def draw_step(rng):
    """Orbital energies and states of one step."""
    occupied = sorted(round(rng.uniform(-20.0, -0.25), 4) for _ in range(OCCUPIED))
    virtual = sorted(round(rng.uniform(-0.05, 2.0), 4)
                     for _ in range(ORBITALS - OCCUPIED))
    states = []
    for k in range(STATES):
        ev = round(3.0 + 0.3 * k + rng.uniform(0.0, 0.2), 4)
        f = round(rng.uniform(0.0, 0.9), 6)
        amplitudes = []
        for _ in range(4):
            occ = rng.randint(OCCUPIED - 5, OCCUPIED)
            vir = rng.randint(1, 6)
            amplitudes.append((occ, vir, round(rng.uniform(-0.95, 0.95), 4),
                               round(rng.uniform(-0.2, 0.2), 4)))
        states.append((ev, f, amplitudes))
    return occupied, virtual, states


def qchem_step(number, step):
    occupied, virtual, states = step
    out = [" ** OPTIMIZATION CYCLE %d **" % number,
           " SCF   energy in the final basis set = -%.10f" % (600 + number * 1e-6),
           " " + "-" * 62, "                    Orbital Energies (a.u.)",
           " " + "-" * 62, "", " Alpha MOs", " -- Occupied --"]
    for values in (occupied, None, virtual):
        if values is None:
            out.append(" -- Virtual --")
            continue
        for k in range(0, len(values), 8):
            out.append(" ".join("%8.4f" % v for v in values[k:k + 8]))
    out += ["", " Beta MOs", " -- Occupied --", " -0.5000", " " + "-" * 62, "",
            " " + "-" * 62, "                    TDDFT/TDA Excitation Energies",
            " " + "-" * 62, ""]
    for k, (ev, f, amplitudes) in enumerate(states, 1):
        out += [" Excited state %3d: excitation energy (eV) = %10.4f" % (k, ev),
                "    Total energy for state %3d:  -599.12345678 au" % k,
                "    Multiplicity: Singlet",
                "    Trans. Mom.:  0.1000 X   0.2000 Y   0.0000 Z",
                "    Strength   : %16.10f" % f]
        out += ["    D(%5d) --> V(%5d) amplitude = %7.4f" % (o, v, x)
                for o, v, x, _ in amplitudes]
        out.append("")
    out.append(" " + "-" * 51)
    out += [" Gradient of SCF Energy"] + [
        "    %d  %12.7f %12.7f %12.7f" % (k, 0.001 * k, -0.002 * k, 0.0003)
        for k in range(1, 200)]
    return "\n".join(out) + "\n"


def gamess_step(number, step):
    occupied, virtual, states = step
    energies = occupied + virtual
    out = [" BEGINNING GEOMETRY SEARCH POINT NSERCH=%5d ..." % number, "",
           "          ------------", "          EIGENVECTORS", "          ------------", ""]
    for start in range(0, len(energies), 5):
        group = energies[start:start + 5]
        out.append("                 " + "".join("%11d" % (start + k + 1)
                                               for k in range(len(group))))
        out.append("                  " + " ".join("%10.4f" % e for e in group))
        out.append("                 " + "".join("%11s" % "A" for _ in group))
        for ao in range(1, 40):
            out.append("  %3d  C  1  S  " % ao + "".join(
                "%11.6f" % (0.01 * ao - 0.003 * k) for k in range(len(group))))
        out.append("")
    out += [" ...... END OF RHF CALCULATION ......", "",
            "          ---------------------------", "          SINGLET EXCITATIONS",
            "          ---------------------------", ""]
    for k, (ev, f, amplitudes) in enumerate(states, 1):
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


def expected_of(program, step):
    occupied, virtual, states = step
    expected_states = []
    for k, (ev, f, amplitudes) in enumerate(states, 1):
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
    energies = occupied + virtual
    orbitals = {spec: {"index": OCCUPIED + offset,
                       "energy_hartree": energies[OCCUPIED + offset - 1]}
                for spec, offset in (("h-1", -1), ("h", 0), ("l", 1), ("l+1", 2))}
    return {"states": expected_states, "orbitals": orbitals, "threshold": THRESHOLD}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", choices=("qchem", "gamess"), required=True)
    parser.add_argument("--size-mib", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    render = qchem_step if args.program == "qchem" else gamess_step
    if args.program == "qchem":
        head = ("                  Welcome to Q-Chem\n"
                " Q-Chem 6.1, Q-Chem, Inc., Pleasanton, CA (2022)\n"
                " There are %8d alpha and %8d beta electrons\n" % (OCCUPIED, OCCUPIED))
    else:
        head = ("          *         GAMESS VERSION = 30 SEP 2018 (R3)          *\n"
                " NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   %d\n" % OCCUPIED)
    variants = [draw_step(rng) for _ in range(3)]
    last = draw_step(rng)
    target = args.size_mib * 1024 * 1024
    tail = render(0, last)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(head)
        written = len(head)
        number = 1
        while written + len(tail) < target:
            text = render(number, variants[number % len(variants)])
            f.write(text)
            written += len(text)
            number += 1
        f.write(render(number, last))
    with open(args.output + ".expected.json", "w", encoding="utf-8") as f:
        json.dump(expected_of(args.program, last), f, indent=1)
        f.write("\n")
    print("%s: %d steps" % (args.output, number))


if __name__ == "__main__":
    main()
