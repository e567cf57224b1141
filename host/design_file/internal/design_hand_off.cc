/*
 * Turns the objects and arrays of a design file, as they close, into calls on the design builder,
 * and a rejected call into a fault at a pointer into the file. Library pins and I/O standards go
 * to the builder as they close, the vendor hierarchy when its vendors array closes. The part, the
 * bank supplies and the pins pass straight through once libraryDone_ is set; until then they are
 * kept with their places for ApplyPending. Property lists and directions close before the signal
 * or I/O standard that holds them, so they wait in members that the opening of the next one
 * clears.
 */
#include "host/design_file/internal/design_hand_off.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/db/fpga_database.h"
#include "host/db/quoted_name.h"
#include "host/db/signal_direction.h"

namespace host::design_file {

namespace {

// The message for a name given twice, `what` "signal", whose first stands at the pointer
// `prefix` + its position + `suffix`. `prefix` is a const char* where it is fixed, so that the
// records of the common path allocate nothing for it.
template <typename Prefix>
auto GivenTwice(const char* what, Prefix prefix, const char* suffix = "") {
  // With `what` "pin", `prefix` "/design/pins/" and a first position of 3, the message ends in
  // "first at /design/pins/3". `what` and `suffix` are kept as bare pointers, so they must outlive
  // the returned function; string literals do.
  return [what, prefix = std::move(prefix), suffix](const db::CDuplicateName& duplicate) {
    return std::string(what) + " " + db::QuotedName(duplicate.NameGet()) + " given twice; first at " +
           prefix + std::to_string(duplicate.FirstPositionGet()) + suffix;
  };
}

// Runs one builder call; its rejection becomes the fault of the place `pointer()` names
// (made only then: building it for every record would cost more than the record). A name
// added before is reported by `givenTwice` (GivenTwice), with the place of the first.
template <typename Pointer, typename Call, typename GivenTwiceMessage>
bool Apply(Pointer&& pointer, CFirstFault& fault, Call&& call, GivenTwiceMessage&& givenTwice) {
  try {
    call();
    return true;
  } catch (const db::CDuplicateName& duplicate) {
    // The duplicate is caught ahead of std::invalid_argument, so that it gets the message with the
    // first place. Exceptions of other types pass through to the caller.
    fault.Fail(pointer(), givenTwice(duplicate));
    return false;
  } catch (const std::invalid_argument& rejected) {
    fault.Fail(pointer(), rejected.what());
    return false;
  }
}

// A builder call that adds no keyed name.
template <typename Pointer, typename Call>
bool Apply(Pointer&& pointer, CFirstFault& fault, Call&& call) {
  // Should such a call report a duplicate after all, the fault carries the exception's own text,
  // without the place of the first.
  return Apply(std::forward<Pointer>(pointer), fault, std::forward<Call>(call),
               [](const db::CDuplicateName& duplicate) { return std::string(duplicate.what()); });
}

// Holds the frames by reference, so it must be used while the object or array at fault is still
// the innermost one.
auto TopPointerOnFault(const CFrameStack& frames) {
  return [&frames] { return frames.TopPointer(); };
}

// For a place that is not the innermost frame, such as that of a record kept for later; the text
// is made beforehand and held by value.
auto PointerOnFault(std::string pointer) {
  return [pointer = std::move(pointer)] { return pointer; };
}

// Reads the text of the choice field `slot` of the innermost object as one of `choices`; an
// empty text leaves `value` as it is, and a text that is none of them is the field's fault.
template <typename Value, std::size_t N>
bool ReadChoice(const CFrameStack& frames, std::size_t slot,
                const std::pair<const char*, Value> (&choices)[N], Value& value,
                CFirstFault& fault) {
  const CFrame& top = frames.back();
  const std::string_view text = top.record[slot];
  if (text.empty()) return true;
  for (std::size_t i = 0; i < N; ++i) {
    if (text == choices[i].first) {
      value = choices[i].second;
      return true;
    }
  }
  // Lists the choices as a sentence would: for the pin kinds, "io", "power", "ground" or "config";
  // for two choices, just "yes" or "no".
  std::string expected;
  for (std::size_t i = 0; i < N; ++i) {
    expected += i == 0 ? "" : i + 1 == N ? " or " : ", ";
    expected += '"' + std::string(choices[i].first) + '"';
  }
  // The frames point at the object; the field's name is appended so that the fault stands at the
  // field itself.
  std::string pointer = frames.TopPointer();
  AppendPointerToken(pointer, top.fields.fields[slot].name);
  fault.Fail(pointer, "expected " + expected + ", found \"" + std::string(text) + '"');
  return false;
}

constexpr std::pair<const char*, bool> kYesNo[] = {{"yes", true}, {"no", false}};
constexpr std::pair<const char*, lib::EPinKind> kPinKinds[] = {{"io", lib::ePinIo},
                                                               {"power", lib::ePinPower},
                                                               {"ground", lib::ePinGround},
                                                               {"config", lib::ePinConfig}};
constexpr std::pair<const char*, lib::EPinPolarity> kPolarities[] = {{"P", lib::ePolarityP},
                                                                     {"N", lib::ePolarityN}};

}  // namespace

void CDesignHandOff::ObjectOpened(const CFrameStack& frames) {
  const EObject object = frames.back().shape.object;
  if (IsHierarchyLevel(object)) {
    // A level's parent is the level that holds its array (the root for a vendor).
    CLibraryNode& parent = object == EObject::eVendor ? hierarchy_ : *openLevels_.back();
    parent.children.emplace_back();
    // The pointer stays valid while the level is open: a children list grows only when a sibling
    // opens, and by then the level has closed and its pointer has been popped.
    openLevels_.push_back(&parent.children.back());
  } else if (object == EObject::eIoStandardValues) {
    ioStandardValues_.clear();
    // ApplyIoStandard moves the list out but leaves the optional engaged, so without this reset
    // the next standard would seem to have given directions.
    ioStandardDirections_.reset();
  } else if (object == EObject::eSignal) {
    // A signal without assigned properties would otherwise take over those of the signal before
    // it.
    signalProperties_.clear();
  }
}

// Hands the record of the object that closes to the builder, or keeps it for later.
void CDesignHandOff::ObjectClosed(CFrameStack& frames, CFirstFault& fault) {
  CFrame& top = frames.back();
  auto& r = top.record;
  switch (top.shape.object) {
    case EObject::eVendor:
    case EObject::eTool:
    case EObject::eFamily:
    case EObject::eDevice:
      // Levels opened inside this one have been popped by now, so the last entry is the level that
      // closes.
      openLevels_.back()->name = r[eLevelName];
      openLevels_.pop_back();
      return;
    case EObject::eRoot:
    case EObject::eProperties:
    case EObject::ePropertyValues:
    case EObject::eDesign:
      return;
    case EObject::eLibrary:
      // From here on the part, the bank supplies and the pins go to the builder as they are read.
      // The vendors array has closed before this point, so the hierarchy they may refer to has
      // already been handed over.
      libraryDone_ = true;
      ApplyPending(fault);
      return;
    case EObject::eBankSupplies:
      bankSupplies_.assign(top.namedTexts.begin(), top.namedTexts.end());
      // The place is copied along with the supplies because the frame is gone when ApplyPending
      // needs it.
      bankSuppliesPointer_ = frames.TopPointer();
      if (libraryDone_) ApplyBankSupplies(fault);
      return;
    case EObject::eLibraryPin:
      ApplyLibraryPin(frames, fault);
      return;
    case EObject::eIoStandardValues:
      ApplyIoStandard(frames, fault);
      return;
    case EObject::eAssignedProperties:
      // Swapped: the frame keeps a list's capacity for the next signal's properties.
      signalProperties_.swap(top.namedTexts);
      return;
    case EObject::ePart:
      std::copy(r.begin(), r.end(), part_.begin());
      partPointer_ = frames.TopPointer();
      if (libraryDone_) ApplyPart(fault);
      return;
    case EObject::ePin:
      if (!libraryDone_) {
        // The texts must stand in the order of the ePin slots, since ApplyPending picks them out
        // by those same slots. The frame below the pin is the pins array, whose index gives the
        // pin's place for a later fault.
        pendingPins_.push_back({{std::string(r[ePinNumber]), std::string(r[ePinName]),
                                 std::string(r[ePinLibraryPin]), std::string(r[ePinSwapGroup])},
                                frames[frames.size() - 2].index});
        return;
      }
      ApplyPin(TopPointerOnFault(frames), r[ePinNumber], r[ePinName], r[ePinLibraryPin],
               r[ePinSwapGroup], fault);
      return;
    case EObject::eSignal: {
      lib::EPinPolarity polarity = lib::ePolarityNone;
      if (!ReadChoice(frames, eSigPolarity, kPolarities, polarity, fault)) return;
      const std::vector<std::string>& directions = db::s_sigdirconvsmall.TextListGet();
      // The direction is checked here, before the builder is called, so that the fault can point
      // at the field and list the allowed texts.
      if (std::find(directions.begin(), directions.end(), r[eSigDirection]) == directions.end()) {
        std::string allowed;
        for (const std::string& direction : directions) {
          allowed += (allowed.empty() ? "" : ", ") + direction;
        }
        fault.Fail(frames.TopPointer() + "/direction",
                   db::QuotedName(r[eSigDirection]) + " is not one of " + allowed);
        return;
      }
      // Either field is enough: a polarity of "P" with no pair name still sets a pairing, with an
      // empty name.
      const bool paired = polarity != lib::ePolarityNone || !r[eSigDiffName].empty();
      Apply(
          TopPointerOnFault(frames), fault,
          [&] {
            // The signal is added first, since the pairing refers to it by name. Both calls share
            // one Apply, so a rejected pairing is also reported at the signal.
            builder_.AddSignal(r[eSigName], r[eSigHdlName], r[eSigIoStandard], r[eSigSwapGroup],
                               std::string(r[eSigDirection]), std::string(r[eSigPin]),
                               signalProperties_);
            if (paired) {
              builder_.SetSignalPairing(std::string(r[eSigName]), polarity,
                                        std::string(r[eSigDiffName]));
            }
          },
          GivenTwice("signal", "/design/signals/"));
      return;
    }
  }
}

// Hands what the array that closes holds to the builder, or to the object that holds the array.
void CDesignHandOff::ArrayClosed(CFrameStack& frames, std::vector<std::string>& texts,
                                 CFirstFault& fault) {
  // The closing array is still the innermost frame, so the object that holds it is the one below,
  // and that object's `field` tells which of its arrays this is.
  const CFrame& owner = frames[frames.size() - 2];
  switch (owner.shape.object) {
    case EObject::eLibrary:
      if (owner.field == eLibraryVendors) ApplyHierarchy(fault);
      return;
    case EObject::eIoStandardValues:
      if (owner.field == eIoStandardDirections) {
        // An empty list is refused, while a missing one is allowed and leaves the optional unset.
        if (texts.empty()) {
          fault.Fail(frames.TopPointer(), "an I/O standard allows at least one direction");
        }
        ioStandardDirections_ = std::move(texts);
      }
      return;
    case EObject::eDevice:  // its packages
      // Packages are plain texts, not objects, so they never enter openLevels_; they become
      // childless nodes of the device, which is still open.
      for (std::string& package : texts)
        openLevels_.back()->children.push_back({std::move(package), {}});
      return;
    case EObject::ePropertyValues:
      // Counting from the top, the frames are the array, the object keyed by property name, and
      // the holder of that object. The holder decides whether the values are global or wait for
      // the I/O standard being read.
      if (frames[frames.size() - 3].shape.object == EObject::eProperties) {
        Apply(TopPointerOnFault(frames), fault,
              [&] { builder_.AddGlobalPropertyValues(owner.key, std::move(texts)); });
      } else {
        ioStandardValues_.emplace_back(owner.key, std::move(texts));
      }
      return;
    case EObject::eDesign:
      if (owner.field == eDesignIoStandards) {
        Apply(TopPointerOnFault(frames), fault,
              [&] { builder_.SetIoStandardList(std::move(texts)); });
      } else if (owner.field == eDesignTypes) {
        Apply(TopPointerOnFault(frames), fault, [&] { builder_.SetTypeList(std::move(texts)); });
      }
      return;
    default:
      return;
  }
}

void CDesignHandOff::ApplyLibraryPin(CFrameStack& frames, CFirstFault& fault) {
  lib::KPinUse use;
  // Reading stops at the first bad choice. A field left empty keeps the default that KPinUse gives
  // it.
  if (!ReadChoice(frames, eLibPinKind, kPinKinds, use.kind, fault) ||
      !ReadChoice(frames, eLibPinPolarity, kPolarities, use.polarity, fault) ||
      !ReadChoice(frames, eLibPinVrefPin, kYesNo, use.vref, fault) ||
      !ReadChoice(frames, eLibPinInputOnly, kYesNo, use.inputOnly, fault)) {
    return;
  }
  auto& r = frames.back().record;
  Apply(
      TopPointerOnFault(frames), fault,
      [&] {
        builder_.AddLibraryPin(std::string(r[eLibPinId]), std::string(r[eLibPinFunction]),
                               std::string(r[eLibPinBank]), std::string(r[eLibPinDiffName]),
                               std::string(r[eLibPinVref]), use);
      },
      GivenTwice("library pin", "/library/pins/"));
}

void CDesignHandOff::ApplyIoStandard(CFrameStack& frames, CFirstFault& fault) {
  lib::KIoStandardFacts facts;
  if (!ReadChoice(frames, eIoStandardNeedsVref, kYesNo, facts.needsVref, fault) ||
      !ReadChoice(frames, eIoStandardDifferential, kYesNo, facts.differential, fault)) {
    return;
  }
  auto& r = frames.back().record;
  // Looks at the texts rather than the parsed facts, so an explicit "no" counts as a description.
  // A standard with only a name and property values is added without one.
  const bool described = !r[eIoStandardBankVoltage].empty() || !r[eIoStandardNeedsVref].empty() ||
                         !r[eIoStandardDifferential].empty() || ioStandardDirections_;
  facts.bankVoltage = r[eIoStandardBankVoltage];
  if (ioStandardDirections_) facts.directions = std::move(*ioStandardDirections_);
  const std::string name(r[eIoStandardName]);
  Apply(TopPointerOnFault(frames), fault, [&] {
    // The standard must exist before its property values and description, which refer to it by
    // name.
    builder_.AddIoStandard(name);
    for (auto& [property, values] : ioStandardValues_) {
      builder_.AddIoStandardPropertyValues(name, property, std::move(values));
    }
    if (described) builder_.DescribeIoStandard(name, std::move(facts));
  });
}

// Adds the vendor hierarchy, level by level, in the file's order, up to the first rejection.
void CDesignHandOff::ApplyHierarchy(CFirstFault& fault) {
  std::vector<std::string> names;  // the path of names down to the current level
  ApplyLevel(hierarchy_, 0, "/library", names, fault);
}

// Adds the children of `node` depth first, each before its own children. At `level` n, `names`
// holds the n names above: a device, level 3, finds its vendor, tool and family in names[0] to
// names[2]. The recursion ends at the packages, level 4, because they have no children. After a
// rejection `names` is left as it is, since the whole walk ends there.
bool CDesignHandOff::ApplyLevel(CLibraryNode& node, std::size_t level, const std::string& pointer,
                                std::vector<std::string>& names, CFirstFault& fault) {
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    CLibraryNode& child = node.children[i];
    std::string childPointer = pointer + "/" + kHierarchyChildren[level] + "/" + std::to_string(i);
    static const char* const kLevels[] = {"vendor", "tool", "family", "device", "package"};
    // A package is itself the text at its index, so its place has no "/name"; the other levels are
    // objects with a name field.
    const bool added = Apply(
        PointerOnFault(level == 4 ? childPointer : childPointer + "/name"), fault,
        [&] {
          switch (level) {
            case 0:
              builder_.AddVendor(child.name);
              break;
            case 1:
              builder_.AddTool(names[0], child.name);
              break;
            case 2:
              builder_.AddFamily(names[0], names[1], child.name);
              break;
            case 3:
              builder_.AddDevice(names[0], names[1], names[2], child.name);
              break;
            default:
              builder_.AddPackage(names[0], names[1], names[2], names[3], child.name);
              break;
          }
        },
        GivenTwice(kLevels[level], pointer + "/" + kHierarchyChildren[level] + "/",
                   level == 4 ? "" : "/name"));
    if (!added) return false;
    if (!child.children.empty()) {
      names.push_back(child.name);
      if (!ApplyLevel(child, level + 1, childPointer, names, fault)) return false;
      names.pop_back();
    }
  }
  return true;
}

