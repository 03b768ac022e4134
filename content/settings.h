// The player's settings, kept in "settings" beside the saves: for now the
// rule set. Plain text, one "name value" line each, so that the web build
// can keep it as a string, a player can read it, and a later setting is one
// more line that an older game skips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Settings {
  int16_t rules;
};

// The rules a game without its settings plays: the original ones.
constexpr Settings DEFAULT_SETTINGS{0};

enum class SettingsFound : uint8_t { read, missing, damaged, unreadable };

// Reads "settings" into out; anything short of a good file leaves the
// default there and, unless the file is simply missing, one line on stderr.
SettingsFound load_settings(Settings& out);
// Replaces "settings" whole; false, with a line on stderr, when it could not
// be written (the old file is then untouched).
bool save_settings(const Settings& settings);

// The file's text, and its reading: false for anything that is not a
// settings file this game can read.
std::string settings_text(const Settings& settings);
bool parse_settings(const std::vector<uint8_t>& bytes, Settings& out);
