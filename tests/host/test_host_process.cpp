// Runs copies of veltrix_cs against the test application libraries and checks what reached the
// application and whether a window was shown.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// An exit code of -1 means that the host did not end within the wait. A host ended by a signal
// gets 128 plus the signal's number.
struct HostRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// fork/exec rather than QProcess: the arguments must reach the host as raw bytes, including
// bytes that are not valid UTF-8.
HostRun runHost(const std::string& exe, const std::vector<std::string>& args, const QString& reportPath) {
  // Holds the log and serves as the host's data folder. It is deleted on return, so the log has to
  // be read into the result before that.
  QTemporaryDir dir;
  const std::string logPath = dir.filePath("out.log").toStdString();
  const pid_t pid = fork();
  // From here to _exit the code runs in the child, so the redirections and variables leave the
  // test process untouched.
  if (pid == 0) {
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both descriptors share one open file and its write position, so stdout and stderr follow
    // each other instead of overwriting.
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VX_QUIT_AFTER_FIRST_FRAME", "1", 1);
    setenv("VX_TEST_REPORT", reportPath.toStdString().c_str(), 1);
    setenv("XDG_DATA_HOME", dir.path().toStdString().c_str(), 1);
    // The pointers lead into exe and args, which outlive the call. execv takes non-const pointers
    // but does not write through them, and it needs the null pointer at the end.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stream buffers copied from the
    // test process, which would otherwise run and be flushed twice. 127 is the shell's code for a
    // command not found.
    _exit(127);
  }
  HostRun run;
  int status = 0;
  for (int waited = 0; waited < 12000; ++waited) {  // 60 s at most, looking every 5 ms
    // With WNOHANG the call returns 0 while the child still runs, so a hanging host cannot block
    // the test.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // For example, a crash by SIGSEGV (11) gives 139, which no test takes for a normal exit.
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    usleep(5 * 1000);
  }
  // The host is still running after the wait. It is killed, and the blocking waitpid then reaps
  // it, so that no zombie stays behind. The exit code remains -1, which fails the callers' checks.
  if (run.exitCode == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  QFile log(QString::fromStdString(logPath));
  if (log.open(QIODevice::ReadOnly)) run.output = log.readAll().toStdString();
  return run;
}

// Builds the path of a case's own host copy: "ok" gives case_ok/veltrix_cs below the cases folder.
std::string caseExe(const char* name) {
  return QDir(QStringLiteral(VX_HOST_CASES_DIR)).filePath(QStringLiteral("case_%1/veltrix_cs").arg(name)).toStdString();
}

// A missing report gives an empty list. Skipping empty parts drops the piece after the last line
// break, but a line "arg " for an empty argument is kept, since it still holds the prefix.
QStringList reportLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Judged by the line the host prints, since the offscreen platform puts nothing on a real screen.
bool windowShown(const HostRun& r) { return r.output.find("veltrix_cs: window shown") != std::string::npos; }

}  // namespace

TEST(HostProcess, ArgumentsAndServicesReachTheApplication) {
  QTemporaryDir dir;
  const QString report = dir.filePath("report.txt");
  const HostRun run =
      runHost(caseExe("ok"), {"first", "h\xc3\xa9llo w\xc3\xb6rld", std::string("\xff\xfe", 2), "last"}, report);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(windowShown(run)) << run.output;
  EXPECT_NE(run.output.find("first frame on screen"), std::string::npos) << run.output;

  const QStringList lines = reportLines(report);
  // Arguments are reported in hex, so the comparison is by bytes and no text decoding can hide a
  // change: "first" stands as 6669727374.
  const QStringList expected{"arg " + QByteArray("first").toHex(),
                             "arg " + QByteArray("h\xc3\xa9llo w\xc3\xb6rld").toHex(),
                             "arg ",  // the undecodable argument arrives as the empty text
                             "arg " + QByteArray("last").toHex(),
                             "service audio_playback",
                             "service camera",
                             "service clipboard",
                             "service network_connectivity",
                             "service file_drop",
                             "service file_selection",
                             "service image_gallery",
                             "service permissions",
                             "service printing",
                             "service screen_information",
                             "service pdf_viewing",
                             "service url_launcher",
                             "service video_playback",
                             "service window_manager",
                             "service device_info",
                             "service package_info",
                             "service path_provider",
                             "service key_value_store",
                             "service protected_store"};
  // Compares the whole list, so a missing, additional or reordered entry fails as well.
  EXPECT_EQ(lines, expected);
}

TEST(HostProcess, FailuresExitWithOneAndShowNoWindow) {
  struct Case {
    const char* name;
    const char* reason;
    bool appRan;
  };
  // In the first two cases the application's code never runs and no report is written. In the
  // third it runs, writes the report and then supplies no root view.
  const Case cases[] = {
      {"missing", "cannot load", false},
      {"no_symbol", "has no entry point", false},
      {"null_view", "no root view", true},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString report = dir.filePath("report.txt");
    const HostRun run = runHost(caseExe(c.name), {"x"}, report);
    EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
    EXPECT_FALSE(windowShown(run)) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_EQ(QFile::exists(report), c.appRan) << c.name;
  }
}

TEST(HostProcess, RealApplicationStartsAndShowsItsWindow) {
  QTemporaryDir dir;
  // The report path is passed because runHost needs one; this test does not read it.
  const HostRun run = runHost(VX_HOST_BINARY, {}, dir.filePath("unused"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(windowShown(run)) << run.output;
}

// The libraries the application uses only on first use (media and PDF viewing, the firmware
// packages' zip reader, Bluetooth, the PDF finishing pass) are not loaded with it: the application library does not
// name them.
TEST(HostProcess, TheApplicationLibraryLeavesFirstUseLibrariesOut) {
  const QString library = QFileInfo(QStringLiteral(VX_HOST_BINARY)).dir().filePath(QStringLiteral("data/libapp.so"));
  ASSERT_TRUE(QFile::exists(library)) << library.toStdString();
  QProcess readelf;
  // The dynamic section names the library's direct dependencies. What those libraries load in turn
  // is not listed.
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), library});
  ASSERT_TRUE(readelf.waitForFinished(30000));
  const QString out = QString::fromLocal8Bit(readelf.readAllStandardOutput());
  QStringList needed;
  // Cuts the name out of the brackets: a line ending in "[libvx_platform.so]" gives
  // "libvx_platform.so".
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.contains(QLatin1String("(NEEDED)")))
      needed << line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
  // Guards the loop below: if readelf printed nothing usable, the list would be empty and the loop
  // would pass without checking a name.
  ASSERT_TRUE(needed.contains(QStringLiteral("libvx_platform.so"))) << out.toStdString();
  for (const QString& name : needed) {
    // Matching a part of the name also covers version suffixes such as ".so.6" and related
    // libraries with a longer name.
    EXPECT_FALSE(name.contains(QLatin1String("quazip"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1String("Qt6Multimedia"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1String("Qt6PdfWidgets"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1String("Qt6Bluetooth"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1String("qpdf"))) << name.toStdString();
  }
}
