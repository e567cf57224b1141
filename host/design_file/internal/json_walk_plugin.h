// The plug-in that holds the design loader's walk (json_walk.h) for the programs that load it
// (json_walk_choice.h). What crosses between the program and the plug-in stays plain, since
// each carries its own copy of the C++ run time: one C entry, found by name, taking the walk's
// arguments by pointer and letting no exception out; the plug-in's other symbols are its own
// (hidden, bound within it). The walk reaches the caller's objects through their member
// functions, which the program exports for it (a record's texts it writes itself, as views of
// its text: design_records.h), and allocates and frees nothing of the other side's.
#pragma once

#include <cstdint>

#include "host/design_file/internal/json_walk.h"

namespace host::design_file {

// The name of the plug-in's entry.
inline constexpr const char kJsonWalkEntryName[] = "fq_design_file_walk_json";

}  // namespace host::design_file

// WalkJson(*text, maxTextSize, *records); false also when the walk failed by an exception (it
// gave up: the loader reads the text by its stream path).
extern "C" bool fq_design_file_walk_json(host::design_file::CPaddedText* text,
                                         std::uint64_t maxTextSize,
                                         host::design_file::CDesignRecords* records) noexcept;
