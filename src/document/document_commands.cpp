/*
 * Connects menu command ids to the document, which does the work. OnCommand runs a command,
 * OnUpdateCommand fills in how its menu item looks, and CommandIds lists the ids served. The two
 * switches and that list name the same eight ids, so a new command belongs in all three.
 */
#include "document/document_commands.h"

#include "app/command_table.h"
#include "document/holmark_doc.h"

bool CDocumentCommands::OnCommand(int id) {
  switch (id) {
    // True means the id was handled here, not that the command succeeded: the results of the
    // document's methods are dropped, as when the user cancels.
    case ID_FILE_NEW: document.OnFileNew(); return true;
    case ID_FILE_OPEN: document.OnFileOpen(); return true;
    case ID_FILE_SAVE: document.OnFileSave(); return true;
    case ID_FILE_SAVE_AS: document.OnFileSaveAs(); return true;
    case ID_APP_EXIT: document.OnAppExit(); return true;
    case ID_WHOLE_COURSE: document.OnWholeCourse(); return true;
    case ID_EDIT_UNDO: document.OnEditUndo(); return true;
    case ID_EDIT_REDO: document.OnEditRedo(); return true;
    default: return false;
  }
}

bool CDocumentCommands::OnUpdateCommand(int id, SCommandState& state) {
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_APP_EXIT:
      // These are known here, but their state is left as the caller passed it.
      return true;
    case ID_WHOLE_COURSE:
      state.checked = document.IsWholeCourse();
      return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
      // Undo and Redo take both their text and whether they are enabled from the history, so the
      // menu follows each edit.
      const SMenuItemState item = id == ID_EDIT_UNDO ? document.GetUndoHistory().GetUndoMenuItem()
                                                     : document.GetUndoHistory().GetRedoMenuItem();
      state.enabled = item.enabled;
      state.text = item.text;
      return true;
    }
    default:
      return false;
  }
}

std::vector<int> CDocumentCommands::CommandIds() const {
  return {ID_FILE_NEW, ID_FILE_OPEN,    ID_FILE_SAVE, ID_FILE_SAVE_AS,
          ID_APP_EXIT, ID_WHOLE_COURSE, ID_EDIT_UNDO, ID_EDIT_REDO};
}
