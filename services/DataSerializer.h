#pragma once
// Keeps DataContainer records as files in the game's data folder and as Base64 texts.
//
// The file is plain text: a first line "record <kind>", then one line per field, "<name> <value>", with
// a backslash, a line break and a carriage return in a value written as \\, \n and \r. Paths are
// relative to the data folder, which refuses absolute paths and "..", so nothing is written outside it.
// Failures are logged and give false or null.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace plat {
class DataFolder;
}
class DataContainer;

class DataSerializer {
 public:
  DataSerializer() = delete;

  // The folder the files go to; null (the default) uses the data folder of the run's platform services.
  static void attachFolder(plat::DataFolder* folder) { s_folder = folder; }

  // Creates or replaces the file at `path`.
  static bool save(const DataContainer& record, std::string_view path);
  // The record of kind T at `path`: null when the file does not exist, cannot be read, or holds a record
  // of another kind.
  template <class T>
  static std::unique_ptr<T> load(std::string_view path);

  // The record as Base64 text of its file form.
  static std::string getSerializeString(const DataContainer& record);
  // A record of kind T from such a text; null when the text is not Base64 or not a record of kind T.
  template <class T>
  static std::unique_ptr<T> DeserializeObjectFromString(std::string_view text);

  // The file form, and reading one into a record (false when the text is not a record of its kind).
  static std::string serialize(const DataContainer& record);
  static bool deserialize(std::string_view text, DataContainer& into);

  static std::string toBase64(std::string_view bytes);
  static std::optional<std::string> fromBase64(std::string_view text);

 private:
  static plat::DataFolder* folder();
  static std::optional<std::string> readFile(std::string_view path);
  // A record of kind T read from a file form; null without a text or when it is not of kind T.
  template <class T>
  static std::unique_ptr<T> recordFrom(const std::optional<std::string>& text);

  static inline plat::DataFolder* s_folder = nullptr;
};

#include "services/DataContainer.h"

template <class T>
std::unique_ptr<T> DataSerializer::recordFrom(const std::optional<std::string>& text) {
  static_assert(std::is_base_of_v<DataContainer, T> && std::is_default_constructible_v<T>,
                "records are DataContainer kinds that can be made empty");
  if (!text) return nullptr;
  auto record = std::make_unique<T>();
  if (!deserialize(*text, *record)) return nullptr;
  return record;
}

template <class T>
std::unique_ptr<T> DataSerializer::load(std::string_view path) {
  return recordFrom<T>(readFile(path));
}

template <class T>
std::unique_ptr<T> DataSerializer::DeserializeObjectFromString(std::string_view text) {
  return recordFrom<T>(fromBase64(text));
}
