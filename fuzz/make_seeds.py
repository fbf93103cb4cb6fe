#!/usr/bin/env python3
"""Writes the seed corpus: binary course files (versions 0 to 5), hole records, and files of
the smallest records each format allows, from which the fuzzers grow inputs that cost a reader
the most memory for their size."""
import os
import struct

SIG = bytes([0xBB, 0xB2, 0xEE, 0x5B, 0x39, 0x31, 0xBF, 0x43,
             0x90, 0x88, 0x22, 0x67, 0x53, 0x81, 0x00, 0xB9])
HERE = os.path.dirname(os.path.abspath(__file__))


def s(text):
    data = text.encode()
    return bytes([len(data)]) + data


def marker(i, linked=None):
    rec = struct.pack('<iii', 307000000 + i * 40, -6800000 - i * 35, 600 + i)
    return rec if linked is None else rec + bytes([linked])


def old_hole(version, name):
    out = s(name) + struct.pack('<I', 10)
    for t in range(10):
        count = 1 if t < 2 else (4 if t in (2, 7) else 0)
        out += struct.pack('<I', count)
        for k in range(count):
            out += marker(10 * t + k, None if version == 0 else (1 if k % 3 else 0))
    if version >= 2:
        out += struct.pack('<I', 1)
    return out


def new_hole(version, name):
    out = s(name) + s('hole comment\r\nsecond line') + struct.pack('<I', 10)
    for t in range(10):
        if t in (0, 1):
            out += struct.pack('<I', 1) + struct.pack('<IBI', 0, 0, 1) + marker(t)
        elif t in (4, 7):
            out += struct.pack('<I', 2)
            out += struct.pack('<IBI', 2, 1, 3) + b''.join(marker(t * 10 + k) for k in range(3))
            out += struct.pack('<IBI', 1, 0, 2) + b''.join(marker(t * 20 + k) for k in range(2))
        else:
            out += struct.pack('<I', 0)
    out += bytes([1])
    if version == 5:
        out += struct.pack('<iii', 12, -7, 30)
    return out


def course(version):
    out = SIG + struct.pack('<I', version)
    if version == 2:
        out += s('skipped')
    if version >= 3:
        out += b'0' * 10
    out += s('Seed Links')
    if version >= 4:
        out += struct.pack('<I', 1700000000) + s('course comment')
    out += struct.pack('<I', 2)
    for h in range(2):
        out += (old_hole if version <= 3 else new_hole)(version, 'Hole %d' % (h + 1))
    if version == 5:
        out += struct.pack('<iii', 5, 6, 7)
    return out


def write(folder, name, data):
    with open(os.path.join(HERE, 'corpus', folder, name), 'wb') as f:
        f.write(data)


for v in range(6):
    write('binary_course', 'version%d.pvs' % v, course(v))
write('binary_hole', 'hole.bin', new_hole(5, 'Clipboard hole'))
write('binary_hole', 'empty_hole.bin', s('') + s('') + struct.pack('<I', 10) + b'\0' * 40 + b'\0' + b'\0' * 12)


# Many of the smallest records: a version-0 course of empty 5-byte holes, a version-4 course of
# holes with one empty set, big-endian empty holes, XML bare holes and text between elements.
HOSTILE_COUNT = 4000
write('binary_course', 'empty_holes.pvs',
      SIG + struct.pack('<I', 0) + s('hostile') + struct.pack('<I', HOSTILE_COUNT)
      + b'\0' * 5 * HOSTILE_COUNT)
write('binary_course', 'empty_sets.pvs',
      SIG + struct.pack('<I', 4) + b'0' * 10 + s('hostile') + struct.pack('<I', 0) + s('')
      + struct.pack('<I', HOSTILE_COUNT)
      + (b'\0\0' + struct.pack('<IIIBI', 1, 1, 0, 0, 0) + b'\0') * HOSTILE_COUNT)
write('binary_hole', 'many_empty_sets.bin',
      s('') + s('') + struct.pack('<II', 1, HOSTILE_COUNT) + struct.pack('<IBI', 0, 0, 0) * HOSTILE_COUNT
      + b'\0' + b'\0' * 12)
GUID = '{5BEEB2BB-3139-43bf-9088-2267538100B9}'
write('bigendian_course', 'empty_holes.pvsb',
      bytes([1]) + struct.pack('>I', len(GUID)) + b''.join(struct.pack('>H', ord(c)) for c in GUID)
      + struct.pack('>IIIIII', 5, 0, 0, 0, 0, HOSTILE_COUNT // 8) + b'\0' * 37 * (HOSTILE_COUNT // 8)
      + b'\0' * 24)
XML_START = '<course guid="%s" version="5" lbfd="1" name="hostile">' % GUID
write('xml_course', 'bare_holes.pvsx', (XML_START + '<hole/>' * HOSTILE_COUNT + '</course>').encode())
write('xml_course', 'text_between_elements.pvsx',
      (XML_START + 'x<a/>' * HOSTILE_COUNT + '</course>').encode())


# OpenStreetMap PBF blocks whose header has no type: the reader must refuse them before
# libosmium compares the missing type.
def varint(n):
    out = b''
    while True:
        low = n & 0x7F
        n >>= 7
        if n:
            out += bytes([low | 0x80])
        else:
            return out + bytes([low])


def field(number, data):
    return bytes([number << 3 | 2]) + varint(len(data)) + data


def pbf_block(kind, message):
    blob = field(1, message)
    header = (field(1, kind.encode()) if kind else b'') + bytes([3 << 3]) + varint(len(blob))
    return struct.pack('>I', len(header)) + header + blob


OSM_HEADER = field(4, b'OsmSchema-V0.6') + field(4, b'DenseNodes')
# One node: a string table holding "", then a primitive group of one node at 52.2, -1.5.
OSM_DATA = field(1, field(1, b'')) + field(2, field(1, bytes([1 << 3]) + varint(2)
                                                  + bytes([8 << 3]) + varint(1044000000)
                                                  + bytes([9 << 3]) + varint(29999999)))
write('osm_extract', 'untyped_header_block.osm.pbf', pbf_block('', OSM_HEADER))
write('osm_extract', 'untyped_data_block.osm.pbf',
      pbf_block('OSMHeader', OSM_HEADER) + pbf_block('', OSM_DATA))
