#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // No display is needed: the window is drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // A private, empty home and configuration folder, so that nothing reaches the real ones and a
  // test can see what was written there; the caches and data default to places within it.
  const QTemporaryDir home;
  const QTemporaryDir runtime;
  if (!home.isValid() || !runtime.isValid()) {
    std::fputs("qt_run_time_test: could not make a private home folder\n", stderr);
    return 1;
  }
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    qunsetenv(name);
  }
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
