#include "app/startup.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "app/Lunessa.h"
#include "app/Splash.h"
#include "app/frmMbutton.h"
#include "app/process.h"
#include "tests/readonly_guard.h"
#include "tests/shell/shell_fixture.h"

namespace {

// A clock of whole seconds over a fake time that moves `step` seconds at
// each reading, starting at `t0` (any phase within a second).
struct FakeClock {
  double t;
  double step;
  qint64 operator()() {
    const double now = t;
    t += step;
    return static_cast<qint64>(now);
  }
};

TEST(SplashWait, LastsTwoToThreeSecondsWhateverThePhase) {
  for (double t0 : {100.0, 100.3, 100.999, 86399.5}) {
    FakeClock clock{t0, 0.01};
    const qint64 start = clock();
    int processed = 0;
    app::waitSplash(std::ref(clock), start, [&] { ++processed; });
    const double waited = clock.t - clock.step - t0;
    EXPECT_GE(waited, 2.0) << t0;
    EXPECT_LE(waited, 3.0 + 1e-6) << t0;
    EXPECT_GT(processed, 0);
  }
  // The test comes before the messages: a clock already past the wait
  // processes nothing.
  std::vector<qint64> readings{13};
  size_t next = 0;
  int processed = 0;
  app::waitSplash([&] { return readings[next++]; }, 10, [&] { ++processed; });
  EXPECT_EQ(processed, 0);
}

// The program started with an empty data root refuses it as it refuses a
// missing one, before anything is made: the default root (under
// XDG_DATA_HOME) stays as it was.
TEST(Arguments, AnEmptyRootIsRefusedAsAMissingOneAndNoDefaultRootIsMade) {
  const QStringList cases[] = {{"--root"}, {"--root", ""}, {"--root="}};
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    QTemporaryDir xdg;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", xdg.path());
    program.setProcessEnvironment(env);
    program.start(TRIVELA_PATH, arguments);
    const bool ended = program.waitForFinished(15000);
    if (!ended) {
      program.kill();
      program.waitForFinished(10000);
    }
    EXPECT_TRUE(ended) << "the program started";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("Trivela: Missing value after '--root'.\n"));
    EXPECT_FALSE(QFileInfo::exists(xdg.filePath("trivela"))) << "the default root was made";
  }
}

// After the start-up call the process writes no core file and cannot be
// read by another program. Run in a child, which first allows both as far
// as it may, so the test's own process keeps its settings.
TEST(CoreDumps, AreOffAfterTheStartUpCall) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit allowed;
    ::getrlimit(RLIMIT_CORE, &allowed);
    allowed.rlim_cur = allowed.rlim_max;
    ::setrlimit(RLIMIT_CORE, &allowed);
    ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    const bool before = allowed.rlim_cur != 0 && ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
    const bool done = app::disableCoreDumps();
    struct rlimit after;
    ::getrlimit(RLIMIT_CORE, &after);
    const bool off = after.rlim_cur == 0 && after.rlim_max == 0 && ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
    ::_exit(!before ? 3 : !done ? 2 : off ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "core dumps cannot be allowed here to begin with";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: still allowed, 2: the call failed";
}

class StartUp : public ShellFixture {};

