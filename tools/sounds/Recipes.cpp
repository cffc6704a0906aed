/*
 * Turns a sound's path into finished audio samples through one table of recipes. Each recipe pairs
 * a path pattern with a function that fills a track and a peak level. Both public functions search
 * the table through the same lookup, which tries the patterns in order and keeps the text captured
 * by the first that fits. Synthesis then sizes a track from the entry, seeds a random generator
 * from the path, runs the recipe with those captures and brings the result to its peak.
 */
#include "tools/sounds/Recipes.h"

#include <functional>
#include <string_view>
#include <vector>

#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"

namespace snd {
namespace {

// Names are matched against small patterns: literal text, "[1-4]" one character of a set, and
// "(_a|_b|)" one of the alternatives (the empty one too). Each set and alternative is a capture.
struct Match {
  // Starts with an empty placeholder at index 0, so the first set or alternative in a pattern is
  // group 1.
  std::vector<std::string> groups{""};
  std::string operator[](size_t i) const { return i < groups.size() ? groups[i] : ""; }
  bool has(size_t i) const { return !operator[](i).empty(); }
};

// Recursive matcher with backtracking; it succeeds only if pattern and text run out together, so a
// pattern never matches a mere prefix. A capture is pushed before the rest is tried and popped if
// the rest fails, which leaves `groups` as it was on failure. Sets and alternatives must be closed
// and can't be nested, because the first closing bracket found ends them.
bool matchFrom(std::string_view pat, std::string_view s, std::vector<std::string>& groups) {
  if (pat.empty()) return s.empty();
  if (pat[0] == '[') {
    size_t close = pat.find(']');
    std::string_view set = pat.substr(1, close - 1);
    if (s.empty()) return false;
    bool in = false;
    for (size_t i = 0; i < set.size(); ++i) {
      // A dash makes a range only with a character on both sides; at either end of the set it
      // stands for itself.
      if (i + 2 < set.size() && set[i + 1] == '-') {
        in = in || (s[0] >= set[i] && s[0] <= set[i + 2]);
        i += 2;
      } else {
        in = in || s[0] == set[i];
      }
    }
    if (!in) return false;
    groups.emplace_back(1, s[0]);
    if (matchFrom(pat.substr(close + 1), s.substr(1), groups)) return true;
    groups.pop_back();
    return false;
  }
  if (pat[0] == '(') {
    size_t close = pat.find(')');
    std::string_view alts = pat.substr(1, close - 1), rest = pat.substr(close + 1);
    size_t start = 0;
    while (true) {
      size_t bar = alts.find('|', start);
      std::string_view alt = alts.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
      // The empty alternative fits anywhere and still pushes an empty capture, so later groups
      // keep their numbers when an optional suffix is absent.
      if (s.substr(0, alt.size()) == alt) {
        groups.emplace_back(alt);
        if (matchFrom(rest, s.substr(alt.size()), groups)) return true;
        groups.pop_back();
      }
      if (bar == std::string_view::npos) return false;
      start = bar + 1;
    }
  }
  return !s.empty() && s[0] == pat[0] && matchFrom(pat.substr(1), s.substr(1), groups);
}

struct Recipe {
  std::string name;  // a pattern for the whole path
  double peak;      // the level the clip is finished to
  std::function<void(Track&, Rng&, const Match&)> make;
  // Receives the same captures as `make`, so the level can depend on the name.
  std::function<double(const Match&)> peakFor;  // overrides `peak` when set
};

// Reads the first character of a capture, so the group must be one that holds a digit. A missing
// or empty group would give -48 rather than an error.
int digit(const Match& m, int group) { return m[size_t(group)][0] - '0'; }

// The table is built on the first call and never changed afterwards, so pointers to its recipes
// stay valid between calls.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> table = [] {
    std::vector<Recipe> t;
    // Without a fourth argument `peakFor` is an empty function, which tests false, and the fixed
    // peak applies.
    auto add = [&t](const char* re, double peak, std::function<void(Track&, Rng&, const Match&)> f,
                    std::function<double(const Match&)> peakFor = nullptr) {
      t.push_back({re, peak, std::move(f), std::move(peakFor)});
    };
    // Music.
    add("Sounds/titlemusic", 0.89, [](Track& tr, Rng& r, const Match&) { titleMusic(tr, r); });
    add("Sounds/music1", 0.89, [](Track& tr, Rng& r, const Match&) { styleMusic1(tr, r); });
    add("Sounds/music3", 0.89, [](Track& tr, Rng& r, const Match&) { fatLadyMusic(tr, r); });
    add("Sounds/music4", 0.89, [](Track& tr, Rng& r, const Match&) { phantomMusic(tr, r); });
    add("Sounds/music_WilhelmTell", 0.89, [](Track& tr, Rng& r, const Match&) { gallopMusic(tr, r); });
    add("Sounds/music5_largo_al_factotum", 0.89, [](Track& tr, Rng& r, const Match&) { patterMusic(tr, r); });
    add("Sounds/music1_outro_short", 0.89, [](Track& tr, Rng& r, const Match&) { outroShort(tr, r); });
    add("Sounds/music1_outro_long", 0.89, [](Track& tr, Rng& r, const Match&) { outroLong(tr, r); });
    // Voices of the seats.
    add("Sounds/music1_chant[1-4](_robot_brass|)(_high|_low|)", 0.8, [](Track& tr, Rng& r, const Match& m) {
      // Names count seats from 1, while `chant` takes them from 0. For "Sounds/music1_chant3_low"
      // the groups are "3", "" and "_low", giving seat 2, no robot and the low pitch.
      Pitch p = m[3] == "_high" ? Pitch::High : m[3] == "_low" ? Pitch::Low : Pitch::Normal;
      chant(tr, digit(m, 1) - 1, false, m.has(2), p, r);
    });
    add("Sounds/music3_chant[1-4](_robot_brass|)", 0.8, [](Track& tr, Rng& r, const Match& m) {
      chant(tr, digit(m, 1) - 1, true, m.has(2), Pitch::Normal, r);
    });
    add("Sounds/spotlight_signature[1-4](_brass|)", 0.89, [](Track& tr, Rng& r, const Match& m) {
      signature(tr, digit(m, 1) - 1, Signature::Spotlight, m.has(2), r);
    });
    add("Sounds/crown_signature[1-4](_robot_brass|)", 0.89, [](Track& tr, Rng& r, const Match& m) {
      signature(tr, digit(m, 1) - 1, Signature::Crown, m.has(2), r);
    });
    add("Sounds/ending_signature[1-4](_robot_brass|)", 0.89, [](Track& tr, Rng& r, const Match& m) {
      signature(tr, digit(m, 1) - 1, Signature::Ending, m.has(2), r);
    });
    // Clashes: the harder the category, the louder the clip.
    add("Sounds/collision[1-5][a-d](_santa|_penguin|_sumo|)", 0.89,
        [](Track& tr, Rng& r, const Match& m) {
          std::string c = m[3];
          Costume costume = c == "_santa" ? Costume::Santa : c == "_penguin" ? Costume::Penguin
                            : c == "_sumo" ? Costume::Sumo : Costume::None;
          // "Sounds/collision3b_sumo" calls this with category 3, variant 1 and the sumo costume.
          // Its peak is 0.45 + 0.11 * 2 = 0.67; category 5 reaches 0.89. The fixed peak given
          // above is not used here.
          clash(tr, digit(m, 1), m[2][0] - 'a', costume, r);
        },
        [](const Match& m) { return 0.45 + 0.11 * (digit(m, 1) - 1); });
    // The crowd.
    add("Sounds/audience_murmur", 0.5, [](Track& tr, Rng& r, const Match&) { murmur(tr, r); });
    add("Sounds/player_join[12]", 0.8, [](Track& tr, Rng& r, const Match& m) { cheer(tr, digit(m, 1) == 1 ? 0.8 : 1.0, r); });
    add("Sounds/player_leave", 0.7, [](Track& tr, Rng& r, const Match&) { aww(tr, r); });
    add("Sounds/audience_pushed_off_stage[12]", 0.8,
        [](Track& tr, Rng& r, const Match& m) { pushedOffReaction(tr, digit(m, 1) - 1, r); });
    add("Sounds/audience_fall_off_stage[1-3]", 0.8,
        [](Track& tr, Rng& r, const Match& m) { fallOffReaction(tr, digit(m, 1) - 1, r); });
    // Clicks, timers, jingles.
    add("Sounds/gui[12]", 0.6, [](Track& tr, Rng&, const Match& m) { click(tr, digit(m, 1)); });
    // Matching is case-sensitive, so this recipe is found only for a path that starts with a
    // lower-case "sounds/".
    add("sounds/gui3", 0.5, [](Track& tr, Rng&, const Match&) { click(tr, 3); });
    add("Sounds/timer_count", 0.7, [](Track& tr, Rng&, const Match&) { timerCount(tr); });
    add("Sounds/timer_alarm_20s", 0.75, [](Track& tr, Rng&, const Match&) { timerAlarm(tr, 2, 880); });
    add("Sounds/timer_alarm_10s", 0.8, [](Track& tr, Rng&, const Match&) { timerAlarm(tr, 3, 1320); });
    add("Sounds/timer_end", 0.89, [](Track& tr, Rng& r, const Match&) { whistle(tr, r); });
    add("Sounds/timer_end_santa", 0.89, [](Track& tr, Rng& r, const Match&) {
      sleighBells(tr, 0, tr.seconds() * 0.8, 0.8, r);
      // Both bells start together, four semitones apart, and are given the whole length of the
      // track.
      bell(tr, 0.0, midiHz(84), tr.seconds(), 0.8);
      bell(tr, 0.0, midiHz(88), tr.seconds(), 0.6);
    });
    add("Sounds/timer_end_sumo", 0.89, [](Track& tr, Rng& r, const Match&) { gong(tr, r); });
    add("Sounds/act_start[1-3]", 0.89, [](Track& tr, Rng& r, const Match& m) { actFanfare(tr, digit(m, 1), r); });
    add("Sounds/outro_count[1-3]", 0.89, [](Track& tr, Rng& r, const Match& m) { resultClash(tr, digit(m, 1), r); });
    add("Sounds/spotlight_on", 0.8, [](Track& tr, Rng& r, const Match&) { spotlightOn(tr, r); });
    add("Sounds/spotlight_flicker", 0.7, [](Track& tr, Rng& r, const Match&) { spotlightFlicker(tr, r); });
    add("Sounds/tenor_puff", 0.75, [](Track& tr, Rng& r, const Match&) { puff(tr, r); });
    add("Sounds/tenor_disappear[12]", 0.75, [](Track& tr, Rng& r, const Match& m) { vanish(tr, digit(m, 1) == 1, r); });
    add("Sounds/powerup_grow", 0.8, [](Track& tr, Rng& r, const Match&) { sweep(tr, true, r); });
    add("Sounds/powerup_shrink", 0.8, [](Track& tr, Rng& r, const Match&) { sweep(tr, false, r); });
    add("Sounds/powerup_bomb", 0.89, [](Track& tr, Rng& r, const Match&) { explosion(tr, r); });
    add("Sounds/__beep", 0.6, [](Track& tr, Rng&, const Match&) { beep(tr, 2000); });
    add("Sounds/glass_crack2", 0.8, [](Track& tr, Rng& r, const Match&) { glassCrack(tr, r); });
    add("Sounds/orchestra_tuning", 0.6, [](Track& tr, Rng& r, const Match&) { orchestraTuning(tr, r); });
    // The fat lady, the phantom and the tenors' cries.
    add("Sounds/lady_sing_stage1", 0.85, [](Track& tr, Rng& r, const Match&) { ladyPhrase(tr, r); });
    add("Sounds/lady_pushed1", 0.85, [](Track& tr, Rng& r, const Match&) { ladyOh(tr, r); });
    add("Sounds/lady_out1", 0.89, [](Track& tr, Rng& r, const Match&) { scream(tr, true, 84, 70, r); });
    add("Sounds/lady_dropin6", 0.85, [](Track& tr, Rng& r, const Match&) { ladyFallingCry(tr, r); });
    add("Sounds/lady_touchdown", 0.89, [](Track& tr, Rng& r, const Match&) {
      thump(tr, 45, 0.25, r);
      cymbal(tr, 0.0, 0.3, 0.3, r);
      reverb(tr, 2.0, 0.4, 0.3);
    });
    add("Sounds/WilhelmScream", 0.89, [](Track& tr, Rng& r, const Match&) { scream(tr, false, 64, 55, r); });
    // The short laughs pass 3 to 5 and the long ones below 8 to 14. The two patterns can't claim
    // the same path, since "_short" doesn't fit the set "[1-4]", so their order doesn't matter.
    add("Sounds/phantom_laugh_short[1-3]", 0.85,
        [](Track& tr, Rng& r, const Match& m) { laugh(tr, 2 + digit(m, 1), 0.16, r); });
    add("Sounds/phantom_laugh[1-4]", 0.85, [](Track& tr, Rng& r, const Match& m) { laugh(tr, 6 + 2 * digit(m, 1), 0.2, r); });
    add("Sounds/ahem[1-3]", 0.8, [](Track& tr, Rng& r, const Match& m) { ahem(tr, digit(m, 1), r); });
    return t;
  }();
  return table;
}

