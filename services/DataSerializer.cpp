/*
 * Turns records into line-based text and back, and moves that text to and from the data folder or
 * Base64. Saving runs serialize and then writes the file; loading goes through readFile or
 * fromBase64 and then deserialize, which checks the kind before the record reads its fields. Both
 * file directions pass the same folder and path check, usable.
 */
#include "services/DataSerializer.h"

#include <array>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Services.h"

namespace {

constexpr std::string_view kHeader = "record ";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Keeps a value on one line, since '\n' ends a field in the file form. The backslash is doubled so
// that a typed backslash followed by n is not read back as a line break.
std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Steps to the character after the backslash; a backslash at the very end has none, so the
    // text is refused, as is an unknown escape.
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// Lines split on '\n'; a last line without one counts too.
template <class F>
void forEachLine(std::string_view text, F&& f) {
  // Empty text gives no call at all, and "a\n" gives one call, with no empty line after it.
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    f(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

// Whether `path` can be `what` ("saved", "read") in `f`; a warning when there is no folder or the path
// is not inside it.
bool usable(plat::DataFolder* f, std::string_view path, std::string_view what) {
  if (!f) {
    plat::Log::warningF("DataSerializer: no data folder; \"{0}\" is not {1}", {path, what});
    return false;
  }
  if (!plat::DataFolder::isAcceptedPath(path)) {
    plat::Log::warningF("DataSerializer: \"{0}\" is not a path inside the data folder; not {1}", {path, what});
    return false;
  }
  return true;
}

}  // namespace

plat::DataFolder* DataSerializer::folder() {
  // An attached folder takes precedence over the one from the platform services.
  if (s_folder) return s_folder;
  plat::Services* services = plat::Services::current();
  return services ? &services->dataFolder() : nullptr;
}

bool DataSerializer::save(const DataContainer& record, std::string_view path) {
  plat::DataFolder* f = folder();
  if (!usable(f, path, "saved")) return false;
  if (!f->writeFile(path, serialize(record))) {
    plat::Log::warningF("DataSerializer: could not write \"{0}\"", {path});
    return false;
  }
  return true;
}

std::optional<std::string> DataSerializer::readFile(std::string_view path) {
  plat::DataFolder* f = folder();
  if (!usable(f, path, "read")) return std::nullopt;
  // A file that does not exist gives null without a warning, because DataContainer::create treats
  // that as the normal case for a new record.
  if (!f->isFile(path)) return std::nullopt;
  std::optional<std::string> text = f->readFile(path, 1 << 20);
  if (!text) plat::Log::warningF("DataSerializer: could not read \"{0}\"", {path});
  return text;
}

std::string DataSerializer::serialize(const DataContainer& record) {
  DataContainer::Fields fields;
  record.writeFields(fields);
  std::string out(kHeader);
  out += record.typeName();
  out += '\n';
  // Names are written unescaped, so they must be non-empty and hold no space or line break: the
  // name "a b" with value "c" would read back as "a" with value "b c".
  for (const auto& [name, value] : fields) {
    out += name;
    out += ' ';
    out += escape(value);
    out += '\n';
  }
  return out;
}

// Fields are gathered first and passed to readFields after the whole text has parsed, so a
// malformed line leaves `into` untouched.
bool DataSerializer::deserialize(std::string_view text, DataContainer& into) {
  bool first = true;
  bool ok = true;
  DataContainer::Fields fields;
  forEachLine(text, [&](std::string_view line) {
    // forEachLine cannot be stopped early, so the lines after a failure are skipped here.
    if (!ok) return;
    if (first) {
      first = false;
      ok = line.substr(0, kHeader.size()) == kHeader && line.substr(kHeader.size()) == into.typeName();
      return;
    }
    if (line.empty()) return;
    const size_t sp = line.find(' ');
    std::string value;
    // The first space splits name from value, so a value may contain spaces or be empty. The npos
    // test must come before the substr, since npos + 1 wraps to 0.
    if (sp == std::string_view::npos || sp == 0 || !unescape(line.substr(sp + 1), value)) {
      ok = false;
      return;
    }
    fields.emplace_back(std::string(line.substr(0, sp)), std::move(value));
  });
  // `first` is still true when the text was empty and had no header line.
  if (first || !ok) {
    plat::Log::warningF("DataSerializer: the text is not a record of the kind \"{0}\"", {into.typeName()});
    return false;
  }
  if (!into.readFields(fields)) {
    plat::Log::warningF("DataSerializer: a record of the kind \"{0}\" lacks a field it needs", {into.typeName()});
    return false;
  }
  return true;
}

std::string DataSerializer::getSerializeString(const DataContainer& record) { return toBase64(serialize(record)); }

std::string DataSerializer::toBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The uint8_t casts keep bytes above 127 from being sign-extended into the other bits. "Man"
    // splits into 19, 22, 5 and 46, giving "TWFu".
    const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes left over are padded to a full group: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (rest > 0) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> DataSerializer::fromBase64(std::string_view text) {
  std::array<int8_t, 256> value{};
  value.fill(-1);
  for (size_t k = 0; k < kAlphabet.size(); ++k) value[uint8_t(kAlphabet[k])] = int8_t(k);
  // Empty text passes and decodes to an empty string, which deserialize then refuses.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' counts as padding in the last two places of the last group; elsewhere the table holds
      // -1 for it and the text is refused.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = value[uint8_t(c)];
      if (v[k] < 0) return std::nullopt;
    }
    // Padding adds zero bits, and `pad` tells how many bytes to drop: "TQ==" has two, so just the
    // first byte, 77 ("M"), is kept.
    const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
    out += char(n >> 16 & 0xFF);
    if (pad < 2) out += char(n >> 8 & 0xFF);
    if (pad < 1) out += char(n & 0xFF);
  }
  return out;
}
