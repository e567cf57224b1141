/*
 * Holds the schema of the design format as constant tables, one for each kind of object whose
 * field names are fixed, and answers questions about it. FieldsGet picks the table for a kind and
 * returns a view of it with a mask of its required fields, which the header's FieldIndexOf and
 * MissingFieldOf then work on. Kinds with free field names have no table: for those a caller asks
 * HasNamedFields first and then NamedFieldShape. Nothing here changes at run time, so calls may
 * come in any order.
 */
#include "host/design_file/design_format.h"

#include <string>

namespace host::design_file {

namespace {

// The fields of each kind of object. A text field's index is also its slot in the record, so
// these tables and the slot enums of the header go together.
constexpr CField kRootFields[] = {{"version", {EValue::eVersion, EObject::eRoot}, true},
                                  {"library", Object(EObject::eLibrary), true},
                                  {"design", Object(EObject::eDesign), true}};
constexpr CField kLibraryFields[] = {{"vendors", Objects(EObject::eVendor), true},
                                     {"pins", Objects(EObject::eLibraryPin), false},
                                     {"properties", Object(EObject::eProperties), false}};
constexpr CField kVendorFields[] = {{"name", Text(), true},
                                    {"tools", Objects(EObject::eTool), false}};
// The key of the child array in each level's table must match the entry for that level in
// kHierarchyChildren.
constexpr CField kToolFields[] = {{"name", Text(), true},
                                  {"families", Objects(EObject::eFamily), false}};
constexpr CField kFamilyFields[] = {{"name", Text(), true},
                                    {"devices", Objects(EObject::eDevice), false}};
// Packages are plain strings rather than objects, so the hierarchy's objects end at the device.
constexpr CField kDeviceFields[] = {{"name", Text(), true}, {"packages", Texts(), false}};
// Index 4, "vrefGroup", is slot eLibPinVref, while index 6, "vref", is slot eLibPinVrefPin. With
// nine fields this table fills kRecordSlots exactly, so a tenth text field needs a larger record.
constexpr CField kLibraryPinFields[] = {
    {"id", Text(), true},        {"function", Text(), true},   {"bank", Text(), false},
    {"diffName", Text(), false}, {"vrefGroup", Text(), false}, {"polarity", Text(), false},
    {"vref", Text(), false},     {"inputOnly", Text(), false}, {"kind", Text(), false}};
constexpr CField kPropertiesFields[] = {{"ioStandards", Objects(EObject::eIoStandardValues), false},
                                        {"global", Object(EObject::ePropertyValues), false}};
// "values" and "directions" hold no single text but still take up indexes 1 and 5, as the slot
// enum expects.
constexpr CField kIoStandardValuesFields[] = {
    {"name", Text(), true},          {"values", Object(EObject::ePropertyValues), false},
    {"bankVoltage", Text(), false},  {"needsVref", Text(), false},
    {"differential", Text(), false}, {"directions", Texts(), false}};
constexpr CField kDesignFields[] = {{"part", Object(EObject::ePart), true},
                                    {"pins", Objects(EObject::ePin), false},
                                    {"signals", Objects(EObject::eSignal), false},
                                    {"ioStandards", Texts(), false},
                                    {"types", Texts(), false},
                                    {"bankSupplies", Object(EObject::eBankSupplies), false}};
constexpr CField kPartFields[] = {{"vendor", Text(), true},
                                  {"tool", Text(), true},
                                  {"family", Text(), true},
                                  {"device", Text(), true},
                                  {"package", Text(), true}};
constexpr CField kPinFields[] = {{"number", Text(), true},
                                 {"name", Text(), true},
                                 {"libraryPin", Text(), true},
                                 {"swapGroup", Text(), false}};
// "properties" sits between text fields, so moving it would shift the slots of "diffName" and
// "polarity".
constexpr CField kSignalFields[] = {{"name", Text(), true},
                                    {"hdlName", Text(), false},
                                    {"ioStandard", Text(), false},
                                    {"swapGroup", Text(), false},
                                    {"direction", Text(), true},
                                    {"pin", Text(), false},
                                    {"properties", Object(EObject::eAssignedProperties), false},
                                    {"diffName", Text(), false},
                                    {"polarity", Text(), false}};

// The result points into `fields`, so the array must outlive it; the tables here have static
// storage. For kSignalFields, "name" (bit 0) and "direction" (bit 4) are required, which gives the
// mask 1 + 16 = 17.
template <std::size_t N>
constexpr CFieldTable Table(const CField (&fields)[N]) {
  static_assert(N <= 32, "an object's fields are tracked one bit each in 32 bits");
  std::uint32_t required = 0;
  for (std::size_t i = 0; i < N; ++i) required |= fields[i].required ? 1u << i : 0u;
  return {fields, N, required};
}

template <std::size_t N>
constexpr bool NamesFit(const CField (&fields)[N]) {
  for (const CField& field : fields) {
    if (field.name.size() > kMostFieldNameBytes) return false;
  }
  return true;
}
// A new table has to be added to this list by hand, or its names go unchecked.
static_assert(NamesFit(kRootFields) && NamesFit(kLibraryFields) && NamesFit(kVendorFields) &&
                  NamesFit(kToolFields) && NamesFit(kFamilyFields) && NamesFit(kDeviceFields) &&
                  NamesFit(kLibraryPinFields) && NamesFit(kPropertiesFields) &&
                  NamesFit(kIoStandardValuesFields) && NamesFit(kDesignFields) &&
                  NamesFit(kPartFields) && NamesFit(kPinFields) && NamesFit(kSignalFields),
              "a field's name has at most kMostFieldNameBytes bytes");

}  // namespace

CFieldTable FieldsGet(EObject object) {
  switch (object) {
    case EObject::eRoot:
      return Table(kRootFields);
    case EObject::eLibrary:
      return Table(kLibraryFields);
    case EObject::eVendor:
      return Table(kVendorFields);
    case EObject::eTool:
      return Table(kToolFields);
    case EObject::eFamily:
      return Table(kFamilyFields);
    case EObject::eDevice:
      return Table(kDeviceFields);
    case EObject::eLibraryPin:
      return Table(kLibraryPinFields);
    case EObject::eProperties:
      return Table(kPropertiesFields);
    case EObject::eIoStandardValues:
      return Table(kIoStandardValuesFields);
    // An empty table makes FieldIndexOf give kNoField for any name, and its zero mask means that
    // no field can be reported missing.
    case EObject::ePropertyValues:
    case EObject::eAssignedProperties:
    case EObject::eBankSupplies:
      return {nullptr, 0};
    case EObject::eDesign:
      return Table(kDesignFields);
    case EObject::ePart:
      return Table(kPartFields);
    case EObject::ePin:
      return Table(kPinFields);
    case EObject::eSignal:
      return Table(kSignalFields);
  }
  return {nullptr, 0};
}

// Any kind other than eBankSupplies gives "property", so the answer has meaning only where
// HasNamedFields is true.
const char* NamedFieldWhat(EObject object) {
  return object == EObject::eBankSupplies ? "bank" : "property";
}

CShape NamedFieldShape(EObject object) {
  return object == EObject::ePropertyValues ? Texts() : Text();
}

bool IsReadableFormatVersion(std::string_view text) {
  for (int version = kOldestDesignFormatVersion; version <= kDesignFormatVersion; ++version) {
    // The text must match the plain decimal form exactly: "2" is accepted, while "02", "2.0" and
    // an empty text are not.
    if (text == std::to_string(version)) return true;
  }
  return false;
}

// This text is fixed, so it must be changed together with the version constants.
const char* ReadableFormatVersionsText() { return "versions 1 and 2"; }

bool IsHierarchyLevel(EObject object) {
  return object == EObject::eVendor || object == EObject::eTool || object == EObject::eFamily ||
         object == EObject::eDevice;
}

const char* ExpectedText(EValue value) {
  switch (value) {
    case EValue::eText:
      return "a string";
    case EValue::eVersion:
      return "the format version, a whole number";
    case EValue::eObject:
      return "an object";
    case EValue::eObjectArray:
      return "an array of objects";
    case EValue::eTextArray:
      return "an array of strings";
  }
  return "";
}

}  // namespace host::design_file
