// The module's fixed texts: request parameter keys, their messages and property names.
// They are built when the module is loaded and live until it is unloaded; the property data
// sources refer to them rather than holding copies.
#pragma once

#include <string>

namespace rmi {

// Request parameter keys of the library queries and the messages when one is missing.
extern const std::string kVendorNameKey;  // "vendor_name"
extern const std::string kToolNameKey;    // "tool_name"
extern const std::string kFamilyNameKey;  // "family_name"
extern const std::string kDeviceNameKey;  // "device_name"
extern const std::string kVendorMissing;  // "Vendor parameter missing"
extern const std::string kToolMissing;    // "Tool parameter missing"
extern const std::string kFamilyMissing;  // "Family parameter missing"
extern const std::string kDeviceMissing;  // "Device parameter missing"

// The property of the strength query.
extern const std::string kStrengthProperty;  // "STRENGTH"

// The properties of the 23 property data sources, each named after its text.
extern const std::string kInputTermination;
extern const std::string kOutputTermination;
extern const std::string kPowerUpLevel;
extern const std::string kWeakPullUpResistor;
extern const std::string kEnableBusHoldCircuitry;
extern const std::string kSlowSlewRate;
extern const std::string kSlewRate;
extern const std::string kSlew;
extern const std::string kFastInputRegister;
extern const std::string kFastOutputRegister;
extern const std::string kFastOutputEnableRegister;
extern const std::string kPciClamp;
extern const std::string kOpenDrain;
extern const std::string kInputDelay;
extern const std::string kPowerUpState;
extern const std::string kDelay;
extern const std::string kPullMode;
extern const std::string kDecreaseInputDelayToInputRegister;
extern const std::string kDecreaseInputDelayToInternalCells;
extern const std::string kDecreaseInputDelayToOutputRegister;
extern const std::string kIncreaseDelayToOutputPin;
extern const std::string kDelayFromOutputRegisterToOutputPin;
extern const std::string kInputDelayFromPinToInputRegister;

}  // namespace rmi
