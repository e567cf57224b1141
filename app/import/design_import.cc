#include "app/import/design_import.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "util/text/nearest_names.h"

namespace app {

namespace {

using host::CDesignDocument;
using host::CDocumentSignal;

// " did you mean A, B or C?" for the names of `candidates` nearest to `name`; empty when none
// is near.
std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates) {
  const std::vector<std::string> nearest = util::NearestNames(name, candidates, 3);
  if (nearest.empty()) return "";
  return "; did you mean " + util::AlternativesText(nearest) + "?";
}

// Builds the design from the sources, step by step.
class CImport {
 public:
  explicit CImport(const CImportSources& sources) : sources_(sources) {
    if (sources.templateDesign != nullptr) design_ = *sources.templateDesign;
  }

  CDesignDocument Run() {
    SetPart();
    if (sources_.family != nullptr) AddFamilyStandards(*sources_.family);
    if (sources_.pins != nullptr) {
      SetPins(*sources_.pins);
    } else if (sources_.templateDesign == nullptr) {
      throw CUsageError(
          "no pins: give a pin table (--pins FILE or --chipdb FILE --package NAME) or a "
          "template design (--template FILE)");
    }
    if (design_.pins.empty()) {
      throw CFileFault(sources_.pins != nullptr ? sources_.pins->file : sources_.templateFile,
                       "no pins: the design would have none; a pin table needs a row for each "
                       "pin of the part");
    }
    std::size_t placements = sources_.pins != nullptr ? sources_.pins->signals.size() : 0;
    for (const std::vector<CPlacement>& file : sources_.placements) placements += file.size();
    design_.signals.reserve(design_.signals.size() + placements);  // at most one signal each
    signalOfName_.reserve(design_.signals.size() + placements);
    pinHolder_.reserve(placements);
    for (std::size_t i = 0; i < design_.signals.size(); ++i) {
      signalOfName_.emplace(design_.signals[i].name, i);
    }
    const bool tableplaces = sources_.pins != nullptr && sources_.pins->Has(EPinColumn::eSignal);
    if (tableplaces || !sources_.placements.empty()) {
      for (CDocumentSignal& signal : design_.signals) signal.pin.clear();
    }
    // A placement's fault drops the placement; the others are still made, so that every
    // fault is reported at once.
    if (tableplaces) PlaceTableSignals(*sources_.pins);
    for (const std::vector<CPlacement>& file : sources_.placements) {
      for (const CPlacement& placement : file) {
        try {
          Place(placement);
        } catch (const CFileFault& fault) {
          faults_.Add(fault);
        }
      }
    }
    faults_.ThrowIfAny();
    if (sources_.templateDesign == nullptr) {
      DirectMadeSignals();
      ListIoStandards();
    }
    if (sources_.pins != nullptr) SetBankSupplies(sources_.pins->bankSupplies);
    SetBankSupplies(sources_.bankSupplies, /*given=*/true);
    return std::move(design_);
  }

 private:
  // Where a placement was made: a signal of the table or a set_io line.
  struct CPlacedBy {
    const CReadSignal* row = nullptr;
    const CPlacement* line = nullptr;
  };

  // Sets each bank's supply of `supplies`, replacing the one it had. The command line's
  // (`given`) must name a bank of the pins and be a voltage (the table's were checked as read).
  void SetBankSupplies(const db::CBankSupplies& supplies, bool given = false) {
    for (const auto& supply : supplies) {
      const std::string& bank = supply.first;
      const std::string& volts = supply.second;
      if (given) {
        if (!db::IsVoltageText(volts)) {
          throw CUsageError("--bank-supply " + bank + "=" + volts +
                            ": not a voltage; write volts as a decimal number, e.g. 3.3");
        }
        const bool known =
            std::any_of(design_.libraryPins.begin(), design_.libraryPins.end(),
                        [&](const host::CDocumentLibraryPin& pin) { return pin.bank == bank; });
        if (!known) {
          throw CUsageError("--bank-supply " + bank + "=" + volts + ": no pin is in bank \"" +
                            bank + "\"");
        }
      }
      auto same = std::find_if(design_.bankSupplies.begin(), design_.bankSupplies.end(),
                               [&](const auto& entry) { return entry.first == bank; });
      if (same == design_.bankSupplies.end()) {
        design_.bankSupplies.emplace_back(bank, volts);
      } else {
        same->second = volts;
      }
    }
  }

