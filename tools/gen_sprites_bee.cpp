// The bee: body, legs, antennae, snout, faces, wing, tongue tip, the swallow
// and the rush of air that carry it away, and the little head of the lives
// row. Every piece is drawn in the bee's own coordinates (its reference point
// at 0, 0, facing right) and cut out at the offset where the game places it,
// so the pieces meet.
#include "tools/art_sprites.h"

namespace {

using namespace pal;

// A canvas whose drawing calls take bee coordinates.
struct BeeView {
  Canvas c;
  int ox, oy;  // canvas position of the bee's reference point
  BeeView(int w, int h, int left, int top) : c(w, h), ox(-left), oy(-top) {}
  double X(double x) const { return x + ox; }
  double Y(double y) const { return y + oy; }
};

constexpr double HEAD_X = 39, HEAD_Y = -13, HEAD_RX = 14, HEAD_RY = 13;
constexpr double EYE_X = 45, EYE_Y = -16;

void draw_abdomen(BeeView& v) {
  Canvas& c = v.c;
  // The sting first, so the abdomen's rim closes over its root.
  c.poly({{v.X(-44), v.Y(4)}, {v.X(-44), v.Y(13)}, {v.X(-53), v.Y(10)}}, ink);
  c.shaded(v.X(-22), v.Y(4), 27, 17, yellow, ink);
  // Curved black bands.
  const double bands[] = {-39, -26, -13};
  for (int y = -14; y <= 22; ++y)
    for (int x = -50; x <= 6; ++x) {
      double bend = 5.0 * ((y - 4) / 17.0) * ((y - 4) / 17.0);
      for (double b : bands) {
        double d = x + bend - b;
        if (d >= 0 && d < 6) {
          Rgba col = stripe.dark;
          if (y < -6 && d >= 1 && d < 3) col = stripe.base;
          if (v.c.get(static_cast<int>(v.X(x)), static_cast<int>(v.Y(y))) != ink) c.paint(static_cast<int>(v.X(x)), static_cast<int>(v.Y(y)), col);
        }
      }
    }
}

void draw_thorax(BeeView& v) {
  v.c.shaded(v.X(12), v.Y(1), 14, 14, fur, ink);
  // Tufts of fur along the top edge.
  for (int i = 0; i < 5; ++i) {
    double x = v.X(2 + i * 5), y = v.Y(-12 - (i % 2));
    v.c.rect(static_cast<int>(x), static_cast<int>(y), 2, 1, fur.light);
  }
}

void draw_head(Canvas& c, double cx, double cy) { c.shaded(cx, cy, HEAD_RX, HEAD_RY, yellow, ink); }

// ---- faces, drawn on a head at (hx, hy) in canvas coordinates ----
enum Face { FACE_NORMAL, FACE_OUCH, FACE_HAPPY, FACE_YUM, FACE_DIZZY, FACE_SCARED };

void eye_open(Canvas& c, int ex, int ey, int pupil_dx) {
  c.blob(ex + 0.5, ey + 0.5, 3.6, 4.6, white, ink);
  c.rect(ex + pupil_dx, ey - 1, 2, 3, ink);
  c.set(ex + pupil_dx, ey - 1, white);
}

void face_normal(Canvas& c, int ex, int ey) {
  eye_open(c, ex, ey, 1);
  c.curve(ex - 2, ey + 8, ex + 2, ey + 11, ex + 6, ey + 7, ink);
  c.rect(ex + 5, ey + 4, 2, 1, blush);
}

void face_for(Canvas& c, int ex, int ey, Face f, int frame) {
  switch (f) {
    case FACE_NORMAL: face_normal(c, ex, ey); break;
    case FACE_OUCH:  // eye screwed shut, teeth gritted, a star of pain
      c.line(ex - 3, ey - 3, ex + 2, ey, ink, 1);
      c.line(ex + 2, ey, ex - 3, ey + 3, ink, 1);
      c.rect(ex - 2, ey + 7, 8, 3, ink);
      c.rect(ex - 1, ey + 8, 6, 1, white);
      for (int i = 0; i < 3; ++i) {
        int sx = ex + 4 + frame, sy = ey - 9 - frame;
        c.line(sx - 2 + i * 2, sy - 2, sx + 2 - i * 2, sy + 2, rgb(0xffffff));
      }
      c.set(ex + 4 + frame, ey - 9 - frame, rgb(0xff3030));
      break;
    case FACE_HAPPY:  // eye curved shut with joy, a wide open smile, a heart
      c.curve(ex - 3, ey + 1, ex, ey - 4, ex + 3, ey + 1, ink);
      c.poly({{ex - 2.5, ey + 6.5}, {ex + 6.5, ey + 5.5}, {ex + 2.5, ey + 10.5}}, ink);
      c.rect(ex + 1, ey + 8, 2, 1, rgb(0xff5a6a));
      c.rect(ex + 5, ey + 3, 2, 1, blush);
      {
        int hx = ex + 3 + frame, hy = ey - 10 - 2 * frame;
        c.grid(hx, hy, {".r.r.", "rrrrr", ".rrr.", "..r.."}, "r", {rgb(0xff3a5a)});
      }
      break;
    case FACE_YUM:  // content eye, tongue licking the lips
      c.curve(ex - 3, ey + 1, ex, ey - 3, ex + 3, ey + 1, ink);
      c.curve(ex - 2, ey + 7, ex + 2, ey + 10, ex + 6, ey + 6, ink);
      c.rect(ex + 3 + frame, ey + 8, 3, 2, rgb(0xff5a6a));
      c.rect(ex + 5, ey + 3, 2, 1, blush);
      c.grid(ex - 4 + 6 * frame, ey - 10, {".y.", "yYy", ".y."}, "yY", {rgb(0xfff06a), white});
      break;
    case FACE_DIZZY:  // an X for an eye, a wobbly mouth, stars going round
      if (frame == 0) {
        c.line(ex - 2, ey - 2, ex + 2, ey + 2, ink);
        c.line(ex - 2, ey + 2, ex + 2, ey - 2, ink);
      } else {
        c.line(ex - 3, ey, ex + 3, ey, ink);
        c.line(ex, ey - 3, ex, ey + 3, ink);
      }
      c.line(ex - 2, ey + 8, ex, ey + 7, ink);
      c.line(ex, ey + 7, ex + 2, ey + 9, ink);
      c.line(ex + 2, ey + 9, ex + 5, ey + 7, ink);
      for (int i = 0; i < 2; ++i) {
        int sx = ex - 10 + (i + frame) % 2 * 13, sy = ey - 11 + i * 2;
        c.grid(sx, sy, {".w.", "wyw", ".w."}, "wy", {rgb(0xfff06a), white});
      }
      break;
    case FACE_SCARED:  // eye wide with a tiny pupil, mouth an O, a drop of sweat
      c.blob(ex + 0.5, ey + 0.5, 4.2, 5.2, white, ink);
      c.rect(ex + 1 + frame, ey, 1, 2, ink);
      c.blob(ex + 3, ey + 9, 1.6, 1.8, rgb(0x5a1020), ink);
      c.line(ex - 3, ey - 7 - frame, ex + 2, ey - 8, ink);
      c.grid(ex - 6, ey - 7 + frame, {".b.", "bBb", "bbb", ".b."}, "bB", {rgb(0x8ad8ff), white});
      break;
  }
}

// The game lays a quarter-white fan over the bee's back for the beating wing
// (centre 23 right of and 16 above the bee's centre, radius 72, from 130 to
// 211 degrees clockwise from the right). Under it the colours are deepened
// so that, once the fan is over them, they show as the body's own colours
// instead of a washed-out pale.
void deepen_under_wing(BeeView& v) {
  constexpr double fan_alpha = 64 / 255.0;
  for (int y = 0; y < v.c.h; ++y)
    for (int x = 0; x < v.c.w; ++x) {
      const double dx = x - v.ox - 23, dy = y - v.oy + 16;
      double a = std::atan2(dy, dx) * 180 / 3.14159265;
      if (a < 0) a += 360;
      if (dx * dx + dy * dy > 72.0 * 72.0 || a < 130 || a > 211 || !v.c.solid(x, y)) continue;
      Rgba c = v.c.get(x, y);
      auto deepen = [&](uint8_t ch) {
        return static_cast<uint8_t>(std::clamp(std::lround((ch - 255 * fan_alpha) / (1 - fan_alpha)), 0L, 255L));
      };
      v.c.set(x, y, Rgba{deepen(c.r), deepen(c.g), deepen(c.b), c.a});
    }
}

Canvas draw_body() {
  BeeView v(106, 48, -53, -24);
  draw_abdomen(v);
  draw_thorax(v);
  draw_head(v.c, v.X(HEAD_X), v.Y(HEAD_Y));
  face_for(v.c, static_cast<int>(v.X(EYE_X)), static_cast<int>(v.Y(EYE_Y)), FACE_NORMAL, 0);
  deepen_under_wing(v);
  return v.c;
}

// The face window: only the pixels that differ from the body's own face.
Canvas draw_mood(Face f, int frame) {
  const int L = 33, T = -29, W = 22, H = 24;
  auto head = [&](Face face, int fr) {
    BeeView v(W, H, L, T);
    draw_head(v.c, v.X(HEAD_X), v.Y(HEAD_Y));
    face_for(v.c, static_cast<int>(v.X(EYE_X)), static_cast<int>(v.Y(EYE_Y)), face, fr);
    return v.c;
  };
  Canvas normal = head(FACE_NORMAL, 0), mood = head(f, frame), out(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (mood.get(x, y) != normal.get(x, y)) out.set(x, y, mood.get(x, y));
  return out;
}

Canvas draw_legs() {
  BeeView v(46, 26, -28, 16);
  const Rgba leg = rgb(0x2e2436);
  struct Leg { double x0, y0, x1, y1, x2, y2; };
  const Leg legs[] = {{16, 15, 13, 26, 18, 33}, {8, 16, 4, 27, 7, 36}, {-1, 16, -12, 25, -19, 36}};
  for (const Leg& l : legs) {
    v.c.line(v.X(l.x0), v.Y(l.y0), v.X(l.x1), v.Y(l.y1), leg, 2);
    v.c.line(v.X(l.x1), v.Y(l.y1), v.X(l.x2), v.Y(l.y2), leg, 2);
    v.c.rect(static_cast<int>(v.X(l.x2)) - 1, static_cast<int>(v.Y(l.y2)), 3, 1, leg);
  }
  // A basket of pollen on the hind leg.
  v.c.shaded(v.X(-12), v.Y(27), 3.5, 3, Tones{rgb(0xe07010), rgb(0xffa020), rgb(0xffd060), rgb(0xffffff)}, ink, false);
  deepen_under_wing(v);
  return v.c;
}

void antenna(BeeView& v, double x0, double y0, double cx, double cy, double x1, double y1) {
  v.c.curve(v.X(x0), v.Y(y0), v.X(cx), v.Y(cy), v.X(x1), v.Y(y1), ink, 2);
  v.c.shaded(v.X(x1), v.Y(y1), 2.2, 2.2, stripe, ink, false);
}

Canvas draw_antennae(bool swept) {
  if (!swept) {
    BeeView v(24, 32, 30, -55);
    antenna(v, 35, -24, 33, -40, 39, -49);
    antenna(v, 43, -24, 46, -38, 50, -46);
    return v.c;
  }
  BeeView v(24, 30, 19, -53);
  antenna(v, 35, -24, 30, -38, 22, -46);
  antenna(v, 42, -24, 38, -40, 29, -49);
  return v.c;
}

// A tapering mouth tube from (x0, y0) to its open tip at (x1, y1).
void snout(BeeView& v, double x0, double y0, double x1, double y1, double bend_x, double bend_y) {
  const Tones tube{rgb(0x1c1220), rgb(0x3a2c40), rgb(0x6a5a70), rgb(0xffffff)};
  Canvas body(v.c.w, v.c.h);
  const int n = 20;
  for (int i = 0; i <= n; ++i) {
    double t = static_cast<double>(i) / n, u = 1 - t;
    double x = u * u * x0 + 2 * u * t * bend_x + t * t * x1, y = u * u * y0 + 2 * u * t * bend_y + t * t * y1;
    double r = 2.4 - 0.9 * t;
    body.ellipse(v.X(x), v.Y(y), r, r, i > n - 2 ? yellow.base : (i % 5 == 0 ? tube.light : tube.base));
  }
  body.outline(ink);
  v.c.draw(body, 0, 0);
}

Canvas draw_snout(int which) {
  switch (which) {
    case 6: { BeeView v(14, 24, 40, -7); snout(v, 46, -3, 51, 15, 45, 8); return v.c; }
    case 8: { BeeView v(40, 14, 46, -21); snout(v, 49, -11, 83, -15, 66, -12); return v.c; }
    case 9: { BeeView v(34, 30, 46, -41); snout(v, 49, -14, 77, -37, 64, -22); return v.c; }
    default: { BeeView v(34, 24, 41, -14); snout(v, 46, -9, 72, 6, 60, -5); return v.c; }
  }
}

// Rotated-ellipse wing: a dark vein rim, a faint tint and a few veins.
void wing(Canvas& c, double cx, double cy, double rx, double ry, double ang, Rgba tint) {
  double ca = std::cos(ang), sa = std::sin(ang);
  const Rgba rim = rgb(0x24305a), vein = rgb(0x6a7cb8);
  Canvas shape(c.w, c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double u = (dx * ca + dy * sa) / rx, w = (-dx * sa + dy * ca) / ry;
      if (u * u + w * w <= 1) shape.set(x, y, tint);
    }
  shape.outline(rim);
  for (int k = -1; k <= 1; ++k) {
    double ex = cx + ca * rx * 0.8 - sa * ry * 0.45 * k, ey = cy + sa * rx * 0.8 + ca * ry * 0.45 * k;
    double sx = cx - ca * rx * 0.75, sy = cy - sa * rx * 0.75;
    for (int i = 0; i <= 30; ++i) {
      double t = i / 30.0;
      int px = static_cast<int>(std::floor(sx + (ex - sx) * t)), py = static_cast<int>(std::floor(sy + (ey - sy) * t + 0.5));
      if (shape.get(px, py) == tint) shape.set(px, py, vein);
    }
  }
  c.draw(shape, 0, 0);
}

Canvas draw_wing() {
  BeeView v(84, 84, -59, -42);
  // Roots at the thorax's back; fore wing up and back, hind wing lower.
  wing(v.c, v.X(-10), v.Y(-20), 30, 11, 0.36 + 3.14159, with_alpha(rgb(0xe8f4ff), 14));
  wing(v.c, v.X(-6), v.Y(-4), 22, 8, 0.06 + 3.14159, with_alpha(rgb(0xe8f4ff), 14));
  return v.c;
}

Canvas draw_tongue_tip() {
  Canvas c(17, 8);
  const Rgba g = rgb(0x13c113), gd = rgb(0x0b7a0b), gl = rgb(0x7ef07e);
  c.poly({{6.5, 0}, {10.5, 0}, {15, 6}, {2, 6}}, g);
  c.outline(ink);
  c.rect(7, 1, 1, 2, gl);
  c.rect(3, 5, 11, 1, gd);
  return c;
}

// One half of the rush of air round a carried bee; the game draws it behind
// the bee and mirrored in front. Its canvas x 54 is the bee's x + 2 in both
// copies, and the bee's face lies under the mirrored copy's upper left, so
// the curls keep to the lower half and the far left edge.
Canvas draw_gust_half() {
  Canvas c(64, 92);
  const double cx = 54.5, cy = 45;
  const Rgba band = with_alpha(rgb(0xf4fbff), 230), edge = with_alpha(rgb(0x4a7ab8), 230);
  struct Arc { double rx, ry, a0, a1; };
  // Angles in degrees, clockwise from the right: 90 is straight down.
  const Arc arcs[] = {{50, 44, 95, 178}, {42, 38, 70, 150}, {30, 42, 100, 135}, {53, 30, 150, 190}};
  Canvas w(64, 92);
  for (const Arc& a : arcs)
    for (double d = a.a0; d <= a.a1; d += 0.5) {
      const double t = d * 3.14159265 / 180, f = (d - a.a0) / (a.a1 - a.a0);
      const double thick = 0.6 + 1.9 * std::sin(f * 3.14159265);
      w.ellipse(cx + std::cos(t) * a.rx, cy + std::sin(t) * a.ry, thick, thick, band);
    }
  // Each band ends in a curl at its lower end.
  const double curls[][3] = {{9, 50, 4}, {18, 74, 3.5}, {30, 86, 3}};
  for (auto& q : curls)
    for (double d = 0; d <= 300; d += 4) {
      const double t = d * 3.14159265 / 180, r = q[2] * (1 - d / 420);
      w.ellipse(q[0] + std::cos(t) * r, q[1] - std::sin(t) * r, 0.9, 0.9, band);
    }
  w.outline(edge);
  // Dust and a leaf caught in the wind.
  w.blob(4, 70, 3, 1.6, leaf.base, ink);
  w.blob(40, 89, 2, 1.2, leaf.light, ink);
  w.set(14, 60, edge);
  w.set(24, 66, edge);
  c.draw(w, 0, 0);
  return c;
}

// The swallow that snatches the bee: drawn over the bee's back, its talons
// on the bee's shoulders, wings flung up for the climb. Placed 78 left of and
// 75 above the bee's centre.
Canvas draw_carrier_bird() {
  const int W = 116, H = 72, OX = 78, OY = 75;  // canvas spot of the bee's centre
  Canvas p(W, H);
  auto X = [&](double x) { return x + OX; };
  auto Y = [&](double y) { return y + OY; };
  const Tones navy{rgb(0x1a2450), rgb(0x2c3c88), rgb(0x4a64c0), rgb(0x9ab0f0)};
  const Rgba belly = rgb(0xfff4e0), throat = rgb(0xf06a2a), beak = rgb(0x3a2a20);
  // Forked tail streaming back to the left.
  p.poly({{X(-40), Y(-37)}, {X(-76), Y(-51)}, {X(-62), Y(-37)}, {X(-78), Y(-27)}, {X(-40), Y(-29)}}, navy.dark);
  // Far wing, darker, raised behind the body.
  p.poly({{X(-30), Y(-43)}, {X(-50), Y(-66)}, {X(-22), Y(-59)}, {X(-12), Y(-45)}}, navy.dark);
  // Legs down to the bee's shoulders, talons curled round them.
  for (int k = 0; k < 2; ++k) {
    const double lx = -8 + k * 12;
    p.line(X(lx), Y(-29), X(lx + 3), Y(-13), rgb(0xd08a40), 2);
    p.grid(static_cast<int>(X(lx)), static_cast<int>(Y(-13)), {"kk.kk", "k.k.k", "..k.."}, "k", {ink});
  }
  p.shaded(X(-16), Y(-37), 26, 11, navy, ink);                   // body
  p.ellipse(X(-10), Y(-32), 18, 5, belly);                          // white belly
  p.shaded(X(12), Y(-43), 11, 10, navy, ink);                       // head
  p.ellipse(X(16), Y(-37), 6, 4, throat);                           // orange throat
  p.poly({{X(21), Y(-46)}, {X(33), Y(-43)}, {X(21), Y(-40)}}, beak);  // beak
  p.blob(X(14), Y(-46), 3, 3.4, white, ink);                        // eye with a wink of light
  p.rect(static_cast<int>(X(15)), static_cast<int>(Y(-46)), 2, 2, ink);
  p.set(static_cast<int>(X(15)), static_cast<int>(Y(-46)), white);
  p.line(X(9), Y(-51), X(16), Y(-53), ink);                         // a cheeky brow
  // Near wing flung up and back, with feather tips.
  p.poly({{X(-30), Y(-39)}, {X(-66), Y(-67)}, {X(-58), Y(-55)}, {X(-70), Y(-57)}, {X(-54), Y(-47)}, {X(-62), Y(-45)}, {X(-8), Y(-37)}},
         navy.base);
  p.line(X(-30), Y(-41), X(-60), Y(-61), navy.light, 1);
  p.outline(ink);
  Canvas c(W, H);
  c.draw(p, 0, 0);
  return c;
}

Canvas draw_lives_icon() {
  Canvas c(9, 9);
  c.grid(0, 0,
         {"..k...k..",
          "...k.k...",
          "..kkkkk..",
          ".kyyyyyk.",
          "kyyywkyk.",
          "kyyykkyk.",
          "kyyyyyyk.",
          ".kyyrryk.",
          "..kkkkk.."},
         "kywr", {ink, yellow.base, white, rgb(0xff6a6a)});
  return c;
}

}  // namespace

void draw_bee_art(SpriteSet& s) {
  s[SPRITE_BEE_BODY].frames = {draw_body()};
  s[SPRITE_BEE_WING_EDGE].frames = {draw_wing()};
  s[SPRITE_BEE_LEGS].frames = {draw_legs()};
  for (int n = SPRITE_BEE_FRONT_REST; n <= SPRITE_BEE_FRONT_UP; ++n) s[n].frames = {draw_snout(n)};
  s[SPRITE_BEE_HEAD_REST].frames = {draw_antennae(false)};
  s[SPRITE_BEE_HEAD_FIRING].frames = {draw_antennae(true)};
  const Face moods[] = {FACE_OUCH, FACE_HAPPY, FACE_YUM, FACE_DIZZY, FACE_SCARED};
  for (int i = 0; i < 5; ++i) s[SPRITE_MOOD_STUNG + i].frames = {draw_mood(moods[i], 0), draw_mood(moods[i], 1)};
  s[SPRITE_CARRIER_HALF].frames = {draw_gust_half()};
  s[SPRITE_CARRIER_TOP].frames = {draw_carrier_bird()};
  s[SPRITE_TONGUE_TIP].frames = {draw_tongue_tip()};
  s[SPRITE_LIVES].frames = {draw_lives_icon()};
}
