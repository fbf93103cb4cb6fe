// Writes the extract of a hole whose fairway is one way of a million nodes, for timing
// `holmark-cli import-osm` on it:
//   make_long_way_extract FILE.osm.pbf [NODES]
#include <cstdio>
#include <cstdlib>

#include "long_way_extract.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_long_way_extract FILE.osm.pbf|FILE.osm [NODES]\n");
    return 2;
  }
  const std::size_t nodes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  return WriteLongWayExtract(argv[1], nodes) ? 0 : 1;
}
