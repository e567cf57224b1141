/*
 * Builds the planner's page as one HTML text, appended piece by piece in document order. The
 * shared page start comes first, then the toolbar, the drawing's grid and the side panel, whose
 * lists are left empty for the script to fill. The banks follow as JSON in a script element of
 * their own, and the two scripts come last, so that the elements they look up already exist when
 * they run.
 */
#include "app/plan_server/planner_page.h"

#include <nlohmann/json.hpp>

#include "app/package_map/package_drawing.h"
#include "app/package_map/package_page.h"
#include "app/package_map/page_assets.h"
#include "app/plan_server/planner_assets.h"

namespace app {

namespace {

// The banks' names and legend colours as JSON for a <script> element, every '<' written
// \u003c, so that no name ends the element or opens a comment in it.
std::string BanksJson(const CPackageMap& map) {
  nlohmann::json banks = nlohmann::json::array();
  for (const CMapBank& bank : map.banks) {
    banks.push_back({{"bank", bank.name}, {"colour", bank.colour}});
  }
  // The `replace` handler puts a replacement character for bytes that are not valid UTF-8; the
  // default handler would throw on such a bank name.
  const std::string text = banks.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      safe += "\\u003c";
    } else {
      safe += c;
    }
  }
  return safe;
}

}  // namespace

// `map` is taken by value because the pins are changed below; the caller's drawing keeps its own
// violation marks.
void AppendPlannerPage(std::string& out, CPackageMap map) {
  // Every pin carries its ring, shown by the script while a violation names the pin.
  for (CMapPin& pin : map.pins) pin.violated = true;
  AppendPageStart(out, map.title, "plan", "; connect-src 'self'", kPlannerStyle);
  // This text closes a header element it does not open, and the end of the function closes body
  // and html likewise, so AppendPageStart must have opened them.
  out +=
      "<span class=\"tools\"><button id=\"undo\" disabled>Undo</button>"
      "<button id=\"redo\" disabled>Redo</button>"
      "<button id=\"place-rest\">Place the rest</button>"
      "<button id=\"save\">Save</button></span>"
      "<span id=\"unsaved\"></span><span id=\"disk-newer\" hidden>the file on disk is newer "
      "than the plan</span></header>"
      "<div id=\"message\" role=\"status\"></div>"
      "<main><div id=\"drawing\"><div id=\"details\"></div>";
  AppendGridSvgElement(out, map);
  out +=
      "</div><div id=\"legend\">"
      "<section id=\"journal\" hidden><p id=\"journal-text\"></p>"
      "<button id=\"journal-replay\">Replay</button> "
      "<button id=\"journal-discard\">Discard</button></section>"
      "<section id=\"chosen-bar\" hidden><span id=\"chosen\"></span> "
      "<button id=\"unplace\">Unplace</button> <button id=\"cancel\">Cancel</button></section>"
      "<section><h2>Check violations <span id=\"violation-count\"></span></h2>"
      "<ul id=\"violations\"></ul></section>"
      "<section><h2>Banks</h2><table id=\"banks\"><thead><tr><th></th><th>Bank</th>"
      "<th>Supply (V)</th></tr></thead><tbody></tbody></table>"
      "<p class=\"key\"><span class=\"key-placed\"></span> placed <span class=\"key-free\">"
      "</span> free <span class=\"key-ring\"></span> violation</p></section>"
      "<section><h2>Signals <span id=\"signal-count\"></span></h2><div class=\"filters\">"
      "<input id=\"filter-name\" type=\"search\" placeholder=\"Name\" aria-label=\"Filter by name\">"
      "<select id=\"filter-bank\" aria-label=\"Filter by bank\"><option value=\"\">Any bank"
      "</option></select><select id=\"filter-standard\" aria-label=\"Filter by standard\">"
      "<option value=\"\">Any standard</option></select><select id=\"filter-state\" "
      "aria-label=\"Filter by state\"><option value=\"\">All</option><option value=\"placed\">"
      "Placed</option><option value=\"unplaced\">Unplaced</option><option value=\"violated\">"
      "With a violation</option></select></div><ul id=\"signals\"></ul></section>"
      "</div></main>"
      "<script type=\"application/json\" id=\"planner-banks\">";
  // The element's type is application/json, so the browser keeps the text as data and does not run
  // it.
  out += BanksJson(map);
  out += "</script><script>\n";
  out += kPageScript;
  out += "</script><script>\n";
  out += kPlannerScript;
  out += "</script></body></html>\n";
}

}  // namespace app
