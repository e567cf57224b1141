/*
 * Manages the memory behind the signal map and the signals' texts. Arena memory goes back without
 * destructors, so the keys that allocated on their own are tracked and destroyed one by one.
 */
#include "host/db/signal_container.h"

#include <cstring>
#include <memory>
#include <new>

namespace db {

// Relies on mapArena_ being declared before map_, and so constructed first.
CSignalContainer::CSignalContainer()
    : map_(*new (mapArena_.allocate(sizeof(CSignalMap), alignof(CSignalMap)))
               CSignalMap(&mapArena_)) {}
CSignalContainer::~CSignalContainer() {
  // The map must not be used after this, as its long keys are gone.
  for (const std::string* key : ownKeys_) std::destroy_at(const_cast<std::string*>(key));
}

namespace {

// Whether `key` holds memory of its own rather than its text inside it.
bool OwnsMemory(const std::string& key) { return key.capacity() > std::string().capacity(); }

}  // namespace

void CSignalContainer::KeyAdded(const std::string& key) {
  if (OwnsMemory(key)) ownKeys_.push_back(&key);
}

void CSignalContainer::KeyErased(const std::string& key) {
  // Right only for the entry added last, whose key is then at the back.
  if (OwnsMemory(key)) ownKeys_.pop_back();
}

const CSignalMap& CSignalContainer::SignalMapGet() const { return map_; }

std::string_view CSignalContainer::Keep(std::string_view text) {
  if (text.empty()) return {};
  // Alignment 1 suits plain characters; no terminating zero is stored.
  char* copy = static_cast<char*>(arena_.allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

const std::string& CSignalContainer::Hold(std::string text) {
  return held_.emplace_back(std::move(text));
}

}  // namespace db