  void SetPart() {
    host::CDocumentPart& part = design_.part;
    const host::CDocumentPart& given = sources_.part;
    const std::pair<std::string*, const std::string*> names[] = {{&part.vendor, &given.vendor},
                                                                 {&part.tool, &given.tool},
                                                                 {&part.family, &given.family},
                                                                 {&part.device, &given.device},
                                                                 {&part.package, &given.package}};
    const char* const options[] = {"vendor", "tool", "family", "device", "package"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
      if (!names[i].second->empty()) *names[i].first = *names[i].second;
      if (names[i].first->empty()) {
        throw CUsageError(std::string("the part's ") + options[i] + " is not named: give --" +
                          options[i] + " NAME or a template design (--template FILE)");
      }
    }
    host::AddPartToHierarchy(part, &design_.vendors);
  }

  // The family's standards first, a template's entry of the same name in place of the
  // family's, the template's others after them.
  void AddFamilyStandards(const CFamilyFacts& family) {
    std::vector<host::CDocumentIoStandard> standards = family.ioStandards;
    for (host::CDocumentIoStandard& given : design_.ioStandards) {
      const auto same = std::find_if(standards.begin(), standards.end(),
                                     [&](const auto& entry) { return entry.name == given.name; });
      if (same != standards.end() && same->described) {
        *same = std::move(given);
      } else {
        standards.push_back(std::move(given));
      }
    }
    design_.ioStandards = std::move(standards);
  }

  void SetPins(CReadPinTable& table) {
    // The template's pins and library pins by number and id, for the columns the table lacks.
    std::unordered_map<std::string_view, const host::CDocumentPin*> templatePin;
    std::unordered_map<std::string_view, const host::CDocumentLibraryPin*> templateLibraryPin;
    for (const host::CDocumentPin& pin : design_.pins) templatePin.emplace(pin.number, &pin);
    for (const host::CDocumentLibraryPin& pin : design_.libraryPins) {
      templateLibraryPin.emplace(pin.id, &pin);
    }
    for (std::size_t i = 0; i < table.pins.size(); ++i) {
      host::CDocumentPin& pin = table.pins[i];
      host::CDocumentLibraryPin& libraryPin = table.libraryPins[i];
      pin.libraryPin = pin.number;
      libraryPin.id = pin.number;
      const host::CDocumentPin* old = nullptr;
      const host::CDocumentLibraryPin* oldLibrary = nullptr;
      if (const auto found = templatePin.find(pin.number); found != templatePin.end()) {
        old = found->second;
        const auto library = templateLibraryPin.find(old->libraryPin);
        if (library != templateLibraryPin.end()) oldLibrary = library->second;
      }
      // A column the table lacks: the template's text, else the row's own.
      const auto fill = [&](EPinColumn column, std::string& field, const std::string* text) {
        if (!table.Has(column) && text != nullptr) field = *text;
      };
      fill(EPinColumn::eName, pin.name, old ? &old->name : nullptr);
      if (pin.name.empty() && !table.Has(EPinColumn::eName)) pin.name = pin.number;
      fill(EPinColumn::ePinSwapGroup, pin.swapGroup, old ? &old->swapGroup : nullptr);
      fill(EPinColumn::eFunction, libraryPin.function,
           oldLibrary ? &oldLibrary->function : nullptr);
      fill(EPinColumn::eBank, libraryPin.bank, oldLibrary ? &oldLibrary->bank : nullptr);
      fill(EPinColumn::eDiffPartner, libraryPin.diffName,
           oldLibrary ? &oldLibrary->diffName : nullptr);
      fill(EPinColumn::eVrefGroup, libraryPin.vrefGroup,
           oldLibrary ? &oldLibrary->vrefGroup : nullptr);
      if (oldLibrary != nullptr) libraryPin.use = oldLibrary->use;
    }
    if (sources_.family != nullptr) KeepTemplatePowerPins(table);
    design_.pins = std::move(table.pins);
    design_.libraryPins = std::move(table.libraryPins);
  }

