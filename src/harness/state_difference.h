#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

// Compares two game states written as JSON (as the harness's `state` writes them) and
// names the first field, in the order of `expected`, whose value differs:
// "bankBalance", "Ingredient[3].stock", "hotspots[2].label". A field that one side
// lacks differs too. Nothing when they agree; refused when `expected` is not JSON.
Result<std::optional<std::string>> FirstStateDifference(std::string_view expected,
                                                        std::string_view actual);
