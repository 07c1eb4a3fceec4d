#!/usr/bin/env python3
"""Writes the two background pictures of the simulation as 24-bit PNG files into resources/."""
import pathlib
import struct
import zlib

GREY = (128, 128, 128)
REST_LINE = (172, 172, 172)
WHITE = (255, 255, 255)
ZERO_LINE = (1, 1, 1)


def picture(width, height, fill, lines):
    """lines: (row, first column, last column, colour)"""
    rows = [[fill] * width for _ in range(height)]
    for row, first, last, colour in lines:
        for column in range(first, last + 1):
            rows[row][column] = colour
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB, no alpha
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    resources = pathlib.Path(__file__).resolve().parent.parent / "resources"
    write_png(resources / "view_background.png",
              picture(300, 656, GREY, [(328, 1, 299, REST_LINE)]))
    write_png(resources / "plot_background.png",
              picture(700, 400, WHITE, [(100, 1, 698, ZERO_LINE), (300, 2, 698, ZERO_LINE)]))


if __name__ == "__main__":
    main()
