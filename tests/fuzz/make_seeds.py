#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora under tests/fuzz/corpus/: a few scripted menu sessions, small
PNG images of each colour type, and a tiny TrueType font. Everything here is made from scratch
(no third-party files), with the standard library only.

    python3 tests/fuzz/make_seeds.py

The menu sessions are byte scripts for menu_session_fuzzer.cpp and follow its reader: each step
is an operation byte then the bytes its choices take, in the order the fuzzer reads them. If
that reader changes, change the encoder below with it (a seed that drifts still runs, it just
exercises less).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(folder, name, data):
    path = os.path.join(CORPUS, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


# ---- Menu sessions ------------------------------------------------------------------------------

# Operation numbers of Session::Step, HostLabelStep and HostWindowStep.
NEW_MENU, ADD_ITEM, ADD_PARENT, ADD_SEPARATOR, RENAME, ENABLE, ENABLE_ALL = 0, 1, 3, 4, 5, 6, 7
COLOUR, BACKGROUND, SHOW_FROM_LABEL, SHOW_AT_POINT, MOVE, CLICK, SWEEP = 8, 9, 10, 11, 12, 15, 16
ADVANCE, KEY, LEAVE, HOST_LABEL, HOST_WINDOW, SCREEN, GRAB = 17, 18, 19, 20, 21, 22, 23
CLOSED_HANDLER, BAR, ALT_KEY, KEPT_LABEL = 24, 25, 26, 27
# Operations of BarStep, and the titles and Alt characters it offers.
BAR_MAKE, BAR_DESTROY, BAR_ADD, BAR_OPEN, BAR_MOVE_PANEL, BAR_OTHER_WINDOW = range(6)
TITLES = {"&File": 0, "E&dit": 1, "": 2, "&&Tools": 3, "&": 4}
ALT_CHARACTERS = {"f": 0, "d": 1, "t": 2, "F": 3, "D": 4, "m": 5}
# Closed handler actions: 2 throws, 3 shows a menu at a point, 4 destroys the bar, 5 adds
# titles to it, 6 opens one of its titles.
CLOSED_THROW, CLOSED_SHOW, CLOSED_DESTROY_BAR, CLOSED_EXTEND_BAR, CLOSED_OPEN_TITLE = 2, 3, 4, 5, 6
SCREENS, WHEEL, FIT, CLEAR, DELETE, KEEP_RECORD = 28, 29, 30, 31, 32, 33
# Indices into the fuzzer's tables.
ITEMS = {"Open": 0, " Open ": 1, "Save": 2, "Sa ve": 3, "": 4}
TIMES = {0: 0, 1: 1, 50: 2, 300: 4, 2000: 6, 2500: 8, 5000: 9, -1: 10, "max": 11}
KEYS = {"Escape": 0, "Enter": 1, "Space": 2, "Up": 3, "Down": 4, "Left": 5, "Right": 6,
        "Home": 7, "End": 8, "Character": 12}
# Callback actions: 1 records, 2 throws, 3 shows another menu at a point, 4 destroys a host
# label, 5 adds a row, 6 renames the clicked row, 7 advances the clock, 8 destroys a host window,
# 9 presses Escape, 10 shows a menu from a host label.
RECORD, THROW, SHOW_POINT, DESTROY_LABEL, ADD_ROW, RENAME_ROW = 1, 2, 3, 4, 5, 6


class Session:
    def __init__(self):
        self.data = bytearray()

    def b(self, *values):
        self.data.extend(v & 0xFF for v in values)
        return self

    def menu(self, slot, variant=2):  # variant 0: with white space, 1: unknown, 2..7: plain
        return self.b(slot, variant)

    def item_name(self, name):
        return self.b(1, ITEMS[name])

    def new_menu(self, slot):
        return self.b(NEW_MENU).menu(slot).b(1)

    def add_item(self, slot, name, callback=RECORD, argument=0, init=1, sel=2, shortcut=1):
        self.b(ADD_ITEM).menu(slot).b(init, sel).item_name(name).b(shortcut, callback)
        return self.b(argument) if callback else self

    def add_parent(self, slot, submenu_slot):
        return self.b(ADD_PARENT).menu(slot).b(1, 2).menu(submenu_slot)

    def separator(self, slot):
        return self.b(ADD_SEPARATOR).menu(slot)

    def label(self, label_slot, menu_slot, x, y=5):
        return self.b(HOST_LABEL, label_slot, 0).menu(menu_slot).b(x, y)

    def show_from_label(self, label_slot, menu_slot):
        return self.b(SHOW_FROM_LABEL, label_slot).menu(menu_slot)

    # A point in the front window, as fractions of its size (a little beyond it at 0 and 1).
    def in_front(self, fx, fy):
        return self.b(0, 0, round(fx * 255), round(fy * 255))

    def move(self, fx, fy):
        return self.b(MOVE).in_front(fx, fy)

    def click(self, fx, fy):
        return self.b(CLICK).in_front(fx, fy)

    def advance(self, ms):
        return self.b(ADVANCE, TIMES[ms])

    def key(self, name):
        return self.b(KEY, KEYS[name], 0, 1, 1)

    def alt(self, character):
        return self.b(ALT_KEY, ALT_CHARACTERS[character])

    def closed_handler(self, action, argument=0):  # action 0: none, and no argument
        return self.b(CLOSED_HANDLER, action, argument) if action else self.b(CLOSED_HANDLER, 0)

    def bar(self, in_panel=False):
        return self.b(BAR, BAR_MAKE, 1 if in_panel else 0)

    def title(self, title, menu_slot):
        return self.b(BAR, BAR_ADD, TITLES[title]).menu(menu_slot)

    def open_title(self, index):
        return self.b(BAR, BAR_OPEN, index + 1)


def at(local_y, height):
    """The fraction of a window `height` pixels high at which the fuzzer's `in_front` reads the
    window's local `local_y` (it reaches 3 pixels beyond either edge)."""
    return (3 + local_y) / (height + 6)


def menu_sessions():
    # A File menu with a submenu, walked with the pointer: rows, the submenu, a click in it.
    # File is Open, Save, a separator and the submenu row (70 pixels high); the submenu is two
    # rows (44 pixels high).
    s = Session()
    s.new_menu(0).new_menu(1)
    s.add_item(0, "Open").add_item(0, "Save", THROW).separator(0).add_parent(0, 1)
    s.add_item(1, "Open", RENAME_ROW).add_item(1, "Sa ve", ADD_ROW)
    s.label(0, 0, 10).show_from_label(0, 0)
    s.move(0.4, at(11, 70)).move(0.4, at(33, 70)).move(0.4, at(59, 70))
    s.move(0.4, at(33, 44)).click(0.4, at(33, 44))
    s.advance(2000).advance(5000)
    yield "submenu_walk", s.data

    # The keyboard in a menu shown at a point, then the clock runs out on another.
    s = Session()
    s.new_menu(0).add_item(0, "Open").add_item(0, "Save").add_parent(0, 0).new_menu(2)
    s.add_item(2, "Open", SHOW_POINT, 40)
    s.b(SHOW_AT_POINT, 12, 100, 100).menu(0)
    s.key("Down").key("Down").key("Right").key("Up").key("Enter")
    s.b(SHOW_AT_POINT, 12, 60, 60).menu(2).key("Down").key("Enter").advance(2500)
    yield "keyboard", s.data

    # Menus that list themselves or each other, entered from their rows.
    s = Session()
    s.new_menu(0).new_menu(1).add_parent(0, 0).add_parent(0, 1).add_parent(1, 0)
    s.add_item(1, "Open", DESTROY_LABEL, 0)
    s.label(0, 0, 30).show_from_label(0, 0)
    s.move(0.4, at(11, 44)).move(0.4, at(33, 44)).move(0.4, at(11, 44))
    s.click(0.4, at(33, 44)).advance(2000)
    yield "self_and_cycle", s.data

    # Far coordinates: a menu at the ends of the range and a screen far from the origin.
    s = Session()
    s.new_menu(3).add_item(3, "Open").add_item(3, " Open ")
    s.b(SHOW_AT_POINT, 15, 0).menu(3)
    s.click(0.3, 0.25).b(SCREEN, 3).b(GRAB)
    s.b(SHOW_AT_POINT, 15, 1).menu(3).b(SCREEN, 2).b(GRAB).b(SWEEP, 0, 15, 0)
    s.b(HOST_LABEL, 1, 0).menu(3).b(0, 0).b(HOST_LABEL, 1, 2, 15, 0).show_from_label(1, 3)
    yield "far_coordinates", s.data

    # Refusals and host-owned windows: names with white space, bad indices, unknown menus,
    # windows the host builds, shows and destroys while the pointer is on them.
    s = Session()
    s.b(NEW_MENU).menu(1, 0).b(1).new_menu(1)
    s.b(ADD_ITEM).menu(1).b(4, 1).item_name("Open").b(0, 0)
    s.add_item(1, "Open", 8, 0).add_item(1, "", 10, 1)
    s.b(SHOW_AT_POINT, 12, 10, 10).menu(1, 1)
    s.label(2, 1, 90).b(HOST_WINDOW, 0, 0, 2, 1).b(HOST_WINDOW, 0, 1)
    s.move(0.3, 0.3).click(0.3, 0.3).b(HOST_WINDOW, 0, 2).advance(-1).advance("max")
    s.b(RENAME).menu(1).item_name("Open").item_name("Save")
    s.b(ENABLE_ALL).menu(1).b(1).b(COLOUR).menu(1).item_name("Save").b(128)
    s.b(BACKGROUND).menu(1).b(1, 3, 1, 4)
    yield "refusals_and_host_windows", s.data

    # A menu bar whose closed handler destroys it while a title opens its menu, then one in a
    # panel moved to another window whose handler adds titles while the keys walk the bar.
    s = Session()
    s.new_menu(0).add_item(0, "Open").new_menu(1).add_item(1, "Save").new_menu(2)
    s.bar().title("&File", 0).title("E&dit", 1)
    s.open_title(0).closed_handler(CLOSED_DESTROY_BAR).alt("d")
    s.closed_handler(0).bar(in_panel=True).title("&File", 0).title("E&dit", 1).title("&", 2)
    s.b(BAR, BAR_MOVE_PANEL, 1).b(BAR, BAR_OTHER_WINDOW, 0)
    s.closed_handler(CLOSED_EXTEND_BAR, 2).alt("f").key("Right").key("Right").key("Left")
    s.closed_handler(CLOSED_OPEN_TITLE, 1).open_title(1).key("Escape")
    yield "bar_rebuilt", s.data

    # Labels kept past their input with their menu windows; the last ones go only at exit.
    s = Session()
    s.new_menu(0).add_item(0, "Open").label(0, 0, 10).show_from_label(0, 0)
    s.b(KEPT_LABEL, 0, 0).label(1, 0, 80).show_from_label(1, 0).b(KEPT_LABEL, 1, 0)
    s.b(KEPT_LABEL, 0, 1, 0).advance(2000)
    yield "kept_labels", s.data

    # Menus that change and fit: a record kept from an open menu while its menu is cleared and
    # deleted, two screens, fitting on, a tall menu scrolled by the wheel.
    s = Session()
    s.new_menu(0).new_menu(1).add_parent(0, 1)
    for _ in range(12):
        s.add_item(1, "Open")
    s.b(SCREENS, 2).b(FIT, 0)
    s.label(0, 0, 10).show_from_label(0, 0).move(0.4, at(11, 22))
    s.b(WHEEL, 0, 0, 128, 128, 1).b(WHEEL, 0, 0, 128, 128, 4).b(KEEP_RECORD)
    s.b(CLEAR).menu(1).b(KEEP_RECORD).show_from_label(0, 0).b(DELETE).menu(0)
    s.b(DELETE).menu(0, 1).b(CLEAR).menu(2, 1).b(SCREENS, 0).b(FIT, 1)
    yield "changing_and_fitting", s.data


# ---- PNG images ---------------------------------------------------------------------------------


def png(width, height, depth, colour_type, rows, interlace=0, extra=b""):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_images():
    yield "rgba_2x2.png", png(2, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 128])] * 2)
    palette = b"\0\0\0\xff\x80\0\x20\x40\xff"
    yield "palette_trns_3x2.png", png(
        3, 2, 8, 3, [b"\0\1\2", b"\2\1\0"],
        extra=struct.pack(">I", 9) + b"PLTE" + palette +
        struct.pack(">I", zlib.crc32(b"PLTE" + palette) & 0xFFFFFFFF) +
        struct.pack(">I", 2) + b"tRNS\x00\x80" +
        struct.pack(">I", zlib.crc32(b"tRNS\x00\x80") & 0xFFFFFFFF))
    yield "grey1_9x3.png", png(9, 3, 1, 0, [b"\xaa\x80", b"\x55\x00", b"\xff\x80"])
    # Adam7 interlacing of a 3 x 3 image of 16-bit grey with alpha: the scan lines of passes 1,
    # 4, 5, 6 (two) and 7; passes 2 and 3 hold no pixel of so small an image.
    pixel = b"\x40\x00\xff\xff"
    yield "grey_alpha16_interlaced_3x3.png", png(
        3, 3, 16, 4, [pixel, pixel, pixel * 2, pixel, pixel, pixel * 3], interlace=1)


