/*
 * Tests decoding of text styles, text-related enums, theme lookups, locale configuration and
 * font-source maps, then the UserFonts singleton that registers font files and downloads under a
 * family name. Each decoder takes JSON text and returns a result whose ok() flags malformed input
 * and whose optional value is empty for absent input. UserFonts keeps a state for each family and
 * source pair. File loads settle within the call, while URL loads stay loading until the event
 * loop delivers the download, so the test spins the loop through settle and serves bytes from a
 * local HTTP server.
 */
#include "decode/TextStyle.h"

#include "decode/UserFonts.h"

#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace torvo;

namespace {
// Parses with a null second argument and records a test failure on error. Returns a default style
// when parsing fails or yields no value, so callers can read fields directly.
TextStyle style(const char* json) {
    auto s = parseTextStyle(json, nullptr);
    EXPECT_TRUE(s.ok()) << json;
    return s.ok() && s.value() ? *s.value() : TextStyle{};
}
} // namespace

TEST(TextStyles, Keys) {
    EXPECT_EQ(style("{}"), TextStyle{});
    // Decoration is a bit set: 5 yields underline and lineThrough together, and 0 stays 0 rather
    // than becoming unset.
    EXPECT_EQ(style(R"({"decoration": 5})").decoration, underline | lineThrough);
    EXPECT_EQ(style(R"({"decoration": 0})").decoration, 0);
    EXPECT_FALSE(style(R"({})").decoration);

    // Lower-case wNNN sets both the weight and the wght axis. Upper-case W500 sets only the
    // weight, w550 sets only the axis, and an unknown name such as heavy sets neither.
    struct WeightCase {
        const char* weight;
        std::optional<int> expected;
        std::optional<double> axis;
    } weights[] = {
        {"bold", 700, std::nullopt},           {"w500", 500, 500.0},
        {"W500", 500, std::nullopt},           {"w550", std::nullopt, 550.0},
        {"heavy", std::nullopt, std::nullopt}, {"NORMAL", 400, std::nullopt},
    };
    for (const auto& c : weights) {
        SCOPED_TRACE(c.weight);
        auto s = style(("{\"weight\": \"" + std::string(c.weight) + "\"}").c_str());
        EXPECT_EQ(s.weight, c.expected);
        EXPECT_EQ(s.wghtAxis, c.axis);
    }

    EXPECT_FALSE(style(R"({"italic": false})").italic);
    EXPECT_EQ(style(R"({"italic": true})").italic, true);

    // Size accepts numeric text and enum names ignore case. An unknown baseline is dropped without
    // failing the parse, and a single shadow object becomes a one-element list.
    auto full = style(R"({"size": "14", "font_family": "Roboto", "color": "red,0.5",
        "decoration_style": "WAVY", "overflow": "ellipsis", "text_baseline": "nope",
        "shadow": {"blur_radius": 2}, "foreground": {"style": "stroke"}, "letter_spacing": 1.5})");
    EXPECT_EQ(full.size, 14.0);
    EXPECT_EQ(full.fontFamily, "Roboto");
    EXPECT_EQ(full.color->argb, 0x80F44336u);
    EXPECT_EQ(full.decorationStyle, TextDecorationStyle::wavy);
    EXPECT_EQ(full.overflow, TextOverflow::ellipsis);
    EXPECT_FALSE(full.textBaseline);
    EXPECT_EQ(full.shadows->size(), 1u);
    EXPECT_EQ(full.foreground->style, PaintingStyle::stroke);

    // Merging lays the second style's weight and decoration over the first while size 14 survives.
    // toFont maps the size to pixels, weight bold to QFont::Bold and decoration 1 to underline.
    QFont font = full.merged(style(R"({"weight": "bold", "decoration": 1})")).toFont();
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.underline());

    // A non-object top level, broken JSON or a field of the wrong type fails the whole style.
    for (const char* bad : {"[1]", "{", R"({"foreground": 3})", R"({"font_family": 3})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseTextStyle(bad, nullptr).ok());
    }
    EXPECT_FALSE(parseTextStyle(std::nullopt, nullptr).value());
    // Each state's value is decoded as a complete text style.
    auto states = parseWidgetStateTextStyle(R"({"hovered": {"size": 20}, "": {}})", nullptr);
    EXPECT_EQ((*states)->resolve({WidgetState::hovered})->size, 20.0);
}

