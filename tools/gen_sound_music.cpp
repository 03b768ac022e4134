// The background music: two looping tunes written like tracker patterns.
//
// A melody is a string of steps: a note such as "E5", "Bb4" or "F#5" starts a
// note, "-" holds the one before, "." is a rest; "|" between bars is only for
// the eye. Chords are one name per chord slot ("C", "Am", "Bb"). Drums are one
// character per step: k kick, s snare, h hat, x kick and hat, "." nothing.
// Every voice has let go well before the last sample, so the loop is a whole
// number of bars that starts and ends in silence.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gen_sound_synth.h"

using namespace synth;

namespace {

struct Song {
  const char* file;
  int bars;
  double bar_seconds;
  int steps_per_bar;        // melody grid
  int chords_per_bar;
  int drum_steps_per_bar;
  const char* melody;
  const char* chords;
  const char* drums;        // one bar, repeated
  const char* drum_fill;    // the last bar
  bool waltz;
};

const Song songs[] = {
    {"garden_hop.wav", 16, 2.0, 8, 2, 16,
     "E5 - G5 - C6 - G5 E5 | F5 E5 D5 E5 C5 - . . | A5 - C6 - F5 - A5 C6 | B5 - A5 G5 D5 - . . |"
     "E5 - G5 - C6 - D6 E6 | C6 - A5 - E5 - A5 B5 | C6 A5 F5 A5 B5 G5 D5 G5 | C6 - G5 E5 C5 - . . |"
     "A5 - A5 C6 F6 - C6 A5 | B5 - B5 D6 G6 - D6 B5 | G5 - B5 - E6 - D6 B5 | C6 - B5 A5 E5 - A5 - |"
     "F5 - A5 - D6 - C6 A5 | B5 - D6 - G6 - F6 D6 | E6 - C6 G5 E5 G5 C6 E6 | D6 - - - . . . . |",
     "C C C C F F G G C C Am Am F G C C F F G G Em Em Am Am Dm Dm G G C C G G",
     "k.h.s.h.k.hks.h.", "k.h.s.h.k.s.ssss", false},
    {"evening_meadow.wav", 16, 2.0, 6, 1, 12,
     "C5 - F5 - A5 - | D6 - - - C6 A5 | Bb5 - D6 - Bb5 - | A5 - G5 - . . |"
     "C5 - F5 - A5 - | C6 - - - E6 C6 | D6 - C6 - Bb5 - | G5 - - - - . |"
     "F5 - A5 - D6 - | E6 - - - C6 A5 | D6 - C6 - Bb5 - | A5 - - - F5 - |"
     "G5 - Bb5 - D6 - | C6 - Bb5 - G5 E5 | F5 - - - - . | G5 - E5 - . . |",
     "F Dm Bb C F Am Bb C Dm Am Bb F Gm C F C", "k...h...h...", "k...h...hhh.", true},
};

std::vector<std::string> tokens(const char* text) {
  std::vector<std::string> out;
  std::string cur;
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '|' || *p == '\0') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (*p == '\0') return out;
    } else {
      cur += *p;
    }
  }
}

