/*
 * Tests saving and loading records through a kind defined here, ScoreSheet, which adds two fields
 * to those of DataContainer. A record goes out to a file or to Base64 text and comes back as a
 * typed object, or as nothing when it is refused. RecordFiles attaches a temporary folder to
 * DataSerializer around each of its tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/DataFolder.h"
#include "services/DataContainer.h"
#include "services/DataSerializer.h"
#include "tests/support/LogCapture.h"

namespace {

// A record kind of its own, as a game would add one.
class ScoreSheet : public DataContainer {
 public:
  std::string_view typeName() const override { return "ScoreSheet"; }
  void writeFields(Fields& out) const override {
    DataContainer::writeFields(out);
    out.emplace_back("best", std::to_string(best));
    out.emplace_back("name", name);
  }
  // Both fields are looked up before either is assigned, so a record lacking one is refused with
  // best and name unchanged.
  bool readFields(const Fields& in) override {
    const std::string* b = field(in, "best");
    const std::string* n = field(in, "name");
    if (!DataContainer::readFields(in) || !b || !n) return false;
    best = std::stoi(*b);
    name = *n;
    return true;
  }
  int best = 0;
  std::string name;
};

class RecordFiles : public ::testing::Test {
 protected:
  RecordFiles() { DataSerializer::attachFolder(&folder); }
  // The destructor's body runs before the members are destroyed, so DataSerializer lets go of the
  // folder while it still exists.
  ~RecordFiles() override { DataSerializer::attachFolder(nullptr); }

  testsupport::LogCapture log{plat::LogLevel::Warning};
  plat::DataFolder folder = std::move(*plat::DataFolder::temporary("services-records-test"));
};

TEST_F(RecordFiles, ARecordRoundTripsThroughItsFileAndItsBase64Text) {
  ScoreSheet sheet;
  sheet.path = "sheets/first";
  sheet.best = 4200;
  // A record file holds one field per line, so a backslash, a line feed and a carriage return must
  // all survive being written as text.
  sheet.name = "back\\slash, line\nbreak and \r return";
  ASSERT_TRUE(sheet.save());
  EXPECT_TRUE(folder.isFile("sheets/first"));

  const std::unique_ptr<ScoreSheet> loaded = DataSerializer::load<ScoreSheet>("sheets/first");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->path, "sheets/first");
  EXPECT_EQ(loaded->best, 4200);
  EXPECT_EQ(loaded->name, sheet.name);

  const std::unique_ptr<ScoreSheet> decoded =
      DataSerializer::DeserializeObjectFromString<ScoreSheet>(DataSerializer::getSerializeString(sheet));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->name, sheet.name);
  EXPECT_EQ(log.warnings(), 0) << log.all();
}

TEST_F(RecordFiles, AFileOfAnotherKindOrNoFileGivesNothingAndCreateMakesANewRecord) {
  ScoreSheet sheet;
  ASSERT_TRUE(sheet.save("sheet"));
  EXPECT_FALSE(DataContainer::load("sheet"));  // a ScoreSheet is not read as a plain container
  EXPECT_EQ(log.warnings(), 1);

  log.clear();
  EXPECT_FALSE(DataSerializer::load<ScoreSheet>("missing"));
  const std::unique_ptr<ScoreSheet> made = DataContainer::create<ScoreSheet>("missing");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->path, "missing");
  EXPECT_EQ(made->best, 0);
  EXPECT_EQ(log.warnings(), 0) << log.all();  // a missing file is no fault

  // The kind is right this time; the fields are at fault, with no value after best and no name at
  // all.
  ASSERT_TRUE(folder.writeFile("garbled", "record ScoreSheet\npath x\nbest\n"));
  EXPECT_FALSE(DataSerializer::load<ScoreSheet>("garbled"));
}

TEST_F(RecordFiles, NothingIsWrittenOrReadOutsideTheDataFolder) {
  ScoreSheet sheet;
  // The last path starts inside the folder and leaves it only when followed: into a, back out,
  // then one level above.
  for (const char* path : {"../escaped", "/tmp/escaped", "", "a/../../b"}) {
    SCOPED_TRACE(path);
    log.clear();
    EXPECT_FALSE(sheet.save(path));
    EXPECT_FALSE(DataSerializer::load<ScoreSheet>(path));
    EXPECT_GE(log.warnings(), 1);
  }
  EXPECT_TRUE(folder.list().empty());
}

TEST(RecordText, Base64FollowsTheStandardAlphabetAndRefusesBadText) {
  // The last pair covers bytes above 127: ff fe splits into the six-bit groups 63, 63 and 56,
  // which are '/', '/' and '4', plus one pad.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(DataSerializer::toBase64(plain), coded);
    EXPECT_EQ(DataSerializer::fromBase64(coded), std::string(plain));
  }
  // In order: a length that is no multiple of four, a single digit that cannot fill a byte,
  // padding in the middle, a character outside the alphabet, and padding at the front.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DataSerializer::fromBase64(bad));
  }
}

}  // namespace
