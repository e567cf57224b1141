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

// The properties of the property data sources, each named after its text: kStrengthProperty
// ("STRENGTH"), kInputTermination ("INPUT_TERMINATION")... (module/property_sources.inc).
#define FQ_PROPERTY_SOURCE(constant, source, property) extern const std::string constant;
#include "module/property_sources.inc"

}  // namespace rmi
