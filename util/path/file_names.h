// File names and path texts as plain text: separator forms, extensions, quoting, and the
// absolute-path and validity tests. Nothing here touches the file system and nothing throws.
//
// Extensions are found at the last '.' anywhere in the text, folder names included:
//   RemoveExtension("dir.d/file") => "dir"      ExtensionOf("archive.tar.gz") => "gz"
// The operations that depend on the path grammar take a style (path_style.h); in the Windows
// style both '/' and '\' separate, in the POSIX style only '/' does.
#pragma once

#include <string>

#include "util/path/path_style.h"

namespace util {

// --- Separator forms ---

// Returns `text` with every '/' replaced by '\'.
std::string ToBackslashes(const std::string& text);

// Returns `text` with every '\' replaced by '/'.
std::string ToForwardSlashes(const std::string& text);

// Returns `text` ending with a separator: a '/' is appended unless the last character already
// separates.
//   ""     => "/"        "a/b"  => "a/b/"       "a/b/" => "a/b/"
//   "a\"   => "a\" (Windows), "a\/" (POSIX, where '\' belongs to the name)
std::string WithTrailingSlash(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns whether `character` separates path elements: '/' always, '\' in the Windows style.
bool IsPathSeparator(char character, EPathStyle style = kHostPathStyle);

// Returns whether two path characters match. Windows style: ignoring letter case (`tolower`)
// and separator style, so 'A' matches 'a' and '/' matches '\'. POSIX style, where names keep
// their case and '\' is an ordinary character: only the same character.
bool PathCharsEqual(char a, char b, EPathStyle style = kHostPathStyle);

// --- Extensions ---

// Returns the text before the last '.'; the whole text when there is none.
//   "a.txt" => "a"     "dir.d/file" => "dir"     "file" => "file"
std::string RemoveExtension(const std::string& text);

// Returns the text after the last '.'; empty when there is none.
//   "archive.tar.gz" => "gz"     "file." => ""     "file" => ""
std::string ExtensionOf(const std::string& text);

// Returns the text from the last '.' on, the dot included; empty when there is none.
//   "a.txt" => ".txt"     "file" => ""
std::string DottedExtensionOf(const std::string& text);

// Returns RemoveExtension of `text` followed by `extension`, with a '.' put between them
// unless the extension is empty or starts with '.'.
//   ("a.txt", "doc") => "a.doc"     ("a.txt", ".doc") => "a.doc"     ("a.txt", "") => "a"
std::string ReplaceExtension(const std::string& text, const std::string& extension);

// --- Forms and tests ---

// Returns whether `text` is an absolute path. Windows style: at least two characters, starting
// with two backslashes or with a letter and ':' (a leading '/' is not enough). POSIX style: a
// leading '/'.
//   Windows: "c:x" => true   "\\srv" => true   "/usr" => false   "c" => false
//   POSIX:   "/usr" => true  "/" => true       "c:/x" => false   "usr" => false
bool IsAbsolutePath(const std::string& text, EPathStyle style = kHostPathStyle);

// Returns whether `text` starts with "..".
//   "../a" => true     "..x" => true     "." => false
bool StartsWithParent(const std::string& text);

// Returns the text between enclosing double quotes; any other text unchanged.
//   "\"a b\"" => "a b"     "\"" => ""     "\"a" => "\"a"
std::string Unquote(const std::string& text);

// Returns `text` enclosed in double quotes; the empty text stays empty. Inner quotes are not
// escaped and a quoted text is quoted again.
std::string Quote(const std::string& text);

// Returns `text` without a leading '~'.
//   "~/x" => "/x"     "a~" => "a~"
std::string StripLeadingTilde(const std::string& text);

// Returns the system's abbreviated form of an existing path. This host keeps no abbreviated
// names, so the path comes back unchanged.
std::string ShortPathName(const std::string& path);

// --- Validity ---

// Returns whether `text` contains none of the 11 characters that are not allowed in a file
// name: '\', '/', '<', '>', ':', '"', '|', '?', '*', tab and line feed. The empty text is valid.
bool IsValidFileName(const std::string& text);

// Returns false for the nine characters '"', '*', '/', ':', '<', '>', '?', '\' and '|'; true
// for every other character, tab and line feed included.
bool IsValidFileNameChar(char character);

// Returns whether `text` is a valid path: a root prefix followed by elements that are each
// valid file names. The prefix is a drive ("c:") or two backslashes (Windows style) and one
// separator after it. The empty text is not valid; a single character is valid only when it
// is a letter or a separator.
//   "c:/dir/file.txt" => true (Windows)   "a//b" => true   "dir/" => true
//   "c:/a|b" => false   "1" => false   "." => false   "/" => true   "a" => true
bool IsValidPath(const std::string& text, EPathStyle style = kHostPathStyle);

}  // namespace util
