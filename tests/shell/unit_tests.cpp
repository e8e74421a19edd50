/*
 * Unit tests, using GoogleTest, for the shell's Python bootstrap script and for unpacking the app
 * archive. The bootstrap tests check how arguments and the log path become Python string literals,
 * that placeholders are filled in a single pass, and how exit code text is parsed. The archive
 * tests write zip files with libzip into a temporary folder and unpack them into a cache folder.
 * They check which folder is chosen and when it is reused, the errors reported, and that nothing
 * lands outside the cache or stays half unpacked.
 */
#include "AppArchive.h"
#include "Bootstrap.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <zip.h>

using namespace torvo::shell;

namespace {

// The line of `script` that starts with `prefix` (after indentation).
QString lineStarting(const QString& script, const QString& prefix) {
    // Lines are compared after trimming, and the first match wins. No match returns an empty
    // string, which fails the EXPECT_EQ comparisons.
    for (const QString& line : script.split(u'\n')) {
        if (line.trimmed().startsWith(prefix))
            return line.trimmed();
    }
    return {};
}

} // namespace

TEST(Bootstrap, ArgvLiteralTable) {
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{}, R"([""])"},
        {{"a"}, R"(["a"])"},
        {{"--debug", "x y"}, R"(["--debug","x y"])"},
        {{R"(say "hi")"}, R"(["say \"hi\""])"},
        {{R"(C:\dir\)"}, R"(["C:\\dir\\"])"},
        {{""}, R"([""])"},
        {{"two\nlines\ttab"}, R"(["two\nlines\ttab"])"},
        {{QString(QChar(0)) + QChar(0x1b)}, R"(["\x00\x1b"])"},
        {{QString::fromUtf8("héllo ✓ 😀")}, QString::fromUtf8(R"(["héllo ✓ 😀"])")},
        {{QString(QChar(0xd800))}, R"(["\ud800"])"},
    };
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(pythonArgvLiteral(args), expected) << args.join(u'|').toStdString();
}

TEST(Bootstrap, ScriptFillsPlaceholders) {
    const QString script = bootstrapScript(QStringLiteral(R"(C:\Users\me\{argv}\console.log)"),
                                           {QStringLiteral("--debug"), QStringLiteral(R"(a"b\c)")});
    // Backslashes of the log path are doubled; a placeholder inside a value stays as it is.
    EXPECT_EQ(lineStarting(script, "out_file ="),
              R"(out_file = open("C:\\Users\\me\\{argv}\\console.log", "w+", buffering=1))");
    EXPECT_EQ(lineStarting(script, "sys.argv ="), R"(sys.argv = ["--debug","a\"b\\c"])");
    EXPECT_EQ(lineStarting(script, "runpy.run_module"),
              R"(runpy.run_module("main", run_name="__main__"))");
    // After filling, neither the log nor the module placeholder may remain anywhere in the script.
    EXPECT_FALSE(script.contains("{outLogFilename}"));
    EXPECT_FALSE(script.contains("{module_name}"));
    EXPECT_EQ(script.count("{argv}"), 1); // only the one from the log path

    // With no arguments argv becomes [""], as in the table above. The script opens with its import
    // line and ends with exit status 0 when ex is None, else 100.
    const QString noArgs = bootstrapScript(QStringLiteral("/tmp/console.log"), {});
    EXPECT_EQ(lineStarting(noArgs, "sys.argv ="), R"(sys.argv = [""])");
    EXPECT_EQ(lineStarting(noArgs, "out_file ="),
              R"(out_file = open("/tmp/console.log", "w+", buffering=1))");
    EXPECT_TRUE(noArgs.startsWith("import certifi, os, runpy, socket, sys, traceback\n"));
    EXPECT_TRUE(noArgs.trimmed().endsWith("sys.exit(0 if ex is None else 100)"));
}

TEST(Bootstrap, LogPathCannotEndTheLiteral) {
    // The quote and the line break in the path are escaped, so the path can neither close the
    // Python string nor split the open line.
    const QString script = bootstrapScript(QStringLiteral("/tmp/a\"b\nc/console.log"), {});
    EXPECT_EQ(lineStarting(script, "out_file ="),
              R"(out_file = open("/tmp/a\"b\nc/console.log", "w+", buffering=1))");
}

TEST(Bootstrap, ReplacesInOnePass) {
    // Replacement text is not scanned again: each {a} becomes {b} and stays that way. An
    // incomplete placeholder such as "{a" is left alone.
    EXPECT_EQ(replacePlaceholders("{a}-{b}-{a}", {{"{a}", "{b}"}, {"{b}", "B"}}), "{b}-B-{b}");
    EXPECT_EQ(replacePlaceholders("{a", {{"{a}", "x"}}), "{a");
}

