#!/usr/bin/env python3
"""Stand-in resources for Grimtide.

  standins.py text [--tables PROGRAM] [RESOURCES_DIR]
        writes the committed text stand-ins (size list, tile maps, tileset, particle plists, bitmap fonts) into
        resources/ (default: ../resources); `cmake --build --preset dev --target standins-text` runs it
  standins.py binary OUTPUT_DIR
        writes the build-time binary stand-ins (tileset and glyph-sheet PNGs, particle dots, WAV tones for every
        sound and music name)

Everything is derived from fixed tables and fixed seeds, so two runs write identical bytes. The game's level tables
(which sections each level plays, each level's mission) and the boss each world fights come from the game itself:
the resource validator prints them (PROGRAM --print-tables; default build/dev/tools/validate_resources), so the
maps always match what the game loads. It prints the game's zombie kinds too, and the generator stops when its own
names for them below say otherwise.
"""

import math
import os
import random
import re
import struct
import subprocess
import sys
import zlib

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT_DIR = os.path.dirname(TOOLS_DIR)

TILE = 32
DESIGN_HEIGHT = 480
WIDEST_WINDOW = 1070   # 20:9 at the 480-point design height
NARROWEST_WINDOW = 640  # 4:3
HERO_START_X = 150
MISSION_KILL, MISSION_SURVIVE, MISSION_ARRIVE, MISSION_CHESTS, MISSION_WANTED, MISSION_BOSS = 1, 2, 3, 4, 5, 6


class Zombie:
    """The zombie kinds by the number a map writes (a zombie's "id" / 10), under the game's names (EnemyType)."""
    Basic = 1
    KnifeThrower = 2
    OneLegged = 3
    Crawler = 4
    EggBomber = 5
    BladeArm = 6
    FireSpitter = 7
    Gunner = 8
    Runner = 9
    KamikazePlane = 10


def zombie_kinds():
    return {number: name for name, number in vars(Zombie).items() if not name.startswith("_")}

# ---------------------------------------------------------------------------------------------------------------
# Level tables


DEFAULT_TABLES_PROGRAM = os.path.join(ROOT_DIR, "build", "dev", "tools", "validate_resources")


class LevelTables:
    """The game's level tables as the validator prints them: per level its world, mission and section map ids;
    per world the id of the boss it fights. The zombie kinds it prints must be the generator's."""

    def __init__(self, program):
        if not os.path.exists(program):
            raise SystemExit("standins: %s is not built; build it first (cmake --build --preset dev --target "
                             "validate_resources), or run cmake --build --preset dev --target standins-text"
                             % program)
        text = subprocess.run([program, "--print-tables"], check=True, capture_output=True, text=True).stdout
        self.map_ids = {}
        self.missions = {}
        self.worlds = {}
        self.boss_by_world = {}
        zombies = {}
        flyers = []
        for line in text.splitlines():
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "level" and len(fields) == 8:
                level, world, mission = int(fields[1]), int(fields[2]), int(fields[3])
                self.worlds[level] = world
                self.missions[level] = mission
                self.map_ids[level] = [int(v) for v in fields[4:]]
            elif fields[0] == "boss" and len(fields) == 3:
                self.boss_by_world[int(fields[1])] = int(fields[2])
            elif fields[0] == "type" and len(fields) == 5:
                if fields[3] == "zombie":
                    zombies[int(fields[1])] = fields[2]
                if fields[4] == "flies":
                    flyers.append(int(fields[1]))
            else:
                raise SystemExit("standins: %s --print-tables: unexpected line %r" % (program, line))
        if sorted(self.map_ids) != list(range(1, 41)) or sorted(self.boss_by_world) != list(range(1, 9)):
            raise SystemExit("standins: %s --print-tables gave %d levels and %d worlds, want 40 and 8"
                             % (program, len(self.map_ids), len(self.boss_by_world)))
        if zombies != zombie_kinds() or sorted(flyers) != sorted(FLYING_TYPES):
            raise SystemExit("standins: %s --print-tables gave the zombie kinds %r (flyers %r), the generator knows %r "
                             "(flyers %r); name every kind in the class Zombie and its flyers in FLYING_TYPES"
                             % (program, zombies, flyers, zombie_kinds(), list(FLYING_TYPES)))


class SectionUse:
    """Everything the levels that play one section id ask of it."""

    def __init__(self, map_id):
        self.map_id = map_id
        self.worlds = set()
        self.chest = False
        self.wanted = False
        self.survive = False
        self.end_stop = False   # last section of a kill or boss level
        self.boss_id = 0        # last section of a boss level


def section_uses(tables):
    uses = {}
    for level in range(1, 41):
        world = tables.worlds[level]
        mission = tables.missions[level]
        ids = [i for i in tables.map_ids[level] if i]
        for index, map_id in enumerate(ids):
            use = uses.setdefault(map_id, SectionUse(map_id))
            use.worlds.add(world)
            last = index == len(ids) - 1
            if mission == MISSION_CHESTS:
                use.chest = True
            elif mission == MISSION_WANTED:
                use.wanted = True
            elif mission == MISSION_SURVIVE:
                use.survive = True
            if last and mission in (MISSION_KILL, MISSION_BOSS):
                use.end_stop = True
            if last and mission == MISSION_BOSS:
                use.boss_id = tables.boss_by_world[world]
    return uses


def groups_read(map_id, world):
    if map_id >= 1001 or world <= 3:
        return "monster3"
    return "monster4" if world <= 6 else "monster5"


def zombie_types_for(world):
    early = [Zombie.Basic, Zombie.KnifeThrower, Zombie.OneLegged]
    if world <= 2:
        return early
    middle = early + [Zombie.Crawler, Zombie.BladeArm]
    if world <= 5:
        return middle
    return middle + [Zombie.FireSpitter, Zombie.Gunner, Zombie.Runner, Zombie.KamikazePlane]


# ---------------------------------------------------------------------------------------------------------------
# TMX writing


class MapObject:
    def __init__(self, x, y, props, width=None, height=None):
        self.x = x
        self.y = y  # lower-left origin, as the game reads it
        self.props = props
        self.width = width
        self.height = height


class Road:
    def __init__(self, x, width, top, kind=0, bottom=0):
        self.x = x
        self.width = width
        self.top = top
        self.kind = kind
        self.bottom = bottom

    def surface(self, x):
        if self.kind == 0:
            return self.top
        h = self.top - self.bottom
        if self.kind == 2:
            return int(self.bottom + h * (x - self.x) / self.width)
        return int(self.bottom + h * (self.x + self.width - x) / self.width)


GROUP_ORDER = ["collisionShape", "obstacles", "monster1", "monster3", "monster4", "monster5", "treasure", "wanted"]


def tmx_text(columns, rows, layer, groups, properties=None, comment=None):
    """One orthogonal map with the stand-in tileset, a CSV tile layer and the given object groups.

    Objects carry their position in x/y attributes (y measured from the top, as the editor stores it) and every
    other value as an integer property; no object gets an id attribute."""
    height_pts = rows * TILE
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    if comment:
        out.append("<!-- %s -->" % comment)
    out.append('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0">' % (columns, rows, TILE, TILE))
    if properties:
        out.append(" <properties>")
        for k, v in properties:
            out.append('  <property name="%s" type="int" value="%d"/>' % (k, v))
        out.append(" </properties>")
    out.append(' <tileset firstgid="1" source="standin_tiles.tsx"/>')
    out.append(' <layer name="ground" width="%d" height="%d">' % (columns, rows))
    out.append('  <data encoding="csv">')
    lines = []
    for r in range(rows):
        row = layer[r * columns:(r + 1) * columns]
        lines.append(",".join(str(v) for v in row) + ("," if r < rows - 1 else ""))
    out.extend(lines)
    out.append("</data>")
    out.append(" </layer>")
    for name, objects in groups:
        if objects is None:
            continue
        out.append(' <objectgroup name="%s">' % name)
        for o in objects:
            attrs = 'x="%d" y="%d"' % (o.x, height_pts - o.y - (o.height or 0))
            if o.width is not None:
                attrs += ' width="%d" height="%d"' % (o.width, o.height)
            out.append("  <object %s>" % attrs)
            out.append("   <properties>")
            for k, v in o.props:
                out.append('    <property name="%s" type="int" value="%d"/>' % (k, v))
            out.append("   </properties>")
            if o.width is None:
                out.append("   <point/>")
            out.append("  </object>")
        out.append(" </objectgroup>")
    out.append("</map>")
    return "\n".join(out) + "\n"


# Tile ids of the stand-in tileset (firstgid 1): a 4 x 2 sheet.
T_GRASS, T_DIRT, T_SLOPE_UP, T_SLOPE_DOWN, T_SKY_A, T_SKY_B, T_WALL, T_PLANK = range(1, 9)


def ground_layer(columns, rows, roads):
    """A look-only layer: dirt under every road top, grass on it."""
    height_pts = rows * TILE
    layer = [0] * (columns * rows)
    for c in range(columns):
        x = c * TILE + TILE // 2
        top = None
        kind = 0
        for road in roads:
            if road.x <= x < road.x + road.width:
                s = road.surface(x)
                if top is None or s > top:
                    top, kind = s, road.kind
        if top is None:
            continue
        top_row = rows - int(math.ceil(top / TILE))
        for r in range(max(top_row, 0), rows):
            layer[r * columns + c] = T_DIRT
        if 0 <= top_row < rows:
            layer[top_row * columns + c] = T_SLOPE_UP if kind == 2 else T_SLOPE_DOWN if kind == 1 else T_GRASS
    del height_pts
    return layer


def road_objects(roads):
    objs = []
    for r in roads:
        objs.append(MapObject(r.x, r.bottom, [("type", r.kind)], r.width, r.top - r.bottom))
    return objs


def top_at(roads, x):
    best = None
    for r in roads:
        if r.x <= x <= r.x + r.width:
            s = r.surface(x)
            if best is None or s > best:
                best = s
    return best


# ---------------------------------------------------------------------------------------------------------------
# Section layout


class Terrain:
    """Builds a left-to-right run of roads: flat stretches joined at equal tops, slopes, jumpable steps and pits."""

    def __init__(self, start_top):
        self.roads = []
        self.x = 0
        self.top = start_top
        self.flat_spans = []  # (x0, x1, top) of flat ground the hero walks on, for placing objects

    def flat(self, length):
        self.roads.append(Road(self.x, length, self.top))
        self.flat_spans.append((self.x, self.x + length, self.top))
        self.x += length

    def slope(self, length, rise):
        low, high = (self.top, self.top + rise) if rise > 0 else (self.top + rise, self.top)
        kind = 2 if rise > 0 else 1
        # The flat road below the slope runs on under it, so the low end is never a hole.
        if rise < 0:
            self.roads.append(Road(self.x, length, low))
        self.roads.append(Road(self.x, length, high, kind, low))
        self.x += length
        self.top += rise

    def step(self, rise):
        self.top += rise

    def pit(self, length):
        self.x += length


