// Extracts that are damaged or made to hurt: every one ends in a clear message or a summary
// line, never in a crash, a hang or a silent loss.
#include <expat.h>
#include <gtest/gtest.h>

#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/writer.hpp>
#include <osmium/io/xml_input.hpp>

#include "formats/course_file.h"
#include "formats/file_io.h"
#include "interchange/osm_course_importer.h"
#include "model/course.h"
#include "osm_text.h"
#include "temp_folder.h"

namespace {

// One usable hole, so that everything else shows in the summary.
COsmText WithHole() {
  // Nodes 1 and 2 and way 10 are taken, so tests that add to this extract must use other ids.
  COsmText osm;
  osm.Node(1, 47.2, -35.4).Node(2, 47.203, -35.4).Way(10, {1, 2}, {{"golf", "hole"}});
  return osm;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Returns the first error, or a text in brackets that no expected message equals: "(imported)"
// when the import succeeded, "(no error)" when it failed without saying why. A refused extract
// must also leave the course without holes, which is checked here for each caller.
std::string ImportError(const std::vector<std::uint8_t>& bytes, const SOsmLimits& limits = {}) {
  CCourse course;
  COsmCourseImporter importer;
  SOsmImportOptions options;
  options.limits = limits;
  if (importer.ImportBytes(bytes, "bad.osm", course, options)) return "(imported)";
  EXPECT_EQ(course.GetHoleCount(), 0);
  return importer.Errors().empty() ? "(no error)" : importer.Errors().front();
}

// Returns the fixture as PBF bytes instead of a path, because the folder holding the file is local
// to this function.
std::vector<std::uint8_t> FixturePbf() {
  TempFolder folder;
  const auto path = folder.path / "x.osm.pbf";
  {
    osmium::io::Reader reader(HOLMARK_OSM_FIXTURE);
    osmium::io::Writer writer(osmium::io::File(path.string(), "pbf"));
    while (osmium::memory::Buffer buffer = reader.read()) writer(std::move(buffer));
    // Flushes the writer; without it the bytes read below could lack the last blocks.
    writer.close();
    reader.close();
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return bytes;
}

// A PBF block whose header gives its size but no type.
const std::vector<std::uint8_t> kUntypedBlock = {0, 0, 0, 2, 0x18, 2, 0x0a, 0};

// Stands for a zero byte until the PBF is written: osmium's writer takes tags up to their first
// zero byte, so the byte goes into the written string table afterwards.
constexpr char kZeroByte = '\x7f';

// An uncompressed PBF of the hole way 10 (nodes 1 and 2), the tree node 3 and the bunker
// multipolygon 40 over way 30 (nodes 4 to 6), each with the tags given for it besides or in place
// of its own; every kZeroByte of those keys and values is a zero byte in the file.
std::vector<std::uint8_t> PbfWithTags(const COsmText::Tags& way, const COsmText::Tags& tree,
                                      const COsmText::Tags& relation) {
  using namespace osmium::builder::attr;  // NOLINT(google-build-using-namespace)
  // Works on its own copy of the tags. A key that is already there gets the new value in place, so
  // {"golf", "driving_range"} turns the bunker relation into another feature; a new key is
  // appended.
  const auto with = [](COsmText::Tags tags, const COsmText::Tags& more) {
    for (const auto& [key, value] : more) {
      const auto same = std::find_if(tags.begin(), tags.end(),
                                     [&key = key](const auto& tag) { return tag.first == key; });
      if (same != tags.end()) {
        same->second = value;
      } else {
        tags.emplace_back(key, value);
      }
    }
    return tags;
  };

  // The buffer starts at 4096 bytes and may grow while objects are added. Growing can move its
  // contents, which is harmless here because no reference into it is kept.
  osmium::memory::Buffer buffer{4096, osmium::memory::Buffer::auto_grow::yes};
  // _location takes longitude first, the reverse of COsmText::Node; swapping them would move the
  // nodes to another part of the world.
  osmium::builder::add_node(buffer, _id(1), _version(1), _location(-35.4, 47.2));
  osmium::builder::add_node(buffer, _id(2), _version(1), _location(-35.4, 47.203));
  osmium::builder::add_node(buffer, _id(3), _version(1), _location(-35.401, 47.201),
                            _tags(with({{"natural", "tree"}}, tree)));
  osmium::builder::add_node(buffer, _id(4), _version(1), _location(-35.4012, 47.2012));
  osmium::builder::add_node(buffer, _id(5), _version(1), _location(-35.4008, 47.2012));
  osmium::builder::add_node(buffer, _id(6), _version(1), _location(-35.401, 47.2016));
  osmium::builder::add_way(buffer, _id(10), _version(1), _nodes({1, 2}),
                           _tags(with({{"golf", "hole"}}, way)));
  // Closes the ring by ending on node 4 again. The way has no tags, so it counts as a bunker only
  // through relation 40.
  osmium::builder::add_way(buffer, _id(30), _version(1), _nodes({4, 5, 6, 4}));
  osmium::builder::add_relation(
      buffer, _id(40), _version(1), _member(osmium::item_type::way, 30, "outer"),
      _tags(with({{"type", "multipolygon"}, {"golf", "bunker"}}, relation)));
  TempFolder folder;
  const auto path = folder.path / "tags.osm.pbf";
  {
    osmium::io::File file(path.string(), "pbf");
    // Uncompressed blocks keep the tag texts as plain bytes in the file. The search below relies
    // on that; in compressed blocks it would find nothing.
    file.set("pbf_compression", "none");
    osmium::io::Writer writer(file);
    writer(std::move(buffer));
    writer.close();
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  // Looks up each given key and value in the written file and turns its placeholder bytes into
  // zero bytes. One byte replaces one byte, so the length fields of the PBF still hold: a,
  // placeholder, b becomes a, 0, b, still three bytes long. Texts without a placeholder are found
  // but stay as they are.
  for (const COsmText::Tags* tags : {&way, &tree, &relation}) {
    for (const auto& [key, value] : *tags) {
      for (const std::string* text : {&key, &value}) {
        // Finds the first occurrence only, so a text with a placeholder should be given to one
        // object per call.
        const auto at = std::search(bytes.begin(), bytes.end(), text->begin(), text->end());
        // Fails the test if the text isn't in the file, since a zero byte that was not planted
        // would make a later check meaningless.
        EXPECT_NE(at, bytes.end()) << *text;
        if (at != bytes.end())
          std::replace(at, at + text->size(), std::uint8_t{kZeroByte}, std::uint8_t{0});
      }
    }
  }
  return bytes;
}

}  // namespace

TEST(OsmHostileInput, UnreadableDataFailsWithTheReason) {
  const std::string hole = WithHole().Text();
  std::string nested = "<osm version=\"0.6\">";
  // None of the 100000 nodes is closed, so each sits inside the one before. The expected message
  // arises at the second node already, long before the depth could matter.
  for (int i = 0; i < 100000; ++i) nested += "<node id=\"1\" lat=\"0\" lon=\"0\">";
  const std::vector<std::uint8_t> pbf = FixturePbf();
  // The whole fixture with a bad block after it, so the reader meets the fault only once it has
  // passed good data. The bare block in the case list puts the same fault at the very start.
  std::vector<std::uint8_t> untypedData = pbf;
  untypedData.insert(untypedData.end(), kUntypedBlock.begin(), kUntypedBlock.end());
  struct SCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // Each error is the part of the message that names the cause. The "reference" case writes the
  // exponent as &#101;, which XML reads as the letter e, so a check for that letter in the raw
  // text alone would miss it; its single quotes and the spaces around the equals sign are legal
  // XML too.
  const SCase cases[] = {
      {"empty", {}, "the file is empty"},
      {"noise", {0x00, 0x00, 0x00, 0x0d, 0xff, 0x13, 0x37}, "PBF error"},
      {"entities", Bytes("<!DOCTYPE osm [<!ENTITY a \"aaaa\">]><osm version=\"0.6\">&a;</osm>"),
       "the file declares a document type of its own"},
      {"entity in the text", Bytes("<osm version=\"0.6\">&a;</osm>"), "XML"},
      {"cut short", Bytes(hole.substr(0, hole.size() / 2)), "XML"},
      {"nested", Bytes(nested), "Unknown element in <node>"},
      {"exponent", Bytes("<osm version=\"0.6\"><node id=\"1\" lat=\"1e999\" lon=\"0\"/></osm>"),
       "node positions must be plain decimal numbers of degrees"},
      {"reference",
       Bytes("<osm version=\"0.6\"><node id=\"1\" lat = '1&#101;99' lon=\"0\"/></osm>"),
       "node positions must be plain decimal numbers of degrees"},
      // A quote inside a processing instruction must not hide the node after it, nor may an
      // attribute default of the document type give a node a position.
      {"instruction",
       Bytes("<osm version=\"0.6\"><?pi > <a b='?><node id=\"1\" lat=\"1e999\" lon=\"0\"/>"
             "'?></osm>"),
       "node positions must be plain decimal numbers of degrees"},
      {"attribute default",
       Bytes("<!DOCTYPE osm [<!ATTLIST node lat CDATA \"1e999\">]><osm version=\"0.6\">"
             "<node id=\"1\" lon=\"0\"/></osm>"),
       "the file declares a document type of its own"},
      {"not a number", Bytes("<osm version=\"0.6\"><node id=\"1\" lat=\"nan\" lon=\"0\"/></osm>"),
       "wrong format for coordinate"},
      {"pbf cut short",
       std::vector<std::uint8_t>(pbf.begin(), pbf.begin() + static_cast<long>(pbf.size() / 2)),
       "PBF error"},
      {"pbf header block without a type", kUntypedBlock, "a block of the extract has no type"},
      {"pbf data block without a type", untypedData, "a block of the extract has no type"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ImportError(c.bytes);
    // rfind with position 0 tests whether the message starts with this text, without searching the
    // rest of it.
    EXPECT_EQ(error.rfind("not a readable OpenStreetMap extract: ", 0), 0u) << error;
    // The cause only has to occur somewhere in the message, so a short entry such as "XML" matches
    // whatever detail surrounds it.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(OsmHostileInput, SizesAreBoundedBeforeAndWhileReading) {
  std::vector<std::uint8_t> fixture;
  ASSERT_TRUE(ReadFileBytes(HOLMARK_OSM_FIXTURE, fixture));
  SOsmLimits small;
  // Far below the size of the fixture, so the import is refused by the length of the input alone.
  small.maxFileBytes = 100;
  EXPECT_EQ(ImportError(fixture, small),
            "not a readable OpenStreetMap extract: the file is larger than 100 bytes");
  SOsmLimits little;
  // Here the file passes the size check under the default limit, and the refusal comes from the
  // amount of map data read out of it.
  little.maxDataBytes = 1000;
  EXPECT_EQ(ImportError(fixture, little),
            "not a readable OpenStreetMap extract: the extract holds more than 1000 bytes of map "
            "data");
  // A file is measured before it is read.
  CCourse course;
  // One importer serves both calls below. The second expects its own message at the front, so the
  // errors of the first must be gone by then.
  COsmCourseImporter importer;
  SOsmImportOptions options;
  options.limits = small;
  EXPECT_FALSE(importer.Import(HOLMARK_OSM_FIXTURE, course, options));
  EXPECT_EQ(importer.Errors().front(),
            "not a readable OpenStreetMap extract: the file is larger than 100 bytes");
  EXPECT_FALSE(importer.Import("/no/such/extract.osm", course));
  EXPECT_EQ(importer.Errors().front(), "cannot open the file");
}

TEST(OsmHostileInput, HeightsThatAreNoNumbersBecomeZeroAndAreCounted) {
  COsmText osm = WithHole();
  // The first five are no usable numbers: words, an exponent beyond the range of a double, and a
  // decimal comma. "12 m" counts as 12, because a unit after the number is accepted. The checks
  // below go by these positions, so a new bad height belongs before "12 m" and changes the counts.
  const char* heights[] = {"nan", "inf", "-Infinity", "1e999", "12,5", "12 m", "-3.5"};
  long long id = 100;
  for (const char* ele : heights) {
    osm.Node(id++, 47.201, -35.401, {{"natural", "tree"}, {"ele", ele}});
  }
  CCourse course;
  COsmCourseImporter importer;
  ASSERT_TRUE(importer.ImportBytes(osm.Bytes(), "t.osm", course));
  const auto& trees = course.holes[0]->typeLists[MarkerType::Tree].sets[0]->markers;
  // Trees with a bad height are kept, so seven markers are expected. The ASSERT guards the
  // indexing that follows.
  ASSERT_EQ(trees.size(), 7u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(trees[i].altitude, 0) << heights[i];
  EXPECT_EQ(trees[5].altitude, 12);
  EXPECT_EQ(trees[6].altitude, -3.5);
  // One note gives the number of bad tags, five here, instead of a line for each node.
  EXPECT_EQ(
      importer.Summary().notes,
      (std::vector<std::string>{"5 ele tags are no number of metres; those nodes are at 0 m"}));
}

TEST(OsmHostileInput, BrokenReferencesLeaveTheirFeatureOut) {
  COsmText osm = WithHole();
  // The position is passed as text, so 95.0 goes into the extract as written. Latitudes end at 90
  // degrees, which makes the node invalid.
  osm.Node(20, "95.0", "-35.4", {{"natural", "tree"}})
      .Node(21, 47.201, -35.401)
      .Node(22, 47.201, -35.399)
      .Node(23, 47.2015, -35.400)
      // A ring that does not close, and one whose way is missing.
      .Way(30, {21, 22, 23})
      .Relation(40, {{"way", 30, "outer"}}, {{"type", "multipolygon"}, {"golf", "bunker"}})
      .Relation(41, {{"way", 77, "outer"}}, {{"type", "multipolygon"}, {"golf", "green"}})
      // Multipolygons and sites that name each other in a loop.
      .Relation(50, {{"relation", 51, "outer"}}, {{"type", "multipolygon"}, {"golf", "fairway"}})
      .Relation(51, {{"relation", 50, "outer"}}, {{"type", "multipolygon"}, {"golf", "fairway"}})
      .Relation(52, {{"relation", 53, ""}}, {{"type", "site"}})
      .Relation(53, {{"relation", 52, ""}}, {{"type", "site"}})
      // A way made of a node it does not have, and an area tagged on an open way.
      .Way(60, {21, 99, 22, 21}, {{"golf", "tee"}})
      .Way(61, {21, 22}, {{"golf", "green"}});
  CCourse course;
  COsmCourseImporter importer;
  // The import still succeeds, because the hole from WithHole is intact; faults elsewhere cost
  // their own feature only.
  ASSERT_TRUE(importer.ImportBytes(osm.Bytes(), "t.osm", course));
  EXPECT_EQ(importer.Summary().features, 0);
  // The two sites that refer to each other are counted like other unknown features and appear
  // nowhere among those left out.
  EXPECT_EQ(importer.Summary().unknownFeatures, (std::map<std::string, int>{{"type=site", 2}}));
  // Ways come before relations, although ways 60 and 61 were added last. Way 30 has no tags and
  // gets no line of its own; its open ring is reported for relation 40, which uses it.
  EXPECT_EQ(importer.Summary().leftOut,
            (std::vector<std::string>{
                "node 20 (natural=tree): has no valid position",
                "way 60 (golf=tee): refers to node 99, which the extract does not hold",
                "way 61 (golf=green): not a closed area",
                "relation 40 (golf=bunker): its ways do not close into rings",
                "relation 41 (golf=green): refers to way 77, which the extract does not hold",
                "relation 50 (golf=fairway): refers to relation 51; a multipolygon is made of "
                "ways only",
                "relation 51 (golf=fairway): refers to relation 50; a multipolygon is made of "
                "ways only",
            }));
}

TEST(OsmHostileInput, ControlCharactersLeaveTheDraftsNamesAndItsSummary) {
  // XML extracts cannot carry them; a PBF string can.
  const std::vector<std::uint8_t> pbf =
      PbfWithTags({{"name", "Gorse\x01\tGate\x1B[2J"}, {"par", "4\x07"}}, {{"natural", "tree\x01"}},
                  {{"golf", "driving\x08_range"}});
  CCourse course;
  COsmCourseImporter importer;
  SOsmImportOptions options;
  options.name = "Fern\x01hill";
  // The name from the options holds a control character as well, so the cleaning must cover it and
  // not only the tags.
  ASSERT_TRUE(importer.ImportBytes(pbf, "t.osm.pbf", course, options));
  EXPECT_EQ(course.name, "Fernhill");
  // The bytes 0x01 and 0x1B are dropped, while the tab stays, as XML allows it. The "[2J" after
  // the escape byte is ordinary text and remains.
  EXPECT_EQ(course.holes[0]->name, "Hole 1: Gorse\tGate[2J");
  EXPECT_EQ(course.holes[0]->comment, "Par 4");
  // The tag value was "tree" with 0x01 after it, so it counts as a tree only if it is cleaned
  // before tags are matched.
  EXPECT_EQ(course.holes[0]->typeLists[MarkerType::Tree].MarkerCount(), 1);
  EXPECT_EQ(importer.Summary().unknownFeatures,
            (std::map<std::string, int>{{"golf=driving_range", 1}}));

  // Saved, the draft is XML that a strict parser reads.
  std::vector<std::uint8_t> saved;
  // XML 1.0 forbids most control characters, even as character references, so one left in a name
  // would make the saved file unreadable to expat.
  ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, course, saved));
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The final 1 marks this as the last piece of input, so expat also reports a document that ends
  // too early.
  const auto status = XML_Parse(parser, reinterpret_cast<const char*>(saved.data()),
                                static_cast<int>(saved.size()), 1);
  EXPECT_EQ(status, XML_STATUS_OK) << XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
}

TEST(OsmHostileInput, TagsHoldingAZeroByteRefuseTheExtract) {
  // Joined from parts because in a single literal the b after \x7f would be read as another hex
  // digit of the escape.
  const std::string zeroed = std::string("a") + kZeroByte + "b";
  struct SCase {
    const char* name;
    COsmText::Tags way, tree, relation;
    const char* error;
  };
  // Each case plants the zero byte in one kind of object: way, node or relation, and in a key as
  // well as in values. In the third case it is the last byte of the value, where reading up to the
  // first zero would yield a harmless "x".
  const SCase cases[] = {
      {"a hole's name", {{"name", zeroed}}, {}, {}, "way 10 has a tag that holds a zero byte"},
      {"a tree's key", {}, {{zeroed, "x"}}, {}, "node 3 has a tag that holds a zero byte"},
      {"a zero byte closing a value",
       {},
       {{"name", std::string("x") + kZeroByte}},
       {},
       "node 3 has a tag that holds a zero byte"},
      {"a multipolygon's name",
       {},
       {},
       {{"name", zeroed}},
       "relation 40 has a tag that holds a zero byte"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImportError(PbfWithTags(c.way, c.tree, c.relation)),
              std::string("not a readable OpenStreetMap extract: ") + c.error);
  }
  // Without the zero bytes the same extract drafts its hole, tree and bunker.
  CCourse course;
  COsmCourseImporter importer;
  // The counterpart to the cases above: the same builder with plain tags imports, so those
  // refusals come from the zero byte and not from how the PBF is built. The two features are the
  // tree and the bunker; the hole is counted separately.
  ASSERT_TRUE(importer.ImportBytes(
      PbfWithTags({{"name", "ab"}}, {{"name", "ab"}}, {{"name", "ab"}}), "t.osm.pbf", course));
  EXPECT_EQ(course.holes[0]->name, "Hole 1: ab");
  EXPECT_EQ(importer.Summary().features, 2);
}
