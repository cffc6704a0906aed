#pragma once
// The reader of bitmap-font descriptions in the BMFont text format. It knows nothing of the engine (no
// log, no resources), so the fuzz target can build it on its own; FFontEngine logs what it reports.
//
// What is read, line by line (a line ends at a line feed; blanks, tabs and carriage returns separate
// tokens, and runs of them are skipped):
//   common  the values of tokens 1 to 4, by position: line height, base line, atlas width, atlas height
//           (lineHeight, base, scaleW and scaleH in the files the font maker writes; keys are not read)
//   char    token 1 gives the character code; codes 1 to 255 clear their slot and take the values of the
//           tokens keyed x, y, width, height, xoffset, yoffset and xadvance; other keys are ignored
//   others  ignored (info, page, chars, kerning)
// A value is a decimal 32-bit integer, sign allowed.
//
// Nothing stops the reader: each malformed line gives one warning and the rest of the file is read. A
// description that yields no usable atlas size gets 1 x 1 (so texture coordinates never divide by 0).
// A glyph whose image does not lie wholly on the atlas page keeps its advance and loses its image (it
// draws as a blank); one warning names the first such glyph and counts the others.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One glyph slot, in atlas pixels. A slot the description does not name stays all zero.
struct FCharacter {
  int32_t x = 0;         // left edge of the image in the atlas
  int32_t y = 0;         // top edge, counted down from the atlas's top edge
  int32_t width = 0;     // 0 (or less): the glyph has no image
  int32_t height = 0;
  int32_t offsetX = 0;   // from the pen to the image's left edge
  int32_t offsetY = 0;   // from the line's top to the image's top
  int32_t xAdvance = 0;  // how far the pen moves after the glyph
  constexpr bool operator==(const FCharacter&) const = default;
};

enum class FontParseProblem : int {
  ShortCommonLine,  // "common" with fewer than four values
  ShortCharLine,    // "char" without a code
  MissingEquals,    // a token read for its value has no "="
  NotANumber,       // a value is not a decimal 32-bit integer
  CodeOutOfRange,   // a "char" code outside 1 to 255
  NoAtlasSize,      // no positive atlas size was described; 1 x 1 is used for the bad side
  GlyphOffPage,     // glyph images reach outside the atlas page; they are left out
};

struct FontParseWarning {
  int line = 0;  // 1-based; 0 for the whole description
  FontParseProblem problem = FontParseProblem::NotANumber;
  std::string message;  // says what was wrong and what was done, quoting the start of the line
};

struct FFontDescription {
  static constexpr int kCharacterSlots = 256;
  std::array<FCharacter, kCharacterSlots> characters{};
  float lineHeight = 0;
  int32_t baseLine = 0;
  int32_t width = 1;   // atlas size in pixels, always at least 1
  int32_t height = 1;
  // At most one per malformed line, plus one for the atlas size and one for the glyphs off the page.
  std::vector<FontParseWarning> warnings;
};

FFontDescription parseFontDescription(std::string_view text);