// Semitone of a note letter with its accidental, from C; *rest is what follows.
int pitch_class(const std::string& name, size_t* rest) {
  static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  int pc = letters[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++pc, ++i;
  else if (i < name.size() && name[i] == 'b') --pc, ++i;
  *rest = i;
  return (pc + 12) % 12;
}

int midi_note(const std::string& name) {
  size_t rest = 0;
  const int pc = pitch_class(name, &rest);
  return 12 * (std::stoi(name.substr(rest)) + 1) + pc;
}

struct Chord {
  int root;  // pitch class
  bool minor;
};

Chord chord(const std::string& name) {
  size_t rest = 0;
  const int root = pitch_class(name, &rest);
  return Chord{root, rest < name.size() && name[rest] == 'm'};
}

struct Track {
  const Song& song;
  Buffer out;
  Noise noise;
  explicit Track(const Song& s)
      : song(s), out(static_cast<size_t>(samples_for(s.bar_seconds) * s.bars), 0.0f), noise(0x5EEDu) {}

  // Sample where step k of a grid with n steps per bar begins; exact at every bar line.
  int64_t at(int64_t k, int n) const { return k * samples_for(song.bar_seconds) / n; }
  double step_seconds(int n) const { return song.bar_seconds / n; }

  // Adds one sample, wrapping round the loop so nothing is ever cut off.
  void add(int64_t i, double v) { out[static_cast<size_t>(i % static_cast<int64_t>(out.size()))] += static_cast<float>(v); }
};

enum class Voice { Lead, SoftLead, Bass, Stab, Pad };

struct VoiceShape {
  Envelope env;
  double gain;
};

VoiceShape shape(Voice v) {
  switch (v) {
    case Voice::Lead: return {{0.005, 0.09, 0.55, 0.07}, 0.32};
    case Voice::SoftLead: return {{0.03, 0.2, 0.7, 0.18}, 0.38};
    case Voice::Bass: return {{0.004, 0.12, 0.6, 0.04}, 0.42};
    case Voice::Stab: return {{0.003, 0.06, 0.0, 0.03}, 0.07};
    case Voice::Pad: return {{0.02, 0.15, 0.4, 0.12}, 0.06};
  }
  return {{0.01, 0.1, 0.5, 0.1}, 0.0};
}

double voice_wave(Voice v, Osc& osc, double hz, double t) {
  switch (v) {
    case Voice::Lead: {
      const double wobble = 1.0 + 0.004 * std::sin(2.0 * PI * 5.5 * t) * std::min(1.0, t / 0.25);
      const double p = osc.step(hz * wobble);
      return pulse(p, osc.dt, 0.25) * 0.7 + triangle(p) * 0.3;
    }
    case Voice::SoftLead: {
      const double wobble = 1.0 + 0.005 * std::sin(2.0 * PI * 4.8 * t) * std::min(1.0, t / 0.4);
      const double p = osc.step(hz * wobble);
      return triangle(p) * 0.75 + sine(2.0 * p) * 0.15 + pulse(p, osc.dt, 0.5) * 0.1;
    }
    case Voice::Bass: return triangle(osc.step(hz));
    case Voice::Stab: {
      const double p = osc.step(hz);
      return pulse(p, osc.dt, 0.5);
    }
    case Voice::Pad: return triangle(osc.step(hz));
  }
  return 0.0;
}

void note(Track& tr, Voice v, int64_t start, double held, int midi) {
  const VoiceShape s = shape(v);
  Osc osc;
  const double hz = midi_hz(midi);
  const int64_t n = samples_for(s.env.length(held));
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    tr.add(start + i, voice_wave(v, osc, hz, t) * s.env.gain(t, held) * s.gain);
  }
}

void render_melody(Track& tr, Voice v) {
  const std::vector<std::string> steps = tokens(tr.song.melody);
  const int n = tr.song.steps_per_bar;
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] == "-" || steps[k] == ".") continue;
    size_t len = 1;
    while (k + len < steps.size() && steps[k + len] == "-") ++len;
    // Let go a touch early so repeated notes are heard as separate.
    note(tr, v, tr.at(static_cast<int64_t>(k), n), static_cast<double>(len) * tr.step_seconds(n) * 0.9, midi_note(steps[k]));
  }
}

// A lively bar: bass on the beat (root then fifth), chord stabs off the beat.
void bouncy_slot(Track& tr, int64_t slot, Chord c) {
  const int n = tr.song.chords_per_bar * 4;
  const int root = 36 + c.root, third = 60 + c.root + (c.minor ? 3 : 4);
  note(tr, Voice::Bass, tr.at(slot * 4, n), tr.step_seconds(n) * 0.8, root);
  note(tr, Voice::Bass, tr.at(slot * 4 + 2, n), tr.step_seconds(n) * 0.8, root + 7);
  for (int off : {1, 3})
    for (int pitch : {60 + c.root, third, 67 + c.root})
      note(tr, Voice::Stab, tr.at(slot * 4 + off, n), tr.step_seconds(n) * 0.4, pitch);
}

