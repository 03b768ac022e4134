// The files are little-endian by definition, whatever the machine. A record
// that lies in a file is described once, as the widths of its fields in
// order (1: a byte kept as it is; 2 and 4: little-endian integers), and that
// one list serves both directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using FieldWidths = std::span<const uint8_t>;

// Bytes taken by a record of these fields.
size_t layout_size(FieldWidths widths);
// The record's bytes as they go into the file.
void record_to_file(const void* record, FieldWidths widths, uint8_t* out);
// Fills the record from the first `count` bytes of its file form. Bytes that
// did not arrive leave the record's own bytes as they were, as a short read
// straight into the record would on a little-endian machine.
void record_from_file(void* record, FieldWidths widths, const uint8_t* in, size_t count);

// The same two with the machine's byte order given, so both orders can be tested.
void record_to_file(const void* record, FieldWidths widths, uint8_t* out, bool big_endian_host);
void record_from_file(void* record, FieldWidths widths, const uint8_t* in, size_t count, bool big_endian_host);

// Layouts of the records kept in "savegame" and "topten".
extern const FieldWidths CLOCK_LAYOUT;
extern const FieldWidths BUG_LAYOUT;
extern const FieldWidths SPIDER_LAYOUT;
extern const FieldWidths WEB_LAYOUT;       // all six strands
extern const FieldWidths OPTIONS_LAYOUT;
extern const FieldWidths VPORT_LAYOUT;
extern const FieldWidths GARDEN_LAYOUT;
extern const FieldWidths BUD_LAYOUT;
extern const FieldWidths TOP_TEN_LAYOUT;    // all ten entries
extern const FieldWidths SHORT_LAYOUT;     // one 16-bit value (garden_done)