// Returns the first recipe whose pattern fits, so if two patterns ever overlap, the earlier one
// wins. `m` is written only on success, and its captures are copies that don't depend on `path`.
const Recipe* find(const std::string& path, Match& m) {
  for (const Recipe& r : recipes()) {
    Match tried;
    if (matchFrom(r.name, path, tried.groups)) {
      m = std::move(tried);
      return &r;
    }
  }
  return nullptr;
}

}  // namespace

// True means only that a pattern fits the path; `synthesise` also checks the entry itself and can
// still refuse it.
bool hasRecipe(std::string_view path) {
  Match m;
  std::string p(path);
  return find(p, m) != nullptr;
}

// Failures come back as text in `error`, and `ok` is set only after the samples are in place.
Made synthesise(const assets::Entry& e) {
  Made out;
  // The length must be known here, because it is dereferenced below to size the track.
  if (!e.isAudio() || e.speech || !e.seconds) {
    out.error = e.path + ": not a synthesised sound";
    return out;
  }
  Match m;
  const Recipe* r = find(e.path, m);
  if (!r) {
    out.error = e.path + ": no recipe makes this sound";
    return out;
  }
  // Rounds to the nearest sample, so a product that lands just under a whole number doesn't lose
  // one.
  Track tr(size_t(std::llround(*e.seconds * kRate)), e.loop);
  // A new generator for each call keeps a sound independent of those made before it.
  Rng rng = Rng::fromName(e.path);
  r->make(tr, rng, m);
  // Must follow `make`, since the level applies to the complete clip.
  finish(tr, r->peakFor ? r->peakFor(m) : r->peak);
  // Moves the samples out instead of copying them, so the track must not be used after this.
  out.samples = std::move(tr.data());
  out.ok = true;
  return out;
}

}  // namespace snd