TEST(TextStyles, EnumsThemeNamesLocalesFonts) {
    EXPECT_EQ(parseTextAlign("CENTER"), TextAlign::center);
    EXPECT_EQ(parseTextAlign("middle", TextAlign::start), TextAlign::start);
    EXPECT_EQ(parseTextCapitalization("words"), TextCapitalization::words);

    // Sets the returned style's size to the role's integer value, so the result shows which role a
    // name selected.
    struct Theme : TextTheme {
        std::optional<TextStyle> style(TextThemeStyle role) const override {
            TextStyle s;
            s.size = double(int(role));
            return s;
        }
    } theme;
    // Role names match ignoring case, and a partial name such as body finds nothing.
    EXPECT_EQ(getTextStyle(theme, "BODYSMALL")->size, double(int(TextThemeStyle::bodySmall)));
    EXPECT_FALSE(getTextStyle(theme, "body"));

    // The non-object entry 3 is skipped, leaving two locales, and the empty language code becomes
    // und.
    auto config = parseLocaleConfiguration(
        R"({"supported_locales": [{"language_code": "de", "country_code": "DE"}, 3,
            {"language_code": ""}], "current_locale": {"language_code": "fr"}})");
    ASSERT_TRUE(config.ok());
    ASSERT_EQ(config.value()->supportedLocales.size(), 2u);
    EXPECT_EQ(config.value()->supportedLocales[1].languageCode, "und");
    EXPECT_EQ(config.value()->locale->languageCode, "fr");
    EXPECT_EQ(config.value()->supportedLocales[0].toQLocale().name(), "de_DE");
    // An empty object defaults the supported list to en_US and leaves the current locale unset.
    auto empty = parseLocaleConfiguration("{}");
    EXPECT_EQ(empty.value()->supportedLocales, (std::vector<Locale>{Locale{"en", "US", {}}}));
    EXPECT_FALSE(empty.value()->locale);
    EXPECT_FALSE(parseLocaleConfiguration(std::nullopt).value());

    // Each family maps to its path or URL exactly as given; a non-string value is an error.
    EXPECT_EQ(*parseFonts(R"({"A": "fonts/a.ttf", "B": "http://x/b.ttf"})"),
              (FontSources{{"A", "fonts/a.ttf"}, {"B", "http://x/b.ttf"}}));
    EXPECT_TRUE(parseFonts(std::nullopt)->empty());
    EXPECT_FALSE(parseFonts(R"({"A": 1})").ok());
}

namespace {

const char* robotoPath = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// A one-shot HTTP server on the loopback interface answering every request with `status` and
// `body`.
class TinyHttpServer {
public:
    // Listens on a loopback port chosen by the system. Each accepted connection bumps requests,
    // gets its reply once a chunk containing the blank line that ends the headers arrives, and is
    // then closed.
    TinyHttpServer(int status, QByteArray body) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, status, body] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++requests;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                                  " X\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char* path) const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // Counts accepted connections; the URL test uses it to check that only one download happened.
    int requests = 0;

private:
    QTcpServer server_;
};

// Runs the event loop until the pair leaves the loading state (or 10 s pass).
std::optional<UserFonts::State> settle(const QString& family, const QString& source) {
    // Polls every 5 ms rather than waiting on a signal. When the 10 s cap fires, the state is
    // returned as it is, possibly still loading.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (UserFonts::instance().state(family, source) != UserFonts::State::loading)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    return UserFonts::instance().state(family, source);
}

} // namespace

TEST(UserFontsTest, FilesAndUrlsLoadOncePerPair) {
    QFile roboto(robotoPath);
    // Skips when the system Roboto file is absent, since every load below uses its bytes.
    if (!roboto.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "Roboto is not installed";
    QByteArray bytes = roboto.readAll();
    auto& fonts = UserFonts::instance();

    // A file load finishes within the call, and the family becomes a substitute that resolves to
    // the real Roboto.
    fonts.loadFontFromFile("PageSans", robotoPath);
    EXPECT_EQ(fonts.state("PageSans", robotoPath), UserFonts::State::loaded);
    EXPECT_TRUE(QFont::substitutes("PageSans").join(",").contains("Roboto", Qt::CaseInsensitive))
        << QFont::substitutes("PageSans").join(",").toStdString();
    EXPECT_EQ(QFontInfo(QFont("PageSans")).family(), "Roboto");

    QTemporaryDir dir;
    // A missing path and a directory both end in the failed state, checked right after the call.
    fonts.loadFontFromFile("Missing", dir.filePath("none.ttf"));
    EXPECT_EQ(fonts.state("Missing", dir.filePath("none.ttf")), UserFonts::State::failed);
    fonts.loadFontFromFile("Dir", dir.path()); // not a regular file
    EXPECT_EQ(fonts.state("Dir", dir.path()), UserFonts::State::failed);

    TinyHttpServer good(200, bytes);
    QString url = good.url("/fonts/r.ttf");
    fonts.loadFontFromUrl("WebSans", url);
    // The test expects no second download for a repeat request on the same pair, either while
    // loading or after loading. processEvents gives any extra fetch a chance to connect before the
    // count is checked.
    fonts.loadFontFromUrl("WebSans", url); // the same pair: not fetched again
    EXPECT_EQ(settle("WebSans", url), UserFonts::State::loaded);
    fonts.loadFontFromUrl("WebSans", url);
    QEventLoop().processEvents();
    EXPECT_EQ(good.requests, 1);

    TinyHttpServer missing(404, "no");
    QString bad = missing.url("/x.ttf");
    fonts.loadFontFromUrl("Gone", bad);
    EXPECT_EQ(settle("Gone", bad), UserFonts::State::failed);
    // A 404 leaves a failure message that names the source URL.
    EXPECT_EQ(fonts.failure("Gone", bad), "Failed to load font " + bad);

    TinyHttpServer notFont(200, "hello");
    QString junk = notFont.url("/junk.ttf");
    fonts.loadFontFromUrl("Junk", junk);
    // A 200 response whose body is not a font still ends in the failed state.
    EXPECT_EQ(settle("Junk", junk), UserFonts::State::failed);

    // The page's map: a relative source resolves into the assets directory.
    QFile::copy(robotoPath, dir.filePath("page.ttf"));
    // The source's leading slash is dropped and the rest is joined onto the assets directory, and
    // the state is keyed by that resolved path.
    fonts.loadFonts({{"Assets", "/page.ttf"}},
                    PageLocation{"tcp://localhost:1", dir.path().toStdString()});
    EXPECT_EQ(fonts.state("Assets", dir.filePath("page.ttf")), UserFonts::State::loaded);
}