TEST(Bootstrap, ExitCodeParsing) {
    // Surrounding whitespace is ignored and a minus sign is kept. Empty text, letters, two
    // numbers, a value too large for an int and bytes that are not valid UTF-8 all give 0.
    const std::vector<std::pair<QByteArray, int>> cases = {
        {"3", 3},       {" 100\n", 100}, {"\t42 \r\n", 42}, {"0", 0},   {"abc", 0},
        {"", 0},        {"  ", 0},       {"1 2", 0},        {"-1", -1}, {"99999999999999", 0},
        {"\xff\xfe", 0}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(parseExitCode(text), code) << text.toStdString();
}

namespace {

// Writes a zip archive with the given entries (name, content) using libzip.
void writeZip(const QString& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces an existing archive, which the reuse test needs when it rewrites
    // app.zip.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // A name ending in '/' is added as a directory entry with no content.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // zip_source_buffer neither copies nor frees the data, and libzip reads it only at
        // zip_close. The entries therefore have to outlive the close, which they do as the
        // caller's argument.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    // A failed ASSERT in this void helper only returns from the helper; the calling test
    // continues.
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // "<missing>" makes a failed comparison show that the file was absent rather than empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(AppArchive, UnpacksIntoContentHashFolderAndReusesIt) {
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("app.zip");
    const QString cache = tmp.filePath("cache/deep"); // created when missing
    writeZip(zip, {{"main.pyc", "code"}, {"assets/", ""}, {"assets/img/a.txt", "A"}});

    const UnpackResult first = unpackAppArchive(zip, cache);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(first.appDir.startsWith(cache + "/app/"));
    EXPECT_EQ(readFile(first.appDir + "/main.pyc"), "code");
    EXPECT_EQ(readFile(first.appDir + "/assets/img/a.txt"), "A");

    // The next start reuses the folder as it is.
    QFile::remove(first.appDir + "/assets/img/a.txt");
    const UnpackResult again = unpackAppArchive(zip, cache);
    EXPECT_EQ(again.appDir, first.appDir);
    EXPECT_FALSE(QFile::exists(first.appDir + "/assets/img/a.txt"));

    // Another archive goes to another folder.
    writeZip(zip, {{"main.pyc", "new code"}});
    // New archive content must produce a new folder; the first folder stays as it was.
    const UnpackResult changed = unpackAppArchive(zip, cache);
    ASSERT_TRUE(changed.error.isEmpty());
    EXPECT_NE(changed.appDir, first.appDir);
    EXPECT_EQ(readFile(changed.appDir + "/main.pyc"), "new code");
    // No staging folders are left behind.
    EXPECT_EQ(
        QDir(cache + "/app").entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
}

TEST(AppArchive, FailuresAreReported) {
    QTemporaryDir tmp;
    const QString cache = tmp.filePath("cache");

    // A missing archive gives an empty appDir and an error naming the file.
    const UnpackResult missing = unpackAppArchive(tmp.filePath("none.zip"), cache);
    EXPECT_TRUE(missing.appDir.isEmpty());
    EXPECT_TRUE(missing.error.contains("none.zip")) << missing.error.toStdString();

    QFile junk(tmp.filePath("junk.zip"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a zip archive");
    junk.close();
    const UnpackResult corrupt = unpackAppArchive(junk.fileName(), cache);
    EXPECT_TRUE(corrupt.appDir.isEmpty());
    EXPECT_FALSE(corrupt.error.isEmpty());

    // Entries that climb out with "..", either directly or after a subfolder, and an absolute path
    // must all be refused with an error mentioning "outside". The escaping file must appear
    // neither beside the cache nor inside it.
    for (const std::string evil : {"../escaped.txt", "assets/../../escaped.txt", "/abs.txt"}) {
        const QString zip = tmp.filePath("evil.zip");
        writeZip(zip, {{"main.pyc", "code"}, {evil, "boom"}});
        const UnpackResult result = unpackAppArchive(zip, cache);
        EXPECT_TRUE(result.appDir.isEmpty()) << evil;
        EXPECT_TRUE(result.error.contains("outside")) << result.error.toStdString();
        EXPECT_FALSE(QFile::exists(tmp.filePath("escaped.txt")));
        EXPECT_FALSE(QFile::exists(cache + "/escaped.txt"));
    }
    // Nothing half-unpacked stays behind.
    EXPECT_TRUE(
        QDir(cache + "/app").entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
