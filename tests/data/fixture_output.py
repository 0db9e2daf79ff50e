"""The lines of one fixture output and its expected notes, written as
OUT_DIR/NAME.out and OUT_DIR/NAME.expected.json, and the tool's note
formats; shared by the generators of the Q-Chem, GAMESS, CP2K, NWChem,
BDF and Jaguar fixtures."""

import json
import os

EV_NM = 1239.841984        # eV times nm, as the tool converts
NOTE_EV = 27.211386245988  # hartree in eV of the tool's orbital notes
THRESHOLD = 0.1            # the tool's default contribution threshold
REPORTED_STATES = 10       # only S1 to S10 get notes


def wavelength(ev):
    """The wavelength in nm the tool gives a state of `ev` eV."""
    return EV_NM / ev if ev != 0 else 0.0


def contribution(frm, to, value, back=False):
    """"FROM->TO=C", or "FROM<-TO=C" for a de-excitation; None for a
    coefficient the threshold leaves out."""
    if not abs(value) > THRESHOLD:
        return None
    return "%d%s%d=%.5f" % (frm, "<-" if back else "->", to, value)


def state_note(nm, f, contributions):
    """A state's note; the None contributions are left out."""
    return ("λ = %.2f nm\nf = %.4f\nTransOrbit:\n" % (nm, f)
            + "\n".join(c for c in contributions if c))


def frontier_notes(energies, homo):
    """The notes of HOMO-1 to LUMO+1, from `energies`, a dict of orbital
    numbers to hartree values (None for an unknown energy); an orbital it
    lacks gets no note."""
    notes = {}
    for spec, offset in (("h-1", -1), ("h", 0), ("l", 1), ("l+1", 2)):
        energy = energies.get(homo + offset)
        if energy is not None:
            notes[spec] = "%d = %.4f eV" % (homo + offset, energy * NOTE_EV)
    return notes


def expected(state_notes, orbital_notes):
    """The expected.json of an output the tool reads."""
    return {"statesImported": len(state_notes),
            "orbitalsImported": len(orbital_notes),
            "stateNotes": state_notes, "orbitalNotes": orbital_notes}


class FixtureOutput:
    def __init__(self, out_dir, name, crlf=False):
        self.out_dir = out_dir
        self.name = name
        self.crlf = crlf
        self.lines = []

    def add(self, *lines):
        """Appends lines, or lists of lines."""
        for line in lines:
            if isinstance(line, list):
                self.lines += line
            else:
                self.lines.append(line)

    def write(self, expected):
        ending = "\r\n" if self.crlf else "\n"
        path = os.path.join(self.out_dir, self.name)
        with open(path + ".out", "w", encoding="utf-8", newline="") as f:
            f.write("".join(line + ending for line in self.lines))
        with open(path + ".expected.json", "w", encoding="utf-8") as f:
            json.dump(expected, f, ensure_ascii=False, indent=1)
            f.write("\n")
