"""The walkable area of a map as a fine grid, for connectivity checks and path lengths.

A cell is free when a figure of radius AGENT standing at its centre touches no obstacle and
stays inside the area.
"""

from collections import deque

STEP = 0.5  # cell size, units
AGENT = 0.4  # figure radius, units (as the navigation mesh keeps from walls)


class WalkGrid:
    def __init__(self, x0, y0, x1, y1, obstacles):
        self.x0, self.y0 = x0, y0
        self.nx = int(round((x1 - x0) / STEP))
        self.ny = int(round((y1 - y0) / STEP))
        self.free = [bytearray(b"\x01" * self.nx) for _ in range(self.ny)]
        # the edge of the area is a wall too
        for y in range(self.ny):
            for x in range(self.nx):
                cx, cy = self.center(x, y)
                if cx < x0 + AGENT or cx > x1 - AGENT or cy < y0 + AGENT or cy > y1 - AGENT:
                    self.free[y][x] = 0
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


def path_length(points):
    total = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        total += ((ax - bx) ** 2 + (ay - by) ** 2) ** 0.5
    return total
