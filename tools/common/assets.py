# SPDX-License-Identifier: MIT
"""What the content generators share: the text of a JSON file, writing a set of files (or, with
--check, listing those that are out of date) and the head of an object template's node.

Standard library only.
"""

import json
import os


def json_text(value):
    """The bytes every generator writes for a JSON file: UTF-8 as it stands, one-space indent."""
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def sync(texts, directory, suffix=".json", check=False, announce=True):
    """Writes texts[name] to directory/name+suffix where that file differs. With check, writes
    nothing and returns the names whose file is out of date, sorted (writing returns none)."""
    stale = []
    for name, text in sorted(texts.items()):
        path = os.path.join(directory, name + suffix)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        if announce:
            print("wrote", name)
    return stale


def report_stale(stale):
    """The exit status of a --check run: 1 (and the names) when anything is out of date."""
    if stale:
        print("out of date:", ", ".join(stale))
        return 1
    return 0


def write_or_check(texts, directory, argv):
    """A generator's whole main: writes, or with --check in argv compares, and returns the exit
    status."""
    return report_stale(sync(texts, directory, check="--check" in argv))


def node_head(name, tag=None, layer=None, active=True):
    """A node's name and, where they are not the defaults, its tag, layer and active flag."""
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    return n
