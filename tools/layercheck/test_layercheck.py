#!/usr/bin/env python3
"""The layer check itself: a downward include passes; an upward one, and a file that no
library lists, are reported."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layercheck  # noqa: E402


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def main():
    with tempfile.TemporaryDirectory() as root:
        tree(root, {
            "prog/low.h": "",
            "prog/low.cpp": '#include "low.h"\n',
            "prog/Sub/high.h": '#include "low.h"\n',
            "prog/high.cpp": '#include "Sub/high.h"\n#include <windows.h>\n#include "streams.h"\n',
            "prog/test/whatever.cpp": '#include "high.h"\n',
        })
        manifest = os.path.join(root, "manifest")
        lines = ["order\tprog\tlow high",
                 "file\tprog\tlow\tlib_low\tprog/low.h",
                 "file\tprog\tlow\tlib_low\tprog/low.cpp",
                 "file\tprog\thigh\tlib_high\tprog/Sub/high.h",
                 "file\tprog\thigh\tlib_high\tprog/high.cpp"]
        open(manifest, "w").write("\n".join(lines) + "\n")
        problems = layercheck.check(root, manifest)
        assert problems == [], problems

        tree(root, {"prog/low.cpp": '#include "low.h"\n   #  include "Sub/high.h"\n', "prog/stray.h": ""})
        problems = layercheck.check(root, manifest)
        assert len(problems) == 2, problems
        assert 'prog/low.cpp (lib_low, layer low) includes "Sub/high.h" of lib_high (layer high)' in problems, problems
        assert "prog/stray.h belongs to no library of prog" in problems, problems
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
