#!/usr/bin/env python3
"""Prints the nets of one module of a yosys JSON netlist as (cell, port) pairs: one line per net
of at least two pairs, the pairs sorted and joined by blanks, the lines sorted; then the module's
net names, one a line after a "#". Escaped names lose yosys' leading backslash."""
import json
import sys


def plain(name):
    return name[1:] if name.startswith("\\") else name


def main():
    with open(sys.argv[1]) as f:
        module = json.load(f)["modules"][sys.argv[2]]
    by_bit = {}
    for cell, body in module["cells"].items():
        for port, bits in body["connections"].items():
            for bit in bits:
                if isinstance(bit, int):
                    by_bit.setdefault(bit, set()).add(plain(cell) + "/" + plain(port))
    lines = sorted(" ".join(sorted(pairs)) for pairs in by_bit.values() if len(pairs) > 1)
    for line in lines:
        print(line)
    for name in sorted(module["netnames"]):
        print("#" + plain(name))


if __name__ == "__main__":
    main()
