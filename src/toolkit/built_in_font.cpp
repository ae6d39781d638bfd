#include "toolkit/font_text.h"

const BitmapFont& BuiltInFont() {
  // The font file as the build found it (cmake/embed_bytes.cmake).
  static const BitmapFont font = {
#include "built_in_font.inc"
  };
  return font;
}
