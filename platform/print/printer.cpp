#include "platform/print/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/descriptor.h"
#include "platform/files/paths.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/print/wrap.h"

namespace print {

namespace {

std::optional<PrinterInfo> g_current;
bool g_decided = false;
Backend* g_backend = nullptr;

// The installed family the window runtime's font mapping gives a font.
QFont qtFont(const Font& f) {
  forms::FontInfo info;
  info.name = f.name;
  info.size = f.size;
  info.bold = f.bold;
  info.underline = f.underline;
  return forms::toQFont(info);
}

void mapFont(Font& f) {
  f.mappedFamily = QFontInfo(qtFont(f)).family();
}

// A printed line laid out on a page: its runs one after the other, measured
// in their fonts. A line wider than the page goes on over further lines at
// the indent of its first word, by the one wrapping rule, so that nothing is
// cut at the paper's edge. An indent of half the page or more is not kept on
// the lines that follow.
class RunLayout {
 public:
  RunLayout(const Line& line, QPaintDevice& device, double pageWidth) : device_(&device), width_(pageWidth) {
    for (const Run& run : line.runs) {
      pieces_.push_back(Piece{&run, QFont(qtFont(run.font), &device), int(text_.size())});
      text_ += run.text;
    }
    int lead = 0;
    while (lead < text_.size() && text_[lead] == QLatin1Char(' ')) ++lead;
    indent_ = width(0, lead);
    if (indent_ >= width_ / 2) indent_ = 0;
  }

  // The pieces the line takes, each as wide as the page at most (a word
  // wider than the page alone is cut). A rule (one mark repeated, blanks
  // before it) ends at the paper's edge: what is left of it on a line of its
  // own would read as a stray mark.
  std::vector<Span> wrap() const {
    std::vector<Span> pieces =
        wrapSpans(text_, [this](int from, int to) { return left(from) + width(from, to) <= width_; });
    if (isRule()) pieces.resize(1);
    return pieces;
  }

  // Draws one piece with its baseline at `baseline`.
  void draw(QPainter& painter, const Span& piece, double baseline) const {
    double x = left(piece.from);
    for (const Piece& p : pieces_) {
      const QString part = slice(p, piece.from, piece.to);
      if (part.isEmpty()) continue;
      painter.setFont(p.font);
      painter.setPen(forms::toQColor(p.run->color));
      painter.drawText(QPointF(x, baseline), part);
      x += QFontMetricsF(p.font, device_).horizontalAdvance(part);
    }
  }

 private:
  struct Piece {
    const Run* run;
    QFont font;
    int start;  // where the run's text starts in the line's text
  };

  bool isRule() const {
    const QString mark = text_.trimmed();
    return !mark.isEmpty() && !mark[0].isLetterOrNumber() && mark.count(mark[0]) == mark.size();
  }

  // A piece after the first starts at the indent.
  double left(int from) const { return from > 0 ? indent_ : 0; }

  // The part of a run's text that lies in [from, to) of the line's text.
  static QString slice(const Piece& p, int from, int to) {
    const int begin = std::max(from, p.start);
    const int end = std::min(to, p.start + int(p.run->text.size()));
    return end > begin ? p.run->text.mid(begin - p.start, end - begin) : QString();
  }

  double width(int from, int to) const {
    double w = 0;
    for (const Piece& p : pieces_) w += QFontMetricsF(p.font, device_).horizontalAdvance(slice(p, from, to));
    return w;
  }

