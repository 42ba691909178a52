#!/usr/bin/env python3
"""Helpers of screenshots.sh, in plain Python (no image library needed).

  screenshots.py frames TRACE DIR   prints the --screenshot options for the pictures of a
                                     whole-game autopilot run recorded in TRACE (one JSON line
                                     a frame), with their files in DIR
  screenshots.py halve IN OUT        writes the 8-bit RGB or RGBA PNG picture IN at half its
                                     width and height (each pixel the mean of four) as the RGB
                                     PNG picture OUT
"""
import json
import struct
import sys
import zlib

# A stage in play: the first frame the player has come this far along the stage (its z), a
# little later, in an encounter that shows what the stage is about.
IN_PLAY = {
    "Stage1": 392,  # the crossing: walkers of both elements past a Light and a Dark floor
    "Stage2": 377,  # the spin garden: a Light spin cannon between two Light floors, walkers
    "Stage3": 505,  # the gauntlet: spin cannons of both elements beside the bare bridge
}
# The boss: soon after the player has come a few steps into the arena, facing the boss before
# the fight moves round the pillars.
ARENA_ENTRANCE = {"Stage1": 522, "Stage2": 530, "Stage3": 636}
SETTLE_FRAMES = 30
BOSS_FRAMES = 20


def frames(trace_path, folder):
    shots = [(2, "title.png")]
    with open(trace_path) as trace:
        lines = [json.loads(line) for line in trace]
    for number, stage in enumerate(("Stage1", "Stage2", "Stage3"), start=1):
        for name, z, later in ((f"stage{number}.png", IN_PLAY[stage], SETTLE_FRAMES),
                               (f"boss{number}.png", ARENA_ENTRANCE[stage], BOSS_FRAMES)):
            frame = next((line["frame"] for line in lines
                          if line["scene"].endswith(f"/{stage}.json") and line["player"]
                          and line["player"]["pos"][2] >= z), None)
            if frame is None:
                sys.exit(f"screenshots.py: the run never reaches z {z} in {stage}")
            shots.append((frame + later, name))
    print(" ".join(f"--screenshot {frame}:{folder}/{name}" for frame, name in shots))


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"screenshots.py: {path} is not a PNG picture")
    pos, header, packed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f"screenshots.py: {path} is not an 8-bit RGB or RGBA picture")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def halve(source, target):
    width, height, channels, rows = read_png(source)
    out = bytearray()
    for y in range(0, height - 1, 2):
        out.append(0)
        top, bottom = rows[y], rows[y + 1]
        for x in range(0, width - 1, 2):
            a, b = x * channels, (x + 1) * channels
            for c in range(3):
                out.append((top[a + c] + top[b + c] + bottom[a + c] + bottom[b + c] + 2) // 4)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width // 2, height // 2, 8, 2, 0, 0, 0)
    with open(target, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) +
                chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "frames":
        frames(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "halve":
        halve(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
