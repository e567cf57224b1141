// A pin of a part as the part library describes it.
#pragma once

#include <cstdint>
#include <string>

namespace lib {

// What a library pin is for: an I/O pin that signals may be placed on, or a pin that no
// signal may take (supply, ground, configuration).
enum EPinKind : std::uint8_t { ePinIo, ePinPower, ePinGround, ePinConfig };

// Which pin of its differential pair a pin is: none (a single-ended pin, or not given), P or N.
enum EPinPolarity : std::uint8_t { ePolarityNone, ePolarityP, ePolarityN };

// The facts of a library pin beyond its texts; a default value describes a plain I/O pin.
struct KPinUse {
  EPinKind kind = ePinIo;
  EPinPolarity polarity = ePolarityNone;
  bool vref = false;       // it is a VREF pin of its bank
  bool inputOnly = false;  // it can only receive
};

// Plain data; every getter gives a reference valid while the pin is held, an empty text
// meaning no value. The bank and VREF group texts, which many pins repeat, are shared: a pin
// lives in its part library manager, which keeps them.
class KPin {
 public:
  // `bank` and `vrefGroup` must outlive the pin.
  KPin(std::string id, std::string function, const std::string& bank, std::string diffName,
       const std::string& vrefGroup, KPinUse use = {});

  // The pin's id, unique among the pins of its part (for example "A1").
  const std::string& IdGet() const { return id_; }
  // The pin's function, for example "IO_L1P".
  const std::string& FunctionGet() const { return function_; }
  // The I/O bank, for example "34".
  const std::string& BankGet() const { return *bank_; }
  // The id of the differential partner pin.
  const std::string& DiffNameGet() const { return diffName_; }
  // The VREF group.
  const std::string& VrefgroupGet() const { return *vrefGroup_; }

  // Whether it is an I/O pin or a power, ground or configuration pin.
  EPinKind KindGet() const { return use_.kind; }
  // Whether it is the P or the N pin of its differential pair (ePolarityNone: neither).
  EPinPolarity PolarityGet() const { return use_.polarity; }
  // Whether it is a VREF pin of its bank: its bank's reference voltage comes in on it when a
  // standard of the bank needs one.
  bool VrefPinGet() const { return use_.vref; }
  // Whether it can only receive (no output driver).
  bool InputOnlyGet() const { return use_.inputOnly; }
  // All four facts at once.
  const KPinUse& UseGet() const { return use_; }

 private:
  std::string id_;
  std::string function_;
  const std::string* bank_;
  std::string diffName_;
  const std::string* vrefGroup_;
  KPinUse use_;
};

}  // namespace lib
