#!/usr/bin/env python3
"""No include cycle between source folders, and no layer includes a higher one.

Reads every #include "..." of the sources under core/, platform/, ui/ and app/,
turns each into an edge from the includer's folder to the included file's
folder, and fails on any cycle between two or more folders, on an include
that reaches up a layer (core and platform never include ui/ or app/; the
Qt-free platform never includes core/), and on the core including the dialog
seam: the core returns outcomes, and only windows and commands word them.
    include_cycle_check.py SOURCE_ROOT
"""
import os
import re
import sys

ROOTS = ("core", "platform", "ui", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Headers that only windows (ui/, app/, Qt's side of the platform) may include.
WINDOW_ONLY = ("platform/dialogs.h",)


def layer(folder):
    if folder.startswith("platform/qt"):
        return 2  # Qt's side of the seams sits with the windows
    return {"platform": 0, "core": 1, "ui": 2, "app": 3}[folder.split("/")[0]]


def folder_graph(root, window_only_uses):
    edges = {}
    for top in ROOTS:
        for here, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                rel_folder = os.path.relpath(here, root)
                with open(os.path.join(here, name), encoding="utf-8", errors="replace") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target in WINDOW_ONLY and layer(rel_folder) < 2 and not target.startswith(rel_folder + "/" + name.split(".")[0]):
                            window_only_uses.append(f"{rel_folder}/{name} includes {target}, which only windows may use")
                        if target.split("/")[0] not in ROOTS:
                            continue
                        to = os.path.dirname(target)
                        if to and to != rel_folder:
                            edges.setdefault(rel_folder, {}).setdefault(to, f"{rel_folder}/{name}")
    return edges


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = []
    edges = folder_graph(root, problems)
    for group in cycles(edges):
        lines = [f"  {a} -> {b} ({edges[a][b]})" for a in group for b in edges.get(a, {}) if b in group]
        problems.append("include cycle between " + ", ".join(group) + ":\n" + "\n".join(lines))
    for a, targets in sorted(edges.items()):
        for b, where in sorted(targets.items()):
            if layer(b) > layer(a):
                problems.append(f"{where} includes from {b}, a higher layer")
    if problems:
        print("\n".join(problems))
        print("0 passed, 1 failed")
        return 1
    print(f"include check: {len(edges)} folders, no cycle, no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
