// The streaming readers against tinyxml2's reading of the same files, which the imports were
// first written for: the test data, the harnesses' seeds and thousands of generated files of
// every shape the reading rules care about give the same tree, names, order and markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "import/gpx_source.h"
#include "import/kml_source.h"
#include "import_fixtures.h"
#include "import_reference.h"
#include "model/marker.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are in the file, which the readers must handle themselves. A
// file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "" when the file reads alike, else what differs.
template <typename Source>
std::string Difference(const std::vector<std::uint8_t>& bytes,
                       SImportReference (*readAsTinyxml2)(std::span<const std::uint8_t>,
                                                          const std::string&)) {
  // Loads the bytes with both readers under the same name, so the file items agree. Trees and
  // markers are compared only if both succeed; two refusals count as alike, whatever their
  // reasons.
  Source source;
  const bool ok = source.LoadBytes(bytes, "x").ok;
  const SImportReference reference = readAsTinyxml2(bytes, "x");
  if (ok != reference.ok)
    return ok ? "only the streaming reader reads it" : "only tinyxml2 reads it";
  return ok ? CompareWithReference(source, source.PlacemarkCount(), reference) : std::string();
}

std::string KmlDifference(const std::vector<std::uint8_t>& bytes) {
  return Difference<CKmlSource>(bytes, &ReadKmlAsTinyxml2);
}

std::string GpxDifference(const std::vector<std::uint8_t>& bytes) {
  return Difference<CGpxSource>(bytes, &ReadGpxAsTinyxml2);
}

// Writes random documents of the shapes the import reads and the ways files write them.
class CGenerator {
 public:
  // The same seed repeats the same documents within one build. Another standard library or
  // compiler may give others, since the distribution's algorithm and the order in which the
  // operands of + are evaluated are not fixed by the language.
  explicit CGenerator(unsigned seed) : rng_(seed) {}

