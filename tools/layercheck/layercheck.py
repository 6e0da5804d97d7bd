#!/usr/bin/env python3
"""Checks that no library of a program includes a header of a layer above its own.

    layercheck.py <source root> <manifest>

The manifest (written by cmake/KvLayers.cmake) names each program's layers, lowest first,
and the layer and library of every source and header. Every `#include "..."` of a listed
file is resolved to a listed file of the same program (relative to the including file
first, then anywhere in the program by path suffix); includes of files outside the
program (the platform layers, system headers, generated files) are not its concern. A
source or header under the program's folder that no library lists is an error too, so that
a new file is always given a layer. Folders named test, engine_test or tools hold tests and
test equipment and are left out of that search.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SKIPPED = {"test", "engine_test", "tools"}


def read_manifest(path):
    orders, files = {}, {}
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0] == "order":
                orders[parts[1]] = parts[2].split()
            elif parts[0] == "file":
                _, program, layer, target, source = parts
                files[source] = (program, layer, target)
    return orders, files


def resolve(name, including, program, files):
    here = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if here in files:
        return here
    suffix = "/" + name
    matches = [f for f, (p, _, _) in files.items() if p == program and (f.endswith(suffix) or f == name)]
    return matches[0] if len(matches) == 1 else None


def check(root, manifest):
    orders, files = read_manifest(manifest)
    problems = []
    for source, (program, layer, target) in sorted(files.items()):
        rank = orders[program].index(layer)
        try:
            text = open(os.path.join(root, source), encoding="latin-1").read()
        except OSError:
            continue  # a generated file
        for name in INCLUDE.findall(text):
            included = resolve(name, source, program, files)
            if not included:
                continue
            other_program, other_layer, other_target = files[included]
            if orders[program].index(other_layer) > rank:
                problems.append('%s (%s, layer %s) includes "%s" of %s (layer %s)'
                                % (source, target, layer, name, other_target, other_layer))
    for program in orders:
        for folder, dirs, names in os.walk(os.path.join(root, program)):
            dirs[:] = [d for d in dirs if d not in SKIPPED]
            for name in names:
                if name.endswith((".cpp", ".c", ".h")):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    if path not in files:
                        problems.append("%s belongs to no library of %s" % (path, program))
    return problems


def main():
    problems = check(sys.argv[1], sys.argv[2])
    for p in problems:
        print(p)
    if problems:
        print("%d layer problem(s)" % len(problems))
        return 1
    print("layers ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
