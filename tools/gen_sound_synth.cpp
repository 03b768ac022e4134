/*
 * Holds the shared synthesis pieces: phase oscillators, band-limited saw and pulse waves,
 * envelopes, a filter step, and whole-buffer fades, normalising and 16-bit mono WAV output.
 * Osc::step advances a phase and stores dt, and saw and pulse take that dt to smooth their jumps,
 * so call them right after the step for the same sample. Envelope::gain maps time since note-on to
 * a level. A buffer is usually filled, then faded or normalised, then passed to write_wav.
 */
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/gen_sound_synth.h"

namespace synth {

// MIDI note 69 is 440 Hz and each semitone multiplies by the twelfth root of two; note 81 gives
// 880 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Returns the phase from before this step and then advances it, so the first call on a fresh
// oscillator yields its start phase. The stored dt is what blep needs for this sample.
double Osc::step(double hz) {
  const double before = phase;
  dt = hz / RATE;
  phase += dt;
  // Keeps the phase in [0, 1) even when hz exceeds the sample rate.
  phase -= std::floor(phase);
  return before;
}

double sine(double phase) { return std::sin(2.0 * PI * phase); }

// Rises from -1 at phase 0 to +1 at phase 0.5, then falls back to -1 at phase 1.
double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

// Smooths the jump of a discontinuity that falls within one step of t.
static double blep(double t, double dt) {
  // Just after the jump, t/dt runs from 0 to 1 and the correction runs from -1 to 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the jump, the mirror case runs from 0 up to +1, so the step is spread across two
  // samples.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double saw(double phase, double dt) { return 2.0 * phase - 1.0 - blep(phase, dt); }

double pulse(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += blep(phase, dt);
  // The falling edge sits where phase equals duty, so the phase is shifted by that amount before
  // smoothing.
  v -= blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
  // Removes the average of the raw wave, 2·duty − 1. At duty 0.25 that average is −0.5, so 0.5 is
  // added.
  return v - (2.0 * duty - 1.0);
}

// The attack-decay-sustain curve of a note that is still held at t.
static double held_level(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  // Falls linearly from 1 at the end of the attack to the sustain level at the end of the decay.
  if (t < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  return e.sustain;
}

double Envelope::gain(double t, double held) const {
  if (t <= 0.0) return 0.0;
  if (t < held) return held_level(*this, t);
  // The release starts from whatever level the note had reached when it was let go and fades out
  // as (1 − r)², reaching zero one release length after held.
  const double r = (t - held) / release;
  return r >= 1.0 ? 0.0 : held_level(*this, held) * (1.0 - r) * (1.0 - r);
}

void Svf::step(double in, double hz, double q) {
  // The coefficient is capped at 1.4.
  const double f = std::min(1.4, 2.0 * std::sin(PI * hz / RATE));
  // The low output is updated from the previous band value before the high part is computed.
  low_out += f * band_out;
  const double high = in - low_out - band_out / q;
  band_out += f * high;
}

void fade_edges(Buffer& b, double in_seconds, double out_seconds) {
  const size_t n = b.size();
  const size_t in = std::min(n, static_cast<size_t>(samples_for(in_seconds)));
  const size_t out = std::min(n, static_cast<size_t>(samples_for(out_seconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  // The last sample is scaled by 0 and the first sample by 0/in. Both ramps are clamped to the
  // buffer length.
  for (size_t i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void normalize(Buffer& b, double peak) {
  float loudest = 0.0f;
  for (float v : b) loudest = std::max(loudest, std::fabs(v));
  // A silent buffer is left unchanged rather than divided by zero.
  if (loudest <= 0.0f) return;
  const float k = static_cast<float>(peak / loudest);
  for (float& v : b) v *= k;
}

bool write_wav(const std::string& path, const Buffer& b) {
  SF_INFO info{};
  info.samplerate = RATE;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    // Passing a null handle asks libsndfile for the error of the failed open.
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  // Our own rounding and clamping, so the bytes do not depend on the library's.
  std::vector<short> pcm(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    const long v = std::lround(std::clamp(static_cast<double>(b[i]), -1.0, 1.0) * 32767.0);
    pcm[i] = static_cast<short>(v);
  }
  const bool ok = sf_write_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
                  static_cast<sf_count_t>(pcm.size());
  sf_close(f);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace synth
