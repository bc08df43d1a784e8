// The words of a PDF with the boxes they are drawn in, as poppler's
// pdftotext -bbox finds them (poppler-utils, scripts/setup): where a printed
// text landed on its page, in points from the page's top left corner.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <vector>

struct PdfWord {
  int page = 0;  // from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  QString text;
};

// Every word of every page in reading order; nothing when pdftotext is
// missing or the PDF does not read.
inline std::vector<PdfWord> pdfWords(const QByteArray& pdf) {
  std::vector<PdfWord> words;
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  QTemporaryFile file;
  if (pdftotext.isEmpty() || !file.open() || file.write(pdf) != pdf.size() || !file.flush()) return words;
  QProcess run;
  run.start(pdftotext, {QStringLiteral("-bbox"), file.fileName(), QStringLiteral("-")});
  if (!run.waitForFinished(30000)) return words;
  const QString html = QString::fromUtf8(run.readAllStandardOutput());
  static const QRegularExpression item(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  int page = -1;
  for (auto it = item.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == QLatin1String("<page ")) {
      ++page;
      continue;
    }
    QString text = m.captured(5);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    words.push_back(PdfWord{page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                            m.captured(3).toDouble(), m.captured(4).toDouble(), text});
  }
  return words;
}

// The words' texts in reading order, joined by blanks.
inline QString pdfText(const std::vector<PdfWord>& words) {
  QStringList texts;
  for (const PdfWord& w : words) texts << w.text;
  return texts.join(QLatin1Char(' '));
}
