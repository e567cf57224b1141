/*
 * Keeps the stack of open objects and arrays for the walk and passes each one to the sink as it
 * closes. The sink runs before the frame is popped, because it reads the record and its place from
 * there.
 */
#include "host/design_file/internal/design_records.h"

namespace host::design_file {

CDesignRecords::CDesignRecords(CDesignSink& sink) : fault_(noFileName_), sink_(sink) {}

void CDesignRecords::OpenObject(EObject kind) {
  frames_.Push(false, Object(kind));
  if (HasNamedFields(kind)) fieldNames_.clear();
  sink_.ObjectOpened(frames_);
}

bool CDesignRecords::CloseObject() {
  sink_.ObjectClosed(frames_, fault_);
  frames_.Pop();
  return !fault_.Has();
}

void CDesignRecords::OpenArray(CShape elements) {
  frames_.Push(true, elements);
  // The sink may have moved the last array's texts away, so the list is emptied before reuse.
  if (elements.value == EValue::eText) texts_.clear();
}

bool CDesignRecords::CloseArray() {
  sink_.ArrayClosed(frames_, texts_, fault_);
  frames_.Pop();
  return !fault_.Has();
}

bool CDesignRecords::NamedField(std::string_view name) {
  if (AddFieldName(fieldNames_, name) != ENamedFieldFault::eNone) return false;
  frames_.back().key = name;
  return true;
}

void CDesignRecords::NamedText(std::string_view text) {
  CFrame& top = frames_.back();
  top.namedTexts.emplace_back(top.key, text);
}

}  // namespace host::design_file
