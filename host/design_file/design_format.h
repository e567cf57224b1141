// The design format's schema: the kinds of object, the fields of each with the type of its
// value and whether it is required, as docs/design-format.md describes version 2 of the format
// (version 1 is the same without the members that version 2 added).
// The loader checks a file against these tables; nothing here reads a file.
//
//   const design_file::CFieldTable pin = design_file::FieldsGet(design_file::EObject::ePin);
//   // pin.fields[0]: {"number", a string, required}
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// The version of the design format that these tables describe and the generator writes. The
// loader reads it and every earlier version, kOldestDesignFormatVersion on.
inline constexpr int kDesignFormatVersion = 2;
inline constexpr int kOldestDesignFormatVersion = 1;

namespace design_file {

// The kinds of object in the format.
enum class EObject : std::uint8_t {
  eRoot,
  eLibrary,
  eVendor,
  eTool,
  eFamily,
  eDevice,
  eLibraryPin,
  eProperties,
  eIoStandardValues,
  ePropertyValues,  // property name -> array of values; any name is a field
  eDesign,
  ePart,
  ePin,
  eSignal,
  eAssignedProperties,  // of a signal: property name -> value; any name is a field
  eBankSupplies,        // of the design: bank name -> supply voltage; any name is a field
};

// What a position in the format holds.
enum class EValue : std::uint8_t { eText, eVersion, eObject, eObjectArray, eTextArray };

// The type of a value: for an object or an array of objects, also the kind of object.
struct CShape {
  EValue value;
  EObject object;  // for eObject and eObjectArray
};

// One field of an object: its name, its value's type and whether the object must have it.
struct CField {
  std::string_view name;
  CShape shape;
  bool required;
};

// The fields of one kind of object, in the order of its record slots.
struct CFieldTable {
  const CField* fields;
  std::size_t count;
  std::uint32_t required = 0;  // the required fields, bit i for fields[i]
};

// The most bytes of a field's name (design_format.cc checks every table against it).
inline constexpr std::size_t kMostFieldNameBytes = 15;

constexpr CShape Text() { return {EValue::eText, EObject::eRoot}; }
constexpr CShape Texts() { return {EValue::eTextArray, EObject::eRoot}; }
constexpr CShape Object(EObject object) { return {EValue::eObject, object}; }
constexpr CShape Objects(EObject object) { return {EValue::eObjectArray, object}; }

// The fields of `object`; none for ePropertyValues and eAssignedProperties, whose field names
// are property names.
CFieldTable FieldsGet(EObject object);

// What FieldIndexOf and MissingFieldOf give when there is no such field.
inline constexpr std::size_t kNoField = SIZE_MAX;

// The index of the first field of `table` that `matches` (called with the field's index), or
// kNoField. Files usually write an object's fields in the table's order: the search starts at
// the field after `last` (the one read last, or kNoField before the first) and goes round.
template <typename Matches>
std::size_t FieldIndexWhere(const CFieldTable& table, std::size_t last, Matches&& matches) {
  const std::size_t start = last == kNoField ? 0 : last + 1;
  for (std::size_t n = 0; n < table.count; ++n) {
    const std::size_t i = start + n < table.count ? start + n : start + n - table.count;
    if (matches(i)) return i;
  }
  return kNoField;
}

// The index of the field `name` in `table`, or kNoField, looked for as FieldIndexWhere does.
inline std::size_t FieldIndexOf(const CFieldTable& table, std::string_view name, std::size_t last) {
  return FieldIndexWhere(table, last,
                         [&table, name](std::size_t i) { return table.fields[i].name == name; });
}

// The first required field of `table` whose bit (1 << its index) is not in `seen`, or kNoField
// when the object has them all.
inline std::size_t MissingFieldOf(const CFieldTable& table, std::uint32_t seen) {
  const std::uint32_t missing = table.required & ~seen;
  return missing == 0 ? kNoField : static_cast<std::size_t>(__builtin_ctz(missing));
}

// Whether the field names of `object` are free (property or bank names) rather than listed.
inline bool HasNamedFields(EObject object) {
  return object == EObject::ePropertyValues || object == EObject::eAssignedProperties ||
         object == EObject::eBankSupplies;
}
// What the free field names of such an object name, for messages: "property" or "bank".
const char* NamedFieldWhat(EObject object);
// The shape of each field's value of such an object: an array of strings for ePropertyValues,
// a string for eAssignedProperties and eBankSupplies.
CShape NamedFieldShape(EObject object);

// Whether `text`, a version number as written in the file, names a version the loader reads.
bool IsReadableFormatVersion(std::string_view text);
// The versions the loader reads, for messages: "versions 1 and 2".
const char* ReadableFormatVersionsText();
// Whether `object` is a level of the vendor hierarchy: a vendor, tool, family or device.
bool IsHierarchyLevel(EObject object);

// The type `value` as messages name it: "a string", "an array of objects"...
const char* ExpectedText(EValue value);

// The names of the child arrays of the vendor hierarchy, level by level: "vendors" (of the
// library), "tools", "families", "devices", "packages".
inline constexpr const char* kHierarchyChildren[] = {"vendors", "tools", "families", "devices",
                                                     "packages"};

// A text field's index in its table is also its slot in the object's record: the slots of the
// kinds whose texts go to the builder, and the fields that the loader looks for by index.
enum ELibraryPinSlot {
  eLibPinId,
  eLibPinFunction,
  eLibPinBank,
  eLibPinDiffName,
  eLibPinVref,
  eLibPinPolarity,
  eLibPinVrefPin,
  eLibPinInputOnly,
  eLibPinKind,
};
enum EPartSlot { ePartVendor, ePartTool, ePartFamily, ePartDevice, ePartPackage };
enum EPinSlot { ePinNumber, ePinName, ePinLibraryPin, ePinSwapGroup };
enum ESignalSlot {
  eSigName,
  eSigHdlName,
  eSigIoStandard,
  eSigSwapGroup,
  eSigDirection,
  eSigPin,
  eSigProperties,
  eSigDiffName,
  eSigPolarity,
};
enum EIoStandardValuesSlot {
  eIoStandardName,
  eIoStandardValues,
  eIoStandardBankVoltage,
  eIoStandardNeedsVref,
  eIoStandardDifferential,
  eIoStandardDirections,
};
enum ELevelSlot { eLevelName };  // of a vendor, tool, family or device
enum ELibraryField { eLibraryVendors, eLibraryPins, eLibraryProperties };
enum EDesignField {
  eDesignPart,
  eDesignPins,
  eDesignSignals,
  eDesignIoStandards,
  eDesignTypes,
  eDesignBankSupplies,
};

// The most text fields of any kind of object: the size of a record.
inline constexpr std::size_t kRecordSlots = 9;

}  // namespace design_file
}  // namespace host
