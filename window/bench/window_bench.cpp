// Drives the real window headless on generated race maps: load, convert each way, find in the
// output, save. For each conversion it prints the time from the click to the output shown in Memo1
// next to the time that the core itself takes on the same input with its output kept in memory;
// for each find, the time from its start to the place selected, the longest that the window's
// events waited meanwhile, and the time to show the place.
//
// Usage: zerft_window_bench [megabytes...]   (default: 10 100)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "error_box.h"
#include "file_chooser.h"
#include "form1.h"
#include "map_to_samp.h"
#include "memo_box.h"
#include "memo_text.h"
#include "output_text.h"
#include "qt_text.h"
#include "race_layout.h"
#include "samp_to_map.h"

namespace {

// Chooses the file set before each click.
class NextFile : public zerft::FileChooser {
 public:
  std::optional<zerft::FileChoice> Choose(QFileDialog&, const zerft::FileChoice&) override {
    return zerft::FileChoice{path, {}};
  }
  QString path;
};

// The core on its own: output kept in memory, nothing shown.
class MemoryHost : public zerft::ConversionHost {
 public:
  void LockControls() override {}
  void UnlockControls() override {}
  void ClearOutput() override { output.Clear(); }
  void AddOutputLine(std::string_view text) override { output.AddLine(text); }
  std::int64_t OutputLineCount() override { return output.LineCount(); }
  void DeleteOutputLine(std::int64_t index) override { output.DeleteLine(index); }
  void SetProgress(int) override {}
  void SetCaption(std::string_view) override {}
  zerft::OutputText output;
};

std::string RaceMap(std::size_t bytes) {
  std::string blocks;
  char text[4][64];
  for (int n = 1; blocks.size() < bytes; ++n) {
    std::snprintf(text[0], sizeof text[0], "object(%d)", n);
    std::snprintf(text[1], sizeof text[1], "%d.%03d -%d.25 %d.5", n % 5000, n % 1000, n % 3000,
                  n % 200);
    std::snprintf(text[2], sizeof text[2], "0.%06d 0 1.570796", n % 1000000);
    std::snprintf(text[3], sizeof text[3], "%d", 600 + n % 18000);
    blocks += zerft::race::ObjectBlock(text[0], text[1], text[2], text[3]);
  }
  return zerft::race::RaceMap(blocks);
}

// What a box alone takes to show a text once: the bound of what the window may add to a run.
double BoxTakesMs(const std::string& bytes) {
  QWidget window;
  auto* box = new zerft::MemoBox(&window);
  zerft::MemoText text(box, zerft::app::BoxRole::kOutput);
  QElapsedTimer t;
  t.start();
  text.Set(bytes);
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The time an action took: on the wall, and on the processor, which another program's load on
// a shared machine stretches far less.
struct Took {
  double wallMs;
  double cpuMs;
};

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Action>
Took Timed(Action&& action) {
  QElapsedTimer t;
  const double cpu = CpuMs();
  t.start();
  action();
  QApplication::processEvents();  // the window paints what it now shows
  return {Ms(t), CpuMs() - cpu};
}

void PrintStep(const char* step, Took took) {
  std::printf("  %-22s %8.0f ms   (cpu %6.0f ms)\n", step, took.wallMs, took.cpuMs);
}

// Finds `text` in Memo1 from its start as Ctrl+F does, from the event loop, answering the box that
// says that it is nowhere.
void BenchFind(TForm1& form, const char* what, const QString& text) {
  zerft::MemoBox* box = form.Memo1;
  box->setCursorPosition(0, 0);
  QApplication::processEvents();
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      shown->accept();
  });
  closer.start();
  double longestWait = 0;
  QElapsedTimer total;
  QElapsedTimer sinceEvents;
  QTimer heartbeat;
  heartbeat.setInterval(0);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longestWait = std::max(longestWait, Ms(sinceEvents));
    sinceEvents.restart();
  });
  total.start();
  sinceEvents.start();
  heartbeat.start();
  box->StartFind(text);
  while (box->Finding()) QApplication::processEvents();
  heartbeat.stop();
  const double searchMs = Ms(total);
  longestWait = std::max(longestWait, Ms(sinceEvents));
  QElapsedTimer shown;
  shown.start();
  QApplication::processEvents();
  std::printf("  Find %-17s %8.0f ms   longest wait of the events %5.0f ms   shown in %6.0f ms%s\n",
              what, searchMs, longestWait, Ms(shown), box->hasSelectedText() ? "" : "   (nowhere)");
}

