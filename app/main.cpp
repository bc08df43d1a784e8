// Trivela: starts the program on its data root.
//
//   Trivela [--root DIR]
//
// A new root gets the install folder with every database on first start; a
// root that has it and lost a file is told at start.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/Lunessa.h"
#include "app/Splash.h"
#include "app/process.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "platform/com/registry.h"
#include "platform/files/paths.h"
#include "platform/print/printer.h"

int main(int argc, char** argv) {
  // Before anything else: no card data that passes through later may end in a
  // core file or be read by another program.
  if (!app::disableCoreDumps()) std::fprintf(stderr, "Trivela: core dumps could not be turned off\n");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Trivela"));
  QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Point of sale for hair salons"));
  options.addHelpOption();
  options.addVersionOption();
  QCommandLineOption rootOption(
      QStringLiteral("root"),
      QStringLiteral("Data root (default %1).").arg(QString::fromStdString(files::defaultRoot())),
      QStringLiteral("DIR"));
  options.addOption(rootOption);
  options.process(application);
  // An empty DIR ("--root ''", "--root=") names no root: it is refused as a
  // missing one is, where it would start on the default root and make it.
  if (options.values(rootOption).contains(QString())) {
    std::fprintf(stderr, "%s: Missing value after '--root'.\n",
                 qPrintable(QCoreApplication::applicationName()));
    return 1;
  }

  files::setRoot(options.isSet(rootOption) ? options.value(rootOption).toStdString() : files::defaultRoot());
  // The component runtime is a library of its own with its own idea of the
  // root: point its registry store at the same one.
  com::SetRegistryRoot(files::root());

  if (!app::PrepareDataRoot()) return 1;

  // The program's printer is the system's default one as the program starts.
  print::CurrentPrinter();
  app::ConnectSubsystems();
  app::Main();
  return QApplication::exec();
}
