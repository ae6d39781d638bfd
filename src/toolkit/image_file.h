#pragma once

#include <cstdint>
#include <string>

// Image files: a 7-byte header (signature, segment, offset, length L) and then L
// data bytes holding one ImageBlock.

// Loads the file into a zero-filled buffer of 4 x (capacity + 1) bytes and puts the
// block at (x, y): mode 0 replaces, mode 1 exclusive-ors, any other mode draws
// nothing. A missing file stops with "File not found". Bytes beyond the buffer are
// not read; a file that ends early leaves the rest of the buffer zero.
void DrawImage(const std::string& name, std::int16_t x, std::int16_t y, std::int16_t capacity,
               std::int16_t mode);
