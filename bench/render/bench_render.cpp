// Mounting and laying out a tree of about 2,000 controls (rows of containers
// with text) to the first complete frame, against the same items written as a
// static QML file; then one attribute of one leaf changes.
#include "Fixture.h"
#include "factory/ControlRegistry.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace torvo;
using namespace torvo::testing;

namespace torvo {
// A minimal text leaf for this measurement (the text family lives elsewhere).
class BenchTextControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QString value READ value NOTIFY changed)
public:
    QString value() const { return QString::fromStdString(control().attrString("value", "")); }
};
TORVO_REGISTER_CONTROL(BenchTextControl, "qrc:/bench/BenchText.qml", "benchtext")
} // namespace torvo

namespace {

// Rows of kColumns containers with a text each: 1 + rows * (1 + 2 * kColumns) controls
// (48 rows: 1,009 controls; 95 rows: 1,996).
constexpr int kColumns = 10;
constexpr int kRowsForLeafChange = 95;

// The leaf type: the minimal text leaf above (what the factory, the layout and the
// containers cost), or the text family's own "text" control.
void putTree(Services& services, int rowCount, const std::string& leafType = "benchtext") {
    std::vector<Control> controls;
    std::vector<std::string> rows;
    for (int r = 0; r < rowCount; ++r) {
        const std::string row = std::string("r").append(std::to_string(r));
        rows.push_back(row);
        std::vector<std::string> cells;
        for (int c = 0; c < kColumns; ++c) {
            const std::string cell = row + "c" + std::to_string(c);
            cells.push_back(cell);
            controls.push_back(control(cell, row, "container", {cell + "t"},
                                       {{"padding", "4"}, {"bgcolor", "#e0e0ff"}}));
            controls.push_back(control(cell + "t", cell, leafType, {},
                                       {{"value", "Cell " + std::to_string(c)}}, "content"));
        }
        controls.push_back(control(row, "root", "row", cells, {{"spacing", "4"}}));
    }
    controls.push_back(control("root", "", "column", rows, {{"spacing", "2"}}));
    AppState state = services.stateSource.state();
    ControlMap::Transient map = state.controls.transient();
    for (const Control& c : controls) {
        map.set(c.id, std::make_shared<const Control>(c));
    }
    services.stateSource.setState(state.copyWith({.controls = map.persistent()}));
}

// The same items as plain QML: a cell is a rectangle sized by its text plus 4 on
// each side (an inline component, as one would write it by hand).
QString staticQml(int rowCount) {
    QString qml = "import QtQuick\nColumn { spacing: 2\n"
                  "component Cell: Rectangle { property alias text: label.text; color: "
                  "\"#e0e0ff\"; width: label.implicitWidth + 8; height: label.implicitHeight + 8; "
                  "Text { id: label; x: 4; y: 4 } }\n";
    for (int r = 0; r < rowCount; ++r) {
        qml += "Row { spacing: 4\n";
        for (int c = 0; c < kColumns; ++c) {
            qml += QStringLiteral("Cell { text: \"Cell %1\" }\n").arg(c);
        }
        qml += "}\n";
    }
    return qml + "}\n";
}

// Process CPU time in milliseconds (all threads: the render loop may use its own).
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits for the window's next complete frame.
void waitForFrame(QQuickWindow& window) {
    bool swapped = false;
    auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    window.update();
    while (!swapped) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(connection);
}

// "Time" is the wall time to the first complete frame; "CPU" covers each whole iteration
// (setting up and tearing down included); "cpu_ms" is the process CPU time of the timed part.
void BM_MountControls(benchmark::State& state) {
    double cpuMs = 0;
    for (auto _ : state) {
        Services services;
        putTree(services, int(state.range(0)), state.range(1) ? "text" : "benchtext");
        QQuickWindow window;
        window.resize(1200, 4000);
        window.show();
        waitForFrame(window);
        auto* root = new layout::LayoutBox(window.contentItem());
        root->setSize({1200, 4000});
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMs();
        ControlItem* item = createControl(services, nullptr, "root", false, std::nullopt, root);
        waitForFrame(window);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpuMs += processCpuMs() - cpu;
        benchmark::DoNotOptimize(item);
        delete root;
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
}
BENCHMARK(BM_MountControls)
    ->ArgNames({"rows", "textControl"})
    ->Args({48, 0})
    ->Args({95, 0})
    ->Args({95, 1})
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_StaticQml(benchmark::State& state) {
    double cpuMs = 0;
    QQmlEngine engine;
    const QByteArray source = staticQml(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        QQuickWindow window;
        window.resize(1200, 4000);
        window.show();
        waitForFrame(window);
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMs();
        QQmlComponent component(&engine);
        component.setData(source, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        item->setParentItem(window.contentItem());
        waitForFrame(window);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        cpuMs += processCpuMs() - cpu;
        delete item;
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
}
BENCHMARK(BM_StaticQml)
    ->Arg(48)
    ->Arg(95)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_ChangeOneLeaf(benchmark::State& state) {
    Services services;
    putTree(services, kRowsForLeafChange);
    QQuickWindow window;
    window.resize(1200, 4000);
    window.show();
    auto* root = new layout::LayoutBox(window.contentItem());
    root->setSize({1200, 4000});
    createControl(services, nullptr, "root", false, std::nullopt, root);
    waitForFrame(window);
    int n = 0;
    quint64 builds = 0;
    for (auto _ : state) {
        const quint64 before = ControlItem::buildCount();
        QElapsedTimer clock;
        clock.start();
        services.put({control("r50c5t", "r50c5", "benchtext", {},
                              {{"value", "Changed " + std::to_string(++n)}}, "content")});
        waitForFrame(window);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        builds = ControlItem::buildCount() - before;
    }
    // Builds of control elements for the one changed leaf.
    state.counters["rebuilds"] = double(builds);
    delete root;
}
BENCHMARK(BM_ChangeOneLeaf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(bench_render);
    registerFactoryTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#include "bench_render.moc"
