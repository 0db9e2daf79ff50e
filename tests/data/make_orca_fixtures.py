#!/usr/bin/env python3
"""Writes the ORCA output fixtures of tests/data/orca.

Every file is synthetic: molecules, energies, states, orbital contributions
and oscillator strengths are made up to look like the output of ORCA 2.6,
4.2, 5.0 and 6.0, with the line formats the log reader relies on (the
banner, the TD calculation titles, the excited-state headers, STATE lines,
contribution lines, the spectra tables and the ORBITAL ENERGIES lists).

Beside every NAME.out it writes NAME.expected.json: what nodara-config
stores for that log with its default threshold of 0.1, computed here from
the data the file is written from:

  {"orca": true, "statesImported": n, "orbitalsImported": m,
   "stateNotes": {"S1": "...", ...},
   "orbitalNotes": {"h-1": "...", "h": "...", "l": "...", "l+1": "..."}}

or {"failure": MESSAGE} for a log the excited-state import rejects.  It
also writes tests/data/orca/README.md from the same data.
check_orca_fixtures.py reads the written files back on its own and
compares them with the sidecars.

Run from anywhere:  python3 tests/data/make_orca_fixtures.py
The output is deterministic; the generated files are committed, so rerun
this script and commit its output after changing it.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "orca")

AU_EV = 27.211386          # hartree in eV on ORCA's STATE lines and tables
AU_CM = 219474.63          # hartree in cm**-1
ORBITAL_EV = 27.2114       # hartree in eV of the E(eV) column of orbital lists
NOTE_EV = 27.211386245988  # hartree in eV of the tool's orbital notes
THRESHOLD = 0.1
REPORTED_STATES = 10
FAILURE = "未在log中找到TDDFT段落（EXCITED STATES），退出。"

TITLES = {"tda": "ORCA TD-DFT/TDA CALCULATION",
          "full": "ORCA TD-DFT CALCULATION",
          "cis26": "ORCA CIS CALCULATION",
          "cis": "ORCA CIS CALCULATION"}
STATE_HEADERS = {"tda": "TD-DFT/TDA EXCITED STATES",
                 "full": "TD-DFT EXCITED STATES",
                 "cis26": "CIS-EXCITED STATES",
                 "cis": "CIS EXCITED STATES"}
SPECTRA = {"tda": "TD-DFT/TDA-EXCITATION SPECTRA",
           "full": "TD-DFT-EXCITATION SPECTRA",
           "cis26": "CIS-EXCITATION SPECTRA",
           "cis": "CIS-EXCITATION SPECTRA"}
ELECTRIC = "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS"
VELOCITY = "ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS"

DASH77 = "-" * 77
HEADING_26 = ("State   Energy  Wavelength   fosc         T2         TX        TY        TZ  ",
              "        (cm-1)    (nm)                  (au**2)     (au)      (au)      (au) ")
HEADING_ELECTRIC = ("State   Energy    Wavelength  fosc         T2        TX        TY        TZ  ",
                    "        (cm-1)      (nm)                 (au**2)    (au)      (au)      (au) ")
HEADING_VELOCITY = ("State   Energy    Wavelength  fosc         P2        PX        PY        PZ  ",
                    "        (cm-1)      (nm)                 (au**2)    (au)      (au)      (au) ")
DASH79 = "-" * 79
DASH100 = "-" * 100

# def2-SVP and 6-31G basis functions per element
BASIS_FUNCTIONS = {"def2-SVP": {"H": 5, "C": 14, "N": 14, "O": 14, "F": 14, "S": 18},
                   "6-31G": {"H": 2, "C": 9, "N": 9, "O": 9, "S": 13}}
NUCLEAR_CHARGE = {"H": 1, "C": 6, "N": 7, "O": 8, "F": 9, "S": 16}
MASS = {"H": 1.008, "C": 12.011, "N": 14.007, "O": 15.999, "F": 18.998, "S": 32.060}


# ---------------------------------------------------------------------------
# Records of the synthetic data


class Tr:
    """One contribution line under a STATE line (ORCA numbers, from 0)."""

    def __init__(self, fr, to, value, arrow="->", spin="a"):
        self.fr = fr
        self.to = to
        self.value = value  # coefficient c, or the weight when printed alone
        self.arrow = arrow
        self.spin = spin

    def line(self, weight_only):
        head = "%6d%s %s %3d%s  :" % (self.fr, self.spin, self.arrow, self.to, self.spin)
        if weight_only:
            return head + "%13.6f " % self.value
        return head + "%13.6f (c=%12.8f)" % (self.value * self.value, self.value)

    def coefficient(self, weight_only):
        """The coefficient as the tool takes it from the printed line."""
        if weight_only:
            return math.sqrt(float("%.6f" % self.value))
        return float("%.8f" % self.value)

    def item(self, weight_only):
        return "%d%s%d=%.5f" % (self.fr + 1, self.arrow, self.to + 1,
                                self.coefficient(weight_only))

    def kept(self, weight_only):
        return abs(self.coefficient(weight_only)) > THRESHOLD


class St:
    """One excited state; energies are kept as the printed texts."""

    def __init__(self, ev, f, trs, sym="A", s2=0.0):
        self.au = round(ev / AU_EV, 6)
        self.f = f
        self.trs = trs
        self.sym = sym
        self.s2 = s2
        self.table_f = None  # the fosc text's value of the row read for it
        self.key = None      # "S" number the tool gives it

    @property
    def au_text(self):
        return "%.6f" % self.au

    @property
    def ev_text(self):
        return "%.3f" % (self.au * AU_EV)

    @property
    def cm_text(self):
        return "%.1f" % (self.au * AU_CM)

    @property
    def cm(self):
        return float(self.cm_text)

    @property
    def nm_text(self):
        return "%.2f" % (1e7 / self.cm)

    def line(self, number, major, mult):
        text = ("STATE%3d:  E=%11.6f au%11.3f eV%11.1f cm**-1"
                % (number, self.au, self.au * AU_EV, self.au * AU_CM))
        if major >= 5:
            text += " <S**2> =%11.6f" % self.s2
        if major >= 6:
            text += " Sym: %s Mult %d" % (self.sym, mult)
        return text

    def notes(self, weight_only):
        f = self.table_f if self.table_f is not None else 0.0
        items = [t.item(weight_only) for t in self.trs if t.kept(weight_only)]
        return ("λ = %s nm\nf = %.4f\nTransOrbit:\n" % (self.nm_text, f)
                + "\n".join(items))


class Block:
    def __init__(self, kind, states):
        self.kind = kind  # "SINGLETS", "TRIPLETS" or None (unrestricted)
        self.states = states

    @property
    def mult(self):
        return {"SINGLETS": 1, "TRIPLETS": 3, None: 2}[self.kind]


class Calc:
    """One TD calculation and how ORCA printed it."""

    def __init__(self, method, major, blocks, job="job", sym_lines=False,
                 triplet_rows="numeric", misnumber=False, velocity=True,
                 cd=True, ground="0-1A", state_region_extra=(),
                 after_spectra=(), after_tables=(), killed=False,
                 reference="RHF", orbital_range=(0, 7, 8, 37), tprint="1.0e-02",
                 energy_lines=None, iroot=None, velocity_first=False):
        self.method = method
        self.major = major
        self.blocks = blocks
        self.job = job
        self.sym_lines = sym_lines
        self.triplet_rows = triplet_rows  # "numeric", "spin_forbidden", "none"
        self.misnumber = misnumber
        self.velocity = velocity
        self.cd = cd
        self.ground = ground
        self.state_region_extra = list(state_region_extra)
        self.after_spectra = list(after_spectra)
        self.after_tables = list(after_tables)
        self.killed = killed
        self.reference = reference
        self.orbital_range = orbital_range
        self.tprint = tprint
        self.energy_lines = energy_lines
        self.iroot = iroot
        self.velocity_first = velocity_first
        self.table_rows = 0
        self.numbers = []
        n_before = 0
        for block in blocks:
            start = n_before if major >= 6 else 0
            self.numbers.append([start + i + 1 for i in range(len(block.states))])
            n_before += len(block.states)

    @property
    def weight_only(self):
        return self.method == "full"

    def reading_order(self):
        for block in self.blocks:
            for st in block.states:
                yield st

    def assign_keys(self):
        """S numbers as the tool gives them (triplets after the singlets)."""
        singlets = sum(len(b.states) for b in self.blocks if b.kind == "SINGLETS")
        for block, numbers in zip(self.blocks, self.numbers):
            offset = 0
            if block.kind == "TRIPLETS" and numbers and numbers[0] <= singlets:
                offset = singlets
            for st, n in zip(block.states, numbers):
                st.key = n + offset


class Log:
    """The lines of one output file and what was printed where."""

    def __init__(self, name):
        self.name = name
        self.lines = []
        self.calcs = []
        self.orbitals = None   # rows (no, occ, eh_text, ev_text, irrep) of the last list
        self.orbital_blocks = 0
        self.crlf = False
        self.version = ""
        self.blurb = ""
        self.bullets = []
        self.banner_line = None

    def add(self, lines):
        self.lines.extend(lines)


# ---------------------------------------------------------------------------
# Text blocks of an ORCA output


def banner(log, version, charge_scheme=True, before=()):
    log.version = version
    log.add(list(before))
    log.banner_line = len(log.lines) + 3
    contributors = [
        "   Ines Abrantes          : Analytic Hessians, numerical frequencies",
        "   Tomasz Bielski         : TD-DFT gradients, natural transition orbitals",
    ]
    if charge_scheme:
        contributors += [
            "   Hanna Ekdahl           : CPCM Gaussian charge scheme, SMD surfaces",
            "   Mateo Ferrand          : Spin-orbit coupling, ROCIS, XAS",
            "   Kenji Oyama            : Geometry optimizer, internal coordinates",
            "   Sunniva Rud            : DFT grids, RIJCOSX, RI approximations",
        ]
    else:
        contributors += [
            "   Kenji Oyama            : Geometry optimizer",
            "   Sunniva Rud            : DFT grids, RI approximations",
        ]
    log.add([
        "",
        "                                 *****************",
        "                                 * O   R   C   A *",
        "                                 *****************",
        "",
        "           --- An Ab Initio, DFT and Semiempirical electronic structure package ---",
        "",
        "                  #######################################################",
        "                  #                        -***-                        #",
        "                  #        Department of theory and spectroscopy        #",
        "                  #                        -***-                        #",
        "                  #######################################################",
        "",
        "",
        "                         Program Version %s -  RELEASE  -" % version,
        "",
        "",
        " With contributions from (in alphabetic order):",
    ] + contributors + [
        "",
        " We gratefully acknowledge several colleagues who have allowed us to",
        " interface, adapt or use parts of their codes:",
        "   Lena Voss              : integral library, grid generation",
        "",
        "",
    ])


def input_echo(log, name, lines):
    out = ["=" * 80,
           "                                       INPUT FILE",
           "=" * 80,
           "NAME = %s" % name]
    for i, text in enumerate(lines, 1):
        out.append("|%3d> %s" % (i, text))
    out.append("|%3d> %s****END OF INPUT****" % (len(lines) + 1, " " * 24))
    out += ["=" * 80, ""]
    log.add(out)


def geometry(log, atoms, atomic_units=True):
    out = ["---------------------------------",
           "CARTESIAN COORDINATES (ANGSTROEM)",
           "---------------------------------"]
    for sym, x, y, z in atoms:
        out.append("  %-4s%12.6f%12.6f%12.6f" % (sym, x, y, z))
    if not atomic_units:
        log.add(out + [""])
        return
    out += ["", "----------------------------",
            "CARTESIAN COORDINATES (A.U.)",
            "----------------------------",
            "  NO LB      ZA    FRAG     MASS         X           Y           Z"]
    for i, (sym, x, y, z) in enumerate(atoms):
        out.append("%4d %-2s%9.4f%5d%11.3f%12.6f%12.6f%12.6f"
                   % (i, sym, NUCLEAR_CHARGE[sym], 0, MASS[sym],
                      x / 0.529177, y / 0.529177, z / 0.529177))
    out.append("")
    log.add(out)


def basis_info(log, atoms, basis):
    nbf = sum(BASIS_FUNCTIONS[basis][a[0]] for a in atoms)
    electrons = sum(NUCLEAR_CHARGE[a[0]] for a in atoms)
    log.add(["--------------------",
             "BASIS SET STATISTICS",
             "--------------------",
             " Number of basis functions                   ...  %4d" % nbf,
             " Number of electrons                         ...  %4d" % electrons,
             ""])
    return nbf


def scf_part(log, energy, cycles, nuclear, start=None, unrestricted=False):
    start = energy + 0.31234567 if start is None else start
    out = ["--------------",
           "SCF ITERATIONS",
           "--------------",
           "ITER       Energy         Delta-E        Max-DP      RMS-DP      [F,P]     Damp"]
    e_prev = start
    for k in range(4):
        e = energy + (start - energy) * (0.08 ** (k + 1))
        out.append("%3d %17.10f %16.12f %10.8f %11.8f %9.7f %6.4f"
                   % (k, e, e - e_prev if k else 0.0, 0.05 * 0.3 ** k,
                      0.008 * 0.3 ** k, 0.12 * 0.25 ** k, 0.7 if k < 2 else 0.0))
        e_prev = e
    out += ["               *** Restarting incremental Fock matrix formation ***",
            "",
            "               *****************************************************",
            "               *                     SUCCESS                       *",
            "               *           SCF CONVERGED AFTER %3d CYCLES          *" % cycles,
            "               *****************************************************",
            "",
            "----------------",
            "TOTAL SCF ENERGY",
            "----------------",
            "",
            "Total Energy       : %21.8f Eh %19.5f eV" % (energy, energy * AU_EV),
            "",
            "Components:",
            "Nuclear Repulsion  : %21.8f Eh %19.5f eV" % (nuclear, nuclear * AU_EV),
            "Electronic Energy  : %21.8f Eh %19.5f eV" % (energy - nuclear,
                                                          (energy - nuclear) * AU_EV),
            ""]
    if unrestricted:
        out += ["----------------------",
                "UHF SPIN CONTAMINATION",
                "----------------------",
                "",
                "Expectation value of <S**2>     :     0.755123",
                "Ideal value S*(S+1) for S=0.5   :     0.750000",
                "Deviation                       :     0.005123",
                ""]
    log.add(out)


def extend_virtuals(head, total):
    values = list(head)
    k = 0
    while len(values) < total:
        step = 0.021 + 0.011 * k + 0.004 * (k % 3)
        values.append(round(values[-1] + step, 6))
        k += 1
    return values


def irrep_labels(irreps):
    counts, out = {}, []
    for x in irreps:
        counts[x] = counts.get(x, 0) + 1
        out.append("%d-%s" % (counts[x], x))
    return out


def orbital_rows(occ, virt, occ_number=2.0, irreps=None):
    rows = []
    energies = list(occ) + list(virt)
    labels = irrep_labels(irreps) if irreps else [None] * len(energies)
    for no, eh in enumerate(energies):
        occupation = occ_number if no < len(occ) else 0.0
        # ORCA computes the eV column from the unrounded energy: digits beyond
        # the six printed ones.
        hidden = ((no * 7919 + int(abs(eh) * 1e6)) % 999 - 499) * 1e-9
        rows.append((no, occupation, "%.6f" % eh, "%.4f" % ((eh + hidden) * ORBITAL_EV),
                     labels[no]))
    return rows


def row_lines(rows):
    out = []
    for no, occ, eh, ev, irrep in rows:
        text = "%4d%9.4f%15s%15s" % (no, occ, eh, ev)
        out.append(text + ("%9s" % irrep if irrep else " "))
    return out


def orbital_block(log, rows, beta_rows=None, truncated=False):
    """ORBITAL ENERGIES: one list, or SPIN UP and SPIN DOWN lists."""
    heading = "  NO   OCC          E(Eh)            E(eV) "
    note = ["*Only the first 10 virtual orbitals were printed."] if truncated else []
    out = ["----------------", "ORBITAL ENERGIES", "----------------"]
    if beta_rows is None:
        out += ["", heading] + row_lines(rows) + note
    else:
        out += ["                 SPIN UP ORBITALS", heading] + row_lines(rows) + note
        out += ["", "                 SPIN DOWN ORBITALS", heading]
        out += row_lines(beta_rows) + note
    out += [""]
    log.add(out)
    log.orbitals = rows
    log.orbital_blocks += 1


def mulliken(log, atoms, charges):
    out = ["", "********************************",
           "* MULLIKEN POPULATION ANALYSIS *",
           "********************************", "",
           "-----------------------",
           "MULLIKEN ATOMIC CHARGES",
           "-----------------------"]
    for i, ((sym, *_), q) in enumerate(zip(atoms, charges)):
        out.append("%4d %-2s:%12.6f" % (i, sym, q))
    out += ["Sum of atomic charges:%12.7f" % (round(sum(charges), 7) + 0.0), ""]
    log.add(out)


def final_energy(log, energy):
    log.add(["-------------------------   --------------------",
             "FINAL SINGLE POINT ENERGY %20.12f" % energy,
             "-------------------------   --------------------", ""])


def timings(log, modules, total_seconds, normal=True):
    out = ["", "Timings for individual modules:", "",
           "Sum of individual times         ... %12.3f sec (=%8.3f min)"
           % (total_seconds, total_seconds / 60.0)]
    for name, share in modules:
        sec = total_seconds * share
        out.append("%-32s... %12.3f sec (=%8.3f min) %6.1f %%"
                   % (name, sec, sec / 60.0, share * 100.0))
    if normal:
        out += ["                             ****ORCA TERMINATED NORMALLY****"]
        minutes, seconds = divmod(int(total_seconds), 60)
        out += ["TOTAL RUN TIME: 0 days 0 hours %d minutes %d seconds %d msec"
                % (minutes, seconds, int(total_seconds * 1000) % 1000)]
    log.add(out)


# ---------------------------------------------------------------------------
# The TD calculation


def dipole(t2, i):
    pattern = [(1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0),
               (0.8, 0.6, 0.0), (0.0, 0.6, 0.8), (0.6, 0.0, 0.8)][i % 6]
    amp = math.sqrt(t2)
    sign = -1.0 if i % 4 == 1 else 1.0
    return [sign * amp * p + 0.0 for p in pattern]


def fosc_value(f, i):
    """f with three more digits, as ORCA prints nine decimals."""
    if f == 0.0:
        return 0.0
    return f + (((i + 1) * 379) % 997) * 1e-9


def old_table(calc, title, heading, quantity, scale):
    """Versions before 6: one row per state in reading order."""
    lines = [DASH77, title.center(77).rstrip(), DASH77, heading[0], heading[1], DASH77]
    states = list(calc.reading_order())
    singlets = len(calc.blocks[0].states) if calc.blocks[0].kind == "SINGLETS" else 0
    rows = 0
    for i, st in enumerate(states):
        number = i + 1
        triplet = calc.blocks[0].kind == "SINGLETS" and i >= singlets
        if triplet and calc.triplet_rows == "none":
            continue
        if calc.misnumber and triplet:
            number = i + 1 - singlets
        if triplet and calc.triplet_rows == "spin_forbidden":
            lines.append("%4d   spin forbidden (mult=3)" % number)
            if quantity == "electric":
                st.table_f = 0.0
            rows += 1
            continue
        f = fosc_value(st.f, i) * scale(i)
        t2 = f / (2.0 / 3.0 * st.au)
        comps = dipole(t2, i)
        lines.append("%4d%10.1f%9.1f%14.9f%10.5f%10.5f%10.5f%10.5f"
                     % (number, st.cm, 1e7 / st.cm, f, t2, comps[0], comps[1], comps[2]))
        if quantity == "electric":
            st.table_f = float("%.9f" % f)
        rows += 1
    if quantity == "electric":
        calc.table_rows = rows
    lines.append(DASH77)
    return lines


def old_cd_table(calc, title="CD SPECTRUM"):
    lines = ["-" * 67, title.center(67).rstrip(), "-" * 67,
             "State   Energy Wavelength       R         MX        MY        MZ   ",
             "        (cm-1)   (nm)       (1e40*cgs)   (au)      (au)      (au)  ",
             "-" * 67]
    for i, st in enumerate(calc.reading_order()):
        r = ((i * 7919) % 200 - 100) * 0.01 * (1.0 if st.f else 0.0)
        m = ((i * 31) % 9 - 4) * 0.07
        lines.append("%4d%10.1f%9.1f%11.5f%10.5f%10.5f%10.5f"
                     % (i + 1, st.cm, 1e7 / st.cm, r + 0.0, 0.0, 0.0, m + 0.0))
    lines.append("-" * 67)
    return lines


def v6_labels(calc):
    """(label, state) of every state; k-mX after the arrow."""
    out = []
    for block in calc.blocks:
        for k, st in enumerate(block.states, 1):
            out.append(("%d-%d%s" % (k, block.mult, st.sym), st))
    return out


def v6_table(calc, title, quantity, scale):
    labels = v6_labels(calc)
    order = sorted(range(len(labels)), key=lambda i: (labels[i][1].au, i))
    kind = "D" if quantity == "electric" else "P"
    lines = [DASH100, title.center(100).rstrip(), DASH100,
             "     Transition      Energy     Energy  Wavelength fosc(%s2)      %s2"
             "        %sX        %sY        %sZ  " % (kind, kind, kind, kind, kind),
             "                      (eV)      (cm-1)    (nm)                 (au**2)"
             "    (au)      (au)      (au) ",
             DASH100]
    for i in order:
        label, st = labels[i]
        f = fosc_value(st.f, i) * scale(i)
        t2 = f / (2.0 / 3.0 * st.au)
        comps = dipole(t2, i)
        lines.append("%7s ->%7s%12.6f%10.1f%8.1f%14.9f%10.5f%10.5f%10.5f%10.5f"
                     % (calc.ground, label, st.au * AU_EV, st.cm, 1e7 / st.cm, f, t2,
                        comps[0], comps[1], comps[2]))
        if quantity == "electric":
            st.table_f = float("%.9f" % f)
    if quantity == "electric":
        calc.table_rows = len(order)
    lines.append(DASH100)
    return lines


def v6_cd_table(calc, title):
    labels = v6_labels(calc)
    order = sorted(range(len(labels)), key=lambda i: (labels[i][1].au, i))
    lines = [DASH100, title.center(100).rstrip(), DASH100,
             "     Transition      Energy     Energy  Wavelength       R         MX"
             "        MY        MZ  ",
             "                      (eV)      (cm-1)    (nm)   (1e40*cgs)    (au)"
             "      (au)      (au) ",
             DASH100]
    for i in order:
        label, st = labels[i]
        r = ((i * 7919) % 200 - 100) * 0.01 * (1.0 if st.f else 0.0)
        lines.append("%7s ->%7s%12.6f%10.1f%8.1f%11.5f%10.5f%10.5f%10.5f"
                     % (calc.ground, label, st.au * AU_EV, st.cm, 1e7 / st.cm, r + 0.0,
                        0.0, 0.0, ((i * 31) % 9 - 4) * 0.07 + 0.0))
    lines.append(DASH100)
    return lines


def velocity_scale(i):
    return 0.87 + 0.031 * (i % 5)


def td_part(log, calc):
    """The TD calculation from its title to the end of its tables."""
    title = TITLES[calc.method]
    out = ["", DASH79, " " * 24 + title, DASH79, ""]
    unrestricted = calc.reference == "UHF"
    a0, a1, b0, b1 = calc.orbital_range
    settings = [
        ("Input orbitals are from", "%s.gbw" % calc.job),
        ("CI-vector output", "%s.cis" % calc.job),
        ("Tamm-Dancoff approximation", "deactivated" if calc.method == "full" else "operative"),
        ("CIS-Integral strategy", "AO-integrals"),
        ("Integral handling", "AO integral Direct"),
        ("Max. core memory used", "%d MB" % (2000 if calc.major >= 5 else 1024)),
        ("Reference state", calc.reference),
        ("Generation of triplets", "on" if any(b.kind == "TRIPLETS" for b in calc.blocks)
         else "off"),
        ("Follow IRoot", "on" if calc.iroot else "off"),
        ("Number of operators", "2" if unrestricted else "1"),
    ]
    out += ["%-31s... %s" % (k, v) for k, v in settings]
    out += ["Orbital ranges used for CIS calculation:",
            " Operator 0:  Orbitals %3d...%3d  to %3d...%3d" % (a0, a1, b0, b1)]
    if unrestricted:
        out.append(" Operator 1:  Orbitals %3d...%3d  to %3d...%3d" % (a0, a1 - 1, b0 - 1, b1))
    nroots = max([len(b.states) for b in calc.blocks] or [3])
    out += ["", "The number of roots to be computed      ... %d" % nroots,
            "Maximum size of the expansion space    ... %d" % (nroots * 10),
            "Convergence tolerance for the residual ... 1.000e-05",
            "",
            "-----------------------",
            "DAVIDSON ITERATIONS",
            "-----------------------",
            "   Iter   Max-Resid     Unconverged  Time(sec)"]
    iterations = 5 if not calc.killed else 3
    for k in range(iterations):
        left = nroots - (nroots * (k + 1)) // 5 if k < 4 else 0
        out.append("%7d%14.6e%12d%11.3f" % (k, 0.21 * 0.17 ** k, left, 0.4 + 0.13 * k))
    if calc.killed:
        log.add(out)
        return
    out += ["         *** CONVERGENCE OF RESIDUAL NORM REACHED ***", ""]
    weight_limit = calc.tprint
    for block, numbers in zip(calc.blocks, calc.numbers):
        header = STATE_HEADERS[calc.method]
        if block.kind:
            header += " (%s)" % block.kind
        out += ["-" * len(header), header, "-" * len(header), "",
                "the weight of the individual excitations are printed if larger than %s"
                % weight_limit, ""]
        for st, n in zip(block.states, numbers):
            out.append(st.line(n, calc.major, block.mult))
            out += [t.line(calc.weight_only) for t in st.trs]
            if calc.sym_lines:
                out.append("     Symmetry: %s" % st.sym)
            out.append("")
    out += calc.state_region_extra
    spectra = SPECTRA[calc.method]
    out += ["-" * len(spectra), spectra, "-" * len(spectra), "",
            "Center of mass = (%8.4f,%8.4f,%8.4f)" % (0.0, 0.0123, -0.0456),
            "Calculating the Dipole integrals                  ... done",
            "Transforming integrals                            ... done",
            "Calculating the Linear Momentum integrals         ... done",
            "Transforming integrals                            ... done",
            "Calculating the Angular Momentum integrals        ... done",
            "Transforming integrals                            ... done",
            ""]
    out += calc.after_spectra
    if calc.method == "cis26":
        out += old_table(calc, "ABSORPTION SPECTRUM", HEADING_26, "electric", lambda i: 1.0)
        out += [""]
        if calc.cd:
            out += old_cd_table(calc) + [""]
    elif calc.major >= 6:
        out += v6_table(calc, ELECTRIC, "electric", lambda i: 1.0) + [""]
        if calc.velocity:
            out += v6_table(calc, VELOCITY, "velocity", velocity_scale) + [""]
        if calc.cd:
            out += v6_cd_table(calc, "CD SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS")
            out += [""]
    else:
        electric = old_table(calc, ELECTRIC, HEADING_ELECTRIC, "electric",
                             lambda i: 1.0) + [""]
        velocity = []
        if calc.velocity:
            velocity = old_table(calc, VELOCITY, HEADING_VELOCITY, "velocity",
                                 velocity_scale) + [""]
        out += velocity + electric if calc.velocity_first else electric + velocity
        if calc.cd:
            out += old_cd_table(calc) + [""]
    out += calc.after_tables
    if calc.energy_lines:
        e_scf, root = calc.energy_lines
        st = calc.blocks[0].states[root - 1]
        out += [DASH79, "                    %s EXCITED STATE ENERGY" % "TD-DFT/TDA", DASH79,
                "",
                "        E(SCF)  = %16.9f Eh" % e_scf,
                "        DE(CIS) = %16.9f Eh (Root %2d)" % (st.au, root),
                "        ----------------------------- ---------",
                "        E(tot)  = %16.9f Eh" % (e_scf + st.au), ""]
    log.add(out)


def add_calc(log, calc):
    td_part(log, calc)
    log.calcs.append(calc)


# ---------------------------------------------------------------------------
# Molecules (Angstrom)

FORMALDEHYDE = [("C", 0.0, 0.0, -0.529612), ("O", 0.0, 0.0, 0.677412),
                ("H", 0.0, 0.935304, -1.116823), ("H", 0.0, -0.935304, -1.116823)]
GLYOXAL = [("C", -0.641123, 0.356312, 0.0), ("C", 0.641123, -0.356312, 0.0),
           ("O", -1.702234, -0.229112, 0.0), ("O", 1.702234, 0.229112, 0.0),
           ("H", -0.512345, 1.451212, 0.0), ("H", 0.512345, -1.451212, 0.0)]
BUTADIENE = [("C", 0.611234, 0.432112, 0.0), ("C", -0.611234, -0.432112, 0.0),
             ("C", 1.865123, -0.056234, 0.0), ("C", -1.865123, 0.056234, 0.0),
             ("H", 0.451234, 1.507123, 0.0), ("H", -0.451234, -1.507123, 0.0),
             ("H", 2.723312, 0.602134, 0.0), ("H", -2.723312, -0.602134, 0.0),
             ("H", 2.054123, -1.125412, 0.0), ("H", -2.054123, 1.125412, 0.0)]
WATER = [("O", 0.0, 0.0, 0.117312), ("H", 0.0, 0.757223, -0.469234),
         ("H", 0.0, -0.757223, -0.469234)]
VINYL = [("C", -0.051123, 0.601234, 0.0), ("C", 0.013212, -0.703412, 0.0),
         ("H", 0.892312, 1.157812, 0.0), ("H", -1.002134, 1.121212, 0.0),
         ("H", 0.281234, -1.721234, 0.0)]
METHANIMINE = [("C", 0.056123, 0.582312, 0.0), ("N", 0.056123, -0.689234, 0.0),
               ("H", 0.971212, 1.170123, 0.0), ("H", -0.910312, 1.091234, 0.0),
               ("H", -0.880712, -1.091234, 0.0)]
THIOFORMALDEHYDE = [
    [("C", 0.0, 0.0, -1.021312), ("S", 0.0, 0.0, 0.599123),
     ("H", 0.0, 0.923112, -1.601234), ("H", 0.0, -0.923112, -1.601234)],
    [("C", 0.0, 0.0, -1.034512), ("S", 0.0, 0.0, 0.612034),
     ("H", 0.0, 0.928734, -1.598812), ("H", 0.0, -0.928734, -1.598812)],
]
HNO = [("H", -0.972112, 0.981234, 0.0), ("N", 0.0, 0.581012, 0.0),
       ("O", 0.051234, -0.631212, 0.0)]
ETHYLENE = [("C", 0.0, 0.0, 0.665123), ("C", 0.0, 0.0, -0.665123),
            ("H", 0.0, 0.923212, 1.235912), ("H", 0.0, -0.923212, 1.235912),
            ("H", 0.0, 0.923212, -1.235912), ("H", 0.0, -0.923212, -1.235912)]
PYRIDINE = [("N", 0.0, 0.0, 1.401234), ("C", 0.0, 1.138212, 0.714123),
            ("C", 0.0, -1.138212, 0.714123), ("C", 0.0, 1.195123, -0.681234),
            ("C", 0.0, -1.195123, -0.681234), ("C", 0.0, 0.0, -1.390123),
            ("H", 0.0, 2.062123, 1.291234), ("H", 0.0, -2.062123, 1.291234),
            ("H", 0.0, 2.153212, -1.197123), ("H", 0.0, -2.153212, -1.197123),
            ("H", 0.0, 0.0, -2.479212)]
ACROLEIN = [("C", -1.781234, -0.312345, 0.0), ("C", -0.620123, 0.352412, 0.0),
            ("C", 0.681234, -0.341212, 0.0), ("O", 1.771212, 0.201123, 0.0),
            ("H", -2.731234, 0.211234, 0.0), ("H", -1.802112, -1.398123, 0.0),
            ("H", -0.623112, 1.440123, 0.0), ("H", 0.650112, -1.443212, 0.0)]
METHANOL = [("C", -0.046912, 0.663312, 0.0), ("O", -0.046912, -0.756312, 0.0),
            ("H", -1.086212, 0.975312, 0.0), ("H", 0.436612, 1.078012, 0.889712),
            ("H", 0.436612, 1.078012, -0.889712), ("H", 0.849612, -1.094012, 0.0)]
FORMYL_FLUORIDE = [
    [("C", 0.0, 0.401234, 0.0), ("O", 1.092112, 0.870123, 0.0),
     ("F", -1.131212, -0.281123, 0.0), ("H", -0.211234, 1.491234, 0.0)],
    [("C", 0.0, 0.398712, 0.021234), ("O", 1.112345, 0.881212, -0.034512),
     ("F", -1.140012, -0.279812, 0.010123), ("H", -0.204512, 1.493412, 0.052312)],
]


def standard_job_start(log, version, name, input_lines, atoms, basis,
                       charge_scheme=True, before=()):
    banner(log, version, charge_scheme, before)
    log.add(["----- Orbital basis set information -----",
             "Your calculation utilizes the basis: %s" % basis, ""])
    input_echo(log, name, input_lines)
    geometry(log, atoms)
    return basis_info(log, atoms, basis)


# ---------------------------------------------------------------------------
# The fixtures


def orca4_tda_slurm():
    log = Log("orca4_tda_slurm.out")
    log.blurb = ("TDA single point of formaldehyde with ORCA 4.2.1, B3LYP/def2-SVP, "
                 "6 singlets and 6 triplets (`%tddft nroots 6 triplets true end`). "
                 "The batch system writes four lines before the banner; the banner's "
                 "contributor list mentions the \"Gaussian charge scheme\".")
    before = ["SLURM_JOB_ID=482913 on node-c017 (partition short)",
              "Loading module orca/4.2.1 (openmpi/3.1.4)",
              "Working directory: /scratch/u4711/h2co_td",
              "Start: Wed Dec 11 09:12:03 CET 2024"]
    standard_job_start(log, "4.2.1", "h2co_td.inp",
                       ["! B3LYP def2-SVP TightSCF", "%tddft", "  nroots 6",
                        "  triplets true", "  tda true", "end",
                        "* xyz 0 1"] + ["%-2s %11.6f %11.6f %11.6f" % a for a in FORMALDEHYDE]
                       + ["*"],
                       FORMALDEHYDE, "def2-SVP", before=before)
    scf_part(log, -114.421234567, 11, 31.123456789)
    occ = [-19.130652, -10.228134, -1.041373, -0.627712, -0.503341, -0.442907,
           -0.392415, -0.263116]
    virt = extend_virtuals([-0.035874, 0.089345, 0.150215, 0.183842], 30)
    orbital_block(log, orbital_rows(occ, virt))
    mulliken(log, FORMALDEHYDE, [0.112345, -0.278901, 0.083278, 0.083278])
    singlets = [
        St(3.974, 0.0, [Tr(7, 8, 0.99493208), Tr(7, 10, -0.10000000)]),
        St(7.912, 0.001234, [Tr(6, 8, 0.98812034), Tr(7, 9, 0.12345678)]),
        St(8.452, 0.045612, [Tr(7, 9, 0.96123457), Tr(5, 8, -0.23456789),
                             Tr(6, 10, 0.10000400)]),
        St(8.935, 0.021034, [Tr(7, 10, 0.97012345), Tr(4, 8, 0.17012345)]),
        St(9.310, 0.184523, [Tr(5, 8, 0.89012345), Tr(7, 9, 0.31234567),
                             Tr(4, 9, -0.14567890)]),
        St(9.677, 0.003211, [Tr(7, 11, 0.98234567)]),
    ]
    triplets = [
        St(3.402, 0.0, [Tr(7, 8, 0.99712345)]),
        St(5.921, 0.0, [Tr(6, 8, 0.98012345), Tr(5, 9, 0.10000000)]),
        St(6.712, 0.0, [Tr(5, 8, 0.85012345), Tr(7, 9, -0.49012345)]),
        St(7.501, 0.0, [Tr(7, 9, 0.90123456), Tr(5, 8, 0.38901234)]),
        St(7.833, 0.0, [Tr(7, 10, 0.99012345)]),
        St(8.344, 0.0, [Tr(4, 8, 0.97512345)]),
    ]
    add_calc(log, Calc("tda", 4, [Block("SINGLETS", singlets), Block("TRIPLETS", triplets)],
                       job="h2co_td", triplet_rows="spin_forbidden",
                       orbital_range=(0, 7, 8, 37)))
    final_energy(log, -114.421234567)
    timings(log, [("GTO integral calculation", 0.081), ("SCF iterations", 0.412),
                  ("CIS module", 0.507)], 14.321)
    log.bullets = [
        "The batch-system lines come first; the banner's `O   R   C   A` line is line %d."
        % log.banner_line,
        "The triplet block restarts at `STATE  1`: with 6 singlets read, its states "
        "are S7 to S12; S11 and S12 are not stored.",
        "The absorption table has one row per state in reading order; rows 7 to 12 read "
        "`spin forbidden (mult=3)` and give f = 0 to the triplets.",
        "The velocity table holds other oscillator strengths and is not used.",
        "S1 holds the coefficient -0.10000000 (left out, equal to the threshold), T2 (S8) "
        "holds 0.10000000 (left out); S3 holds 0.10000400, just above the threshold, kept "
        "and written `7->11=0.10000`.",
    ]
    return log


def orca5_tda_symmetry():
    log = Log("orca5_tda_symmetry.out")
    log.blurb = ("TDA single point of trans-glyoxal with ORCA 5.0.4, B3LYP/6-31G with "
                 "`UseSym`: 5 singlets; STATE lines carry `<S**2>`, and every state's "
                 "contributions are followed by a `Symmetry:` line.")
    standard_job_start(log, "5.0.4", "glyoxal_td.inp",
                       ["! B3LYP 6-31G UseSym TightSCF", "%tddft nroots 5 tda true end",
                        "* xyz 0 1"] + ["%-2s %11.6f %11.6f %11.6f" % a for a in GLYOXAL]
                       + ["*"], GLYOXAL, "6-31G")
    log.add(["------------------", "SYMMETRY DETECTION", "------------------",
             "The point group will now be determined using a tolerance of 1.0000e-04.",
             "Determined point group                ... C2h",
             "Number of irreps                 ... 4",
             "   Irrep   Ag has   16 SALCs (ofs=   0) #(closed)=   6 #(open)=   0",
             "   Irrep   Bg has    4 SALCs (ofs=  16) #(closed)=   1 #(open)=   0",
             "   Irrep   Au has    4 SALCs (ofs=  20) #(closed)=   1 #(open)=   0",
             "   Irrep   Bu has   16 SALCs (ofs=  24) #(closed)=   7 #(open)=   0", ""])
    scf_part(log, -227.612345678, 13, 101.234567891)
    occ = [-19.176512, -19.176498, -10.301245, -10.301187, -1.132456, -1.102345,
           -0.712345, -0.598765, -0.512346, -0.498712, -0.465432, -0.412345,
           -0.398712, -0.301234, -0.268534]
    virt = extend_virtuals([-0.106712, 0.012345, 0.098765, 0.145678], 25)
    irreps = ["Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Au",
              "Bg", "Bu", "Ag", "Au", "Bg"] + ["Ag", "Bu", "Ag", "Bu", "Au", "Bg"] * 4
    orbital_block(log, orbital_rows(occ, virt, irreps=irreps[:40]))
    mulliken(log, GLYOXAL, [0.201234, 0.201234, -0.312345, -0.312345, 0.111111, 0.111111])
    states = [
        St(2.781, 0.000412, [Tr(14, 15, 0.99512345)], sym="Au"),
        St(4.302, 0.0, [Tr(13, 15, 0.98712345), Tr(14, 16, -0.10000000)], sym="Bg"),
        St(5.912, 0.351234, [Tr(12, 15, 0.97012345), Tr(11, 16, -0.18012345)], sym="Bu"),
        St(6.237, 0.0, [Tr(14, 16, 0.99012345)], sym="Bg"),
        St(6.804, 0.002134, [Tr(13, 16, 0.98112345), Tr(10, 15, -0.12345678)], sym="Au"),
    ]
    add_calc(log, Calc("tda", 5, [Block("SINGLETS", states)], job="glyoxal_td",
                       sym_lines=True, orbital_range=(0, 14, 15, 39)))
    final_energy(log, -227.612345678)
    timings(log, [("GTO integral calculation", 0.071), ("SCF iterations", 0.452),
                  ("CIS module", 0.477)], 9.876)
    log.bullets = [
        "Each state ends with `     Symmetry: X` and a blank line; the `Symmetry:` line "
        "ends the contributions.",
        "The orbital list carries an irrep column after the eV value (`1-Au`).",
        "S2 holds -0.10000000: left out.",
    ]
    return log


def orca6_tda_triplets():
    log = Log("orca6_tda_triplets.out")
    log.blurb = ("TDA single point of s-trans-butadiene with ORCA 6.0.1, B3LYP/def2-SVP "
                 "with `UseSym`: 5 singlets and 5 triplets numbered on (STATE 1 to 10), "
                 "state lines ending in `Sym: X Mult m`, the absorption table sorted by "
                 "energy with labelled transitions, and orbital rows with irreps, "
                 "cut after 10 virtual orbitals.")
    standard_job_start(log, "6.0.1", "butadiene_td.inp",
                       ["! B3LYP def2-SVP UseSym", "%tddft", "  nroots 5",
                        "  triplets true", "end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in BUTADIENE] + ["*"],
                       BUTADIENE, "def2-SVP")
    scf_part(log, -155.912345678, 12, 103.987654321)
    occ = [-10.187012, -10.186854, -10.176543, -10.176498, -0.801234, -0.745678,
           -0.623456, -0.567891, -0.501234, -0.456789, -0.432101, -0.401234,
           -0.367890, -0.312345, -0.231456]
    virt = [-0.031235, 0.054321, 0.091234, 0.112345, 0.132456, 0.154321, 0.187654,
            0.212345, 0.245678, 0.298765]
    irreps = ["Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Bu", "Ag", "Bu",
              "Ag", "Au", "Bg", "Au", "Bg", "Ag", "Bu", "Ag", "Bu", "Au", "Ag", "Bu", "Bg"]
    orbital_block(log, orbital_rows(occ, virt, irreps=irreps), truncated=True)
    mulliken(log, BUTADIENE, [-0.145678, -0.145678, -0.234567, -0.234567, 0.121234,
                              0.121234, 0.129012, 0.129012, 0.129999, 0.129999])
    singlets = [
        St(5.201, 0.853412, [Tr(14, 15, 0.97512345), Tr(13, 16, -0.15012345),
                             Tr(14, 15, -0.10512345, "<-")], sym="Bu"),
        St(5.752, 0.0, [Tr(13, 15, 0.70012345), Tr(14, 16, 0.69012345)], sym="Ag"),
        St(6.104, 0.0, [Tr(14, 17, 0.98312345)], sym="Bg"),
        St(6.448, 0.014987, [Tr(14, 18, 0.97412345), Tr(12, 15, 0.10000000)], sym="Au"),
        St(6.903, 0.321056, [Tr(13, 16, 0.89512345), Tr(14, 15, 0.21012345),
                             Tr(11, 15, -0.31012345), Tr(13, 16, 0.09876543, "<-")],
           sym="Bu"),
    ]
    triplets = [
        St(3.102, 0.0, [Tr(14, 15, 0.98912345)], sym="Bu"),
        St(4.751, 0.0, [Tr(13, 15, 0.68012345), Tr(14, 16, 0.71012345)], sym="Ag"),
        St(5.603, 0.0, [Tr(13, 16, 0.96012345), Tr(14, 15, -0.25012345)], sym="Bu"),
        St(6.302, 0.0, [Tr(14, 17, 0.99012345)], sym="Bg"),
        St(7.054, 0.0, [Tr(12, 16, 0.95012345)], sym="Ag"),
    ]
    for st in singlets + triplets:
        st.s2 = 0.0 if st in singlets else 2.0
    add_calc(log, Calc("tda", 6, [Block("SINGLETS", singlets), Block("TRIPLETS", triplets)],
                       job="butadiene_td", ground="0-1Ag", orbital_range=(0, 14, 15, 85)))
    final_energy(log, -155.912345678)
    timings(log, [("GTO integral calculation", 0.052), ("SCF iterations", 0.391),
                  ("CIS module", 0.557)], 31.245)
    log.bullets = [
        "The triplets are printed as STATE 6 to 10 (after the 5 singlets): the printed "
        "numbers are used.",
        "The absorption table lists singlets and triplets by energy; the label after the "
        "arrow (`k-1X`, `k-3X`) names the k-th singlet or triplet. Row 1 is the first "
        "triplet, so reading the rows by position or by k as a state number gives wrong "
        "f values (the fifth triplet's row comes after S5's).",
        "The orbital list ends with `*Only the first 10 virtual orbitals were printed.`",
        "S1 has the de-excitation `15<-16=-0.10512` (kept); S5 has one of 0.09876543 "
        "(left out); S4 holds 0.10000000 (left out).",
    ]
    return log


def orca5_tddft_full():
    log = Log("orca5_tddft_full.out")
    log.blurb = ("Full TD-DFT (no Tamm-Dancoff) single point of water with ORCA 5.0.4, "
                 "B3LYP/6-31G: the contribution lines print only the weight, so the "
                 "coefficient is its square root.")
    standard_job_start(log, "5.0.4", "water_tddft.inp",
                       ["! B3LYP 6-31G", "%tddft nroots 6 tda false end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in WATER] + ["*"],
                       WATER, "6-31G")
    scf_part(log, -76.384512345, 9, 9.187654321)
    occ = [-19.133452, -1.000612, -0.523127, -0.366912, -0.290152]
    virt = [0.047812, 0.132016, 0.912345, 0.978912, 1.045678, 1.160234, 1.223456, 1.567890]
    orbital_block(log, orbital_rows(occ, virt))
    mulliken(log, WATER, [-0.712345, 0.356172, 0.356173])
    states = [
        St(6.812, 0.018912, [Tr(4, 5, 0.994725)]),
        St(8.713, 0.0, [Tr(4, 6, 0.988812), Tr(3, 5, 0.010000)]),
        St(9.301, 0.094512, [Tr(3, 5, 0.972301), Tr(4, 6, 0.010001)]),
        St(10.812, 0.068123, [Tr(3, 6, 0.962134), Tr(2, 5, 0.030012),
                              Tr(3, 6, 0.011234, "<-")]),
        St(11.902, 0.201234, [Tr(2, 5, 0.901234), Tr(4, 7, 0.081234)]),
        St(12.601, 0.000512, [Tr(4, 8, 0.010000)]),
    ]
    add_calc(log, Calc("full", 5, [Block("SINGLETS", states)], job="water_tddft",
                       orbital_range=(0, 4, 5, 12)))
    final_energy(log, -76.384512345)
    timings(log, [("GTO integral calculation", 0.101), ("SCF iterations", 0.501),
                  ("CIS module", 0.398)], 2.345)
    log.bullets = [
        "Title `ORCA TD-DFT CALCULATION`, header `TD-DFT EXCITED STATES (SINGLETS)`, "
        "spectra header `TD-DFT-EXCITATION SPECTRA`.",
        "Weight 0.010000 gives the coefficient 0.1 (left out, S2 and S6); weight 0.010001 "
        "gives 0.1000050 (kept, written `5->7=0.10000`, S3).",
        "S4 has a de-excitation line (`<-`) printed with its weight: `4<-7=0.10599`.",
        "S6 has no contribution above the threshold: its notes end with `TransOrbit:` and "
        "a line feed.",
    ]
    return log


def orca6_uks_tda():
    log = Log("orca6_uks_tda.out")
    log.blurb = ("Unrestricted TDA single point of the vinyl radical (doublet) with ORCA "
                 "6.0.1, UB3LYP/def2-SVP: one header without (SINGLETS)/(TRIPLETS), "
                 "contributions of alpha (`a`) and beta (`b`) orbitals, and SPIN UP / "
                 "SPIN DOWN orbital lists.")
    standard_job_start(log, "6.0.1", "vinyl_td.inp",
                       ["! UKS B3LYP def2-SVP", "%tddft nroots 6 end", "* xyz 0 2"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in VINYL] + ["*"],
                       VINYL, "def2-SVP")
    scf_part(log, -77.812345678, 17, 24.456789012, unrestricted=True)
    alpha = orbital_rows([-10.212345, -10.187654, -0.812345, -0.623456, -0.498765,
                          -0.421234, -0.365432, -0.241232],
                         [0.021234, 0.078912, 0.102345, 0.145678, 0.189012, 0.254321,
                          0.321234, 0.412345, 0.498765, 0.567891], occ_number=1.0)
    beta = orbital_rows([-10.205432, -10.176543, -0.798765, -0.612345, -0.487654,
                         -0.398765, -0.351234],
                        [-0.042345, 0.030123, 0.085432, 0.111234, 0.152345, 0.198765,
                         0.261234, 0.334567, 0.421234, 0.501234], occ_number=1.0)
    orbital_block(log, alpha, beta_rows=beta, truncated=True)
    mulliken(log, VINYL, [-0.201234, -0.312345, 0.171234, 0.167891, 0.174454])
    states = [
        St(2.512, 0.001234, [Tr(6, 7, 0.97512345, spin="b")], s2=0.781234),
        St(3.402, 0.012345, [Tr(5, 7, 0.90123456, spin="b"), Tr(7, 8, 0.31234567)],
           s2=0.812345),
        St(4.251, 0.004321, [Tr(7, 8, 0.85012345), Tr(6, 8, -0.42012345, spin="b"),
                             Tr(7, 9, 0.10000000)], s2=0.954321),
        St(4.902, 0.065432, [Tr(7, 9, 0.88012345), Tr(4, 7, 0.37012345, spin="b"),
                             Tr(6, 8, -0.10001234, spin="b")], s2=1.212345),
        St(5.503, 0.0, [Tr(7, 10, 0.96012345)], s2=0.761234),
        St(5.812, 0.143210, [Tr(6, 9, 0.70123456, spin="b"), Tr(5, 8, 0.65012345)],
           s2=0.801234),
    ]
    add_calc(log, Calc("tda", 6, [Block(None, states)], job="vinyl_td", ground="0-2A",
                       reference="UHF", orbital_range=(0, 7, 8, 42)))
    final_energy(log, -77.812345678)
    timings(log, [("GTO integral calculation", 0.061), ("SCF iterations", 0.512),
                  ("CIS module", 0.427)], 18.765)
    log.bullets = [
        "One block of 6 states, numbered as printed; the table labels the states "
        "`k-2A` (doublets), each the k-th state of the block.",
        "Spin letters are dropped in the notes: `6b -> 7b` is written `7->8`.",
        "The orbital notes come from the SPIN UP list (HOMO: alpha orbital 7, "
        "occupation 1.0000); the SPIN DOWN list (HOMO: beta orbital 6) is ignored.",
        "S3 holds 0.10000000 (left out), S4 holds -0.10001234 (kept).",
    ]
    return log


def trailing_blanks(lines):
    """Appends one to three blanks to the lines the reader looks at, and to
    every other line."""
    important = ("STATE", "TD-DFT", "ORBITAL", "ABSORPTION", "    ", "  ")
    out = []
    for i, line in enumerate(lines):
        if line and (i % 2 == 0 or line.strip().startswith(important)
                     or line.startswith(important)):
            line += " " * (1 + i % 3)
        out.append(line)
    return out


def orca5_tda_crlf():
    log = Log("orca5_tda_crlf.out")
    log.crlf = True
    log.blurb = ("TDA single point of methanimine from the Windows build of ORCA 5.0.3, "
                 "PBE0/def2-SVP, 4 singlets, with CRLF line ends and trailing blanks on "
                 "the title, headers, state, contribution, table and orbital lines.")
    standard_job_start(log, "5.0.3", "C:\\Users\\chem\\orca\\ch2nh_td.inp",
                       ["! PBE0 def2-SVP", "%tddft nroots 4 end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in METHANIMINE] + ["*"],
                       METHANIMINE, "def2-SVP")
    scf_part(log, -94.512345678, 10, 28.765432109)
    occ = [-14.312345, -10.221234, -0.998765, -0.712345, -0.567891, -0.498765,
           -0.412345, -0.276543]
    virt = extend_virtuals([-0.041234, 0.085432, 0.121234, 0.165432], 35)
    orbital_block(log, orbital_rows(occ, virt))
    mulliken(log, METHANIMINE, [0.012345, -0.401234, 0.123456, 0.112345, 0.153088])
    states = [
        St(5.012, 0.004512, [Tr(7, 8, 0.98812345)]),
        St(7.412, 0.112345, [Tr(6, 8, 0.95012345), Tr(7, 9, -0.28012345)]),
        St(7.956, 0.031234, [Tr(7, 9, 0.94512345), Tr(6, 8, 0.27012345),
                             Tr(5, 8, -0.10000000)]),
        St(8.601, 0.078901, [Tr(7, 10, 0.97512345), Tr(6, 9, 0.15012345)]),
    ]
    add_calc(log, Calc("tda", 5, [Block("SINGLETS", states)], job="ch2nh_td",
                       orbital_range=(0, 7, 8, 42)))
    final_energy(log, -94.512345678)
    timings(log, [("GTO integral calculation", 0.091), ("SCF iterations", 0.472),
                  ("CIS module", 0.437)], 6.543)
    log.lines = trailing_blanks(log.lines)
    log.bullets = [
        "Every line ends in CR LF; many end in one to three blanks before it, among them "
        "the calculation title, the state and spectra headers, the STATE lines, the "
        "contribution lines, the table title and rows and the orbital rows.",
        "S3 holds -0.10000000: left out.",
    ]
    return log


def opt_cycle_start(log, cycle):
    log.add(["", "                                .--------------------.",
             "          ----------------------|Geometry Optimization Cycle %3d|"
             "----------------------" % cycle,
             "                                *--------------------*", ""])


def opt_cycle_end(log, cycle, gradient, converged):
    lines = [DASH79, "                         ORCA SCF GRADIENT CALCULATION", DASH79,
             "", "------------------", "CARTESIAN GRADIENT", "------------------", ""]
    for i, (sym, gx, gy, gz) in enumerate(gradient, 1):
        lines.append("%4d   %-2s:%15.9f%15.9f%15.9f" % (i, sym, gx, gy, gz))
    norm = math.sqrt(sum(gx * gx + gy * gy + gz * gz for _, gx, gy, gz in gradient))
    rms = norm / math.sqrt(3 * len(gradient))
    peak = max(max(abs(gx), abs(gy), abs(gz)) for _, gx, gy, gz in gradient)
    lines += ["", "Norm of the cartesian gradient     ... %15.9f" % norm,
              "RMS gradient                       ... %15.9f" % rms,
              "MAX gradient                       ... %15.9f" % peak, "",
              DASH79, "                         ORCA GEOMETRY RELAXATION STEP", DASH79, "",
              "                           .--------------------.",
              "          ----------------------|Geometry convergence|-------------------------",
              "          Item                value                   Tolerance       Converged",
              "          ---------------------------------------------------------------------"]
    yes = "YES" if converged else "NO"
    lines += ["          RMS gradient    %18.10f%24.10f      %s" % (rms, 0.0001, yes),
              "          MAX gradient    %18.10f%24.10f      %s" % (peak, 0.0003, yes),
              "          ---------------------------------------------------------------------",
              ""]
    if converged:
        lines += ["                    ***********************HURRAY********************",
                  "                    ***        THE OPTIMIZATION HAS CONVERGED     ***",
                  "                    *******************************************************",
                  ""]
    log.add(lines)


def orca5_opt_tda():
    log = Log("orca5_opt_tda.out")
    log.blurb = ("Excited-state optimisation of thioformaldehyde with ORCA 5.0.4 "
                 "(B3LYP/6-31G, TDA, 7 roots, IRoot 1): two cycles, each with its SCF, "
                 "ORBITAL ENERGIES and TD calculation; then a second job (`$new_job`, "
                 "CAM-B3LYP, 5 roots) at the optimised geometry. Three TD calculations; "
                 "only the last one, with 5 states, counts.")
    geo_input = ["%-2s %11.6f %11.6f %11.6f" % a for a in THIOFORMALDEHYDE[0]]
    standard_job_start(log, "5.0.4", "h2cs_opt.inp",
                       ["! B3LYP 6-31G Opt TightSCF", "%tddft nroots 7 iroot 1 tda true end",
                        "* xyz 0 1"] + geo_input + ["*", "",
                        "$new_job", "! CAM-B3LYP 6-31G TightSCF",
                        "%tddft nroots 5 tda true end", "* xyz 0 1 h2cs_opt.xyz"],
                       THIOFORMALDEHYDE[0], "6-31G")
    log.add(["                       *****************************",
             "                       *  Geometry Optimization Run  *",
             "                       *****************************", ""])
    base_occ = [-91.912345, -10.234567, -8.912345, -6.612345, -6.612012, -6.609876,
                -0.912345, -0.712345, -0.498765, -0.451234, -0.398765, -0.231234]
    base_virt = [-0.121234, 0.098765, 0.156789, 0.201234]
    cycle_states = [
        [St(2.101, 0.0, [Tr(11, 12, 0.99612345)]),
         St(5.312, 0.001201, [Tr(10, 12, 0.98712345)]),
         St(5.912, 0.212345, [Tr(9, 12, 0.93412345), Tr(11, 13, -0.30212345)]),
         St(6.401, 0.012312, [Tr(11, 13, 0.95012345), Tr(9, 12, 0.29012345)]),
         St(6.812, 0.004512, [Tr(11, 14, 0.98312345)]),
         St(7.134, 0.045612, [Tr(8, 12, 0.97012345), Tr(10, 13, 0.21012345)]),
         St(7.523, 0.000312, [Tr(11, 15, 0.99012345)])],
        [St(1.923, 0.0, [Tr(11, 12, 0.99712345)]),
         St(5.201, 0.001102, [Tr(10, 12, 0.98812345)]),
         St(5.834, 0.223456, [Tr(9, 12, 0.93012345), Tr(11, 13, -0.31012345)]),
         St(6.312, 0.013412, [Tr(11, 13, 0.94812345), Tr(9, 12, 0.30112345)]),
         St(6.745, 0.004812, [Tr(11, 14, 0.98212345)]),
         St(7.056, 0.047812, [Tr(8, 12, 0.96912345), Tr(10, 13, 0.22012345)]),
         St(7.489, 0.000412, [Tr(11, 15, 0.98912345)])],
    ]
    gradients = [[("C", 0.0, 0.0, -0.023456789), ("S", 0.0, 0.0, 0.019876543),
                  ("H", 0.0, 0.004567891, 0.001790123), ("H", 0.0, -0.004567891, 0.001790123)],
                 [("C", 0.0, 0.0, -0.000123457), ("S", 0.0, 0.0, 0.000098765),
                  ("H", 0.0, 0.000034568, 0.000012346), ("H", 0.0, -0.000034568, 0.000012346)]]
    energies = [-476.123456789, -476.124012345]
    for cycle in (1, 2):
        opt_cycle_start(log, cycle)
        geometry(log, THIOFORMALDEHYDE[cycle - 1], atomic_units=False)
        scf_part(log, energies[cycle - 1], 14 - 3 * cycle, 52.345678901 - 0.31 * cycle)
        shift = [0.001237, 0.002113][cycle - 1]
        orbital_block(log, orbital_rows([round(e + shift * (1 + 0.1 * k), 6)
                                         for k, e in enumerate(base_occ)],
                                        extend_virtuals([round(e - shift, 6) for e in base_virt],
                                                        14)))
        add_calc(log, Calc("tda", 5, [Block("SINGLETS", cycle_states[cycle - 1])],
                           job="h2cs_opt", orbital_range=(0, 11, 12, 25), iroot=1,
                           velocity=False, cd=False,
                           energy_lines=(energies[cycle - 1], 1)))
        opt_cycle_end(log, cycle, gradients[cycle - 1], converged=(cycle == 2))
    log.add(["                             ***************************************",
             "                             *     OPTIMIZATION RUN DONE           *",
             "                             ***************************************", ""])
    final_energy(log, energies[1] + cycle_states[1][0].au)
    timings(log, [("GTO integral calculation", 0.061), ("SCF iterations", 0.312),
                  ("CIS module", 0.427), ("SCF Gradient evaluation", 0.2)], 41.234,
            normal=False)
    log.add(["", "                         ****************************************",
             "                         *            $$$$ JOB NUMBER  2 $$$$       *",
             "                         ****************************************", ""])
    log.add(["----- Orbital basis set information -----",
             "Your calculation utilizes the basis: 6-31G", ""])
    geometry(log, THIOFORMALDEHYDE[1])
    scf_part(log, -476.012345678, 12, 52.034567891)
    occ = [-91.934512, -10.256712, -8.934123, -6.634512, -6.634178, -6.632045,
           -0.961234, -0.756789, -0.534512, -0.489012, -0.432109, -0.278760]
    orbital_block(log, orbital_rows(occ, extend_virtuals([-0.032345, 0.156712, 0.221234,
                                                          0.267891], 14)))
    mulliken(log, THIOFORMALDEHYDE[1], [-0.298765, 0.091234, 0.103765, 0.103766])
    last = [
        St(2.012, 0.0, [Tr(11, 12, 0.99412345), Tr(10, 13, 0.10000000)]),
        St(5.401, 0.000912, [Tr(10, 12, 0.98512345), Tr(11, 14, -0.11012345)]),
        St(6.123, 0.256789, [Tr(9, 12, 0.92012345), Tr(11, 13, -0.33012345),
                             Tr(8, 12, 0.10000400)]),
        St(6.689, 0.015678, [Tr(11, 13, 0.93812345), Tr(9, 12, 0.32112345)]),
        St(7.212, 0.005612, [Tr(11, 14, 0.97912345), Tr(10, 12, 0.12112345)]),
    ]
    add_calc(log, Calc("tda", 5, [Block("SINGLETS", last)], job="h2cs_opt_job2",
                       orbital_range=(0, 11, 12, 25)))
    final_energy(log, -476.012345678)
    timings(log, [("GTO integral calculation", 0.071), ("SCF iterations", 0.398),
                  ("CIS module", 0.531)], 11.234)
    log.bullets = [
        "The calculations hold 7, 7 and 5 states; states S6 and S7 of the earlier "
        "calculations must not appear.",
        "The last ORBITAL ENERGIES block is the second job's (HOMO -0.278760 hartree); "
        "the blocks of the optimisation cycles hold other values.",
        "S1 holds 0.10000000 (left out); S3 holds 0.10000400 (kept, `9->13=0.10000`).",
    ]
    return log


def orca5_nto_soc():
    log = Log("orca5_nto_soc.out")
    log.blurb = ("TDA single point of HNO with ORCA 5.0.4, B3LYP/def2-SVP, 3 singlets and "
                 "3 triplets with spin-orbit coupling and natural transition orbitals "
                 "(`dosoc true`, `donto true`). Spin-orbit and NTO sections print lines "
                 "that look like state lines and a second table with the electric-dipole "
                 "title.")
    standard_job_start(log, "5.0.4", "hno_soc.inp",
                       ["! B3LYP def2-SVP", "%tddft", "  nroots 3", "  triplets true",
                        "  dosoc true", "  donto true", "end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in HNO] + ["*"],
                       HNO, "def2-SVP")
    scf_part(log, -130.512345678, 12, 32.109876543)
    occ = [-19.201234, -14.412345, -1.312345, -0.801234, -0.587654, -0.512345,
           -0.456789, -0.287654]
    virt = extend_virtuals([-0.121234, 0.067891, 0.145678], 25)
    orbital_block(log, orbital_rows(occ, virt))
    mulliken(log, HNO, [0.201234, -0.012345, -0.188889])
    singlets = [
        St(1.712, 0.000112, [Tr(7, 8, 0.99312345)]),
        St(5.923, 0.004512, [Tr(6, 8, 0.97812345), Tr(7, 9, 0.16012345)]),
        St(6.834, 0.098765, [Tr(5, 8, 0.93012345), Tr(7, 9, -0.33012345),
                             Tr(6, 10, -0.10000000)]),
    ]
    triplets = [
        St(0.912, 0.0, [Tr(7, 8, 0.99512345)]),
        St(4.812, 0.0, [Tr(6, 8, 0.98012345)]),
        St(5.401, 0.0, [Tr(5, 8, 0.88012345), Tr(7, 9, 0.45012345)]),
    ]
    soc_energies = [0.0, 7356.12, 7356.18, 7358.94, 13808.31, 38811.45, 38811.47,
                    38815.02, 43561.77, 43561.90, 43563.31, 47772.09, 55121.36]
    region = ["-" * 49, "CALCULATED SOCME BETWEEN TRIPLETS AND SINGLETS", "-" * 49,
              "     Root                          <T|HSO|S>  (Re, Im) cm-1",
              "      T      S           Z                     X                     Y",
              "     " + "-" * 70]
    for t in range(1, 4):
        for s in range(0, 4):
            region.append("%7d%7d    (%7.2f ,%8.2f)    (%7.2f ,%8.2f)    (%7.2f ,%8.2f)"
                          % (t, s, 0.0, (t * 7 + s * 3) % 11 - 5.0 + 0.0,
                             0.0, (t * 5 + s) % 13 * 1.7, 0.0, -((t + 2 * s) % 7) * 2.3))
    region += ["", "--------------------------------", "SOC stabilization of the ground state: "
               "-0.012345 cm-1", "Eigenvalues of the SOC matrix:", "",
               "   State:        cm-1         eV"]
    for i, e in enumerate(soc_energies):
        region.append("%6d:%14.2f%11.4f" % (i, e, e / 8065.544))
    region += ["", "Eigenvectors of the SOC matrix:", "",
               "             E(cm-1)  Weight      Real         Image    : Root  Spin  Ms"]
    for i, e in enumerate(soc_energies[:6]):
        region.append(" STATE %2d:%11.2f" % (i, e))
        region.append("                  %8.5f%12.5f%13.5f : %d     %d    %2d"
                      % (0.99812 - 0.001 * i, 0.99906 - 0.0005 * i, 0.0, i // 3, 1 if i else 0,
                         (i % 3) - 1 if i else 0))
        region.append("")
    after = [
        "-" * 77,
        "     SOC CORRECTED ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS",
        "-" * 77,
        "States  Energy  Wavelength   fosc         T2        TX        TY        TZ  ",
        "        (cm-1)     (nm)                 (au**2)    (au)      (au)      (au) ",
        "-" * 77]
    for i, e in enumerate(soc_energies[1:], 1):
        f = 0.000010 * i + (0.05 if i in (5, 9) else 0.0)
        t2 = f / (2.0 / 3.0 * e / AU_CM)
        after.append("%3d-%-3d%9.1f%9.1f%14.9f%10.5f%10.5f%10.5f%10.5f"
                     % (0, i, e, 1e7 / e, f, t2, math.sqrt(t2), 0.0, 0.0))
    after += ["-" * 77, ""]
    tables_after = [
        "------------------------------------------",
        "NATURAL TRANSITION ORBITALS FOR STATE    1",
        "------------------------------------------",
        "",
        "Making the (pseudo)densities                ... done",
        "Solving eigenvalue problem for the occupied space  ... done",
        "Natural Transition Orbitals were saved in hno_soc.s1.nto",
        "Threshold for printing occupation numbers 1.0e-04",
        "",
        singlets[0].line(1, 5, 1),
        "     7a ->   8a  : n=  0.99712345",
        "     6a ->   9a  : n=  0.00212345",
        "",
        "------------------------------------------",
        "NATURAL TRANSITION ORBITALS FOR STATE    3",
        "------------------------------------------",
        "",
        singlets[2].line(3, 5, 1),
        "     7a ->   8a  : n=  0.91234567",
        "     6a ->   9a  : n=  0.08012345",
        "",
        "-------------------------------------------",
        "SPIN-ORBIT COUPLED STATES: LEADING CONTRIBUTIONS",
        "-------------------------------------------",
        "",
        "STATE   1   Exc. Energy:   33.517mEh    0.912 eV    7356.1 cm**-1",
        "ROOT   1:  E=     0.033517 Eh   T1  weight 0.99812",
        "IROOT=  2:  T1 Ms= 0  weight 0.99806",
        "STATE   4   Exc. Energy:   62.914mEh    1.712 eV   13808.3 cm**-1",
        "ROOT   1:  E=     0.062914 Eh   S1  weight 0.99715",
        " STATE  4:  13808.31",
        "",
        DASH79,
        "                  SPIN-ORBIT COUPLED STATES: SPECTRA",
        DASH79,
        "",
        DASH77,
        "         " + ELECTRIC,
        DASH77,
        "State   Energy    Wavelength  fosc         T2        TX        TY        TZ  ",
        "        (cm-1)      (nm)                 (au**2)    (au)      (au)      (au) ",
        DASH77,
    ]
    for i, e in enumerate(soc_energies[1:], 1):
        f = 0.000020 * i + (0.07 if i in (4, 8) else 0.0)
        t2 = f / (2.0 / 3.0 * e / AU_CM)
        tables_after.append("%4d%10.1f%9.1f%14.9f%10.5f%10.5f%10.5f%10.5f"
                            % (i, e, 1e7 / e, f, t2, math.sqrt(t2), 0.0, 0.0))
    tables_after += [DASH77, ""]
    calc = Calc("tda", 5, [Block("SINGLETS", singlets), Block("TRIPLETS", triplets)],
                job="hno_soc", triplet_rows="none", state_region_extra=region,
                after_tables=after + tables_after, orbital_range=(0, 7, 8, 32))
    add_calc(log, calc)
    final_energy(log, -130.512345678)
    timings(log, [("GTO integral calculation", 0.081), ("SCF iterations", 0.399),
                  ("CIS module", 0.52)], 8.765)
    log.bullets = [
        "The triplet block restarts at STATE 1: its states are S4 to S6. The absorption "
        "table has rows for the 3 singlets only, so the triplets get f = 0.",
        "Between the triplets and the spectra header, the spin-orbit eigenvectors print "
        "` STATE  0:       0.00` (leading blank): not state lines.",
        "After the spectra header: the `SOC CORRECTED ABSORPTION SPECTRUM VIA TRANSITION "
        "ELECTRIC DIPOLE MOMENTS` table, NTO sections that repeat the STATE lines of S1 "
        "and S3 followed by `n=` lines, `STATE   1   Exc. Energy:`, `ROOT   1:  E=`, "
        "`IROOT=  2:` and ` STATE  4:` lines, and a second table titled exactly `%s` "
        "with other values: none of them is read." % ELECTRIC,
        "S3 holds -0.10000000: left out.",
    ]
    return log


def orca26_cis():
    log = Log("orca26_cis.out")
    log.blurb = ("CIS single point of ethylene with ORCA 2.6.35, RHF/6-31G, 4 singlets "
                 "and 4 triplets: title `ORCA CIS CALCULATION`, headers `CIS-EXCITED "
                 "STATES (SINGLETS)` / `(TRIPLETS)`, spectra header `CIS-EXCITATION "
                 "SPECTRA`, table title `ABSORPTION SPECTRUM`. No line holds the word "
                 "\"Gaussian\".")
    standard_job_start(log, "2.6.35", "ethylene_cis.inp",
                       ["! RHF 6-31G TightSCF", "%cis", "  nroots 4", "  triplets true",
                        "end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in ETHYLENE] + ["*"],
                       ETHYLENE, "6-31G", charge_scheme=False)
    scf_part(log, -77.998765432, 10, 33.456789012)
    occ = [-11.234567, -11.232345, -1.012345, -0.778901, -0.645678, -0.578901,
           -0.512345, -0.371234]
    virt = extend_virtuals([0.152345, 0.245678, 0.287654, 0.312345], 18)
    orbital_block(log, orbital_rows(occ, virt))
    mulliken(log, ETHYLENE, [-0.301234, -0.301234, 0.150617, 0.150617, 0.150617, 0.150617])
    singlets = [
        St(7.912, 0.512345, [Tr(7, 8, 0.98512345), Tr(6, 9, -0.12345678)]),
        St(8.834, 0.0, [Tr(7, 9, 0.99212345)]),
        St(9.456, 0.032101, [Tr(6, 8, 0.97812345), Tr(7, 10, 0.10000000)]),
        St(10.123, 0.000987, [Tr(7, 10, 0.96512345), Tr(5, 8, -0.20012345)]),
    ]
    triplets = [
        St(3.612, 0.0, [Tr(7, 8, 0.99712345)]),
        St(6.712, 0.0, [Tr(7, 9, 0.98812345)]),
        St(7.823, 0.0, [Tr(6, 8, 0.97012345), Tr(5, 9, 0.18012345)]),
        St(8.512, 0.0, [Tr(5, 8, 0.96012345)]),
    ]
    add_calc(log, Calc("cis26", 2, [Block("SINGLETS", singlets), Block("TRIPLETS", triplets)],
                       job="ethylene_cis", misnumber=True, velocity=False,
                       orbital_range=(0, 7, 8, 25)))
    final_energy(log, -77.998765432)
    timings(log, [("GTO integral calculation", 0.151), ("SCF iterations", 0.401),
                  ("CIS module", 0.448)], 3.456)
    log.bullets = [
        "The triplet block restarts at STATE 1: its states are S5 to S8.",
        "The absorption table has 8 rows in reading order, but the triplet rows are "
        "printed with the numbers 1 to 4 again; rows are matched by position, so S1 to "
        "S4 keep their f and S5 to S8 get 0.",
        "S3 holds 0.10000000: left out.",
    ]
    return log


def orca6_many_states():
    log = Log("orca6_many_states.out")
    log.blurb = ("TDA single point of pyridine with ORCA 6.0.0, B3LYP/def2-SVP, 50 singlets "
                 "and 50 triplets (STATE 1 to 100, the last one printed `STATE100:`); only "
                 "S1 to S10 are stored.")
    standard_job_start(log, "6.0.0", "pyridine_td.inp",
                       ["! B3LYP def2-SVP", "%tddft", "  nroots 50", "  triplets true",
                        "  maxdim 5", "end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in PYRIDINE] + ["*"],
                       PYRIDINE, "def2-SVP")
    scf_part(log, -248.287654321, 13, 201.234567891)
    occ = [-14.401234, -10.245678, -10.243456, -10.221234, -10.219876, -10.201234,
           -0.987654, -0.854321, -0.812345, -0.678901, -0.654321, -0.567891, -0.512345,
           -0.487654, -0.456789, -0.432101, -0.401234, -0.378901, -0.298765, -0.276543,
           -0.265432]
    virt = [-0.041234, -0.032101, 0.041234, 0.067891, 0.089012, 0.101234, 0.134567,
            0.156789, 0.178901, 0.201234]
    orbital_block(log, orbital_rows(occ, virt), truncated=True)
    first = [
        St(4.912, 0.004123, [Tr(20, 21, 0.91234567), Tr(19, 22, -0.38712345)]),
        St(5.034, 0.0, [Tr(20, 22, 0.97612345)]),
        St(5.412, 0.031234, [Tr(18, 21, 0.70912345), Tr(19, 22, 0.68112345)]),
        St(6.123, 0.021098, [Tr(19, 21, 0.95412345), Tr(20, 23, 0.10000000)]),
        St(6.212, 0.0, [Tr(20, 23, 0.98012345)]),
        St(6.734, 0.512345, [Tr(18, 22, 0.67812345), Tr(19, 21, -0.70212345)]),
        St(6.812, 0.002345, []),
        St(7.045, 0.487654, [Tr(18, 21, 0.66912345), Tr(19, 22, -0.71012345)]),
        St(7.301, 0.000123, [Tr(17, 21, 0.98912345)]),
        St(7.402, 0.012121, [Tr(20, 24, 0.95512345), Tr(16, 21, -0.22012345)]),
    ]
    singlets = list(first)
    for k in range(11, 51):
        ev = 7.402 + 0.0731 * (k - 10) + 0.013 * (k % 4)
        fr = 20 - (k % 5)
        to = 21 + (k % 9)
        f = 0.0 if k % 3 == 0 else 0.0015 * (k % 7) + 0.0003
        trs = [Tr(fr, to, 0.97 - 0.005 * (k % 11) - 0.00012347 * k)]
        if k % 6 == 1:
            trs.append(Tr(fr - 1, to + 1, 0.21 - 0.004 * (k % 13) - 0.00031219 * k))
        singlets.append(St(ev, f, trs))
    triplets = []
    for k in range(1, 51):
        ev = 3.801 + 0.0913 * (k - 1) + 0.017 * (k % 3)
        fr = 20 - (k % 4)
        to = 21 + (k % 7)
        trs = [Tr(fr, to, 0.96 - 0.004 * (k % 9) - 0.00021371 * k)]
        if k % 6 == 1:
            trs.append(Tr(fr - 1, to, -0.24 + 0.003 * (k % 5) + 0.00017713 * k))
        triplets.append(St(ev, 0.0, trs, s2=2.0))
    add_calc(log, Calc("tda", 6, [Block("SINGLETS", singlets), Block("TRIPLETS", triplets)],
                       job="pyridine_td", ground="0-1A", velocity=False, cd=False,
                       orbital_range=(0, 20, 21, 108)))
    final_energy(log, -248.287654321)
    timings(log, [("GTO integral calculation", 0.031), ("SCF iterations", 0.212),
                  ("CIS module", 0.757)], 95.432)
    log.bullets = [
        "The triplets are STATE 51 to 100; the last is printed `STATE100:`. None is stored.",
        "The absorption table has 100 rows sorted by energy; S10's row is labelled "
        "`10-1A` (two digits), among triplet rows `k-3A`.",
        "S7 has no contribution line at all (every weight below 1.0e-02): its notes end "
        "with `TransOrbit:` and a line feed.",
        "S4 holds 0.10000000: left out.",
    ]
    return log


def orca4_miniprint():
    log = Log("orca4_miniprint.out")
    log.blurb = ("CIS single point of acrolein with ORCA 4.2.1, HF/def2-SVP, `MiniPrint`: "
                 "4 singlets under the header `CIS EXCITED STATES (SINGLETS)`, and no "
                 "ORBITAL ENERGIES block.")
    banner(log, "4.2.1", True)
    input_echo(log, "acrolein_cis.inp",
               ["! HF def2-SVP MiniPrint", "%cis nroots 4 end", "* xyz 0 1"]
               + ["%-2s %11.6f %11.6f %11.6f" % a for a in ACROLEIN] + ["*"])
    log.add(["               *****************************************************",
             "               *                     SUCCESS                       *",
             "               *           SCF CONVERGED AFTER  15 CYCLES          *",
             "               *****************************************************", "",
             "----------------", "TOTAL SCF ENERGY", "----------------", "",
             "Total Energy       : %21.8f Eh %19.5f eV" % (-190.812345678, -190.812345678 * AU_EV),
             ""])
    states = [
        St(4.412, 0.000123, [Tr(14, 15, 0.97812345), Tr(13, 16, 0.15012345)]),
        St(7.012, 0.612345, [Tr(12, 15, 0.93012345), Tr(14, 16, -0.21012345)]),
        St(7.845, 0.001234, [Tr(13, 15, 0.98012345)]),
        St(8.301, 0.045678, [Tr(11, 15, 0.90012345), Tr(12, 16, 0.35012345)]),
    ]
    add_calc(log, Calc("cis", 4, [Block("SINGLETS", states)], job="acrolein_cis",
                       orbital_range=(0, 14, 15, 75), velocity_first=True))
    final_energy(log, -190.812345678)
    timings(log, [("GTO integral calculation", 0.091), ("SCF iterations", 0.612),
                  ("CIS module", 0.297)], 12.012)
    log.bullets = [
        "The header reads `CIS EXCITED STATES (SINGLETS)` (with a blank, not a hyphen).",
        "No ORBITAL ENERGIES block: no orbital note.",
        "The velocity-dipole table comes before the electric-dipole one; the table "
        "is found by its exact title, not by its first words.",
    ]
    return log


def orca6_single_point():
    log = Log("orca6_single_point.out")
    log.failure = True
    log.blurb = ("Ground-state single point of methanol with ORCA 6.0.1, B3LYP/def2-SVP: "
                 "ORCA output with an ORBITAL ENERGIES block but no TD calculation.")
    standard_job_start(log, "6.0.1", "methanol_sp.inp",
                       ["! B3LYP def2-SVP TightSCF", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in METHANOL] + ["*"],
                       METHANOL, "def2-SVP")
    scf_part(log, -115.712345678, 11, 40.123456789)
    occ = [-19.132345, -10.231234, -1.012345, -0.678901, -0.512345, -0.456789,
           -0.412345, -0.345678, -0.267891]
    virt = [0.045678, 0.098765, 0.123456, 0.156789, 0.201234, 0.234567, 0.456789,
            0.498765, 0.523456, 0.567891]
    orbital_block(log, orbital_rows(occ, virt), truncated=True)
    mulliken(log, METHANOL, [-0.123456, -0.456789, 0.112345, 0.101234, 0.101234, 0.265432])
    final_energy(log, -115.712345678)
    timings(log, [("GTO integral calculation", 0.112), ("SCF iterations", 0.888)], 3.21)
    log.bullets = [
        "No TD calculation and no excited-state header: the import fails with "
        "`%s`." % FAILURE,
    ]
    return log


def orca6_opt_killed():
    log = Log("orca6_opt_killed.out")
    log.blurb = ("Excited-state optimisation of formyl fluoride with ORCA 6.0.1 "
                 "(B3LYP/def2-SVP, TDA, 3 roots, IRoot 1), ended by the batch system's "
                 "time limit during the TD calculation of cycle 2: that calculation "
                 "holds no excited-state header, the one of cycle 1 does.")
    standard_job_start(log, "6.0.1", "hfco_opt.inp",
                       ["! B3LYP def2-SVP Opt", "%tddft nroots 3 iroot 1 end", "* xyz 0 1"]
                       + ["%-2s %11.6f %11.6f %11.6f" % a for a in FORMYL_FLUORIDE[0]]
                       + ["*"], FORMYL_FLUORIDE[0], "def2-SVP")
    log.add(["                       *****************************",
             "                       *  Geometry Optimization Run  *",
             "                       *****************************", ""])
    occs = [[-24.712345, -19.154321, -10.354321, -1.301234, -1.098765, -0.712345,
             -0.601234, -0.534567, -0.498765, -0.456789, -0.432101, -0.298765],
            [-24.709876, -19.151234, -10.351234, -1.298765, -1.096543, -0.709876,
             -0.598765, -0.531234, -0.495678, -0.453456, -0.428765, -0.291234]]
    virts = [[-0.045678, 0.076543, 0.154321, 0.198765, 0.234567, 0.312345, 0.398765,
              0.456789, 0.512345, 0.598765],
             [-0.052345, 0.071234, 0.151234, 0.195678, 0.231234, 0.309876, 0.395432,
              0.453456, 0.509876, 0.595432]]
    energies = [-213.612345678, -213.614567891]
    for cycle in (1, 2):
        opt_cycle_start(log, cycle)
        geometry(log, FORMYL_FLUORIDE[cycle - 1])
        scf_part(log, energies[cycle - 1], 13 - 2 * cycle, 69.876543210 - 0.2 * cycle)
        orbital_block(log, orbital_rows(occs[cycle - 1], virts[cycle - 1]), truncated=True)
        mulliken(log, FORMYL_FLUORIDE[cycle - 1], [0.412345, -0.312345, -0.234567, 0.134567])
        if cycle == 1:
            states = [
                St(4.312, 0.000812, [Tr(11, 12, 0.98712345), Tr(10, 13, 0.12012345)]),
                St(7.601, 0.012345, [Tr(10, 12, 0.97312345)]),
                St(8.123, 0.101234, [Tr(9, 12, 0.95412345), Tr(11, 13, -0.25012345)]),
            ]
            add_calc(log, Calc("tda", 6, [Block("SINGLETS", states)], job="hfco_opt",
                               iroot=1, velocity=False, cd=False,
                               energy_lines=(energies[0], 1),
                               orbital_range=(0, 11, 12, 46)))
            opt_cycle_end(log, 1, [("C", 0.012345678, -0.004567891, 0.001234568),
                                   ("O", -0.009876543, 0.003456789, -0.000987654),
                                   ("F", -0.001234568, 0.000567891, -0.000123457),
                                   ("H", -0.001234567, 0.000543211, -0.000123457)], False)
        else:
            add_calc(log, Calc("tda", 6, [], job="hfco_opt", iroot=1, killed=True,
                               orbital_range=(0, 11, 12, 46)))
    log.add(["slurmstepd: error: *** JOB 7731204 ON node-c042 CANCELLED AT "
             "2024-12-11T11:42:07 DUE TO TIME LIMIT ***"])
    log.bullets = [
        "The last TD calculation (cycle 2) has no states header while the first one has: "
        "the import succeeds with 0 states.",
        "The orbital notes come from the ORBITAL ENERGIES block of cycle 2 (HOMO "
        "-0.291234 hartree), not from cycle 1 (-0.298765).",
        "No `ORCA TERMINATED NORMALLY`: the file ends with the batch system's line.",
    ]
    return log


FIXTURES = [orca4_tda_slurm, orca5_tda_symmetry, orca6_tda_triplets, orca5_tddft_full,
            orca6_uks_tda, orca5_tda_crlf, orca5_opt_tda, orca5_nto_soc, orca26_cis,
            orca6_many_states, orca4_miniprint, orca6_single_point, orca6_opt_killed]


# ---------------------------------------------------------------------------
# What the tool stores


def expected(log):
    if getattr(log, "failure", False) or not any(
            c.blocks for c in log.calcs):
        return {"failure": FAILURE}
    last = log.calcs[-1]
    last.assign_keys()
    notes = {}
    for st in last.reading_order():
        if st.key <= REPORTED_STATES:
            notes["S%d" % st.key] = st.notes(last.weight_only)
    orbital_notes = {}
    if log.orbitals:
        homo = [no for no, occ, *_ in log.orbitals if occ > 0.0][-1]
        by_no = {row[0]: row for row in log.orbitals}
        for key, no in (("h-1", homo - 1), ("h", homo), ("l", homo + 1), ("l+1", homo + 2)):
            if no in by_no:
                orbital_notes[key] = "%d = %.4f eV" % (no + 1, float(by_no[no][2]) * NOTE_EV)
    ordered = dict(sorted(notes.items(), key=lambda kv: int(kv[0][1:])))
    return {"orca": True, "statesImported": len(ordered),
            "orbitalsImported": len(orbital_notes), "stateNotes": ordered,
            "orbitalNotes": orbital_notes}


# ---------------------------------------------------------------------------
# README


def md_notes(text):
    return text.replace("\n", "<br>")


def readme_section(log, exp):
    out = ["## %s" % log.name, "", log.blurb, ""]
    calcs = log.calcs
    facts = [("ORCA output", "yes: `O   R   C   A` on line %d" % log.banner_line),
             ("program version", log.version),
             ("\"Gaussian charge scheme\" in the banner text",
              "yes" if any("Gaussian charge scheme" in l for l in log.lines) else "no"),
             ("line ends", "CR LF" if log.crlf else "LF"),
             ("lines", str(len(log.lines))),
             ("TD calculations", "%d%s" % (len(calcs), " (`%s`)" % TITLES[calcs[0].method]
                                          if calcs else "")),
             ("states per calculation (printed)",
              ", ".join(str(sum(len(b.states) for b in c.blocks)) for c in calcs) or "(none)")]
    if calcs and calcs[-1].blocks:
        last = calcs[-1]
        blocks = []
        for block, numbers in zip(last.blocks, last.numbers):
            blocks.append("%s: STATE %d to %d" % (block.kind or "unrestricted",
                                                  numbers[0], numbers[-1]))
        facts.append(("state blocks of the last calculation", "; ".join(blocks)))
        facts.append(("rows of the oscillator-strength table", str(last.table_rows)))
    if "failure" in exp:
        facts.append(("excited-state import", "fails: `%s`" % exp["failure"]))
    else:
        facts.append(("states imported", str(exp["statesImported"])))
    if log.orbitals:
        occ = sum(1 for r in log.orbitals if r[1] > 0)
        facts.append(("ORBITAL ENERGIES blocks", str(log.orbital_blocks)))
        facts.append(("rows of the last list used (occupied + virtual)",
                      "%d + %d" % (occ, len(log.orbitals) - occ)))
        facts.append(("HOMO (ORCA NO)", str(occ - 1)))
    else:
        facts.append(("ORBITAL ENERGIES blocks", "0"))
    if "failure" not in exp:
        facts.append(("orbitals imported", str(exp["orbitalsImported"])))
    out += ["| fact | value |", "|---|---|"]
    out += ["| %s | %s |" % kv for kv in facts]
    out.append("")
    out += ["- %s" % b for b in log.bullets]
    out.append("")
    if log.orbitals and "failure" not in exp:
        homo = sum(1 for r in log.orbitals if r[1] > 0) - 1
        by_no = {r[0]: r for r in log.orbitals}
        out += ["Orbital notes (E(Eh) times %s; the E(eV) column is not used):" % NOTE_EV, "",
                "| note | ORCA NO | E(Eh) | E(eV) column | notes text |",
                "|---|---|---|---|---|"]
        for key, no in (("h-1", homo - 1), ("h", homo), ("l", homo + 1), ("l+1", homo + 2)):
            row = by_no[no]
            out.append("| %s | %d | %s | %s | `%s` |" % (key, no, row[2], row[3],
                                                      exp["orbitalNotes"][key]))
        out.append("")
    if calcs and calcs[-1].blocks and "failure" not in exp:
        last = calcs[-1]
        out += ["Last TD calculation (threshold 0.1; orbital numbers in the items are "
                "ORCA's plus 1):", "",
                "| key | printed | block | au | eV | cm**-1 | λ (nm) | f | "
                "contributions in log order | imported transitions |",
                "|---|---|---|---|---|---|---|---|---|---|"]
        shown = 0
        for block, numbers in zip(last.blocks, last.numbers):
            for st, n in zip(block.states, numbers):
                if st.key > REPORTED_STATES:
                    shown += 1
                    if shown > 4:
                        continue
                key = ("S%d" % st.key) if st.key <= REPORTED_STATES else \
                    "S%d (not stored)" % st.key
                f = st.table_f if st.table_f is not None else 0.0
                items = [t.item(last.weight_only) for t in st.trs]
                kept = [t.item(last.weight_only) for t in st.trs if t.kept(last.weight_only)]
                out.append("| %s | STATE %d | %s | %s | %s | %s | %s | %.4f | %s | %s |"
                           % (key, n, block.kind or "unrestricted", st.au_text, st.ev_text,
                              st.cm_text, st.nm_text, f, "<br>".join(items) or "(none)",
                              "<br>".join(kept) or "(empty)"))
        if shown > 4:
            out.append("| ... | %d more states above S10 | | | | | | | | |" % (shown - 4))
        out.append("")
    return out


def readme(logs, exps):
    out = ["# ORCA test data", "",
           "Synthetic ORCA outputs for the log reader and the end-to-end tests, written "
           "by `../make_orca_fixtures.py` together with a `NAME.expected.json` beside "
           "every `NAME.out`; edit the script and run it again rather than editing the "
           "files by hand. `../check_orca_fixtures.py` reads every file back with its own "
           "line patterns and compares what it finds with the `.expected.json` files.",
           "",
           "The `.expected.json` files hold what the tool stores with its default "
           "threshold of 0.1:",
           "",
           "- `stateNotes`: the notes of S1..S10 of the last TD calculation: "
           "`λ = %.2f nm` (10^7 divided by the STATE line's cm**-1 value), `f = %.4f` "
           "(from the electric-dipole absorption table; 0 for a state without a row), "
           "`TransOrbit:`, then one item per contribution whose coefficient exceeds 0.1 "
           "in magnitude, joined by line feeds (`<br>` in the tables below);",
           "- an item is FROM ARROW TO `=` coefficient (`%.5f`), FROM and TO being "
           "ORCA's orbital numbers plus 1; the coefficient is the `c=` value, or the "
           "square root of the weight when the line prints the weight alone;",
           "- `orbitalNotes`: HOMO-1, HOMO, LUMO and LUMO+1 of the last ORBITAL ENERGIES "
           "block (its SPIN UP list when unrestricted): ORCA's number plus 1, ` = `, "
           "E(Eh) times 27.211386245988 with four decimals, ` eV`;",
           "- `statesImported` and `orbitalsImported` count the notes; `failure` is the "
           "message of a log the excited-state import rejects.",
           "",
           "Triplet states: ORCA 6 numbers them after the singlets and those numbers are "
           "used; older versions restart at STATE 1, and the triplets then follow the "
           "singlets of the calculation (with 5 singlets, triplet STATE 1 is S6).",
           ""]
    for log, exp in zip(logs, exps):
        out += readme_section(log, exp)
    return "\n".join(out).rstrip("\n") + "\n"


# ---------------------------------------------------------------------------


def check_eV_columns(logs):
    """At least one orbital note must differ from the printed E(eV) value, so
    that reading the wrong column is seen."""
    differing = 0
    for log in logs:
        exp = expected(log)
        if "failure" in exp or not log.orbitals:
            continue
        homo = sum(1 for r in log.orbitals if r[1] > 0) - 1
        by_no = {r[0]: r for r in log.orbitals}
        for key, no in (("h-1", homo - 1), ("h", homo), ("l", homo + 1), ("l+1", homo + 2)):
            note_ev = exp["orbitalNotes"][key].split(" = ")[1].split()[0]
            if note_ev != by_no[no][3]:
                differing += 1
    assert differing >= 2, "E(eV) column equals every orbital note"
    return differing


def write_file(path, text):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    logs, exps = [], []
    for build in FIXTURES:
        log = build()
        text_lines = log.lines
        eol = "\r\n" if log.crlf else "\n"
        exp = expected(log)  # also fills the keys the README shows
        write_file(os.path.join(OUT_DIR, log.name), eol.join(text_lines) + eol)
        stem = log.name[:-len(".out")]
        write_file(os.path.join(OUT_DIR, stem + ".expected.json"),
                   json.dumps(exp, ensure_ascii=False, indent=1) + "\n")
        logs.append(log)
        exps.append(exp)
    check_eV_columns(logs)
    write_file(os.path.join(OUT_DIR, "README.md"), readme(logs, exps))
    for log in logs:
        print("%-28s %4d lines" % (log.name, len(log.lines)))


if __name__ == "__main__":
    main()
