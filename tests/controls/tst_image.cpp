// Images from every kind of source (real files, a real local HTTP server, base64, inline SVG),
// their error content and error boxes; circle avatar errors; progress indicators.
#include "controls/media/ProgressBarControl.h"
#include "elements/ImageItem.h"
#include "tst_text_fixture.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// Pulls in the statically linked QML plugin, so that its QML types can be used when each
// DisplayScene builds its window.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

using namespace torvo;
using namespace torvo::testing;

namespace {

// Encodes a solid picture of the given size as PNG bytes in memory, with no file involved. The
// default 8x4 is why the "base64" and "http" cases below expect a size of {8, 4}.
QByteArray png(QColor color, QSize size = {8, 4}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 10x10 vector picture that declares the SVG namespace. The declared width and height give the
// {10, 10} expected for every SVG case, and the namespace is what sets it apart from the
// namespace-less SVG that sizesAndErrors expects to be decoded as a raster.
const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                       R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";

// Serves "/ok.png" and "/pic.svg"; never answers "/hang.png"; everything else is 404.
class HttpServer : public QTcpServer {
public:
    // Listening with no port given lets the system pick a free local port, and url() reads it
    // back. Several servers can then run at once, one per test.
    HttpServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued sockets, so the loop drains
            // them all. Each socket gets its own readyRead handler, parented to that socket.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    // Returning without writing leaves the client waiting with the socket open.
                    // This is how gaplessPlayback keeps an image in its loading state for as long
                    // as the test needs.
                    if (request.startsWith("GET /hang.png ")) {
                        return;
                    }
                    // Any other path, such as "/gone.png" in sizesAndErrors, falls through to this
                    // 404 with the body "missing".
                    QByteArray body = "missing", status = "404 Not Found";
                    if (request.startsWith("GET /ok.png ")) {
                        body = png(Qt::blue), status = "200 OK";
                    } else if (request.startsWith("GET /pic.svg ")) {
                        body = svg, status = "200 OK";
                    }
                    // The Content-Length header and "Connection: close" tell the client where the
                    // body ends. disconnectFromHost then closes the socket only after the pending
                    // bytes have been written.
                    socket->write("HTTP/1.1 " + status +
                                  "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    std::string url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(serverPort()) + path;
    }
};

} // namespace

// init gives each test function a fresh scene and cleanup destroys it, so no services, events or
// mounted controls carry over. The temporary directory, in contrast, lives as long as the test
// object.
class ImageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DisplayScene> scene;
    // The files that write() puts here are shared by every test function. The directory goes away
    // with the test object.
    QTemporaryDir dir;

    // Looks up the ImageItem under a control by its type name and returns null for a null control.
    // Callers can then pass the result of byId straight in.
    ImageItem* imageOf(ControlItem* item) {
        return item ? qobject_cast<ImageItem*>(DisplayScene::find(item, "torvo::ImageItem"))
                    : nullptr;
    }
    // Writes the bytes to a file in the temporary directory and returns its path. The tests use
    // that path as the "src" attribute.
    std::string write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName().toStdString();
    }