def build_terrain(rng, width, world, allow_pits, tutorial=False):
    base = rng.choice([96, 128, 160]) if not tutorial else 128
    t = Terrain(base)
    t.flat(rng.randrange(576, 769, 32))
    hilly = min(world, 8)
    while t.x < width - 900:
        choice = rng.random()
        if choice < 0.35:
            t.flat(rng.randrange(256, 641, 32))
        elif choice < 0.35 + 0.08 * hilly and t.top + 96 < 360:
            t.slope(rng.randrange(192, 321, 32), rng.choice([48, 64, 96]))
            t.flat(rng.randrange(192, 385, 32))
        elif choice < 0.45 + 0.08 * hilly and t.top - 64 >= 64:
            t.slope(rng.randrange(192, 321, 32), -rng.choice([48, 64]))
            t.flat(rng.randrange(192, 385, 32))
        elif choice < 0.8 and t.top + 80 < 360:
            # A ledge the hero jumps onto (a single jump rises about 125) and then steps down from.
            t.step(rng.choice([48, 64, 80]))
            t.flat(rng.randrange(160, 321, 32))
            t.step(-rng.choice([32, 48, 64]) if t.top > 120 else 0)
            t.flat(rng.randrange(192, 321, 32))
        elif allow_pits and rng.random() < 0.5:
            t.pit(rng.choice([96, 128]))
            t.flat(rng.randrange(256, 449, 32))
            allow_pits = False  # at most one pit per section
        else:
            t.flat(rng.randrange(256, 513, 32))
    # The last screen is one flat road to the right end, so the end stop and the GO sign have ground under them.
    remaining = width - t.x
    if t.roads and t.roads[-1].kind == 0 and t.roads[-1].top == t.top:
        last = t.roads[-1]
        last.width += remaining
        t.flat_spans[-1] = (t.flat_spans[-1][0], width, t.top)
    else:
        t.flat(remaining)
    return t


