#!/usr/bin/env python3
"""Reads an EDIF netlist as s-expressions and checks it: the parentheses balance, every name is
an EDIF name and declared once in its scope (EDIF ignores case), a rename's written name stands
for one name only, every cell is declared before an instance refers to it, and every port
reference or port instance names a port of the cell of an instance of its cell (or a port of its
own cell). Then prints the nets of the design's cell flattened through the hierarchy, as
(instance path, pin) pairs of the parts with their names as given: one line per net of at least
two pairs, the pairs sorted and joined by blanks, the lines sorted; then "#" and each rename
entry, written name and name, one a line. Exits 1 with the reason on the first fault."""
import re
import sys


class Fault(Exception):
    pass


def parse(text):
    tokens = re.findall(r'\(|\)|"[^"]*"|[^\s()"]+', text)
    if text.count('"') % 2:
        raise Fault("a quote is not closed")
    stack = [[]]
    for token in tokens:
        if token == "(":
            stack.append([])
        elif token == ")":
            if len(stack) < 2:
                raise Fault("a ) closes nothing")
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(token)
    if len(stack) != 1:
        raise Fault("%d parentheses are not closed" % (len(stack) - 1))
    forms = stack[0]
    if len(forms) != 1 or not isinstance(forms[0], list) or forms[0][0].lower() != "edif":
        raise Fault("the file is not one (edif ...) form")
    return forms[0]


def decode(string):
    return re.sub(r"%(\d+)%", lambda m: chr(int(m.group(1))), string[1:-1])


# An EDIF name: a letter first, or "&" before it; then letters, digits and "_".
def identifier(token):
    if not re.fullmatch(r"(&[A-Za-z0-9_]|[A-Za-z])[A-Za-z0-9_]*", token):
        raise Fault("%s is no EDIF name" % token)
    return token.lstrip("&")


def key(name):
    return name.lower()


class Reader:
    def __init__(self):
        self.renames = {}  # written name (folded) -> name as given
        self.entries = []

    # A name or (rename written "given"): the written name (the key of references) and the
    # name as given.
    def name(self, node):
        if isinstance(node, list):
            if node[0].lower() != "rename" or len(node) != 3:
                raise Fault("a name form that is no rename: %r" % node)
            written, given = identifier(node[1]), decode(node[2])
            if key(written) in self.renames and self.renames[key(written)] != given:
                raise Fault("%s stands for %s and %s" % (written, self.renames[key(written)], given))
            self.renames[key(written)] = given
            self.entries.append((written, given))
            return written, given
        written = identifier(node)
        return written, self.renames.get(key(written), written)


def children(form, head):
    return [f for f in form[1:] if isinstance(f, list) and f[0].lower() == head]


def one(form, head):
    found = children(form, head)
    if len(found) != 1:
        raise Fault("%s holds %d (%s)" % (form[:2], len(found), head))
    return found[0]


def declare(scope, written, what):
    if key(written) in scope:
        raise Fault("%s %s is declared twice" % (what, written))
    scope.add(key(written))


def read(top):
    reader = Reader()
    cells = {}  # (library, cell) folded -> {"ports": set, "instances": {name: (lib, cell, given)}, "nets": [...]}
    for library in children(top, "library") + children(top, "external"):
        lib_name, _ = reader.name(library[1])
        names = set()
        for cell in children(library, "cell"):
            cell_name, _ = reader.name(cell[1])
            declare(names, cell_name, "cell")
            view = one(cell, "view")
            ports, port_scope = {}, set()
            for port in children(one(view, "interface"), "port"):
                written, given = reader.name(port[1])
                declare(port_scope, written, "port of " + cell_name)
                ports[key(written)] = given
            body = {"ports": ports, "instances": {}, "nets": []}
            contents = children(view, "contents")
            scope = set()
            for form in contents[0][1:] if contents else []:
                if not isinstance(form, list):
                    continue
                if form[0].lower() == "instance":
                    written, given = reader.name(form[1])
                    declare(scope, written, "instance in " + cell_name)
                    ref = one(one(form, "viewref"), "cellref")
                    lib = one(ref, "libraryref")[1]
                    target = (key(lib), key(ref[1].lstrip("&")))
                    if target not in cells:
                        raise Fault("instance %s of %s: no such cell declared before" % (written, ref[1]))
                    for port in children(form, "portinstance"):
                        if key(port[1].lstrip("&")) not in cells[target]["ports"]:
                            raise Fault("instance %s: its cell has no port %s" % (written, port[1]))
                    body["instances"][key(written)] = (target, given)
                elif form[0].lower() == "net":
                    written, given = reader.name(form[1])
                    declare(scope, written, "net in " + cell_name)
                    refs = []
                    for ref in children(one(form, "joined"), "portref"):
                        pin = key(ref[1].lstrip("&"))
                        instance = children(ref, "instanceref")
                        if instance:
                            inst = key(instance[0][1].lstrip("&"))
                            if inst not in body["instances"]:
                                raise Fault("net %s: no instance %s" % (written, inst))
                            if pin not in cells[body["instances"][inst][0]]["ports"]:
                                raise Fault("net %s: %s has no port %s" % (written, inst, pin))
                            refs.append((inst, pin))
                        else:
                            if pin not in ports:
                                raise Fault("net %s: the cell has no port %s" % (written, pin))
                            refs.append((None, pin))
                    body["nets"].append((written, refs))
            cells[(key(lib_name), key(cell_name))] = body
    design = one(top, "design")
    reader.name(design[1])
    ref = one(design, "cellref")
    target = (key(one(ref, "libraryref")[1]), key(ref[1].lstrip("&")))
    if target not in cells:
        raise Fault("the design's cell is not declared")
    return cells, target, reader


def flatten(cells, target):
    parent = {}

    def find(x):
        while parent.setdefault(x, x) != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    def union(a, b):
        parent[find(a)] = find(b)

    pairs = []

    def walk(cell, path):
        body = cells[cell]
        for net, refs in body["nets"]:
            node = ("net", path, net)
            find(node)
            for inst, pin in refs:
                if inst is None:
                    union(node, ("port", path, pin))
                    continue
                child, given = body["instances"][inst]
                if child[0] == target[0]:
                    union(node, ("port", path + given + ".", pin))
                else:
                    pairs.append((node, path + given + "/" + cells[child]["ports"][pin]))
        for inst, (child, given) in body["instances"].items():
            if child[0] == target[0]:
                walk(child, path + given + ".")

    walk(target, "")
    nets = {}
    for node, pair in pairs:
        nets.setdefault(find(node), set()).add(pair)
    return sorted(" ".join(sorted(p)) for p in nets.values() if len(p) > 1)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    try:
        cells, target, reader = read(parse(text))
    except Fault as fault:
        print("FAULT: %s" % fault)
        return 1
    for line in flatten(cells, target):
        print(line)
    print("#")
    for written, given in reader.entries:
        print("%s %s" % (written, given))
    return 0


if __name__ == "__main__":
    sys.exit(main())
