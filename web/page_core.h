#pragma once
// The C functions that the page's worker calls in the WebAssembly module (and the benchmark
// natively): the page's glue over the app layer, which holds the rules of a run.
//
// The worker writes a text into the room that zerft_input gives, then either converts it
// (zerft_convert) or, for a text typed into the input box, makes it the bytes that a run takes
// (zerft_edited_bytes); it reads the result by zerft_text and the other getters until the next
// call of zerft_input or zerft_release.

#include <cstddef>

extern "C" {

// How a call ended: a run's status as zerft-convert's exit status tells it, and what stops a run
// before it starts.
enum ZerftStatus {
  kZerftDone = 0,      // converted, without problems
  kZerftFailed = 1,    // the run stopped with an error, or met problems
  kZerftRefused = 2,   // the request was refused before the run (zerft_refusal tells why)
  kZerftNoMemory = 3,  // the memory ran out; nothing is kept
  kZerftUnmapped = 4,  // a typed character has no byte in code page 1251 (zerft_edited_bytes)
};

// The texts of a result, by the number that zerft_text takes.
enum ZerftText {
  kZerftOutput = 0,         // the output's bytes, each line ended by CR LF
  kZerftMessage = 1,        // the error, the refusal or the unmapped character, as bytes
  kZerftProblems = 2,       // the problems as zerft-convert prints them, each line ended by LF
  kZerftCaption = 3,        // the run's time, such as "15 ms"
  kZerftMessageShown = 4,   // kZerftMessage as the page shows it, in UTF-8
  kZerftProblemsShown = 5,  // kZerftProblems as the page shows them, each line in UTF-8
  kZerftInput = 6,          // the bytes that zerft_edited_bytes made of the input
};

// Why a request was refused: 1 + the app layer's RefusalKind, or the page's own refusal of a
// world or an interior that is not a whole number of -1 or more.
enum { kZerftNotAWholeNumber = 7 };

// Room for an input of `size` bytes; null when the memory ran out. The last result is let go
// first.
char* zerft_input(std::size_t size);

// Runs the conversion of the input as a loaded file's bytes: `toSamp` MTAtoSAMP (1) or
// SAMPtoMTA (0), `editorMap` the map form SAMPtoMTA writes (1 MTA:SA, 0 race 1.0), `format`
// 0 CreateObject, 1 xObjects, 2 CreateDynamicObject, `comments` 1 or 0, then the texts of the
// world, the interior and the two distances (UTF-8; empty: not given), which MTAtoSAMP alone
// takes. Returns a ZerftStatus; the input is let go.
int zerft_convert(int toSamp, int editorMap, int format, int comments, const char* world,
                  const char* interior, const char* streamDistance, const char* drawDistance);

// Makes the input, the UTF-8 text of an edited input box that shows its text as UTF-8
// (`shownUtf8` 1) or as code page 1251 (0), the bytes that a run takes (kZerftInput), by the app
// layer's rule of edited text. Returns kZerftDone, kZerftUnmapped (the character and its line
// in the message) or kZerftNoMemory.
int zerft_edited_bytes(int shownUtf8);

// The language of the messages of the calls that follow: 0 English (the default, the words of
// zerft-convert in a window's terms), 1 Russian (the app layer's Russian catalogue).
void zerft_set_language(int language);

// The refusal of the last run (0: none) and the editor option that it names (the app layer's
// EditorOption).
int zerft_refusal();
int zerft_refusal_option();

// The character without a byte that zerft_edited_bytes met (0: none), and its 1-based line.
int zerft_unmapped_code();
int zerft_unmapped_line();

// The map form of the last run: 1 MTA:SA, 0 race 1.0.
int zerft_map_form();

// How many problems the last run met, those past the ones listed too.
double zerft_problem_count();

// A text of the last result (a ZerftText), and its size.
const char* zerft_text(int which);
std::size_t zerft_text_size(int which);

// Whether a box shows the input (before a run) as UTF-8 (1) or as code page 1251 (0).
int zerft_input_shown_as_utf8();

// The same for a text of the last result.
int zerft_text_shown_as_utf8(int which);

// The character that shows a code page 1251 byte, for the page's check of its own table.
int zerft_cp1251_character(int byte);

// Lets the input and the last result go.
void zerft_release();
}
