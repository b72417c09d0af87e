#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "runtime/qt/qt_run_time.h"

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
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
