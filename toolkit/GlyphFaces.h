#pragma once

#include "toolkit/BmpFile.h"
#include "toolkit/TFont.h"
#include "toolkit/TGlyphFace.h"

#include <cstdint>
#include <span>
#include <vector>

// The sizes of the face the game carries as glyphs, smallest first, read
// from the compiled-in :/assets/fonts/glyphs.txt and glyphs.bmp at the
// first use and kept for the run. Throws std::runtime_error when they
// cannot be read.
const std::vector<TGlyphFace> &GlyphFaces();

// The size that writes a font, whatever face it names: for a cell height
// (a positive Height) the largest whose ascent plus descent fits it, for
// an em (a negative Height) the largest whose pixel size is not above it;
// the smallest where none is small enough.
const TGlyphFace &GlyphFaceFor(const TFont &font);

// The faces described by a table and its picture (a BMP file), as the art
// tool writes them; throws std::runtime_error for files that do not read.
std::vector<TGlyphFace> ReadGlyphFaces(std::span<const uint8_t> table, std::span<const uint8_t> picture);
