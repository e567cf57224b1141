// The design format's schema: the kinds of object, the fields of each with the type of its
// value and whether it is required, as docs/design-format.md describes version 1 of the format.
// The loader checks a file against these tables; nothing here reads a file.
//
//   const design_file::CFieldTable pin = design_file::FieldsGet(design_file::EObject::ePin);
//   // pin.fields[0]: {"number", a string, required}
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// The version of the design format that these tables describe and the loader reads.
inline constexpr int kDesignFormatVersion = 1;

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
};

constexpr CShape Text() { return {EValue::eText, EObject::eRoot}; }
constexpr CShape Texts() { return {EValue::eTextArray, EObject::eRoot}; }
constexpr CShape Object(EObject object) { return {EValue::eObject, object}; }
constexpr CShape Objects(EObject object) { return {EValue::eObjectArray, object}; }

// The fields of `object`; none for ePropertyValues, whose field names are property names.
CFieldTable FieldsGet(EObject object);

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
enum ELibraryPinSlot { eLibPinId, eLibPinFunction, eLibPinBank, eLibPinDiffName, eLibPinVref };
enum EPartSlot { ePartVendor, ePartTool, ePartFamily, ePartDevice, ePartPackage };
enum EPinSlot { ePinNumber, ePinName, ePinLibraryPin, ePinSwapGroup };
enum ESignalSlot { eSigName, eSigHdlName, eSigIoStandard, eSigSwapGroup, eSigDirection };
enum EIoStandardValuesSlot { eIoStandardName };
enum ELevelSlot { eLevelName };  // of a vendor, tool, family or device
enum ELibraryField { eLibraryVendors, eLibraryPins, eLibraryProperties };
enum EDesignField { eDesignPart, eDesignPins, eDesignSignals, eDesignIoStandards, eDesignTypes };

// The most text fields of any kind of object: the size of a record.
inline constexpr std::size_t kRecordSlots = 5;

}  // namespace design_file
}  // namespace host
