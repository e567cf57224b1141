// The built-in rules of property values: a value the part offers (through the property's data
// source, or as the part library lists it for a property without one), and one the signal's
// I/O standard lists; a property that neither the part nor any of its standards lists is
// reported as unknown.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checks/builtin_rules.h"
#include "host/db/drive_strength.h"
#include "util/text/nearest_names.h"

namespace checks {
namespace {

// The data source of each I/O property whose values the part library lists, as the rule
// editor binds them: the property name, then the data source name.
constexpr std::pair<const char*, const char*> kPropertySources[] = {
#define FQ_PROPERTY_SOURCE(constant, source, property) {property, source},
#include "module/property_sources.inc"
};
constexpr const char* kStrength = "STRENGTH";

const char* SourceOfProperty(const std::string& property) {
  for (const auto& [name, source] : kPropertySources) {
    if (property == name) return source;
  }
  return nullptr;
}

// `values` without repeats, in the order they first come: a message lists each value once.
std::vector<std::string> Distinct(const std::vector<std::string>& values) {
  std::vector<std::string> distinct;
  for (const std::string& value : values) {
    if (!Contains(distinct, value)) distinct.push_back(value);
  }
  return distinct;
}

class CPropertyRules {
  // A list of property values with the standard it is checked under (an index of the check's
  // standards).
  using CListKey = std::pair<const db::CAssignedProperties*, std::uint32_t>;
  struct CListKeyHash {
    std::size_t operator()(const CListKey& key) const {
      return std::hash<const void*>()(key.first) ^ (std::size_t{key.second} * 0x9e3779b97f4a7c15u);
    }
  };

 public:
  CPropertyRules(CCheckContext& c, bool partValue, bool standardValue, bool unknown)
      : c_(c), partValue_(partValue), standardValue_(standardValue), unknown_(unknown) {}

  void Run() {
    for (const std::uint32_t s : c_.SignalsInScope()) {
      // Signals with equal property values share one list of them: a list found clean under a
      // standard is clean for every signal of that standard that has it.
      const db::CAssignedProperties& properties = *c_.signalProperties[s];
      const CListKey key(&properties, c_.signalStandard[s]);
      if (clean_.count(key) != 0) continue;
      const std::size_t found = c_.found.size();
      const bool failedReported = failedReported_;
      for (const auto& [property, value] : properties) Check(s, property, value);
      if (c_.found.size() == found && failedReported_ == failedReported) clean_.insert(key);
    }
  }

 private:
  // Values allowed for a property: as listed, for messages, and as a set, for the test.
  struct CAllowed {
    std::vector<std::string> listed;
    std::unordered_set<std::string> set;
  };
  // What the check needs to know of one property name, found out once a check.
  struct CProperty {
    const char* source = nullptr;  // its data source, if it has one
    const CSourceAnswer* answer = nullptr;
    CAllowed offered;          // by the data source, else by the part library
    bool perStandard = false;  // the library lists its values per I/O standard
    std::unordered_map<const lib::KIoStandard*, CAllowed> byStandard;
    std::optional<std::string> suggestion;  // for an unknown property, made at its first use
  };

  CProperty& PropertyGet(const std::string& name) {
    auto it = properties_.find(name);
    if (it != properties_.end()) return it->second;
    CProperty& property = properties_[name];
    property.source = SourceOfProperty(name);
    const lib::KManager& library = c_.design.LibManagerGet();
    std::vector<std::string> perStandard =
        library.IoStandardAllPropertyValuesGet(c_.design.PartIdGet(), name);
    property.perStandard = !perStandard.empty();
    if (property.source) {
      property.answer = &c_.Answer(property.source);
      property.offered = AllowedOf(property.answer->values);
    } else {
      // As the data sources answer: the standards' values, else the part's global ones, empty
      // texts left out.
      std::vector<std::string> values =
          property.perStandard ? std::move(perStandard)
                               : library.GlobalPropertyValues(c_.design.PartIdGet(), name);
      values.erase(std::remove(values.begin(), values.end(), std::string()), values.end());
      property.offered = AllowedOf(std::move(values));
    }
    return property;
  }

  static CAllowed AllowedOf(std::vector<std::string> values) {
    CAllowed allowed;
    allowed.set.insert(values.begin(), values.end());
    allowed.listed = Distinct(values);
    return allowed;
  }

  // The standard's own values for the property; drive strengths as their data source gives them.
  const CAllowed& StandardValues(CProperty& property, const lib::KIoStandard& standard,
                                 const std::string& name) {
    auto it = property.byStandard.find(&standard);
    if (it != property.byStandard.end()) return it->second;
    std::vector<std::string> values = standard.PropertyValuesGet(name);
    if (name == kStrength) {
      std::vector<std::string> strengths;
      for (const std::string& text : values) {
        std::string strength;
        if (db::isCorrectStrength(&strength, text)) strengths.push_back(strength);
      }
      values = std::move(strengths);
    }
    return property.byStandard.emplace(&standard, AllowedOf(std::move(values))).first->second;
  }

