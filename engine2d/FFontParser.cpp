/*
 * Reads a font description in one pass over its lines and returns it with the warnings it gave
 * rise to. Parser writes straight into the result as each line comes, and Tokens hands out views
 * into the text without copying. Checks that need the whole text wait for finish: it first settles
 * the atlas size, then blanks the glyphs that do not fit on it, so a "common" line may stand after
 * the "char" lines. Bad input never stops the reading.
 */
#include "engine2d/FFontParser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Caps how much of a line or token a warning repeats.
constexpr size_t kQuoteLength = 60;

// The carriage return is here so that lines ending in CR LF leave no stray character on their last
// value.
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The non-empty tokens of one line, read one at a time.
class Tokens {
 public:
  explicit Tokens(std::string_view line) : line_(line) {}
  // Leaves token as it was when the line has no more. The token is a view into the line, so it is
  // good only as long as the text is.
  bool next(std::string_view& token) {
    while (pos_ < line_.size() && isSeparator(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return false;
    const size_t start = pos_;
    while (pos_ < line_.size() && !isSeparator(line_[pos_])) ++pos_;
    token = line_.substr(start, pos_ - start);
    return true;
  }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

// A decimal 32-bit integer, sign allowed, nothing else.
std::optional<int32_t> parseInt(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Catches an empty value and a sign with no digits.
  if (i >= s.size()) return std::nullopt;
  int64_t value = 0;
  // The negative side reaches one further: "-2147483648" is read, while "2147483648" is refused.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value stays far from overflowing however long the
    // digit string is.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// The start of a line, printable, for a warning.
std::string quote(std::string_view line) {
  std::string out;
  const size_t n = line.size() < kQuoteLength ? line.size() : kQuoteLength;
  // Room for the two quote marks and the three dots.
  out.reserve(n + 5);
  out += '"';
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (line.size() > n) out += "...";
  out += '"';
  return out;
}

// Holds the state of one run: line is called for each line in order, then finish once. The line
// number, text and warned_ flag belong to the current line; the other members last for the whole
// description.
class Parser {
 public:
  explicit Parser(FFontDescription& out) : out_(out) {}

  void line(int lineNo, std::string_view text) {
    lineNo_ = lineNo;
    text_ = text;
    warned_ = false;
    Tokens tokens(text);
    std::string_view first;
    if (!tokens.next(first)) return;
    // Whole tokens are compared, so a "chars" line is not taken for "char".
    if (first == "common") common(tokens);
    else if (first == "char") character(tokens);
  }

  void finish() {
    const bool widthOk = out_.width > 0, heightOk = out_.height > 0;
    if (!widthOk || !heightOk) {
      // A short or broken common line has said so already.
      if (!commonWarned_) {
        // The width and height start at 0, so a size that was never read fails the same test as
        // one described as 0 or negative; sawCommon_ tells the two apart for the message.
        std::string what = sawCommon_ ? "the atlas size " + std::to_string(out_.width) + " x " +
                                            std::to_string(out_.height) + " is not positive"
                                      : std::string("no \"common\" line gives the atlas size");
        out_.warnings.push_back({0, FontParseProblem::NoAtlasSize, what + "; using 1 for the bad side"});
      }
      // A good side is kept: 512 x 0 becomes 512 x 1.
      if (!widthOk) out_.width = 1;
      if (!heightOk) out_.height = 1;
    }
    // Must come after the repair above, because the glyphs are checked against the final size.
    dropGlyphsOffThePage();
  }

 private:
  void warn(FontParseProblem problem, const std::string& what) {
    if (warned_) return;  // one warning per line
    warned_ = true;
    out_.warnings.push_back({lineNo_, problem, "line " + std::to_string(lineNo_) + " " + quote(text_) + ": " + what});
  }

  // The value of a key=value token; warns and gives nothing when it has none.
  std::optional<int32_t> value(std::string_view token, const char* what) {
    // The key is not looked at, and the split is at the first "=": "id=65" gives 65, while "a=1=2"
    // fails on "1=2".
    const size_t eq = token.find('=');
    if (eq == std::string_view::npos) {
      warn(FontParseProblem::MissingEquals, std::string("token \"") + std::string(token.substr(0, kQuoteLength)) +
                                                "\" has no \"=\"; " + what);
      return std::nullopt;
    }
    auto v = parseInt(token.substr(eq + 1));
    if (!v)
      warn(FontParseProblem::NotANumber, std::string("the value of \"") +
                                             std::string(token.substr(0, kQuoteLength)) +
                                             "\" is not a 32-bit integer; " + what);
    return v;
  }

  void common(Tokens& tokens) {
    sawCommon_ = true;
    // Compared with the count at the end to learn whether this line warned, so that finish does
    // not complain about the size a second time.
    const size_t before = out_.warnings.size();
    int read = 0;
    std::string_view token;
    // read counts tokens, not good values, so a malformed one is skipped without shifting those
    // after it. "common lineHeight=32 base=26 scaleW=256 scaleH=128" sets 32, 26, 256 and 128 in
    // that order.
    for (; read < 4 && tokens.next(token); ++read) {
      auto v = value(token, "that value is not set");
      if (!v) continue;
      switch (read) {
        case 0: out_.lineHeight = static_cast<float>(*v); break;
        case 1: out_.baseLine = *v; break;
        case 2: out_.width = *v; break;
        default: out_.height = *v; break;
      }
    }
    if (read < 4)
      warn(FontParseProblem::ShortCommonLine,
           "\"common\" has " + std::to_string(read) +
               " of its 4 values (line height, base line, atlas width, atlas height); the others keep what they had");
    if (out_.warnings.size() != before) commonWarned_ = true;
  }

  // A glyph with an image (width 1 or more, as the layout draws it) must lie on the page, its sums
  // taken wide so that no value near the 32-bit limits wraps.
  bool onPage(const FCharacter& c) const {
    if (c.width < 1) return true;
    const int64_t x = c.x, y = c.y, w = c.width, h = c.height;
    // An image may touch the far edge: on a page 256 wide, x 250 with width 6 fits and width 7
    // does not.
    return x >= 0 && y >= 0 && h >= 0 && x + w <= out_.width && y + h <= out_.height;
  }

  void dropGlyphsOffThePage() {
    int dropped = 0;
    FontParseWarning first{};
    // Slot 0 is skipped because character refuses code 0, so it is still all zero.
    for (size_t code = 1; code < out_.characters.size(); ++code) {
      FCharacter& c = out_.characters[code];
      if (onPage(c)) continue;
      // The message is built for the first glyph only, and before its width and height are
      // cleared, since it quotes them.
      if (dropped++ == 0) {
        first.line = lineOf_[code];
        first.problem = FontParseProblem::GlyphOffPage;
        first.message = "line " + std::to_string(first.line) + ": the image of glyph " + std::to_string(code) +
                        " (x " + std::to_string(c.x) + ", y " + std::to_string(c.y) + ", " + std::to_string(c.width) +
                        " x " + std::to_string(c.height) + ") is not on the " + std::to_string(out_.width) + " x " +
                        std::to_string(out_.height) + " atlas page; it draws as a blank";
      }
      // The advance stays, so text using the glyph keeps its spacing.
      c.width = c.height = 0;
    }
    if (dropped == 0) return;
    if (dropped > 1) first.message += " (so do " + std::to_string(dropped - 1) + " other glyphs off the page)";
    out_.warnings.push_back(std::move(first));
  }

  void character(Tokens& tokens) {
    std::string_view token;
    if (!tokens.next(token)) {
      warn(FontParseProblem::ShortCharLine, "\"char\" has no code; the line is ignored");
      return;
    }
    auto code = value(token, "the line is ignored");
    if (!code) return;
    if (*code < 1 || *code >= FFontDescription::kCharacterSlots) {
      warn(FontParseProblem::CodeOutOfRange,
           "character code " + std::to_string(*code) + " is outside 1 to 255; the line is ignored");
      return;
    }
    FCharacter& c = out_.characters[static_cast<size_t>(*code)];
    // Clearing first makes a second line for the same code replace the earlier one entirely, with
    // no fields left over from it.
    c = FCharacter{};
    lineOf_[static_cast<size_t>(*code)] = lineNo_;
    // Token 1 itself is looked at like the others (its key is normally "id", which sets nothing).
    do {
      int32_t* field = fieldFor(token.substr(0, token.find('=')), c);
      if (token.find('=') == std::string_view::npos) {
        warn(FontParseProblem::MissingEquals,
             std::string("token \"") + std::string(token.substr(0, kQuoteLength)) + "\" has no \"=\"; it is ignored");
        // In a do-while, continue goes on to the condition, so the next token is still fetched.
        continue;
      }
      // Unknown keys are passed over before their value is parsed, so text values do not cause a
      // warning.
      if (!field) continue;
      if (auto v = value(token, "that field stays 0")) *field = *v;
    } while (tokens.next(token));
  }

  static int32_t* fieldFor(std::string_view key, FCharacter& c) {
    if (key == "x") return &c.x;
    if (key == "y") return &c.y;
    if (key == "width") return &c.width;
    if (key == "height") return &c.height;
    if (key == "xoffset") return &c.offsetX;
    if (key == "yoffset") return &c.offsetY;
    if (key == "xadvance") return &c.xAdvance;
    return nullptr;
  }

  FFontDescription& out_;
  int lineNo_ = 0;
  std::string_view text_;
  bool warned_ = false;
  bool sawCommon_ = false;
  bool commonWarned_ = false;
  // Lets the off-page warning, made after all lines are read, name the line the glyph came from.
  std::array<int, FFontDescription::kCharacterSlots> lineOf_{};  // the line that last described each slot
};

}  // namespace

FFontDescription parseFontDescription(std::string_view text) {
  FFontDescription out;
  out.width = 0;  // until a common line gives it
  out.height = 0;
  Parser parser(out);
  int lineNo = 0;
  size_t start = 0;
  // The last line has end at the text's size, so start becomes size + 1 and the loop ends. Empty
  // text, or a line feed at the end, gives one empty line, which the parser ignores.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.line(++lineNo, text.substr(start, end - start));
    start = end + 1;
  }
  parser.finish();
  return out;
}
