#!/usr/bin/env python3
"""Writes assets/empty.json: a small looping Lottie animation of an open, empty carton with a
magnifying glass hovering over it (200 x 200, 30 fps, 2 s)."""
import json
import pathlib

FRAMES = 60


def colour(hex_text, alpha=1.0):
    value = int(hex_text, 16)
    return [((value >> 16) & 255) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255, alpha]


def fixed(value):
    return {"a": 0, "k": value}


def looping(start, middle):
    ease_in, ease_out = {"x": [0.45], "y": [1]}, {"x": [0.55], "y": [0]}
    return {"a": 1, "k": [
        {"t": 0, "s": start, "e": middle, "i": ease_in, "o": ease_out},
        {"t": FRAMES // 2, "s": middle, "e": start, "i": ease_in, "o": ease_out},
        {"t": FRAMES, "s": start},
    ]}


def transform(position=(0, 0), rotation=0):
    return {"ty": "tr", "p": fixed(list(position)), "a": fixed([0, 0]), "s": fixed([100, 100]),
            "r": fixed(rotation), "o": fixed(100), "sk": fixed(0), "sa": fixed(0)}


def rect(centre, size, radius):
    return {"ty": "rc", "d": 1, "p": fixed(list(centre)), "s": fixed(list(size)), "r": fixed(radius)}


def ellipse(centre, size):
    return {"ty": "el", "d": 1, "p": fixed(list(centre)), "s": fixed(list(size))}


def fill(hex_text, opacity=100):
    return {"ty": "fl", "c": fixed(colour(hex_text)), "o": fixed(opacity), "r": 1}


def stroke(hex_text, width):
    return {"ty": "st", "c": fixed(colour(hex_text)), "o": fixed(100), "w": fixed(width), "lc": 2, "lj": 2}


def group(name, items, position=(0, 0), rotation=0):
    return {"ty": "gr", "nm": name, "it": items + [transform(position, rotation)]}


def layer(index, name, shapes, position=None, rotation=None, scale=None):
    return {
        "ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ao": 0, "bm": 0,
        "ip": 0, "op": FRAMES, "st": 0,
        "ks": {
            "o": fixed(100),
            "r": rotation or fixed(0),
            "p": position or fixed([0, 0, 0]),
            "a": fixed([0, 0, 0]),
            "s": scale or fixed([100, 100, 100]),
        },
        "shapes": shapes,
    }


glass = layer(1, "glass", [
    group("handle", [rect((0, 36), (10, 28), 5), fill("F18801")], rotation=-45),
    group("lens", [ellipse((0, 0), (46, 46)), fill("FFFFFF", 70), stroke("F18801", 7)]),
], position=looping([124, 66, 0], [124, 50, 0]), rotation=looping([-8], [8]))

carton = layer(2, "carton", [
    group("left flap", [rect((0, 0), (58, 10), 3), fill("D3DBE0"), stroke("A9B4BB", 3)], (58, 104), -18),
    group("right flap", [rect((0, 0), (58, 10), 3), fill("D3DBE0"), stroke("A9B4BB", 3)], (142, 104), 18),
    group("opening", [rect((100, 116), (116, 10), 2), fill("BFC9D0")]),
    group("body", [rect((100, 142), (120, 62), 8), fill("E4E9EC"), stroke("A9B4BB", 4)]),
])

shadow = layer(3, "shadow", [
    group("shadow", [ellipse((0, 0), (140, 12)), fill("000000", 12)]),
], position=fixed([100, 180, 0]), scale=looping([100, 100, 100], [90, 90, 100]))

animation = {"v": "5.7.4", "fr": 30, "ip": 0, "op": FRAMES, "w": 200, "h": 200, "nm": "empty",
             "ddd": 0, "assets": [], "layers": [glass, carton, shadow]}

target = pathlib.Path(__file__).resolve().parent.parent / "assets" / "empty.json"
target.write_text(json.dumps(animation, separators=(",", ":")) + "\n")