// A waltz bar: a long bass note on one, soft chords on two and three.
void waltz_slot(Track& tr, int64_t slot, Chord c) {
  const int root = 36 + c.root, third = 60 + c.root + (c.minor ? 3 : 4);
  note(tr, Voice::Bass, tr.at(slot * 3, 3), tr.step_seconds(3) * 0.9, root);
  for (int beat : {1, 2})
    for (int pitch : {57 + c.root, third, 64 + c.root})
      note(tr, Voice::Pad, tr.at(slot * 3 + beat, 3), tr.step_seconds(3) * 0.5, pitch);
}

void render_chords(Track& tr) {
  const std::vector<std::string> names = tokens(tr.song.chords);
  for (size_t k = 0; k < names.size(); ++k) {
    if (tr.song.waltz) waltz_slot(tr, static_cast<int64_t>(k), chord(names[k]));
    else bouncy_slot(tr, static_cast<int64_t>(k), chord(names[k]));
  }
}

void kick(Track& tr, int64_t start) {
  Osc osc;
  const int64_t n = samples_for(0.16);
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(n);
    tr.add(start + i, 0.55 * sine(osc.step(48.0 + 110.0 * std::exp(-t / 0.03))) * std::exp(-t / 0.06) * fade);
  }
}

// Noise hits: a snare with a little tone under it, or a thin hat.
void noise_hit(Track& tr, int64_t start, bool snare) {
  Osc osc;
  double last = 0.0;
  const double seconds = snare ? 0.11 : 0.04;
  const int64_t n = samples_for(seconds);
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(n);
    const double white = tr.noise.next(), bright = white - last;
    last = white;
    const double v = snare ? 0.22 * white + 0.12 * sine(osc.step(190.0)) : 0.07 * bright;
    tr.add(start + i, v * std::exp(-t / (seconds / 3.0)) * fade * std::min(1.0, t / 0.001));
  }
}

void render_drums(Track& tr) {
  const int n = tr.song.drum_steps_per_bar;
  for (int bar = 0; bar < tr.song.bars; ++bar) {
    const char* pattern = bar == tr.song.bars - 1 ? tr.song.drum_fill : tr.song.drums;
    for (int k = 0; k < n; ++k) {
      const int64_t start = tr.at(static_cast<int64_t>(bar) * n + k, n);
      const char c = pattern[k];
      if (c == 'k' || c == 'x') kick(tr, start);
      if (c == 's') noise_hit(tr, start, true);
      if (c == 'h' || c == 'x') noise_hit(tr, start, false);
    }
  }
}

bool patterns_fit(const Song& s) {
  const size_t steps = tokens(s.melody).size(), chords = tokens(s.chords).size();
  const bool ok = steps == static_cast<size_t>(s.bars * s.steps_per_bar) &&
                  chords == static_cast<size_t>(s.bars * s.chords_per_bar);
  if (!ok) std::fprintf(stderr, "%s: %zu melody steps, %zu chords for %d bars\n", s.file, steps, chords, s.bars);
  return ok;
}

}  // namespace

bool gen_music(const std::string& dir) {
  for (const Song& s : songs) {
    if (!patterns_fit(s)) return false;
    Track tr(s);
    render_melody(tr, s.waltz ? Voice::SoftLead : Voice::Lead);
    render_chords(tr);
    render_drums(tr);
    normalize(tr.out, 0.8);
    if (!write_wav(dir + "/wav/music/" + s.file, tr.out)) return false;
  }
  return true;
}
