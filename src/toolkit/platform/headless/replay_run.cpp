/*
 * Runs the game on a script and turns the way it ended into a status: 0 for the script's end or a
 * deliberate exit, 1 for a fatal error, 2 for a script error or output that cannot be written.
 */
#include "toolkit/platform/headless/replay_run.h"

#include "core/program.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/headless/replay_machine.h"

int RunReplay(std::istream& script, std::ostream& out, std::ostream& err,
              const std::filesystem::path& outputDir) {
  ReplayMachine machine(script, out, outputDir);
  platform::SetBackend(&machine);
  int status = 0;
  try {
    RunGame();
  } catch (const ReplayScriptEnded&) {
    out << "end: script\n";
  } catch (const ProgramExit&) {
    out << "end: exit\n";
  } catch (const FatalError& e) {
    out << "end: error " << e.what() << '\n';
    if (!e.detail().empty()) err << "burgerstand-replay: " << e.report() << '\n';
    status = 1;
  } catch (const ReplayScriptError& e) {
    err << "burgerstand-replay: " << e.message << '\n';
    status = 2;
  }
  out.flush();
  // The machine is local to this function, so the global pointer must not outlive it.
  platform::SetBackend(nullptr);
  // Tested after the flush, which brings out failures of buffered text.
  if (status != 2 && !out) {
    err << "burgerstand-replay: cannot write the end line to standard output\n";
    status = 2;
  }
  return status;
}
