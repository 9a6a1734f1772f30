"""A small seeded generator (SplitMix64) so the maps come out the same on every Python."""

MASK = (1 << 64) - 1


class Rng:
    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & MASK

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def random(self):
        """A float in [0, 1)."""
        return (self.next64() >> 11) / float(1 << 53)

    def randint(self, lo, hi):
        """An integer in [lo, hi], both ends included."""
        if hi <= lo:
            return lo
        return lo + self.next64() % (hi - lo + 1)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.random()

    def chance(self, p):
        return self.random() < p

    def choice(self, seq):
        return seq[self.randint(0, len(seq) - 1)]

    def weighted(self, pairs):
        """Picks the key of one (key, weight) pair by weight."""
        total = sum(w for _, w in pairs)
        r = self.uniform(0, total)
        for key, w in pairs:
            r -= w
            if r < 0:
                return key
        return pairs[-1][0]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.randint(0, i)
            items[i], items[j] = items[j], items[i]
        return items
