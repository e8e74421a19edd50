// Messages per second from the socket to the store: small "updateControlProps" frames over
// loopback TCP through the transport, the session controller, the reducer and the store, one
// frame at a time and many frames arriving in one block.

#include "ReducerStore.h"
#include "session/TorvoServer.h"
#include "transport/FrameReceiver.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace torvo;

namespace {

// "t" + index (built by appending: GCC 12 gives a false -Wrestrict on "t" + std::string).
std::string controlId(int index) {
    std::string id(1, 't');
    id += std::to_string(index);
    return id;
}

// A registered session with a page of `kControls` text controls, fed by a loopback peer.
struct Fixture {
    static constexpr int kControls = 1000;

    QTcpServer listener;
    QTcpSocket* peer = nullptr;
    TestStore store;
    TorvoServer server{store.access(), nullptr};
    long sequence = 0;

    Fixture() {
        listener.listen(QHostAddress::LocalHost);
        server.connect("tcp://127.0.0.1:" + std::to_string(listener.serverPort()));
        waitFor([&] { return listener.hasPendingConnections(); });
        peer = listener.nextPendingConnection();
        Json controls = Json::object();
        Json page = {{"i", "page"}, {"p", ""}, {"t", "page"}, {"c", Json::array()}};
        for (int i = 0; i < kControls; ++i) {
            const std::string id = controlId(i);
            page["c"].push_back(id);
            controls[id] = {{"i", id},      {"p", "page"}, {"t", "text"}, {"c", Json::array()},
                            {"value", "0"}, {"size", "14"}};
        }
        controls["page"] = page;
        const Json response = {
            {"action", "registerWebClient"},
            {"payload",
             {{"session", {{"id", "s"}, {"controls", controls}}}, {"appInactive", false}}}};
        write(encodeFrame(response.dump()));
        waitFor([&] { return store.state().sessionId == "s"; });
    }

    template <typename Done> void waitFor(Done done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void write(const QByteArray& bytes) {
        peer->write(bytes);
        peer->flush();
    }
    // The frame that sets "value" of control `index` to the next sequence number.
    QByteArray nextFrame(int index) {
        std::string text = R"({"action":"updateControlProps","payload":{"props":[{"i":"t)";
        text.append(std::to_string(index));
        text.append(R"(","value":")");
        text.append(std::to_string(++sequence));
        text.append(R"("}]}})");
        return encodeFrame(text);
    }
    bool applied(int index) const {
        const ControlPtr c = store.state().controls.get(controlId(index));
        return c && c->attrString("value", "") == std::to_string(sequence);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_FrameByFrame(benchmark::State& state) {
    Fixture& f = fixture();
    int index = 0;
    for (auto _ : state) {
        index = (index + 7) % Fixture::kControls;
        f.write(f.nextFrame(index));
        f.waitFor([&] { return f.applied(index); });
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("one frame per block");
}
BENCHMARK(BM_FrameByFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FramesInOneBlock(benchmark::State& state) {
    Fixture& f = fixture();
    const int batch = int(state.range(0));
    for (auto _ : state) {
        QByteArray block;
        int index = 0;
        for (int i = 0; i < batch; ++i) {
            index = (i * 7) % Fixture::kControls;
            block += f.nextFrame(index);
        }
        f.write(block);
        f.waitFor([&] { return f.applied(index); });
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_FramesInOneBlock)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same messages without sockets: reading the message and the reducer alone, to tell the cost
// of the transport and the session from that of the store.
void BM_ReadAndReduceOnly(benchmark::State& state) {
    Fixture& f = fixture();
    int index = 0;
    for (auto _ : state) {
        index = (index + 7) % Fixture::kControls;
        const QByteArray frame = f.nextFrame(index);
        ActionReadResult read =
            readAction(std::string_view(frame.constData() + 4, std::size_t(frame.size() - 4)), {});
        f.store.dispatch(*read.action);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAndReduceOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
