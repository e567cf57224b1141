// Tcl objects holding texts of the design: UTF-8 on our side, Tcl's own form inside the
// interpreter, converted only when the two differ (see tcl_text.h).
#pragma once

#include <tcl.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace tcl {

// A new Tcl string object (reference count 0) holding the characters of `utf8`.
Tcl_Obj* NewTextObj(const std::string& utf8);

// The characters of `object` in UTF-8; U+0000 included and a surrogate pair as one character.
std::string TextOf(Tcl_Obj* object);

// The Tcl values of one open design's answers. Each text's object is made once and shared by
// every answer that holds the text, and each data source's last answer is kept as its list,
// which a call giving the same texts again returns as it is: a repeated answer costs one
// comparison a text, a changed one a look-up a text, neither a new object for a text seen
// before. Sharing is safe, Tcl objects being values (a script that changes one changes its own
// copy). The objects belong to the interpreter's thread, and so does this table. Past
// kTextLimit texts it lets go of the text objects it holds and starts afresh, so that answers
// that echo many different texts cannot grow it without end.
class CAnswerObjects {
 public:
  static constexpr std::size_t kTextLimit = 1 << 18;

  CAnswerObjects() = default;
  CAnswerObjects(const CAnswerObjects&) = delete;
  CAnswerObjects& operator=(const CAnswerObjects&) = delete;
  // Lets go of every object held; those still in a Tcl value live on there.
  ~CAnswerObjects();

  // A list of the texts `values` (each as NewTextObj makes it), the answer of the data source
  // `source`: that source's last list when it holds the same texts, else a new one. The list is
  // shared (this table holds a reference): the caller must not change it in place.
  Tcl_Obj* ListOf(const std::string& source, const std::vector<std::string>& values);

 private:
  // The shared object of `utf8`.
  Tcl_Obj* TextObj(const std::string& utf8);
  void TextsClear();

  std::unordered_map<std::string, Tcl_Obj*> texts_;
  std::unordered_map<std::string, Tcl_Obj*> lastLists_;  // by data source
};

}  // namespace tcl