// Needs partPointer_ to be set: ObjectClosed sets it just before the call, and ApplyPending tests
// it.
bool CDesignHandOff::ApplyPart(CFirstFault& fault) {
  return Apply(PointerOnFault(*partPointer_), fault, [&] {
    builder_.SetPart(part_[ePartVendor], part_[ePartTool], part_[ePartFamily], part_[ePartDevice],
                     part_[ePartPackage]);
  });
}

// The pointer maker is a template parameter so that a pin applied while being read builds its
// place only on a fault, while a kept pin brings a finished text.
template <typename Pointer>
bool CDesignHandOff::ApplyPin(Pointer&& pointer, std::string_view number, std::string_view name,
                              std::string_view libraryPin, std::string_view swapGroup,
                              CFirstFault& fault) {
  return Apply(
      pointer, fault,
      [&] {
        if (swapGroup.empty()) {
          builder_.AddPin(std::string(number), std::string(name), std::string(libraryPin));
        } else {
          // The number is needed twice here, for adding the pin and then for finding it again to
          // set its swap group.
          const std::string key(number);
          builder_.AddPin(key, std::string(name), std::string(libraryPin));
          builder_.SetPinSwapGroup(key, std::string(swapGroup));
        }
      },
      GivenTwice("pin", "/design/pins/"));
}

