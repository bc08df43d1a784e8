#include "platform/print/wrap.h"

#include <algorithm>

namespace print {

namespace {

bool isBlank(QChar c) {
  return c == QLatin1Char(' ');
}

}  // namespace

std::vector<Span> wrapSpans(const QString& text, const std::function<bool(int from, int to)>& fits) {
  const int n = int(text.size());
  std::vector<Span> lines;
  int start = 0;
  while (true) {
    int end = start;  // the line holds [start, end)
    while (end < n && fits(start, end + 1)) ++end;
    if (end == n) {
      lines.push_back({start, n});
      return lines;
    }
    // A break falls on a blank after the line's first word; text[end] is the
    // first character that does not fit, so a blank there ends a whole word.
    int firstWord = start;
    while (firstWord < n && isBlank(text[firstWord])) ++firstWord;
    int blank = end;
    while (blank > firstWord && !isBlank(text[blank])) --blank;
    if (blank > firstWord) {
      int last = blank;
      while (last > start && isBlank(text[last - 1])) --last;
      lines.push_back({start, last});
      start = blank;
    } else {
      // No blank to break at: the word is cut where the line is full.
      const int cut = std::max(end, start + 1);
      lines.push_back({start, cut});
      start = cut;
    }
    // The next line starts at the next word.
    while (start < n && isBlank(text[start])) ++start;
    if (start == n) return lines;
  }
}

QStringList wrapText(const QString& text, int room) {
  QStringList lines;
  for (const Span& s : wrapSpans(text, [room](int from, int to) { return to - from <= room; }))
    lines << text.mid(s.from, s.to - s.from);
  return lines;
}

}  // namespace print
