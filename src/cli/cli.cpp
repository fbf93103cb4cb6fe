/*
 * Runs one holmark-cli command from its argument list and turns the outcome into an exit status.
 * RunCli wraps RunCommand, which parses the options and either hands over to a function such as
 * Render, Check, Heights or ImportOsm, or does info, dump and convert itself. Courses come in
 * through LoadCourse and go out through SaveCourse, each format chosen by extension. A failure
 * travels as a CliError to Fail, which prints it and gives 1, while Usage prints the help text and
 * gives 2. info, dump, heights and import-osm finish with OutputWritten, so a cut output counts as
 * a failure too.
 */
#include "cli/cli.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <new>
#include <optional>

#include "check/problem_text.h"
#include "cli/check_command.h"
#include "cli/course_json.h"
#include "cli/course_loading.h"
#include "cli/interchange_commands.h"
#include "cli/printable_text.h"
#include "cli/render_command.h"
#include "formats/course_file.h"
#include "formats/file_io.h"
#include "imagery/elevation_model.h"
#include "imagery/heights_from_elevation.h"
#include "imagery/imagery_layer.h"
#include "model/course.h"
#include "view/imagery_underlay.h"

namespace {

const char kUsage[] =
    "Usage: holmark-cli COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  info FILE         a short summary of a course file\n"
    "  dump FILE         the course as JSON on standard output\n"
    "  convert IN OUT    reads IN and writes OUT, each format chosen by its extension;\n"
    "                    OUT may also be .geojson or .kml, a one-way export for map tools\n"
    "  render FILE -o OUT [--hole N | --course] [--size WxH] [--scale]\n"
    "                    [--reference-target] [--numbers] [--metric] [--imagery SOURCE]\n"
    "                    a picture of a hole (1 by default) or of the whole course as\n"
    "                    PNG or SVG, chosen by the extension of OUT; 800x1280 by default.\n"
    "                    A PDF OUT holds the printed page of the hole or the course.\n"
    "                    --imagery draws a georeferenced raster file or a tile URL\n"
    "                    template ({z}, {x}, {y}) under the markers; repeat it for more\n"
    "  render FILE -o BOOK.pdf --book [--yardages] [--metric] [--imagery SOURCE]\n"
    "                    the hole book: the whole course, then every hole on a page;\n"
    "                    --yardages prints each hole's length and green distances\n"
    "                    under its title (also on a hole's PDF page)\n"
    "  heights FILE --dem RASTER -o OUT [--hole N]\n"
    "                    sets marker heights from an elevation model (GeoTIFF, SRTM .hgt,\n"
    "                    any raster GDAL reads) and writes the course to OUT; prints how\n"
    "                    many markers it set and how many kept their height\n"
    "  import-osm EXTRACT -o OUT [--name TEXT]\n"
    "                    drafts a course from an OpenStreetMap extract (.osm or .osm.pbf)\n"
    "                    and writes it to OUT; prints what it drafted and what it left out\n"
    "  check COURSE... [--json] [--metric]\n"
    "                    checks course files (and the course files in folders) for\n"
    "                    problems and prints each hole's yardages, in yards unless\n"
    "                    --metric; --json prints one JSON document in metres. Exits 1\n"
    "                    when a file has an error, 2 when a file cannot be read\n"
    "\n"
    "Course files: .pvs (binary), .pvsx (XML), .pvsb (big-endian).\n";

bool SaveCourse(const std::string& file, CCourse& course, CliError& error) {
  const auto format = FormatOf(file, error);
  if (!format) return false;
  std::string reason;
  bool contentFault = false;
  if (!SaveCourseFile(*format, course, file, contentFault, nullptr, &reason)) {
    error = {file, reason};
    return false;
  }
  return true;
}

// The stored seconds are signed but read as unsigned, so values with the top bit set are dates
// after January 2038 and not before 1970. With a 64-bit time_t, -1 becomes 4294967295 and prints
// as 2106-02-07 06:28:15 UTC. gmtime_r keeps the result independent of the machine's time zone.
std::string FormatTime(std::int32_t seconds) {
  const std::time_t t = static_cast<std::time_t>(static_cast<std::uint32_t>(seconds));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buffer;
}

void PrintInfo(const CCourse& course, std::ostream& out) {
  out << "Name: " << PrintableText(course.name) << "\n";
  out << "Version: " << course.version << "\n";
  out << "Modified: " << FormatTime(course.modificationTime) << "\n";
  out << "Holes: " << course.GetHoleCount() << "\n";
  for (int i = 0; i < course.GetHoleCount(); ++i) {
    const CHole& hole = *course.holes[static_cast<std::size_t>(i)];
    // setw holds for the next item only, so it pads the hole number: 7 takes two columns like 12,
    // and the names line up.
    out << "  " << std::setw(2) << i + 1 << " "
        << (hole.name.empty() ? "(no name)" : PrintableText(hole.name)) << ":";
    bool any = false;
    for (const MarkerType type : kMarkerTypes) {
      const int count = hole.typeLists[type].MarkerCount();
      if (count == 0) continue;
      out << (any ? ", " : " ") << count << " " << MarkerTypeNoun(type);
      any = true;
    }
    out << (any ? "" : " no markers") << "\n";
  }
}

int Fail(const CliError& error, std::ostream& err) {
  PrintFailure(error, err);
  return 1;
}

int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "holmark-cli: " << problem << "\n\n";
  err << kUsage;
  return 2;
}

