// Small synthesiser shared by the effect and music generators: oscillators,
// envelopes, noise, a filter and the WAV writer. Everything is mono float at
// the game's mixing rate; the same calls give the same bytes every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"

namespace synth {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;
using Buffer = std::vector<float>;

inline int64_t samples_for(double seconds) { return static_cast<int64_t>(seconds * RATE + 0.5); }
double midi_hz(double note);

// A phase accumulator in cycles; step() advances by hz and returns the phase
// before the step, in [0, 1).
struct Osc {
  double phase = 0.0;
  double dt = 0.0;  // the last step, in cycles per sample
  double step(double hz);
};

double sine(double phase);
double triangle(double phase);
// Band-limited shapes (polyBLEP): dt is the oscillator's step per sample.
double saw(double phase, double dt);
double pulse(double phase, double dt, double duty);  // DC removed

// Attack, decay to a sustain level, hold for `held` seconds in all, release.
// Zero at t = 0 and from held + release on.
struct Envelope {
  double attack, decay, sustain, release;
  double gain(double t, double held) const;
  double length(double held) const { return held + release; }
};

// White noise in [-1, 1] from the shared deterministic generator.
struct Noise {
  GenRandom rng;
  explicit Noise(uint32_t seed) : rng(seed) {}
  double next() { return rng.unit() * 2.0 - 1.0; }
};

// A state-variable filter; band() and low() after each step().
struct Svf {
  double low_out = 0.0, band_out = 0.0;
  void step(double in, double hz, double q);
};

void fade_edges(Buffer& b, double in_seconds, double out_seconds);
// Scales the buffer so its loudest sample is at peak (0..1).
void normalize(Buffer& b, double peak);
// 16-bit mono PCM WAV at RATE. True on success.
bool write_wav(const std::string& path, const Buffer& b);

}  // namespace synth

// The music tracks under <dir>/wav/music.
bool gen_music(const std::string& dir);