def spots(spans, count, rng, x_min, x_max, margin=48):
    """count x positions on flat ground between x_min and x_max, spread out."""
    usable = [(max(a + margin, x_min), min(b - margin, x_max), top) for a, b, top in spans]
    usable = [(a, b, top) for a, b, top in usable if b > a]
    if not usable:
        return []
    total = sum(b - a for a, b, _ in usable)
    result = []
    for k in range(count):
        pos = (k + 0.5) / count * total + rng.uniform(-0.2, 0.2) * total / count
        pos = min(max(pos, 0), total - 1)
        for a, b, top in usable:
            if pos < b - a:
                result.append((int(a + pos) // 4 * 4, top))
                break
            pos -= b - a
    return result


def one_spot(spans, rng, x_min, x_max):
    found = spots(spans, 1, rng, x_min, x_max) or spots(spans, 1, rng, 400, x_max)
    return found[0]


# The flying kinds, the egg bomber and the plane, keep their height: they never fall. Boss 5 launches its planes
# 200 above the ground it stands on, and an egg leaves its bomber at the top of a 200-point arc (it would rise 200 in
# its 0.6 s), so from 200 up its fall ends at the road below as its arc does.
FLYING_TYPES = (Zombie.EggBomber, Zombie.KamikazePlane)
FLIGHT_HEIGHT = 200


def zombie_y(type_, top):
    """A zombie's map point over a road top: half a tile above where it stands, flyers at their flight height."""
    return top + 16 + (FLIGHT_HEIGHT if type_ in FLYING_TYPES else 0)


def zombie_props(type_, variant, warn, follow):
    return [("id", type_ * 10 + variant % 10), ("warnRep", warn), ("autoFollow", follow)]


def build_section(map_id, use, rng):
    worlds = sorted(use.worlds)
    first_world = worlds[0]
    is_boss_section = use.boss_id != 0
    width_tiles = rng.randrange(84, 131) if not (is_boss_section or use.survive) else 75
    width = width_tiles * TILE
    rows = 20
    if is_boss_section:
        # The boss's floor is one road across the whole map: the arena reads only the first road.
        t = Terrain(128)
        t.flat(width)
    else:
        t = build_terrain(rng, width, max(worlds), allow_pits=first_world >= 5 and not use.survive)
    roads = t.roads
    spans = t.flat_spans
    obstacles = []
    end_top = top_at(roads, width - 1)

    # Breakable boxes stand on flat ground; tall boxes sit a tile lower in the file because the game draws
    # them one tile below their object.
    for x, top in spots(spans, 3 + rng.randrange(3), rng, 400, width - 700):
        obstacles.append(MapObject(x, top, [("id", rng.choice([2, 3]))]))
    if not is_boss_section and first_world >= 2:
        for x, top in spots(spans, 1 + (first_world >= 5), rng, 900, width - 900, margin=96):
            obstacles.append(MapObject(x, top + TILE, [("id", 4)]))
    # Moving platforms hang high enough for the tallest zombie to pass under them.
    # They sink from their start and come back, over one flat stretch, never lower than the tallest zombie.
    if not is_boss_section:
        for x, top in spots(spans, 1 + (first_world >= 4), rng, 700, width - 900, margin=200):
            long_ = rng.random() < 0.5
            pid = (41 if long_ else 10) + rng.randrange(3)
            move = rng.randrange(64, 129, 32)
            obstacles.append(MapObject(x - (128 if long_ else 64), top + 150 + move,
                                       [("id", pid), ("dir", 1), ("move", move),
                                        ("speed", rng.choice([1, 2]))]))
    if not is_boss_section and not use.survive and rng.random() < 0.5:
        gun_spots = spots(spans, 1, rng, 600, width - 1200)
        if gun_spots:
            x, top = gun_spots[0]
            obstacles.append(MapObject(x, top, [("id", 30), ("gun", rng.randrange(1, 17))]))
    if map_id < 1000:
        # The hero's feet at the right end must lie between GO y - 16 - 250 and GO y - 16.
        obstacles.append(MapObject(width - 40, end_top + 116, [("id", 34)]))
    if use.end_stop:
        obstacles.append(MapObject(width - 100, end_top, [("stop", 100)]))

    # Zombies placed at load, one group per kind of world that reads this section.
    zombie_groups = {"monster3": [], "monster4": [], "monster5": []}
    readers = {}
    for w in worlds:
        readers.setdefault(groups_read(map_id, w), []).append(w)
    zombie_end = width - 400 if not is_boss_section else 1000
    for group, group_worlds in sorted(readers.items()):
        types = zombie_types_for(min(group_worlds))
        count = 6 + 2 * min(group_worlds) // 2 if not use.survive else 4
        for k, (x, top) in enumerate(spots(spans, count, rng, 500, zombie_end)):
            props = zombie_props(rng.choice(types), k, rng.randrange(250, 601, 50), 1 if rng.random() < 0.15 else 0)
            zombie_groups[group].append(MapObject(x, zombie_y(props[0][1] // 10, top), props))
    if is_boss_section:
        boss_x = width - 100 - 320
        zombie_groups["monster3"].append(MapObject(boss_x, end_top + 16, [("id", use.boss_id)]))

    # Zombies that wake when the hero comes near, in small wake groups.
    hidden = []
    # The egg bomber only ever flies in later.
    hidden_types = zombie_types_for(first_world) + ([Zombie.EggBomber] if first_world >= 6 else [])
    if use.survive:
        # The spawner calls the whole table in by turns, wherever its zombies are: no group needs a walker.
        for k, (x, top) in enumerate(spots(spans, 16, rng, 220, 1000, margin=24)):
            type_ = rng.choice(hidden_types)
            hidden.append(MapObject(x, zombie_y(type_, top), [("id", type_ * 10 + k % 10),
                                                              ("appear", rng.choice([1, 3])), ("end", 1 + k // 2),
                                                              ("warnRep", rng.randrange(400, 801, 100))]))
    else:
        group_count = 3 + first_world // 3
        for g, (x, top) in enumerate(spots(spans, group_count, rng, 900, zombie_end, margin=96)):
            group = []
            for k in range(2 + rng.randrange(2)):
                group.append((x + 40 * k, rng.choice(hidden_types), [("appear", rng.choice([1, 3])), ("end", g + 1),
                                                                     ("warnRep", rng.randrange(300, 601, 100))]))
            # The hero wakes a group by walking up to one of its points; a flyer's is out of his reach.
            if all(type_ in FLYING_TYPES for _, type_, _ in group):
                group[0] = (group[0][0], hidden_types[0], group[0][2])
            for k, (zx, type_, props) in enumerate(group):
                hidden.append(MapObject(zx, zombie_y(type_, top), [("id", type_ * 10 + k)] + props))

    treasure = []
    if use.chest:
        x, top = one_spot(spans, rng, width // 2, width - 600)
        treasure.append(MapObject(x, top, [("id", 29)]))
    wanted = []
    if use.wanted:
        x, top = one_spot(spans, rng, width // 3, width - 600)
        wanted.append(MapObject(x, top + 16, [("warnRep", 500)]))

    layer = ground_layer(width_tiles, rows, roads)
    groups = [("collisionShape", road_objects(roads)), ("obstacles", obstacles), ("monster1", hidden),
              ("monster3", zombie_groups["monster3"]), ("monster4", zombie_groups["monster4"]),
              ("monster5", zombie_groups["monster5"]), ("treasure", treasure), ("wanted", wanted)]
    what = []
    if use.worlds:
        what.append("worlds " + ",".join(str(w) for w in worlds))
    if use.boss_id:
        what.append("boss %d" % use.boss_id)
    if use.chest:
        what.append("chest")
    if use.wanted:
        what.append("wanted")
    if use.survive:
        what.append("survive spawn table")
    if use.end_stop:
        what.append("end stop")
    comment = "Stand-in section %d (%s). Generated by tools/standins.py; edit freely." % (map_id, ", ".join(what))
    return tmx_text(width_tiles, rows, layer, groups, comment=comment), width


def build_arena_only(world, boss_id, rng):
    """Arenas 2006 and 6006: the boss fight's floor, screen stop and boss, nothing else."""
    use = SectionUse(world * 1000 + 6)
    use.worlds.add(world)
    use.boss_id = boss_id
    use.end_stop = True
    width_tiles, rows = 75, 20
    width = width_tiles * TILE
    roads = [Road(0, width, 128)]
    groups = [("collisionShape", road_objects(roads)),
              ("obstacles", [MapObject(width - 100, 128, [("stop", 100)])]),
              ("monster1", []), ("monster3", [MapObject(width - 420, 128 + 16, [("id", use.boss_id)])]),
              ("monster4", []), ("monster5", []), ("treasure", []), ("wanted", [])]
    comment = "Stand-in boss arena of world %d (boss %d). Generated by tools/standins.py; edit freely." % (
        world, use.boss_id)
    return tmx_text(width_tiles, rows, ground_layer(width_tiles, rows, roads), groups, comment=comment)


def build_background(world, number, width_tiles):
    rows = 20
    rng = random.Random(7000 + world * 10 + number)
    layer = [0] * (width_tiles * rows)
    # Skyline blocks of varying height: a plain parallax strip that shows movement.
    c = 0
    while c < width_tiles:
        w = rng.randrange(2, 6)
        h = rng.randrange(4, 12)
        tile = T_SKY_A if (world + number + c) % 2 else T_SKY_B
        for cc in range(c, min(c + w, width_tiles)):
            for r in range(rows - h, rows):
                layer[r * width_tiles + cc] = T_WALL if r == rows - h else tile
        c += w + rng.randrange(0, 3)
    comment = "Stand-in background %d of world %d. Generated by tools/standins.py." % (number, world)
    return tmx_text(width_tiles, rows, layer, [], comment=comment)


def build_tutorial_section(index):
    """The tutorial's three sections. Flat roads only, no pits, drops of at most 90 points."""
    rows = 20
    base = 128
    obstacles = []
    monster3 = []
    hidden = []
    if index == 1:
        # Play order: marker 0, trigger 101 (fire), marker 1 (jump a ledge), marker 2 (double jump onto a high
        # ledge), trigger 102 (knife), marker 3 (HP box), trigger 103 (grenade), trigger 104 (last prompt). A
        # trigger fires when its x scrolls into the view, up to a window's width ahead of the hero, so each
        # trigger sits at least a wide window past the marker before it.
        width = 7200
        roads = [Road(0, 2560, base), Road(2560, 320, base + 80), Road(2880, 400, base),
                 Road(3280, 320, base + 150), Road(3600, 224, base + 80), Road(3824, width - 3824, base)]
        markers = [700, 2400, 3100, 5000]
        triggers = [(1500, 101), (4500, 102), (5700, 103), (6600, 104)]
        for x in markers:
            obstacles.append(MapObject(x, base + 16, [("id", 44)]))
        for x, stop in triggers:
            obstacles.append(MapObject(x, base, [("stop", stop)]))
        for x in (1100, 2100, 4200, 5300):
            obstacles.append(MapObject(x, base, [("id", 2)]))
        for k, x in enumerate((1800, 1950, 2150)):
            monster3.append(MapObject(x, base + 16, [("id", 10 + k)]))
        for k, x in enumerate((4350, 4420, 4480)):
            hidden.append(MapObject(x, base + 16, [("id", 10 + k), ("appear", 1), ("end", 1), ("warnRep", 300)]))
        for k, x in enumerate((5950, 6000, 6050, 6100, 6150)):
            monster3.append(MapObject(x, base + 16, [("id", 10 + k % 3 * 10 + k)]))
    elif index == 2:
        width = 3200
        roads = [Road(0, 1600, base), Road(1600, 320, base + 64), Road(1920, width - 1920, base)]
        # The pick-up's prompt points at it as the section opens, so it lies inside the narrowest window.
        obstacles.append(MapObject(500, base, [("id", 30), ("gun", 10)]))
        for k, x in enumerate((1300, 2200, 2300, 2400, 2600, 2700)):
            monster3.append(MapObject(x, base + 16, [("id", 10 + 10 * (k % 2) + k)]))
        for k, x in enumerate((2900, 2960)):
            hidden.append(MapObject(x, base + 16, [("id", 30 + k), ("appear", 3), ("end", 1), ("warnRep", 300)]))
        obstacles.append(MapObject(1400, base, [("id", 2)]))
    else:
        width = 3200
        roads = [Road(0, 1200, base), Road(1200, 640, base + 48), Road(1840, width - 1840, base)]
        for k, x in enumerate((900, 1500, 1600, 2200, 2300, 2500, 2700)):
            monster3.append(MapObject(x, base + (48 if 1200 <= x < 1840 else 0) + 16,
                                      [("id", 10 + 10 * (k % 3) + k)]))
        obstacles.append(MapObject(2000, base, [("id", 2)]))
        obstacles.append(MapObject(2050, base, [("id", 2)]))
    width_tiles = width // TILE
    groups = [("collisionShape", road_objects(roads)), ("obstacles", obstacles), ("monster1", hidden),
              ("monster3", monster3), ("monster4", []), ("monster5", []), ("treasure", []), ("wanted", [])]
    comment = "Stand-in tutorial section %d. Generated by tools/standins.py; edit freely." % index
    return tmx_text(width_tiles, rows, ground_layer(width_tiles, rows, roads), groups, comment=comment), width


TSX = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The stand-in tileset of every generated map: ground, slopes, skyline and planks. -->
<tileset version="1.10" tiledversion="1.10.2" name="standin_tiles" tilewidth="32" tileheight="32" tilecount="8" columns="4">
 <image source="standin_tiles.png" width="128" height="64"/>
</tileset>
"""

# ---------------------------------------------------------------------------------------------------------------
# Image names and sizes

ANIMATIONS = [  # (prefix, frames, size of every frame)
    ("animation/loading", 7, (96, 96)),
    ("animation/title_light", 11, (400, 300)),
    ("animation/selectbox_rotate", 9, (130, 130)),
    ("animation/spinbox_rotate", 9, (130, 130)),
    ("animation/newlevel_effect", 3, (120, 120)),
    ("animation/arrow_left_eff", 2, (60, 60)),
    ("animation/arrow_left", 4, (60, 60)),
    ("animation/player_jumpover", 5, (100, 30)),
    ("player/player_leg_run", 10, (48, 48)),
    ("animation/knife1_attack_effect", 2, (160, 120)),
    ("animation/knife2_attack_effect", 2, (160, 120)),
    ("animation/knife3_attack_effect", 2, (160, 120)),
    ("animation/knife4_attack_effect", 2, (160, 120)),
    ("animation/knife5_attack_effect", 2, (160, 120)),
    ("animation/rifle4_shoot", 8, (300, 80)),
    ("animation/rifle9_shoot_first", 3, (80, 60)),
    ("player/player_shoot_grenade", 14, (100, 110)),
    ("animation/enemy_died_blood_effect_", 5, (120, 120)),
    ("animation/shootend_effect", 4, (48, 48)),
    ("enemy/enemy3_leg", 6, (50, 50)),
    ("animation/enemy7_shoot_fire", 9, (120, 60)),
    ("animation/enemy10_shoot_fire", 4, (120, 120)),
    ("animation/plane_show_eff", 4, (120, 120)),
    ("animation/call_missile_", 9, (100, 110)),
    ("animation/hp_charge", 9, (120, 140)),
    ("animation/missile_fire_effect", 5, (160, 160)),
    ("animation/myweapon_equip", 6, (160, 100)),
    ("animation/weapon_upgrade_effect", 6, (200, 200)),
    ("animation/coin_light_effect", 4, (100, 100)),
    ("animation/diamond_light_effect", 4, (100, 100)),
    ("animation/newweapon_effect", 5, (120, 100)),
    ("enemy/appear1_effect", 3, (120, 140)),
    ("animation/boss3_leg_effect", 5, (100, 60)),
    ("animation/boss3_top_fire", 4, (80, 100)),
    ("animation/guide_position", 6, (100, 120)),
    ("animation/finger", 2, (80, 90)),
    ("animation/boss4_bomb", 4, (90, 90)),
    ("animation/boss5_show_plane_eff", 3, (120, 120)),
    ("animation/boss5_show_shark_eff", 4, (140, 100)),
    ("animation/boss5_ground_eff", 6, (140, 80)),
    ("animation/boss5_shark", 6, (200, 120)),
]

# Families the code builds with a number, each over the numbers it can use.
FAMILIES = [
    ("weapon/weapon_knife_%d.png", range(1, 6)),
    ("weapon/weapon_pistol_%d.png", range(1, 6)),
    ("weapon/weapon_rifle_%d.png", range(1, 12)),
    ("weapon/weapon_item_%d.png", range(1, 5)),
    ("weapon/weapon_knife_name%d.png", range(1, 6)),
    ("weapon/weapon_pistol_name%d.png", range(1, 6)),
    ("weapon/weapon_rifle_name%d.png", range(1, 12)),
    ("weapon/weapon_item_name%d.png", range(1, 4)),
    ("weapon/weapon_part%d.png", range(1, 5)),
    ("weapon/weapon_part%d_s.png", range(1, 5)),
    ("shoot_effect/bullet_pistol%d.png", range(1, 6)),
    ("shoot_effect/eff_shoot_pistol%d.png", range(1, 6)),
    ("shoot_effect/bullet_rifle%d.png", range(1, 12)),
    ("shoot_effect/eff_shoot_rifle%d.png", range(1, 12)),
    ("shoot_effect/bullet_rifle%d_small.png", (10, 11)),
    ("shoot_effect/bullet_rifle%d_2.png", (7, 10, 11)),
    ("player/player_arm_rifle_%d.png", (1, 2)),
    ("player/player_knife%d_body.png", range(1, 6)),
    ("player/player_knife%d_after.png", range(1, 6)),
    ("common/achieve_itembar%d.png", range(1, 33)),
    ("common/alim_textbar%d.png", range(1, 4)),
    ("common/txt_date%d.png", range(1, 8)),
    ("common/success_type%d.png", range(1, 4)),
    ("common/success_star%d.png", range(1, 4)),
    ("common/start_item%d.png", range(1, 7)),
    ("common/coin%d.png", range(1, 5)),
    ("common/diamond%d.png", range(1, 5)),
    ("boss/boss_hp_bar%d.png", range(1, 5)),
    ("bullet_box/bullet_box%d.png", (1,)),
    ("tile/bridge_short%d.png", range(1, 4)),
    ("tile/bridge_long%d.png", range(1, 4)),
    ("map/map_title%d.png", range(1, 9)),
    ("enemy/enemy_kill%d.png", range(1, 4)),
    ("button/btn_weapon_tab%d.png", range(1, 5)),
    ("button/bts_weapon_tab%d.png", range(1, 5)),
    ("button/btn_act_tab%d.png", range(1, 4)),
    ("button/bts_act_tab%d.png", range(1, 4)),
]

# Every picture the code names by a fixed path.
NAMED_IMAGES = """
background/bg_about.png background/bg_act.png background/bg_blood.png background/bg_first.png
background/bg_gameback1.png background/bg_gameback2.png background/bg_getnewweapon.png background/bg_gift_guide.png
background/bg_help.png background/bg_loading.png background/bg_main.png background/bg_map.png background/bg_msg.png
background/bg_upgradepad_left.png background/bg_upgradepad_right.png background/bg_weapon.png
background/game_title.png background/logo.png background/mask.png background/mask2.png background/scroll_mask1.png
background/txt_url.png background/weapon_mask.png background/white.png
boss/boss1_armdown_left.png boss/boss1_armdown_right.png boss/boss1_armup_left.png boss/boss1_armup_right.png
boss/boss1_bg.png boss/boss1_body.png boss/boss1_foot_left.png boss/boss1_foot_right.png boss/boss1_hand_attack.png
boss/boss1_hand_right.png boss/boss1_head.png boss/boss1_leg_left.png boss/boss1_leg_right.png
boss/boss1_tongue1.png boss/boss1_tongue2.png boss/boss1_tongue_long.png
boss/boss2_armdown_left.png boss/boss2_armdown_right.png boss/boss2_armup_left.png boss/boss2_armup_right.png
boss/boss2_attack_effect.png boss/boss2_attack_effect2.png boss/boss2_body.png boss/boss2_foot_left.png
boss/boss2_foot_right.png boss/boss2_head.png boss/boss2_leg_left.png boss/boss2_leg_right.png boss/boss2_wing.png
boss/boss3_armdown_left.png boss/boss3_armdown_right.png boss/boss3_armup_left.png boss/boss3_armup_right.png
boss/boss3_body.png boss/boss3_bomb.png boss/boss3_head.png boss/boss3_leg.png boss/boss3_skirt.png
boss/boss4_armdown_left.png boss/boss4_armdown_right.png boss/boss4_armup_left.png boss/boss4_armup_right.png
boss/boss4_attack_effect.png boss/boss4_body.png boss/boss4_foot_left.png boss/boss4_foot_right.png
boss/boss4_head.png boss/boss4_leg_left.png boss/boss4_leg_right.png boss/boss4_skirt.png boss/boss4_stick.png
boss/boss5_beard_left.png boss/boss5_beard_right.png boss/boss5_body.png boss/boss5_eye1.png boss/boss5_eye2.png
boss/boss5_eye3.png boss/boss5_eye4.png boss/boss5_eye5.png boss/boss5_ground_effect.png boss/boss5_hair_left.png
boss/boss5_hair_right.png boss/boss5_head.png boss/boss5_head_left.png boss/boss5_head_right.png
boss/boss_hp_bg.png
button/btd_weaponpad.png button/btn_achi_no.png button/btn_add.png button/btn_back.png button/btn_back2.png
button/btn_bullet_max.png button/btn_bulletbuy.png button/btn_buy1.png button/btn_buy2.png button/btn_buy3.png
button/btn_buyitem1.png button/btn_buyitem10.png button/btn_cancel.png button/btn_changeweapon.png
button/btn_continue.png button/btn_credit.png button/btn_dlgclose.png button/btn_equip.png button/btn_exitno.png
button/btn_exitok.png button/btn_game_itembar.png button/btn_get.png button/btn_getsoon.png button/btn_got.png
button/btn_gunbuy.png button/btn_help.png button/btn_jump.png button/btn_left_tab1.png button/btn_left_tab2.png
button/btn_left_tab3.png button/btn_left_tab4.png button/btn_more.png button/btn_music_small.png button/btn_ok.png
button/btn_pause.png button/btn_play.png button/btn_play2.png button/btn_quit.png button/btn_rateus.png
button/btn_release.png button/btn_repair.png button/btn_replay.png button/btn_saveme.png
button/btn_shoot_grenade.png button/btn_shoot_gun.png button/btn_shoot_knife.png button/btn_shop.png
button/btn_sound_small.png button/btn_soundoff.png button/btn_soundon.png button/btn_spin_1.png
button/btn_spin_2.png button/btn_spin_help.png button/btn_upgrade.png button/btn_upgrade1.png
button/btn_upgrade3.png button/btn_upgrade_max.png button/btn_watchvideo.png button/btn_weapon.png
button/btn_weaponpad.png button/bts_add.png button/bts_back.png button/bts_changeweapon.png
button/bts_left_tab1.png button/bts_left_tab2.png button/bts_left_tab3.png button/bts_left_tab4.png
button/bts_music_small.png button/bts_sound_small.png button/bts_weaponpad.png button/bts_weaponpad2.png
button/level_normal_icon1.png button/level_normal_icon2.png button/level_normal_no.png
common/achi_line1.png common/achi_var1.png common/achi_var2.png common/achi_var4.png
common/activity_detail_bg.png common/arrow_down.png common/arrow_green_down.png common/arrow_green_left.png
common/arrow_green_right.png common/arrow_green_up.png common/boss_alarm1.png common/boss_alarm2.png
common/bullet_pad.png common/bulletcount_icon.png common/buyitem_pad.png common/character_body.png
common/character_head.png common/count_pad.png common/eff_4.png common/eff_light.png
common/exit_content.png common/gameitem_countbar.png common/getitem_bar.png common/gift_bulletbox.png
common/gift_icon2.png common/gift_item_pad.png common/gift_title1.png common/girl2.png common/guide_bar1.png
common/guide_bar2.png common/guide_box_tip.png common/guide_circle.png common/guide_girl.png common/guide_man.png
common/guide_movingpad.png common/guide_shootingpad.png common/guide_survive_zombie.png common/guide_target_3.png
common/guide_weapon_leftpad.png common/guide_weaponbuybtn.png common/guide_weaponpad.png
common/gunhome_itempad.png common/hp2_bar.png common/hp2_pad.png common/hp_bar.png common/hp_pad.png
common/icon_add_hp.png common/icon_add_hp1.png common/icon_add_time.png common/icon_add_time1.png
common/icon_arrive_point.png common/icon_box.png common/icon_box_tip.png common/icon_box_tip2.png
common/icon_coin.png common/icon_coin_big.png common/icon_diamond.png common/icon_grenade.png
common/icon_mapnum_circle1.png common/icon_mapnum_circle2.png common/icon_spec_enemy.png
common/icon_spec_enemy1.png common/icon_target_arrive.png common/icon_target_boss.png common/icon_target_box.png
common/icon_target_spec.png common/icon_target_survive.png common/icon_target_zombie.png common/item_bar1.png
common/item_selected.png common/itembar_select.png common/lefttab_bar.png common/lock.png common/moving_pad.png
common/moving_point.png common/myweapon_pad.png common/newlevel_light_effect.png common/plus.png
common/property1_pad.png common/property_pad.png common/rank_bar1.png common/rank_bar2.png
common/readybox_pad.png common/recharge_bullet1.png common/recharge_bullet2.png common/red_mark.png
common/saveme_bar1.png common/solid_line1.png common/spin_help.png common/star.png common/star_effect.png
common/star_no.png common/start_itembar.png common/target_progress.png common/targetbar.png
common/timebonus_item.png common/timeline1.png common/timeline2.png common/title_about.png
common/title_dailybonus.png common/title_exit.png common/title_fail.png common/title_gift_firstweapon.png
common/title_guide_bonus.png common/title_help.png common/title_pause.png common/title_saveme.png
common/title_spin.png common/title_upgrade.png common/title_win.png common/titlebar.png common/titlebar1.png
common/titlebar2.png common/txt_comingsoon.png common/txt_exit1.png common/txt_gamequit.png
common/txt_get_newweapon.png common/txt_gift1.png common/txt_go.png common/txt_gotalready.png common/txt_music.png
common/txt_power.png common/txt_saveme1.png common/txt_saveme2.png common/txt_saveme3.png common/txt_saveme4.png
common/txt_sound.png common/txt_spin1.png common/txt_spin_again.png common/txt_upgrade_left1.png
common/txt_upgrade_left2.png common/txt_upgrade_right1.png common/txt_upgrade_right2.png common/vert_line.png
common/vert_line1.png common/weapon1_pad.png common/weapon_changepad.png common/weapon_pad.png
common/weapon_unlock_text.png common/weapon_vert_line.png common/weapon_vert_line_bg.png
common/weapon_vert_line_point.png common/win_score1.png common/win_score2.png common/win_score3.png
common/winspin_itempad.png common/winspin_itempad1.png
enemy/appear3_effect.png enemy/bomb_egg1.png enemy/bullet_enemy8.png enemy/bullet_explode1.png enemy/enemy10_1.png
enemy/enemy1_armdown_left.png enemy/enemy1_armdown_right.png enemy/enemy1_armup_left.png
enemy/enemy1_armup_right.png enemy/enemy1_body.png enemy/enemy1_foot_left.png enemy/enemy1_foot_right.png
enemy/enemy1_head.png enemy/enemy1_kill_blood.png enemy/enemy1_kill_body.png enemy/enemy1_kill_skirt.png
enemy/enemy1_leg_left.png enemy/enemy1_leg_right.png enemy/enemy1_skirt.png
enemy/enemy2_armdown_left.png enemy/enemy2_armdown_right.png enemy/enemy2_armup_left.png
enemy/enemy2_armup_right.png enemy/enemy2_body.png enemy/enemy2_head.png enemy/enemy2_kill_armdown_left.png
enemy/enemy2_kill_armdown_right.png enemy/enemy2_kill_blood.png enemy/enemy2_kill_body.png
enemy/enemy2_kill_body2.png enemy/enemy2_knife.png enemy/enemy2_leg_left.png enemy/enemy2_leg_right.png
enemy/enemy3_armdown_left.png enemy/enemy3_armdown_right.png enemy/enemy3_armup_left.png
enemy/enemy3_armup_right.png enemy/enemy3_body.png enemy/enemy3_head.png enemy/enemy3_kill_blood.png
enemy/enemy3_kill_body.png enemy/enemy3_kill_body2.png
enemy/enemy4_armdown_left.png enemy/enemy4_armdown_right.png enemy/enemy4_armup_left.png
enemy/enemy4_armup_right.png enemy/enemy4_body.png enemy/enemy4_foot_left.png enemy/enemy4_foot_right.png
enemy/enemy4_head.png enemy/enemy4_kill_blood.png enemy/enemy4_kill_body.png enemy/enemy4_kill_body2.png
enemy/enemy4_leg_right.png enemy/enemy4_tail.png
enemy/enemy5_body.png enemy/enemy5_head.png enemy/enemy5_kill_blood.png enemy/enemy5_kill_wingdown.png
enemy/enemy5_leg.png enemy/enemy5_neck.png enemy/enemy5_tail.png enemy/enemy5_wingdown.png enemy/enemy5_wingup.png
enemy/enemy6_armdown_left.png enemy/enemy6_armdown_right.png enemy/enemy6_armup_left.png
enemy/enemy6_armup_right.png enemy/enemy6_body.png enemy/enemy6_foot_left.png enemy/enemy6_foot_right.png
enemy/enemy6_head.png enemy/enemy6_kill_blood.png enemy/enemy6_kill_body.png enemy/enemy6_knife.png
enemy/enemy6_leg_left.png enemy/enemy6_leg_right.png enemy/enemy6_skirt.png
enemy/enemy7_armup_left.png enemy/enemy7_armup_right.png enemy/enemy7_body.png enemy/enemy7_foot_left.png
enemy/enemy7_foot_right.png enemy/enemy7_head.png enemy/enemy7_kill_blood.png enemy/enemy7_leg_left.png
enemy/enemy7_leg_right.png enemy/enemy7_skirt.png
enemy/enemy8_armup_left.png enemy/enemy8_armup_right.png enemy/enemy8_body.png enemy/enemy8_foot_left.png
enemy/enemy8_foot_right.png enemy/enemy8_head.png enemy/enemy8_kill_blood.png enemy/enemy8_leg_left.png
enemy/enemy8_leg_right.png enemy/enemy8_skirt.png
enemy/enemy9_armdown_left.png enemy/enemy9_armdown_right.png enemy/enemy9_armup_left.png
enemy/enemy9_armup_right.png enemy/enemy9_body.png enemy/enemy9_foot_left.png enemy/enemy9_foot_right.png
enemy/enemy9_head.png enemy/enemy9_kill_blood.png enemy/enemy9_kill_body.png enemy/enemy9_kill_skirt.png
enemy/enemy9_leg_left.png enemy/enemy9_leg_right.png enemy/enemy9_skirt.png
enemy/enemy_attack1.png enemy/enemy_attack3.png enemy/enemy_attack4.png enemy/enemy_attack8.png
enemy/enemy_attack9.png enemy/enemy_bg.png enemy/enemy_bg2.png enemy/enemy_hit_blood.png
enemy/enemy_hitted_eff1.png enemy/enemy_hitted_eff2.png enemy/enemy_hp_bar.png enemy/enemy_hp_bg.png
enemy/explode1.png enemy/explode2.png
player/player_arm_missile1.png player/player_arm_missile2.png player/player_arm_pistol.png player/player_bg.png
player/player_blood1.png player/player_blood2.png player/player_body.png player/player_foot.png
player/player_head.png player/player_hitted_eff1.png player/player_knife_leg.png player/player_leg.png
player/player_rotate.png
shoot_effect/line1.png shoot_effect/line2.png shoot_effect/missile.png shoot_effect/missile_control_pad.png
shoot_effect/shells.png
weapon/weapon_namebar.png weapon/weapon_part_pad.png weapon/weapon_part_pad2.png
tile/box1.png tile/box3.png tile/box_high.png
"""

# Sizes that decide game logic, each with what depends on it.
LOGIC_SIZES = [
    ("Bullets: the width is also how far past the screen edge a bullet lives.", [
        ("shoot_effect/bullet_pistol%d.png" % n, (40, 12)) for n in range(1, 6)] + [
        ("shoot_effect/bullet_rifle%d.png" % n, (48, 12)) for n in range(1, 12) if n != 9]),
    ("The laser beam: its width is the laser's reach.", [("shoot_effect/bullet_rifle9.png", (700, 40))]),
    ("The flame: its first frame's width is the flamethrower's reach.", []),  # animation/rifle4_shoot*, below
    ("Shrapnel and explosive trails: their boxes hit zombies.", [
        ("shoot_effect/bullet_rifle10_small.png", (24, 10)), ("shoot_effect/bullet_rifle11_small.png", (24, 10)),
        ("shoot_effect/bullet_rifle7_2.png", (40, 16)), ("shoot_effect/bullet_rifle10_2.png", (40, 16)),
        ("shoot_effect/bullet_rifle11_2.png", (40, 16))]),
    ("The grenade: its box decides when it touches a road and bursts.", [("common/icon_grenade.png", (28, 32))]),
    ("Zombie knives, eggs and shots: their boxes hit the hero.", [
        ("enemy/enemy2_knife.png", (40, 16)), ("enemy/enemy6_knife.png", (40, 16)),
        ("enemy/bomb_egg1.png", (30, 36)), ("enemy/bullet_enemy8.png", (40, 12))]),
    ("Boxes and bridges: the hit rectangle is the picture less 40 x 10, so at least 48 x 16.", [
        ("tile/box1.png", (64, 64)), ("tile/box3.png", (80, 56)), ("tile/box_high.png", (80, 100))] + [
        ("tile/bridge_short%d.png" % n, (128, 32)) for n in range(1, 4)] + [
        ("tile/bridge_long%d.png" % n, (256, 32)) for n in range(1, 4)]),
    ("The coin: its box is what the hero picks up.", [("common/icon_coin.png", (36, 36))]),
    ("The weapon pick-up and the chest: the hero collects them by box contact.", [
        ("animation/newweapon_effect1.png", (120, 100)), ("common/icon_box.png", (72, 60)),
        ("common/icon_arrive_point.png", (80, 120))]),
    ("The tutorial stop marker: the hero stops on touching its box.", [
        ("animation/guide_position1.png", (100, 120))]),
    ("Boss attacks: tongue, hands, sticks and fireball hit by their boxes; a spread shot's box is shrunk by "
     "60 x 50, so it is larger than that.", [
        ("boss/boss1_tongue_long.png", (220, 36)), ("boss/boss1_hand_attack.png", (180, 60)),
        ("boss/boss2_attack_effect.png", (200, 70)), ("boss/boss2_attack_effect2.png", (110, 90)),
        ("boss/boss3_bomb.png", (48, 48)), ("boss/boss4_stick.png", (160, 32)),
        ("boss/boss4_attack_effect.png", (80, 60)), ("animation/boss4_bomb1.png", (90, 90)),
        ("boss/boss5_ground_effect.png", (140, 80))]),
    ("The section curtain: at least as wide as the widest window (about 1070 points at 20:9).", [
        ("background/mask2.png", (1100, 480))]),
    ("List masks: they set the size of the scrolling windows (achievements 764 x 384 from (w/2 - 382, h/2 - 152); "
     "arsenal list 220 x 332 around (110, 0.487 h)).", [
        ("background/scroll_mask1.png", (764, 384)), ("background/weapon_mask.png", (220, 332))]),
    ("The achievements' scroll track and thumb: the thumb travels the track's height less its own; a row bar 46 "
     "high puts the first row's top edge where the list snaps back to.", [
        ("common/vert_line.png", (8, 330)), ("common/vert_line1.png", (8, 60))]),
    ("Panels whose corners place buttons and children.", [
        ("background/bg_msg.png", (740, 442)), ("common/hp_pad.png", (260, 50)), ("common/hp2_pad.png", (260, 50)),
        ("common/bullet_pad.png", (200, 26)), ("common/targetbar.png", (260, 62)),
        ("common/titlebar.png", (442, 84)), ("common/weapon_changepad.png", (420, 100)),
        ("common/weapon_pad.png", (340, 200)), ("common/guide_bar1.png", (420, 132)),
        ("button/btn_game_itembar.png", (100, 50)), ("common/achieve_itembar1.png", (720, 46)),
        ("common/count_pad.png", (200, 30)), ("boss/boss_hp_bg.png", (420, 34))]),
    ("Store and gift pads: their pictures and figures sit at fixed points on them (the store's pads stand 160 "
     "apart, so they are narrower than that).", [
        ("common/buyitem_pad.png", (120, 130)), ("common/getitem_bar.png", (124, 46)),
        ("common/gift_item_pad.png", (480, 56))]),
    ("Arsenal: the list pads are 96 high, so the list's ends rest where the bounce puts them (first top at 312, "
     "a knife list lifted 174 ending at 50); the slot bar is 560 wide, putting slot 3 where the guide points; the "
     "scroll knob's travel is the bar less the knob; the other pads carry figures at fixed points.", [
        ("common/gunhome_itempad.png", (180, 96)), ("common/itembar_select.png", (180, 96)),
        ("common/weapon1_pad.png", (232, 372)), ("common/guide_weapon_leftpad.png", (232, 372)),
        ("common/myweapon_pad.png", (560, 110)), ("common/weapon_vert_line_bg.png", (12, 300)),
        ("common/weapon_vert_line.png", (12, 300)), ("common/weapon_vert_line_point.png", (24, 24)),
        ("common/property_pad.png", (220, 44)), ("common/property1_pad.png", (220, 44)),
        ("weapon/weapon_part_pad.png", (96, 48)), ("weapon/weapon_part_pad2.png", (96, 48)),
        ("common/weapon_unlock_text.png", (420, 34)), ("common/guide_weaponbuybtn.png", (130, 70)),
        ("background/bg_upgradepad_left.png", (300, 260)), ("background/bg_upgradepad_right.png", (300, 260)),
        ("background/bg_getnewweapon.png", (420, 240))]),
    ("Ready screen rows and bars, success pads, save-me pads and bonus cards: their icons, labels and buttons sit "
     "at fixed points on them (the ready rows stand 60 apart and the cards 116).", [
        ("common/achi_var1.png", (106, 52)), ("common/achi_var2.png", (270, 52)),
        ("common/start_itembar.png", (200, 80)), ("common/saveme_bar1.png", (130, 60)),
        ("common/winspin_itempad.png", (108, 100)), ("common/winspin_itempad1.png", (108, 100))] + [
        ("common/win_score%d.png" % n, (420, 50)) for n in range(1, 4)]),
]

# The part sprites of the hero and the zombies, sized to their rigs so the stand-in puppets read as jointed
# figures: legs reach the ground from their hip, feet hang at the ankle, arms from the shoulder.
PUPPET_SIZES = [
    ("The hero's gun arms: the arm's width sets how far from the shoulder the muzzle is (pistols W - 20, guns 9 and "
     "10 W + 16, other rifles W - 10), so each reaches the front of the gun it holds.", [
        ("player/player_arm_pistol.png", (110, 32)), ("player/player_arm_rifle_1.png", (100, 55)),
        ("player/player_arm_rifle_2.png", (110, 40))]),
    ("The hero's other parts, on a 48 x 100 base anchored at the middle of his feet.", [
        ("player/player_bg.png", (48, 100)), ("player/player_foot.png", (40, 22)), ("player/player_leg.png", (30, 30)),
        ("player/player_body.png", (36, 44)), ("player/player_head.png", (34, 34)),
        ("player/player_arm_missile1.png", (60, 24)), ("player/player_arm_missile2.png", (60, 24)),
        ("player/player_rotate.png", (64, 64)), ("player/player_knife_leg.png", (40, 30))] + [
        ("player/player_knife%d_body.png" % n, (70, 60)) for n in range(1, 6)] + [
        ("player/player_knife%d_after.png" % n, (220, 100)) for n in range(1, 6)]),
    ("The bosses' parts, sized to their rigs on the one 90 x 180 base every boss stands on.", [
        ("boss/boss1_bg.png", (90, 180))] + [
        ("boss/boss1_%s.png" % name, size) for name, size in [
            ("body", (60, 70)), ("head", (50, 50)), ("tongue1", (20, 20)), ("tongue2", (20, 20)),
            ("leg_left", (20, 70)), ("leg_right", (20, 72)), ("foot_left", (30, 14)), ("foot_right", (28, 14)),
            ("armup_left", (16, 40)), ("armdown_left", (14, 36)), ("armup_right", (18, 40)),
            ("armdown_right", (14, 34)), ("hand_right", (24, 24))]] + [
        ("boss/boss2_%s.png" % name, size) for name, size in [
            ("body", (84, 44)), ("head", (44, 44)), ("leg_left", (18, 60)), ("leg_right", (18, 60)),
            ("foot_left", (30, 14)), ("foot_right", (30, 14)), ("armup_left", (14, 34)), ("armup_right", (14, 34)),
            ("armdown_left", (12, 30)), ("armdown_right", (12, 30)), ("wing", (70, 50))]] + [
        ("boss/boss3_%s.png" % name, size) for name, size in [
            ("body", (70, 60)), ("head", (46, 46)), ("skirt", (80, 50)), ("leg", (14, 44)),
            ("armup_left", (16, 40)), ("armdown_left", (30, 12)), ("armup_right", (16, 40)),
            ("armdown_right", (30, 12))]] + [
        ("boss/boss4_%s.png" % name, size) for name, size in [
            ("body", (56, 60)), ("head", (40, 40)), ("skirt", (60, 40)), ("leg_left", (18, 110)),
            ("leg_right", (18, 115)), ("foot_left", (30, 14)), ("foot_right", (30, 14)), ("armup_left", (16, 36)),
            ("armdown_left", (14, 34)), ("armup_right", (16, 36)), ("armdown_right", (14, 34))]] + [
        ("boss/boss5_%s.png" % name, size) for name, size in [
            ("body", (120, 100)), ("hair_left", (60, 30)), ("hair_right", (60, 30)), ("head", (90, 90)),
            ("head_left", (52, 90)), ("head_right", (52, 90)), ("beard_left", (40, 30)),
            ("beard_right", (40, 30))] + [("eye%d" % n, (24, 24)) for n in range(1, 6)]]),
    ("The zombies' parts, kind by kind (bases 80 x 120, the crawler and the plane 130 x 70).", [
        ("enemy/enemy_bg.png", (80, 120)), ("enemy/enemy_bg2.png", (130, 70)),
        ("enemy/enemy_hp_bg.png", (80, 14)), ("enemy/enemy_hp_bar.png", (78, 10))] + [
        ("enemy/enemy_kill%d.png" % n, (32, 32)) for n in range(1, 4)] + [
        ("enemy/enemy%d_kill_blood.png" % n, (90, 40)) for n in range(1, 10)] + [
        ("enemy/enemy1_%s.png" % name, size) for name, size in [
            ("body", (50, 50)), ("head", (36, 36)), ("skirt", (40, 24)), ("leg_left", (16, 52)),
            ("leg_right", (16, 50)), ("foot_left", (22, 12)), ("foot_right", (22, 12)), ("armup_left", (14, 30)),
            ("armup_right", (14, 30)), ("armdown_left", (12, 28)), ("armdown_right", (12, 28)),
            ("kill_body", (50, 50)), ("kill_skirt", (40, 24))]] + [
        ("enemy/enemy2_%s.png" % name, size) for name, size in [
            ("body", (40, 50)), ("head", (36, 36)), ("leg_left", (16, 47)), ("leg_right", (16, 42)),
            ("armup_left", (12, 40)), ("armup_right", (12, 36)), ("armdown_left", (12, 26)),
            ("armdown_right", (12, 26)), ("kill_body", (40, 40)), ("kill_body2", (40, 30)),
            ("kill_armdown_left", (12, 26)), ("kill_armdown_right", (12, 26))]] + [
        ("enemy/enemy3_%s.png" % name, size) for name, size in [
            ("body", (60, 56)), ("head", (34, 34)), ("armup_left", (14, 34)), ("armup_right", (14, 30)),
            ("armdown_left", (28, 12)), ("armdown_right", (28, 12)), ("kill_body", (60, 40)),
            ("kill_body2", (60, 24))]] + [
        ("enemy/enemy4_%s.png" % name, size) for name, size in [
            ("body", (70, 40)), ("head", (36, 30)), ("leg_right", (16, 48)), ("foot_left", (22, 12)),
            ("foot_right", (22, 12)), ("armup_left", (14, 30)), ("armup_right", (14, 30)),
            ("armdown_left", (12, 26)), ("armdown_right", (12, 26)), ("tail", (40, 16)), ("kill_body", (60, 40)),
            ("kill_body2", (50, 40))]] + [
        ("enemy/enemy5_%s.png" % name, size) for name, size in [
            ("body", (60, 30)), ("neck", (24, 12)), ("head", (30, 24)), ("leg", (10, 30)), ("tail", (40, 14)),
            ("wingdown", (40, 30)), ("wingup", (40, 30)), ("kill_wingdown", (40, 30))]] + [
        ("enemy/enemy6_%s.png" % name, size) for name, size in [
            ("body", (40, 50)), ("head", (34, 34)), ("skirt", (40, 24)), ("leg_left", (16, 50)),
            ("leg_right", (16, 50)), ("foot_left", (22, 12)), ("foot_right", (22, 12)), ("armup_left", (14, 30)),
            ("armup_right", (14, 30)), ("armdown_left", (12, 26)), ("armdown_right", (12, 26)),
            ("kill_body", (40, 50))]] + [
        ("enemy/enemy7_%s.png" % name, size) for name, size in [
            ("body", (40, 50)), ("head", (36, 36)), ("skirt", (40, 24)), ("leg_left", (16, 48)),
            ("leg_right", (16, 46)), ("foot_left", (22, 12)), ("foot_right", (22, 12)), ("armup_left", (14, 34)),
            ("armup_right", (14, 34))]] + [
        ("enemy/enemy8_%s.png" % name, size) for name, size in [
            ("body", (40, 50)), ("head", (36, 36)), ("skirt", (40, 24)), ("leg_left", (26, 55)),
            ("leg_right", (26, 61)), ("foot_left", (24, 18)), ("foot_right", (24, 18)), ("armup_left", (14, 40)),
            ("armup_right", (14, 40))]] + [
        ("enemy/enemy9_%s.png" % name, size) for name, size in [
            ("body", (40, 44)), ("head", (34, 34)), ("skirt", (36, 20)), ("leg_left", (14, 30)),
            ("leg_right", (14, 30)), ("foot_left", (20, 8)), ("foot_right", (20, 8)), ("armup_left", (12, 24)),
            ("armup_right", (12, 24)), ("armdown_left", (12, 22)), ("armdown_right", (12, 22)),
            ("kill_body", (40, 44)), ("kill_skirt", (36, 20))]]),
]

# Pictures that only give an actor its size: transparent, so the puppet on them shows through.
TRANSPARENT_IMAGES = ["player/player_bg.png", "enemy/enemy_bg.png", "enemy/enemy_bg2.png", "boss/boss1_bg.png"]

# Animation frames that are logic sizes keep their animation's size, so they are taken from the catalogue.
LOGIC_ANIMATION_NOTE = {
    "animation/rifle4_shoot": "The flame: each frame's width is the flamethrower's reach.",
}


def default_size(path):
    folder, name = path.split("/", 1)
    n = name[:-4]
    rules = [
        # Shell pages: bars and frames sized for the text, figures and buttons their layouts place on them.
        (r"^lefttab_bar$", (604, 64)), (r"^guide_bar2$", (420, 132)), (r"^timeline\d$", (460, 24)),
        (r"^achi_line1$", (300, 10)),
        (r"^rank_bar2$", (280, 56)), (r"^rank_bar1$", (140, 52)), (r"^timebonus_item$", (96, 96)),
        (r"^achi_var4$", (360, 42)), (r"^spin_help$", (420, 360)), (r"^btn_spin_[12]$", (148, 80)),
        (r"^icon_mapnum_circle\d$|^arrow_green_", (24, 24)),
        (r"^bg_|^mask$|^white$", (800, 480)),
        (r"^game_title$", (420, 160)), (r"^logo$", (400, 200)), (r"^txt_url$", (300, 30)),
        (r"upgradepad", (300, 260)),
        (r"^btn_shoot_gun$", (120, 120)), (r"^btn_jump$|^btn_shoot_", (100, 100)),
        (r"tab\d", (110, 60)), (r"^level_normal", (84, 90)), (r"weaponpad", (100, 80)),
        (r"changeweapon", (140, 72)), (r"_small$", (60, 60)), (r"^btn_pause$|^btn_shop$", (80, 80)),
        (r"^btn_dlgclose$", (60, 60)), (r"^btn_add$|^bts_add$", (36, 36)), (r"^btn_buy1$", (80, 40)),
        (r"^readybox_pad$", (200, 54)),
        (r"^alim_textbar", (480, 40)), (r"^achieve_itembar", (720, 46)),
        (r"^title_", (300, 60)), (r"^titlebar", (442, 84)), (r"^txt_date", (60, 24)), (r"^txt_", (200, 40)),
        (r"^item_bar1$|^item_selected$", (120, 100)), (r"^bg_help$|^bg_about$", (600, 320)),
        (r"^exit_content$", (320, 180)),
        (r"_bar\d?$|^hp2?_bar$", (200, 20)), (r"_pad\d?$", (240, 120)),
        (r"^icon_|^red_mark$|^lock$|^plus$|^star", (48, 48)),
        (r"^guide_girl$|^guide_man$|^girl2$|^character_body$", (200, 300)), (r"^character_head$", (120, 120)),
        (r"^boss_alarm", (120, 120)), (r"^moving_pad$", (170, 170)), (r"^moving_point$", (70, 70)),
        (r"^guide_circle$", (80, 80)), (r"^coin\d$|^diamond\d$", (100, 90)), (r"^start_item", (56, 56)),
        (r"^success_type", (120, 80)), (r"^success_star", (40, 24)), (r"^txt_date", (60, 24)),
        (r"^map_title", (120, 30)), (r"^solid_line", (560, 4)), (r"line", (16, 240)),
        (r"_name\d+$", (180, 40)), (r"^weapon_part\d", (48, 48)), (r"^weapon_(knife|pistol|rifle)_\d+$", (160, 80)),
        (r"^weapon_item_\d$", (80, 80)), (r"^weapon_part_pad", (90, 60)), (r"^weapon_namebar$", (200, 64)),
        (r"^bullet_box", (100, 80)), (r"^eff_shoot_", (60, 40)),
        (r"head", (48, 48)), (r"body", (60, 70)), (r"arm|hand", (24, 48)), (r"leg|foot", (28, 40)),
        (r"skirt|tail|wing|neck|beard|hair", (50, 40)), (r"eye", (24, 24)),
        (r"^enemy_bg2$", (130, 70)), (r"^enemy_bg$", (80, 120)), (r"^player_bg$", (48, 100)),
        (r"^enemy_hp_bg$", (80, 14)), (r"^enemy_hp_bar$", (76, 10)), (r"^enemy10_1$", (100, 90)),
        (r"kill|blood|explode|effect|eff\d?", (80, 80)), (r"attack", (60, 40)),
    ]
    if folder == "boss":
        rules = [(r"bg$", (200, 200)), (r"body", (140, 120)), (r"head", (90, 90)), (r"skirt", (120, 60))] + rules
    for pattern, size in rules:
        if re.search(pattern, n):
            return size
    return {"button": (120, 60), "background": (800, 480), "tile": (64, 64)}.get(folder, (64, 64))


def size_list():
    """[(comment or None, [(path, (w, h))])] in a stable order, every image once."""
    seen = {}
    sections = []
    for note, entries in LOGIC_SIZES + PUPPET_SIZES:
        rows = []
        for path, size in entries:
            if path not in seen:
                seen[path] = size
                rows.append((path, size))
        if rows:
            sections.append((note, rows))
    anim_rows = []
    for prefix, frames, size in ANIMATIONS:
        note = LOGIC_ANIMATION_NOTE.get(prefix)
        rows = []
        for n in range(1, frames + 1):
            path = "%s%d.png" % (prefix, n)
            # A logic size set above also sets its siblings, so a sprite's box never jumps between frames.
            size = seen.get("%s1.png" % prefix, size)
            if path not in seen:
                seen[path] = size
                rows.append((path, size))
        if note:
            sections.append((note, rows))
        else:
            anim_rows.extend(rows)
    sections.append(("Animation frames: every frame of one animation has the same size.", anim_rows))
    rest = []
    names = NAMED_IMAGES.split()
    for pattern, numbers in FAMILIES:
        names.extend(pattern % n for n in numbers)
    for path in sorted(set(names)):
        if path not in seen:
            seen[path] = default_size(path)
            rest.append((path, seen[path]))
    sections.append(("Everything else the code names.", rest))
    extra = [("tile/standin_tiles.png", (128, 64))]
    extra += [("fonts/%s.png" % f, FONT_SHEETS[f]) for f in sorted(FONT_SHEETS)]
    extra += [("particle/standin_particle.png", (16, 16)), ("tile/standin_particle.png", (16, 16))]
    sections.append(("Stand-in sheets: the tileset, the bitmap fonts' glyph sheets and the particle dot (generated "
                     "as real pictures at build time).", extra))
    return sections


def size_list_text():
    out = ["# Stand-in image sizes in points: path<TAB>width<TAB>height. The engine draws a missing picture as a",
           "# placeholder of its listed size. Generated by tools/standins.py; a real picture at a path wins."]
    for note, rows in size_list():
        out.append("")
        out.append("# " + note)
        for path, (w, h) in rows:
            out.append("%s\t%d\t%d" % (path, w, h))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------------------------
# Particles and fonts

PARTICLES = {
    # name: (colour, content size or None). Only the gas cloud's box is a hit box.
    "particle/MainMenuParticle.plist": ((1.0, 0.8, 0.3), None),
    "particle/duwu.plist": ((0.4, 0.9, 0.3), None),
    "particle/jifei.plist": ((1.0, 1.0, 0.6), None),
    "particle/lvstw_texture.plist": ((0.5, 0.9, 0.2), (200, 160)),
    "particle/xixue.plist": ((0.9, 0.2, 0.2), None),
    "particle/zhongdu.plist": ((0.3, 1.0, 0.2), None),
    "tile/boxBroken.plist": ((0.7, 0.5, 0.3), None),
}


def plist_text(name, colour, content):
    r, g, b = colour
    finite = name in ("tile/boxBroken.plist",)
    entries = [
        ("angle", "real", 90), ("angleVariance", "real", 60), ("blendFuncDestination", "integer", 771),
        ("blendFuncSource", "integer", 770), ("duration", "real", 0.3 if finite else -1),
        ("emitterType", "integer", 0), ("finishColorAlpha", "real", 0), ("finishColorBlue", "real", b),
        ("finishColorGreen", "real", g), ("finishColorRed", "real", r), ("finishParticleSize", "real", 4),
        ("gravityx", "real", 0), ("gravityy", "real", -300 if finite else 20), ("maxParticles", "integer", 40),
        ("particleLifespan", "real", 0.8), ("particleLifespanVariance", "real", 0.3),
        ("sourcePositionVariancex", "real", 20), ("sourcePositionVariancey", "real", 10),
        ("speed", "real", 120 if finite else 40), ("speedVariance", "real", 30), ("startColorAlpha", "real", 1),
        ("startColorBlue", "real", b), ("startColorGreen", "real", g), ("startColorRed", "real", r),
        ("startParticleSize", "real", 14), ("startParticleSizeVariance", "real", 4),
        ("textureFileName", "string", "standin_particle.png"),
    ]
    if content:
        entries += [("contentWidth", "real", content[0]), ("contentHeight", "real", content[1])]
    entries.sort()
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for key, kind, value in entries:
        out.append("    <key>%s</key>" % key)
        if kind == "string":
            out.append("    <string>%s</string>" % value)
        elif kind == "integer":
            out.append("    <integer>%d</integer>" % value)
        else:
            out.append("    <real>%s</real>" % repr(float(value)))
    out += ["</dict>", "</plist>"]
    return "\n".join(out) + "\n"


FONT_CHARS = "0123456789x+-/:.%, "
GLYPH_W, GLYPH_H = 20, 28   # cell size in the sheet
FONT_SCALE = {"score_font": 4, "white": 3, "power_number": 4}  # pixels per dot of the 5 x 7 glyphs
FONT_SHEETS = {}
for _f in FONT_SCALE:
    FONT_SHEETS[_f] = (len(FONT_CHARS) * (5 * FONT_SCALE[_f] + 4), 7 * FONT_SCALE[_f] + 4)

GLYPHS_5X7 = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "%": ["11001", "11010", "00010", "00100", "01000", "01011", "10011"],
    ",": ["00000", "00000", "00000", "00000", "01100", "00100", "01000"],
    " ": ["00000"] * 7,
}


def fnt_text(face):
    k = FONT_SCALE[face]
    cell_w, cell_h = 5 * k + 4, 7 * k + 4
    sheet_w, sheet_h = FONT_SHEETS[face]
    out = ['info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 '
           'padding=0,0,0,0 spacing=1,1' % (face, cell_h),
           "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (cell_h, cell_h - 2, sheet_w,
                                                                                   sheet_h),
           'page id=0 file="%s.png"' % face,
           "chars count=%d" % len(FONT_CHARS)]
    for i, ch in enumerate(FONT_CHARS):
        out.append("char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                   % (ord(ch), i * cell_w, cell_w, cell_h, cell_w - 2 if ch != " " else cell_w // 2))
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------------------------
# Text mode


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return True


def write_text(res, tables):
    uses = section_uses(tables)
    counts = {"sections": 0, "arenas": 0, "backgrounds": 0, "tutorial": 0, "plists": 0, "fonts": 0}
    widest_by_world = {w: 0 for w in range(0, 9)}
    arena_ids = {w * 1000 + 6 for w in range(1, 9)}
    for map_id in sorted(uses):
        rng = random.Random(map_id * 7919 + 17)
        text, width = build_section(map_id, uses[map_id], rng)
        write_if_changed(os.path.join(res, "tile", "map_%d.tmx" % map_id), text)
        counts["sections"] += 1
        if map_id in arena_ids:
            counts["arenas"] += 1
        for w in uses[map_id].worlds:
            widest_by_world[w] = max(widest_by_world[w], width)
    for world in (2, 6):
        write_if_changed(os.path.join(res, "tile", "map_%d.tmx" % (world * 1000 + 6)),
                         build_arena_only(world, tables.boss_by_world[world], random.Random(world)))
        counts["arenas"] += 1
    for index in (1, 2, 3):
        text, width = build_tutorial_section(index)
        write_if_changed(os.path.join(res, "tile", "map_%d.tmx" % index), text)
        widest_by_world[0] = max(widest_by_world[0], width)
        counts["tutorial"] += 1
    for world in range(0, 9):
        # The background moves 0.3 times the section's scroll and must still fill the widest window.
        need = 0.3 * max(widest_by_world[world] - NARROWEST_WINDOW, 0) + WIDEST_WINDOW
        tiles = int(math.ceil(need / TILE / 10.0)) * 10 + 10
        for number in (1, 2, 3):
            write_if_changed(os.path.join(res, "tile", "m_%d_%d.tmx" % (world, number)),
                             build_background(world, number, tiles))
            counts["backgrounds"] += 1
    write_if_changed(os.path.join(res, "tile", "standin_tiles.tsx"), TSX)
    for name, (colour, content) in sorted(PARTICLES.items()):
        write_if_changed(os.path.join(res, name), plist_text(name, colour, content))
        counts["plists"] += 1
    for face in sorted(FONT_SCALE):
        write_if_changed(os.path.join(res, "fonts", face + ".fnt"), fnt_text(face))
        counts["fonts"] += 1
    sizes = size_list_text()
    write_if_changed(os.path.join(res, "standin-sizes.tsv"), sizes)
    counts["images"] = sum(1 for line in sizes.splitlines() if line and not line.startswith("#"))
    print("standins: " + ", ".join("%d %s" % (v, k) for k, v in sorted(counts.items())))


# ---------------------------------------------------------------------------------------------------------------
# Binary mode: PNG pictures and WAV tones


def png_bytes(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


TILE_COLOURS = {
    T_GRASS: (86, 150, 62), T_DIRT: (112, 84, 58), T_SLOPE_UP: (96, 140, 70), T_SLOPE_DOWN: (96, 140, 70),
    T_SKY_A: (70, 80, 110), T_SKY_B: (60, 68, 96), T_WALL: (120, 120, 130), T_PLANK: (150, 110, 60),
}


def tileset_pixel(x, y):
    tile = (y // TILE) * 4 + (x // TILE) + 1
    lx, ly = x % TILE, y % TILE
    r, g, b = TILE_COLOURS[tile]
    if tile == T_SLOPE_UP and lx + ly < TILE - 1 or tile == T_SLOPE_DOWN and ly < lx:
        return (0, 0, 0, 0)
    if tile in (T_GRASS, T_SLOPE_UP, T_SLOPE_DOWN) and ly >= 10:
        r, g, b = TILE_COLOURS[T_DIRT]
    edge = lx in (0, TILE - 1) or ly in (0, TILE - 1)
    shade = 0.8 if edge else 1.0
    return (int(r * shade), int(g * shade), int(b * shade), 255)


def font_sheet_pixel(face):
    k = FONT_SCALE[face]
    cell_w = 5 * k + 4
    colour = {"score_font": (255, 214, 60), "white": (255, 255, 255), "power_number": (120, 220, 255)}[face]

    def pixel(x, y):
        index = x // cell_w
        gx, gy = (x % cell_w - 2) // k, (y - 2) // k
        if 0 <= gx < 5 and 0 <= gy < 7 and index < len(FONT_CHARS):
            if GLYPHS_5X7[FONT_CHARS[index]][gy][gx] == "1":
                return colour + (255,)
        return (0, 0, 0, 0)

    return pixel


def mask_pixel(x, y):
    return (0, 0, 0, 150)


def blood_pixel(width, height, rim):
    """A red rim that fades to clear within `rim` points of the edges, clear in the middle: the fight goes on under
    it while it flashes."""
    def pixel(x, y):
        edge = min(x, y, width - 1 - x, height - 1 - y)
        if edge >= rim:
            return (0, 0, 0, 0)
        t = 1.0 - edge / rim
        return (150, 0, 0, int(220 * t * t))
    return pixel


def select_ring_pixel(frame):
    """A see-through frame with a bright border whose lit corner turns with the frame number."""
    def pixel(x, y):
        edge = min(x, y, 129 - x, 129 - y)
        if edge >= 6:
            return (0, 0, 0, 0)
        lit = (x < 65) == (frame % 4 in (0, 3)) and (y < 65) == (frame % 4 < 2)
        return (255, 230, 90, 255) if lit else (255, 170, 40, 200)
    return pixel


def highlight_frame_pixel(width, height):
    """A see-through frame with a bright border."""
    def pixel(x, y):
        edge = min(x, y, width - 1 - x, height - 1 - y)
        return (255, 220, 60, 255) if edge < 6 else (0, 0, 0, 0)
    return pixel


def particle_pixel(x, y):
    d = math.hypot(x - 7.5, y - 7.5) / 8.0
    a = max(0.0, 1.0 - d)
    return (255, 255, 255, int(255 * a * a))


SOUND_NAMES = """
s_addpower s_boss_alert s_boss1_app s_boss1_att1 s_boss1_att2 s_boss1_dead s_boss2_app s_boss2_att1 s_boss2_att2
s_boss2_dead s_boss3_app s_boss3_att1 s_boss3_att2 s_boss3_dead s_boss4_app s_boss4_att1 s_boss4_att2 s_boss4_att3
s_boss4_att4 s_boss4_att31 s_boss4_att41 s_boss4_dead s_boss5_app s_boss5_att1 s_boss5_att2 s_boss5_att3
s_boss5_att11 s_boss5_att31 s_boss5_dead s_break_box s_button s_button2 s_buyweapon s_change_myweapon
s_change_myweapon2 s_coin_pickup s_die s_fail s_grenade_explode s_health_alert s_health_charge s_healthdown
s_item_pickup s_map_appear s_player_jump s_rankup s_rewards s_sabcd s_shelldrop s_shelldrop1 s_shoot_missile
s_shoot_pistol1 s_shoot_pistol2 s_shoot_pistol3 s_shoot_pistol4 s_shoot_pistol5 s_shoot_rifle1 s_shoot_rifle2
s_shoot_rifle3 s_shoot_rifle4 s_shoot_rifle5 s_shoot_rifle6 s_shoot_rifle7 s_shoot_rifle8 s_shoot_rifle9
s_shoot_rifle10 s_shoot_rifle11 s_show_weaponhome s_spin_change s_spin_get s_spin_processing s_tab_change
s_title_lightning s_useknife s_victory s_weapon_equip s_win s_zombie_hit s_zombie_cry s_zombie5_shoot
s_zombie7_shoot s_zombie8_shoot s_zombie10_shoot s_zombie1_die s_zombie2_die s_zombie3_die s_zombie4_die
s_zombie5_die s_zombie1_show s_zombie2_show s_zombie4_show s_zombie2_hit_knife s_zombie3_hit_knife
s_zombie4_hit_knife s_zombie5_hit_knife
""".split()
MUSIC_NAMES = ["music_first", "music_map", "music_weapon", "music_play1", "music_play3"]

# Each family of sounds gets its own voice, so a listener can tell a gun from a zombie from a button.
SOUND_FAMILIES = [  # (name prefix, base frequency Hz, duration s, wave)
    ("s_shoot_", 880, 0.08, "noise"), ("s_boss", 110, 0.45, "square"), ("s_zombie", 180, 0.3, "saw"),
    ("s_button", 1200, 0.05, "sine"), ("s_tab", 1000, 0.05, "sine"), ("s_spin", 700, 0.2, "sine"),
    ("s_shelldrop", 2400, 0.06, "sine"), ("s_grenade", 70, 0.5, "noise"), ("s_break", 300, 0.2, "noise"),
    ("s_health", 520, 0.25, "square"), ("s_coin", 1500, 0.12, "sine"), ("s_", 600, 0.2, "sine"),
]


def wav_bytes(samples, rate=22050):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt "
            + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
            + data)


def tone(name, rate=22050):
    for prefix, base, duration, wave in SOUND_FAMILIES:
        if name.startswith(prefix):
            break
    digits = re.findall(r"\d+", name)
    pitch = base * (1.0 + 0.07 * (sum(int(d) for d in digits) % 12)) * (1.0 + 0.01 * (len(name) % 7))
    rng = random.Random(name)
    count = int(duration * rate)
    out = []
    for i in range(count):
        t = i / rate
        phase = (pitch * t) % 1.0
        if wave == "sine":
            v = math.sin(2 * math.pi * phase)
        elif wave == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif wave == "saw":
            v = 2.0 * phase - 1.0
        else:
            v = rng.uniform(-1, 1) * 0.7 + 0.3 * math.sin(2 * math.pi * phase)
        envelope = min(1.0, t / 0.005) * max(0.0, 1.0 - t / duration)
        out.append(0.35 * v * envelope)
    return out


def music_loop(name, rate=22050):
    # A soft four-chord pad, two seconds a chord, that ends where it starts so it loops without a click.
    roots = {"music_first": 220.0, "music_map": 196.0, "music_weapon": 246.9, "music_play1": 174.6,
             "music_play3": 164.8}[name]
    chords = [(1.0, 1.25, 1.5), (0.89, 1.12, 1.33), (0.84, 1.0, 1.26), (0.75, 0.94, 1.12)]
    seconds_per_chord = 2.0
    out = []
    n = int(seconds_per_chord * rate)
    for chord in chords:
        for i in range(n):
            t = i / rate
            fade = min(1.0, t / 0.2, (seconds_per_chord - t) / 0.2)
            v = sum(math.sin(2 * math.pi * roots * f * t) for f in chord) / 3.0
            out.append(0.12 * v * fade)
    return out


def write_binary(out_dir):
    files = {}
    files["tile/standin_tiles.png"] = png_bytes(128, 64, tileset_pixel)
    for face in sorted(FONT_SCALE):
        w, h = FONT_SHEETS[face]
        files["fonts/%s.png" % face] = png_bytes(w, h, font_sheet_pixel(face))
    # The dimming mask of every dialog, the blood overlay (at full opacity over the fight on a hit, and pulsing
    # while the hero is low) and the turning frame round today's login pad: as flat placeholders they would hide
    # what they are meant to show through.
    files["background/mask.png"] = png_bytes(800, 480, mask_pixel)
    files["background/bg_blood.png"] = png_bytes(800, 480, blood_pixel(800, 480, 140))
    for n in range(1, 10):
        files["animation/selectbox_rotate%d.png" % n] = png_bytes(130, 130, select_ring_pixel(n))
    # The list masks are clear all over: a list shows through the whole of its window.
    for mask in ("background/scroll_mask1.png", "background/weapon_mask.png"):
        w, h = dict(sum((rows for _, rows in LOGIC_SIZES), []))[mask]
        files[mask] = png_bytes(w, h, lambda x, y: (0, 0, 0, 0))
    dot = png_bytes(16, 16, particle_pixel)
    files["particle/standin_particle.png"] = dot
    files["tile/standin_particle.png"] = dot
    sizes = dict(row for _, rows in PUPPET_SIZES for row in rows)
    for rel in TRANSPARENT_IMAGES:
        files[rel] = png_bytes(sizes[rel][0], sizes[rel][1], lambda x, y: (0, 0, 0, 0))
    # The lucky wheel's highlight and the two progress fills: as flat placeholders in the grey of what lies under
    # them they would not show.
    listed = dict(row for _, rows in size_list() for row in rows)
    frame = listed["common/item_selected.png"]
    files["common/item_selected.png"] = png_bytes(*frame, highlight_frame_pixel(*frame))
    for fill in ("common/timeline2.png", "common/achi_line1.png"):
        files[fill] = png_bytes(*listed[fill], lambda x, y: (90, 200, 90, 255))
    for name in SOUND_NAMES:
        files["sound/%s.wav" % name] = wav_bytes(tone(name))
    for name in MUSIC_NAMES:
        files["sound/%s.wav" % name] = wav_bytes(music_loop(name))
    written = 0
    for rel, data in sorted(files.items()):
        path = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        with open(path, "wb") as f:
            f.write(data)
        written += 1
    print("standins: %d binary stand-ins in %s (%d rewritten)" % (len(files), out_dir, written))


def main(argv):
    if len(argv) >= 2 and argv[1] == "text":
        args = argv[2:]
        program = DEFAULT_TABLES_PROGRAM
        if len(args) >= 2 and args[0] == "--tables":
            program, args = args[1], args[2:]
        if len(args) > 1:
            sys.stderr.write(__doc__)
            return 2
        write_text(args[0] if args else os.path.join(ROOT_DIR, "resources"), LevelTables(program))
        return 0
    if len(argv) == 3 and argv[1] == "binary":
        write_binary(argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
