#pragma once
// Text helpers of the list's own file formats: the one-line encoding of multi-line cells, the
// search for a character that is not doubled (the quote rule of CSV fields) and TFileStringList,
// a string list read and written line by line like a text file.
//
// Texts are UTF-8; positions count code points from 1. The routines are pure; a TFileStringList
// belongs to the thread that uses it.

#include "platform/core/Lists.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"

namespace pl::listview {

// CR becomes TAB and LF becomes backspace (#8). TAB and backspace already in the text are kept as
// they are, so they decode as line breaks: the file format has no escape for them.
String EncodeLineBreaks(const String& S);
// TAB becomes CR and backspace LF; without MultiLine only the first line of the result.
String DecodeLineBreaks(const String& S, bool MultiLine);
// Line := the text before the first CR; S loses it, the CR and one LF right after it (the whole
// rest unless KeepRest). Without a CR, Line := S and S := "".
void ExtractFirstLine(String& S, bool KeepRest, String& Line);
// Position of the first Ch that is not doubled: an occurrence directly followed by another Ch is
// skipped together with it; the last character always counts. 0 when none.
int PosSingleChar(char32_t Ch, const String& S);
// How many single occurrences PosSingleChar finds, cutting the text after each one in turn.
int CountSingleChars(char32_t Ch, const String& S);

// A string list used as a text file: ReadLn walks the lines from fp, Write collects the pieces of
// one line in cache and WriteLn adds it.
class TFileStringList : public TStringList {
 public:
  PL_CLASS(TFileStringList, TStringList)

  int fp = 0;    // index of the next line to read
  String cache;  // the current output line so far

  bool Eof() const { return fp >= Count(); }
  void Reset();
  // s := line fp, then fp moves on; at Eof raises EStringListError "List index out of bounds (%d)".
  void ReadLn(String& s);
  void Write(const String& s);
  void WriteLn(const String& s);
};

// Draws a progress bar in R on Canvas: R shrunk by 2 is split at L + Round((Rt − L) × Value / 100)
// (ties to even; the split is kept inside the bar, the value text is not limited) into a part
// in ColorFrom and a rest in ColorTo; the value text (ValueFormat with one integer, when ShowValue)
// is centred across both, in FontColorFrom over the first part and FontColorTo over the rest;
// a grey 1-pixel frame lies 1 pixel inside R. A ValueFormat that does not take one integer shows
// the value as "%d%%". Only the canvas's colours change; the caller restores them.
void DrawProgressCell(TCanvas* Canvas, TRect R, TColor ColorFrom, TColor FontColorFrom, TColor ColorTo,
                      TColor FontColorTo, int Value, const String& ValueFormat, bool ShowValue);

}  // namespace pl::listview
