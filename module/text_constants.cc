#include "module/text_constants.h"

namespace rmi {

const std::string kVendorNameKey = "vendor_name";
const std::string kToolNameKey = "tool_name";
const std::string kFamilyNameKey = "family_name";
const std::string kDeviceNameKey = "device_name";
const std::string kVendorMissing = "Vendor parameter missing";
const std::string kToolMissing = "Tool parameter missing";
const std::string kFamilyMissing = "Family parameter missing";
const std::string kDeviceMissing = "Device parameter missing";

const std::string kStrengthProperty = "STRENGTH";

const std::string kInputTermination = "INPUT_TERMINATION";
const std::string kOutputTermination = "OUTPUT_TERMINATION";
const std::string kPowerUpLevel = "POWER_UP_LEVEL";
const std::string kWeakPullUpResistor = "WEAK_PULL_UP_RESISTOR";
const std::string kEnableBusHoldCircuitry = "ENABLE_BUS_HOLD_CIRCUITRY";
const std::string kSlowSlewRate = "SLOW_SLEW_RATE";
const std::string kSlewRate = "SLEW_RATE";
const std::string kSlew = "SLEW";
const std::string kFastInputRegister = "FAST_INPUT_REGISTER";
const std::string kFastOutputRegister = "FAST_OUTPUT_REGISTER";
const std::string kFastOutputEnableRegister = "FAST_OUTPUT_ENABLE_REGISTER";
const std::string kPciClamp = "PCICLAMP";
const std::string kOpenDrain = "OPENDRAIN";
const std::string kInputDelay = "INPUT_DELAY";
const std::string kPowerUpState = "POWER_UP_STATE";
const std::string kDelay = "DELAY";
const std::string kPullMode = "PULLMODE";
const std::string kDecreaseInputDelayToInputRegister = "DECREASE_INPUT_DELAY_TO_INPUT_REGISTER";
const std::string kDecreaseInputDelayToInternalCells = "DECREASE_INPUT_DELAY_TO_INTERNAL_CELLS";
const std::string kDecreaseInputDelayToOutputRegister = "DECREASE_INPUT_DELAY_TO_OUTPUT_REGISTER";
const std::string kIncreaseDelayToOutputPin = "INCREASE_DELAY_TO_OUTPUT_PIN";
const std::string kDelayFromOutputRegisterToOutputPin = "DELAY_FROM_OUTPUT_REGISTER_TO_OUTPUT_PIN";
const std::string kInputDelayFromPinToInputRegister = "INPUT_DELAY_FROM_PIN_TO_INPUT_REGISTER";

}  // namespace rmi
