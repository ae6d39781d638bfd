#include "toolkit/platform/headless/replay_run.h"

#include "core/program.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/headless/replay_machine.h"

int RunReplay(std::istream& script, std::ostream& out, std::ostream& err) {
  ReplayMachine machine(script, out);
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
    status = 1;
  } catch (const ReplayScriptError& e) {
    err << "burgerstand-replay: " << e.message << '\n';
    status = 2;
  }
  out.flush();
  platform::SetBackend(nullptr);
  return status;
}
