#include "backends/web/web_recording_sink.h"

#include <emscripten.h>

#include <string>

// Lines are gathered into chunks of a few thousand, so that a long game holds a few
// large strings rather than millions of small ones.
// clang-format off
EM_JS(void, web_record_line, (const char* line), {
  var r = Module["burgerStandRecording"];
  if (!r) {
    r = {chunks: [], lines: []};
    Module["burgerStandRecording"] = r;
  }
  r.lines.push(UTF8ToString(line));
  if (r.lines.length >= 4096) {
    r.chunks.push(r.lines.join("\n") + "\n");
    r.lines = [];
  }
});
// clang-format on

void WebRecordingSink::WriteLine(std::string_view line) {
  const std::string text(line);
  web_record_line(text.c_str());
}
