#!/usr/bin/env python3
"""Writes a table of music tracks into a folder: for each format a whole
track, and the same track cut, with bits flipped, with noise behind its magic
number and with a garbled middle. The same bytes every run.

Usage: damaged_tracks.py <folder>
"""
import ctypes
import math
import os
import random
import sys

SF_FORMATS = {
    "flac": 0x170000 | 0x0002,
    "ogg": 0x200000 | 0x0060,
    "mp3": 0x230000 | 0x0082,
    "wav": 0x010000 | 0x0002,
}


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def tone(path, sf_format, seconds):
    lib = ctypes.CDLL("libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_writef_short.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_short), ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    info = SfInfo(0, 22050, 2, sf_format, 0, 0)
    f = lib.sf_open(path.encode(), 0x20, ctypes.byref(info))
    if not f:
        sys.exit(f"cannot write {path}")
    frames = int(22050 * seconds)
    pcm = (ctypes.c_short * (2 * frames))()
    for i in range(frames):
        pcm[2 * i] = pcm[2 * i + 1] = int(6000 * math.sin(i * 0.05))
    lib.sf_writef_short(f, pcm, frames)
    lib.sf_close(f)
    with open(path, "rb") as whole:
        return whole.read()


def module():
    """A four-channel tracker module: one square-wave sample struck on the
    first row of each of its two pattern positions, which loop."""
    m = bytearray(b"tune".ljust(20, b"\0"))
    for i in range(31):
        sample = bytearray(30)
        if i == 0:
            sample[22:24] = (500).to_bytes(2, "big")
            sample[25] = 64
            sample[29] = 1
        m += sample
    m += bytes([2, 127]) + bytes(128) + b"M.K."
    pattern = bytearray(1024)
    pattern[0:3] = bytes([0x00, 214, 0x10])
    m += pattern
    m += bytes((60 if (i // 20) % 2 else 196) for i in range(1000))
    return bytes(m)


def main():
    folder = sys.argv[1]
    rng = random.Random(7)
    noise = lambda n: bytes(rng.randrange(256) for _ in range(n))
    wholes = {ext: tone(os.path.join(folder, "whole." + ext), f, 3.0) for ext, f in SF_FORMATS.items()}
    wholes["mod"] = module()
    magic = {"flac": b"fLaC", "ogg": b"OggS", "mp3": b"ID3\x03", "wav": b"RIFF", "mod": wholes["mod"][:1084]}
    for ext, whole in wholes.items():
        damaged = {
            "whole": whole,
            "cut": whole[: len(whole) // 3],
            "flips": bytearray(whole),
            "noise": magic[ext] + noise(20000),
            "garbled": whole[: len(whole) // 3] + noise(500) + whole[len(whole) // 3 + 500:],
        }
        for _ in range(40):
            at = rng.randrange(64, len(whole))
            damaged["flips"][at] ^= 1 << rng.randrange(8)
        for kind, data in damaged.items():
            with open(os.path.join(folder, f"{kind}.{ext}"), "wb") as f:
                f.write(bytes(data))


main()
