// A CUPS scheduler of the test's own (packages cups-daemon and cups-client,
// scripts/setup): cupsd on a socket in a temporary folder, reached through
// CUPS_SERVER, with raw queues that print to /dev/null. For its lifetime the
// program's print system is this scheduler; the station's own scheduler, if
// any, is never touched.
#pragma once

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/print/catalogue.h"

class CupsScheduler {
 public:
  CupsScheduler() {
    const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
    lpadmin_ = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
    if (cupsd.isEmpty() || lpadmin_.isEmpty()) {
      why_ = QStringLiteral("cupsd and lpadmin are not installed (cups-daemon, cups-client: scripts/setup)");
      return;
    }
    if (!dir_.isValid() || !writeConfiguration()) {
      why_ = QStringLiteral("no folder for the scheduler's files");
      return;
    }
    previousServer_ = qEnvironmentVariableIsSet("CUPS_SERVER")
                          ? std::optional<QByteArray>(qgetenv("CUPS_SERVER"))
                          : std::nullopt;
    qputenv("CUPS_SERVER", socket().toUtf8());
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER afresh
    previousSpooler_ = print::setSpooler(nullptr);
    spoolerInstalled_ = true;

    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    daemon_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"),
                          QStringLiteral("-s"), path("cups-files.conf")});
    if (!daemon_.waitForStarted(10000)) {
      why_ = QStringLiteral("cupsd did not start: ") + daemon_.errorString();
      return;
    }
    // Up once it answers on its socket.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && !daemon_.waitForFinished(100)) {
      if (QFileInfo::exists(socket()) && tool(QStringLiteral("lpstat"), {QStringLiteral("-r")}) &&
          output_.contains(QLatin1String("scheduler is running")))
        return;
    }
    why_ = QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(daemon_.readAll()) +
           errorLog().right(2000);
  }

  ~CupsScheduler() {
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      if (!daemon_.waitForFinished(10000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
      }
    }
    if (spoolerInstalled_) print::setSpooler(previousSpooler_);
    if (previousServer_)
      qputenv("CUPS_SERVER", *previousServer_);
    else
      qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  // Whether it answers; why not when it does not.
  bool running() const { return why_.isEmpty(); }
  const QString& why() const { return why_; }

  // A raw queue that prints to /dev/null, accepting jobs; the default queue
  // when asked.
  bool addQueue(const QString& name, bool isDefault) {
    if (!tool(lpadmin_, {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                         QStringLiteral("-m"), QStringLiteral("raw"), QStringLiteral("-E")}))
      return false;
    return !isDefault || tool(lpadmin_, {QStringLiteral("-d"), name});
  }

  // Runs a CUPS command (cupsreject, lpstat, ...) on this scheduler; true
  // when it ends well. Its output is kept.
  bool tool(const QString& program, const QStringList& arguments) {
    QString found = program;
    if (!program.contains(QLatin1Char('/')))
      found =
          QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(found, arguments);
    const bool ok =
        run.waitForFinished(20000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    output_ = QString::fromLocal8Bit(run.readAll());
    return ok;
  }
  const QString& output() const { return output_; }

  // The titles of every job a queue was handed, in order.
  QStringList jobTitles(const QString& queue) const {
    QStringList titles;
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (http == nullptr) return titles;
    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.toUtf8();
    const int count = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) titles << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return titles;
  }

  QString errorLog() const {
    QFile log(path("error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
  }

 private:
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QString socket() const { return path("cups.sock"); }

  // The scheduler keeps everything in the folder. Started by root it runs its
  // jobs as "lp", as a packaged one does; started by a user, as that user.
  bool writeConfiguration() {
    ::chmod(dir_.path().toLocal8Bit().constData(), 0755);
    for (const char* sub : {"ppd", "spool", "spool/tmp", "cache", "state"})
      if (!QDir(dir_.path()).mkpath(QString::fromLatin1(sub))) return false;
    // The group of the jobs and the administrators' group must differ.
    QString account = QStringLiteral("User lp\nGroup lp\nSystemGroup root\n");
    if (::geteuid() != 0) {
      const passwd* pw = ::getpwuid(::geteuid());
      const group* gr = ::getgrgid(::getegid());
      if (pw == nullptr || gr == nullptr) return false;
      account = QStringLiteral("User %1\nSystemGroup %2\n")
                    .arg(QString::fromLocal8Bit(pw->pw_name), QString::fromLocal8Bit(gr->gr_name));
    }
    const QString conf = QStringLiteral(
                             "Listen %1\n"
                             "LogLevel warn\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(socket());
    const QString files = QStringLiteral(
                              "ServerRoot %1\n"
                              "RequestRoot %1/spool\n"
                              "TempDir %1/spool/tmp\n"
                              "CacheDir %1/cache\n"
                              "StateDir %1/state\n"
                              "ServerBin /usr/lib/cups\n"
                              "DataDir /usr/share/cups\n"
                              "AccessLog %1/access_log\n"
                              "ErrorLog %1/error_log\n"
                              "PageLog %1/page_log\n"
                              "FileDevice Yes\n"
                              "Sandboxing Relaxed\n")
                              .arg(dir_.path()) +
                          account;
    return write("cupsd.conf", conf) && write("cups-files.conf", files);
  }

  bool write(const char* name, const QString& text) const {
    QFile f(path(name));
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
  }

  QTemporaryDir dir_;
  QString lpadmin_;
  QProcess daemon_;
  QString why_;
  QString output_;
  std::optional<QByteArray> previousServer_;
  print::Spooler* previousSpooler_ = nullptr;
  bool spoolerInstalled_ = false;
};
