"""Numbers of an optimisation that drift from step to step.

The generators of bench/ print the same tables at every optimisation step.
In a real optimisation the numbers of those tables move a little at each
step: the leading digits stay, the last printed ones change for a part of
the values, more at the start than near convergence.  Packed with zstd or
gzip, such a log is as large, and unpacks as fast, as a real one of its
size; steps that repeat each other byte for byte pack a thousandfold.
"""

import math


class DriftingValues:
    """Values printed with a fixed number of decimals around their start.

    Each value is its start plus an offset in units of the last printed
    digit.  step() draws a new offset for a share of the values; the others
    keep theirs, so they print as at the step before.  Offsets are drawn
    around the start, not added up, so the values never wander off (orbital
    energies keep their order when `spread` stays below their spacing).
    """

    def __init__(self, rng, starts, decimals):
        self.rng = rng
        self.unit = 10.0 ** -decimals
        self.scale = 10 ** decimals
        self.starts = [round(v * self.scale) for v in starts]
        self.offsets = [0] * len(starts)

    def __len__(self):
        return len(self.starts)

    def __getitem__(self, index):
        """The value as printed (a float that prints back to its digits)."""
        return (self.starts[index] + self.offsets[index]) / self.scale

    def values(self):
        return [(s + o) / self.scale for s, o in zip(self.starts, self.offsets)]

    def step(self, share, spread):
        """Moves about `share` of the values to a new offset of up to
        `spread` (in the values' unit) around their start; returns the
        indices moved."""
        count = len(self.starts)
        moves = int(share * count + self.rng.random())
        reach = max(1, int(round(spread * self.scale)))
        randrange = self.rng.randrange
        moved = []
        for _ in range(moves):
            index = randrange(count)
            self.offsets[index] = randrange(-reach, reach + 1)
            moved.append(index)
        return moved

    def renew(self, index, spread):
        """Gives one value a new offset of up to `spread`, never its last
        one (a value that must differ from the step before)."""
        reach = max(1, int(round(spread * self.scale)))
        old = self.offsets[index]
        while self.offsets[index] == old:
            self.offsets[index] = self.rng.randrange(-reach, reach + 1)

    def shift(self, index, amount):
        """Moves one value by `amount` for good (the last step's values
        differ from every earlier step's)."""
        self.starts[index] += int(round(amount * self.scale))


def convergence(step, start, floor, steps=40.0):
    """Size of the changes at optimisation step `step`: `start` at the first
    step, falling towards `floor`."""
    return start * math.exp(-step / steps) + floor