  // Adds to `table` the template's power, ground and configuration pins that it lacks: a chip
  // database lists I/O pins only, and the template is where the others are given.
  void KeepTemplatePowerPins(CReadPinTable& table) {
    std::unordered_set<std::string_view> numbers;
    for (const host::CDocumentPin& pin : table.pins) numbers.insert(pin.number);
    std::unordered_map<std::string_view, const host::CDocumentLibraryPin*> libraryPin;
    for (const host::CDocumentLibraryPin& pin : design_.libraryPins)
      libraryPin.emplace(pin.id, &pin);
    std::vector<host::CDocumentPin> pins;
    std::vector<host::CDocumentLibraryPin> libraryPins;
    for (const host::CDocumentPin& pin : design_.pins) {
      const auto library = libraryPin.find(pin.libraryPin);
      if (numbers.count(pin.number) != 0 || library == libraryPin.end() ||
          library->second->use.kind == lib::ePinIo) {
        continue;
      }
      pins.push_back(pin);
      pins.back().libraryPin = pin.number;  // the design's library pin ids are its numbers
      libraryPins.push_back(*library->second);
      libraryPins.back().id = pin.number;
    }
    table.pins.insert(table.pins.end(), pins.begin(), pins.end());
    table.libraryPins.insert(table.libraryPins.end(), libraryPins.begin(), libraryPins.end());
  }

  // The signal named `name`, made (direction inout) when there is no template; a template
  // that lacks it is the fault of the placement at `place`.
  template <typename Place>
  CDocumentSignal& SignalFor(const std::string& name, const Place& place) {
    const auto found = signalOfName_.find(name);
    if (found != signalOfName_.end()) return design_.signals[found->second];
    if (sources_.templateDesign != nullptr) {
      std::vector<std::string> names;  // for the nearest, while the fault is one to report
      if (!faults_.Full()) {
        for (const CDocumentSignal& signal : design_.signals) names.push_back(signal.name);
      }
      throw CFileFault(place(), "signal \"" + name + "\" is not in the design " +
                                    sources_.templateFile + Suggestion(name, names));
    }
    signalOfName_.emplace(name, design_.signals.size());
    const std::string standard =
        sources_.family != nullptr ? sources_.family->defaultIoStandard : std::string();
    design_.signals.push_back(  // DirectMadeSignals
        {name, {}, standard, {}, {}, {}, {}, {}, lib::ePolarityNone});
    return design_.signals.back();
  }

  TextPlace PlaceOf(const CPlacedBy& by) const {
    const CReadPinTable& table = *sources_.pins;
    return by.line != nullptr
               ? by.line->signalPlace
               : table.PlaceOf(*by.row);
  }

  // Places `signal` on `pin`, made by `by`; a signal placed before, or a pin placed before
  // but by rows of the table (a pin that signals share), is the fault of `by`.
  void Bind(CDocumentSignal& signal, const std::string& pin, const CPlacedBy& by) {
    // The pin is taken only when the placement is made, so that a dropped one holds nothing.
    const auto holder = pinHolder_.find(pin);
    const bool shared = holder != pinHolder_.end() && by.row != nullptr &&
                        holder->second.second.row != nullptr;
    if (holder != pinHolder_.end() && !shared) {
      throw CFileFault(PlaceOf(by), "pin \"" + pin + "\" placed twice: signal \"" +
                                        holder->second.first + "\" is placed on it at " +
                                        PlaceText(PlaceOf(holder->second.second)));
    }
    if (!signal.pin.empty()) {
      const CPlacedBy& before = pinHolder_.at(signal.pin).second;
      throw CFileFault(PlaceOf(by), "signal \"" + signal.name + "\" placed twice: it is on pin \"" +
                                        signal.pin + "\" from " + PlaceText(PlaceOf(before)));
    }
    if (holder == pinHolder_.end()) pinHolder_.emplace(pin, std::make_pair(signal.name, by));
    signal.pin = pin;
  }

