// The message box as a clerk sees it: a path in a message is never broken
// over two lines, and a text too long for the screen scrolls in a box that
// fits on it.
#include "platform/forms/msgbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <string>

namespace {

// The message box of a station, not the tests' scripted answers.
class RealMessageBox : public ::testing::Test {
 protected:
  RealMessageBox() : previous_(forms::setMessageResponder(nullptr)) {}
  ~RealMessageBox() override { forms::setMessageResponder(previous_); }

  // Shows the message; `look` sees the box and its text while it is up, then
  // its first button is pressed.
  static void show(const QString& prompt, int style, const std::function<void(QDialog&, QLabel&)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      QLabel* text = nullptr;
      for (QLabel* label : box->findChildren<QLabel*>())
        if (!text || label->text().size() > text->text().size()) text = label;
      if (text) {
        look(*box, *text);
        looked = true;
      }
      const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
      if (!buttons.isEmpty()) buttons.front()->click();
    });
    forms::MsgBox(prompt, style);
    EXPECT_TRUE(looked) << "no message box showed";
  }

  // The line (block and line in it) on which each character of the label's
  // text lies, as the label lays its text out at its width; the characters
  // that only join others (word joiners) are left out, so that position i
  // is character i of the message.
  static std::vector<std::pair<int, int>> linesOf(const QLabel& label) {
    QTextDocument doc;
    doc.setDefaultFont(label.font());
    doc.setDocumentMargin(0);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(wrap);
    doc.setPlainText(label.text());
    doc.setTextWidth(label.contentsRect().width());
    doc.size();  // lays the text out
    std::vector<std::pair<int, int>> lines;
    const QString shown = label.text();
    for (int i = 0; i < shown.size(); ++i) {
      if (shown.at(i) == QChar(0x2060)) continue;
      const QTextBlock block = doc.findBlock(i);
      const QTextLine line = block.layout()->lineForTextPosition(i - block.position());
      EXPECT_TRUE(line.isValid()) << "character " << i << " is laid out";
      lines.emplace_back(block.blockNumber(), line.lineNumber());
    }
    return lines;
  }

 private:
  forms::MessageResponder* previous_;
};

TEST(MessagePaths, APathIsAWordWithASeparatorRunOnToItsLastOne) {
  const struct {
    const char* text;
    std::vector<const char*> paths;
  } cases[] = {
      {"Files or Server not found. Please check your Network in Control Planel. \\\\Server\\ Error !!! ",
       {"\\\\Server\\"}},
      {"Server \\\\Salon\\Dovrel POS 4\\ found. Now your datas will be save into this Server.",
       {"\\\\Salon\\Dovrel POS 4\\"}},
      {"The database file \"C:\\Program Files\\Dovrel POS 4\\BakHS.mdb\" is damaged.",
       {"\"C:\\Program Files\\Dovrel POS 4\\BakHS.mdb\""}},
      {"Saved as C:\\Program Files\\Dovrel POS 4\\Printouts\\1.pdf on this station.",
       {"C:\\Program Files\\Dovrel POS 4\\Printouts\\1.pdf"}},
      {"Copy C:\\a. Then D:\\b", {"C:\\a.", "D:\\b"}},
      // run on over two words without a separator, not over three
      {"C:\\Program Files\\Dovrel POS 4 Pro\\BakHS.mdb is damaged.",
       {"C:\\Program Files\\Dovrel POS 4 Pro\\BakHS.mdb"}},
      {"From C:\\a to the next D:\\b", {"C:\\a", "D:\\b"}},
      {"manually at http://update.dovrel-pos.invalid/.", {"http://update.dovrel-pos.invalid/."}},
      {"\"Ordr.mdb\" holds no ticket 12 of 3.", {}},
      {"Line one \\\\A\\\nB \\\\C\\ end", {"\\\\A\\", "\\\\C\\"}},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    QStringList found;
    for (const auto& [start, end] : forms::pathsIn(text)) found << text.mid(start, end - start);
    QStringList expected;
    for (const char* p : c.paths) expected << QString::fromLatin1(p);
    EXPECT_EQ(found, expected) << c.text;
  }
}

