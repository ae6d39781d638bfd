#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The time of day as the scripts and recordings write it: HH:MM:SS.CC, two digits
// each, hours 00..23.
namespace platform {

std::string TimeOfDayText(std::int32_t hundredths);
// False unless `text` is exactly HH:MM:SS.CC with each part in range.
bool ReadTimeOfDayText(std::string_view text, std::int32_t& hundredths);

}  // namespace platform
