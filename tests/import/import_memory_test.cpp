// Reading an import file takes at most three bytes of memory for each byte of its text (the
// inflated text of a KMZ), beyond a fixed allowance: the file is read in place and only the tree
// is built. A file whose tree alone would take more is refused, and says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/gpx_source.h"
#include "import/kml_source.h"
#include "import/xml_import_file.h"
#include "import_fixtures.h"
#include "memory_meter.h"
#include "temp_folder.h"

namespace {

// Outlines of a survey as a globe viewer writes them: folders of placemarks of 20 positions.
std::string Outlines(int placemarks) {
  std::string out = "<?xml version=\"1.0\"?>\n<kml><Document><name>Survey</name>\n";
  char tuple[48];
  for (int p = 0; p < placemarks; ++p) {
    if (p % 100 == 0)
      out += (p ? "</Folder>\n" : "") + std::string("<Folder><name>Hole ") +
             std::to_string(p / 100 + 1) + "</name>\n";
    out += "\t<Placemark>\n\t\t<name>Green " + std::to_string(p) +
           "</name>\n\t\t<LineString><coordinates>\n";
    for (int k = 0; k < 20; ++k) {
      std::snprintf(tuple, sizeof tuple, "\t\t\t%.7f,%.7f,%d\n", -2.0 + 1e-5 * k, 51.0 + 1e-6 * p,
                    k);
      out += tuple;
    }
    out += "\t\t</coordinates></LineString>\n\t</Placemark>\n";
  }
  return out + "</Folder>\n</Document></kml>\n";
}

// Points with their descriptions and styles: many small elements.
std::string Points(int placemarks) {
  std::string out = "<kml><Document>\n";
  for (int p = 0; p < placemarks; ++p) {
    out += "<Placemark><name>Tree " + std::to_string(p) +
           "</name><description>Oak, about twelve metres</description><styleUrl>#tree"
           "</styleUrl><TimeStamp><when>2024-05-01</when></TimeStamp><Point><coordinates>"
           "-2.0001,51.0001,3</coordinates></Point></Placemark>\n";
  }
  return out + "</Document></kml>\n";
}

std::string Repeated(const std::string& head, const std::string& piece, int times,
                     const std::string& tail) {
  std::string out = head;
  out.reserve(head.size() + piece.size() * static_cast<std::size_t>(times) + tail.size());
  for (int i = 0; i < times; ++i) out += piece;
  return out + tail;
}

// A track of points, an elevation at every tenth.
std::string Track(int points) {
  std::string out = "<gpx version=\"1.1\" creator=\"t\"><trk><name>Round</name><trkseg>\n";
  char point[96];
  for (int p = 0; p < points; ++p) {
    std::snprintf(point, sizeof point,
                  p % 10 ? "<trkpt lat=\"%.7f\" lon=\"%.7f\"/>\n"
                         : "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>81.5</ele></trkpt>\n",
                  52.0 + 1e-6 * p, -1.5 - 1e-6 * p);
    out += point;
  }
  return out + "</trkseg></trk></gpx>\n";
}

struct SMemoryCase {
  const char* name;
  bool gpx;
  std::string text;
  bool zipped;
  // Whether it reads; one that does not must say that its tree would take too much.
  bool reads;
};

}  // namespace

TEST(ImportMemory, EveryReadStaysWithinThreeBytesPerByte) {
  if (!CMemoryMeter::Available()) GTEST_SKIP() << "needs the sanitizer allocator's hooks";
  const SMemoryCase cases[] = {
      {"outlines", false, Outlines(60000), false, true},
      {"outlines in an archive", false, Outlines(60000), true, true},
      {"points", false, Points(120000), false, true},
      {"a long track", true, Track(600000), false, true},
      {"empty folders", false, Repeated("<kml>", "<Folder/>", 1500000, "</kml>"), false, false},
      {"empty waypoints", true, Repeated("<gpx>", "<wpt/>", 1900000, "</gpx>"), false, false},
  };
  TempFolder folder;
  for (const SMemoryCase& c : cases) {
    const std::vector<std::uint8_t> bytes =
        c.zipped ? ZipArchive({{"doc.kml", c.text}}) : Bytes(c.text);
    const auto path = folder.path / (c.gpx ? "file.gpx" : c.zipped ? "file.kmz" : "file.kml");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    SLoadResult result;
    std::size_t used = 0;
    {
      CMemoryMeter meter;
      if (c.gpx) {
        CGpxSource source;
        result = source.LoadFile(path.string());
      } else {
        CKmlSource source;
        result = source.LoadFile(path.string());
      }
      used = meter.PeakBytes();
    }
    EXPECT_EQ(result.ok, c.reads) << c.name << ": " << result.error;
    EXPECT_LE(used, kImportMemoryPerByte * c.text.size() + kImportMemoryAllowance)
        << c.name << ": " << static_cast<double>(used) / static_cast<double>(c.text.size())
        << " bytes of memory for each byte of " << c.text.size();
    if (!c.reads) {
      EXPECT_EQ(result.error, CImportBudget::Refusal()) << c.name;
    }
  }
}
