// The reading procedure shared by the three text data files ("bmp/hummy.elf",
// "bmp/garden.elf", "wav/racket.elf"): the whole file is read into memory and
// each record whose key letter is in the file's key set is handed on in order.
#pragma once

#include <cstdint>
#include <functional>

// Called once per record, in file order: key is the record's key letter and
// values the text after its colon (at most 253 characters, terminated).
using RecordHandler = std::function<void(char key, const char* values)>;

// Reads the text file at path and calls on_record for each record. Returns
// false only when the file cannot be opened or is not a regular file (errno,
// or EINVAL for the latter, is then stored into *open_errno when that is not
// null); the caller writes its own message and
// ends the process. A file that cannot be read whole, or memory that cannot
// be had for its text, is given up silently with nothing handed on (true).
// A record longer than the record buffer is cut short, with a line on stderr
// naming path.
bool read_data_file(const char* path, const char* keys, const RecordHandler& on_record, int* open_errno = nullptr);

// Reads up to max comma-separated values from text, atoi-style: an optional
// sign and digits, anything else reads as 0. Consecutive commas count as one
// separator. Slots beyond the values found are set to 0. Returns the number
// of values found (which may exceed max; the surplus is not stored).
int parse_values(const char* text, int32_t* out, int max);

// One line on stderr about a record that breaks its file's format, e.g.
// `bmp/garden.elf: g:3,0,2 ignored: flower before the # header`.
void warn_record(const char* path, char key, const char* values, const char* what);

// Writes message to stderr as it is and ends the process with status.
[[noreturn]] void fatal_content_error(const char* message, int status);
