// Handing a design file's records to db::CDesignBuilder, in the order the builder needs them
// whatever their order in the file: the part and the FPGA pins refer to the part library, so
// they wait until the "library" object has been read; the vendor hierarchy is collected whole
// (it is small) so that a level's name may follow its children. A rejection by the builder
// becomes the file's fault, at the place of the object or array it came from.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/db/design_builder.h"
#include "host/design_file/internal/design_event_reader.h"

namespace host::design_file {

// The reader's sink that builds the design.
class CDesignHandOff final : public CDesignSink {
 public:
  void ObjectOpened(const CFrameStack& frames) override;
  void ObjectClosed(CFrameStack& frames, CFirstFault& fault) override;
  void ArrayClosed(CFrameStack& frames, std::vector<std::string>& texts,
                   CFirstFault& fault) override;

  // The database built from the records; only once the whole file has been read without fault.
  std::unique_ptr<db::CFpgaDatabase> Build() { return builder_.Build(); }

 private:
  // One level of the vendor hierarchy: a vendor, tool, family, device or package.
  struct CLibraryNode {
    std::string name;
    std::vector<CLibraryNode> children;
  };

  // An FPGA pin read before the part library was complete.
  struct CPendingPin {
    std::array<std::string, 4> texts;
    std::size_t index;
  };

  void ApplyHierarchy(CFirstFault& fault);
  bool ApplyLevel(CLibraryNode& node, std::size_t level, const std::string& pointer,
                  std::vector<std::string>& names, CFirstFault& fault);
  bool ApplyPart(CFirstFault& fault);
  template <typename Pointer>
  bool ApplyPin(Pointer&& pointer, std::string_view number, std::string_view name,
                std::string_view libraryPin, std::string_view swapGroup, CFirstFault& fault);
  void ApplyPending(CFirstFault& fault);
  bool ApplyBankSupplies(CFirstFault& fault);
  void ApplyLibraryPin(CFrameStack& frames, CFirstFault& fault);
  void ApplyIoStandard(CFrameStack& frames, CFirstFault& fault);

  db::CDesignBuilder builder_;
  CLibraryNode hierarchy_;                 // its children are the vendors
  std::vector<CLibraryNode*> openLevels_;  // the hierarchy levels being read, innermost last
  // Of the I/O standard being read: its property values and its directions, if given.
  std::vector<std::pair<std::string, std::vector<std::string>>> ioStandardValues_;
  std::optional<std::vector<std::string>> ioStandardDirections_;
  db::CAssignedProperties signalProperties_;  // of the signal being read
  std::array<std::string, kRecordSlots> part_;
  std::optional<std::string> partPointer_;
  std::vector<CPendingPin> pendingPins_;
  std::vector<std::pair<std::string, std::string>> bankSupplies_;  // bank => volts, as read
  std::optional<std::string> bankSuppliesPointer_;
  bool libraryDone_ = false;
};

}  // namespace host::design_file