template <typename Converter>
double CoreMs(const Converter& converter, const std::string& input) {
  MemoryHost host;
  QElapsedTimer t;
  t.start();
  converter.Run(host, zerft::InputText(input));
  return Ms(t);
}

void Bench(int megabytes, const QDir& dir) {
  const QString mapPath = dir.filePath(QStringLiteral("race.map"));
  const QString sampPath = dir.filePath(QStringLiteral("objects.txt"));
  const QString backPath = dir.filePath(QStringLiteral("back.map"));
  const std::string map = RaceMap(static_cast<std::size_t>(megabytes) << 20);
  std::ofstream(mapPath.toStdString(), std::ios::binary) << map;

  TForm1 form;
  auto chooser = std::make_unique<NextFile>();
  NextFile* next = chooser.get();
  form.SetFileChooser(std::move(chooser));
  form.show();
  QApplication::processEvents();

  std::printf("\n%d MB race map (%zu bytes)\n", megabytes, map.size());
  next->path = mapPath;
  PrintStep("Load map", Timed([&] { form.Button4->click(); }));

  const Took toSamp = Timed([&] { form.Button1->click(); });
  const std::string caption1 = form.windowTitle().toStdString();
  const std::string samp = form.OutputBytes();
  const double coreToSamp =
      CoreMs(zerft::MapToSampConverter(zerft::SampFormat::CreateObject, true), map);
  std::printf(
      "  MTAtoSAMP click->shown %8.0f ms   (cpu %6.0f ms)   core alone %6.0f ms   caption %-8s"
      "   box takes the output %6.0f ms   (%zu bytes out)\n",
      toSamp.wallMs, toSamp.cpuMs, coreToSamp, caption1.c_str(), BoxTakesMs(samp), samp.size());

  const std::size_t lastName = samp.rfind("//object(");
  const std::size_t nameEnd = samp.find(')', lastName);
  if (lastName != std::string::npos && nameEnd != std::string::npos) {
    BenchFind(form, "the last object",
              QString::fromStdString(samp.substr(lastName + 2, nameEnd + 1 - lastName - 2)));
  }
  BenchFind(form, "a text nowhere", QStringLiteral(u"Стена"));

  next->path = sampPath;
  PrintStep("Save SAMP text", Timed([&] { form.Button5->click(); }));
  PrintStep("Load SAMP text", Timed([&] { form.Button4->click(); }));

  const Took toMap = Timed([&] { form.Button2->click(); });
  const std::string caption2 = form.windowTitle().toStdString();
  const double coreToMap = CoreMs(zerft::SampToMapConverter(zerft::SampFormat::CreateObject), samp);
  const std::string back = form.OutputBytes();
  std::printf(
      "  SAMPtoMTA click->shown %8.0f ms   (cpu %6.0f ms)   core alone %6.0f ms   caption %-8s"
      "   box takes the output %6.0f ms   (%zu bytes out)\n",
      toMap.wallMs, toMap.cpuMs, coreToMap, caption2.c_str(), BoxTakesMs(back), back.size());

  next->path = backPath;
  PrintStep("Save map", Timed([&] { form.Button5->click(); }));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  zerft::ErrorReportingApplication application(argc, argv);
  QTemporaryDir dir;
  if (argc < 2) {
    for (int mb : {10, 100}) Bench(mb, QDir(dir.path()));
  }
  for (int i = 1; i < argc; ++i) Bench(std::atoi(argv[i]), QDir(dir.path()));
  return 0;
}
