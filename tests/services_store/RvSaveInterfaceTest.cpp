/*
 * Checks how settings pass through the facade into a real store file and back. The first tests
 * write values of differing kinds, either straight into the store or through the facade, and
 * compare what each reader returns. The date tests then cover the text form of a date and the
 * checks on reading it. A plain decode judges the text alone, while a load also takes the current
 * time and a default to fall back on. Tests that restart the store flush it first, then read from
 * a new store object on the same file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/PlayerPrefsHelper.h"
#include "services/RvSaveInterface.h"
#include "services/SaveDataKeys.h"
#include "tests/services_store/StoreFixture.h"

namespace {

using plat::UtcTime;
using services_store::StoreFixture;

class SaveFacade : public StoreFixture {};

// What one stored value reads as through every reader of the facade.
struct Stored {
  const char* name;
  std::function<void(plat::KeyValueStore&)> put;  // under "k"; nothing: the key is absent
  bool asBool, exists, hasKey, prefsBool;
  int asInt;
  float asFloat;
  const char* asText;
};

TEST_F(SaveFacade, EachReaderGivesItsKindOrItsDefault) {
  // The two bool readers disagree on negative numbers: a stored -1 is true for PlayerPrefsHelper
  // but false for the facade. Kinds are not converted either, so 1.5f reads as int 0 and the text
  // "1" as int 0.
  const Stored cases[] = {
      {"Absent", nullptr, false, false, false, false, 0, 0.0f, ""},
      {"Two", [](auto& s) { s.set("k", 2); }, true, true, true, true, 2, 0.0f, ""},
      {"One", [](auto& s) { s.set("k", 1); }, true, true, true, true, 1, 0.0f, ""},
      {"Zero", [](auto& s) { s.set("k", 0); }, false, true, true, false, 0, 0.0f, ""},
      // Held, yet not existing in the facade's sense.
      {"MinusOne", [](auto& s) { s.set("k", -1); }, false, false, true, false, -1, 0.0f, ""},
      {"Float", [](auto& s) { s.set("k", 1.5f); }, false, false, true, false, 0, 1.5f, ""},
      {"Text", [](auto& s) { s.set("k", "1"); }, false, false, true, false, 0, 0.0f, "1"},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh file, since all of them use the key "k" and a value left by the row
    // before would hide an absent one.
    emptyStore();
    if (c.put) c.put(*store);
    EXPECT_EQ(RvSaveInterface::loadValueBool("k"), c.asBool);
    EXPECT_EQ(RvSaveInterface::keyExistsBool("k"), c.exists);
    EXPECT_EQ(store->hasKey("k"), c.hasKey);
    EXPECT_EQ(PlayerPrefsHelper::getBool("k"), c.prefsBool);
    EXPECT_EQ(RvSaveInterface::loadValueInt("k"), c.asInt);
    EXPECT_EQ(RvSaveInterface::loadValueFloat("k"), c.asFloat);
    EXPECT_EQ(RvSaveInterface::loadValueString("k"), c.asText);
  }
}

TEST_F(SaveFacade, WritesOfEveryKindReadBackAfterARestartAndABoolIsOneOrZero) {
  RvSaveInterface::saveValue("text", "two words\nand a line");
  RvSaveInterface::saveValue("int", -123456);
  RvSaveInterface::saveValue("float", 0.25f);
  RvSaveInterface::saveValue("on", true);
  RvSaveInterface::saveValue("off", false);
  RvSaveInterface::saveValue(SaveDataKeys::FAST_ENABLED_STATE, true);
  RvSaveInterface::saveValue(SaveDataKeys::BULL_ENABLED_STATE, false);  // the same key: the last write holds
  store->flush();
  restartStore();
  EXPECT_EQ(RvSaveInterface::loadValueString("text"), "two words\nand a line");
  EXPECT_EQ(RvSaveInterface::loadValueInt("int"), -123456);
  EXPECT_EQ(RvSaveInterface::loadValueFloat("float"), 0.25f);
  // The default of -5 tells a stored 0 from a missing key: "off" must come back as 0, which a
  // default of 0 could not prove.
  EXPECT_EQ(store->getInt("on", -5), 1);
  EXPECT_EQ(store->getInt("off", -5), 0);
  EXPECT_TRUE(RvSaveInterface::keyExistsBool("off"));
  EXPECT_EQ(store->getInt("speedTwistState", -5), 0);
  EXPECT_EQ(log.warnings(), 0) << log.all();
}

TEST_F(SaveFacade, WithoutAStoreReadsGiveDefaultsAndOneWarningIsLogged) {
  // Detaches the facade while the fixture's store object stays alive. The five facade calls that
  // follow must together log a single warning.
  RvSaveInterface::attachStore(nullptr);
  RvSaveInterface::saveValue("int", 5);
  EXPECT_EQ(RvSaveInterface::loadValueInt("int"), 0);
  EXPECT_FALSE(RvSaveInterface::keyExistsBool("int"));
  EXPECT_EQ(RvSaveInterface::loadValueString("text"), "");
  EXPECT_EQ(RvSaveInterface::loadValueDate("date", UtcTime::fromTicks(77), clock.now()), UtcTime::fromTicks(77));
  EXPECT_EQ(log.countContaining(plat::LogLevel::Warning, "no key-value store attached"), 1) << log.all();
}

// ---- dates ----

TEST_F(SaveFacade, DatesAreTheTickCountPlusTheUtcMarkAndReadBackExactly) {
  // 2024-01-01T00:00:00Z is 638396640000000000 ticks; with 2^62 added, the stored text.
  EXPECT_EQ(RvSaveInterface::encodeDate(UtcTime::fromCivil(2024, 1, 1)), "5250082658427387904");

  // The ends of the range matter here, because decoding must accept both the first and the last
  // tick that count as a date.
  const UtcTime dates[] = {
      clock.now(),                                            // with sub-second ticks
      UtcTime::fromTicks(1),                                  // the first tick of the year 1
      UtcTime::fromTicks(RvSaveInterface::kMaxDateTicks),     // the last of the year 9999
      clock.now().plusTicks(-8 * UtcTime::kTicksPerDay),
  };
  for (const UtcTime d : dates) {
    SCOPED_TRACE(d.iso8601());
    RvSaveInterface::saveValueDate("date", d);
    store->flush();
    restartStore();
    // Decoding knows no clock, so the year 9999 survives here although a load would refuse it as
    // too far ahead.
    EXPECT_EQ(RvSaveInterface::decodeDate(RvSaveInterface::loadValueString("date")), d);
    // A date in the past (here every one but the year 9999) reads as itself.
    if (d <= clock.now()) {
      EXPECT_EQ(RvSaveInterface::loadValueDate("date", UtcTime{}, clock.now()), d);
    }
  }
}

TEST_F(SaveFacade, BadDatesReadAsTheDefault) {
  const UtcTime now = clock.now();
  // Eight days back differs from every date the table accepts, so getting the fallback cannot be
  // mistaken for reading the stored value.
  const UtcTime fallback = now.plusTicks(-8 * UtcTime::kTicksPerDay);
  const auto stored = [](UtcTime t) { return RvSaveInterface::encodeDate(t); };
  struct Case {
    const char* name;
    std::string text;
    bool taken;  // the stored date is read; else the default
  };
  // The limit ahead of the clock is inclusive: exactly one day ahead is taken, one tick more gives
  // the default. A bare tick count without the mark is still read as a date.
  const Case cases[] = {
      {"Empty", "", false},
      {"NotANumber", "yesterday", false},
      {"TrailingJunk", stored(now) + "x", false},
      {"LeadingSpace", " " + stored(now), false},
      {"Zero", "0", false},
      {"TooLongForSixtyFourBits", "99999999999999999999", false},
      {"TicksPastTheYear9999", std::to_string(RvSaveInterface::kUtcMark | (RvSaveInterface::kMaxDateTicks + 1)), false},
      {"TheYear9999", stored(UtcTime::fromCivil(9999, 12, 31)), false},
      {"MoreThanADayAhead", stored(now.plusTicks(UtcTime::kTicksPerDay + 1)), false},
      {"ADayAhead", stored(now.plusTicks(UtcTime::kTicksPerDay)), true},
      {"AnHourAhead", stored(now.plusSeconds(3600)), true},
      {"Now", stored(now), true},
      {"WithoutTheUtcMark", std::to_string(now.ticks), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RvSaveInterface::saveValue("date", c.text);
    const UtcTime read = RvSaveInterface::loadValueDate("date", fallback, now);
    if (c.taken) {
      EXPECT_NE(read, fallback);
      // A load must agree with the plain decode, and an empty decode result would fail this
      // comparison as well.
      EXPECT_EQ(read, RvSaveInterface::decodeDate(c.text));
    } else {
      EXPECT_EQ(read, fallback);
    }
  }
  // Past the year 9999 is no date at all, whatever the clock says.
  EXPECT_FALSE(RvSaveInterface::decodeDate(std::to_string(RvSaveInterface::kUtcMark | (RvSaveInterface::kMaxDateTicks + 1))));
  // The largest tick count lies below 2^62, so combining it with the mark by bitwise or gives the
  // same number as adding them.
  EXPECT_TRUE(RvSaveInterface::decodeDate(std::to_string(RvSaveInterface::kUtcMark | RvSaveInterface::kMaxDateTicks)));
  // A value of another kind under a date key, and no value at all.
  RvSaveInterface::saveValue("date", 12345);
  EXPECT_EQ(RvSaveInterface::loadValueDate("date", fallback, now), fallback);
  EXPECT_EQ(RvSaveInterface::loadValueDate("absent", fallback, now), fallback);
}

}  // namespace
