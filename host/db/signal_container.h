// The signals of a design and their map.
#pragma once

#include <deque>
#include <map>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>

#include "host/db/signal.h"
#include "host/db/text_index.h"
#include "host/lib/block_arena.h"

namespace db {

class CDesignBuilder;

// The signals keyed by their names; walking it visits them in ascending name order.
using CSignalMap = std::pmr::map<std::string, CSignal*>;

// A default container is empty. `SignalMapGet` is virtual so that a test can stand in for it.
// The signals, the map's entries and the signals' texts are kept in arenas, taken in large
// blocks and given back at once, without a walk of the map; the map's entries have an arena of
// their own, side by side, so that a walk of the map reads few blocks. Texts that many signals
// repeat (I/O standards, swap groups) are kept once.
class CSignalContainer {
 public:
  CSignalContainer();
  CSignalContainer(const CSignalContainer&) = delete;
  CSignalContainer& operator=(const CSignalContainer&) = delete;

  // Every signal of the design, keyed by its name (`CSignal::NameGet`).
  virtual const CSignalMap& SignalMapGet() const;

  virtual ~CSignalContainer();

 private:
  friend class CDesignBuilder;
  // A copy of `text` in the arena, valid while the container lives.
  std::string_view Keep(std::string_view text);
  // `text`, kept while the container lives.
  const std::string& Hold(std::string text);
  // Notes the key of an entry just added to the map, and forgets the key of the entry added
  // last before it is erased: the container frees what the keys hold beside the arena.
  void KeyAdded(const std::string& key);
  void KeyErased(const std::string& key);

  lib::CBlockArena arena_;     // the signals and their texts
  lib::CBlockArena mapArena_;  // the map and its entries
  std::pmr::deque<CSignal> signals_{&arena_};  // stable addresses: the map points at them
  // Made in mapArena_ and never destroyed: its entries are that arena's too, and the keys that
  // hold memory of their own (names too long to be kept inside the key) are listed in ownKeys_
  // (in arena_, in blocks that never move) and destroyed alone.
  CSignalMap& map_;
  std::pmr::deque<const std::string*> ownKeys_{&arena_};
  std::set<CAssignedProperties> properties_;  // the distinct property values of the signals
  std::deque<std::string> shared_;  // the distinct I/O standards and swap groups (SharedText)
  CTextIndex sharedIndex_;          // text => position in shared_
  std::deque<std::string> held_;              // the texts given to Hold
};

}  // namespace db
