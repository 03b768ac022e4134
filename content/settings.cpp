#include "content/settings.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>

#include "content/file_store.h"
#include "world/numbers.h"

static_assert(DEFAULT_SETTINGS.rules == RULES_ORIGINAL);

namespace {

constexpr const char* PATH = "settings";
constexpr mode_t NEW_FILE_MODE = 0660;
// Far more than any settings file this game writes; a longer one is not ours.
constexpr size_t LARGEST = 4096;

struct RulesName {
  int16_t rules;
  const char* name;
};
constexpr RulesName RULES_NAMES[] = {{RULES_ORIGINAL, "original"}, {RULES_GENTLE, "gentle"}};

bool rules_named(const std::string& name, int16_t& rules) {
  for (const RulesName& r : RULES_NAMES) {
    if (name == r.name) {
      rules = r.rules;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string settings_text(const Settings& settings) {
  for (const RulesName& r : RULES_NAMES)
    if (r.rules == settings.rules) return std::string("rules ") + r.name + "\n";
  return "rules original\n";
}

bool parse_settings(const std::vector<uint8_t>& bytes, Settings& out) {
  Settings read = DEFAULT_SETTINGS;
  bool has_rules = false;
  std::string line;
  // The last line need not end with a newline; a byte that is no printable
  // text means this is not a settings file at all.
  for (size_t i = 0; i <= bytes.size(); ++i) {
    const uint8_t c = i < bytes.size() ? bytes[i] : '\n';
    if (c != '\n') {
      if (c == '\r') continue;
      if (c < ' ' || c > '~') return false;
      line += static_cast<char>(c);
      continue;
    }
    const size_t space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    line.clear();
    if (name != "rules") continue;  // a blank line, or a setting of a later game
    if (!rules_named(value, read.rules)) return false;
    has_rules = true;
  }
  if (!has_rules) return false;
  out = read;
  return true;
}

SettingsFound load_settings(Settings& out) {
  out = DEFAULT_SETTINGS;
  std::vector<uint8_t> bytes;
  int err = 0;
  if (!read_file_start(PATH, LARGEST + 1, bytes, err)) {
    if (err == ENOENT) return SettingsFound::missing;
    report_file_error(PATH, "not read, the original rules are played", err);
    return SettingsFound::unreadable;
  }
  if (bytes.size() > LARGEST || !parse_settings(bytes, out)) {
    out = DEFAULT_SETTINGS;
    std::fprintf(stderr, "%s: damaged, the original rules are played\n", PATH);
    return SettingsFound::damaged;
  }
  return SettingsFound::read;
}

bool save_settings(const Settings& settings) {
  const std::string text = settings_text(settings);
  int err = 0;
  if (replace_file(PATH, reinterpret_cast<const uint8_t*>(text.data()), text.size(), NEW_FILE_MODE, err)) return true;
  report_file_error(PATH, "not saved", err);
  return false;
}
