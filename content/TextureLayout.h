#pragma once
// Where the models look in their textures. The texture maker (tools/textures) paints by these numbers
// and the model code maps its UVs by them, so both include this header and nothing else of each other.
//
// Positions in a picture are given as (x, y) from its top-left corner, as the maker paints; a model's
// texture coordinate for a picture point is (x / width, 1 - y / height), v counting up from the bottom
// row as the renderer samples.

namespace game_assets::layout {

// The texture coordinate v of a point a fraction `down` of the way down a picture.
constexpr float vFromTop(float down) { return 1.0f - down; }

// --- Tenor bodies -------------------------------------------------------------------------------
// Every tenor texture (seat colours, brass robots, costume sets) is one atlas of 4 x 4 cells. The body
// and the textured costume parts (scarf, pants, shoulder pads, football helmet) map into the cells, so
// a costume set changes the look by what it paints into each cell.
constexpr int kBodyTextureSize = 256;
constexpr int kBodyCellSize = 64;
constexpr int kBodyCellInset = 3;  // pixels kept clear of a cell's border, against bleeding

enum class BodyCell {
  Jacket,    // torso and arms: the seat colour on a human tenor
  Shirt,     // the shirt front and cuffs
  Skin,      // neck, ears, nose
  Face,      // the face, mapped flat onto the front of the head
  Hair,      // the hair cap
  Trousers,  // hips and legs
  Shoes,
  BowTie,
  Gloves,    // hands
  Helmet,    // the football helmet's shell
  Scarf,     // the penguin scarf
  Pants,     // the wrestler's belt
  Pads,      // the football shoulder pads
  Accent,    // small trim in the seat colour
  Metal,     // the football helmet's face guard
  Sole,
  Count
};

struct CellRect {
  int x, y, size;
};

constexpr CellRect cellRect(BodyCell c) {
  const int i = static_cast<int>(c);
  return CellRect{(i % 4) * kBodyCellSize, (i / 4) * kBodyCellSize, kBodyCellSize};
}

// --- Stage floor and spotlight ------------------------------------------------------------------
// The stage floor and the spotlight disc share one mapping, so the light shows the lit twin of the very
// floor under it: a point at (x, z) model units from the stage centre, at stage scale 1, sits at
// texture coordinate (0.5 - k x, 0.5 - k z), which is the picture point a fraction (0.5 - k x,
// 0.5 + k z) across and down. The game shifts the disc's texture by (-x, -z) x 0.07425 / scale of
// the light's position, which is this k at the stage's own scale.
constexpr float kStageUvPerUnit = 0.07425f;
// At scale 1.35 the playable floor has radius 5.5, so the floor is 5.5 / 1.35 model units wide.
constexpr float kStageFloorRadius = 5.5f / 1.35f;
// Radii in texture units (from the texture centre): the floor pattern, the gold rim around it, the
// apron that hangs down the stage's side.
constexpr float kStageFloorUv = kStageFloorRadius * kStageUvPerUnit;  // 0.3025
constexpr float kStageRimUv = 0.318f;
constexpr float kStageApronUv = 0.45f;
constexpr int kStageTextureSize = 512;
constexpr int kStageLowTextureSize = 256;

// --- Auditorium ---------------------------------------------------------------------------------
// The audience prop's texture: rows of seats across the whole width in the upper band (repeated round
// the ring, the first row nearest the stage), soft light rays in the lower band. Bands are given as
// fractions down the picture.
constexpr int kAuditoriumTextureSize = 512;
constexpr float kAuditoriumSeatsV0 = 0.0f;
constexpr float kAuditoriumSeatsV1 = 0.74f;
constexpr float kAuditoriumRaysV0 = 0.78f;
constexpr float kAuditoriumRaysV1 = 0.98f;
constexpr int kAuditoriumSeatRows = 6;
constexpr int kAuditoriumRepeats = 8;  // the seat band goes round the ring this many times

}  // namespace game_assets::layout
