"""Pictures that carry Chinese lettering, rendered to PNG with ImageMagick.

Only text goes this way: SDL2_image's SVG loader draws no text. The options below keep
the output byte-identical from run to run (no time stamps, no text chunks).
"""

import os
import shutil
import subprocess
import tempfile

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
STABLE = ["-strip", "-define", "png:exclude-chunks=date,time"]


_TOOL = []


def convert_tool():
    """The ImageMagick `convert` to use, or None when it is missing (a `convert` that does not
    answer -version as ImageMagick does not count)."""
    if not _TOOL:
        found = None
        for candidate in ("/usr/bin/convert", shutil.which("convert")):
            if not candidate or not os.path.exists(candidate):
                continue
            try:
                probe = subprocess.run([candidate, "-version"], capture_output=True, text=True, timeout=20)
            except (OSError, subprocess.SubprocessError):
                continue
            if probe.returncode == 0 and "ImageMagick" in probe.stdout:
                found = candidate
                break
        _TOOL.append(found)
    return _TOOL[0]


def _run(args):
    """PNG bytes from an ImageMagick command line, or False without ImageMagick or the font."""
    tool = convert_tool()
    if tool is None or not os.path.exists(FONT):
        return False
    with tempfile.TemporaryDirectory(prefix="dusk-art-") as tmp:
        target = os.path.join(tmp, "out.png")
        subprocess.run([tool] + args + STABLE + ["PNG32:" + target], check=True)
        with open(target, "rb") as f:
            return f.read()


def caption(text, w, h, size, fill="#fff3d6", outline="#2a1a2e", ):
    """Outlined text centred in a transparent w x h picture."""
    return _run(["-size", "%dx%d" % (w, h), "xc:none", "-font", FONT, "-pointsize", str(size), "-gravity", "center",
                 "-stroke", outline, "-strokewidth", str(max(4, size // 6)), "-fill", outline, "-annotate", "+0+0", text,
                 "-stroke", "none", "-fill", fill, "-annotate", "+0+0", text])


def button(text, w, h, size, colour, shade_colour, video=False):
    """A rounded button with its label (and a small video mark when it is earned by watching a video)."""
    r = (h - 10) // 2.4
    draw = ["-size", "%dx%d" % (w, h), "xc:none",
            "-fill", shade_colour, "-stroke", "#2a1a2e", "-strokewidth", "3",
            "-draw", "roundrectangle 3,7 %d,%d %d,%d" % (w - 4, h - 3, r, r),
            "-fill", colour, "-draw", "roundrectangle 3,3 %d,%d %d,%d" % (w - 4, h - 11, r, r),
            "-stroke", "none", "-fill", "#ffffff60",
            "-draw", "roundrectangle 14,8 %d,%d %d,%d" % (w - 15, 8 + (h - 13) * 0.28, r / 3, r / 3)]
    tx = 0
    if video:
        cx, cy = 30, (h - 8) // 2
        draw += ["-stroke", "#2a1a2e", "-strokewidth", "2", "-fill", "#d9453b",
                 "-draw", "roundrectangle %d,%d %d,%d 4,4" % (cx - 14, cy - 11, cx + 10, cy + 11),
                 "-draw", "polygon %d,%d %d,%d %d,%d %d,%d" % (cx + 10, cy - 4, cx + 18, cy - 10, cx + 18, cy + 10, cx + 10, cy + 4),
                 "-stroke", "none", "-fill", "#ffffff",
                 "-draw", "polygon %d,%d %d,%d %d,%d" % (cx - 6, cy - 6, cx + 4, cy, cx - 6, cy + 6)]
        tx = 18
    size = min(size, int((w - 44 - 2 * tx) / max(1, len(text))))
    draw += ["-font", FONT, "-pointsize", str(size), "-gravity", "center",
             "-stroke", "#2a1a2e", "-strokewidth", str(max(3, size // 7)), "-fill", "#2a1a2e",
             "-annotate", "+%d-4" % tx, text, "-stroke", "none", "-fill", "#fff3d6", "-annotate", "+%d-4" % tx, text]
    return _run(draw)
