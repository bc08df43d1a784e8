// How a printed text that is longer than its room goes on over further
// lines: one rule for the item column of the customer receipt and for every
// line wider than the paper.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace print {

// A piece of a text: the characters from `from` up to `to` (not included).
struct Span {
  int from = 0;
  int to = 0;
  bool operator==(const Span& o) const { return from == o.from && to == o.to; }
};

// The lines a text takes when a line may hold only what `fits(from, to)`
// allows. A line ends after the last whole word that fits; the blanks where
// it breaks belong to neither line, and the next line starts at the next
// word. A word too long for a line of its own is cut where the line is full.
// The first line keeps the text's leading blanks (a break never falls among
// them); a text that fits, an empty one included, is one line as it is. Each
// line holds at least one character, so a room too small for any still ends.
std::vector<Span> wrapSpans(const QString& text, const std::function<bool(int from, int to)>& fits);

// wrapSpans with room for `room` characters on each line.
QStringList wrapText(const QString& text, int room);

}  // namespace print