// The options of the render command; any of them with another command is wrong usage.
struct RenderOptions {
  // Some of these options are shared: heights also takes -o and --hole, import-osm takes -o, and
  // check takes --metric. Each of those functions lists the options it refuses, so a new option
  // has to be added to AddTo, to AnySet and to those three lists.
  QCommandLineOption output{{"o", "output"}, "The picture file to write (.png or .svg).", "OUT"};
  QCommandLineOption hole{"hole", "The hole to draw, counted from 1.", "N"};
  QCommandLineOption course{"course", "Draws the whole course."};
  QCommandLineOption size{"size", "The picture size in pixels.", "WxH"};
  QCommandLineOption scale{"scale", "Adds the scale bars to a hole."};
  QCommandLineOption referenceTarget{"reference-target", "Shows the reference and target."};
  QCommandLineOption numbers{"numbers", "Numbers the holes of the whole course."};
  QCommandLineOption metric{"metric", "Labels the scale in metres instead of yards and feet."};
  QCommandLineOption book{"book", "Writes the hole book as PDF: the course, then every hole."};
  QCommandLineOption imagery{"imagery", "Draws imagery under the markers (repeatable).", "SOURCE"};
  QCommandLineOption yardages{"yardages", "Prints each hole's yardages on its PDF page."};

  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({output, hole, course, size, scale, referenceTarget, numbers, metric, book,
                       imagery, yardages});
  }
  // Serves the commands that take no option of this group at all, such as info, dump and convert;
  // commands that share some of them check their own list instead.
  bool AnySet(const QCommandLineParser& parser) const {
    for (const auto* o : {&output, &hole, &course, &size, &scale, &referenceTarget, &numbers,
                          &metric, &book, &imagery, &yardages}) {
      if (parser.isSet(*o)) return true;
    }
    return false;
  }
};

