/*
 * Runs the interactive planner as a local web server until it is stopped. RunPlan opens the design
 * as a plan service, draws the page from it, makes a token and hands page, token and a request
 * handler to the server. The address is printed only once the server exists, and Run then blocks
 * while requests go to the service. After it returns, the service is asked how many changes were
 * not saved.
 */
#include "app/plan_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/check_command.h"
#include "app/output/command_error.h"
#include "app/package_map/package_map.h"
#include "app/plan_server/access_token.h"
#include "app/plan_server/plan_server.h"
#include "app/plan_server/planner_page.h"
#include "plan/plan_service.h"

namespace app {
namespace {

struct CPlanOptions {
  unsigned port = 0;                    // 0: one the system picks
  std::vector<std::string> rulesFiles;  // checked beside the built-in rules, in this order
};

void RunPlan(CProgramOptions& program, const CPlanOptions& options) {
  program.FormRefuse("plan", "it serves a page");
  const std::string& design = program.ChooseDesign();
  plan::CPlanService service(design, options.rulesFiles, program.LimitsGet());
  // The map is given the file name after the last slash: "boards/a.json" gives "a.json". With no
  // slash, npos + 1 wraps to 0 and the whole string is kept.
  std::string page;
  // Drawn from the plan's own design: the file is loaded once.
  AppendPlannerPage(page,
                    PackageMapGet(service.DesignGet(), {}, design.substr(design.rfind('/') + 1)));
  const std::string token = NewAccessToken();
  std::unique_ptr<CPlanServer> server;
  try {
    // The handler refers to the service, which is declared before the server and so is destroyed
    // after it. The port cast loses nothing because the option accepts at most 65535.
    server = std::make_unique<CPlanServer>(
        [&service](const plan::CRequest& request) { return service.Handle(request); },
        std::move(page), token, static_cast<unsigned short>(options.port));
  } catch (const std::system_error& e) {
    const std::string where = "plan --port " + std::to_string(options.port) + ": ";
    // Comparing with std::errc matches by meaning, so it also works for an error code of the
    // system category.
    if (e.code() == std::errc::address_in_use) {
      throw CUsageError(where + "127.0.0.1:" + std::to_string(options.port) +
                        " is in use by another program; give another port, or none for one "
                        "that the system picks");
    }
    throw CUsageError(where + e.what());
  }
  // The one line of standard output: the address with the token, shown nowhere else.
  std::cout << "http://127.0.0.1:" << server->PortGet() << "/?token=" << token << std::endl;
  Report("planning " + design + " at the address above; Ctrl-C stops");
  server->Run();
  const std::size_t unsaved = service.UnsavedGet();
  if (unsaved == 0) {
    Report("plan stopped; no unsaved changes");
  } else {
    // One change reads "1 unsaved change is kept", two read "2 unsaved changes are kept".
    Report("plan stopped; " + std::to_string(unsaved) + " unsaved change" +
           (unsaved == 1 ? " is" : "s are") + " kept in the journal " + service.JournalPathGet() +
           ": the next `fpga-query plan` on " + design + " offers to replay them");
  }
}

}  // namespace

CCommand AddPlanCommand(CLI::App& cli, CProgramOptions& program) {
  const auto options = std::make_shared<CPlanOptions>();
  CLI::App* plan = cli.add_subcommand(
      "plan", "Plan the pins in the browser: a page served on 127.0.0.1, checked at each change.");
  const auto addOptions = [plan, options] {
    plan->add_option("--port", options->port,
                     "the port to serve on, on 127.0.0.1 (default 0: one the system picks)")
        ->type_name("N")
        ->check(CLI::Range(0u, 65535u));
    AddRulesOption(*plan, &options->rulesFiles);
  };
  plan->footer(
      "Examples:\n"
      "  fpga-query --design board.json plan\n"
      "  fpga-query --design board.json plan --port 8080 --rules team.rules\n"
      "Prints the page's address, http://127.0.0.1:PORT/?token=TOKEN, and serves until\n"
      "Ctrl-C or SIGTERM. Every request needs the token; the page saves to the design file\n"
      "itself, and every change waits in a journal beside it until then (docs/plan.md).");
  return {plan, addOptions, [&program, options] {
            RunPlan(program, *options);
            return EOutcome::eDone;
          }};
}

}  // namespace app
