// The seven sound effects and the sound list that numbers them.
#include <cmath>
#include <string>

#include "tools/gen.h"
#include "world/numbers.h"
#include "tools/gen_sound_synth.h"

using namespace synth;

namespace {

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(samples_for(seconds)), 0.0f); }
double time_of(size_t i) { return static_cast<double>(i) / RATE; }

// A stinger hits a bud: a falling sine thump with a muffled click on top.
Buffer make_hit() {
  Buffer b = silence(0.13);
  Osc osc;
  Noise noise(0x417u);
  Svf muffle;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i);
    const double body = sine(osc.step(130.0 + 300.0 * std::exp(-t / 0.012))) * std::exp(-t / 0.035);
    muffle.step(noise.next(), 1800.0, 0.7);
    b[i] = static_cast<float>(body + 0.5 * muffle.low_out * std::exp(-t / 0.004));
  }
  return b;
}

// Two soft rising notes, a fifth apart.
Buffer make_blip() {
  Buffer b = silence(0.13);
  const double notes[2][2] = {{0.0, midi_hz(84)}, {0.045, midi_hz(91)}};
  for (const auto& n : notes) {
    Osc osc;
    for (size_t i = static_cast<size_t>(samples_for(n[0])); i < b.size(); ++i) {
      const double t = time_of(i) - n[0];
      const double p = osc.step(n[1]);
      b[i] += static_cast<float>((0.7 * triangle(p) + 0.3 * sine(2.0 * p)) * std::min(1.0, t / 0.002) *
                                 std::exp(-t / 0.03));
    }
  }
  return b;
}

// A quick upward zip on a thin pulse.
Buffer make_fire() {
  Buffer b = silence(0.11);
  Osc osc;
  for (size_t i = 0; i < b.size(); ++i) {
    const double u = time_of(i) / 0.11;
    const double p = osc.step(520.0 * std::pow(4.5, u));
    b[i] = static_cast<float>(pulse(p, osc.dt, 0.3) * (1.0 - u) * (1.0 - u));
  }
  return b;
}

// The bee is hurt: a buzzing saw that wobbles and falls like an "ouch".
Buffer make_sting() {
  Buffer b = silence(0.4);
  Osc osc;
  Svf soften;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i), u = t / 0.4;
    const double hz = (220.0 + 480.0 * std::exp(-t / 0.12)) * (1.0 + 0.05 * std::sin(2.0 * PI * 26.0 * t));
    const double buzz = 0.8 + 0.2 * std::sin(2.0 * PI * 50.0 * t);
    const double phase = osc.step(hz);  // before reading dt: argument order is unspecified
    soften.step(saw(phase, osc.dt), 2600.0, 0.8);
    b[i] = static_cast<float>(soften.low_out * buzz * (1.0 - u * u));
  }
  return b;
}

// A bright rising chime; it is also played six times back to back, so it
// starts and ends in silence and keeps its tail short.
Buffer make_fanfare() {
  Buffer b = silence(0.3);
  const int notes[4] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    const double start = 0.05 * k;
    Osc osc;
    for (size_t i = static_cast<size_t>(samples_for(start)); i < b.size(); ++i) {
      const double t = time_of(i) - start;
      const double p = osc.step(midi_hz(notes[k]));
      const double bell = sine(p) + 0.3 * sine(2.0 * p) + 0.12 * sine(3.0 * p);
      b[i] += static_cast<float>(bell * std::min(1.0, t / 0.002) * std::exp(-t / 0.07));
    }
  }
  // Ease the last note's tail down so back-to-back plays join without a tick.
  const size_t tail = static_cast<size_t>(samples_for(0.06));
  for (size_t i = 0; i < tail; ++i) b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(tail)));
  return b;
}

// Blown away: noise through a band that sweeps up and back down.
Buffer make_whoosh() {
  Buffer b = silence(0.9);
  Noise noise(0xB10Eu);
  Svf band, body;
  for (size_t i = 0; i < b.size(); ++i) {
    const double u = time_of(i) / 0.9;
    const double swell = std::sin(PI * u);
    const double in = noise.next();
    band.step(in, 300.0 + 2400.0 * swell * swell, 2.5);
    body.step(in, 220.0 + 300.0 * swell, 1.0);
    b[i] = static_cast<float>((band.band_out + 0.6 * body.low_out) * std::pow(swell, 1.5));
  }
  return b;
}

struct JingleNote {
  double start, length;
  int note;
  double gain;
};

// The brand jingle: a quick climb up a major chord and a held, full final chord.
Buffer make_jingle() {
  static const JingleNote notes[] = {
      {0.00, 0.09, 72, 1.0},  {0.10, 0.09, 76, 1.0},  {0.20, 0.09, 79, 1.0}, {0.30, 0.20, 84, 1.0},
      {0.52, 0.09, 79, 0.9},  {0.62, 0.09, 81, 0.9},  {0.72, 0.09, 83, 0.9}, {0.82, 0.55, 84, 1.0},
      {0.82, 0.55, 76, 0.45}, {0.82, 0.55, 79, 0.45}, {0.00, 0.25, 48, 0.8}, {0.30, 0.20, 55, 0.8},
      {0.52, 0.25, 53, 0.8},  {0.82, 0.55, 48, 0.8},
  };
  const Envelope env{0.004, 0.08, 0.6, 0.12};
  Buffer b = silence(1.55);
  for (const JingleNote& n : notes) {
    Osc osc;
    const bool bass = n.note < 60;
    const size_t first = static_cast<size_t>(samples_for(n.start));
    for (size_t i = first; i < b.size(); ++i) {
      const double t = time_of(i) - n.start;
      const double p = osc.step(midi_hz(n.note));
      const double wave = bass ? triangle(p) : pulse(p, osc.dt, 0.25) * 0.6 + triangle(p) * 0.4;
      b[i] += static_cast<float>(wave * env.gain(t, n.length) * n.gain);
    }
  }
  return b;
}

struct Effect {
  const char* name;
  const char* remark;
  Buffer (*make)();
  double peak;
};

// In the order the game numbers them.
const Effect effects[] = {
    {"hit", "a stinger hits a bud", make_hit, 0.6},
    {"blip", "menus, title and farewell", make_blip, 0.45},
    {"fire", "the bee fires a stinger", make_fire, 0.4},
    {"sting", "the bee is stung", make_sting, 0.45},
    {"fanfare", "pollen sipped, homecoming, a top-ten place", make_fanfare, 0.5},
    {"whoosh", "the bee is blown away", make_whoosh, 0.6},
    {"jingle", "the brand picture at start-up", make_jingle, 0.55},
};
static_assert(sizeof effects / sizeof effects[0] == EFFECT_COUNT);

std::string sound_list() {
  std::string text = "r: Buzz sound effects, numbered from 0 in the order of the w records.\n";
  text += "r: Each name is loaded from wav/<name>.wav.\n";
  text += "#:" + std::to_string(sizeof effects / sizeof effects[0]) + "\n";
  for (const Effect& e : effects) text += std::string("w:") + e.name + "    " + e.remark + "\n";
  return text;
}

}  // namespace

bool gen_sounds(const std::string& dir) {
  for (const Effect& e : effects) {
    Buffer b = e.make();
    normalize(b, e.peak);
    fade_edges(b, 0.001, 0.004);
    if (!write_wav(dir + "/wav/" + e.name + ".wav", b)) return false;
  }
  return write_text(dir + "/wav/racket.elf", sound_list()) && gen_music(dir);
}
