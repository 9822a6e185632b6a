// The promotion widgets against a hostile promotion server on 127.0.0.1, for five minutes
// of game time each: a phone row of four slots (MyMoreApp) and the panel with its two lists
// (MoreApp) ask for the document, the badge and the icons while the frames run.
//
// The server runs in a child process, so the figures of this process are the game's alone:
//   requests     - requests the server answered over the five minutes (documents + images)
//   frame_max_ms - the longest frame (logic only, no drawing); the budget is 16.7 ms
//   frame_p99_ms - the 99th percentile frame
//   cpu_max_ms   - the most processor time one frame took (the wall-clock figures also count
//                  the time the shared machine gave to other work in the middle of a frame)
//   rss_grow_MB  - how much this process's resident memory grew over the run
//   pending      - requests still in flight at the end (a slow reply may still be dripping)
// Each request may take 0.5 s of wall time (the setting; 8 s by default), so slow replies are
// cut and tried again within the run. Game time advances by 1/60 s a frame; the frames run as fast as they can (with a short
// sleep while a request is in flight), so five minutes of game time pass in a few seconds
// of wall time: retries are paced by the game's clock, as in the game.
//
// BM_HostilePromoServer/<mode>: 0 fair, 1 404 for ever, 2 slow replies, 3 malformed JSON,
// 4 10,000 apps, 5 a 50 MB image, 6 redirects to another host, 7 an image claiming
// 60000 x 60000 pixels, 8 every icon as large as the game accepts (256 x 256).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/web.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/BaseAdapter.hpp"
#include "game/services/MoreApp.hpp"
#include "game/services/MyMoreApp.hpp"
#include "game/services/ServerData.hpp"
#include "tests/support/promo_server.hpp"

namespace {

using testsupport::PromoMode;

// CPU time of this thread, in milliseconds: unlike the wall clock, it does not count the time
// the machine's other work took the processor away from the frame.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double rssMB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The promotion server in a child process; the port comes back through a pipe, and the
// request count through GET /count.
struct ChildServer {
  pid_t pid = -1;
  int port = -1;
  explicit ChildServer(PromoMode mode) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      testsupport::PromoServer s;
      s.mode = mode;
      s.apps = 12;
      s.http.server.Get("/count", [&s](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::to_string(s.documentRequests + s.imageRequests), "text/plain");
      });
      int p = s.start() ? s.http.port() : -1;
      if (write(fds[1], &p, sizeof p) != sizeof p) _exit(1);
      close(fds[1]);
      for (;;) pause();  // until the parent ends it
    }
    close(fds[1]);
    if (read(fds[0], &port, sizeof port) != sizeof port) port = -1;
    close(fds[0]);
  }
  ~ChildServer() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  int requests() const {
    httplib::Client c("127.0.0.1", port);
    auto r = c.Get("/count");
    return r && r->status == 200 ? std::stoi(r->body) : -1;
  }
};

void buildWidgets(engine::World& w) {
  engine::GameObject* root = w.createObject("MoreApps");
  engine::GameObject* row = w.createObject("phone", root);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* slot = w.createObject("slot" + std::to_string(i), row);
    slot->addComponent<engine::UiImage>();
    w.createObject("badge", slot)->addComponent<engine::UiImage>();
  }
  auto* m = root->addComponent<game::MyMoreApp>();
  m->phone = row;
  m->pad = row;

  engine::GameObject* tpl = w.createObject("AppView");
  tpl->addComponent<engine::RectTransform>();
  engine::GameObject* target = w.createObject("target", tpl);
  target->addComponent<engine::UiImage>();
  w.createObject("moreapp", target)->addComponent<engine::UiImage>();
  tpl->setActive(false);
  engine::GameObject* panel = w.createObject("MoreApp");
  for (const char* side : {"l", "r"}) {
    engine::GameObject* list = w.createObject(side, panel);
    list->addComponent<engine::RectTransform>();
    list->addComponent<game::BaseAdapt::BaseAdapter>()->adaptView = tpl;
  }
  w.createObject("ChristmasSV", panel)->addComponent<engine::RectTransform>();
  panel->addComponent<game::MoreApp>();
}

void BM_HostilePromoServer(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  auto mode = static_cast<PromoMode>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ChildServer server(mode);
    if (server.port <= 0) {
      state.SkipWithError("no server");
      return;
    }
    game::PromoSettings saved = game::Promo();
    std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    game::Promo().server = base;
    game::Promo().channelServer = base;
    // A short time limit, so that slow replies are cut and retried within the run.
    game::Promo().timeoutSeconds = 0.5;
    std::vector<double> frames, cpu;
    frames.reserve(18000);
    cpu.reserve(18000);
    double rssBefore = rssMB();
    {
      engine::World w;
      w.setFixedDelta(1.f / 60.f);
      buildWidgets(w);
      state.ResumeTiming();
      for (int f = 0; f < 5 * 60 * 60; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = threadCpuMs();
        w.step(0);
        cpu.push_back(threadCpuMs() - c0);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (engine::platform::web().pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      state.PauseTiming();
      state.counters["pending"] = double(engine::platform::web().pending());
      state.counters["rss_grow_MB"] = rssMB() - rssBefore;
    }
    state.counters["requests"] = server.requests();
    std::sort(frames.begin(), frames.end());
    state.counters["frame_max_ms"] = frames.back();
    state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100];
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_max_ms"] = cpu.back();
    game::Promo() = saved;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HostilePromoServer)->DenseRange(0, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
