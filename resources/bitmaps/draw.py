#!/usr/bin/env python3
"""Draws the editor's bitmaps as 24-bit BMP files into this folder: the 27 tool bar images
(16 x 15, glyphs on the button face), the common button image, the drag arrow, the pictures
of the splash and About windows, the design tree's line images (16 x 16 on the key colour
cyan, which the tree leaves transparent), and the design check matrix's cells (20 x 15). Run it after changing a glyph; the build embeds the
files."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

FACE = (192, 192, 192)
INK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 128)
RED = (128, 0, 0)
GREEN = (0, 128, 0)
YELLOW = (255, 255, 0)
GREY = (128, 128, 128)
CYAN = (0, 255, 255)
LIGHT = (192, 192, 192)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
COLOURS = {'#': INK, 'o': WHITE, 'b': BLUE, 'r': RED, 'g': GREEN, 'y': YELLOW, 'x': GREY, 'l': LIGHT,
           'p': PURPLE, 't': TEAL}


def write_bmp(name, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        data += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(header + info + data)


def glyph_bitmap(name, rows, background=FACE):
    assert len(rows) == 15, name
    def pixel(x, y):
        row = rows[y]
        c = row[x] if x < len(row) else ' '
        return COLOURS.get(c, background)
    write_bmp(name, 16, 15, pixel)


# The tool bar images, in button order (resources/editor_ids.h, MainToolImage).
GLYPHS = [
    ('new', [
        '                ', '  ########      ', '  #oooooo##     ', '  #oooooo#o#    ', '  #oooooo####   ',
        '  #ooooooooo#   ', '  #ooooooooo#   ', '  #ooooooooo#   ', '  #ooooooooo#   ', '  #ooooooooo#   ',
        '  #ooooooooo#   ', '  #ooooooooo#   ', '  ###########   ', '                ', '                ']),
    ('open', [
        '                ', '         ###    ', '        #   # # ', '             ## ', '  ###       ### ',
        ' #yyy#######    ', ' #yyyyyyyyy#    ', ' #yyyy########  ', ' #yyy#xxxxxxxx# ', ' #yy#xxxxxxxx#  ',
        ' #y#xxxxxxxx#   ', ' ##xxxxxxxx#    ', ' ###########    ', '                ', '                ']),
    ('save', [
        '                ', ' #############  ', ' #b#ooooooo#b#  ', ' #b#ooooooo###  ', ' #b#ooooooo#b#  ',
        ' #b#ooooooo#b#  ', ' #bb#######bb#  ', ' #bbbbbbbbbbb#  ', ' #bb#######bb#  ', ' #bb#xx###bb#   ',
        ' #bb#xx###bb#   ', ' #bb#xx###bb#   ', '  ###########   ', '                ', '                ']),
    ('print', [
        '                ', '    #######     ', '    #ooooo#     ', '    #o###o#     ', '    #ooooo#     ',
        '  ###########   ', ' #xxxxxxxxxxx#  ', ' #xxxxxxxxgxx#  ', ' #xxxxxxxxxxx#  ', ' #############  ',
        ' #xx#ooooo#xx#  ', '    #o###o#     ', '    #######     ', '                ', '                ']),
    ('preview', [
        '                ', '  #######       ', '  #ooooo##      ', '  #o###o#o#     ', '  #ooooo####    ',
        '  #o####oo#    ', '  #oo###  #     ', '  #oo#ooo# #    ', '  #o#oooo#o#    ', '  #o#oooo#o#    ',
        '  #oo#oo# #     ', '  #ooo###  ##   ', '  #########  ## ', '              # ', '                ']),
    ('cut', [
        '                ', '    #     #     ', '    #     #     ', '    #     #     ', '     #   #      ',
        '     #   #      ', '      # #       ', '       #        ', '      # #       ', '    ###  ###    ',
        '   #  #  #  #   ', '   #  #  #  #   ', '   #  #  #  #   ', '    ##    ##    ', '                ']),
    ('copy', [
        '                ', ' ######         ', ' #oooo##        ', ' #o##o#o#       ', ' #oooo######    ',
        ' #o##o#oooo##   ', ' #oooo#o##o#o#  ', ' #o##o#oooo#### ', ' #oooo#o####o#  ', ' ######oooooo#  ',
        '      #o####o#  ', '      #oooooo#  ', '      ########  ', '                ', '                ']),
    ('paste', [
        '                ', '    ####        ', ' ###o##o###     ', ' #x#oooo#x#     ', ' #x######x#     ',
        ' #xxxxxxxx#     ', ' #xxx#######    ', ' #xxx#ooooo##   ', ' #xxx#o###o#o#  ', ' #xxx#ooooo#### ',
        ' #xxx#o####oo#  ', ' #xxx#oooooooo# ', ' ############   ', '                ', '                ']),
    ('delete', [
        '                ', '                ', '  ##       ##   ', '  ###     ###   ', '   ###   ###    ',
        '    ### ###     ', '     #####      ', '      ###       ', '     #####      ', '    ### ###     ',
        '   ###   ###    ', '  ###     ###   ', '  ##       ##   ', '                ', '                ']),
    ('undo', [
        '                ', '                ', '    #           ', '   ##           ', '  #########     ',
        '   ##      #    ', '    #       #   ', '            #   ', '            #   ', '           #    ',
        '      #####     ', '                ', '                ', '                ', '                ']),
    ('redo', [
        '                ', '                ', '           #    ', '           ##   ', '     #########  ',
        '    #      ##   ', '   #       #    ', '   #            ', '   #            ', '    #           ',
        '     #####      ', '                ', '                ', '                ', '                ']),
    ('repeat', [
        '                ', '                ', '      ####      ', '    ##    ##    ', '   #        #   ',
        '   #       ###  ', '  #         #   ', '  #             ', '  #             ', '   #        #   ',
        '   #        #   ', '    ##    ##    ', '      ####      ', '                ', '                ']),
    ('find', [
        '                ', '   ####         ', '  #oooo#        ', ' #oooooo#       ', ' #oooooo#       ',
        ' #oooooo#       ', ' #oooooo#       ', '  #oooo#        ', '   #####        ', '       ###      ',
        '        ###     ', '         ###    ', '          ##    ', '                ', '                ']),
    ('log', [
        '                ', ' ############   ', ' #oooooooooo#   ', ' #o######oo#    ', ' #oooooooooo#   ',
        ' #o########o#   ', ' #oooooooooo#   ', ' #o#####ooo#    ', ' #oooooooooo#   ', ' #o#######oo#   ',
        ' #oooooooooo#   ', ' ############   ', '                ', '                ', '                ']),
    ('pointer', [
        '                ', '   #            ', '   ##           ', '   #o#          ', '   #oo#         ',
        '   #ooo#        ', '   #oooo#       ', '   #ooooo#      ', '   #oooooo#     ', '   #ooo####     ',
        '   #o#oo#       ', '   ## #oo#      ', '   #   #oo#     ', '        ##      ', '                ']),
    ('wire', [
        '                ', '                ', ' ##             ', ' ##########     ', ' ##       #     ',
        '          #     ', '          #     ', '          #     ', '          #     ', '          #     ',
        '          ##### ', '              ##', '              ##', '                ', '                ']),
    ('bus', [
        '                ', '                ', ' ###            ', ' ###########    ', ' ###########    ',
        '         ###    ', '         ###    ', '         ###    ', '         ###    ', '         ###    ',
        '         ###### ', '         ###### ', '             ###', '                ', '                ']),
    ('label', [
        '                ', '                ', '   #######      ', '  #ooooooo#     ', ' #oo#oo#oo#     ',
        '  #ooooooo#     ', '   #######      ', '      #         ', '      #         ', '      #         ',
        '  ############  ', '                ', '                ', '                ', '                ']),
    ('symbol', [
        '                ', '                ', '    #######     ', '    #ooooo#     ', ' ####ooooo####  ',
        '    #ooooo#     ', '    #ooooo#     ', ' ####ooooo####  ', '    #ooooo#     ', '    #ooooo#     ',
        ' ####ooooo####  ', '    #######     ', '                ', '                ', '                ']),
    ('text', [
        '                ', '                ', '  ##########    ', '  #   ##   #    ', '      ##        ',
        '      ##        ', '      ##        ', '      ##        ', '      ##        ', '      ##        ',
        '     ####       ', '                ', '                ', '                ', '                ']),
    ('zoom_in', [
        '                ', '   #####        ', '  #ooooo#       ', ' #ooo#ooo#      ', ' #ooo#ooo#      ',
        ' #o#####o#      ', ' #ooo#ooo#      ', ' #ooo#ooo#      ', '  #ooooo#       ', '   ######       ',
        '        ###     ', '         ###    ', '          ###   ', '           #    ', '                ']),
    ('zoom_out', [
        '                ', '   #####        ', '  #ooooo#       ', ' #ooooooo#      ', ' #ooooooo#      ',
        ' #o#####o#      ', ' #ooooooo#      ', ' #ooooooo#      ', '  #ooooo#       ', '   ######       ',
        '        ###     ', '         ###    ', '          ###   ', '           #    ', '                ']),
    ('zoom_fit', [
        '                ', ' ####    ####   ', ' ##        ##   ', ' # #      # #   ', ' #  #    #  #   ',
        '     ####       ', '     #oo#       ', '     #oo#       ', '     ####       ', ' #  #    #  #   ',
        ' # #      # #   ', ' ##        ##   ', ' ####    ####   ', '                ', '                ']),
    ('grid', [
        '                ', '                ', '  #  #  #  #  # ', '                ', '                ',
        '  #  #  #  #  # ', '                ', '                ', '  #  #  #  #  # ', '                ',
        '                ', '  #  #  #  #  # ', '                ', '                ', '                ']),
    ('properties', [
        '                ', ' ############   ', ' #bbbbbbbbbb#   ', ' ############   ', ' #oooooooooo#   ',
        ' #o##o####o#    ', ' #oooooooooo#   ', ' #o##o###oo#    ', ' #oooooooooo#   ', ' #o##o#####o#   ',
        ' #oooooooooo#   ', ' ############   ', '                ', '                ', '                ']),
    ('cascade', [
        '                ', ' #######        ', ' #bbbbb#        ', ' #o#######      ', ' #o#bbbbb#      ',
        ' ##o#######     ', '   #o#bbbbb#    ', '   ##ooooooo#   ', '     #ooooo#    ', '     #ooooo#    ',
        '     #ooooo#    ', '     #######    ', '                ', '                ', '                ']),
    ('help', [
        '                ', '     ####       ', '    ##  ##      ', '    ##  ##      ', '        ##      ',
        '       ##       ', '      ##        ', '      ##        ', '                ', '      ##        ',
        '      ##        ', '                ', '                ', '                ', '                ']),
    ('polygon', [
        '                ', '      #         ', '     #o#        ', '    #ooo##      ', '   #ooooooo##   ',
        '  #oooooooooo#  ', ' #ooooooooooo#  ', '  #oooooooooo#  ', '   #ooooooooo#  ', '    #oooooooo#  ',
        '     #ooooooo#  ', '      ########  ', '                ', '                ', '                ']),
]

ARROW = [
    '#           ', '##          ', '#o#         ', '#oo#        ', '#ooo#       ', '#oooo#      ',
    '#ooooo#     ', '#oooooo#    ', '#ooooooo#   ', '#oooooooo#  ', '#ooooo#####  ', '#oo#oo#     ',
    '#o# #oo#    ', '##  #oo#    ', '#    #oo#   ', '     #oo#   ', '      #oo#  ', '      #oo#  ',
    '       ##   ', '            ',
]


def schematic_picture(name, width, height, title_band):
    """A small schematic on the window colour: a box with pins, wires and a junction."""
    def pixel(x, y):
        if y < title_band:
            return BLUE
        box = (width // 3, height // 3, 2 * width // 3, 2 * height // 3 + title_band // 2)
        left, top, right, bottom = box
        on_box = (left <= x <= right and y in (top, bottom)) or (top <= y <= bottom and x in (left, right))
        pins = [top + (bottom - top) * k // 4 for k in (1, 2, 3)]
        on_pin = y in pins and ((left - width // 8 <= x < left) or (right < x <= right + width // 8))
        wire_y = pins[1]
        on_wire = y == wire_y and (x < left - width // 8 or x > right + width // 8)
        junction = abs(x - (right + width // 8)) <= 2 and abs(y - wire_y) <= 2
        if on_box or on_pin or on_wire:
            return INK
        if junction:
            return RED
        if x % 16 == 0 and y % 16 == 0:
            return GREY
        return WHITE
    write_bmp(name, width, height, pixel)


# The design tree's line images: number, name and rows (16 x 16; blanks are the key colour).
FOLDER_CLOSED = [
    '                ', '                ', '  ####          ', ' #yyyy#         ', ' #yyyyy#######  ',
    ' #yyyyyyyyyyy#  ', ' #yyyyyyyyyyy#  ', ' #yyyyyyyyyyy#  ', ' #yyyyyyyyyyy#  ', ' #yyyyyyyyyyy#  ',
    ' #yyyyyyyyyyy#  ', ' #yyyyyyyyyyy#  ', ' #############  ', '                ', '                ',
    '                ']
FOLDER_OPEN = [
    '                ', '                ', '  ####          ', ' #yyyy#         ', ' #yyyyy######   ',
    ' #yyyyyyyyyy#   ', ' #yy##########  ', ' #y#ooooooooo## ', ' #y#oooooooo#   ', ' ##ooooooooo#   ',
    ' ##oooooooo#    ', ' #ooooooooo#    ', ' ###########    ', '                ', '                ',
    '                ']
PAGE = [
    '                ', '  ########      ', '  #oooooo##     ', '  #oooooo#o#    ', '  #o###oo####   ',
    '  #ooooooooo#   ', '  #o##o###oo#   ', '  #ooooooooo#   ', '  #o#####ooo#   ', '  #ooooooooo#   ',
    '  #o###o##oo#   ', '  #ooooooooo#   ', '  #ooooooooo#   ', '  ###########   ', '                ',
    '                ']
LIST = [
    '                ', '                ', '  ###########   ', '  #ooooooooo#   ', '  #o#o#####o#   ',
    '  #ooooooooo#   ', '  #o#o#####o#   ', '  #ooooooooo#   ', '  #o#o#####o#   ', '  #ooooooooo#   ',
    '  #o#o#####o#   ', '  #ooooooooo#   ', '  ###########   ', '                ', '                ',
    '                ']
LABEL = [
    '                ', '                ', '                ', '                ', '   #########    ',
    '  #ooooooooo#   ', ' #oo#oo#oo#oo#  ', '  #ooooooooo#   ', '   #########    ', '       #        ',
    '       #        ', '   #########    ', '                ', '                ', '                ',
    '                ']
SYMBOL = [
    '                ', '                ', '     ######     ', '     #oooo#     ', ' #####oooo##### ',
    '     #oooo#     ', '     #oooo#     ', ' #####oooo##### ', '     #oooo#     ', '     #oooo#     ',
    ' #####oooo##### ', '     #oooo#     ', '     ######     ', '                ', '                ',
    '                ']
DOCUMENT = [
    '                ', ' ############   ', ' #bbbbbbbbbb#   ', ' ############   ', ' #oooooooooo#   ',
    ' #o###o###o#    ', ' #oooooooooo#   ', ' #o#o#o#o#o#    ', ' #oooooooooo#   ', ' #o###o###o#    ',
    ' #oooooooooo#   ', ' #oooooooooo#   ', ' ############   ', '                ', '                ',
    '                ']
BOOKS = [
    '                ', '                ', '  ###  ###  ### ', '  #r#  #g#  #b# ', '  #r#  #g#  #b# ',
    '  #r#  #g#  #b# ', '  #r#  #g#  #b# ', '  #r#  #g#  #b# ', '  #r#  #g#  #b# ', '  #r#  #g#  #b# ',
    '  #r#  #g#  #b# ', '  ###  ###  ### ', ' ############## ', '                ', '                ',
    '                ']
BLOCK = [
    '                ', '                ', '  ###########   ', '  #ooooooooo#   ', '###ooooooooo### ',
    '  #oo#ooo#oo#   ', '  #ooooooooo#   ', '###ooo###ooo### ', '  #ooooooooo#   ', '  #oo#ooo#oo#   ',
    '###ooooooooo### ', '  #ooooooooo#   ', '  ###########   ', '                ', '                ',
    '                ']


def recolour(rows, old, new):
    return [row.replace(old, new) for row in rows]


TREE_IMAGES = [
    (4021, 'drawing76', recolour(SYMBOL, 'o', 'l')),
    (4060, 'drawing75', recolour(SYMBOL, 'o', 'g')),
    (4068, 'model_doc_open', recolour(DOCUMENT, 'b', 't')),
    (4069, 'model_doc', recolour(recolour(DOCUMENT, 'b', 't'), 'o', 'l')),
    (4070, 'container_open', FOLDER_OPEN),
    (4071, 'item', PAGE),
    (4072, 'alt_doc_open', DOCUMENT),
    (4073, 'alt_doc', recolour(DOCUMENT, 'o', 'l')),
    (4074, 'container', FOLDER_CLOSED),
    (4088, 'named_list', LIST),
    (4090, 'drawing33', SYMBOL),
    (4091, 'drawing34', recolour(SYMBOL, 'o', 'y')),
    (4092, 'drawing64', recolour(SYMBOL, 'o', 'r')),
    (4093, 'drawing35', recolour(SYMBOL, 'o', 'b')),
    (4094, 'container_grey', recolour(recolour(FOLDER_CLOSED, 'y', 'l'), '#', 'x')),
    (4097, 'library_open', BOOKS),
    (4098, 'library', recolour(recolour(recolour(BOOKS, 'r', 'x'), 'g', 'x'), 'b', 'x')),
    (4099, 'own_container_open', recolour(FOLDER_OPEN, 'y', 'r')),
    (4100, 'own_container', recolour(FOLDER_CLOSED, 'y', 'r')),
    (4103, 'top_instance', recolour(BLOCK, 'o', 'y')),
    (4131, 'instance', BLOCK),
    (4132, 'instance_open', recolour(BLOCK, 'o', 'l')),
    (4133, 'top_instance_open', recolour(BLOCK, 'o', 'r')),
    (4152, 'drawing', recolour(SYMBOL, 'o', 'p')),
    (4175, 'instance_item', recolour(PAGE, 'o', 'y')),
    (4197, 'named_string', LABEL),
]


def tree_bitmap(name, rows):
    assert len(rows) == 16 and all(len(row) == 16 for row in rows), name
    write_bmp(name, 16, 16, lambda x, y: COLOURS.get(rows[y][x], CYAN))


# The tool palettes' glyphs (16 x 15 on the button face), drawn from a few strokes each.
def _canvas():
    return [[' '] * 16 for _ in range(15)]


def _line(c, x0, y0, x1, y1, ink='#'):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        c[round(y0 + (y1 - y0) * i / n)][round(x0 + (x1 - x0) * i / n)] = ink


def _rect(c, x0, y0, x1, y1, ink='#', fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if y in (y0, y1) or x in (x0, x1):
                c[y][x] = ink
            elif fill:
                c[y][x] = fill


def _ellipse(c, cx, cy, rx, ry, ink='#'):
    import math
    for i in range(64):
        a = 2 * math.pi * i / 64
        c[round(cy + ry * math.sin(a))][round(cx + rx * math.cos(a))] = ink


def _dot(c, x, y, ink='#', r=1):
    for yy in range(y - r, y + r + 1):
        for xx in range(x - r, x + r + 1):
            c[yy][xx] = ink


def _letter(c, x, y, ch, ink='#'):
    # 3 x 5 letters for the tools that show one.
    font = {'A': ['.#.', '#.#', '###', '#.#', '#.#'], 'T': ['###', '.#.', '.#.', '.#.', '.#.'],
            'N': ['#.#', '###', '###', '#.#', '#.#'], 'S': ['.##', '#..', '.#.', '..#', '##.'],
            'B': ['##.', '#.#', '##.', '#.#', '##.'], 'P': ['##.', '#.#', '##.', '#..', '#..'],
            '5': ['###', '#..', '##.', '..#', '##.'], '6': ['.##', '#..', '##.', '#.#', '.#.']}
    for dy, row in enumerate(font[ch]):
        for dx, v in enumerate(row):
            if v == '#':
                c[y + dy][x + dx] = ink


def _glyph(draw):
    c = _canvas()
    draw(c)
    return [''.join(row) for row in c]


def _pointer(c):
    for y in range(10):
        _line(c, 4, 2 + y, 4 + min(y, 6), 2 + y)
    _line(c, 7, 9, 10, 13)


def _symbol(c, ch):
    _rect(c, 4, 2, 11, 12, 'b', 'o')
    _line(c, 1, 5, 3, 5)
    _line(c, 1, 9, 3, 9)
    _line(c, 12, 7, 14, 7)
    _letter(c, 6, 5, ch)


def _pin(c):
    _rect(c, 1, 3, 8, 11, 'b', 'o')
    _line(c, 9, 7, 14, 7, 'r')
    _dot(c, 14, 7, 'r', 0)


def _pin_row(c):
    _rect(c, 1, 1, 7, 13, 'b', 'o')
    for y in (3, 7, 11):
        _line(c, 8, y, 14, y, 'r')


PALETTE_GLYPHS = {
    'pointer': _glyph(_pointer),
    'wire': _glyph(lambda c: (_line(c, 1, 12, 6, 12, 'g'), _line(c, 6, 12, 6, 3, 'g'), _line(c, 6, 3, 14, 3, 'g'))),
    'bus': _glyph(lambda c: [(_line(c, 1, y, 14, y, 'b'), _line(c, 1, y + 1, 14, y + 1, 'b')) for y in (6,)]
                  + [_line(c, x, 2, x + 3, 5, 'b') for x in (3, 8)]),
    'connector': _glyph(lambda c: (_line(c, 1, 7, 10, 7), _rect(c, 10, 4, 14, 10, '#', 'y'))),
    'marker': _glyph(lambda c: (_line(c, 1, 7, 14, 7, 'g'), _line(c, 7, 7, 7, 14, 'g'), _dot(c, 7, 7, '#', 2))),
    'label': _glyph(lambda c: (_line(c, 1, 12, 14, 12, 'g'), _letter(c, 2, 4, 'N'), _letter(c, 7, 4, 'A'))),
    'block_pin': _glyph(_pin),
    'block': _glyph(lambda c: (_rect(c, 2, 2, 13, 12, 'p', 'o'), _letter(c, 6, 5, 'B'))),
    'instance': _glyph(lambda c: (_rect(c, 1, 1, 10, 9, 'x', 'o'), _rect(c, 4, 4, 14, 13, 'b', 'o'))),
    'symbol': _glyph(lambda c: _symbol(c, 'S')),
    'symbol_5': _glyph(lambda c: _symbol(c, '5')),
    'symbol_6': _glyph(lambda c: _symbol(c, '6')),
    'text': _glyph(lambda c: (_letter(c, 3, 4, 'T'), _letter(c, 7, 4, 'A'), _line(c, 2, 11, 12, 11))),
    'line': _glyph(lambda c: _line(c, 2, 12, 13, 2)),
    'rect': _glyph(lambda c: _rect(c, 2, 3, 13, 11)),
    'ellipse': _glyph(lambda c: _ellipse(c, 7, 7, 6, 4)),
    'arc': _glyph(lambda c: [c[round(7 - 5 * __import__('math').sin(a / 20))].__setitem__(
        round(7 + 6 * __import__('math').cos(a / 20)), '#') for a in range(0, 63)]),
    'polyline': _glyph(lambda c: (_line(c, 1, 12, 5, 3), _line(c, 5, 3, 9, 10), _line(c, 9, 10, 14, 2))),
    'polygon': _glyph(lambda c: (_line(c, 2, 12, 7, 2), _line(c, 7, 2, 13, 8), _line(c, 13, 8, 9, 13),
                                 _line(c, 9, 13, 2, 12))),
    'bitmap': _glyph(lambda c: (_rect(c, 1, 2, 14, 12, 'x', 'o'), _line(c, 2, 11, 6, 6, 'g'),
                                _line(c, 6, 6, 9, 9, 'g'), _line(c, 9, 9, 13, 4, 'g'), _dot(c, 11, 5, 'y', 0))),
    'symbol_pin': _glyph(_pin),
    'pin_row': _glyph(_pin_row),
    'stamp': _glyph(lambda c: (_rect(c, 5, 1, 10, 7, 't', 't'), _rect(c, 2, 8, 13, 11, 't', 't'),
                               _line(c, 2, 13, 13, 13))),
}

# The palettes' strips, in button order (app/palette_bars.cpp), numbered by their names.
PALETTES = [
    (4630, 'sheet', ['pointer', 'wire', 'bus', 'connector', 'marker', 'label', 'block_pin', 'block', 'instance',
                     'symbol', 'symbol_5', 'symbol_6', 'text', 'line', 'rect', 'ellipse', 'arc', 'polyline',
                     'polygon', 'bitmap']),
    (4631, 'symbol', ['pointer', 'symbol_pin', 'pin_row', 'stamp', 'text', 'line', 'rect', 'ellipse', 'arc',
                      'polyline', 'polygon', 'bitmap']),
    (4632, 'drawing', ['pointer', 'stamp', 'text', 'line', 'rect', 'ellipse', 'arc', 'polyline', 'polygon',
                       'bitmap']),
]


def palette_strip(name, glyphs):
    rows = [PALETTE_GLYPHS[g] for g in glyphs]
    write_bmp(name, 16 * len(rows), 15, lambda x, y: COLOURS.get(rows[x // 16][y][x % 16], FACE))


# The check matrix's cells (20 x 15), a normal (raised) and a pressed (sunken, glyph one pixel down
# and right) image per state: no finding on the face, a warning on yellow, an error on red.
CELL_GLYPHS = {
    '-': ['.....', '.....', '#####', '.....', '.....'],
    'W': ['#...#', '#...#', '#.#.#', '##.##', '#...#'],
    'E': ['#####', '#....', '####.', '#....', '#####'],
}
CELL_STATES = [(4169, 'none', '-', FACE, INK), (4171, 'warning', 'W', YELLOW, INK),
               (4173, 'error', 'E', (192, 0, 0), WHITE)]


def cell_bitmap(name, glyph, face, ink, pressed):
    shift = 1 if pressed else 0
    light, dark = (GREY, WHITE) if pressed else (WHITE, GREY)
    def pixel(x, y):
        if x == 19 or y == 14:
            return INK if not pressed else dark
        if x == 0 or y == 0:
            return light
        if x == 18 or y == 13:
            return dark
        gx, gy = x - 8 - shift, y - 5 - shift
        if 0 <= gx < 5 and 0 <= gy < 5 and CELL_GLYPHS[glyph][gy][gx] == '#':
            return ink
        return face
    write_bmp(name, 20, 15, pixel)


def main():
    assert len(GLYPHS) == 28
    for index, (name, rows) in enumerate(GLYPHS):
        glyph_bitmap('tool_%02d_%s.bmp' % (index, name), rows)
    write_bmp('button_face.bmp', 16, 15, lambda x, y: FACE)
    write_bmp('drag_arrow.bmp', 16, 20,
              lambda x, y: INK if x < 12 and y < len(ARROW) and ARROW[y][x] == '#' else WHITE)
    schematic_picture('fallback.bmp', 160, 96, 0)
    schematic_picture('splash.bmp', 320, 160, 24)
    schematic_picture('about.bmp', 96, 96, 12)
    for number, name, rows in TREE_IMAGES:
        tree_bitmap('tree_%d_%s.bmp' % (number, name), rows)
    for number, name, glyphs in PALETTES:
        palette_strip('palette_%d_%s.bmp' % (number, name), glyphs)
    for number, name, glyph, face, ink in CELL_STATES:
        cell_bitmap('cell_%d_%s.bmp' % (number, name), glyph, face, ink, False)
        cell_bitmap('cell_%d_%s_pressed.bmp' % (number + 1, name), glyph, face, ink, True)


if __name__ == '__main__':
    main()