private slots:
    // The graphics API has to be chosen before any Qt Quick window exists. Selecting the software
    // renderer here lets grab() return pixels for the colour checks that follow.
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFactoryTypes();
    }
    void init() { scene = std::make_unique<DisplayScene>(); }
    void cleanup() { scene.reset(); }

    // Each case mounts a lone image control and waits until it is ready. It then checks whether
    // the picture was treated as vector and that the control takes the picture's own size, because
    // no width or height is given.
    void sourcesOfEveryKind() {
        HttpServer http;
        const std::string base64Png = png(Qt::red).toBase64().toStdString();
        struct Case {
            const char* name;
            AttrMap attrs;
            QSize size; // the picture's own size
            bool vector;
        };
        const std::vector<Case> cases = {
            {"file", {{"src", write("a.png", png(Qt::red, {20, 10}))}}, {20, 10}, false},
            {"asset", {{"src", "/b.png"}}, {6, 6}, false},
            {"base64", {{"srcbase64", base64Png}}, {8, 4}, false},
            {"http", {{"src", http.url("/ok.png")}}, {8, 4}, false},
            {"svg file", {{"src", write("c.svg", svg)}}, {10, 10}, true},
            {"svg text", {{"src", svg.toStdString()}}, {10, 10}, true},
            {"svg base64", {{"srcbase64", svg.toBase64().toStdString()}}, {10, 10}, true},
            {"svg http", {{"src", http.url("/pic.svg")}}, {10, 10}, true},
        };
        // The "asset" case resolves "/b.png" against assetsDir. So b.png (6x6) must exist in the
        // temporary directory, and assetsDir must point there, before the loop mounts that case.
        write("b.png", png(Qt::red, {6, 6}));
        AppState state = scene->services.stateSource.state();
        scene->services.stateSource.setState(
            state.copyWith({.assetsDir = dir.path().toStdString()}));
        for (const Case& c : cases) {
            // Putting "img" again replaces the previous case's attributes under the same id.
            scene->services.put({control("img", "", "image", {}, c.attrs)});
            ControlItem* item = scene->mount("img");
            ImageItem* image = imageOf(item);
            QVERIFY2(image, c.name);
            // The long timeout gives the two HTTP cases time to round-trip through the local
            // server.
            QTRY_COMPARE_WITH_TIMEOUT(image->status(), ImageItem::Status::Ready, 10000);
            QCOMPARE(image->isSvg(), c.vector);
            // The size is compared only after the layout settles, since the control resizes once
            // the picture has loaded.
            scene->settle();
            QVERIFY2(item->errorMessage().isEmpty(), c.name);
            QCOMPARE(item->size(), QSizeF(c.size));
            // Deleting the root and clearing the pointer means the next case's mount builds a new
            // item tree instead of reusing this one.
            delete scene->root;
            scene->root = nullptr;
        }
    }

    // Covers three things: sizing from one given side, load failures that show an "error_content"
    // child, decode failures that show the red error box, and an image with no source at all.
    void sizesAndErrors() {
        HttpServer http;
        const std::string file = write("wide.png", png(Qt::red, {40, 20}));
        scene->services.put(
            {control("col", "", "column", {"w", "missing", "gone", "bad", "none", "svgraster"}),
             control("w", "col", "image", {}, {{"src", file}, {"width", "100"}}),
             control("missing", "col", "image", {"e1"}, {{"src", "/no/such/file.png"}}),
             control("e1", "missing", "text", {}, {{"value", "oops"}}, "error_content"),
             control("gone", "col", "image", {"e2"}, {{"src", http.url("/gone.png")}}),
             control("e2", "gone", "text", {}, {{"value", "gone"}}, "error_content"),
             control("bad", "col", "image", {}, {{"srcbase64", "@@not base64@@"}}),
             control("none", "col", "image", {}, {{"width", "10"}}),
             // Base64 of an SVG without the namespace declaration is decoded as a raster image.
             control("svgraster", "col", "image", {},
                     {{"srcbase64", QByteArray("<svg><rect/></svg>").toBase64().toStdString()}})});
        scene->mount("col", {600, 500}, true);
        // Only one side given: the other follows the picture's aspect ratio.
        QTRY_COMPARE(scene->byId("w")->size(), QSizeF(100, 50));
        // "missing" fails on a file that does not exist and "gone" fails on the server's 404. Both
        // have an "error_content" child, which must become visible and give the control a non-zero
        // height.
        for (const char* id : {"missing", "gone"}) {
            ImageItem* image = imageOf(scene->byId(id));
            QTRY_COMPARE_WITH_TIMEOUT(image->status(), ImageItem::Status::Error, 10000);
            QVERIFY(image->errorContentShown());
            scene->settle();
            QVERIFY(scene->byId(id == std::string("missing") ? "e1" : "e2")->isVisible());
            QTRY_VERIFY(scene->byId(id)->height() > 0);
        }
        // "bad" is not base64 at all. "svgraster" is valid base64, but its bytes fail as a raster
        // picture. Both report the same "Error decoding base64: " prefix, and since neither has an
        // error_content child, the red box is what gives them height.
        for (const char* id : {"bad", "svgraster"}) {
            ImageItem* image = imageOf(scene->byId(id));
            QTRY_COMPARE(image->status(), ImageItem::Status::Error);
            QVERIFY2(image->errorText().startsWith("Error decoding base64: "),
                     qPrintable(image->errorText()));
            QVERIFY(!image->errorContentShown());
            scene->settle();
            QVERIFY(scene->byId(id)->height() > 0); // the red box with the reason
        }
        // With neither source attribute set, the failure is a control-level error message rather
        // than an image status.
        QCOMPARE(scene->byId("none")->errorMessage(),
                 QString("Image must have either \"src\" or \"src_base64\" specified."));
    }

    // A 10x10 white picture in a 40x20 box, repeated along x, tinted blue, with a radius of 10.
    void colorFilterRepeatAndRadius() {
        const std::string file = write("white.png", png(Qt::white, {10, 10}));
        scene->services.put({control("img", "", "image", {},
                                     {{"src", file},
                                      {"width", "40"},
                                      {"height", "20"},
                                      {"repeat", "repeatX"},
                                      {"color", "#0000ff"},
                                      {"borderradius", "10"}})});
        ControlItem* item = scene->mount("img", {600, 500}, true);
        QTRY_COMPARE(imageOf(item)->status(), ImageItem::Status::Ready);
        // QTRY_VERIFY re-evaluates the immediately called lambda on each retry, so every attempt
        // grabs a new frame until rendering catches up.
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            // Sample offsets are given in the control's own coordinates and moved into the window
            // by its scene origin.
            const QPointF o = item->mapToScene(QPointF(0, 0));
            auto at = [&](qreal x, qreal y) {
                return shot.pixelColor((o + QPointF(x, y)).toPoint());
            };
            // Tinted (source-in), tiled along x beyond the centred tile, clipped at the corner.
            return at(5, 10) == QColor(Qt::blue) && at(35, 10) == QColor(Qt::blue) &&
                   at(20, 10) == QColor(Qt::blue) && at(0, 0) == QColor(Qt::white);
        }());
    }

    // Checks three things: blur only along x, filterQuality "none" against the default smoothing
    // when a picture is scaled up, and whether gaplessPlayback keeps the previous picture while a
    // new source loads.
    void blurFilterQualityAndGaplessPlayback() {
        // Left half blue, right half white.
        QImage halves(40, 20, QImage::Format_ARGB32);
        // The image is filled white first, then columns 0 to 19 are painted blue. The edge
        // therefore falls at x = 20.
        halves.fill(Qt::white);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                halves.setPixelColor(x, y, Qt::blue);
        QByteArray halvesPng;
        QBuffer buffer(&halvesPng);
        buffer.open(QIODevice::WriteOnly);
        halves.save(&buffer, "PNG");
        const std::string file = write("halves.png", halvesPng);
        // Two pixels, black and white, blown up 20 times.
        QImage pair(2, 1, QImage::Format_ARGB32);
        pair.setPixelColor(0, 0, Qt::black);
        pair.setPixelColor(1, 0, Qt::white);
        QByteArray pairPng;
        QBuffer pairBuffer(&pairPng);
        pairBuffer.open(QIODevice::WriteOnly);
        pair.save(&pairBuffer, "PNG");
        const std::string small = write("pair.png", pairPng);
        scene->services.put(
            {control("col", "", "column", {"sharp", "blurred", "pixels", "smooth"}),
             control("sharp", "col", "image", {}, {{"src", file}}),
             control("blurred", "col", "image", {}, {{"src", file}, {"blur", "[4, 0]"}}),
             control("pixels", "col", "image", {},
                     {{"src", small},
                      {"width", "40"},
                      {"height", "20"},
                      {"fit", "fill"},
                      {"filterquality", "none"}}),
             control("smooth", "col", "image", {},
                     {{"src", small}, {"width", "40"}, {"height", "20"}, {"fit", "fill"}})});
        scene->mount("col", {600, 500}, true);
        for (const char* id : {"sharp", "blurred", "pixels", "smooth"}) {
            QTRY_COMPARE(imageOf(scene->byId(id))->status(), ImageItem::Status::Ready);
        }
        scene->settle();
        // Every call grabs a new frame and maps a point local to the control into window
        // coordinates.
        auto sample = [&](const char* id, int x, int y) {
            const QImage shot = scene->grab();
            return shot.pixelColor(scene->byId(id)->mapToScene(QPointF(x, y)).toPoint());
        };
        // The blur spreads the blue into the white half (along x only) and keeps the middle of
        // each half; the sharp picture keeps its edge.
        QTRY_COMPARE(sample("sharp", 22, 10), QColor(Qt::white));
        QColor spread = sample("blurred", 22, 10);
        QVERIFY2(spread.blue() > 200 && spread.red() < 200 && spread.red() > 40,
                 qPrintable(spread.name()));
        QCOMPARE(sample("blurred", 5, 10), QColor(Qt::blue));
        QCOMPARE(sample("blurred", 35, 10), QColor(Qt::white));
        // "none" keeps the blown-up pixels sharp; the default interpolates across the seam.
        QCOMPARE(sample("pixels", 18, 10), QColor(Qt::black));
        const QColor grey = sample("smooth", 18, 10);
        QVERIFY2(grey.red() > 40 && grey.red() < 215, qPrintable(grey.name()));

        // Gapless playback keeps the old picture while a new URL loads; without it the
        // picture goes at once.
        HttpServer http;
        // The true iteration relies on the halves picture already loaded into "sharp". Each
        // iteration ends by reloading that file, so the false iteration also starts from a ready
        // picture.
        for (const bool gapless : {true, false}) {
            // "/hang.png" is never answered, so the new source stays loading for the whole check.
            AttrMap attrs{{"src", http.url("/hang.png")}};
            attrs["gaplessplayback"] = gapless ? "true" : "false";
            scene->services.put({control("sharp", "col", "image", {}, attrs)});
            ImageItem* image = imageOf(scene->byId("sharp"));
            // Waits until the new source has reached the item before timing the check.
            QTRY_VERIFY(image->src().contains("hang"));
            // Gives the item time to act on the source change. Because the server never replies,
            // the status afterwards depends only on the gaplessPlayback setting.
            QTest::qWait(50);
            QCOMPARE(image->status(),
                     gapless ? ImageItem::Status::Ready : ImageItem::Status::Loading);
            QCOMPARE(image->image().isNull(), !gapless);
            scene->services.put({control("sharp", "col", "image", {}, {{"src", file}})});
            QTRY_COMPARE(image->status(), ImageItem::Status::Ready);
        }
    }

    // Three avatars: a missing background, a missing foreground over a valid background, and one
    // valid foreground. Each failed layer should send one "imageError" event whose data names that
    // layer.
    void avatarErrors() {
        const std::string file = write("face.png", png(Qt::green, {4, 4}));
        scene->services.put(
            {control("row", "", "row", {"bg", "both", "ok"}),
             control("bg", "row", "circleavatar", {}, {{"backgroundimagesrc", "/missing/bg.png"}}),
             control("both", "row", "circleavatar", {},
                     {{"foregroundimageurl", "/missing/fg.png"},
                      {"backgroundimagesrc", file},
                      {"radius", "30"}}),
             control("ok", "row", "circleavatar", {}, {{"foregroundimagesrc", file}})});
        scene->mount("row");
        // The events go into a set so that the comparison does not depend on the order they arrive
        // in.
        QTRY_COMPARE(scene->events().size(), std::size_t(2));
        std::set<std::pair<std::string, std::string>> got;
        for (const Event& e : scene->events()) {
            QCOMPARE(e.name, std::string("imageError"));
            got.emplace(e.id, e.data);
        }
        QCOMPARE(got, (std::set<std::pair<std::string, std::string>>{{"bg", "background"},
                                                                     {"both", "foreground"}}));
        // A radius of 30 gives a 60x60 avatar. The avatar with no radius comes out at 40x40.
        QCOMPARE(scene->byId("both")->size(), QSizeF(60, 60));
        QCOMPARE(scene->byId("ok")->size(), QSizeF(40, 40));
    }

    // The bar takes its height from minheight (10), and a radius of 20 gives the activity
    // indicator 40x40. A progress bar with no value reads -1 from its "value" property.
    void progressIndicators() {
        scene->services.put(
            {control("col", "", "column", {"bar", "ring", "spin", "busy"}, {{"width", "200"}}),
             control("bar", "col", "progressbar", {},
                     {{"value", "0.5"},
                      {"color", "#ff0000"},
                      {"bgcolor", "#0000ff"},
                      {"minheight", "10"}}),
             control("ring", "col", "progressring", {}, {{"value", "1"}, {"color", "#00ff00"}}),
             control("spin", "col", "cupertinoactivityindicator", {}, {{"radius", "20"}}),
             control("busy", "col", "progressbar", {})});
        scene->mount("col", {600, 500}, true);
        ControlItem* bar = scene->byId("bar");
        QCOMPARE(bar->height(), 10.0);
        QCOMPARE(scene->byId("ring")->size(), QSizeF(36, 36));
        QCOMPARE(scene->byId("spin")->size(), QSizeF(40, 40));
        QCOMPARE(scene->object<ProgressBarControl>(scene->byId("busy"))->property("value").toReal(),
                 -1.0);
        // The bar is half full, so a point 25% along it is red (filled) and one 75% along is blue
        // (the background). The ring has value 1, so a point 2 px below the top of its 36x36 box
        // is green.
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            const QRectF r = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
            const QRectF ring = scene->byId("ring")->mapRectToScene(QRectF(0, 0, 36, 36));
            return shot.pixelColor(
                       QPointF(r.left() + r.width() * 0.25, r.center().y()).toPoint()) ==
                       QColor(Qt::red) &&
                   shot.pixelColor(
                       QPointF(r.left() + r.width() * 0.75, r.center().y()).toPoint()) ==
                       QColor(Qt::blue) &&
                   shot.pixelColor(QPointF(ring.center().x(), ring.top() + 2).toPoint()) ==
                       QColor(Qt::green);
        }());
    }
};

QTEST_MAIN(ImageTest)
#include "tst_image.moc"
