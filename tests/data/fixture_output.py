"""The lines of one fixture output and its expected notes, written as
OUT_DIR/NAME.out and OUT_DIR/NAME.expected.json; shared by the generators
of the Q-Chem and GAMESS fixtures."""

import json
import os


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
