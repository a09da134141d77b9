#pragma once
// String routines over mini-HTML text that do not draw it: removing the markup (exports, hints,
// searches), inserting and removing highlight and mark tags around the matches of a search text,
// the renderer's pre-processing steps and the small search, replace and number routines the
// renderer shares.
//
// Texts are UTF-8; positions count code points from 1 (an invalid byte counts as one). Letter
// case is folded for ASCII letters only, in tags and in search texts alike. Every routine is a
// pure function of its arguments, safe on any input: an unclosed tag, a tag at the very end or an
// empty search text never reads past the text or loops.

#include "platform/core/String.h"

namespace pl::listview {

// The text without markup: "<BR>" and "<HR>" (any case) become CR LF, hidden parts from "<z>" to
// "</z>" (or "<Z>" to "</Z>") go with their text, tags go; a "<" without a ">" after it is kept
// with the rest. Character references stay as written.
String StripMarkup(const String& S);
// Everything outside "<" … ">" pairs; a last "<" without ">" is kept with what follows it.
String StripTagsSimple(const String& S);
// Position in S of the N-th character of S's plain text; a character directly after a tag maps
// to that tag's "<". N one beyond the plain length gives Length(S) + 1; larger N, 0.
int PlainToMarkupPos(const String& S, int N);
// Searches SubStr in S after skipping From characters; FoundPos and the result are the position
// in S (0 when absent, or when SubStr is empty).
int FindTextFrom(const String& SubStr, const String& S, int From, int& FoundPos, bool MatchCase);
// Wraps every match of SubStr in S's plain text with "<Tag>" … "</Tag>": the opening tag goes
// right before the match's first character and the closing tag right after its last, so matches
// inside other tags and adjacent matches each get their own pair. An empty SubStr marks nothing.
void InsertMarkTags(const String& S, const String& SubStr, const String& Tag, String& Result,
                    bool MatchCase);
// Removes every "<Tag>" and "</Tag>" in any letter case.
void RemoveMarkTags(const String& S, const String& Tag, String& Result);
// Every "<#" loses its "<" and the first ">" after it ("<#x>y" gives "#xy").
void UnwrapHashTags(const String& S, String& Result);
// CR becomes "<BR>" with ConvertCR, else it is dropped; LF is always dropped.
void LineBreaksToBR(const String& S, bool ConvertCR, String& Result);
// P := the position of the first SubStr in S, 0 when absent.
int FindPos(const String& SubStr, const String& S, int& P);
// Position of SubStr in S ignoring ASCII letter case; 0 when absent or empty.
int PosNoCase(const String& SubStr, const String& S);
// Replaces the first Find in S ignoring ASCII letter case; false when there is none.
bool ReplaceNoCase(const String& Find, const String& Replacement, String& S);
// The integer in S as the runtime's parser reads it: leading blanks, a sign, decimal digits or
// hex after "$", "x" or "0x". Parsing stops at the first other character and then gives the value
// read so far without its sign; the whole text parsed keeps the sign. Saturates at the 32-bit
// limits; "" gives 0.
int ValToInt(const String& S);
// True when Path names an existing folder.
bool IsDirectory(const String& Path);

}  // namespace pl::listview