  void PlaceTableSignals(CReadPinTable& table) {
    for (CReadSignal& read : table.signals) {
      try {
        PlaceTableSignal(table, read);
      } catch (const CFileFault& fault) {
        faults_.Add(fault);
      }
    }
  }

  void PlaceTableSignal(CReadPinTable& table, CReadSignal& read) {
    CPinTableSignal& given = read.signal;
    const CPlacedBy by{&read, nullptr};
    CDocumentSignal& signal = SignalFor(given.name, [&] { return PlaceOf(by); });
    if (table.Has(EPinColumn::eIoStandard)) signal.ioStandard = std::move(given.ioStandard);
    if (!given.direction.empty()) signal.direction = std::move(given.direction);
    if (table.Has(EPinColumn::eSignalSwapGroup)) signal.swapGroup = std::move(given.swapGroup);
    if (table.Has(EPinColumn::eHdlName)) signal.hdlName = std::move(given.hdlName);
    if (table.Has(EPinColumn::eProperties)) signal.properties = std::move(given.properties);
    Bind(signal, design_.pins[read.row].number, by);
  }

  void Place(const CPlacement& placement) {
    if (pinNumbers_.empty()) {
      pinNumbers_.reserve(design_.pins.size());
      for (const host::CDocumentPin& pin : design_.pins) pinNumbers_.insert(pin.number);
    }
    if (pinNumbers_.count(placement.pin) == 0) {
      std::vector<std::string> numbers;  // for the nearest, while the fault is one to report
      if (!faults_.Full()) {
        for (const host::CDocumentPin& pin : design_.pins) numbers.push_back(pin.number);
      }
      throw CFileFault(placement.pinPlace, "pin \"" + placement.pin +
                                               "\" is not a pin of the part " +
                                               design_.part.device + " " + design_.part.package +
                                               Suggestion(placement.pin, numbers));
    }
    CDocumentSignal& signal = SignalFor(placement.signal, [&] { return placement.signalPlace; });
    if (!placement.ioStandard.empty()) signal.ioStandard = placement.ioStandard;
    for (const auto& [name, value] : placement.properties) {
      auto it = signal.properties.begin();
      while (it != signal.properties.end() && it->first != name) ++it;
      if (it == signal.properties.end()) {
        signal.properties.emplace_back(name, value);
      } else {
        it->second = value;
      }
    }
    Bind(signal, placement.pin, {nullptr, &placement});
  }

  // Gives each signal the import made without a direction the one its standard allows, when
  // it allows only one, or else inout.
  void DirectMadeSignals() {
    for (CDocumentSignal& signal : design_.signals) {
      if (!signal.direction.empty()) continue;
      signal.direction = "inout";
      for (const host::CDocumentIoStandard& standard : design_.ioStandards) {
        if (standard.name != signal.ioStandard || !standard.described) continue;
        if (standard.facts.directions.size() == 1) signal.direction = standard.facts.directions[0];
      }
    }
  }

  void ListIoStandards() {
    if (sources_.family != nullptr) {
      for (const host::CDocumentIoStandard& standard : sources_.family->ioStandards) {
        design_.ioStandardList.push_back(standard.name);
      }
    }
    for (const CDocumentSignal& signal : design_.signals) {
      if (signal.ioStandard.empty()) continue;
      std::vector<std::string>& list = design_.ioStandardList;
      if (std::find(list.begin(), list.end(), signal.ioStandard) == list.end()) {
        list.push_back(signal.ioStandard);
      }
    }
  }

  const CImportSources& sources_;
  CFaultList faults_;
  CDesignDocument design_;
  std::unordered_map<std::string, std::size_t> signalOfName_;
  std::unordered_set<std::string_view> pinNumbers_;  // of the design's pins, once needed
  // Each placed pin's signal and where it was placed.
  std::unordered_map<std::string, std::pair<std::string, CPlacedBy>> pinHolder_;
};

}  // namespace

CDesignDocument ImportDesign(const CImportSources& sources) { return CImport(sources).Run(); }

}  // namespace app
