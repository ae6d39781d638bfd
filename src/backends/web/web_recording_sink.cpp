#include "backends/web/web_recording_sink.h"

#include <emscripten.h>

namespace {

constexpr std::size_t kHandOverBytes = 16 * 1024;

// The page has one recording at a time: the one the link saves.
WebRecordingSink* current = nullptr;

}  // namespace

// clang-format off
EM_JS(void, web_record_text, (const char* text), {
  var chunk = UTF8ToString(text);
  var r = Module["burgerStandRecording"];
  if (!r) {
    r = {chunks: []};
    Module["burgerStandRecording"] = r;
  }
  // cppcheck reads this JavaScript as C++ and loses its way here.
  // cppcheck-suppress internalAstError
  r.chunks.push(chunk);
  var keep = Module["burgerStandKeep"];
  if (keep) keep(chunk);
});

EM_JS(void, web_record_anew, (void), {
  Module["burgerStandRecording"] = {chunks: []};
  var anew = Module["burgerStandKeepAnew"];
  if (anew) anew();
});
// clang-format on

// Called by the page (web/start.js) before it reads the recording.
extern "C" EMSCRIPTEN_KEEPALIVE void burgerstand_hand_over_recording() {
  if (current != nullptr) current->HandOver();
}

WebRecordingSink::WebRecordingSink(Starts starts) {
  if (starts == Starts::kNew) web_record_anew();
  current = this;
}

WebRecordingSink::~WebRecordingSink() {
  HandOver();
  if (current == this) current = nullptr;
}

void WebRecordingSink::WriteLine(std::string_view line) {
  gathered_.append(line);
  gathered_ += '\n';
  if (gathered_.size() >= kHandOverBytes) HandOver();
}

void WebRecordingSink::HandOver() {
  if (gathered_.empty()) return;
  web_record_text(gathered_.c_str());
  gathered_.clear();
}
