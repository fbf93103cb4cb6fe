#pragma once

#include <QString>

// The manual's Qt Help collection: holmark.qhc, with the documentation file holmark.qch beside
// it.
inline constexpr const char* kHelpCollectionName = "holmark.qhc";
inline constexpr const char* kHelpDocumentationName = "holmark.qch";
// The manual's namespace and folder in its qthelp:// addresses.
inline constexpr const char* kHelpNamespace = "org.holmark.manual";
inline constexpr const char* kHelpFolder = "manual";

// The folder holding the collection: installed beside the program, else in the build tree.
// Empty when neither exists.
QString FindHelpCollectionDir();

// The help engine writes its search index next to the collection, and an installed collection
// may not be writable: the two files are copied into the work folder when the copies there are
// missing or differ. The path of the collection copy, or empty when copying failed.
QString PrepareHelpCollection(const QString& sourceDir, const QString& workDir);

// The address of a page of the manual, such as "hole-list.html".
QString HelpPageUrl(const QString& page);
