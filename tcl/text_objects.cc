/*
 * Turns UTF-8 texts into Tcl string objects and back, and keeps shared objects so that repeated
 * answers reuse them. ListOf compares the wanted texts with the source's last list and returns
 * that list on a match; otherwise it builds a new list from the objects of TextObj, which makes
 * one only for a text not found in texts_. Both maps own one reference to each object they hold,
 * released on replacement, clearing or destruction.
 */
#include "tcl/text_objects.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "tcl/tcl_text.h"

namespace tcl {

namespace {

Tcl_Obj* NewStringObj(const std::string& bytes) {
  // Tcl takes the length as an int and reads a negative one as "up to the first zero byte", so a
  // size beyond INT_MAX must not reach the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("a text of " + std::to_string(bytes.size()) +
                            " bytes is too long for a Tcl string");
  }
  return Tcl_NewStringObj(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

Tcl_Obj* NewTextObj(const std::string& utf8) {
  if (TclFormNeeded(utf8)) return NewStringObj(TclFormFromUtf8(utf8));
  return NewStringObj(utf8);
}

std::string TextOf(Tcl_Obj* object) {
  int length = 0;
  const char* bytes = Tcl_GetStringFromObj(object, &length);
  const std::string_view tclForm(bytes, static_cast<std::size_t>(length));
  if (Utf8FormNeeded(tclForm)) return Utf8FromTclForm(tclForm);
  return std::string(tclForm);
}

namespace {

// Whether the list `list` holds the texts `values`, each as NewTextObj makes it. Bytes equal to
// a text's own are its Tcl form; a text whose Tcl form differs from it is taken as different.
bool HoldsTexts(Tcl_Obj* list, const std::vector<std::string>& values) {
  int count = 0;
  Tcl_Obj** elements = nullptr;
  // No interpreter is passed, so a failure leaves no message behind; it just counts as a
  // difference and ListOf builds a new list.
  if (Tcl_ListObjGetElements(nullptr, list, &count, &elements) != TCL_OK ||
      static_cast<std::size_t>(count) != values.size()) {
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(elements[i], &length);
    const std::string& value = values[i];
    if (static_cast<std::size_t>(length) != value.size() ||
        std::memcmp(bytes, value.data(), value.size()) != 0) {
      return false;
    }
  }
  return true;
}

// Takes a reference to `object` and files it in `table` under `key`; when filing fails, the
// reference is let go again.
void Hold(std::unordered_map<std::string, Tcl_Obj*>& table, const std::string& key,
          Tcl_Obj* object) {
  Tcl_IncrRefCount(object);
  try {
    // Callers look `key` up first: for a key already present emplace would add nothing, and the
    // reference just taken would have no owner.
    table.emplace(key, object);
  } catch (...) {
    Tcl_DecrRefCount(object);
    throw;
  }
}

}  // namespace

CAnswerObjects::~CAnswerObjects() {
  TextsClear();
  for (const auto& entry : lastLists_) Tcl_DecrRefCount(entry.second);
}

Tcl_Obj* CAnswerObjects::ListOf(const std::string& source,
                                const std::vector<std::string>& values) {
  const auto last = lastLists_.find(source);
  if (last != lastLists_.end() && HoldsTexts(last->second, values)) return last->second;
  if (values.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("an answer of " + std::to_string(values.size()) +
                            " values is too long for a Tcl list");
  }
  std::vector<Tcl_Obj*> objects;
  objects.reserve(values.size());
  for (const std::string& value : values) objects.push_back(TextObj(value));
  Tcl_Obj* list = Tcl_NewListObj(static_cast<int>(objects.size()), objects.data());
  // `last` is still valid here, because TextObj changes texts_ and leaves lastLists_ alone.
  if (last == lastLists_.end()) {
    Hold(lastLists_, source, list);
  } else {
    Tcl_IncrRefCount(list);
    Tcl_DecrRefCount(last->second);
    last->second = list;
  }
  return list;
}

Tcl_Obj* CAnswerObjects::TextObj(const std::string& utf8) {
  if (const auto found = texts_.find(utf8); found != texts_.end()) return found->second;
  if (texts_.size() >= kTextLimit) TextsClear();
  Tcl_Obj* object = NewTextObj(utf8);
  Hold(texts_, utf8, object);
  return object;
}

void CAnswerObjects::TextsClear() {
  for (const auto& entry : texts_) Tcl_DecrRefCount(entry.second);
  texts_.clear();
}

}  // namespace tcl
