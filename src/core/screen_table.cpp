/*
 * Keeps the one screen table, copied in whole, read by reference.
 */
#include "core/screen_table.h"

namespace {
ScreenTable table;
}  // namespace

void UseScreenTable(const ScreenTable& filled) {
  table = filled;
}

const ScreenTable& TheScreenTable() {
  return table;
}
