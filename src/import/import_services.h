#pragma once

class CFileDialogs;
class CHolmarkDoc;
class CImportDialogs;
class CMessageBox;
class CSettingsBackend;
class CTextClipboard;

// What the import commands and dialogs reach: the document they edit and the windows around.
struct SImportServices {
  CHolmarkDoc& document;
  CTextClipboard& clipboard;
  CMessageBox& messages;
  CFileDialogs& fileDialogs;
  CSettingsBackend& settings;
  CImportDialogs& dialogs;
};