TEST_F(StartUp, SplashThenMainWindowWithTheLauncher) {
  bool keySent = false;
  bool mainLoadedDuringWait = false;
  FakeClock time{500.2, 0.25};
  app::Main([&] {
    const qint64 now = time();
    if (app::Splash().IsLoaded() && !keySent && time.t > 501) {
      // A key during the splash closes it at once ...
      EXPECT_EQ(app::Splash().lblVersion.Caption(), QStringLiteral("Version 1.1.0"));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(app::Splash().window(), &press);
      keySent = true;
      EXPECT_FALSE(app::Splash().IsLoaded());
    }
    // ... yet the main window opens no earlier.
    mainLoadedDuringWait = mainLoadedDuringWait || app::MainWindow().IsLoaded();
    return now;
  });
  EXPECT_TRUE(keySent);
  EXPECT_FALSE(mainLoadedDuringWait);
  EXPECT_FALSE(app::Splash().IsLoaded());
  EXPECT_TRUE(app::MainWindow().IsLoaded());
  EXPECT_TRUE(app::Mbutton().IsLoaded());
  EXPECT_TRUE(app::Mbutton().Visible());
  EXPECT_EQ(app::MainWindow().Caption(), QStringLiteral("Lunessa - Dovrel's POS"));
  EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(StartUp, MainWindowMenuShowsTheLauncherOnce) {
  app::MainWindow().Show();
  app::Mbutton().setTag(QStringLiteral("run-time value"));
  app::MainWindow().mmMain.action()->trigger();
  app::MainWindow().mmMain.action()->trigger();
  // Loaded again would have reset its tag to the design value.
  EXPECT_EQ(app::Mbutton().Tag(), QStringLiteral("run-time value"));
  EXPECT_TRUE(app::Mbutton().Visible());
}

// A child window that can refuse to close, as the staff editor does with
// unsaved changes.
class frmRefuses : public forms::Form {
 public:
  frmRefuses() : Form("frmRefuses") { setMDIChild(true); }
  bool refuse = true;
  int unloads = 0;

 protected:
  void Form_QueryUnload(int& Cancel, int /*UnloadMode*/) override { Cancel = refuse ? 1 : 0; }
  void Form_Unload(int& /*Cancel*/) override { ++unloads; }
};

TEST_F(StartUp, AnyChildCanStopTheClose) {
  frmRefuses& child = forms::global<frmRefuses>();
  app::MainWindow().Show();
  child.Show();

  app::MainWindow().mmClose.action()->trigger();
  EXPECT_TRUE(app::MainWindow().IsLoaded());
  EXPECT_TRUE(app::Mbutton().IsLoaded());
  EXPECT_TRUE(child.IsLoaded());
  EXPECT_EQ(child.unloads, 0);

  child.refuse = false;
  app::MainWindow().mmClose.action()->trigger();
  EXPECT_FALSE(child.IsLoaded());
  EXPECT_FALSE(app::Mbutton().IsLoaded());
  EXPECT_FALSE(app::MainWindow().IsLoaded());
  EXPECT_EQ(child.unloads, 1);
}

// The card program's folder serves card transactions alone: a start that
// cannot make it names it once, as the station names it, with the reason,
// and the program starts.
TEST_F(StartUp, ATransactionFolderThatCannotBeMadeIsNamedOnceAndTheProgramStarts) {
  const QString programFiles = root_.filePath("drive_c/Program Files");
  const auto plantFile = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  };
  struct Case {
    const char* why;
    std::function<void()> block;  // in the folder's way
    std::function<std::string()> reason;
  } cases[] = {
      {"a file named Vantix", [&] { plantFile(programFiles + "/Vantix"); },
       [] { return std::string("\"C:\\Program Files\\Vantix\" is a file, not a folder"); }},
      {"a file in the folder's own place",
       [&] {
         ASSERT_TRUE(QDir().mkpath(programFiles + "/Vantix"));
         plantFile(programFiles + "/Vantix/LocalTran");
       },
       [] { return std::string("\"C:\\Program Files\\Vantix\\LocalTran\" is a file, not a folder"); }},
  };
  const auto clear = [&] {
    QDir(programFiles + "/Vantix").removeRecursively();
    QFile::remove(programFiles + "/Vantix");
  };
  for (const Case& c : cases) {
    clear();
    c.block();
    messages_->clear();
    messages_->answer(forms::vbOK);
    EXPECT_TRUE(app::PrepareDataRoot()) << c.why;
    ASSERT_EQ(messages_->shown().size(), 1u) << c.why;
    EXPECT_EQ(
        messages_->shown()[0].prompt.toStdString(),
        "The transaction folder \"C:\\Program Files\\Vantix\\LocalTran\" cannot be created: " + c.reason() +
            ".\n\nUntil it can be created, no card transaction can be run; everything else works as usual.")
        << c.why;
    EXPECT_EQ(messages_->shown()[0].buttons, forms::vbExclamation) << c.why;
  }

  // A folder that does not let it be made: the system's reason.
  clear();
  messages_->clear();
  messages_->answer(forms::vbOK);
  bool started = false;
  std::string reason;
  {
    const ReadOnlyPath readOnly(programFiles.toStdString());
    if (!readOnly.active()) GTEST_SKIP() << "cannot make the folder read-only here";
    started = app::PrepareDataRoot();
    reason =
        ::mkdir((programFiles + "/Vantix").toUtf8().constData(), 0755) == 0 ? "made" : std::strerror(errno);
  }
  EXPECT_TRUE(started);
  ASSERT_EQ(messages_->shown().size(), 1u);
  EXPECT_EQ(
      messages_->shown()[0].prompt.toStdString(),
      "The transaction folder \"C:\\Program Files\\Vantix\\LocalTran\" cannot be created: " + reason +
          ".\n\nUntil it can be created, no card transaction can be run; everything else works as usual.");
  EXPECT_FALSE(QFileInfo::exists(programFiles + "/Vantix"));
}

}  // namespace
