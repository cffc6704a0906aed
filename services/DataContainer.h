#pragma once
// A record that can be kept as a small file in the game's data folder, through DataSerializer. Nothing
// in the game keeps such records today.
//
// A record kind derives from DataContainer, names itself (typeName) and lists its fields as named texts
// (writeFields / readFields, calling the base first). Reading a file never makes an object of a kind
// the file names: the caller says which kind it wants, and a file of another kind is refused.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataContainer {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  static constexpr std::string_view kTypeName = "DataContainer";

  DataContainer() = default;
  virtual ~DataContainer() = default;
  DataContainer(const DataContainer&) = default;
  DataContainer& operator=(const DataContainer&) = default;

  // Saves under its own path.
  virtual bool save();
  // Saves under `path` (relative to the data folder).
  virtual bool save(std::string_view path);

  virtual std::string_view typeName() const { return kTypeName; }
  virtual void writeFields(Fields& out) const;
  // False when a field the kind needs is missing or unreadable.
  virtual bool readFields(const Fields& in);

  // The record kept at `path`; null when there is none or it is not a plain DataContainer.
  static std::unique_ptr<DataContainer> load(std::string_view path);
  // The record of kind T kept at `path`, or a new one whose path is `path`.
  template <class T>
  static std::unique_ptr<T> create(std::string_view path);

  // The value of a named field; null when absent.
  static const std::string* field(const Fields& in, std::string_view name);

  std::string path;
};

#include "services/DataSerializer.h"

template <class T>
std::unique_ptr<T> DataContainer::create(std::string_view path) {
  std::unique_ptr<T> record = DataSerializer::load<T>(path);
  if (!record) {
    record = std::make_unique<T>();
    record->path = std::string(path);
  }
  return record;
}