# ---- A tiny TrueType font -----------------------------------------------------------------------


def tiny_font():
    """A TrueType font with three glyphs: .notdef (a box), space, and 'A' (a triangle), 1000
    units per em. Enough tables for FreeType to load it, size it and render every glyph."""
    units = 1000

    def glyph(contours):
        if not contours:
            return b""
        points = [p for c in contours for p in c]
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
        end = -1
        for c in contours:
            end += len(c)
            out += struct.pack(">H", end)
        out += struct.pack(">H", 0)  # no instructions
        out += bytes([1] * len(points))  # every point on the curve, 16-bit deltas
        last = 0
        for x, _ in points:
            out += struct.pack(">h", x - last)
            last = x
        last = 0
        for _, y in points:
            out += struct.pack(">h", y - last)
            last = y
        return out + b"\0" * (len(out) % 2)

    glyphs = [glyph([[(50, 0), (50, 700), (450, 700), (450, 0)]]), glyph([]),
              glyph([[(20, 0), (300, 700), (580, 0)]])]
    advances = [500, 250, 600]
    loca = [0]
    for g in glyphs:
        loca.append(loca[-1] + len(g))

    tables = {}
    tables[b"head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0,
                                  units, 0, 0, 0, 0, 600, 700, 0, 8, 2, 1, 0)
    tables[b"hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 100, 600, 0, 0,
                                  580, 1, 0, 0, 0, 0, 0, 0, 0, len(glyphs))
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 4, 1, 0, 0, 2, 0,
                                  0, 0, 0, 0, 0, 0, 0)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", a, 0) for a in advances)
    tables[b"loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables[b"glyf"] = b"".join(glyphs)
    # cmap: one format 4 subtable (Windows, Unicode BMP) mapping ' ' to 1 and 'A' to 2.
    segments = [(0x20, 0x20, 1 - 0x20), (0x41, 0x41, 2 - 0x41), (0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    subtable = struct.pack(">HHHHHHH", 4, 16 + 8 * count, 0, 2 * count, 4, 1, 2)
    subtable += b"".join(struct.pack(">H", e) for _, e, _ in segments) + b"\0\0"
    subtable += b"".join(struct.pack(">H", s) for s, _, _ in segments)
    subtable += b"".join(struct.pack(">h", d) for _, _, d in segments)
    subtable += b"\0\0" * count
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
    family = "Kelmo Seed".encode("utf-16-be")
    records = [(1, family), (2, "Regular".encode("utf-16-be")), (4, family)]
    strings = b""
    name = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    for name_id, text in records:
        name += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(text), len(strings))
        strings += text
    tables[b"name"] = name + strings
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tags = sorted(tables)
    offset = 12 + 16 * len(tags)
    directory = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, 16 * len(tags) - 128)
    body = b""
    for tag in tags:
        data = tables[tag]
        words = data + b"\0" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(words) // 4), words)) & 0xFFFFFFFF
        directory += struct.pack(">4sIII", tag, checksum, offset + len(body), len(data))
        body += words
    return directory + body


def main():
    for name, data in menu_sessions():
        write("menus", name, data)
    for name, data in png_images():
        write("png", name, data)
    write("font", "tiny.ttf", tiny_font())


if __name__ == "__main__":
    main()
