#include <QApplication>

#include "runtime/qt/qt_run_time.h"

int main(int argc, char* argv[]) {
  const QApplication application(argc, argv);
  vistrel::qt::QtRunTime runTime(vistrel::kProgramImage);
  runTime.Start();
  return 0;
}
