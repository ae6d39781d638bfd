#pragma once

#include <cstdint>
#include <string>

// The referee's own writing of a number as a screen shows it, from the game's rule:
// a sign character first (a blank, or "-" below zero); a count in decimal; a
// single-precision value rounded to 7 significant digits, a double to 16 (a first
// dropped digit of 5 or more rounds the magnitude up), without trailing zeros, a bare
// point or a zero before the point, in fixed point when at most 7 (16) digits stand
// before the point and the last lies at most 7 (16) places after it, else as
// d.dddE+XX (single) or d.dddD+XX (double).
namespace referee {

std::string CountText(std::int16_t n);
std::string FigureText(float v);
std::string FigureText(double v);

}  // namespace referee