  std::string Kml() {
    // The last choice is the UTF-8 byte order mark, which may stand before the root without being
    // part of the text.
    std::string out = Pick({"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "\xEF\xBB\xBF"});
    out += Pick({"", "<!-- exported -->\n", "<!DOCTYPE kml>\n"});
    out += "<kml xmlns=\"http://www.opengis.net/kml/2.2\">" + Blank();
    const int count = Number(1, 4);
    for (int i = 0; i < count; ++i) out += Container(0);
    return out + "</kml>" + Pick({"", "\n", "\n<!-- end -->\n", " "});
  }

  std::string Gpx() {
    std::string out = Pick({"", "<?xml version=\"1.0\"?>\n"});
    out += "<gpx version=\"1.1\" creator=\"t\">" + Blank();
    const int count = Number(0, 6);
    for (int i = 0; i < count; ++i) {
      switch (Number(0, 4)) {
        case 0:
          out += Point("wpt");
          break;
        case 1:
          out += "<rte>" + Blank() + Names() + Points("rtept") + "</rte>" + Blank();
          break;
        case 2:
        // Tracks take two of the five values and so come up twice as often as the other kinds.
        case 3: {
          out += "<trk>" + Names();
          const int segments = Number(0, 3);
          for (int s = 0; s < segments; ++s) {
            out += Pick({"<trkseg>", "<trkseg >"}) + Points("trkpt") + "</trkseg>" + Blank();
            // After about one segment in four, names follow, so a track's name can also stand
            // behind or between its segments.
            if (Number(0, 3) == 0) out += Names();
          }
          out += "</trk>" + Blank();
          break;
        }
        default:
          // A waypoint inside metadata is not a child of gpx, so both readers have to agree on
          // whether depth matters.
          out += "<metadata><name>M</name><wpt lat=\"1\" lon=\"2\"/></metadata>" + Blank();
      }
    }
    // Half of the documents get a second root element, to compare what the readers do with content
    // after the first.
    return out + "</gpx>" + Blank() + Pick({"", "<gpx><wpt lat=\"3\" lon=\"4\"/></gpx>"});
  }

 private:
  // Both ends are inclusive. Every random choice goes through here.
  int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::string Pick(std::initializer_list<const char*> choices) {
    // The list must not be empty, or the range would run from 0 to -1.
    return *(choices.begin() + Number(0, static_cast<int>(choices.size()) - 1));
  }
  // Repeated entries raise the odds of no blank at all. XML does not count \v and \f as white
  // space, though C's isspace does, so they show which rule a reader follows.
  std::string Blank() { return Pick({"", "", " ", "\n  ", "\t", "\r\n\t", " \v ", "\f", "\n"}); }

  std::string Text() {
    // Covers decimal and hexadecimal references, an entity XML does not predefine (&nbsp;), and
    // inner and outer blanks. Hole 2, hole 2 and Hole 02 differ just in case or a leading zero,
    // and 10 and 9 sort differently by value and by letter, which tests the order of the tree.
    return Pick({"Green 3", " Tee  10 ", "A &amp; B", "&lt;x&gt;", "&#72;&#x49;j", "\n  Bunker\n",
                 "Pond&#10;side", "&nbsp;x", "a\tb", "x&#x20AC;", "\xC3\xA9t\xC3\xA9", "", "  ",
                 " \v ", "Hole 2", "hole 2", "Hole 02", "10", "9"});
  }

  std::string Names() {
    std::string out;
    // None, one or two names: an element may go unnamed or carry a second name that the readers
    // must treat alike.
    const int count = Number(0, 2);
    for (int i = 0; i < count; ++i) {
      switch (Number(0, 7)) {
        case 0:
          out += "<name/>";
          break;
        case 1:
          out += "<name><![CDATA[" + Pick({" C\r\nD ", "<b>", "x"}) + "]]></name>";
          break;
        case 2:
          // Cases 2 to 5 put a comment, a child element or a CDATA section in or before the text,
          // so it matters which piece a reader takes as the name.
          out += "<name>" + Blank() + "<!-- c -->" + Text() + "</name>";
          break;
        case 3:
          out += "<name>" + Text() + "<!--c-->" + Text() + "</name>";
          break;
        case 4:
          out += "<name><b>" + Text() + "</b>" + Text() + "</name>";
          break;
        case 5:
          out += "<name>" + Blank() + "<![CDATA[" + Text() + "]]>" + Text() + "</name>";
          break;
        default:
          out += "<name>" + Text() + "</name>";
      }
      out += Blank();
    }
    return out;
  }

  std::string Field() {
    // Number forms on which parsers tend to differ: signs, missing digits, exponents, hexadecimal,
    // inf and nan, overflow (1e400), underflow (1e-400) and trailing letters.
    return Pick({"-2.0012",      "51",           "+1.5",   ".5",    "1e3",   "1E-3",
                 "0x1p3",        "-0x10",        "inf",    "nan",   "1e400", "abc",
                 " 5",           "12abc",        "-",      "1.5.5", "-0",    "3.25",
                 "-2.123456789", "51.987654321", "1e-400", "0",     "00012", "7"});
  }

  std::string Coordinates() {
    std::string out;
    const int count = Number(0, 5);
    for (int i = 0; i < count; ++i) {
      // Two of the separators are character references, which become blanks only once the text is
      // decoded.
      if (i > 0) out += Pick({" ", "  ", "\n      ", "\t", "&#32;", "&#10;", " \r\n "});
      // One time in three the comma is doubled, which leaves an empty field between the numbers.
      out += Field() + Pick({",", ",", ",,"}) + Field();
      // 0 gives a position of two numbers, 1 to 3 give three, and 4 or 5 give four.
      const int more = Number(0, 5);
      if (more > 0) out += "," + Field();
      if (more > 3) out += "," + Field();
    }
    // Four of ten results use an unusual form; case 0 throws away the positions built above.
    switch (Number(0, 9)) {
      case 0:
        return "<coordinates/>";
      case 1:
        return "<coordinates><!-- first -->" + out + "</coordinates>";
      case 2:
        return "<coordinates><![CDATA[" + out + "]]></coordinates>";
      case 3:
        return "<coordinates>" + Blank() + "<?pi x?>" + out + "</coordinates>";
      default:
        return "<coordinates>" + Blank() + out + Blank() + "</coordinates>";
    }
  }

  // The depth limits nesting to two MultiGeometry levels: Geometry(0) may hold Geometry(1) and
  // that Geometry(2), where case 5 gives an empty string.
  std::string Geometry(int depth) {
    switch (Number(0, 7)) {
      case 0:
        return "<Point>" + Blank() + Coordinates() + "</Point>";
      case 1:
        return "<LineString><tessellate>1</tessellate>" + Coordinates() + "</LineString>";
      case 2:
        return "<Polygon><outerBoundaryIs><LinearRing>" + Coordinates() +
               "</LinearRing></outerBoundaryIs></Polygon>";
      // The inner ring comes first here, so a reader that takes the first ring it meets would give
      // the wrong positions.
      case 3:
        return "<Polygon><innerBoundaryIs><LinearRing>" + Coordinates() +
               "</LinearRing></innerBoundaryIs><outerBoundaryIs><LinearRing>" + Coordinates() +
               "</LinearRing></outerBoundaryIs></Polygon>";
      // Coordinates directly in the boundary, without the LinearRing that normally holds them.
      case 4:
        return "<Polygon><outerBoundaryIs>" + Coordinates() + "</outerBoundaryIs></Polygon>";
      case 5:
        return depth < 2 ? "<MultiGeometry>" + Geometry(depth + 1) + "</MultiGeometry>" : "";
      case 6:
        return "<Point/>";
      default:
        return "<Point><coordinates>-2.1,51.2,3</coordinates><coordinates>1,2,3</coordinates>"
               "</Point>";
    }
  }

  std::string Placemark(int depth) {
    std::string out = Pick({"<Placemark>", "<Placemark id=\"p\">"}) + Blank();
    const int parts = Number(0, 5);
    for (int i = 0; i < parts; ++i) {
      switch (Number(0, 5)) {
        case 0:
          out += Names();
          break;
        case 1:
          out += "<description>Surveyed &amp; checked</description>";
          break;
        case 2:
          // Placemarks inside placemarks, at most four deep, as depth runs from 0 to 3.
          if (depth < 3) out += Placemark(depth + 1);
          break;
        default:
          out += Geometry(0);
      }
      out += Blank();
    }
    // One placemark in ten is replaced by an empty element after its parts were built.
    if (Number(0, 9) == 0) return "<Placemark/>" + Blank();
    return out + "</Placemark>" + Blank();
  }

  std::string Container(int depth) {
    // Ends the recursion: containers open at depths 0 to 4, so at most five are nested, and below
    // them only placemarks follow.
    if (depth > 4) return Placemark(0);
    switch (Number(0, 5)) {
      case 0:
      case 1: {
        std::string out = "<Folder>" + Blank() + Names();
        const int count = Number(0, 4);
        for (int i = 0; i < count; ++i) out += Container(depth + 1);
        // Names may also come after the children, so the name of a folder can be known only at its
        // end.
        return out + Names() + "</Folder>" + Blank();
      }
      case 2: {
        // Elements that are not plain folders but can hold some. The closing tag is chosen from
        // the opening one so that the document stays well formed.
        std::string out = Pick({"<Document>", "<Style>", "<kml:Folder>"});
        const std::string close = out == "<Document>" ? "</Document>"
                                  : out == "<Style>"  ? "</Style>"
                                                      : "</kml:Folder>";
        out += Names();
        const int count = Number(0, 3);
        for (int i = 0; i < count; ++i) out += Container(depth + 1);
        return out + close + Blank();
      }
      case 3:
        return "<Folder/>" + Blank();
      default:
        return Placemark(0);
    }
  }

  std::string Attribute(const char* name) {
    // Valid numbers beside a decimal comma, a doubled sign, a digit written as a reference, and
    // 91, which is beyond any latitude.
    return std::string(" ") + name + "=\"" +
           Pick({"52.2", " 52.2 ", "+52.2", "-1.5", "&#53;2", "1e400", "nan", "91", "-180", "52,2",
                 "", "0x10", "+-1"}) +
           "\"";
  }

  std::string Point(const char* name) {
    std::string out = std::string("<") + name;
    // Each attribute is left out about one time in six, independently of the other.
    if (Number(0, 5) > 0) out += Attribute("lat");
    if (Number(0, 5) > 0) out += Attribute("lon");
    if (Number(0, 3) == 0) return out + "/>" + Blank();
    out += ">" + Blank();
    switch (Number(0, 5)) {
      case 0:
        out += "<ele>" + Pick({"81.5", " 8.15e1 ", "high", "", "1e999", "+3"}) + "</ele>";
        break;
      case 1:
        // An empty first elevation with a usable second one: the readers must agree on which
        // counts.
        out += "<ele/><ele>12</ele>";
        break;
      case 2:
        out += "<ele><!-- c -->12</ele>";
        break;
      default:
        break;
    }
    return out + Blank() + Names() + std::string("</") + name + ">" + Blank();
  }

  std::string Points(const char* name) {
    std::string out;
    const int count = Number(0, 4);
    for (int i = 0; i < count; ++i) out += Point(name);
    // One list in five ends with a track point hidden in extensions, deeper than the real points.
    if (Number(0, 4) == 0) out += "<extensions><trkpt lat=\"1\" lon=\"1\"/></extensions>";
    return out;
  }

  // Each draw advances this one engine, so adding or removing a choice anywhere changes every
  // document made after it.
  std::mt19937 rng_;
};

}  // namespace

TEST(StreamingImport, TheTestDataReadsAsTinyxml2ReadsIt) {
  EXPECT_EQ(KmlDifference(Bytes(kSurveyKml)), "");
  for (const char* name : {"cdata.kml", "survey.kml"}) {
    EXPECT_EQ(KmlDifference(BytesOf(fs::path(HOLMARK_FUZZ_CORPUS) / "kml" / name)), "") << name;
  }
  for (const auto& entry : fs::directory_iterator(HOLMARK_IMPORT_DATA)) {
    // The directory may hold other files; just the .gpx ones are compared.
    if (entry.path().extension() != ".gpx") continue;
    EXPECT_EQ(GpxDifference(BytesOf(entry.path())), "") << entry.path();
  }
}

TEST(StreamingImport, GeneratedFilesReadAsTinyxml2ReadsThem) {
  // A fixed seed makes a failure repeatable, and KML and GPX take turns on the same generator.
  CGenerator generator(20240501);
  for (int i = 0; i < 3000; ++i) {
    const std::string kml = generator.Kml();
    const std::string kmlDifference = KmlDifference(Bytes(kml));
    // Stops at the first difference and prints the whole document, which can then be kept as a
    // test of its own.
    ASSERT_EQ(kmlDifference, "") << "KML " << i << ":\n" << kml;
    const std::string gpx = generator.Gpx();
    const std::string gpxDifference = GpxDifference(Bytes(gpx));
    ASSERT_EQ(gpxDifference, "") << "GPX " << i << ":\n" << gpx;
  }
}
