"""Tiny SVG writer limited to what SDL2_image's SVG loader draws.

Only paths, rects, circles, ellipses, polygons, lines, groups with transforms and
linear/radial gradients are produced. Linear gradients use percentages, which the
loader reads as fractions of the shape's box.
"""


def num(value):
    """Short, stable text for a coordinate."""
    value = round(float(value), 2)
    if value == int(value):
        return str(int(value))
    return ("%.2f" % value).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def _style(fill=None, stroke=None, sw=None, op=None, fop=None, lc=None, lj=None):
    parts = []
    parts.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        parts.append('stroke="%s"' % stroke)
        parts.append('stroke-width="%s"' % num(sw if sw is not None else 1))
        parts.append('stroke-linecap="%s"' % (lc or "round"))
        parts.append('stroke-linejoin="%s"' % (lj or "round"))
    if op is not None and op < 1:
        parts.append('opacity="%s"' % num(op))
    if fop is not None and fop < 1:
        parts.append('fill-opacity="%s"' % num(fop))
    return " ".join(parts)


def rect(x, y, w, h, fill=None, rx=0, **kw):
    r = ' rx="%s"' % num(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
        num(x), num(y), num(w), num(h), r, _style(fill, **kw))


def circle(cx, cy, r, fill=None, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (num(cx), num(cy), num(r), _style(fill, **kw))


def ellipse(cx, cy, rx, ry, fill=None, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        num(cx), num(cy), num(rx), num(ry), _style(fill, **kw))


def path(d, fill=None, **kw):
    return '<path d="%s" %s/>' % (d, _style(fill, **kw))


def poly(points, fill=None, **kw):
    return '<polygon points="%s" %s/>' % (pts(points), _style(fill, **kw))


def polyline(points, stroke, sw=1, **kw):
    return '<polyline points="%s" %s/>' % (pts(points), _style(None, stroke=stroke, sw=sw, **kw))


def line(x1, y1, x2, y2, stroke, sw=1, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (
        num(x1), num(y1), num(x2), num(y2), _style(None, stroke=stroke, sw=sw, **kw))


def group(items, transform=None, op=None):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if op is not None and op < 1:
        attrs += ' opacity="%s"' % num(op)
    body = "".join(items) if isinstance(items, (list, tuple)) else items
    return "<g%s>%s</g>" % (attrs, body)


def tr(x=0, y=0, s=None, rot=None, sx=None, sy=None):
    """A transform attribute value: translate, then rotate, then scale."""
    out = []
    if x or y:
        out.append("translate(%s %s)" % (num(x), num(y)))
    if rot:
        out.append("rotate(%s)" % num(rot))
    if s is not None and s != 1:
        out.append("scale(%s)" % num(s))
    elif sx is not None or sy is not None:
        out.append("scale(%s %s)" % (num(sx if sx is not None else 1), num(sy if sy is not None else 1)))
    return " ".join(out) if out else None


def star_points(cx, cy, outer, inner, n=5, start=-90.0):
    import math

    points = []
    for i in range(n * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / n)
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


class Svg:
    """One picture: size in pixels, optional design-space view box."""

    def __init__(self, width, height, view=None):
        self.width = width
        self.height = height
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.items = []
        self._ids = 0

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.items.extend(item)
            elif item:
                self.items.append(item)
        return self

    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Gradient across the shape's box, in percent; stops are (offset, colour[, opacity])."""
        gid = self._id("l")
        body = "".join(_stop(s) for s in stops)
        self.defs.append(
            '<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
            % (gid, num(x1), num(y1), num(x2), num(y2), body))
        return "url(#%s)" % gid

    def radial(self, stops, cx=50, cy=50, r=50):
        gid = self._id("r")
        body = "".join(_stop(s) for s in stops)
        self.defs.append(
            '<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>'
            % (gid, num(cx), num(cy), num(r), body))
        return "url(#%s)" % gid

    def text(self):
        vb = " ".join(num(v) for v in self.view)
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
            num(self.width), num(self.height), vb)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "".join(self.items) + "</svg>\n"


def _stop(stop):
    offset, colour = stop[0], stop[1]
    opacity = stop[2] if len(stop) > 2 else 1
    extra = ' stop-opacity="%s"' % num(opacity) if opacity < 1 else ""
    return '<stop offset="%s" stop-color="%s"%s/>' % (num(offset), colour, extra)
