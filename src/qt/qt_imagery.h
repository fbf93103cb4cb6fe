#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>

#include "imagery/imagery_layer.h"
#include "qt/qt_background_work.h"
#include "qt/qt_tile_service_window.h"

class CCommandTarget;
class CCourseImagery;
class CCourseImageryMemory;
class CFileDialogs;
class CHolmarkView;
class CImageryCommands;
class CImageryDock;
class CImageryLayerStack;
class CImageryPanel;
class CMainFrame;
class CMessageBox;
class CQtPageOutput;
class CSettingsBackend;
class CThumbnailImagery;
class CThumbnailView;
class QLabel;

// Where the editor keeps what it knows of imagery: the file of each course's layers and the
// recent imagery, and the tile cache with its limits.
struct SImageryPlaces {
  std::filesystem::path memoryFile;
  SImageryOptions options;

  // The user's data and cache folders.
  static SImageryPlaces ForCurrentUser();
};

// The editor's imagery put together: the layers of the open course, their memory, the Imagery
// dock, the commands that add layers, the status-bar line, and the pictures of the course view,
// the hole list and the printed pages drawn over them.
class CQtImagery {
 public:
  CQtImagery(const SImageryPlaces& places, CMainFrame& frame, CSettingsBackend& settings,
             CMessageBox& messages, CFileDialogs& dialogs);
  ~CQtImagery();
  CQtImagery(const CQtImagery&) = delete;
  CQtImagery& operator=(const CQtImagery&) = delete;

  // Draws the layers under the course view, the thumbnails (when asked for) and the pages,
  // and repaints them as pieces arrive.
  void ShowIn(CHolmarkView& view, CThumbnailView& holeList, CQtPageOutput& pages);
  // A source named on the command line, added as the user would.
  void AddSource(const std::string& location);

  CCommandTarget& Commands();
  CCourseImagery& Course() { return *course; }
  CImageryLayerStack& Stack() { return *stack; }
  CCourseImageryMemory& Memory() { return *memory; }
  CImageryDock& Dock() { return *dock; }
  CQtBackgroundWork& Work() { return work; }
  QLabel& StatusLine() { return *statusLine; }

 private:
  void ShowStatus();

  CQtBackgroundWork work;
  CQtTileServiceForm tileServices;
  std::unique_ptr<CImageryLayerStack> stack;
  std::unique_ptr<CCourseImageryMemory> memory;
  std::unique_ptr<CCourseImagery> course;
  std::unique_ptr<CThumbnailImagery> thumbnails;
  // Owned by the frame.
  CImageryDock* dock = nullptr;
  QLabel* statusLine = nullptr;
  std::unique_ptr<CImageryPanel> panel;
  std::unique_ptr<CImageryCommands> commands;
  CHolmarkView* view = nullptr;
  CThumbnailView* holeList = nullptr;
  bool thumbnailImagery = false;
};
