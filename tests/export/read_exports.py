#!/usr/bin/env python3
"""Reads the parts and nets files and the separated netlist back, on their own layout alone, and
prints what they hold as one canonical JSON text: the parts with their pins, and the nets as sorted
sets of (part, pin) pairs.

    read_exports.py parts.bin nets.bin [netlist.snl]
    read_exports.py - - netlist.snl
"""
import json
import shlex
import struct
import sys

HEADER_BLOCK = 1320


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("cut at %d" % self.at)
        chunk = self.data[self.at:self.at + n]
        self.at += n
        return chunk

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def short(self):
        return self.take(self.u8()).decode("utf-8")

    def done(self):
        return self.at >= len(self.data)


def read_parts(data):
    r = Reader(data)
    n = r.u8()
    leader = r.take(n)
    if leader[-1:] != b"\0":
        raise ValueError("leader without its zero")
    count, name_area, zero1, zero2 = struct.unpack("<IIII", r.take(16))
    header = r.take(HEADER_BLOCK)
    if struct.unpack("<H", header[0:2])[0] != 1 or zero1 or zero2:
        raise ValueError("bad header")
    parts = []
    names = 0
    while not r.done():
        length = r.u32()
        end = r.at + length
        value, definition, reference, group = r.short(), r.short(), r.short(), r.short()
        identity = r.take(12).split(b"\0")[0].decode()
        fields = [r.short() for _ in range(8)]
        named = r.short()
        pins = []
        while r.at < end:
            if r.take(2) != b"\x01(":
                raise ValueError("pin entry without its opening")
            name, text, kind = r.short(), r.short(), r.short()
            if r.take(2) != b"\x01)":
                raise ValueError("pin entry without its closing")
            pins.append([name.strip('"'), text.strip("{}"), kind])
        if r.at != end:
            raise ValueError("record length does not match")
        names += len(group.encode()) + 1
        parts.append({"group": group, "reference": reference, "value": value,
                      "definition": definition, "identity": int(identity), "fields": fields,
                      "named": named, "pins": pins})
    if count != len(parts) or name_area != names:
        raise ValueError("counts %d/%d do not match %d/%d" % (count, name_area, len(parts), names))
    return parts


def read_nets(data):
    r = Reader(data)
    nets = []
    while not r.done():
        if data[r.at:r.at + 3] == b"NET":
            r.take(3)
            r.u8()
            name = r.short()
        elif data[r.at:r.at + 1] == b"G":
            r.take(1)
            name = r.short()
        elif data[r.at:r.at + 1] == b"S":
            r.take(1)
            if r.u8() != 3:
                raise ValueError("plain net head without its 3")
            name = r.short()
            r.u16()
        else:
            raise ValueError("unknown net head at %d" % r.at)
        pins = []
        while data[r.at:r.at + 1] != b"\0":
            instance, number, pin = r.short(), r.short(), r.short()
            if r.short() != "00":
                raise ValueError("pin entry without its 00")
            r.short()
            r.short()
            r.u8()
            pins.append([instance, number])
        r.take(1)
        nets.append({"name": name, "pins": sorted(pins)})
    return nets


def entries(line):
    """The parenthesised entries of a line, each split into its fields."""
    out = []
    for chunk in line.split("(")[1:]:
        body = chunk.rsplit(")", 1)[0]
        out.append(shlex.split(body, posix=True))
    return out


def read_netlist(text):
    """The parts (reference -> pin names) and the nets (sets of reference/pin number) of the
    separated netlist."""
    parts = {}
    nets = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        fields = shlex.split(lines[i], posix=True) if lines[i] else []
        if fields[:2] == ["ITEM", "PART"]:
            reference = fields[6]
            pins = []
            # The fields' line(s), then the pins' lines up to an empty line.
            i += 1
            while i < len(lines) and not lines[i].startswith("("):
                if lines[i] == "":
                    break
                i += 1
            while i < len(lines) and lines[i].startswith("("):
                pins += [e[0] for e in entries(lines[i])]
                i += 1
            parts[reference] = sorted(pins)
            continue
        if fields[:1] == ["CONNECT"]:
            pins = []
            while True:
                pins += ["%s/%s" % (e[1], e[2]) for e in entries(lines[i]) if e and e[0] == "PART"]
                if i + 1 < len(lines) and lines[i + 1].startswith("("):
                    i += 1
                    continue
                break
            if pins:
                nets.append(sorted(pins))
        i += 1
    return parts, sorted(nets)


def main():
    out = {}
    if sys.argv[1] != "-":
        with open(sys.argv[1], "rb") as f:
            parts = read_parts(f.read())
        with open(sys.argv[2], "rb") as f:
            nets = read_nets(f.read())
        out["parts"] = {p["group"]: sorted(pin[0] for pin in p["pins"]) for p in parts}
        out["values"] = {p["group"]: p["value"] for p in parts}
        out["nets"] = sorted(["/".join(pin) for pin in net["pins"]] for net in nets if net["pins"])
    if len(sys.argv) > 3:
        with open(sys.argv[3], encoding="utf-8") as f:
            out["netlist_parts"], out["netlist_nets"] = read_netlist(f.read())
    # One part or net to a line, so that a golden file of it reads by eye.
    lines = ["{"]
    for i, key in enumerate(sorted(out)):
        value = out[key]
        rows = ["  %s: %s" % (json.dumps(k), json.dumps(value[k])) for k in sorted(value)] \
            if isinstance(value, dict) else ["  " + json.dumps(v) for v in value]
        lines.append(" %s: %s" % (json.dumps(key), "{" if isinstance(value, dict) else "["))
        lines.append(",\n".join(rows))
        lines.append(" " + ("}" if isinstance(value, dict) else "]") + ("," if i + 1 < len(out) else ""))
    lines.append("}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
