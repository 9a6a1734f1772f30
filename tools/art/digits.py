"""Digits as stroked paths (no text in the pictures), in a 10 x 16 cell."""

from svg import path, group, tr

DIGITS = {
    "0": "M5,1 C1,1 1,4 1,8 C1,12 1,15 5,15 C9,15 9,12 9,8 C9,4 9,1 5,1 Z",
    "1": "M2.5,4 L5.5,1 L5.5,15 M2.5,15 L8.5,15",
    "2": "M1.5,4.5 C1.5,1 8.5,0.5 8.5,4.5 C8.5,8 1.5,11 1.5,15 L9,15",
    "3": "M1.5,2.5 C4,0 8.5,1 8.5,4.5 C8.5,7 6,7.6 4,7.8 C6.5,8 9,9 9,11.6 C9,15.5 3,16 1.2,13.4",
    "4": "M7,15 L7,1 L1,10.5 L9.4,10.5",
    "5": "M8.5,1 L2,1 L1.5,7.2 C4,5.6 9,6 9,10.6 C9,15.6 3,16 1.2,13.6",
    "6": "M8,2 C4,0 1,3 1,9 C1,13.4 3,15 5,15 C7.5,15 9,13.4 9,10.6 C9,7.6 7,6.6 5,6.6 C3,6.6 1.6,7.8 1.2,9",
    "7": "M1,1 L9,1 L4,15",
    "8": "M5,7.6 C2,7.6 1.6,5.8 1.6,4.4 C1.6,2 3,1 5,1 C7,1 8.4,2 8.4,4.4 C8.4,5.8 8,7.6 5,7.6 C2,7.6 1,9.6 1,11.4 "
         "C1,13.8 2.6,15 5,15 C7.4,15 9,13.8 9,11.4 C9,9.6 8,7.6 5,7.6 Z",
    "9": "M8.8,7 C8.4,8.2 7,9.4 5,9.4 C3,9.4 1,8.4 1,5.4 C1,2.6 2.5,1 5,1 C7,1 9,2.6 9,7 C9,13 6,16 2,14",
}


def number(text, x, y, height, colour, outline=None, weight=2.2):
    """The decimal text drawn with its top-left at (x, y), `height` tall."""
    s = height / 16.0
    items = []
    for i, ch in enumerate(text):
        d = DIGITS[ch]
        at = tr(x + i * 10.5 * s, y, s=s)
        if outline:
            items.append(group([path(d, stroke=outline, sw=weight + 2.4)], transform=at))
        items.append(group([path(d, stroke=colour, sw=weight)], transform=at))
    return items


def width(text, height):
    return (len(text) * 10.5 - 0.5) * height / 16.0
