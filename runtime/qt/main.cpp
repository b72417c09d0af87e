#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "runtime/qt/qt_run_time.h"

int main(int argc, char* argv[]) {
  // The program takes no arguments, and Qt's own (-qwindowgeometry, -stylesheet, -reverse, ...)
  // would change the window, so Qt sees only the program's name.
  char fallbackName[] = "vistrel";
  char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  const QApplication application(qtArgc, qtArgv);
  // The file dialogs speak the user's language, as the program's own texts do.
  QTranslator translator;
  if (translator.load(QLocale(), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }
  vistrel::qt::QtRunTime runTime(vistrel::kProgramImage);
  runTime.Start();
  return 0;
}
