/*
 * Defines the strings the header declares. Including it first matters: a namespace-scope const has
 * internal linkage unless an earlier extern declaration says otherwise.
 */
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

// Here the list expands to definitions; the source argument goes unused.
#define FQ_PROPERTY_SOURCE(constant, source, property) const std::string constant = property;
#include "module/property_sources.inc"

}  // namespace rmi
