"""The walkable area of a map as a fine grid, for connectivity checks and path lengths.

A cell is free when a figure of radius AGENT standing at its centre touches no obstacle and
stays inside the area.
"""

import heapq
from collections import deque

STEP = 0.5  # cell size, units
AGENT = 0.4  # figure radius, units (as the navigation mesh keeps from walls)


class WalkGrid:
    def __init__(self, x0, y0, x1, y1, obstacles):
        self.x0, self.y0 = x0, y0
        self.nx = int(round((x1 - x0) / STEP))
        self.ny = int(round((y1 - y0) / STEP))
        # the edge of the area is a wall too: the columns and rows whose centres lie within a
        # figure's radius of it
        cols = bytearray(0 if not x0 + AGENT <= self.center(x, 0)[0] <= x1 - AGENT else 1
                         for x in range(self.nx))
        self.free = []
        for y in range(self.ny):
            cy = self.center(0, y)[1]
            inside = y0 + AGENT <= cy <= y1 - AGENT
            self.free.append(bytearray(cols) if inside else bytearray(self.nx))
        for ob in obstacles:
            self.block(ob)

    def center(self, x, y):
        return self.x0 + (x + 0.5) * STEP, self.y0 + (y + 0.5) * STEP

    def cell(self, px, py):
        return int((px - self.x0) // STEP), int((py - self.y0) // STEP)

    def cells_in(self, rect, pad=0.0):
        """The cells whose centres lie in rect = (x0, y0, x1, y1) grown by pad."""
        ax, ay, bx, by = rect
        ax, ay, bx, by = ax - pad, ay - pad, bx + pad, by + pad
        cx0 = max(0, int((ax - self.x0) / STEP - 0.5) - 1)
        cy0 = max(0, int((ay - self.y0) / STEP - 0.5) - 1)
        cx1 = min(self.nx - 1, int((bx - self.x0) / STEP) + 1)
        cy1 = min(self.ny - 1, int((by - self.y0) / STEP) + 1)
        out = []
        for y in range(cy0, cy1 + 1):
            for x in range(cx0, cx1 + 1):
                px, py = self.center(x, y)
                if ax < px < bx and ay < py < by:
                    out.append((x, y))
        return out

    def block(self, ob):
        for x, y in self.cells_in(ob.rect(), AGENT):
            self.free[y][x] = 0

    def is_free(self, px, py):
        x, y = self.cell(px, py)
        return 0 <= x < self.nx and 0 <= y < self.ny and self.free[y][x] == 1

    def clearance_ok(self, px, py, radius):
        """Free cells all round (px, py) within radius."""
        r = int(radius / STEP + 0.999)
        x, y = self.cell(px, py)
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                xx, yy = x + dx, y + dy
                if not (0 <= xx < self.nx and 0 <= yy < self.ny) or not self.free[yy][xx]:
                    return False
        return True

    def flood(self, px, py):
        """Distances (in cells, 4-neighbour) from (px, py) to every reachable cell."""
        sx, sy = self.cell(px, py)
        dist = {}
        if not (0 <= sx < self.nx and 0 <= sy < self.ny) or not self.free[sy][sx]:
            return dist
        dist[(sx, sy)] = 0
        queue = deque([(sx, sy)])
        free, nx, ny = self.free, self.nx, self.ny
        while queue:
            x, y = queue.popleft()
            d = dist[(x, y)] + 1
            for xx, yy in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= xx < nx and 0 <= yy < ny and free[yy][xx] and (xx, yy) not in dist:
                    dist[(xx, yy)] = d
                    queue.append((xx, yy))
        return dist

    def path(self, a, b):
        """A shortest 8-neighbour path of points from a to b, or [] when unreachable."""
        sx, sy = self.cell(*a)
        tx, ty = self.cell(*b)
        prev = {(sx, sy): None}
        queue = deque([(sx, sy)])
        free, nx, ny = self.free, self.nx, self.ny
        while queue:
            x, y = queue.popleft()
            if (x, y) == (tx, ty):
                break
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)):
                xx, yy = x + dx, y + dy
                if not (0 <= xx < nx and 0 <= yy < ny) or not free[yy][xx] or (xx, yy) in prev:
                    continue
                if dx and dy and not (free[y][xx] and free[yy][x]):
                    continue
                prev[(xx, yy)] = (x, y)
                queue.append((xx, yy))
        if (tx, ty) not in prev:
            return []
        out, c = [], (tx, ty)
        while c is not None:
            out.append(self.center(*c))
            c = prev[c]
        out.reverse()
        return out


    def taut_path(self, a, b):
        """The shortest way from a to b as a walker takes it: a shortest 8-neighbour path,
        pulled tight round the corners where the straight line between two of its points stays
        on free cells (as a navigation mesh's string pulling does). [] when unreachable."""
        cells = self.cheapest_cells(a, b)
        if not cells:
            return []
        out = [cells[0]]
        i = 0
        while i < len(cells) - 1:
            j = len(cells) - 1
            while j > i + 1 and not self.sight(cells[i], cells[j]):
                j -= 1
            out.append(cells[j])
            i = j
        pts = [self.center(*c) for c in out]
        pts[0], pts[-1] = a, b
        return pts

    def cheapest_cells(self, a, b):
        """The cells of a path of least length (diagonal steps cost the square root of 2)."""
        nx, ny, free = self.nx, self.ny, self.free
        s, t = self.cell(*a), self.cell(*b)
        for x, y in (s, t):
            if not (0 <= x < nx and 0 <= y < ny) or not free[y][x]:
                return []
        diag = 2 ** 0.5
        steps = ((1, 0, 1.0), (-1, 0, 1.0), (0, 1, 1.0), (0, -1, 1.0), (1, 1, diag),
                 (1, -1, diag), (-1, 1, diag), (-1, -1, diag))
        best = {s: 0.0}
        prev = {s: None}
        heap = [(0.0, s)]
        while heap:
            d, (x, y) = heapq.heappop(heap)
            if (x, y) == t:
                break
            if d > best[(x, y)]:
                continue
            for dx, dy, w in steps:
                xx, yy = x + dx, y + dy
                if not (0 <= xx < nx and 0 <= yy < ny) or not free[yy][xx]:
                    continue
                if dx and dy and not (free[y][xx] and free[yy][x]):
                    continue
                nd = d + w
                if nd < best.get((xx, yy), 1e18):
                    best[(xx, yy)] = nd
                    prev[(xx, yy)] = (x, y)
                    heapq.heappush(heap, (nd, (xx, yy)))
        if t not in prev:
            return []
        out, c = [], t
        while c is not None:
            out.append(c)
            c = prev[c]
        out.reverse()
        return out

    def sight(self, c0, c1):
        """Whether a figure walks straight from cell c0 to cell c1 on free cells only: every
        cell the segment between their centres passes through is free."""
        (x0, y0), (x1, y1) = c0, c1
        free = self.free
        dx, dy = x1 - x0, y1 - y0
        n = int(max(abs(dx), abs(dy)) * 3) + 1
        for k in range(n + 1):
            t = k / n
            fx, fy = x0 + 0.5 + dx * t, y0 + 0.5 + dy * t
            # the cells on both sides when the segment runs along a cell edge or corner
            for cx in {int(fx - 1e-6), int(fx + 1e-6)}:
                for cy in {int(fy - 1e-6), int(fy + 1e-6)}:
                    if not free[cy][cx]:
                        return False
        return True


def path_length(points):
    total = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        total += ((ax - bx) ** 2 + (ay - by) ** 2) ** 0.5
    return total
