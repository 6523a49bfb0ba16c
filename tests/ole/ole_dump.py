#!/usr/bin/python3
"""Lists a compound file through olefile in its strict mode, one line per element, and checks that
the children of every storage form a valid red-black tree in the format's name order.

Output lines, sorted:  R <root clsid> <root mtime>
                       S <path> <clsid> <ctime> <mtime> <state bits>
                       F <path> <size> <crc32>
and last: "TREE OK" or "TREE BAD <reason>". Exit status 0 unless olefile refuses the file."""
import sys
import zlib

import olefile


def upper_unit(c):
    u = c.upper()
    return u if len(u) == 1 else c


def name_key(name):
    units = name.encode("utf-16-le")
    codes = [int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2)]
    out = []
    for code in codes:
        if 0xD800 <= code <= 0xDFFF:
            out.append(code)
        else:
            out.append(ord(upper_unit(chr(code))))
    return (len(codes), out)


def check_tree(ole, storage):
    """Returns the black height of the sibling tree below storage's child, or raises ValueError."""
    entries = ole.direntries

    def walk(sid, lo, hi, parent_red):
        if sid == olefile.NOSTREAM:
            return 1
        e = entries[sid]
        key = name_key(e.name)
        if (lo is not None and not key > lo) or (hi is not None and not key < hi):
            raise ValueError("order broken at %r" % e.name)
        red = e.color == 0
        if red and parent_red:
            raise ValueError("red child of red node at %r" % e.name)
        left = walk(e.sid_left, lo, key, red)
        right = walk(e.sid_right, key, hi, red)
        if left != right:
            raise ValueError("black heights differ below %r" % e.name)
        return left + (0 if red else 1)

    root = storage.sid_child
    if root != olefile.NOSTREAM and entries[root].color == 0:
        raise ValueError("red tree root below %r" % storage.name)
    walk(root, None, None, False)
    for kid in storage.kids:
        if kid.entry_type == olefile.STGTY_STORAGE:
            check_tree(ole, kid)


def main():
    ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
    lines = []
    root = ole.root
    lines.append("R %s %d" % (root.clsid or "-", root.modifyTime))
    for path in ole.listdir(streams=True, storages=True):
        joined = "/".join(path)
        e = ole.direntries[ole._find(path)]
        if e.entry_type == olefile.STGTY_STORAGE:
            lines.append("S %s %s %d %d %d" % (joined, e.clsid or "-", e.createTime, e.modifyTime, e.dwUserFlags))
        else:
            data = ole.openstream(path).read()
            if len(data) != e.size:
                print("size mismatch", joined)
                return 1
            lines.append("F %s %d %08x" % (joined, e.size, zlib.crc32(data) & 0xFFFFFFFF))
    for line in sorted(lines):
        print(line)
    try:
        check_tree(ole, root)
        print("TREE OK")
    except ValueError as err:
        print("TREE BAD", err)
    ole.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
