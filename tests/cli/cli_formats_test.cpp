/*
 * Runs the tool's info, dump and convert commands on the three course formats: .pvs (binary),
 * .pvsx (XML) and .pvsb (big-endian). Courses are built in memory or as raw bytes, put into a
 * folder of the test's own and given to RunTool by path; the result is judged by the output text
 * or by reading the written file without the tool. Status 0 is success; 1 is a file that cannot be
 * read or written, told in one line with the old output kept; 2 is wrong usage, told with the
 * usage text.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "byte_builder.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "formats/binary_encoding.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "model_compare.h"
#include "state_home.h"
#include "xml_tree.h"

namespace fs = std::filesystem;

namespace {

// Counts line ends, so 1 means a single message that is also finished by a newline.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// A course with something of every kind, in values no format holds exactly.
void BuildCourse(CCourse& course) {
  course.ResetToDefault();
  course.holes.resize(3);
  // The ampersand and the angle brackets have to be escaped in XML, and info must show them plain
  // again.
  course.name = "Heath & <Links>";
  course.comment = "one line";
  course.offset.SetOffsetValues(1e-7, -2e-7, 0.3);
  CHole& hole = *course.holes[1];
  hole.name = "Second";
  // An XML reader turns CR LF into LF, so this comment comes back whole only if the writer takes
  // care of it.
  hole.comment = "dog-leg\r\nleft";
  hole.targetSet = true;
  hole.offset.SetOffsetValues(0, 3e-7, -1.5);
  hole.typeLists[MarkerType::Ref]
      .CreateSet(DisplayMode::Individual)
      ->Append(CMarker(0.9, -0.02, 12.34));
  CMarkerSet* water = hole.typeLists[MarkerType::Wat].CreateSet(DisplayMode::Joined);
  for (int i = 0; i < 4; ++i) {
    water->Append(CMarker(0.9 + i * 1.1e-6, -0.02 - i * 0.7e-6, -3.7 + i));
  }
  water->SetDisplayMode(DisplayMode::FloodFilled);
  water->closed = true;
  CMarkerSet* line = hole.typeLists[MarkerType::OOB].CreateSet(DisplayMode::Joined);
  line->Append(CMarker(-0.5, 3.1, 0));
  line->Append(CMarker(-0.5, -3.1, 1e3));
  course.holes[2]->name = "Third";
}

class CliFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time apart; a folder left by an
    // earlier run is removed before use.
    dir_ = fs::temp_directory_path() /
           ("holmark-cli-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    EXPECT_TRUE(WriteFileSafely(Path(name), bytes));
    return Path(name);
  }

  // The name must have one of the three known extensions, since the format is dereferenced here
  // and in Load().
  std::string PutCourse(const std::string& name, CCourse& course) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(WriteCourseBytes(*FormatForExtension(ExtensionOf(name)), course, bytes));
    return Put(name, bytes);
  }

  static bool Load(const std::string& path, CCourse& course) {
    std::vector<std::uint8_t> bytes;
    return ReadFileBytes(path, bytes) &&
           ReadCourseBytes(*FormatForExtension(ExtensionOf(path)), bytes, course, TitleOf(path));
  }

  static std::string Contents(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return {bytes.begin(), bytes.end()};
  }

  fs::path dir_;
};

TEST_F(CliFormatsTest, ConvertsThroughEveryPairOfFormatsAndBack) {
  // The binary file stores angles in units of 2 pi / 2147483647 and heights in units of about
  // 0.047 m; adding half a unit and truncating toward zero is off by up to 1.5 units.
  constexpr double kBinaryRounding = 1.5 * 0.0466;
  const std::string extensions[] = {"pvs", "pvsx", "pvsb"};
  for (const auto& from : extensions) {
    for (const auto& to : extensions) {
      CCourse course;
      BuildCourse(course);
      const std::string start = PutCourse("start." + from, course);
      const std::string there = Path("there." + to);
      const std::string back = Path("back." + from);
      const std::string what = from + " -> " + to;
      ASSERT_EQ(RunTool({"convert", start, there}).status, 0) << what;
      ASSERT_EQ(RunTool({"convert", there, back}).status, 0) << what;
      CCourse original, returned;
      ASSERT_TRUE(Load(start, original)) << what;
      ASSERT_TRUE(Load(back, returned)) << what;
      // Every write stamps the time of writing.
      original.modificationTime = returned.modificationTime = course.modificationTime;
      // The binary format rounds whether it is the start or the stop in between. Pairs of the
      // other two formats must give the course back exactly, with a tolerance of 0.
      const bool rounded = from == "pvs" || to == "pvs";
      EXPECT_EQ(CompareCourses(course, returned, rounded ? kBinaryRounding : 0), "") << what;
      // A start file in .pvs is rounded already, and its values survive further trips unchanged:
      // pvs -> pvsx -> pvs allows no difference. Starting from pvsx with pvs in between, the
      // rounding happens on the way and has to be allowed for.
      EXPECT_EQ(CompareCourses(original, returned, rounded && from != "pvs" ? kBinaryRounding : 0),
                "")
          << what;
    }
  }
}

TEST_F(CliFormatsTest, DumpAndInfoReadAllThreeFormatsAlike) {
  CCourse course;
  BuildCourse(course);
  // Values the binary file holds exactly, so that all three files carry the same model.
  for (const auto& hole : course.holes) {
    for (const auto& list : hole->typeLists) {
      for (const auto& set : list.sets) {
        for (auto& m : set->markers) {
          // Encoding and decoding once moves a value onto the binary format's grid, where writing
          // it again changes nothing.
          m.latitude = binary::DecodeAngle(binary::EncodeAngle(m.latitude));
          m.longitude = binary::DecodeAngle(binary::EncodeAngle(m.longitude));
          m.altitude = binary::DecodeHeight(binary::EncodeHeight(m.altitude));
        }
      }
    }
    hole->offset.SetOffsetValues(0, 0, 0);
  }
  course.offset.SetOffsetValues(0, 0, 0);
  std::vector<nlohmann::json> dumps;
  for (const char* ext : {"pvs", "pvsx", "pvsb"}) {
    const std::string file = PutCourse(std::string("course.") + ext, course);
    const Result dump = RunTool({"dump", file});
    ASSERT_EQ(dump.status, 0) << ext << dump.err;
    EXPECT_EQ(dump.err, "");
    auto json = nlohmann::json::parse(dump.out);
    json.erase("modificationTime");
    dumps.push_back(json);
    const Result info = RunTool({"info", file});
    ASSERT_EQ(info.status, 0) << ext;
    EXPECT_NE(info.out.find("Name: Heath & <Links>\n"), std::string::npos) << ext;
    EXPECT_NE(info.out.find("Holes: 3\n"), std::string::npos) << ext;
    EXPECT_NE(info.out.find("Second: 1 reference, 4 water, 2 out of bounds"), std::string::npos)
        << info.out;
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_EQ(dumps[0], dumps[2]);
  EXPECT_EQ(dumps[0]["holes"][1]["comment"], "dog-leg\r\nleft");
}

TEST_F(CliFormatsTest, UnnamedCourseTakesTheFileTitleInEveryFormat) {
  for (const char* ext : {"pvs", "pvsx", "pvsb"}) {
    CCourse course;
    course.ResetToDefault();
    const std::string file = PutCourse(std::string("Old Course.") + ext, course);
    const Result info = RunTool({"info", file});
    ASSERT_EQ(info.status, 0) << ext;
    // rfind with position 0 matches at the start only, so the name must be the first line, and
    // without the extension.
    EXPECT_EQ(info.out.rfind("Name: Old Course\n", 0), 0u) << ext;
  }
}

TEST_F(CliFormatsTest, ConvertsBinaryToTheXmlTree) {
  // A version 5 binary file built from the format description: one hole with two fairway
  // markers in a joined line.
  ByteBuilder b;
  // The fields have to come in exactly this order, as the binary format has no names for them. The
  // 1 at the end is the number of holes; the 10 in the next line is the number of marker type
  // lists in the hole.
  b.Signature().U32(5).Reserved().Str("Dunes").U32(1000).Str("c").U32(1);
  b.Str("First").Str("").U32(10);
  for (int list = 0; list < 10; ++list) {
    if (MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Fway) {
      // One set: its mode, the closed byte, the marker count 2 and the markers. A list without
      // sets is a bare 0.
      b.U32(1).U32(DisplayMode::Joined).U8(0).U32(2).Marker(1, 2, 3).Marker(4, 5, 6);
    } else {
      b.U32(0);
    }
  }
  // The 1 is the hole's target flag, expected below as a targetset of "1".
  b.U8(1).Marker(0, 0, 0).Marker(0, 0, 0);
  const std::string in = Put("dunes.pvs", b.bytes);
  const std::string out = Path("dunes.pvsx");
  ASSERT_EQ(RunTool({"convert", in, out}).status, 0);

  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(Contents(out).c_str()), tinyxml2::XML_SUCCESS);
  std::string types;
  for (int list = 0; list < 10; ++list) {
    // The expected tree follows the same list order as the file, and the empty lists still have
    // their element.
    types += MarkerTypeAt(static_cast<std::size_t>(list)) == MarkerType::Fway
                 ? " markertype(){markerset(type,closed){marker(lat,long,alt){} "
                   "marker(lat,long,alt){}}}"
                 : " markertype(){}";
  }
  EXPECT_EQ(DescribeXmlTree(doc),
            "?xml course(guid,version,lbfd,key2,name,modificationtime){comment(){#cdata} "
            "hole(name,targetset){comment(){#cdata}" +
                types + " offset(lat,long,alt){}} offset(lat,long,alt){}}");
  const auto* root = doc.FirstChildElement("course");
  EXPECT_STREQ(root->Attribute("name"), "Dunes");
  EXPECT_STREQ(root->FirstChildElement("hole")->Attribute("targetset"), "1");
  // 4 is the latitude given to the second marker above. The attribute holds the bits of the
  // decoded double as a decimal integer, which keeps the value exact.
  const double lat = binary::DecodeAngle(4);
  // Two steps on from the first markertype, because fairway is the third list.
  EXPECT_EQ(root->FirstChildElement("hole")
                ->FirstChildElement("markertype")
                ->NextSiblingElement()
                ->NextSiblingElement()
                ->FirstChildElement("markerset")
                ->LastChildElement("marker")
                ->Attribute("lat"),
            std::to_string(std::bit_cast<std::int64_t>(lat)));
}

TEST_F(CliFormatsTest, RefusesUnknownAndUpperCaseExtensions) {
  CCourse course;
  course.ResetToDefault();
  const std::string good = PutCourse("good.pvs", course);
  // A good course under a name in capitals: only the extension can be the reason for refusing it.
  const std::string upper = Put("upper.PVS", Bytes(Contents(good)));
  const std::vector<std::vector<std::string>> commands = {
      {"info", upper},
      {"dump", Put("mixed.Pvsx", Bytes("<course/>"))},
      {"info", Put("other.txt", Bytes("text"))},
      {"info", Put("noextension", Bytes("text"))},
      {"convert", good, Path("out.PVSB")},
      {"convert", good, Path("out.xml")},
      {"convert", upper, Path("out.pvsx")},
  };
  for (const auto& args : commands) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, 1) << args[1];
    EXPECT_EQ(r.out, "") << args[1];
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("unknown course file extension"), std::string::npos) << r.err;
  }
  for (const char* name : {"out.PVSB", "out.xml", "out.pvsx"}) EXPECT_FALSE(fs::exists(Path(name)));
}

TEST_F(CliFormatsTest, BadFilesFailWithOneLineAndKeepTheOutput) {
  CCourse course;
  BuildCourse(course);
  std::vector<std::uint8_t> bigEndian;
  ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::BigEndian, course, bigEndian));
  std::vector<std::uint8_t> xml;
  ASSERT_TRUE(WriteCourseBytes(CourseFileFormat::Xml, course, xml));
  const std::string text(xml.begin(), xml.end());
  std::string wrongGuid = text;
  // Only the case of two letters changes, and that alone must make the file unreadable.
  wrongGuid.replace(wrongGuid.find("43bf"), 4, "43BF");
  ByteBuilder hostile;
  // The largest 32-bit number stands where only two more bytes follow: the reader must fail on the
  // data that is there.
  hostile.U8(1).BeU32(0xFFFFFFFF).BeU16('{');

  // The extension chooses the reader, so the list also has XML bytes under .pvsb and big-endian
  // bytes under .pvsx. The 5000 open brackets and the 5000 nested holes must end in an ordinary
  // one-line message like the rest.
  const std::vector<std::string> files = {
      Path("missing.pvsx"),
      Put("empty.pvs", {}),
      Put("empty.pvsx", {}),
      Put("empty.pvsb", {}),
      Put("half.pvsx", Bytes(text.substr(0, text.size() / 2))),
      Put("guid.pvsx", Bytes(wrongGuid)),
      Put("binary.pvsx", bigEndian),
      Put("brackets.pvsx", Bytes(std::string(5000, '<') + "course")),
      Put("deep.pvsx", Bytes(text.substr(0, text.find("<hole")) +
                             [] {
                               std::string deep;
                               for (int i = 0; i < 5000; ++i) deep += "<hole>";
                               return deep;
                             }())),
      Put("half.pvsb", std::vector<std::uint8_t>(bigEndian.begin(), bigEndian.end() - 5)),
      Put("hostile.pvsb", hostile.bytes),
      Put("xml.pvsb", xml),
  };
  const std::vector<std::uint8_t> previous = Bytes("previous contents");
  // Exists before convert runs, so that the last line of the test can show that the failed
  // conversions left it as it was.
  const std::string output = Put("output.pvs", previous);
  for (const auto& file : files) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"info", file}, {"dump", file}, {"convert", file, output}}) {
      const Result r = RunTool(args);
      EXPECT_EQ(r.status, 1) << args[0] << " " << file;
      EXPECT_EQ(r.out, "") << args[0] << " " << file;
      EXPECT_EQ(LineCount(r.err), 1u) << r.err;
      EXPECT_EQ(r.err.rfind("holmark-cli: " + file + ": ", 0), 0u) << r.err;
    }
  }
  EXPECT_EQ(Contents(output), "previous contents");
}

// A file that a cut-off save left with zero first bytes fails in every format, and the message
// says where its content before that save is: beside it, or in the user's state folder for a
// file whose folder took no backup.
TEST_F(CliFormatsTest, AFileCutOffWhileSavedNamesItsBackup) {
  CCourse course;
  BuildCourse(course);
  // Puts the state folder inside the test's own folder. The object has to live through both loops,
  // as the backup path below and the tool's run must agree on that folder.
  const CStateHome home(Path("state").c_str(), nullptr);
  for (const bool inStateFolder : {false, true}) {
    for (const char* extension : {"pvs", "pvsx", "pvsb"}) {
      std::vector<std::uint8_t> bytes;
      ASSERT_TRUE(WriteCourseBytes(*FormatForExtension(extension), course, bytes));
      // The two rounds use different names: with one name, the backup beside the file from the
      // first round would still be there in the second.
      const std::string name = std::string(inStateFolder ? "shared." : "course.") + extension;
      // Copied before the first 16 bytes are cleared, as it becomes the backup.
      const std::vector<std::uint8_t> whole = bytes;
      std::fill(bytes.begin(), bytes.begin() + 16, 0);
      const std::string file = Put(name, bytes);
      const fs::path backup = inStateFolder ? StateFolderBackupPath(file) : fs::path(file + "~");
      fs::create_directories(backup.parent_path());
      ASSERT_TRUE(WriteFileSafely(backup, whole));
      const Result r = RunTool({"info", file});
      EXPECT_EQ(r.status, 1) << extension;
      EXPECT_NE(r.err.find(": " + file + ": "), std::string::npos) << r.err;
      EXPECT_NE(
          r.err.find("; its content before the last save is kept in " + backup.string() + "\n"),
          std::string::npos)
          << r.err;
      // The backup itself is the course as it was.
      const std::string restored = Path(std::string("restored.") + extension);
      // copy_file fails if the target exists, and the second round uses the same three names
      // again. The copy is needed because a name ending in "~" has no known extension.
      fs::remove(restored);
      ASSERT_TRUE(fs::copy_file(backup, restored));
      EXPECT_EQ(RunTool({"info", restored}).status, 0);
    }
  }
}

TEST_F(CliFormatsTest, FailedWriteKeepsNothingHalfDone) {
  CCourse course;
  BuildCourse(course);
  // The length 10 keeps the zero character inside; without it the string would end at "nul". XML
  // cannot hold that character, so the reading succeeds and the writing fails.
  course.holes[0]->name = std::string("nul\0inside", 10);
  const std::string in = PutCourse("nul.pvsb", course);
  const std::string out = Put("out.pvsx", Bytes("old"));
  const Result r = RunTool({"convert", in, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_EQ(Contents(out), "old");
  // A missing folder is a failure too: convert does not create one.
  const Result noFolder = RunTool({"convert", in, Path("no/such/folder/out.pvsb")});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(LineCount(noFolder.err), 1u) << noFolder.err;
}

TEST_F(CliFormatsTest, WrongUsageGivesStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", "a.pvs"},
      {"info"},
      {"info", "a.pvs", "b.pvs"},
      {"dump"},
      {"convert", "a.pvs"},
      {"convert", "a.pvs", "b.pvsx", "c.pvsb"},
      {"--no-such-option"},
  };
  // The test creates none of the files named, yet the status is 2 and not 1: wrong usage is found
  // before a file is opened.
  for (const auto& args : cases) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("holmark-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
  // Asked for by option, the usage text counts as success and goes to standard output.
  const Result help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find(".pvsx (XML), .pvsb (big-endian)"), std::string::npos);
}

}  // namespace
