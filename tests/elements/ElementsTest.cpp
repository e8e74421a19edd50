/*
 * Exercises the paintable Quick items and their helpers: icon glyphs and state icons, a Gaussian
 * blur with tile modes, icon shadows, images from base64, SVG, files and HTTP, and rich-text spans
 * with click, hover and URL actions. Items are sized, painted into an offscreen image, and checked
 * by counting pixels with nonzero alpha. Asynchronous work, such as deferred property resolution
 * and network loads, is awaited by spinning the event loop until a predicate holds. main forces an
 * offscreen platform when none is set, then creates the application and registers element types
 * before any test runs.
 */
#include "elements/Elements.h"

#include "elements/Blur.h"

#include "elements/IconItem.h"
#include "elements/ImageItem.h"
#include "elements/TextSpans.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace torvo;

namespace {

// Counts every pixel with any alpha, so a fully transparent image gives 0.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Sets the item's size before painting so the paint call sees the requested dimensions, and paints
// onto a transparent premultiplied image of that size.
template <class Item> QImage render(Item& item, int w, int h) {
    item.setWidth(w);
    item.setHeight(h);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    item.paint(&p);
    return out;
}

// Encodes an 8 x 4 solid-colour PNG in memory, used both as base64 content and as an HTTP body.
QByteArray pngBytes(QColor color) {
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Checks done every 5 ms and gives up after 10 s. The return value evaluates done again, so a
// timeout reports false.
bool waitFor(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    limit.start(10'000);
    loop.exec();
    return done();
}

} // namespace

TEST(IconItemTest, NamesStatesAndDrawing) {
    IconItem icon;
    icon.setName("Favorite");
    EXPECT_TRUE(icon.hasGlyph());
    EXPECT_GT(inkedPixels(render(icon, 24, 24)), 20);
    // An unknown name clears the glyph, and the icon then draws nothing.
    icon.setName("no_such_icon");
    EXPECT_FALSE(icon.hasGlyph());
    EXPECT_EQ(inkedPixels(render(icon, 24, 24)), 0);

    IconItem thumb;
    // The empty key is the default, so close shows until the selected bit is set in the state
    // mask.
    thumb.setStateIcons(R"({"selected": "check", "": "close"})");
    EXPECT_EQ(thumb.icon(), parseIcon("close"));
    thumb.setWidgetStates(1 << int(WidgetState::selected));
    EXPECT_EQ(thumb.icon(), parseIcon("check"));
    // Malformed JSON is reported through error() rather than thrown.
    thumb.setStateIcons("{");
    EXPECT_FALSE(thumb.error().isEmpty());

    IconItem cupertino;
    cupertino.setName("cupertino_heart_fill");
    EXPECT_GT(inkedPixels(render(cupertino, 32, 32)), 20);
}

TEST(BlurTest, SpreadsAndReadsBeyondEdgesByTileMode) {
    // One opaque column at the left edge of a transparent 20 x 3 image.
    QImage line(20, 3, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    for (int y = 0; y < 3; ++y)
        line.setPixel(0, y, qRgba(255, 0, 0, 255));
    auto alpha = [](const QImage& image, int x) { return qAlpha(image.pixel(x, 1)); };
    // With sigma 2 along x and 0 along y the colour spreads only horizontally. The three images
    // differ only in how pixels past the image edges are read.
    const QImage clamp = gaussianBlur(line, 2, 0, TileMode::clamp);
    const QImage decal = gaussianBlur(line, 2, 0, TileMode::decal);
    const QImage repeated = gaussianBlur(line, 2, 0, TileMode::repeated);
    // The colour spreads along x only, fading with distance.
    EXPECT_GT(alpha(decal, 2), 0);
    EXPECT_GT(alpha(decal, 1), alpha(decal, 3));
    EXPECT_EQ(alpha(decal, 15), 0);
    EXPECT_EQ(qRed(decal.pixel(2, 0)), qAlpha(decal.pixel(2, 0))); // premultiplied red
    // Beyond the left edge clamp repeats the opaque column, decal is transparent, repeated
    // wraps to the right edge.
    EXPECT_GT(alpha(clamp, 0), alpha(decal, 0));
    // Only repeated wraps the opaque column at x 0 around to x 19.
    EXPECT_GT(alpha(repeated, 19), 0);
    EXPECT_EQ(alpha(clamp, 19), 0);
    // No sigma: unchanged.
    EXPECT_EQ(gaussianBlur(line, 0, 0), line);
}

TEST(IconItemTest, ShadowsBlur) {
    // The icon's own colour is transparent, so only the shadow paints. Soft pixels have alpha from
    // 1 to 199, and blur 6 must produce more than three times as many as blur 0.
    auto softPixels = [](double blur) {
        IconItem icon;
        icon.setName("circle");
        icon.setIconSize(40);
        icon.setColor(Qt::transparent);
        icon.setShadows({QVariantMap{{"color", QColor(Qt::black)}, {"x", 0}, {"y", 0},
                                     {"blur", blur}}});
        const QImage image = render(icon, 40, 40);
        int soft = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                soft += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 200;
        return soft;
    };
    EXPECT_GT(softPixels(6), 3 * softPixels(0));
}

TEST(ImageItemTest, SourcesErrorsAndFilters) {
    PageLocation page{"http://127.0.0.1:1/", ""};
    ImageItem image;
    // Base64 content decodes during setContent, so the status is Ready at once.
    image.setContent(resolveImage("", pngBytes(Qt::red).toBase64().toStdString(), page));
    EXPECT_EQ(image.status(), ImageItem::Status::Ready);
    EXPECT_EQ(image.image().size(), QSize(8, 4));
    // The colour tints through source-in, so a pixel that was opaque red draws as pure blue.
    image.setColor(QColor(0, 0, 255));
    QImage drawn = render(image, 8, 4);
    EXPECT_EQ(QColor(drawn.pixel(4, 2)), QColor(0, 0, 255)); // source-in tints

    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                      R"(<rect width="10" height="10" fill="green"/></svg>)";
    ImageItem vector;
    // Markup in the first argument is taken as SVG and scales to fill 20 x 20, inking over 100
    // pixels.
    vector.setContent(resolveImage(svg, "", page));
    EXPECT_TRUE(vector.isSvg());
    EXPECT_GT(inkedPixels(render(vector, 20, 20)), 100);

    ImageItem broken;
    // Invalid base64, and valid base64 that is not an image, share the same error prefix.
    broken.setContent(resolveImage("", "@@@@", page));
    EXPECT_EQ(broken.status(), ImageItem::Status::Error);
    EXPECT_TRUE(broken.errorText().startsWith("Error decoding base64: "));
    ImageItem raster; // base64 that is no image
    raster.setContent(resolveImage("", "AAAA", page));
    EXPECT_TRUE(raster.errorText().startsWith("Error decoding base64: "));

    QQuickItem errorContent;
    ImageItem missing;
    // The error item stays hidden until loading fails; it is then shown and placed under the image
    // as a child.
    missing.setErrorContent(&errorContent);
    EXPECT_FALSE(errorContent.isVisible());
    // The relative path resolves against the given assets directory, and a missing file gives
    // Error right after setContent.
    missing.setContent(resolveImage("no/such/file.png", "", PageLocation{"", "/nonexistent"}));
    EXPECT_EQ(missing.status(), ImageItem::Status::Error);
    EXPECT_TRUE(errorContent.isVisible());
    EXPECT_EQ(errorContent.parentItem(), &missing);

    ImageItem unspecified;
    // Setting src twice before the event loop runs is resolved only once, and the final empty src
    // with no base64 yields the message checked below.
    unspecified.setSrc("x"); // properties resolve on the next turn of the event loop
    unspecified.setSrc("");
    EXPECT_TRUE(waitFor([&] { return unspecified.status() == ImageItem::Status::Error; }));
    EXPECT_EQ(unspecified.errorText(), "A valid src or src_base64 must be specified.");
}

TEST(ImageItemTest, NetworkImages) {
    QByteArray png = pngBytes(Qt::green);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Replies 200 with the PNG only to GET /ok.png and 404 to anything else, closing each
    // connection after one reply.
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, png] {
                QByteArray request = socket->readAll();
                bool ok = request.startsWith("GET /ok.png");
                QByteArray body = ok ? png : QByteArray("missing");
                socket->write("HTTP/1.1 " + QByteArray(ok ? "200 OK" : "404 Not Found") +
                              "\r\nContent-Length: " + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
    });
    std::string base = "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/";
    ImageItem good;
    // The relative name is appended to the page's base URL and fetched from the local server.
    good.setContent(resolveImage("ok.png", "", PageLocation{base, ""}));
    EXPECT_TRUE(waitFor([&] { return good.status() == ImageItem::Status::Ready; }));

    QQuickItem errorContent;
    ImageItem bad;
    bad.setErrorContent(&errorContent);
    bad.setContent(resolveImage("gone.png", "", PageLocation{base, ""}));
    EXPECT_TRUE(waitFor([&] { return bad.status() == ImageItem::Status::Error; }));
    EXPECT_TRUE(errorContent.isVisible());
}

TEST(TextSpansTest, RichTextAndActions) {
    TextSpan link;
    link.id = "7";
    link.text = "<b>docs</b> & more";
    link.url = "http://x";
    link.onClick = true;
    link.onExit = true;
    TextSpan plain;
    plain.id = "8";
    plain.text = "plain";
    plain.style = TextStyle{};
    plain.style->weight = 700;

    // Span text is HTML-escaped. A span with a URL or click handler gets an href of span: plus its
    // id, while the plain span gets none, and its style becomes inline CSS.
    QString html = textSpansToRichText({link, plain});
    EXPECT_TRUE(html.contains("&lt;b&gt;docs&lt;/b&gt; &amp; more"));
    EXPECT_TRUE(html.contains("href=\"span:7\""));
    EXPECT_FALSE(html.contains("span:8"));
    EXPECT_TRUE(html.contains("font-weight:700"));

    std::vector<std::string> log;
    TextSpanActions actions;
    actions.setSpans({link, plain});
    // Before any sender is set, activation is dropped.
    actions.activate("span:7"); // no sender yet: nothing happens
    EXPECT_TRUE(log.empty());
    actions.setOpenUrl([&](const std::string& url, auto) { log.push_back("open " + url); });
    actions.setSendEvent([&](const std::string& id, const std::string& name, const std::string&) {
        log.push_back(name + " " + id);
    });
    // Activating the link opens its URL and then sends click, and the plain span does nothing.
    // Ending the hover sends exit and clears the click cursor.
    actions.activate("span:7");
    actions.activate("span:8");
    actions.hover("span:7");
    EXPECT_EQ(actions.cursor(), "click");
    actions.hover("");
    EXPECT_EQ(log, (std::vector<std::string>{"open http://x", "click 7", "exit 7"}));
    EXPECT_EQ(actions.cursor(), "");

    // Disabling a span removes both its events and its href.
    link.disabled = true;
    actions.setSpans({link});
    log.clear();
    actions.activate("span:7");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(textSpansToRichText({link}).contains("href"));
}

int main(int argc, char** argv) {
    // Without a platform override the offscreen plugin is used, so painting needs no display. The
    // application must exist before types are registered and the tests create items.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerElementTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