// However the text falls on the lines of the box, no line ends inside a
// path: the server path of "Files or Server not found" stays whole, and so
// does a quoted file with blanks in it.
TEST_F(RealMessageBox, APathIsNeverBrokenOverTwoLines) {
  const QString prefix = "Files or Server not found. Please check your Network in Control Planel. ";
  const char* const paths[] = {"\\\\Server\\", "\\\\SalonServer\\DovrelPOS4\\SharedData\\",
                               "\"C:\\Program Files\\Dovrel POS 4\\BakHS.mdb\""};
  // Padded a letter at a time, the path comes to each place on its line,
  // the end of the line among them.
  for (const char* path : paths) {
    for (int pad = 0; pad < 60; ++pad) {
      const QString prompt = prefix + QString(pad, 'x') + " " + QString::fromLatin1(path) + " Error !!! ";
      SCOPED_TRACE(prompt.toStdString());
      show(prompt, forms::vbOKOnly, [&](QDialog&, QLabel& text) {
        const std::vector<std::pair<int, int>> lines = linesOf(text);
        ASSERT_EQ(int(lines.size()), prompt.size()) << "the text shows as written";
        const int first = int(prompt.indexOf(QString::fromLatin1(path)));
        const int last = first + int(strlen(path)) - 1;
        EXPECT_EQ(lines[first], lines[last]) << "the path starts and ends on one line";
      });
    }
  }
}

// A text longer than the screen (a long "what is new") scrolls in a box that
// fits on the screen; every line of it is there to scroll to.
TEST_F(RealMessageBox, ALongTextScrollsInABoxThatFitsTheScreen) {
  QStringList news;
  for (int n = 1; n <= 150; ++n) news << QString("%1. What is new in this version, line %1.").arg(n);
  const QString prompt = news.join('\n');
  show(prompt, forms::vbYesNo, [&](QDialog& box, QLabel& text) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box.frameGeometry().height(), screen.height());
    EXPECT_EQ(text.text(), prompt);
    QScrollArea* scroller = nullptr;
    for (QWidget* w = text.parentWidget(); w && !scroller; w = w->parentWidget())
      scroller = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(scroller, nullptr) << "the text scrolls";
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(text.height(), text.heightForWidth(text.width()));
  });
  // A short text shows as it is, without a scroll bar.
  show("Ticket 12 is stored.", forms::vbOKOnly, [](QDialog&, QLabel& text) {
    for (QWidget* w = text.parentWidget(); w; w = w->parentWidget())
      EXPECT_EQ(qobject_cast<QScrollArea*>(w), nullptr);
  });
}

// A box closed without a button, by Escape or by its window's close, goes
// ahead with nothing: Cancel where there is one, No on a question, and the
// one button of a box that has one; never the default Yes of a question
// such as "Do you wish to Erase the current Empolyees" or "Changes will not
// be save on this table ?", which would erase a stylist or throw a ticket
// away.
TEST_F(RealMessageBox, ABoxClosedWithoutAButtonGoesAheadWithNothing) {
  const struct {
    const char* what;
    int style;
    int answer;
  } cases[] = {
      {"a question, Yes by default", forms::vbYesNo | forms::vbQuestion, forms::vbNo},
      {"a question, No by default", forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
       forms::vbNo},
      {"a question with Cancel", forms::vbYesNoCancel | forms::vbQuestion, forms::vbCancel},
      {"OK and Cancel", forms::vbOKCancel, forms::vbCancel},
      {"OK alone", forms::vbOKOnly, forms::vbOK},
  };
  const struct {
    const char* how;
    std::function<void(QDialog&)> close;
  } ways[] = {
      {"Escape",
       [](QDialog& box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&box, &escape);
       }},
      {"the window's close", [](QDialog& box) { box.close(); }},
  };
  for (const auto& way : ways) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", closed by " + way.how);
      bool closed = false;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        way.close(*box);
        closed = true;
        // A box the close left up is answered by its first button, so that
        // the test goes on.
        if (box->isVisible())
          if (QPushButton* first = box->findChild<QPushButton*>()) first->click();
      });
      EXPECT_EQ(forms::MsgBox("Do you wish to Erase the current Empolyees", c.style), c.answer);
      EXPECT_TRUE(closed) << "no message box showed";
    }
  }
}

}  // namespace
