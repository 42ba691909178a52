#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into CORPUS/<target>/ (see scripts/fuzz.sh).

Seeds are small: a few files copied from Data/ at run time and some made here, so that every
decoder path has a starting point. Existing corpus files are left alone.
"""
import base64
import json
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


def write(corpus, target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def exists(path):
    return os.path.exists(os.path.join(ROOT, path))


# ---- glTF: first byte 0 text, 1 binary, 2 text + "#BIN#" + model.bin ----

def triangle_gltf():
    positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
    normals = struct.pack("<9f", 0, 0, 1, 0, 0, 1, 0, 0, 1)
    uvs = struct.pack("<6f", 0, 0, 1, 0, 0, 1)
    indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
    times = struct.pack("<2f", 0, 1)
    rotations = struct.pack("<8f", 0, 0, 0, 1, 0, 0.7071, 0, 0.7071)
    blob = positions + normals + uvs + indices + times + rotations
    views = []
    offset = 0
    for part in (positions, normals, uvs, indices, times, rotations):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(part)})
        offset += len(part)
    views[3]["byteLength"] = 6
    doc = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Root", "children": [1], "translation": [1, 2, 3]},
                  {"name": "Tri", "mesh": 0, "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                    "indices": 3, "material": 0}]}],
        "materials": [{"name": "Mat", "pbrMetallicRoughness": {
            "baseColorFactor": [1, 0.5, 0.5, 1], "baseColorTexture": {"index": 0}},
            "alphaMode": "MASK", "doubleSided": True}],
        "textures": [{"source": 0}],
        "images": [{"uri": "Panel.png"}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
             "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"},
            {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR",
             "min": [0], "max": [1]},
            {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"},
        ],
        "animations": [{"name": "Spin", "samplers": [{"input": 4, "output": 5}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
    }
    return doc, blob


def glb(doc, blob):
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    blob += b"\0" * (-len(blob) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(blob), b"BIN\0") + blob
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def gltf_seeds(corpus):
    doc, blob = triangle_gltf()
    embedded = dict(doc)
    embedded["buffers"] = [{"byteLength": len(blob),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}]
    write(corpus, "fuzz_gltf", "triangle-embedded", b"\0" + json.dumps(embedded).encode())
    external = dict(doc)
    external["buffers"] = [{"byteLength": len(blob), "uri": "model.bin"}]
    write(corpus, "fuzz_gltf", "triangle-external", b"\2" + json.dumps(external).encode() + b"\n#BIN#\n" + blob)
    write(corpus, "fuzz_gltf", "triangle-glb", b"\1" + glb(doc, blob))
    # What exporting tools also write: sparse accessors (over a base and over zeros), and
    # pictures inside the file (a data: uri and, in a .glb, a buffer view).
    sparse = json.loads(json.dumps(embedded))
    extra = struct.pack("<2H", 1, 2) + struct.pack("<6f", 5, 6, 7, 0, 0, 4)
    sparse["buffers"].append({"byteLength": len(extra), "uri": "data:application/octet-stream;base64,"
                              + base64.b64encode(extra).decode()})
    sparse["bufferViews"] += [{"buffer": 1, "byteOffset": 0, "byteLength": 4},
                              {"buffer": 1, "byteOffset": 4, "byteLength": 24}]
    sparse["accessors"][0]["sparse"] = {"count": 1, "indices": {"bufferView": 6, "componentType": 5123},
                                        "values": {"bufferView": 7}}
    sparse["accessors"].append({"componentType": 5126, "count": 3, "type": "VEC3",
                                "sparse": {"count": 2, "indices": {"bufferView": 6, "componentType": 5123},
                                           "values": {"bufferView": 7}}})
    sparse["meshes"][0]["primitives"].append({"attributes": {"POSITION": 6}, "indices": 3})
    write(corpus, "fuzz_gltf", "sparse", b"\0" + json.dumps(sparse).encode())
    picture = png(2, 2, 6)
    inside = dict(embedded)
    inside["images"] = [{"uri": "data:image/png;base64," + base64.b64encode(picture).decode()}]
    write(corpus, "fuzz_gltf", "picture-data-uri", b"\0" + json.dumps(inside).encode())
    in_view = json.loads(json.dumps(doc))
    in_view["bufferViews"].append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(picture)})
    in_view["images"] = [{"bufferView": len(in_view["bufferViews"]) - 1, "mimeType": "image/png"}]
    in_view["buffers"] = [{"byteLength": len(blob) + len(picture)}]
    write(corpus, "fuzz_gltf", "picture-in-glb", b"\1" + glb(in_view, blob + picture))
    for name, gltf in (("sky", "Data/Stage/Sky/Sky.gltf"), ("box", "Data/Stage/FloatingBox/FloatingBox.gltf"),
                       ("sword", "Data/Bullet/SwordLight/Sword.gltf")):
        if not exists(gltf):
            continue
        text = read(gltf)
        data = json.loads(text)
        uri = data["buffers"][0].get("uri", "")
        bin_path = os.path.join(os.path.dirname(gltf), uri)
        write(corpus, "fuzz_gltf", name + "-text-only", b"\0" + text)
        if uri and exists(bin_path):
            blob = read(bin_path)
            data["buffers"][0]["uri"] = "model.bin"
            write(corpus, "fuzz_gltf", name + "-with-bin",
                  b"\2" + json.dumps(data).encode() + b"\n#BIN#\n" + blob)
            del data["buffers"][0]["uri"]
            write(corpus, "fuzz_gltf", name + "-glb", b"\1" + glb(data, blob))


# ---- scene: prefab, "#SCENE#", scene; "@P" names the prefab ----

def scene_seeds(corpus):
    prefab_re = re.compile(rb'"Data/Json/Prefab/[A-Za-z]+\.json"')
    for scene in ("Title", "Stage1", "Stage2"):
        path = "Data/Json/Scene/%s.json" % scene
        if not exists(path):
            continue
        text = read(path)
        match = prefab_re.search(text)
        prefab = read(match.group(0)[1:-1].decode()) if match else b"{}"
        write(corpus, "fuzz_scene", scene.lower(), prefab + b"\n#SCENE#\n" + prefab_re.sub(b'"@P"', text))
    for prefab in ("WalkEnemyLight", "FlyEnemyDark", "ShieldEnemyLight", "Lift", "CannonDark",
                   "SpinCannonLight", "FloatingBox"):
        path = "Data/Json/Prefab/%s.json" % prefab
        if not exists(path):
            continue
        class_name = re.sub(r"(Light|Dark)$", "", prefab)
        scene = {"GameObjects": [{"ClassName": class_name, "Prefab": "@P", "Pos": [1, 2, 3],
                                  "Rot": [0, 90, 0], "Scale": [1, 1, 1]}]}
        write(corpus, "fuzz_scene", "prefab-" + prefab, read(path) + b"\n#SCENE#\n" + json.dumps(scene).encode())
    floor = {"GameObjects": [{"ClassName": "ElementFloor", "Name": "F", "Tag": 64, "Element": 1,
                              "SizeW": 6, "SizeH": 6, "Pos": [-7, 0.03, 20]}]}
    write(corpus, "fuzz_scene", "floor", b"[1]\n#SCENE#\n" + json.dumps(floor).encode())
    # Broken files that used to read as valid: nesting far past the parser's depth limit (a
    # million levels crashed the stage load), and a NUL byte followed by more text.
    deep = b"[" * 5000 + b"]" * 5000
    write(corpus, "fuzz_scene", "deep-array",
          b"{}\n#SCENE#\n" + b'{"GameObjects":[{"ClassName":"StageObject","Pos":' + deep + b"}]}")
    write(corpus, "fuzz_scene", "nul-then-text",
          b'{"Speed": 0.1}\0x\n#SCENE#\n{"GameObjects":[{"ClassName":"Lift","Prefab":"@P"}]}\0 trailing')


# ---- WAV ----

def wav(tag, channels, rate, bits, frames, extensible=False, extra_chunk=False, mask=3):
    block = channels * bits // 8
    data = bytes((i * 37) & 0xFF for i in range(frames * block))
    if extensible:
        guid_tail = b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        fmt = struct.pack("<HHIIHHHHIH", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, mask, tag) + guid_tail
    else:
        fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    if extra_chunk:
        chunks += b"LIST" + struct.pack("<I", 5) + b"abcde\0"
    chunks += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def adpcm_wav(tag, channels, block_align, blocks):
    """IMA (0x11) or Microsoft (2) ADPCM; Microsoft ADPCM carries its seven coefficient pairs."""
    header = 4 * channels if tag == 0x11 else 7 * channels
    per_block = (1 + (block_align - header) * 2 // channels) if tag == 0x11 else (2 + (block_align - header) * 2 // channels)
    extra = struct.pack("<H", per_block)
    if tag == 2:
        pairs = (256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232)
        extra += struct.pack("<H", 7) + struct.pack("<14h", *pairs)
    fmt = struct.pack("<HHIIHHH", tag, channels, 8000, 4000 * channels, block_align, 4, len(extra)) + extra
    data = bytearray()
    for b in range(blocks):
        block = bytearray((i * 29 + b * 7) & 0xFF for i in range(block_align))
        if tag == 0x11:
            for c in range(channels):
                block[4 * c + 2] = (b * 11 + c) % 89
        else:
            for c in range(channels):
                block[c] = (b + c) % 7
        data += block
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + bytes(data)
    if len(data) % 2:
        chunks += b"\0"
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def wav_seeds(corpus):
    write(corpus, "fuzz_wav", "pcm24-mono", wav(1, 1, 8000, 24, 16))
    write(corpus, "fuzz_wav", "pcm32-stereo", wav(1, 2, 8000, 32, 8))
    write(corpus, "fuzz_wav", "pcm16-5.1", wav(1, 6, 48000, 16, 8))
    write(corpus, "fuzz_wav", "pcm16-quad-extensible", wav(1, 4, 48000, 16, 8, extensible=True, mask=0x33))
    write(corpus, "fuzz_wav", "ima-mono", adpcm_wav(0x11, 1, 36, 3))
    write(corpus, "fuzz_wav", "ima-stereo", adpcm_wav(0x11, 2, 40, 2))
    write(corpus, "fuzz_wav", "msadpcm-mono", adpcm_wav(2, 1, 32, 3))
    write(corpus, "fuzz_wav", "msadpcm-stereo", adpcm_wav(2, 2, 46, 2))
    write(corpus, "fuzz_wav", "pcm8-mono", wav(1, 1, 8000, 8, 16))
    write(corpus, "fuzz_wav", "pcm16-stereo", wav(1, 2, 44100, 16, 8, extra_chunk=True))
    write(corpus, "fuzz_wav", "float-mono", wav(3, 1, 22050, 32, 8))
    write(corpus, "fuzz_wav", "extensible", wav(1, 2, 48000, 16, 8, extensible=True))
    if exists("Data/Audio/SE/Shoot.wav"):
        write(corpus, "fuzz_wav", "Shoot", read("Data/Audio/SE/Shoot.wav"))


# ---- pictures ----

def png(width, height, color_type, depth=8):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color_type]
    row = bytes((x * 29) & 0xFF for x in range(width * channels * depth // 8))
    raw = b"".join(b"\0" + row for _ in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 0))
    if color_type == 3:
        out += chunk(b"PLTE", bytes(range(48)))
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def bmp(width, height):
    row = bytes((x * 7) & 0xFF for x in range(width * 3))
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def tga(width, height, rle):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    if rle:
        body = (bytes([0x80 | (width - 1)]) + b"\x10\x20\x30\xff") * height
    else:
        body = bytes((i * 13) & 0xFF for i in range(width * height * 4))
    return header + body


def hdr(width, height):
    head = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (height, width)
    return head + bytes((i * 11) & 0xFF | 0x80 for i in range(width * height * 4))


def dds(width, height, levels, pixel_format, data, caps2=0, dx10=None):
    """A DDS file; pixel_format is (flags, fourCC, bits, r, g, b, a); dx10 is (format, dimension, misc, array)."""
    flags = 0x1007 | (0x20000 if levels > 1 else 0)
    head = struct.pack("<4sIIIIIII44x", b"DDS ", 124, flags, height, width, 0, 0, levels)
    head += struct.pack("<II4sIIIII", 32, pixel_format[0], pixel_format[1], *pixel_format[2:])
    head += struct.pack("<IIIII", 0x1000, caps2, 0, 0, 0)
    if dx10 is not None:
        head += struct.pack("<IIIII", dx10[0], dx10[1], dx10[2], dx10[3], 0)
    return head + data


def dds_seeds(corpus):
    four_cc = lambda code: (4, code, 0, 0, 0, 0, 0)
    block = lambda size, count: bytes((i * 41 + 7) & 0xFF for i in range(size * count))
    write(corpus, "fuzz_image", "dxt1-mips.dds", dds(8, 8, 4, four_cc(b"DXT1"), block(8, 4 + 1 + 1 + 1)))
    write(corpus, "fuzz_image", "dxt5.dds", dds(4, 8, 1, four_cc(b"DXT5"), block(16, 2)))
    write(corpus, "fuzz_image", "ati2.dds", dds(5, 3, 1, four_cc(b"ATI2"), block(16, 2)))
    write(corpus, "fuzz_image", "bc7.dds", dds(8, 4, 2, four_cc(b"DX10"), block(16, 2 + 1), dx10=(98, 3, 0, 1)))
    write(corpus, "fuzz_image", "bc4-dx10.dds", dds(4, 4, 1, four_cc(b"DX10"), block(8, 1), dx10=(80, 3, 0, 1)))
    write(corpus, "fuzz_image", "bgra.dds",
          dds(3, 2, 2, (0x41, b"\0\0\0\0", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), block(4, 6 + 1)))
    write(corpus, "fuzz_image", "rgb24.dds", dds(3, 1, 1, (0x40, b"\0\0\0\0", 24, 0xFF, 0xFF00, 0xFF0000, 0), block(3, 3)))
    write(corpus, "fuzz_image", "half.dds", dds(2, 2, 1, (4, struct.pack("<I", 113), 0, 0, 0, 0, 0), block(8, 4)))
    write(corpus, "fuzz_image", "cube.dds", dds(4, 4, 1, four_cc(b"DXT1"), block(8, 6), caps2=0xFE00))
    write(corpus, "fuzz_image", "array.dds", dds(4, 4, 1, four_cc(b"DX10"), block(8, 2), dx10=(71, 3, 0, 2)))


def image_seeds(corpus):
    dds_seeds(corpus)
    write(corpus, "fuzz_image", "rgba.png", png(4, 3, 6))
    write(corpus, "fuzz_image", "gray16.png", png(3, 2, 0, 16))
    write(corpus, "fuzz_image", "palette.png", png(5, 2, 3))
    write(corpus, "fuzz_image", "rgb.bmp", bmp(3, 2))
    write(corpus, "fuzz_image", "plain.tga", tga(2, 2, False))
    write(corpus, "fuzz_image", "rle.tga", tga(3, 2, True))
    write(corpus, "fuzz_image", "flat.hdr", hdr(3, 2))
    for path in ("Data/Stage/Lift/Glow.png", "Data/Texture/BlackTex.png"):
        if exists(path) and os.path.getsize(os.path.join(ROOT, path)) < 8192:
            write(corpus, "fuzz_image", os.path.basename(os.path.dirname(path)) + os.path.basename(path), read(path))


# ---- replay scripts ----

def replay_seeds(corpus):
    write(corpus, "fuzz_replay", "walk", b"# walk and jump\n0-59 W\n30 Space\n60-90 A LMB mouse:4,-2\n")
    write(corpus, "fuzz_replay", "mixed", b"10 wheel:1\n10 wheel:-3 RMB\n  \n200-210 D S C Escape # end\n")
    write(corpus, "fuzz_replay", "limits", b"0-2147483646 mouse:100000,-100000 wheel:1000\n5 mouse:100000,0\n")


def main():
    corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-fuzz", "corpus")
    gltf_seeds(corpus)
    scene_seeds(corpus)
    wav_seeds(corpus)
    image_seeds(corpus)
    replay_seeds(corpus)


if __name__ == "__main__":
    main()
