// The behaviours the templates' copies receive: a registered one comes with every copy, and a name
// nothing registers is reported once, however many copies and templates ask for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/BattleBehaviours.h"
#include "content/GameAssets.h"
#include "platform/core/Resources.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/support/LogCapture.h"

namespace {

std::vector<std::string> behaviourLines(const testsupport::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.texts())
    if (line.find("BattleBehaviours") != std::string::npos) out.push_back(line);
  return out;
}

plat::SceneObject copyOf(std::string_view path) {
  return plat::SceneObject::instantiate(plat::Resources::load<plat::Template>(path));
}

// Every template that names a behaviour, copied twice: each name nothing registers is reported once, by
// the first template that asks for it; the registered ones come with the copies and say nothing.
TEST(TemplateBehaviours, AMissingRegistrationIsReportedOncePerName) {
  BattleBehaviours::uninstall();  // nothing reported yet in this process
  testsupport::LogCapture log(plat::LogLevel::Warning);
  hub::HubRun run;
  ASSERT_TRUE(run.reachBattle());
  ASSERT_TRUE(BattleBehaviours::has("PhantomComponent"));
  EXPECT_EQ(behaviourLines(log), std::vector<std::string>{}) << "the start-up copies nothing that misses one";

  std::vector<std::string> expected;
  std::set<std::string_view> missing;
  std::vector<plat::SceneObject> copies;
  std::set<std::string_view> copied;
  for (const game_assets::BehaviourSlot& slot : game_assets::behaviourSlots()) {
    if (!BattleBehaviours::has(slot.name) && missing.insert(slot.name).second)
      expected.push_back("BattleBehaviours: the template \"" + std::string(slot.templatePath) + "\" names the behaviour \"" +
                         std::string(slot.name) + "\", which nothing registers; its copies go without it");
    if (!copied.insert(slot.templatePath).second) continue;
    for (int i = 0; i < 2; ++i) copies.push_back(copyOf(slot.templatePath));
  }
  EXPECT_EQ(behaviourLines(log), expected);
  for (plat::SceneObject& c : copies)
    if (c.alive()) plat::SceneObject::destroyImmediate(c);
}

}  // namespace