  QPaintDevice* device_;
  double width_;
  std::vector<Piece> pieces_;
  QString text_;
  double indent_ = 0;
};

}  // namespace

// ---- the current printer

std::optional<PrinterInfo> startPrinter(const std::vector<PrinterInfo>& catalogue) {
  for (const PrinterInfo& p : catalogue)
    if (p.isDefault) return p;
  if (!catalogue.empty()) return catalogue.front();
  return std::nullopt;
}

std::optional<PrinterInfo> CurrentPrinter() {
  if (!g_decided) {
    g_current = startPrinter(Printers());
    g_decided = true;
  }
  return g_current;
}

void SetCurrentPrinter(const PrinterInfo& printer) {
  g_current = printer;
  g_decided = true;
}

void ResetCurrentPrinter() {
  g_current.reset();
  g_decided = false;
}

// ---- the printer object

PrinterObject::PrinterObject() {
  font_.name = QStringLiteral("Arial");
  font_.size = 10;
}

void PrinterObject::setFontName(const QString& name) {
  font_.name = name;
}

void PrinterObject::setFontSize(double points) {
  if (points > 0) font_.size = points;
}

void PrinterObject::Print(const QString& text, bool endLine) {
  if (!lineOpen_ && (!text.isEmpty() || endLine)) {
    doc_.lines.emplace_back();
    lineOpen_ = true;
  }
  if (!text.isEmpty()) {
    Run run{text, font_, color_};
    mapFont(run.font);
    doc_.lines.back().runs.push_back(std::move(run));
  }
  if (endLine && lineOpen_) {
    Font f = font_;
    mapFont(f);
    doc_.lines.back().font = f;
    lineOpen_ = false;
  }
}

Handover PrinterObject::EndDoc() {
  if (lineOpen_) {
    Font f = font_;
    mapFont(f);
    doc_.lines.back().font = f;
    lineOpen_ = false;
  }
  Document done = std::exchange(doc_, Document{});
  if (done.lines.empty()) return {};
  if (done.title.isEmpty()) done.title = forms::AppTitle();
  Handover handover;
  try {
    const std::optional<PrinterInfo> printer = CurrentPrinter();
    handover = g_backend != nullptr ? g_backend->deliver(done, printer) : deliverOnStation(done, printer);
  } catch (const std::exception& e) {
    handover.failure = QString::fromUtf8(e.what());
  }
  handover.title = done.title;
  return handover;
}

PrinterObject& Printer() {
  static PrinterObject printer;
  return printer;
}

// ---- back-ends

Backend* setBackend(Backend* backend) {
  return std::exchange(g_backend, backend);
}

Recorder::Recorder() : previous_(setBackend(this)) {}

Recorder::~Recorder() {
  setBackend(previous_);
}

Handover Recorder::deliver(const Document& document, const std::optional<PrinterInfo>& printer) {
  documents_.push_back(Record{document, printer});
  Handover h;
  h.queue = printer ? printer->deviceName : QString();
  return h;
}

std::vector<QString> Recorder::texts(const Document& document) {
  std::vector<QString> out;
  for (const Line& line : document.lines) {
    QString text;
    for (const Run& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

QPageLayout localePage() {
  const QPageSize paper(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ||
                                QLocale::system().measurementSystem() == QLocale::ImperialSystem
                            ? QPageSize::Letter
                            : QPageSize::A4);
  return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QByteArray renderPdf(const Document& document, const QPageLayout& page) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(page);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Trivela"));
    QPainter painter(&writer);
    const QRectF area(0, 0, writer.width(), writer.height());
    painter.setClipRect(area);
    double y = 0;
    for (const Line& line : document.lines) {
      // The line is as high as its tallest run; an empty line takes the
      // height of the font it ended in.
      double height = 0, ascent = 0;
      auto measure = [&](const Font& f) {
        const QFontMetricsF m(qtFont(f), &writer);
        height = std::max(height, m.lineSpacing());
        ascent = std::max(ascent, m.ascent());
      };
      if (line.runs.empty()) measure(line.font);
      for (const Run& run : line.runs) measure(run.font);
      const RunLayout runs(line, writer, area.width());
      for (const Span& piece : runs.wrap()) {
        if (y > 0 && y + height > area.height()) {
          writer.newPage();
          y = 0;
        }
        runs.draw(painter, piece, y + ascent);
        y += height;
      }
    }
  }
  return buffer.data();
}

std::optional<std::string> writePrintout(const QByteArray& pdf, QString* failure) {
  const std::string folder = files::localPath(std::string(files::kInstallFolder) + "Printouts\\");
  const auto failWith = [&](const std::string& why) -> std::optional<std::string> {
    if (failure)
      *failure = QStringLiteral("no PDF file could be written in %1 (%2)")
                     .arg(QString::fromStdString(folder), QString::fromLocal8Bit(why.c_str()));
    return std::nullopt;
  };
  const auto fail = [&](int error) { return failWith(std::strerror(error)); };
  std::string why;
  if (!files::makeDirs(folder, &why)) return failWith(why);
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
  for (int n = 1; n < 10000; ++n) {
    const std::string path = folder + stamp + "-" + std::to_string(n) + ".pdf";
    files::Descriptor fd(files::createExclusive(path, 0644));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;  // another document of this second has it
      return fail(errno);
    }
    const bool ok = files::writeAll(fd.get(), pdf.constData(), static_cast<size_t>(pdf.size()));
    const int writeError = errno;
    if (fd.close() != 0 || !ok) {
      const int error = ok ? errno : writeError;
      ::unlink(path.c_str());
      return fail(error);
    }
    return path;
  }
  return fail(EEXIST);
}

Handover deliverOnStation(const Document& document, const std::optional<PrinterInfo>& printer) {
  Handover done;
  std::optional<QString> queue;
  if (printer) {
    const std::vector<PrinterInfo> catalogue = Printers();
    const bool listed = std::any_of(catalogue.begin(), catalogue.end(), [&](const PrinterInfo& p) {
      return p.deviceName == printer->deviceName;
    });
    if (listed) {
      queue = printer->deviceName;
    } else {
      for (const PrinterInfo& p : catalogue)
        if (p.isDefault) queue = p.deviceName;
      if (!queue)
        done.missed = QStringLiteral("the printer \"%1\" is not available").arg(printer->deviceName);
    }
  }
  // A document no printer took becomes a PDF file; one meant for a printer
  // keeps why it did not go there, in a failure as well.
  const auto toFile = [&done](const QByteArray& pdf) {
    if (const std::optional<std::string> file = writePrintout(pdf, &done.failure))
      done.file = QString::fromStdString(*file);
    else if (!done.missed.isEmpty())
      done.failure = done.missed + QStringLiteral(", and ") + done.failure;
  };
  if (queue) {
    const QByteArray pdf = renderPdf(document, spooler().defaultPage(*queue).value_or(localePage()));
    if (spooler().submit(*queue, document.title, pdf)) {
      done.queue = *queue;
      return done;
    }
    done.missed = QStringLiteral("the printer \"%1\" refused it").arg(*queue);
    toFile(pdf);
    return done;
  }
  toFile(renderPdf(document, localePage()));
  return done;
}

}  // namespace print