// The bank supplies, once the library pins are known, up to the first rejection.
bool CDesignHandOff::ApplyBankSupplies(CFirstFault& fault) {
  for (auto& supply : bankSupplies_) {
    std::string pointer = *bankSuppliesPointer_;
    AppendPointerToken(pointer, supply.first);
    // The texts are moved into the builder, so the list can be applied only once; it is cleared
    // after the last supply.
    if (!Apply(PointerOnFault(std::move(pointer)), fault, [&] {
          builder_.SetBankSupply(std::move(supply.first), std::move(supply.second));
        })) {
      return false;
    }
  }
  bankSupplies_.clear();
  return true;
}

// The part, the FPGA pins and the bank supplies that came before the part library was
// complete, up to the first rejection.
void CDesignHandOff::ApplyPending(CFirstFault& fault) {
  // The two optionals tell whether the file gave a part or bank supplies before the library
  // closed; what was not given is skipped.
  if (partPointer_ && !ApplyPart(fault)) return;
  if (bankSuppliesPointer_ && !ApplyBankSupplies(fault)) return;
  for (CPendingPin& pin : pendingPins_) {
    if (!ApplyPin(PointerOnFault("/design/pins/" + std::to_string(pin.index)),
                  pin.texts[ePinNumber], pin.texts[ePinName], pin.texts[ePinLibraryPin],
                  pin.texts[ePinSwapGroup], fault)) {
      return;
    }
  }
  pendingPins_.clear();
  // No pin is kept once libraryDone_ is set, so the list's memory can be given back.
  pendingPins_.shrink_to_fit();
}

}  // namespace host::design_file
