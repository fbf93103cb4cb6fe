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


# OpenStreetMap PBF with uncompressed blocks: the fuzzer's changes then land in the string table,
# tags, ids and node lists, where a compressed block would only stop inflating. The extract is
# the XML seed's, once with plain nodes and once with dense ones, and once with a zero byte
# inside a way's name.
def varint(n):
    out = b''
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def zigzag(n):
    return (n << 1) ^ (n >> 63)


def field(number, wire, payload):
    key = varint(number << 3 | wire)
    if wire == 0:
        return key + varint(payload)
    return key + varint(len(payload)) + payload


def packed(number, values, signed=False, delta=False):
    out, last = b'', 0
    for v in values:
        out += varint(zigzag(v - last) if signed else v)
        if delta:
            last = v
    return field(number, 2, out)


def pbf_block(kind, message):
    blob = field(1, 2, message) + field(2, 0, len(message))
    # A block without a type leaves its header's type out.
    header = (field(1, 2, kind.encode()) if kind else b'') + field(3, 0, len(blob))
    return struct.pack('>I', len(header)) + header + blob


def pbf_extract(dense, rename=None):
    import xml.etree.ElementTree as ET
    root = ET.parse(os.path.join(HERE, 'corpus', 'osm_extract', 'fernhill.osm')).getroot()
    strings = [b'']

    def sid(text):
        data = text if isinstance(text, bytes) else text.encode()
        if data not in strings:
            strings.append(data)
        return strings.index(data)

    def tags(element):
        pairs = [(t.get('k'), t.get('v')) for t in element.findall('tag')]
        if rename and element.tag == 'way' and element.get('id') == rename[0]:
            pairs.append(('name', rename[1]))
        return [sid(k) for k, _ in pairs], [sid(v) for _, v in pairs]

    def degrees(text):
        return round(float(text) * 1e7)

    nodes = root.findall('node')
    if dense:
        ids = [int(n.get('id')) for n in nodes]
        keys_vals = []
        for n in nodes:
            k, v = tags(n)
            for a, b in zip(k, v):
                keys_vals += [a, b]
            keys_vals.append(0)
        group = field(2, 2, packed(1, ids, signed=True, delta=True)
                      + packed(8, [degrees(n.get('lat')) for n in nodes], signed=True, delta=True)
                      + packed(9, [degrees(n.get('lon')) for n in nodes], signed=True, delta=True)
                      + packed(10, keys_vals))
    else:
        group = b''
        for n in nodes:
            k, v = tags(n)
            group += field(1, 2, field(1, 0, zigzag(int(n.get('id')))) + packed(2, k) + packed(3, v)
                           + field(8, 0, zigzag(degrees(n.get('lat'))))
                           + field(9, 0, zigzag(degrees(n.get('lon')))))
    for w in root.findall('way'):
        k, v = tags(w)
        refs = [int(nd.get('ref')) for nd in w.findall('nd')]
        group += field(3, 2, field(1, 0, int(w.get('id'))) + packed(2, k) + packed(3, v)
                       + packed(8, refs, signed=True, delta=True))
    kinds = {'node': 0, 'way': 1, 'relation': 2}
    for r in root.findall('relation'):
        k, v = tags(r)
        members = r.findall('member')
        group += field(4, 2, field(1, 0, int(r.get('id'))) + packed(2, k) + packed(3, v)
                       + packed(8, [sid(m.get('role')) for m in members])
                       + packed(9, [int(m.get('ref')) for m in members], signed=True, delta=True)
                       + packed(10, [kinds[m.get('type')] for m in members]))
    table = field(1, 2, b''.join(field(1, 2, s) for s in strings))
    header = field(4, 2, b'OsmSchema-V0.6') + field(4, 2, b'DenseNodes')
    return pbf_block('OSMHeader', header) + pbf_block('OSMData', table + field(2, 2, group))


first_way = None
for line in open(os.path.join(HERE, 'corpus', 'osm_extract', 'fernhill.osm')):
    if '<way id="' in line:
        first_way = line.split('"')[1]
        break
write('osm_extract', 'plain_nodes.osm.pbf', pbf_extract(dense=False))
write('osm_extract', 'dense_nodes.osm.pbf', pbf_extract(dense=True))
write('osm_extract', 'zero_byte_tag.osm.pbf', pbf_extract(dense=True, rename=(first_way, b'a\0b')))


# OpenStreetMap PBF blocks whose header has no type: the reader must refuse them before
# libosmium compares the missing type.
OSM_HEADER = field(4, 2, b'OsmSchema-V0.6') + field(4, 2, b'DenseNodes')
# One node: a string table holding "", then a primitive group of one node at 52.2, -1.5.
OSM_DATA = field(1, 2, field(1, 2, b'')) + field(2, 2, field(1, 2, field(1, 0, 2)
                                                             + field(8, 0, 1044000000)
                                                             + field(9, 0, 29999999)))
write('osm_extract', 'untyped_header_block.osm.pbf', pbf_block('', OSM_HEADER))
write('osm_extract', 'untyped_data_block.osm.pbf',
      pbf_block('OSMHeader', OSM_HEADER) + pbf_block('', OSM_DATA))
