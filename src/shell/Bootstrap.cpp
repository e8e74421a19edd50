/*
 * Fills the Python bootstrap template and parses the exit code the script reports back.
 * bootstrapScript escapes the log path, turns the arguments into a list literal and substitutes
 * all three placeholders in one pass.
 */
#include "Bootstrap.h"

namespace torvo::shell {

// The script points certificate variables at certifi and opens the log line-buffered. It connects
// to the callback address (TCP when it holds ":", else a Unix socket) and redirects stdout and
// stderr to the log. It replaces sys.exit so the code goes out as text, then runs the module as
// __main__, reporting 100 when it raises an Exception.
const char* const kBootstrapTemplate = R"PY(import certifi, os, runpy, socket, sys, traceback

os.environ["REQUESTS_CA_BUNDLE"] = certifi.where()
os.environ["SSL_CERT_FILE"] = certifi.where()

# fix for cryptography package
os.environ["CRYPTOGRAPHY_OPENSSL_NO_LEGACY"] = "1"

os.environ["OPENBLAS_NUM_THREADS"] = "1"

if os.getenv("TORVO_PLATFORM") == "android":
    import ssl

    def create_default_context(
        purpose=ssl.Purpose.SERVER_AUTH, *, cafile=None, capath=None, cadata=None
    ):
        return ssl.create_default_context(
            purpose=purpose, cafile=certifi.where(), capath=capath, cadata=cadata
        )

    ssl._create_default_https_context = create_default_context

out_file = open("{outLogFilename}", "w+", buffering=1)

callback_socket_addr = os.getenv("TORVO_PYTHON_CALLBACK_SOCKET_ADDR")
if ":" in callback_socket_addr:
    addr, port = callback_socket_addr.split(":")
    callback_socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    callback_socket.connect((addr, int(port)))
else:
    callback_socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    callback_socket.connect(callback_socket_addr)

sys.stdout = sys.stderr = out_file


def torvo_exit(code=0):
    callback_socket.sendall(str(code).encode())
    out_file.close()
    callback_socket.close()


sys.exit = torvo_exit

ex = None
try:
    sys.argv = {argv}
    runpy.run_module("{module_name}", run_name="__main__")
except Exception as e:
    ex = e
    traceback.print_exception(e)

sys.exit(0 if ex is None else 100)
)PY";

// At each position the first key, in list order, that matches is used, so a key that is a prefix
// of another must come after it.
QString replacePlaceholders(const QString& text,
                            const std::vector<std::pair<QString, QString>>& values) {
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        bool replaced = false;
        for (const auto& [key, value] : values) {
            // Empty keys are skipped; otherwise they would match at every position and never
            // advance past it.
            if (!key.isEmpty() && QStringView(text).sliced(pos).startsWith(key)) {
                out += value;
                pos += key.size();
                replaced = true;
                break;
            }
        }
        // Text between placeholders is copied one character at a time.
        if (!replaced)
            out += text[pos++];
    }
    return out;
}

namespace {

// The body of a Python string literal in double quotes: backslashes and double quotes are
// escaped, control characters and unpaired surrogates become escape sequences.
QString escapeForPython(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || u == 0x7f) {
            // Other control characters get two hex digits, for example U+0001 becomes \x01.
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString pythonStringLiteral(const QString& text) {
    return u'"' + escapeForPython(text) + u'"';
}

QString pythonArgvLiteral(const QStringList& args) {
    // An empty list still gives Python a sys.argv[0].
    if (args.isEmpty())
        return QStringLiteral("[\"\"]");
    QStringList literals;
    literals.reserve(args.size());
    for (const QString& arg : args)
        literals << pythonStringLiteral(arg);
    // For example, the arguments a and b"c give ["a","b\"c"].
    return u'[' + literals.join(u',') + u']';
}

QString bootstrapScript(const QString& consoleLogPath, const QStringList& args,
                        const QString& moduleName) {
    // Backslashes are doubled; a quote or a line break in the path is escaped as well, so
    // that no path can end the string literal early.
    const QString logPath = escapeForPython(consoleLogPath);
    return replacePlaceholders(QString::fromUtf8(kBootstrapTemplate),
                               {{QStringLiteral("{outLogFilename}"), logPath},
                                {QStringLiteral("{module_name}"), moduleName},
                                {QStringLiteral("{argv}"), pythonArgvLiteral(args)}});
}

// For example, "100\n" gives 100, while "", "abc" or "1.5" give 0.
int parseExitCode(const QByteArray& reported) {
    // Every byte stands for the character with the same code.
    const QString text = QString::fromLatin1(reported).trimmed();
    bool ok = false;
    const int code = text.toInt(&ok, 10);
    return ok ? code : 0;
}

} // namespace torvo::shell