  void Check(std::uint32_t s, const std::string& name, const std::string& assigned) {
    const lib::KIoStandard* library = LibraryStandardOf(c_, s);
    CProperty& property = PropertyGet(name);
    std::string value = assigned;
    if (name == kStrength && !db::isCorrectStrength(&value, assigned)) {
      if (partValue_) {
        const bool offered = property.answer && property.answer->ok;
        ReportSignal(c_, "property.part-value", s,
                     "Signal " + c_.signals[s]->NameGet() + " has STRENGTH " + Quoted(assigned) +
                         ", which is not a drive strength (whole milliamperes from 1 to 999). "
                         "Give one the part allows" +
                         (offered && !property.offered.listed.empty()
                              ? " (" + ListText(property.offered.listed) + ")"
                              : std::string()) +
                         ".");
      }
      return;
    }
    if (property.source && !property.answer->ok) {
      if (partValue_ && !failedReported_) {
        c_.ReportFailedSource("property.part-value", property.source, *property.answer);
        failedReported_ = true;
      }
      return;
    }
    if (!property.source && property.offered.listed.empty()) {
      if (unknown_) {
        ReportSignal(c_, "property.unknown", s,
                     "Signal " + c_.signals[s]->NameGet() + " has the property " + name +
                         ", for which neither the part nor any of its I/O standards lists "
                         "values. Check its name." +
                         SuggestionOf(property, name));
      }
      return;
    }
    if (property.offered.set.count(value) == 0) {
      if (partValue_) {
        // Only a property with a data source can have no values here: the others are unknown.
        const std::string offer =
            property.offered.listed.empty()
                ? property.source + std::string(" gives no values). Remove the property, or "
                                                "give it values in the part library.")
                : (property.source ? property.source + std::string(": ")
                                   : std::string("the part lists ")) +
                      ListText(property.offered.listed) + "). Give it one of those values.";
        ReportSignal(c_, "property.part-value", s,
                     "Signal " + c_.signals[s]->NameGet() + " has " + name + " " +
                         Quoted(assigned) + ", which the part does not offer (" + offer);
      }
      return;
    }
    // A property whose values the part lists only globally has no per-standard values.
    if (!library || !property.perStandard) return;
    const CAllowed& allowed = StandardValues(property, *library, name);
    if (standardValue_ && allowed.set.count(value) == 0) {
      ReportSignal(c_, "property.standard-value", s,
                   "Signal " + c_.signals[s]->NameGet() + " has " + name + " " + Quoted(assigned) +
                       ", which its I/O standard " + library->NameGet() + " does not allow (" +
                       (allowed.listed.empty() ? "it lists no " + name + " values"
                                               : "it allows " + ListText(allowed.listed)) +
                       "). Give it one of its standard's values, or another standard.");
    }
  }

  // " Did you mean ...?" for the unknown property `name`, made once.
  const std::string& SuggestionOf(CProperty& property, const std::string& name) {
    if (!property.suggestion) property.suggestion = DidYouMean(KnownProperties().Nearest(name, 2));
    return *property.suggestion;
  }

  // The property names a misspelt one may have meant: those with data sources, and those the
  // standards of the design's signals list; gathered at the first misspelt one.
  const util::CNameSuggester& KnownProperties() {
    if (!knownProperties_) {
      std::vector<std::string> names;
      for (const auto& [name, source] : kPropertySources) names.push_back(name);
      for (const CCheckContext::CStandard& standard : c_.standards) {
        if (!standard.library) continue;
        for (const auto& entry : standard.library->PropertiesGet()) names.push_back(entry.first);
      }
      knownProperties_ = std::make_unique<util::CNameSuggester>(Distinct(names));
    }
    return *knownProperties_;
  }

  CCheckContext& c_;
  const bool partValue_;
  const bool standardValue_;
  const bool unknown_;
  bool failedReported_ = false;
  std::unordered_map<std::string, CProperty> properties_;
  // The property lists, each with a standard (an index of the check's standards), that gave
  // no violation.
  std::unordered_set<CListKey, CListKeyHash> clean_;
  std::unique_ptr<util::CNameSuggester> knownProperties_;
};

}  // namespace

void RunPropertyRules(CCheckContext& c, const RuleIsOn& on) {
  if (on("property.part-value") || on("property.standard-value") || on("property.unknown")) {
    CPropertyRules(c, on("property.part-value"), on("property.standard-value"),
                   on("property.unknown"))
        .Run();
  }
}

}  // namespace checks
