#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "platform/forms/tapguard.h"

namespace forms {

namespace {

MessageResponder* g_responder = nullptr;

constexpr QChar kWordJoiner(0x2060);
constexpr QChar kNoBreakSpace(0x00A0);

bool isSeparator(QChar c) {
  return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool holdsSeparator(QStringView text) {
  return std::any_of(text.begin(), text.end(), isSeparator);
}

bool endsSentence(QStringView word) {
  return !word.isEmpty() && QStringLiteral(".,;:!?").contains(word.back());
}

// A word of the text: where it starts and how long it is.
struct Word {
  int start, length;
};

// The words of one line of the text (a run between line ends), split at
// blanks.
std::vector<Word> wordsOf(const QString& text, int from, int to) {
  std::vector<Word> words;
  int i = from;
  while (i < to) {
    while (i < to && text.at(i).isSpace()) ++i;
    const int start = i;
    while (i < to && !text.at(i).isSpace()) ++i;
    if (i > start) words.push_back({start, i - start});
  }
  return words;
}

// The paths among the words of a line from `from` to `to` (see pathsIn): a
// word holding a separator, run on over up to two words to the last word
// holding one, never past a word that ends a sentence.
void pathsAmongWords(const QString& text, int from, int to, std::vector<std::pair<int, int>>& paths) {
  const std::vector<Word> words = wordsOf(text, from, to);
  const auto word = [&](std::size_t w) { return QStringView(text).mid(words[w].start, words[w].length); };
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (!holdsSeparator(word(w))) continue;
    std::size_t last = w;
    for (std::size_t n = w + 1; n < words.size() && n <= last + 3 && !endsSentence(word(last)); ++n) {
      if (holdsSeparator(word(n)))
        last = n;
      else if (endsSentence(word(n)))
        break;
    }
    paths.emplace_back(words[w].start, words[last].start + words[last].length);
    w = last;
  }
}

// The paths of one line of the text (see pathsIn).
void pathsOfLine(const QString& text, int from, int to, std::vector<std::pair<int, int>>& paths) {
  // Quoted paths first; what lies between them is searched word by word.
  int searched = from;
  int open = int(text.indexOf(QLatin1Char('"'), from));
  while (open >= 0 && open < to) {
    const int close = int(text.indexOf(QLatin1Char('"'), open + 1));
    if (close < 0 || close >= to) break;
    if (holdsSeparator(QStringView(text).mid(open + 1, close - open - 1))) {
      pathsAmongWords(text, searched, open, paths);
      paths.emplace_back(open, close + 1);
      searched = close + 1;
    }
    open = int(text.indexOf(QLatin1Char('"'), close + 1));
  }
  pathsAmongWords(text, searched, to, paths);
}

// The modal message box of a station with a clerk in front of it: the icon,
// the text and the buttons in the order of the style. The text keeps its
// paths whole; one taller than half the screen scrolls.
int askWithQt(const Message& m) {
  detail::guardTapsAfterModals();
  QDialog box;
  box.setWindowTitle(m.title);
  box.setWindowFlags(box.windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout(&box);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
  switch (m.buttons & 0x70) {
    case vbCritical:
      icon = QStyle::SP_MessageBoxCritical;
      break;
    case vbQuestion:
      icon = QStyle::SP_MessageBoxQuestion;
      break;
    case vbExclamation:
      icon = QStyle::SP_MessageBoxWarning;
      break;
    case vbInformation:
      icon = QStyle::SP_MessageBoxInformation;
      break;
  }
  if (icon != QStyle::SP_CustomBase) {
    auto* picture = new QLabel(&box);
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(icon, nullptr, &box).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
  }

  auto* text = new QLabel(unbreakablePaths(m.prompt));
  text->setObjectName(QStringLiteral("messageText"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QRect screen = (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                      : QRect(0, 0, 800, 600));
  const MessageTextSize size = messageTextSize(text->text(), text->font(), screen.size());
  text->setFixedWidth(size.width);
  if (size.scrolls) {
    auto* scroller = new QScrollArea(&box);
    scroller->setObjectName(QStringLiteral("messageScroller"));
    scroller->setWidget(text);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller->setFixedSize(size.width + scroller->verticalScrollBar()->sizeHint().width(), size.height);
    grid->addWidget(scroller, 0, 1);
  } else {
    text->setParent(&box);
    grid->addWidget(text, 0, 1);
  }

  auto* row = new QHBoxLayout;
  row->addStretch();
  std::vector<std::pair<QPushButton*, int>> buttons;
  const int def = defaultAnswer(m.buttons);
  for (int answer : buttonsOf(m.buttons)) {
    QString caption;
    switch (answer) {
      case vbOK:
        caption = QStringLiteral("OK");
        break;
      case vbCancel:
        caption = QStringLiteral("Cancel");
        break;
      case vbAbort:
        caption = QStringLiteral("Abort");
        break;
      case vbRetry:
        caption = QStringLiteral("Retry");
        break;
      case vbIgnore:
        caption = QStringLiteral("Ignore");
        break;
      case vbYes:
        caption = QStringLiteral("Yes");
        break;
      case vbNo:
        caption = QStringLiteral("No");
        break;
    }
    auto* button = new QPushButton(caption, &box);
    QObject::connect(button, &QPushButton::clicked, &box, [&box, answer] { box.done(answer); });
    row->addWidget(button);
    buttons.emplace_back(button, answer);
    if (answer == def) {
      button->setDefault(true);
      button->setFocus();
    }
  }
  grid->addLayout(row, 1, 0, 1, 2);

  const int pressed = box.exec();
  for (const auto& [button, answer] : buttons)
    if (answer == pressed) return answer;
  // Closed without a button (Escape, the window's close): the answer that
  // goes ahead with nothing, Cancel where there is one, else No (Abort of
  // Abort, Retry, Ignore); a box of one button counts it as pressed. Never
  // the default, which for a question is often Yes ("Changes will not be
  // save on this table ?").
  for (int declined : {vbCancel, vbNo, vbAbort})
    for (const auto& [button, answer] : buttons)
      if (answer == declined) return answer;
  return def;
}

}  // namespace

QString AppTitle() {
  return QStringLiteral("Dovrel POS 4");
}

std::vector<std::pair<int, int>> pathsIn(const QString& text) {
  std::vector<std::pair<int, int>> paths;
  int from = 0;
  while (from <= text.size()) {
    int to = int(text.indexOf(QLatin1Char('\n'), from));
    if (to < 0) to = int(text.size());
    pathsOfLine(text, from, to, paths);
    from = to + 1;
  }
  return paths;
}

QString unbreakablePaths(const QString& text) {
  QString shown;
  int done = 0;
  for (const auto& [start, end] : pathsIn(text)) {
    shown += text.mid(done, start - done);
    for (int i = start; i < end; ++i) {
      if (i > start) shown += kWordJoiner;
      shown += text.at(i) == QLatin1Char(' ') ? kNoBreakSpace : text.at(i);
    }
    done = end;
  }
  return shown + text.mid(done);
}

MessageTextSize messageTextSize(const QString& text, const QFont& font, const QSize& screen) {
  const QFontMetrics metrics(font);
  // As wide as its longest line, within half the screen (500 pixels at
  // most), and never narrower than its widest word or path, which cannot be
  // broken (within the screen, less room for the icon and the frame).
  int longest = 0, widestWord = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    longest = std::max(longest, metrics.horizontalAdvance(line));
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
  }
  MessageTextSize size;
  const int soft = std::min(screen.width() / 2, 500);
  size.width =
      std::min(std::max(std::min(longest, soft), widestWord), std::max(soft, screen.width() - 120)) + 2;
  size.height = metrics.boundingRect(QRect(0, 0, size.width, 1 << 20), Qt::TextWordWrap, text).height();
  const int highest = screen.height() / 2;
  size.scrolls = size.height > highest;
  if (size.scrolls) size.height = highest;
  return size;
}

std::vector<int> buttonsOf(int style) {
  switch (style & 0x0F) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int defaultAnswer(int style) {
  const std::vector<int> buttons = buttonsOf(style);
  std::size_t index = 0;
  if (style & vbDefaultButton3)
    index = 2;
  else if (style & vbDefaultButton2)
    index = 1;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageResponder* setMessageResponder(MessageResponder* responder) {
  return std::exchange(g_responder, responder);
}

MessageResponder* messageResponder() {
  return g_responder;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  Message m{prompt, title.isEmpty() ? AppTitle() : title, buttons};
  if (g_responder != nullptr) return g_responder->respond(m);
  return askWithQt(m);
}

ScriptedMessages::ScriptedMessages(std::function<void(const Message&)> onUnscripted)
    : onUnscripted_(std::move(onUnscripted)), previous_(setMessageResponder(this)) {}

ScriptedMessages::~ScriptedMessages() {
  setMessageResponder(previous_);
}

void ScriptedMessages::answer(int result) {
  answers_.push_back(result);
}

void ScriptedMessages::answerInput(std::optional<QString> text) {
  inputs_.push_back(Input{text.has_value(), text.value_or(QString())});
}

void ScriptedMessages::clear() {
  answers_.clear();
  inputs_.clear();
  shown_.clear();
  unscripted_.clear();
}

int ScriptedMessages::respond(const Message& message) {
  shown_.push_back(message);
  if (answers_.empty()) {
    unscripted_.push_back(message);
    if (onUnscripted_) onUnscripted_(message);
    return defaultAnswer(message.buttons);
  }
  const int result = answers_.front();
  answers_.pop_front();
  return result;
}

std::optional<QString> ScriptedMessages::respondInput(const Message& message) {
  shown_.push_back(message);
  if (inputs_.empty()) {
    unscripted_.push_back(message);
    if (onUnscripted_) onUnscripted_(message);
    return std::nullopt;
  }
  const Input input = inputs_.front();
  inputs_.pop_front();
  if (!input.ok) return std::nullopt;
  return input.text;
}

}  // namespace forms
