#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>

#include "runtime/qt/qt_run_time.h"

int main(int argc, char* argv[]) {
  // The program takes no arguments, and Qt's own (-qwindowgeometry, -stylesheet, -reverse, ...)
  // would change the window, so Qt sees only the program's name.
  std::array<char, 8> fallbackName{"vistrel"};
  std::array<char*, 2> qtArgv{argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName.data(),
                              nullptr};
  int qtArgc = 1;
  const QApplication application(qtArgc, qtArgv.data());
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