// "WxH" with both sides from 1 to 16384 pixels.
std::optional<std::pair<int, int>> ParseSize(const QString& text) {
  // Only a lower-case x separates the sides. "800x1280" gives 800 and 1280; "800x" has an empty
  // second part that toInt rejects, "800x600x2" has three parts and "800X1280" only one, so these
  // three are refused.
  const QStringList parts = text.split('x');
  if (parts.size() != 2) return std::nullopt;
  bool okW = false, okH = false;
  const int w = parts[0].toInt(&okW);
  const int h = parts[1].toInt(&okH);
  if (!okW || !okH || w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(w, h);
}

// How long a picture waits for its imagery to be read or fetched.
constexpr auto kImageryDeadline = std::chrono::seconds(120);

// Checks the options first, then loads the course, opens the imagery and draws, so that wrong
// usage is reported before a file is read. The result of RenderCourse is mapped to a message that
// names the file concerned: the course for missing holes, the output for trouble with the picture.
int Render(const QCommandLineParser& parser, const RenderOptions& options,
           const std::vector<std::string>& files, std::ostream& err,
           const DrawingStarter& startDrawing) {
  if (files.size() != 1) return Usage(err, "render takes one course file");
  if (!parser.isSet(options.output)) return Usage(err, "render needs -o OUT");
  if (parser.isSet(options.hole) && parser.isSet(options.course)) {
    return Usage(err, "--hole and --course exclude each other");
  }
  if (parser.isSet(options.book) && (parser.isSet(options.hole) || parser.isSet(options.course))) {
    return Usage(err, "--book holds every hole; it takes no --hole or --course");
  }
  SRenderRequest request;
  request.output = parser.value(options.output).toStdString();
  // Only the syntax is checked here, since the number of holes is not known before the course is
  // loaded. A number such as 0 or 99 is passed on, and the NoSuchHole case below words the
  // failure.
  if (parser.isSet(options.hole)) {
    bool ok = false;
    request.hole = parser.value(options.hole).toInt(&ok);
    if (!ok) return Usage(err, "--hole takes a hole number");
  }
  if (parser.isSet(options.size)) {
    const auto size = ParseSize(parser.value(options.size));
    if (!size) return Usage(err, "--size takes WxH, for example 800x1280");
    request.width = size->first;
    request.height = size->second;
  }
  request.wholeCourse = parser.isSet(options.course);
  request.withScale = parser.isSet(options.scale);
  request.withReferenceAndTarget = parser.isSet(options.referenceTarget);
  request.withHoleNumbers = parser.isSet(options.numbers);
  request.imperial = !parser.isSet(options.metric);
  request.book = parser.isSet(options.book);
  request.yardages = parser.isSet(options.yardages);

  CliError error;
  CCourse course;
  if (!LoadCourse(files[0], course, error)) return Fail(error, err);
  // `layers` owns the imagery and `shown` only borrows it. The borrowed pointers stay valid while
  // the vector grows, because it moves the unique_ptrs and not the layers they point to. `layers`
  // is declared before the underlay so that it is destroyed after it.
  std::vector<std::unique_ptr<CImageryLayer>> layers;
  std::vector<CImageryUnderlay::SShownLayer> shown;
  for (const QString& source : parser.values(options.imagery)) {
    std::string reason;
    layers.push_back(CImageryLayer::Open({.location = source.toStdString()},
                                         SImageryOptions::Defaults(), reason));
    if (!layers.back()) return Fail({source.toStdString(), reason}, err);
    shown.push_back({layers.back().get(), 1});
  }
  // The deadline is one point in time, taken after the layers are opened, so several sources share
  // the 120 seconds instead of getting 120 each.
  const CImageryUnderlay underlay(std::move(shown),
                                  std::chrono::steady_clock::now() + kImageryDeadline);
  // The request holds only a pointer, so the underlay must live until RenderCourse returns.
  if (!layers.empty()) request.underlay = &underlay;
  // Called this late so that a wrong option, an unreadable course or imagery that does not open
  // fails without the cost of starting a GUI application object. Calling an empty std::function
  // would throw, hence the test.
  if (startDrawing) startDrawing();
  std::string reason;
  switch (RenderCourse(course, request, &reason)) {
    case RenderResult::Written:
      // A layer whose parts could not be read leaves them out of the picture, and says so.
      for (const auto& layer : layers) {
        // The picture has been written by now, but the status is still 1 so that a script can
        // notice the gap. Only the first layer with a message is printed.
        if (!layer->Status().empty()) {
          err << "holmark-cli: " << PrintableText(layer->Status()) << "\n";
          return 1;
        }
      }
      return 0;
    case RenderResult::NoHoles:
      return Fail({files[0], "the course has no holes to draw"}, err);
    case RenderResult::NoSuchHole:
      return Fail(
          {files[0], "there is no hole " + std::to_string(request.hole) + " (the course has " +
                         std::to_string(course.GetHoleCount()) + " holes)"},
          err);
    case RenderResult::UnknownPictureType:
      return Fail({request.output, "unknown picture extension (use png, svg or pdf)"}, err);
    case RenderResult::BookNeedsPdf:
      return Fail({request.output, "the hole book is written as PDF (use a .pdf name)"}, err);
    case RenderResult::YardagesNeedPdf:
      return Fail({request.output, "yardages go on printed pages (use a .pdf name)"}, err);
    case RenderResult::WriteFailed:
      return Fail({request.output, reason.empty() ? "cannot write the picture" : reason}, err);
  }
  return 1;
}

// Standard output that could not take everything (a full disk, a closed pipe) fails the
// command: the output is cut.
bool OutputWritten(std::ostream& out, CliError& error) {
  // Small output may still sit in the stream's buffer, where a failed write has not shown yet; the
  // flush forces it out before the state is tested.
  out.flush();
  if (out) return true;
  // If errno is 0, no system reason is known and the text falls back to "write error".
  error = {"standard output", errno != 0 ? SystemReason(errno) : "write error"};
  return false;
}

// import-osm EXTRACT -o OUT [--name TEXT]: -o is the one picture option it shares.
int ImportOsm(const QCommandLineParser& parser, const RenderOptions& options,
              const QCommandLineOption& name, const std::vector<std::string>& files,
              std::ostream& out, std::ostream& err) {
  if (files.size() != 1) return Usage(err, "import-osm takes one extract");
  if (!parser.isSet(options.output)) return Usage(err, "import-osm needs -o OUT");
  for (const auto* o :
       {&options.hole, &options.course, &options.size, &options.scale, &options.referenceTarget,
        &options.numbers, &options.metric, &options.book, &options.imagery, &options.yardages}) {
    if (parser.isSet(*o)) return Usage(err, "picture options belong to render");
  }
  const std::string output = parser.value(options.output).toStdString();
  CliError error;
  // FormatOf is called for its error alone: a bad extension of OUT ends the command before the
  // extract is read. SaveCourse works out the format again.
  if (!FormatOf(output, error)) return Fail(error, err);
  CCourse course;
  std::string summary;
  // The failure was already printed to `err` inside the call, so only the status is left to
  // return; Fail would print a second line.
  if (!DraftCourseFromOsm(files[0], parser.value(name).toStdString(), course, summary, err)) {
    return 1;
  }
  if (!SaveCourse(output, course, error)) return Fail(error, err);
  // The summary comes after the save, so it is not shown for a course that was not written. If
  // printing it fails the status is 1, although OUT has been saved by then.
  out << summary;
  return OutputWritten(out, error) ? 0 : Fail(error, err);
}

// check COURSE... [--json] [--metric]: --metric is the one picture option it shares.
int Check(const QCommandLineParser& parser, const RenderOptions& options,
          const QCommandLineOption& json, const std::vector<std::string>& files, std::ostream& out,
          std::ostream& err) {
  if (files.empty()) return Usage(err, "check takes one or more course files or folders");
  for (const auto* o : {&options.output, &options.hole, &options.course, &options.size,
                        &options.scale, &options.referenceTarget, &options.numbers, &options.book,
                        &options.imagery, &options.yardages}) {
    if (parser.isSet(*o)) return Usage(err, "picture options belong to render");
  }
  // The status is returned as it is, so 2 can mean an unreadable file here as well as wrong usage.
  return CheckCourseFiles({.paths = files,
                           .output = parser.isSet(json) ? CheckOutput::Json : CheckOutput::Text,
                           .imperial = !parser.isSet(options.metric)},
                          out, err);
}

// heights COURSE --dem RASTER -o OUT [--hole N]: -o and --hole are shared with render.
int Heights(const QCommandLineParser& parser, const RenderOptions& options,
            const QCommandLineOption& dem, const std::vector<std::string>& files, std::ostream& out,
            std::ostream& err) {
  if (files.size() != 1) return Usage(err, "heights takes one course file");
  if (!parser.isSet(dem)) return Usage(err, "heights needs --dem RASTER");
  if (!parser.isSet(options.output)) return Usage(err, "heights needs -o OUT");
  for (const auto* o :
       {&options.course, &options.size, &options.scale, &options.referenceTarget, &options.numbers,
        &options.metric, &options.book, &options.imagery, &options.yardages}) {
    if (parser.isSet(*o)) return Usage(err, "picture options belong to render");
  }
  SHeightTarget target = SHeightTarget::Course();
  CCourse course;
  CliError error;
  if (!LoadCourse(files[0], course, error)) return Fail(error, err);
  if (parser.isSet(options.hole)) {
    bool ok = false;
    const int hole = parser.value(options.hole).toInt(&ok);
    // Holes count from 1 for the user and from 0 in SHeightTarget: in a course of 18 holes, 1 to
    // 18 are accepted and 18 becomes index 17. Text that is no number gets the same failure, with
    // status 1 and not 2.
    if (!ok || hole < 1 || hole > course.GetHoleCount()) {
      return Fail({files[0], "has no hole " + parser.value(options.hole).toStdString()}, err);
    }
    target = SHeightTarget::Hole(hole - 1);
  }
  const std::string output = parser.value(options.output).toStdString();
  if (!FormatOf(output, error)) return Fail(error, err);
  const std::string raster = parser.value(dem).toStdString();
  std::string reason;
  auto model = CElevationModel::Open(raster, reason);
  if (!model) return Fail({raster, reason}, err);
  const SHeightCounts counts = SetHeightsFromElevation(course, target, *model, kNoUndo);
  if (!SaveCourse(output, course, error)) return Fail(error, err);
  out << counts.set << (counts.set == 1 ? " marker" : " markers")
      << " set from the elevation model, " << counts.kept
      << " kept (outside the model or on its no-data cells)\n";
  return OutputWritten(out, error) ? 0 : Fail(error, err);
}

// The order of the tests matters: commands with a function of their own leave early, so from the
// AnySet test on only info, dump, convert and unknown commands remain. `currentFile` is an output
// for RunCli, which names that file when memory runs out.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const DrawingStarter& startDrawing, std::string& currentFile) {
  QCommandLineParser parser;
  parser.setApplicationDescription("Reads, inspects, checks, converts and draws course files.");
  parser.addPositionalArgument("command", "info, dump, convert, render, import-osm or check");
  const QCommandLineOption help({"h", "help"}, "Shows this help.");
  parser.addOption(help);
  const RenderOptions renderOptions;
  renderOptions.AddTo(parser);
  const QCommandLineOption name("name", "The name of the drafted course.", "TEXT");
  parser.addOption(name);
  const QCommandLineOption json("json", "Prints what check found as JSON.");
  parser.addOption(json);
  const QCommandLineOption dem("dem", "The elevation model heights come from.", "RASTER");
  parser.addOption(dem);
  // parse() takes the first entry for the program name and skips it, so a name is put in front of
  // the arguments.
  QStringList list{"holmark-cli"};
  for (const auto& a : args) list << QString::fromStdString(a);
  // parse() only reports a failure, whereas process() would print its own message and end the
  // program, leaving no status to return.
  if (!parser.parse(list)) return Usage(err, parser.errorText().toStdString());
  if (parser.isSet(help)) {
    out << kUsage;
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return Usage(err, "no command given");
  const std::string command = positional[0].toStdString();
  std::vector<std::string> files;
  for (qsizetype i = 1; i < positional.size(); ++i) files.push_back(positional[i].toStdString());
  if (command != "import-osm" && parser.isSet(name)) {
    return Usage(err, "--name belongs to import-osm");
  }
  if (command != "check" && parser.isSet(json)) return Usage(err, "--json belongs to check");
  if (command == "check") return Check(parser, renderOptions, json, files, out, err);
  if (command != "heights" && parser.isSet(dem)) return Usage(err, "--dem belongs to heights");
  if (command == "heights") return Heights(parser, renderOptions, dem, files, out, err);
  if (command == "render") return Render(parser, renderOptions, files, err, startDrawing);
  if (command == "import-osm") return ImportOsm(parser, renderOptions, name, files, out, err);
  if (renderOptions.AnySet(parser)) return Usage(err, "picture options belong to render");

  CliError error;
  CCourse course;
  if (!files.empty()) currentFile = files[0];
  if (command == "info" || command == "dump") {
    if (files.size() != 1) return Usage(err, command + " takes one file");
    if (!LoadCourse(files[0], course, error)) return Fail(error, err);
    // Loading may leave an old error code behind; once cleared, errno tells OutputWritten only
    // about the printing that follows.
    errno = 0;
    if (command == "info") {
      PrintInfo(course, out);
    } else {
      WriteCourseJson(course, out);
      out << "\n";
    }
    return OutputWritten(out, error) ? 0 : Fail(error, err);
  }
  if (command == "convert") {
    if (files.size() != 2) return Usage(err, "convert takes an input and an output file");
    if (const auto map = ExportFormatForExtension(ExtensionOf(files[1]))) {
      if (!LoadCourse(files[0], course, error)) return Fail(error, err);
      return ExportCourse(course, files[1], *map, err);
    }
    // Checked before the input is read, so a mistyped OUT costs no loading.
    if (!FormatOf(files[1], error)) return Fail(error, err);
    if (!LoadCourse(files[0], course, error)) return Fail(error, err);
    currentFile = files[1];
    if (!SaveCourse(files[1], course, error)) return Fail(error, err);
    return 0;
  }
  return Usage(err, "unknown command \"" + command + "\"");
}

}  // namespace

// Only std::bad_alloc becomes a failure line here; other exceptions pass to the caller.
// `currentFile` is declared outside the try block because the handler still needs it. It stays
// empty for commands such as render and check, and the program name then takes its place.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const DrawingStarter& startDrawing) {
  // The readers and writers report running out of memory themselves; this catches what the
  // commands build around them (the JSON of a dump, a picture).
  std::string currentFile;
  try {
    return RunCommand(args, out, err, startDrawing, currentFile);
  } catch (const std::bad_alloc&) {
    return Fail({currentFile.empty() ? std::string("holmark-cli") : currentFile, "out of memory"},
                err);
  }
}
