/*
 * Turns the print, preview and hole book commands into lists of pages and passes these to the page
 * output. The pages are built afresh from the document at each command, with the yardage units
 * read from the preferences at that moment. Print and preview share one path up to the output
 * call, while the book also asks for a file name and reports the outcome.
 */
#include "view/print_commands.h"

#include <filesystem>

#include "app/command_table.h"
#include "app/holmark_app.h"
#include "document/holmark_doc.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/page_output.h"
#include "view/printed_pages.h"

CPrintCommands::CPrintCommands(CHolmarkDoc& document, const CHolmarkApp& app, CPageOutput& output,
                               CFileDialogs& dialogs, CMessageBox& messages)
    : document(document), app(app), output(output), dialogs(dialogs), messages(messages) {}

std::optional<CUnits> CPrintCommands::YardageUnits() const {
  if (!app.PageYardages()) return std::nullopt;
  return CUnits(app.Imperial());
}

bool CPrintCommands::OnCommand(int id) {
  const CCourse& course = document.GetCourse();
  switch (id) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: {
      const auto pages = PrintPages(course, document.IsWholeCourse(), YardageUnits());
      // No pages, as for a course without holes: nothing is sent out, yet the command counts as
      // handled.
      if (pages.empty()) return true;
      if (id == ID_FILE_PRINT) {
        output.Print(pages);
      } else {
        output.Preview(pages);
      }
      return true;
    }
    case ID_EXPORT_HOLE_BOOK:
      ExportHoleBook();
      return true;
    default:
      return false;
  }
}

bool CPrintCommands::OnUpdateCommand(int id, SCommandState& state) {
  if (id != ID_FILE_PRINT && id != ID_FILE_PRINT_PREVIEW && id != ID_EXPORT_HOLE_BOOK) {
    return false;
  }
  state.enabled = document.GetCourse().GetHoleCount() > 0;
  return true;
}

void CPrintCommands::ExportHoleBook() {
  const CCourse& course = document.GetCourse();
  const auto pages = HoleBookPages(course, YardageUnits());
  if (pages.empty()) return;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Export hole book (PDF)";
  // Beside the course file, under its name.
  if (!course.filePath.empty()) {
    request.initialFolder = std::filesystem::path(course.filePath).parent_path().string();
  }
  // The first name that isn't empty wins: with no file title and the course name Dunes, the dialog
  // proposes Dunes.pdf.
  const std::string title = !course.fileTitle.empty() ? course.fileTitle
                            : !course.name.empty()    ? course.name
                                                      : "holes";
  request.initialFileName = title + ".pdf";
  request.defaultExtension = "pdf";
  request.filter = kBookFilter;
  request.overwritePrompt = true;
  const auto path = dialogs.Show(request);
  // Without a path the export ends here, with nothing written and no message.
  if (!path) return;
  std::string reason;
  if (!output.WritePdf(*path, pages, reason)) {
    messages.ShowError(kBookFailed, reason);
    return;
  }
  // Reached only after a successful write. It reports holes, not pages: 18 holes make a book of 19
  // pages, as the course page comes first.
  document.ReportWritten(course.GetHoleCount(), *path);
}

std::vector<int> CPrintCommands::CommandIds() const {
  return {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_EXPORT_HOLE_BOOK};
}
