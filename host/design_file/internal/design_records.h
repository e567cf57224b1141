// The records of the objects and arrays that the walk (json_walk.h) has open, handed to the
// design's sink (design_event_reader.h) as they close. The walk writes a record's text fields
// and the place being read into the frames itself; what allocates (opening a frame, a free
// field's name and text, an array's texts) and the sink's calls run here, in the program, so
// that a walk loaded from its plug-in allocates and frees nothing of the program's
// (json_walk_plugin.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/design_file/design_format.h"
#include "host/design_file/internal/design_event_reader.h"

namespace host::design_file {

class CDesignRecords {
 public:
  // Defined beside the member functions: a program linked from archives that constructs the
  // records links them too, for a walk loaded from its plug-in.
  explicit CDesignRecords(CDesignSink& sink);

  // The innermost open object or array; only while one is open.
  CFrame& Top() { return frames_.back(); }
  // How many objects and arrays are open.
  std::size_t DepthGet() const { return frames_.size(); }

  // Opens an object of kind `kind` and tells the sink.
  void OpenObject(EObject kind);
  // Closes the innermost object, handing its record to the sink; false when the sink rejected it.
  bool CloseObject();
  // Opens an array of `elements`.
  void OpenArray(CShape elements);
  // Closes the innermost array, handing what it holds to the sink; false when the sink rejected
  // it.
  bool CloseArray();

  // Takes `name` as the next field of the innermost object, one whose field names are free;
  // false when it is empty or given before in the object.
  bool NamedField(std::string_view name);
  // The text of the innermost object's free field just named.
  void NamedText(std::string_view text);
  // The next element of the innermost array, an array of texts.
  void ArrayText(std::string_view text) { texts_.emplace_back(text); }

 private:
  const std::string noFileName_;  // the walk gives up at a fault: no message is made
  CFirstFault fault_;
  CFrameStack frames_;
  std::vector<std::string> texts_;       // the array of strings being read
  std::vector<std::string> fieldNames_;  // of the object of free field names being read
  CDesignSink& sink_;
};

}  // namespace host::design_file
