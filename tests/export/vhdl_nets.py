#!/usr/bin/env python3
"""Reads the structural VHDL the block netlist writes and prints the nets of its top entity,
flattened, as (instance path, pin) pairs: one line per net of at least two pairs, the pairs sorted
and joined by blanks, the lines sorted; then every port and signal name of every architecture,
one a line after a "#". Extended identifiers come back as the names they stand for; plain ones
compare without case, as VHDL reads them."""
import sys


def tokens(text):
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif text.startswith("--", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif c == "\\":
            j, name = i + 1, ""
            while True:
                if text[j] == "\\" and text.startswith("\\\\", j):
                    name += "\\"
                    j += 2
                elif text[j] == "\\":
                    break
                else:
                    name += text[j]
                    j += 1
            yield ("id", name, "\\" + name)
            i = j + 1
        elif c == "'":
            yield ("literal", text[i:i + 3], text[i:i + 3])
            i += 3
        elif c.isalnum():
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            yield ("id", text[i:j], text[i:j].lower())
            i = j
        elif text.startswith("=>", i):
            yield ("op", "=>", "=>")
            i += 2
        else:
            yield ("op", c, c)
            i += 1


class Parser:
    def __init__(self, text):
        self.toks = list(tokens(text))
        self.pos = 0
        self.entities = {}  # key -> [port keys]
        self.archs = {}  # key -> (signals, aliases, instances)
        self.names = set()

    def peek(self):
        return self.toks[self.pos][2] if self.pos < len(self.toks) else None

    def take(self, expected=None):
        tok = self.toks[self.pos]
        if expected is not None and tok[2] != expected:
            raise SyntaxError("expected %s, found %s at token %d" % (expected, tok[1], self.pos))
        self.pos += 1
        return tok

    def skip_to(self, key):
        while self.take()[2] != key:
            pass

    def ports(self):
        keys = []
        if self.peek() == "port":
            self.take("port")
            self.take("(")
            while True:
                tok = self.take()
                keys.append(tok[2])
                self.names.add(tok[1])
                self.take(":")
                self.take()  # the direction
                while self.peek() not in (";", ")"):
                    self.take()
                if self.take()[2] == ")":
                    break
            self.take(";")
        return keys

    def parse(self):
        while self.pos < len(self.toks):
            word = self.take()[2]
            if word in ("library", "use"):
                self.skip_to(";")
            elif word == "entity":
                name = self.take()[2]
                self.take("is")
                self.entities[name] = self.ports()
                self.skip_to(";")
            elif word == "architecture":
                self.take()
                self.take("of")
                name = self.take()[2]
                self.take("is")
                self.archs[name] = self.architecture()
            else:
                raise SyntaxError("unexpected %s" % word)

    def architecture(self):
        signals, aliases, instances = [], [], []
        while self.peek() != "begin":
            word = self.take()[2]
            if word == "component":
                self.take()
                self.take("is")
                self.ports()
                self.take("end")
                self.take("component")
                self.take(";")
            elif word == "signal":
                tok = self.take()
                signals.append(tok[2])
                self.names.add(tok[1])
                self.skip_to(";")
            elif word == "alias":
                alias = self.take()[2]
                self.take("is")
                aliases.append((alias, self.take()[2]))
                self.take(";")
            else:
                raise SyntaxError("unexpected %s in a declarative part" % word)
        self.take("begin")
        while self.peek() != "end":
            label = self.take()[1]
            self.take(":")
            kind = self.take()[2]
            pairs = []
            if self.peek() == "port":
                self.take("port")
                self.take("map")
                self.take("(")
                while True:
                    formal = self.take()
                    self.take("=>")
                    actual = self.take()
                    pairs.append((formal, actual))
                    if self.take()[2] == ")":
                        break
            self.take(";")
            instances.append((label, kind, pairs))
        self.skip_to(";")
        return signals, aliases, instances


def main():
    with open(sys.argv[1]) as f:
        parser = Parser(f.read())
    parser.parse()
    top = sys.argv[2].lower()
    nets = {}
    counter = [0]

    def new_net():
        counter[0] += 1
        return counter[0]

    def flatten(entity, path, outer):
        signals, aliases, instances = parser.archs[entity]
        local = {key: outer.get(key) or new_net() for key in parser.entities[entity]}
        for key in signals:
            local[key] = new_net()
        for alias, target in aliases:
            local[alias] = local[target]
        for label, kind, pairs in instances:
            connected = [(f, a) for f, a in pairs if a[0] == "id" and a[2] != "open"]
            if kind in parser.entities:
                flatten(kind, path + label + ".", {f[2]: local[a[2]] for f, a in connected})
            else:
                for f, a in connected:
                    nets.setdefault(local[a[2]], set()).add(path + label + "/" + f[1])

    flatten(top, "", {})
    for line in sorted(" ".join(sorted(pairs)) for pairs in nets.values() if len(pairs) > 1):
        print(line)
    for name in sorted(parser.names):
        print("#" + name)


if __name__ == "__main__":
    main()
