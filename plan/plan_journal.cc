/*
 * Reads the journal an earlier run left, holds its steps until they are taken over or dropped, and
 * writes this run's steps under the same name. The constructor fills pending_ and pendingFault_;
 * Adopt keeps the file and goes on after its last whole line, while Discard removes it.
 * descriptor_ is -1 while no journal is open, and the next Append then starts one with a header.
 * Starting one empties the file, so Append must not be called while steps are pending.
 */
#include "plan/plan_journal.h"

#include <utility>

#include "plan/request_body.h"

namespace plan {
namespace {

constexpr const char* kJournalKind = "fpga-query plan";
constexpr int kJournalVersion = 1;

nlohmann::json IdentityJson(const platform::CFileIdentity& identity) {
  return {{"device", identity.device},
          {"inode", identity.inode},
          {"size", identity.size},
          {"modified", identity.modified}};
}

// The identity a journal's first line gives; `exists` false when the line is not one.
platform::CFileIdentity IdentityFromHeader(const nlohmann::json& header) {
  platform::CFileIdentity identity;
  if (!header.is_object() || header.value("journal", "") != kJournalKind ||
      header.value("version", 0) != kJournalVersion || !header.contains("identity")) {
    return identity;
  }
  const nlohmann::json& facts = header["identity"];
  // `exists` turns true only once all four facts are integers, so a header lacking one is taken as
  // no journal header.
  for (const char* name : {"device", "inode", "size", "modified"}) {
    if (!facts.is_object() || !facts.contains(name) || !facts[name].is_number_integer()) {
      return identity;
    }
  }
  identity.exists = true;
  identity.device = facts["device"].get<std::uint64_t>();
  identity.inode = facts["inode"].get<std::uint64_t>();
  identity.size = facts["size"].get<std::uint64_t>();
  identity.modified = facts["modified"].get<std::int64_t>();
  return identity;
}

}  // namespace

CPlanJournal::CPlanJournal(const std::string& designFile, const platform::CFileIdentity& design,
                           std::uint64_t maxSize)
    : designFile_(designFile), path_(designFile + ".plan-journal") {
  std::string content;
  std::string error;
  switch (platform::ReadJournal(path_, maxSize, content, error)) {
    case platform::EJournalRead::eMissing:
      return;
    case platform::EJournalRead::eRefused:
      throw CJournalError(path_ + ": " + error);
    case platform::EJournalRead::eRead:
      break;
  }
  // Whole lines only: a line cut short was never answered.
  std::size_t begin = 0;
  std::size_t line = 0;
  bool headerRead = false;
  for (std::size_t end; (end = content.find('\n', begin)) != std::string::npos; begin = end + 1) {
    ++line;
    const nlohmann::json json = nlohmann::json::parse(content.begin() + begin,
                                                      content.begin() + end, nullptr, false);
    if (!headerRead) {
      headerRead = true;
      const platform::CFileIdentity written = IdentityFromHeader(json);
      if (!written.exists) {
        pendingFault_ = path_ + ":1: not a journal of fpga-query plan";
      } else if (written != design) {
        pendingFault_ = path_ + ": the journal was written against another version of " +
                        designFile_ + ", which has changed since; its steps would not apply "
                        "to this one";
      }
      continue;
    }
    // Counts the header and the step lines read so far: a 100-byte header and a 40-byte step,
    // newlines included, give 140, and a 10-byte tail without a newline stays outside.
    keptSize_ = end + 1;
    try {
      pending_.push_back(StepFromJson(json));
    } catch (const CRequestFault& fault) {
      if (pendingFault_.empty()) {
        pendingFault_ = path_ + ":" + std::to_string(line) + ": " +
                        (json.is_discarded() ? "not JSON" : fault.what());
      }
      // An empty step holds the place of the unreadable line, so that pending_ is not empty and
      // the journal is not dropped below.
      pending_.emplace_back();
    }
  }
  if (pending_.empty()) {  // nothing to replay: a new journal starts with the first step
    pendingFault_.clear();
    Discard();
  }
}

CPlanJournal::~CPlanJournal() { Close(); }

void CPlanJournal::Open(const platform::CFileIdentity* design) {
  std::string error;
  descriptor_ = platform::OpenJournal(path_, error);
  if (descriptor_ < 0) throw CJournalError(path_ + ": " + error);
  // Without a design the file is gone on with, its header being there already; with one it is
  // emptied and given a new header.
  if (!design) return;
  const nlohmann::json header = {{"journal", kJournalKind},
                                 {"version", kJournalVersion},
                                 {"design", designFile_},
                                 {"identity", IdentityJson(*design)}};
  if (!platform::TruncateJournal(descriptor_, 0, error) ||
      !platform::AppendSynced(
          descriptor_,
          header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error)) {
    Close();
    throw CJournalError(path_ + ": cannot write: " + error);
  }
}

void CPlanJournal::Close() {
  if (descriptor_ >= 0) platform::CloseJournal(descriptor_);
  descriptor_ = -1;
}

void CPlanJournal::Adopt() {
  Open(nullptr);
  std::string error;
  // A tail cut short would otherwise run together with the next step appended. pending_ is emptied
  // last, so a failure here leaves the steps waiting.
  if (!platform::TruncateJournal(descriptor_, keptSize_, error)) {
    Close();
    throw CJournalError(path_ + ": cannot write: " + error);
  }
  pending_.clear();
}

void CPlanJournal::Discard() {
  // Comes first because it may throw: the steps then stay pending.
  Clear();
  pending_.clear();
  pendingFault_.clear();
}

void CPlanJournal::Append(const CPlanStep& step, const platform::CFileIdentity& design) {
  if (descriptor_ < 0) Open(&design);
  std::string error;
  if (!platform::AppendSynced(descriptor_, StepJson(step).dump() + "\n", error)) {
    throw CJournalError(path_ + ": cannot write: " + error);
  }
}

void CPlanJournal::Clear() {
  // Leaves descriptor_ at -1, so the next Append makes a new file with a header of its own.
  Close();
  std::string error;
  if (!platform::RemoveJournal(path_, error)) throw CJournalError(path_ + ": " + error);
}

}  // namespace plan
