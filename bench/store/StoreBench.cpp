// Cost of messages against trees of different sizes, with bindings mounted, and the throughput
// of reading and reducing a full registration response.

#include "store/Bindings.h"
#include "store/Reducer.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <random>

using namespace torvo;

namespace {

constexpr int kFanOut = 10;
constexpr int kBindings = 1000;

// Appending instead of `"c" + std::to_string(i)` avoids a false -Wrestrict warning of GCC 12.
std::string prefixed(const char* prefix, long n) {
    return std::string(prefix).append(std::to_string(n));
}

std::string idOf(int i) {
    return i == 0 ? std::string("page") : prefixed("c", i);
}

// Control JSON of a tree of `count` controls: control i has the children i*10+1 .. i*10+10.
// (nlohmann::json, not the ordered kind: inserting 100,000 keys into an ordered map is quadratic.)
nlohmann::json treeJson(int count) {
    nlohmann::json controls = nlohmann::json::object();
    for (int i = 0; i < count; ++i) {
        nlohmann::json c = nlohmann::json::object();
        c["i"] = idOf(i);
        c["p"] = i == 0 ? std::string() : idOf((i - 1) / kFanOut);
        c["t"] = i == 0 ? "page" : (i % 3 ? "text" : "container");
        nlohmann::json children = nlohmann::json::array();
        for (int k = 1; k <= kFanOut && i * kFanOut + k < count; ++k)
            children.push_back(idOf(i * kFanOut + k));
        c["c"] = children;
        c["value"] = "text of control " + std::to_string(i);
        c["width"] = "120.5";
        c["visible"] = "true";
        c["color"] = "#ff336699";
        controls[idOf(i)] = c;
    }
    return controls;
}

std::string registrationText(int count) {
    nlohmann::json payload = {{"session", {{"id", "s1"}, {"controls", treeJson(count)}}},
                              {"appInactive", false},
                              {"error", nullptr}};
    return nlohmann::json{{"action", "registerWebClient"}, {"payload", payload}}.dump();
}

Action mustRead(const std::string& text) {
    ActionReadResult r = readAction(text, {});
    if (!r.action)
        throw std::runtime_error("bad message: " + r.error);
    return std::move(*r.action);
}

// A store holding a tree of `count` controls with kBindings control bindings mounted.
struct Mounted {
    Store store;
    std::vector<std::unique_ptr<StoreBinding<std::optional<ControlViewModel>>>> bindings;
    std::vector<std::string> boundIds;
    std::mt19937 rng{42};
    int count;
    long builds = 0;

    explicit Mounted(int n) : count(n) {
        store.dispatch(mustRead(registrationText(n)));
        std::uniform_int_distribution<int> pick(0, n - 1);
        for (int b = 0; b < kBindings; ++b) {
            std::string id = idOf(pick(rng));
            boundIds.push_back(id);
            bindings.push_back(std::make_unique<StoreBinding<std::optional<ControlViewModel>>>(
                store, [id](const Store& s) { return ControlViewModel::fromStore(s, id); },
                [this](const std::optional<ControlViewModel>&) { ++builds; }));
        }
    }
    std::string randomId() { return idOf(std::uniform_int_distribution<int>(1, count - 1)(rng)); }
};

// The manual timings use this thread's CPU time: the machines that run the benchmarks are shared,
// and wall time there measures the neighbours as much as the code.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_UpdateControlProps(benchmark::State& state) {
    Mounted m(static_cast<int>(state.range(0)));
    long n = 0;
    for (auto _ : state) {
        // A bound control, so every message reaches a binding and rebuilds it.
        const std::string& id = m.boundIds[n % m.boundIds.size()];
        std::string text = R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id +
                           R"(","value":"v)" + std::to_string(n++) + R"("}]}})";
        m.store.dispatch(mustRead(text));
    }
    state.counters["builds/msg"] = double(m.builds - kBindings) / double(n);
}

// Adds a 10-control subtree under a random control (timed), then removes it again (not timed).
void BM_AddPageControls(benchmark::State& state) {
    Mounted m(static_cast<int>(state.range(0)));
    long n = 0;
    for (auto _ : state) {
        std::string parent = m.randomId();
        std::string root = prefixed("n", n++);
        Json controls = Json::array();
        Json children = Json::array();
        for (int k = 0; k < 9; ++k)
            children.push_back(root + "_" + std::to_string(k));
        controls.push_back({{"i", root}, {"p", parent}, {"t", "column"}, {"c", children}});
        for (int k = 0; k < 9; ++k)
            controls.push_back({{"i", root + "_" + std::to_string(k)},
                                {"p", root},
                                {"t", "text"},
                                {"c", Json::array()},
                                {"value", "x"}});
        std::string add = Json{{"action", "addPageControls"},
                               {"payload", {{"controls", controls}, {"trimIDs", Json::array()}}}}
                              .dump();
        double start = threadSeconds();
        m.store.dispatch(mustRead(add));
        double end = threadSeconds();
        state.SetIterationTime(end - start);
        m.store.dispatch(RemoveControlAction{{{root}}});
    }
}

// Removes a 10-control subtree (timed) that was added just before (not timed).
void BM_RemoveControl(benchmark::State& state) {
    Mounted m(static_cast<int>(state.range(0)));
    long n = 0;
    for (auto _ : state) {
        std::string parent = m.randomId();
        std::string root = prefixed("n", n++);
        std::vector<ControlPtr> controls;
        std::vector<std::string> children;
        for (int k = 0; k < 9; ++k)
            children.push_back(root + "_" + std::to_string(k));
        controls.push_back(std::make_shared<const Control>(root, parent, "column", std::nullopt,
                                                           children, AttrMap{}));
        for (const auto& c : children)
            controls.push_back(std::make_shared<const Control>(c, root, "text", std::nullopt,
                                                               std::vector<std::string>{},
                                                               AttrMap{{"value", "x"}}));
        m.store.dispatch(AddPageControlsAction{{controls, {}}});
        std::string remove = R"({"action":"removeControl","payload":{"ids":[")" + root + R"("]}})";
        double start = threadSeconds();
        m.store.dispatch(mustRead(remove));
        double end = threadSeconds();
        state.SetIterationTime(end - start);
    }
}

// Reading plus reducing a registration response of 10,000 controls.
void BM_RegisterWebClientResponse(benchmark::State& state) {
    std::string text = registrationText(static_cast<int>(state.range(0)));
    AppState initial = AppState::initial();
    for (auto _ : state) {
        AppState next = appReducer(initial, mustRead(text));
        benchmark::DoNotOptimize(next);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["bytes/msg"] = static_cast<double>(text.size());
}

} // namespace

// Fixed iteration counts: the set-up (parsing a tree of 100,000 controls and mounting the
// bindings) is paid once per run instead of once per calibration round.
BENCHMARK(BM_UpdateControlProps)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddPageControls)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveControl)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegisterWebClientResponse)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
