/*
 * Routes a record's saving and loading through DataSerializer; the base kind contributes one
 * field, its own path.
 */
#include "services/DataContainer.h"

bool DataContainer::save() { return save(path); }

bool DataContainer::save(std::string_view where) { return DataSerializer::save(*this, where); }

void DataContainer::writeFields(Fields& out) const { out.emplace_back("path", path); }

bool DataContainer::readFields(const Fields& in) {
  // Without a "path" entry the record keeps the path it had.
  const std::string* p = field(in, "path");
  if (!p) return false;
  path = *p;
  return true;
}

std::unique_ptr<DataContainer> DataContainer::load(std::string_view where) {
  return DataSerializer::load<DataContainer>(where);
}

const std::string* DataContainer::field(const Fields& in, std::string_view name) {
  // When a name occurs twice, the first entry wins.
  for (const auto& [k, v] : in) {
    if (k == name) return &v;
  }
  return nullptr;
}
