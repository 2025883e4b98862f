#!/usr/bin/env python3
"""Writes the Ogg Vorbis test fixture (no encoder tool is installed; this
drives the system's libvorbisenc through ctypes). Run once:
    python3 tests/engine/audio/make_ogg_fixture.py tests/engine/audio/data/tone.ogg
The fixture is mono, 44100 Hz, 22050 sample frames (0.5 s) of a 440 Hz tone."""
import ctypes as C
import math
import sys

ogg = C.CDLL("libogg.so.0")
vorbis = C.CDLL("libvorbis.so.0")
enc = C.CDLL("libvorbisenc.so.2")


class Packet(C.Structure):
    _fields_ = [("packet", C.c_void_p), ("bytes", C.c_long), ("b_o_s", C.c_long), ("e_o_s", C.c_long),
                ("granulepos", C.c_int64), ("packetno", C.c_int64)]


class Page(C.Structure):
    _fields_ = [("header", C.POINTER(C.c_ubyte)), ("header_len", C.c_long),
                ("body", C.POINTER(C.c_ubyte)), ("body_len", C.c_long)]


def opaque(n):
    return C.create_string_buffer(n)  # the library's own structs, used by pointer only


RATE, FRAMES, CHANNELS = 44100, 22050, 1
vi, vc, vd, vb, os_ = opaque(4096), opaque(4096), opaque(16384), opaque(16384), opaque(16384)
vorbis.vorbis_info_init(vi)
assert enc.vorbis_encode_init_vbr(vi, CHANNELS, C.c_long(RATE), C.c_float(0.3)) == 0
vorbis.vorbis_comment_init(vc)
vorbis.vorbis_analysis_init(vd, vi)
vorbis.vorbis_block_init(vd, vb)
ogg.ogg_stream_init(os_, 1234)
vorbis.vorbis_analysis_buffer.restype = C.POINTER(C.POINTER(C.c_float))

out = bytearray()
page = Page()


def write_page():
    out.extend(C.string_at(page.header, page.header_len))
    out.extend(C.string_at(page.body, page.body_len))


h1, h2, h3 = Packet(), Packet(), Packet()
vorbis.vorbis_analysis_headerout(vd, vc, C.byref(h1), C.byref(h2), C.byref(h3))
for h in (h1, h2, h3):
    ogg.ogg_stream_packetin(os_, C.byref(h))
while ogg.ogg_stream_flush(os_, C.byref(page)):
    write_page()

buf = vorbis.vorbis_analysis_buffer(vd, FRAMES)
for i in range(FRAMES):
    buf[0][i] = 0.5 * math.sin(2 * math.pi * 440 * i / RATE)
vorbis.vorbis_analysis_wrote(vd, FRAMES)
vorbis.vorbis_analysis_wrote(vd, 0)

packet = Packet()
while vorbis.vorbis_analysis_blockout(vd, vb) == 1:
    vorbis.vorbis_analysis(vb, None)
    vorbis.vorbis_bitrate_addblock(vb)
    while vorbis.vorbis_bitrate_flushpacket(vd, C.byref(packet)):
        ogg.ogg_stream_packetin(os_, C.byref(packet))
        while ogg.ogg_stream_pageout(os_, C.byref(page)):
            write_page()
while ogg.ogg_stream_flush(os_, C.byref(page)):
    write_page()

with open(sys.argv[1], "wb") as f:
    f.write(out)
print(len(out), "bytes")
