#!/usr/bin/env python3
"""Checks that includes and imports point one way.

Native: the folders of app/ are ordered by the table in app/README.md (top floor first); a
file may include only its own folder and folders listed below it. engine/ includes nothing
from app/ or shell/, and app/ nothing from shell/.
UI: the imports of ui/src form no circle.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this file)
Prints one line per fault, naming the file and line, and exits 1 when there is any.
"""

import os
import re
import sys

NATIVE_EXTENSIONS = (".hpp", ".cpp", ".h", ".cc")
UI_EXTENSIONS = (".ts", ".tsx")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
TABLE_ROW = re.compile(r"^\|\s*`app/([A-Za-z0-9_]+)/?`\s*\|")
# Static imports and re-exports: `import x from "m"`, `import "m"`, `export { y } from "m"`.
# Type-only imports count too: they tie the modules together as much as the others.
IMPORT = re.compile(
    r"""(?:^|[;\n])\s*(?:import|export)\s+(?:type\s+)?(?:[^;"'()]*?\sfrom\s*)?["']([^"']+)["']""",
    re.S,
)


def read_floor_table(root):
    """The folders of app/ in table order (top floor first), or None without a table."""
    path = os.path.join(root, "app", "README.md")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    except OSError:
        return None
    return [m.group(1) for m in (TABLE_ROW.match(line) for line in lines) if m]


def source_files(root, top, extensions):
    base = os.path.join(root, top)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames[:] = sorted(d for d in dirnames if d != "node_modules")
        for name in sorted(filenames):
            if name.endswith(extensions):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def includes_of(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def check_native(root):
    faults = []
    table = read_floor_table(root)
    if not table:
        return ["app/README.md: no floor table (rows of the form | `app/<folder>` | ... |)"]
    rank = {folder: len(table) - i for i, folder in enumerate(table)}  # higher is upper

    for rel in source_files(root, "engine", NATIVE_EXTENSIONS):
        for number, target in includes_of(root, rel):
            if target.startswith(("app/", "shell/")):
                faults.append(f"{rel}:{number}: engine/ includes {target}")

    listed = set()
    for rel in source_files(root, "app", NATIVE_EXTENSIONS):
        parts = rel.split("/")
        if len(parts) < 3:
            faults.append(f"{rel}: a file of app/ outside any folder of the table")
            continue
        folder = parts[1]
        if folder not in rank:
            if folder not in listed:
                faults.append(f"{rel}: folder app/{folder} is not in the table of app/README.md")
                listed.add(folder)
            continue
        for number, target in includes_of(root, rel):
            if target.startswith("shell/"):
                faults.append(f"{rel}:{number}: app/ includes {target}")
                continue
            if not target.startswith("app/"):
                continue
            to = target.split("/")[1]
            if to == folder:
                continue
            if to not in rank:
                faults.append(f"{rel}:{number}: includes {target}, whose folder is not in the table")
            elif rank[to] > rank[folder]:
                faults.append(f"{rel}:{number}: app/{folder} includes {target} from a floor above it")
    return faults


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def resolve_import(root, rel, spec):
    if not spec.startswith("."):
        return None
    base = os.path.normpath(os.path.join(os.path.dirname(rel), spec)).replace(os.sep, "/")
    stem = re.sub(r"\.js$", "", base)
    for candidate in (base, stem + ".ts", stem + ".tsx", stem + "/index.ts", stem + "/index.tsx"):
        if candidate.endswith(UI_EXTENSIONS) and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def ui_imports(root):
    """file -> list of (line, imported file) for the relative imports of ui/src."""
    graph = {}
    for rel in source_files(root, "ui/src", UI_EXTENSIONS):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        edges = []
        for m in IMPORT.finditer(text):
            target = resolve_import(root, rel, m.group(1))
            if target is not None:
                edges.append((line_of(text, m.start(1)), target))
        graph[rel] = edges
    return graph


def strongly_connected(graph):
    """Tarjan's components, iteratively, in a stable order."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted({t for _, t in graph.get(start, [])})))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted({t for _, t in graph.get(child, [])}))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def circle_through(graph, members):
    """One circle inside a component, as (file, line, imported file) steps."""
    inside = set(members)
    start = members[0]
    # Breadth-first from start back to start, staying inside the component.
    previous = {}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for line, target in graph.get(node, []):
                if target not in inside:
                    continue
                if target == start:
                    steps = [(node, line, target)]
                    while node != start:
                        prior, prior_line = previous[node]
                        steps.append((prior, prior_line, node))
                        node = prior
                    return list(reversed(steps))
                if target not in previous:
                    previous[target] = (node, line)
                    following.append(target)
        frontier = following
    return []


def check_ui(root):
    graph = ui_imports(root)
    faults = []
    for component in strongly_connected(graph):
        self_import = any(t == component[0] for _, t in graph.get(component[0], []))
        if len(component) < 2 and not self_import:
            continue
        steps = circle_through(graph, component)
        chain = "; ".join(f"{f}:{line} imports {t}" for f, line, t in steps)
        faults.append(f"import circle: {chain}")
    return faults


def check(root):
    faults = check_native(root)
    if os.path.isdir(os.path.join(root, "ui", "src")):
        faults += check_ui(root)
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
