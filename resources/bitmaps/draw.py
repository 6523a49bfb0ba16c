#!/usr/bin/env python3
"""Draws the editor's bitmaps as 24-bit BMP files into this folder: the 27 tool bar images
(16 x 15, glyphs on the button face), the common button image, the drag arrow, the pictures
of the splash and About windows, and the design tree's line images (16 x 16 on the key colour
cyan, which the tree leaves transparent). Run it after changing a glyph; the build embeds the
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


def main():
    assert len(GLYPHS) == 27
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


if __name__ == '__main__':
    main()
