// Shared main() of every test program.
//
// Tests run Qt offscreen unless the caller chose a platform. A watchdog timer
// looks for modal windows: one that stays open longer than the grace period
// fails the running test and is closed, so a dialog nobody answers can never
// hang the suite.
#include <dirent.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(QObject* parent) : QObject(parent) {
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, [this] { check(); });
    timer_.start();
    qApp->installEventFilter(this);
  }

  // Every window that shows starts a new grace period, even when it is the
  // same window object shown again.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      watched_ = nullptr;
      ticks_ = 0;
    }
    return false;
  }

 private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    // A QPointer forgets a window that was deleted, so a new dialog built at
    // the same address is not taken for the old one.
    if (modal != watched_.data()) {
      watched_ = modal;
      ticks_ = 0;
      return;
    }
    if (modal == nullptr) return;
    if (++ticks_ * timer_.interval() < graceMs_) return;
    ADD_FAILURE() << "modal window left open with nobody to answer it: " << modal->metaObject()->className()
                  << " \"" << modal->windowTitle().toStdString() << "\"";
    modal->close();
    modal->hide();
    ticks_ = 0;
  }

  QTimer timer_;
  QPointer<QWidget> watched_;
  int ticks_ = 0;
  const int graceMs_ = 10000;
};

// Whether a thread of Qt's global pool is still alive: its threads carry the
// name "Thread (pooled)".
bool poolThreadAlive() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool alive = false;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "Thread (pooled)") {
      alive = true;
      break;
    }
  }
  closedir(tasks);
  return alive;
}

// The painter hands work to Qt's global thread pool, whose threads are
// detached: the application's destructor waits for their work, not for the
// threads, which may still be ending, and dropping their per-thread data,
// when main returns. The leak check at exit would then find that data held
// by no live thread. Waits until they are gone (bounded, so that a thread
// that never ends shows as the leak it is).
void awaitPoolThreads() {
  for (int waited = 0; poolThreadAlive() && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    ModalWatchdog watchdog(&app);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  awaitPoolThreads();
  return result;
}
