/*
 * Tests the command-line tool end to end on course files built byte by byte: dump, info, convert,
 * its error messages and its exit statuses. Each fixture test gets its own folder, puts input
 * files there, runs the tool in the same process through RunTool and inspects the captured text or
 * the written bytes. Version5Course supplies the standard valid file, which other tests cut,
 * damage or convert. Since the bytes are laid out by hand, several expectations rest on exact byte
 * offsets in that layout. PrintableText, which escapes text for the terminal, is also tested
 * directly.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../formats/byte_builder.h"
#include "cli_run.h"
#include "cli/printable_text.h"
#include "formats/binary_encoding.h"
#include "formats/file_io.h"
#include "model/marker_type.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a private folder that is created before it and removed with all its contents
// after it.
class CliTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // The process id and the test name together keep tests apart when several test processes run
    // at once.
    dir = fs::temp_directory_path() /
          ("holmark-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces a file that already has this name, which lets a test reuse one name in a loop. The
  // temporary stream is closed at the end of its statement, so the bytes are on disk when the path
  // is returned.
  std::string Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  std::vector<std::uint8_t> Get(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return bytes;
  }
  nlohmann::json Dump(const std::string& path) {
    const Result r = RunTool({"dump", path});
    EXPECT_EQ(r.status, 0) << r.err;
    // Parsing throws when the output is not JSON, which ends the test as a failure.
    return nlohmann::json::parse(r.out);
  }
};

// A version-5 course of one hole with a flood-filled water area and a reference.
ByteBuilder Version5Course(const std::string& name) {
  ByteBuilder b;
  // The header runs: signature, version, reserved bytes, name, modification time, comment, hole
  // count. The convert test computes the position of the time from this order, so a change here
  // must be followed there.
  b.Signature().U32(5).Reserved().Str(name).U32(1234567).Str("course\r\nnote").U32(1);
  b.Str("First").Str("tee shot").U32(10);
  // Each type list is found by its position, so all ten are written even when empty.
  for (int t = 0; t < 10; ++t) {
    if (t == 0) {
      // A list starts with its number of sets; each set is then mode, closed flag, marker count
      // and the markers.
      b.U32(1).U32(0).U8(0).U32(1).Marker(307000000, -6800000, 500);
    } else if (t == 4) {
      b.U32(1).U32(2).U8(1).U32(3).Marker(1, 2, 3).Marker(4, 5, 6).Marker(7, -8, -9);
    } else {
      b.U32(0);
    }
  }
  // The target flag and the first marker, the hole's offset, end the hole. The second marker is
  // the offset of the whole course and ends the file.
  b.U8(1).Marker(10, -20, 30).Marker(-1, 2, -3);
  return b;
}

// Numbers are compared with the decoders' results, not with rounded decimals, so the dump must
// print them precisely enough to read back as the same double.
TEST_F(CliTest, DumpShowsTheModelAsHeld) {
  const auto file = Put("links.pvs", Version5Course("Links").bytes);
  const auto j = Dump(file);
  EXPECT_EQ(j["version"], 5);
  EXPECT_EQ(j["name"], "Links");
  EXPECT_EQ(j["comment"], "course\r\nnote");
  EXPECT_EQ(j["modificationTime"], 1234567);
  EXPECT_EQ(j["offset"][1].get<double>(), binary::DecodeAngle(2));
  ASSERT_EQ(j["holes"].size(), 1u);
  const auto& hole = j["holes"][0];
  EXPECT_EQ(hole["targetSet"], true);
  EXPECT_EQ(hole["offset"][2].get<double>(), binary::DecodeHeight(30));
  ASSERT_EQ(hole["types"].size(), 10u);
  EXPECT_EQ(hole["types"][0][0]["markers"][0][0].get<double>(), binary::DecodeAngle(307000000));
  const auto& water = hole["types"][4][0];
  EXPECT_EQ(water["mode"], 2);
  EXPECT_EQ(water["closed"], true);
  EXPECT_EQ(water["markers"].size(), 3u);
  EXPECT_EQ(water["markers"][2][2].get<double>(), binary::DecodeHeight(-9));
  EXPECT_TRUE(hole["types"][9].empty());
}

TEST_F(CliTest, DumpNamesAnUnnamedCourseAfterItsFile) {
  EXPECT_EQ(Dump(Put("Old Course.pvs", Version5Course("").bytes))["name"], "Old Course");
}

TEST_F(CliTest, DumpReplacesInvalidUtf8AndConvertsWideNames) {
  ByteBuilder b;
  // The name is stored wide: a three-byte mark, a count of 3, then 16-bit units with the low byte
  // first, so 3B 26 is U+263B. Version 0 goes straight from the name to the hole count, with no
  // reserved bytes, time or comment.
  b.Signature().U32(0).Raw({0xFF, 0xFE, 0xFF, 3, 'C', 0, 0xE9, 0, 0x3B, 0x26}).U32(1);
  b.Str("\xE9t\xE9").U32(0);
  const auto j = Dump(Put("wide.pvs", b.bytes));
  EXPECT_EQ(j["name"], "C\xC3\xA9\xE2\x98\xBB");
  // A lone E9 byte is not valid UTF-8, so each one becomes the replacement character U+FFFD, while
  // the t between them stays.
  EXPECT_EQ(j["holes"][0]["name"], "\xEF\xBF\xBDt\xEF\xBF\xBD");
  EXPECT_EQ(j["version"], 0);
}

TEST_F(CliTest, DumpOfOldVersionsRebuildsSetsAndTargets) {
  // Version 1: a tree line from linked flags and a target list that marks the target as set.
  ByteBuilder b;
  // Version 1 has no reserved bytes, time or comments, and its lists hold bare markers, each
  // followed by one flag byte, instead of sets.
  b.Signature().U32(1).Str("V1").U32(1).Str("H").U32(10);
  for (int t = 0; t < 10; ++t) {
    if (MarkerTypeAt(static_cast<std::size_t>(t)) == MarkerType::Tgt) {
      b.U32(1).Marker(9, 9, 9).U8(0);
    } else if (MarkerTypeAt(static_cast<std::size_t>(t)) == MarkerType::Tree) {
      // The flag on the second marker joins it to the first. The third has flag 0, so it is not
      // part of the line.
      b.U32(3).Marker(1, 1, 1).U8(0).Marker(2, 2, 2).U8(1).Marker(3, 3, 3).U8(0);
    } else {
      b.U32(0);
    }
  }
  const auto j = Dump(Put("v1.pvs", b.bytes));
  const auto& hole = j["holes"][0];
  EXPECT_EQ(hole["targetSet"], true);
  EXPECT_EQ(hole["comment"], "");
  ASSERT_EQ(hole["types"][TypeIndex(MarkerType::Tree)].size(), 2u);
  // The first two markers make a line; the third starts the separate points after it.
  EXPECT_EQ(hole["types"][TypeIndex(MarkerType::Tree)][0]["mode"], 1);
  EXPECT_EQ(hole["types"][TypeIndex(MarkerType::Tree)][0]["closed"], false);
  EXPECT_EQ(hole["types"][TypeIndex(MarkerType::Tree)][0]["markers"].size(), 2u);
  EXPECT_EQ(hole["types"][TypeIndex(MarkerType::Tree)][1]["mode"], 0);
  EXPECT_EQ(hole["types"][TypeIndex(MarkerType::Tree)][1]["markers"][0][0].get<double>(),
            binary::DecodeAngle(3));
  // This version stores no offset, so the dump has to show zeros.
  EXPECT_EQ(j["offset"], nlohmann::json::array({0.0, 0.0, 0.0}));
}

// Saving stamps a new modification time, so those four bytes are copied over from the input before
// the comparison.
TEST_F(CliTest, ConvertGivesTheSameBytesBackExceptTheTime) {
  const auto bytes = Version5Course("Links").bytes;
  const auto in = Put("in.pvs", bytes);
  const auto out = (dir / "out.pvs").string();
  const Result r = RunTool({"convert", in, out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  auto written = Get(out);
  // Must hold before the copy below, which writes into the output's bytes at a fixed position.
  ASSERT_EQ(written.size(), bytes.size());
  // Signature 16, version 4, reserved 10, then the name as one length byte and the five letters of
  // "Links": the time starts at byte 36.
  const std::size_t timeAt = 16 + 4 + 10 + 1 + 5;
  std::copy(bytes.begin() + timeAt, bytes.begin() + timeAt + 4, written.begin() + timeAt);
  EXPECT_EQ(written, bytes);
  EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
      << "no temporary file left behind";
}

// The input has to be read successfully before the output is touched, so the four old bytes
// survive a bad input.
TEST_F(CliTest, FailedConvertKeepsTheExistingOutput) {
  const auto bad = Put("bad.pvs", {1, 2, 3});
  const auto out = Put("out.pvs", {9, 9, 9, 9});
  const Result r = RunTool({"convert", bad, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Get(out), (std::vector<std::uint8_t>{9, 9, 9, 9}));
  const Result noFolder = RunTool({"convert", Put("ok.pvs", Version5Course("x").bytes),
                                   (dir / "missing" / "out.pvs").string()});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find("missing"), std::string::npos);
}

// Each case damages one part of an otherwise plausible file, and the whole message is compared,
// including its byte positions.
TEST_F(CliTest, BrokenFilesFailWithOneLineNamingTheFile) {
  auto wrongSignature = Version5Course("x").bytes;
  wrongSignature[3] = 0;
  ByteBuilder version6;
  version6.Signature().U32(6).Reserved().Str("").U32(0).Str("").U32(0).Marker(0, 0, 0);
  ByteBuilder shortReserved;
  // Five of the ten reserved bytes are present, so the file ends at 16 + 4 + 5 = 25.
  shortReserved.Signature().U32(4).Chars("00000");
  ByteBuilder hugeCount;
  // The count follows 16 + 4 + 10 header bytes, an empty name (1), the time (4) and an empty
  // comment (1), so it starts at byte 36. It has to be refused by comparison with the file size.
  hugeCount.Signature().U32(5).Reserved().Str("").U32(0).Str("").U32(0xFFFFFFFF);
  ByteBuilder hugeString;
  // The length is escaped twice, with FF and then FF FF, and the last four bytes give 0x7FFFFFFE.
  // Nothing follows them, so the data ends at 30 + 7 = 37.
  hugeString.Signature().U32(5).Reserved().Raw({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F});
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"signature.pvs", wrongSignature, "bad signature"},
      {"version6.pvs", version6.bytes, "version 6 not supported"},
      {"reserved.pvs", shortReserved.bytes, "cut short at byte 25"},
      {"count.pvs", hugeCount.bytes,
       "the count at byte 36 is larger than the file (which ends at byte 40)"},
      {"string.pvs", hugeString.bytes, "cut short at byte 37"},
      {"empty.pvs", {}, "the file is empty"},
  };
  for (const auto& c : cases) {
    const std::string file = Put(c.name, c.bytes);
    const Result r = RunTool({"dump", file});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_TRUE(r.out.empty()) << c.name;
    EXPECT_EQ(r.err, "holmark-cli: " + file + ": " + c.reason + "\n");
  }
  fs::create_directory(dir / "folder.pvs");
  for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
           {"missing.pvs", "no such file or directory"}, {"folder.pvs", "is a folder"}}) {
    const std::string file = (dir / name).string();
    EXPECT_EQ(RunTool({"info", file}).err, "holmark-cli: " + file + ": " + reason + "\n");
  }
}

// On Linux each write to /dev/full fails for lack of space. A stream may buffer its text and
// notice this only on a flush, so the tool has to flush and check the stream before it chooses its
// status.
TEST_F(CliTest, WritingTheOutputFailsWhenStandardOutputIsFull) {
  const auto file = Put("links.pvs", Version5Course("Links").bytes);
  for (const char* command : {"dump", "info"}) {
    std::ofstream full("/dev/full");
    std::ostringstream err;
    EXPECT_EQ(RunCli({command, file}, full, err), 1) << command;
    EXPECT_EQ(err.str(), "holmark-cli: standard output: no space left on device\n");
  }
}

TEST_F(CliTest, ReadOnlyOutputIsRefusedByName) {
  const auto in = Put("in.pvs", Version5Course("Links").bytes);
  const auto out = Put("out.pvsb", {9});
  ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
  const Result r = RunTool({"convert", in, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "holmark-cli: " + out + " is read-only\n");
  EXPECT_EQ(Get(out), (std::vector<std::uint8_t>{9}));
}

// Names come from the file and may hold terminal control sequences, so info must print them as
// visible escapes. The backslash itself is doubled, which keeps a real one distinct from an
// escape.
TEST_F(CliTest, InfoPrintsControlCharactersOfNamesEscaped) {
  ByteBuilder b;
  b.Signature().U32(5).Reserved().Str("\x1B]0;owned\x07Links").U32(0).Str("").U32(1);
  b.Str("Red \x1B[31mhole\xE2\x80\xAE\\").Str("").U32(0).U8(0).Marker(0, 0, 0).Marker(0, 0, 0);
  const Result r = RunTool({"info", Put("escapes.pvs", b.bytes)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Name: \\x1B]0;owned\\x07Links\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Red \\x1B[31mhole\\u202E\\\\: no markers"), std::string::npos) << r.out;
}

TEST(PrintableText, EscapesWhatCouldSteerATerminal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Links 18", "Links 18"},
      {"caf\xC3\xA9 \xE2\x98\xBB \xF0\x9F\x8F\x8C", "caf\xC3\xA9 \xE2\x98\xBB \xF0\x9F\x8F\x8C"},
      {"tab\tline\nreturn\r", "tab\\tline\\nreturn\\r"},
      {"\x1B[2J\x7F", "\\x1B[2J\\x7F"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"back\\slash", "back\\\\slash"},
      {"c1 \xC2\x9B", "c1 \\u009B"},
      {"bidi \xE2\x80\xAE \xE2\x81\xA6", "bidi \\u202E \\u2066"},
      {"bad \xFF \xC3 \xE0\x80\x80 \xED\xA0\x80",
       "bad \\xFF \\xC3 \\xE0\\x80\\x80 \\xED\\xA0\\x80"},
  };
  for (const auto& [text, printable] : cases) EXPECT_EQ(PrintableText(text), printable) << text;
}

// Tries all proper prefixes, from the empty file to one byte short. The format therefore has no
// optional tail: even the last byte of the course offset must be present.
TEST_F(CliTest, EveryTruncationOfAFileFails) {
  const auto bytes = Version5Course("Links").bytes;
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const auto file =
        Put("cut.pvs", {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)});
    EXPECT_EQ(RunTool({"dump", file}).status, 1) << cut;
  }
}

TEST_F(CliTest, ExtensionsAreMatchedExactly) {
  const auto bytes = Version5Course("x").bytes;
  for (const char* name : {"upper.PVS", "none", "other.txt", "dir.pvs/inner"}) {
    const Result r = RunTool({"info", (dir / name).string()});
    EXPECT_EQ(r.status, 1) << name;
  }
  Put("folder.pvs", {});
  fs::remove(dir / "folder.pvs");
  // A folder with an accepted extension must still be refused as input.
  fs::create_directories(dir / "folder.pvs");
  const Result folder = RunTool({"info", (dir / "folder.pvs").string()});
  EXPECT_EQ(folder.status, 1);
}

TEST_F(CliTest, InfoSummarisesHoles) {
  const Result r = RunTool({"info", Put("links.pvs", Version5Course("Links").bytes)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Name: Links"), std::string::npos);
  EXPECT_NE(r.out.find("Version: 5"), std::string::npos);
  // 1234567 seconds are 14 whole days and 24967 seconds after 1 January 1970, which falls on 15
  // January in UTC.
  EXPECT_NE(r.out.find("1970-01-15"), std::string::npos) << r.out;
  // Markers are counted, not sets: the single water area has three.
  EXPECT_NE(r.out.find("First: 1 reference, 3 water"), std::string::npos) << r.out;
}

// Calls RunCli directly because RunTool does not pass the callback that is invoked when drawing
// has to start. The commands must succeed as well, so a run that fails early cannot pass for one
// that draws nothing.
TEST_F(CliTest, CommandsThatDrawNothingStartNoDrawing) {
  const std::string file = Put("c.pvs", Version5Course("Links").bytes);
  const std::string osm = HOLMARK_OSM_FIXTURE;
  const std::vector<std::vector<std::string>> cases = {
      {"info", file},
      {"dump", file},
      {"convert", file, (dir / "c.pvsx").string()},
      {"convert", file, (dir / "c.kml").string()},
      {"import-osm", osm, "-o", (dir / "d.pvs").string()},
      {"--help"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    bool started = false;
    EXPECT_EQ(RunCli(args, out, err, [&started] { started = true; }), 0) << args[0] << err.str();
    EXPECT_FALSE(started) << args[0];
  }
}

// Covers no arguments at all, an unknown command, too few or too many files, and an unknown
// option. Usage goes to the error output in these cases, but to standard output with status 0 when
// --help asks for it.
TEST_F(CliTest, WrongUsageExitsWithTwoAndShowsUsage) {
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"frobnicate", "x.pvs"},
                                                       {"dump"},
                                                       {"dump", "a.pvs", "b.pvs"},
                                                       {"convert", "a.pvs"},
                                                       {"--no-such-option"}};
  for (const auto& args : cases) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: holmark-cli"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
  const Result help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage"), std::string::npos);
}

}  // namespace
