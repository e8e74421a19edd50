/*
 * Serves a line-based JSON protocol on a local socket so tests can drive the window. Each
 * connection collects bytes into lines, and runNext runs them one at a time. run dispatches on
 * "cmd"; commands that finish later (idle, resize, move) answer through the reply callback, and
 * the next line is then scheduled from the event loop. Mouse and key input goes through
 * QWindowSystemInterface with synchronous delivery, stamped with the hook's own increasing time
 * stamp. Controls are found by their controlId property in the window's item tree, and every reply
 * is one compact JSON object on one line, carrying "ok".
 */
#include "TestHook.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <unistd.h>

namespace torvo::shell {
namespace {

using Sync = QWindowSystemInterface::SynchronousDelivery;

// Used when idle gives no timeout or gives one that is not a number.
constexpr int kDefaultIdleTimeoutMs = 10000;
// Longest command line the hook accepts.
constexpr qsizetype kMaxLine = 1 << 20;

// Compares class names along the meta-object chain, so items can be matched without including
// their headers. The name must equal the meta-object class name exactly.
bool inherits(const QObject* object, const char* className) {
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass()) {
        if (qstrcmp(m->className(), className) == 0)
            return true;
    }
    return false;
}

// Any item with a controlId property counts as a control, whatever the property's value.
bool isControlItem(const QQuickItem* item) {
    return item->property("controlId").isValid();
}

// Visible on screen as far as the item tree says: visible and not fully transparent.
bool shown(const QQuickItem* item) {
    if (!item->isVisible())
        return false;
    // isVisible already covers hidden ancestors, but opacity is each item's own, so every ancestor
    // is checked and a zero anywhere hides the item.
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (it->opacity() <= 0)
            return false;
    }
    return true;
}

// The text a text item shows, or a null string for other items.
QString shownText(const QQuickItem* item) {
    // Text inputs report displayText, which is what is on screen, so a password field gives its
    // mask characters.
    if (inherits(item, "QQuickTextInput"))
        return item->property("displayText").toString();
    if (inherits(item, "QQuickText") || inherits(item, "QQuickTextEdit"))
        return item->property("text").toString();
    return {};
}

// Walks depth first in child order. A hidden or transparent item drops its whole subtree, and
// empty texts are left out.
void collectTexts(const QQuickItem* item, QStringList& out) {
    if (!shown(item))
        return;
    const QString text = shownText(item);
    if (!text.isEmpty())
        out << text;
    for (const QQuickItem* child : item->childItems())
        collectTexts(child, out);
}

// Collects every match, including nested and hidden ones; controlItem then picks among them.
void collectControls(QQuickItem* item, const QString& id, QList<QQuickItem*>& out) {
    if (isControlItem(item) && item->property("controlId").toString() == id)
        out << item;
    for (QQuickItem* child : item->childItems())
        collectControls(child, id, out);
}

// The nearest control elements below `item` (not below those).
void collectBuilt(const QQuickItem* item, QJsonArray& ids) {
    // Goes by class name rather than the controlId property, and stops at each match, so a control
    // inside another control is not listed.
    for (const QQuickItem* child : item->childItems()) {
        if (inherits(child, "torvo::ControlItem"))
            ids.append(child->property("controlId").toString());
        else
            collectBuilt(child, ids);
    }
}

QJsonObject failure(const QString& error) {
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

// Any "ok" among the given values is overwritten with true.
QJsonObject success(QJsonObject values = {}) {
    values.insert(QStringLiteral("ok"), true);
    return values;
}

// Key code and text of one typed character.
std::pair<int, QString> keyOfCharacter(const QString& character) {
    // character must not be empty.
    if (character == QStringLiteral("\n"))
        return {Qt::Key_Return, QStringLiteral("\r")};
    if (character == QStringLiteral("\t"))
        return {Qt::Key_Tab, character};
    const QChar c = character.at(0);
    // Printable ASCII uses the upper-case code that Qt's letter keys have: "a" gives key 0x41 with
    // text "a", while "é" gives Key_unknown with text "é".
    if (character.size() == 1 && c.unicode() >= 0x20 && c.unicode() < 0x7f)
        return {int(c.toUpper().unicode()), character};
    return {Qt::Key_unknown, character};
}

// Builds the text a key press carries: fixed texts for the keys below, no text while Ctrl, Alt or
// Meta is held, and otherwise the ASCII character, in lower case unless Shift is held.
QString keyText(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        break;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // Space (0x20) is handled above. Key_A with no modifier gives "a" and with Shift gives "A",
    // but Shift with Key_1 still gives "1".
    if (key >= 0x21 && key < 0x7f) {
        const QChar c(key);
        return (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return {};
}

} // namespace

// Per-client state: socket turns null once it is deleted, buffer holds an unfinished line, lines
// waits to run, and busy is set while a command has not yet answered.
struct TestHook::Connection {
    QPointer<QLocalSocket> socket;
    QByteArray buffer;
    std::deque<QByteArray> lines;
    bool busy = false;
};

TestHook::TestHook(QQuickWindow* window, ActivityCounter activity, QObject* parent)
    : QObject(parent), window_(window), activity_(std::move(activity)) {}

TestHook::~TestHook() {
    if (server_)
        server_->close();
}

bool TestHook::listen(const QString& path, QString* error) {
    // Checks the folder that will hold the socket: it must be a directory owned by this user with
    // no group or other permission bits.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const auto othersMask = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!folder.isDir() || folder.ownerId() != ::getuid() || (folder.permissions() & othersMask)) {
        *error = QStringLiteral("the test hook's folder %1 must exist and be open to this user "
                                "only")
                     .arg(folder.filePath());
        return false;
    }
    server_ = new QLocalServer(this);
    // removeServer deletes any socket file already at path; without that, listen fails when such a
    // file exists.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        *error = server_->errorString();
        return false;
    }
    // One signal may stand for several connections, so every pending one is taken.
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection())
            accepted(socket);
    });
    return true;
}

TestHook* TestHook::fromEnvironment(QQuickWindow* window, ActivityCounter activity,
                                    QObject* parent) {
    const QString path = qEnvironmentVariable("TORVO_TEST_HOOK");
    // An unset or empty variable means no hook and no message.
    if (path.isEmpty())
        return nullptr;
    auto* hook = new TestHook(window, std::move(activity), parent);
    QString error;
    // On failure, the reason goes to standard error and the caller gets null, just as when no hook
    // was asked for.
    if (!hook->listen(path, &error)) {
        QTextStream(stderr) << "torvo: no test hook at " << path << ": " << error << "\n";
        delete hook;
        return nullptr;
    }
    return hook;
}

QList<QQuickItem*> TestHook::findControlItems(QQuickItem* root, const QString& controlId) {
    QList<QQuickItem*> found;
    if (root)
        collectControls(root, controlId, found);
    return found;
}

void TestHook::accepted(QLocalSocket* socket) {
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    // Open sockets are deleted with the hook.
    socket->setParent(this);
    // The Connection lives as long as this handler or a pending reply holds it.
    connect(socket, &QLocalSocket::readyRead, this, [this, connection] {
        connection->buffer += connection->socket->readAll();
        qsizetype end;
        // For example, "{a}\n{b" queues the line "{a}" and keeps "{b" for the next read.
        while ((end = connection->buffer.indexOf('\n')) >= 0) {
            connection->lines.push_back(connection->buffer.left(end));
            connection->buffer.remove(0, end + 1);
        }
        // Only an unfinished tail is limited: more than kMaxLine bytes without a newline aborts
        // the connection before anything from this read runs.
        if (connection->buffer.size() > kMaxLine) {
            connection->socket->abort();
            return;
        }
        runNext(connection);
    });
    // Deleting the socket nulls Connection::socket, so any answers still pending are dropped.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void TestHook::runNext(const std::shared_ptr<Connection>& connection) {
    // A reply given inside run clears busy before run returns, so this loop goes on. A deferred
    // reply restarts the queue through the queued runNext, and any surplus queued call finds
    // nothing to do.
    while (connection->socket && !connection->busy && !connection->lines.empty()) {
        const QByteArray line = connection->lines.front();
        connection->lines.pop_front();
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        // A bad line, including an empty one, gets a failure answer and the connection stays open.
        if (!doc.isObject()) {
            answer(*connection,
                   failure(QStringLiteral("not a JSON object: ") + parseError.errorString()));
            continue;
        }
        connection->busy = true;
        QPointer<TestHook> self(this);
        run(doc.object(), [self, connection](QJsonObject reply) {
            // busy is cleared even when the hook is gone, though nothing more runs after that.
            connection->busy = false;
            if (!self)
                return;
            self->answer(*connection, std::move(reply));
            // Later commands run from the event loop, never inside this one's call.
            QMetaObject::invokeMethod(
                self, [self, connection] { self->runNext(connection); }, Qt::QueuedConnection);
        });
    }
}

void TestHook::answer(Connection& connection, const QJsonObject& reply) {
    if (!connection.socket)
        return;
    // Compact JSON contains no raw newline, so each reply is exactly one line.
    connection.socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    connection.socket->flush();
}

void TestHook::run(const QJsonObject& command, std::function<void(QJsonObject)> reply) {
    if (!window_)
        return reply(failure(QStringLiteral("the window is gone")));
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    if (cmd == QStringLiteral("idle")) {
        const int timeout = command.value(QStringLiteral("timeout")).toInt(kDefaultIdleTimeoutMs);
        // With the hook as context, deleting the hook ends the wait without an answer.
        whenSettled(window_, activity_, timeout, this, [reply](bool settled) {
            reply(success({{QStringLiteral("settled"), settled}}));
        });
        return;
    }
    if (cmd == QStringLiteral("find"))
        return reply(find(command.value(QStringLiteral("id")).toString()));
    if (cmd == QStringLiteral("texts"))
        return reply(texts());
    if (cmd == QStringLiteral("click") || cmd == QStringLiteral("type")) {
        QPointF at;
        // An id aims at the control's centre in scene coordinates; for example, an untransformed
        // item at scene 100, 40 sized 80 by 30 gives 140, 55. Otherwise x and y are used as given,
        // and a missing one reads as 0.
        if (command.contains(QStringLiteral("id"))) {
            QString error;
            QQuickItem* item = controlItem(command.value(QStringLiteral("id")).toString(), &error);
            if (!item)
                return reply(failure(error));
            at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        } else {
            at = QPointF(command.value(QStringLiteral("x")).toDouble(),
                         command.value(QStringLiteral("y")).toDouble());
        }
        QJsonObject result = click(at);
        // Typing happens only after a click that landed; otherwise the click's failure is the
        // answer.
        if (cmd == QStringLiteral("type") && result.value(QStringLiteral("ok")).toBool())
            result = typeText(command.value(QStringLiteral("text")).toString());
        return reply(result);
    }
    if (cmd == QStringLiteral("key"))
        return reply(key(command.value(QStringLiteral("key")).toString(),
                         command.value(QStringLiteral("modifiers")).toArray()));
    if (cmd == QStringLiteral("screenshot"))
        return reply(screenshot(command.value(QStringLiteral("file")).toString()));
    if (cmd == QStringLiteral("window"))
        return reply(windowState());
    if (cmd == QStringLiteral("resize") || cmd == QStringLiteral("move")) {
        // Each step a pair of whole numbers within what a window may have.
        const bool resize = cmd == QStringLiteral("resize");
        QList<QPoint> steps;
        for (const QJsonValue& v : command.value(QStringLiteral("steps")).toArray()) {
            const QJsonArray pair = v.toArray();
            // Every pair is checked before any step is taken, so a bad pair changes nothing.
            if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
                return reply(failure(QStringLiteral("a step is a pair of numbers")));
            // Values are clamped and truncated: a resize to 0, 250000.7 becomes 1 by 100000, while
            // a move may go as low as -100000.
            const double low = resize ? 1 : -100000;
            steps << QPoint(int(std::clamp(pair[0].toDouble(), low, 100000.0)),
                            int(std::clamp(pair[1].toDouble(), low, 100000.0)));
        }
        // A missing interval means 16 ms, and any value is held to 0..1000.
        const int interval =
            std::clamp(command.value(QStringLiteral("interval")).toInt(16), 0, 1000);
        // drag answers later, after its last step.
        return drag(resize, std::move(steps), interval, std::move(reply));
    }
    if (cmd == QStringLiteral("built"))
        return reply(built(command.value(QStringLiteral("id")).toString()));
    // A missing cmd reads as empty and also ends up here.
    reply(failure(QStringLiteral("unknown command: ") + cmd));
}

QQuickItem* TestHook::controlItem(const QString& id, QString* error) const {
    // run has already checked window_; the search covers the whole content tree.
    const QList<QQuickItem*> items = findControlItems(window_->contentItem(), id);
    if (items.isEmpty()) {
        *error = QStringLiteral("no element for control ") + id;
        return nullptr;
    }
    // Prefer the one on screen (a page that animates out may still hold an element).
    for (QQuickItem* item : items) {
        if (shown(item))
            return item;
    }
    // When no match is shown, the first in tree order is used, even if it is hidden.
    return items.first();
}

QJsonObject TestHook::find(const QString& id) const {
    QString error;
    QQuickItem* item = controlItem(id, &error);
    if (!item)
        return failure(error);
    // visible also needs a nonempty box that overlaps the content item's bounding rectangle, so a
    // zero-sized item reports false.
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QStringList texts;
    // text joins the shown texts of the item and its descendants with newlines.
    collectTexts(item, texts);
    return success(
        {{QStringLiteral("x"), box.x()},
         {QStringLiteral("y"), box.y()},
         {QStringLiteral("width"), box.width()},
         {QStringLiteral("height"), box.height()},
         {QStringLiteral("visible"),
          shown(item) && !box.isEmpty() && box.intersects(window_->contentItem()->boundingRect())},
         {QStringLiteral("text"), texts.join(u'\n')},
         {QStringLiteral("errorMessage"), item->property("errorMessage").toString()}});
}

QJsonObject TestHook::texts() const {
    QStringList texts;
    collectTexts(window_->contentItem(), texts);
    return success({{QStringLiteral("texts"), QJsonArray::fromStringList(texts)}});
}

QJsonObject TestHook::click(QPointF at) {
    // The point is in window coordinates and must lie within the window's size.
    if (!QRectF(QPointF(0, 0), window_->size()).contains(at))
        return failure(
            QStringLiteral("the point %1, %2 is outside the window").arg(at.x()).arg(at.y()));
    const QPointF global = window_->mapToGlobal(at);
    // Time stamps far apart keep two clicks from counting as a double click.
    timestamp_ += 1000;
    // The move places the cursor at the point before the press.
    QWindowSystemInterface::handleMouseEvent<Sync>(window_, timestamp_, at, global, Qt::NoButton,
                                                   Qt::NoButton, QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent<Sync>(window_, ++timestamp_, at, global,
                                                   Qt::LeftButton, Qt::LeftButton,
                                                   QEvent::MouseButtonPress);
    // The release follows 50 ms after the press, within the same click.
    timestamp_ += 50;
    QWindowSystemInterface::handleMouseEvent<Sync>(window_, timestamp_, at, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
    return success({{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}});
}

QJsonObject TestHook::typeText(const QString& text) {
    window_->requestActivate();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair, meaning one character outside the Basic Multilingual Plane such as an
        // emoji, is sent as one key press with both units as its text.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        i += n - 1;
        const auto [code, typed] = keyOfCharacter(character);
        // Upper case gets Shift: "A" sends key 0x41 with Shift and text "A", while "a" sends the
        // same key without Shift and with text "a".
        const Qt::KeyboardModifiers modifiers =
            character.size() == 1 && character.at(0).isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QWindowSystemInterface::handleKeyEvent<Sync>(window_, ++timestamp_, QEvent::KeyPress, code,
                                                     modifiers, typed);
        QWindowSystemInterface::handleKeyEvent<Sync>(window_, ++timestamp_, QEvent::KeyRelease,
                                                     code, modifiers, typed);
    }
    return success();
}

QJsonObject TestHook::key(const QString& name, const QJsonArray& modifierNames) {
    // Exactly one combination is accepted: "Ctrl+S" gives Key_S with Ctrl, while "Ctrl+S, Q" holds
    // two combinations and fails.
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.count() != 1)
        return failure(QStringLiteral("unknown key: ") + name);
    const QKeyCombination combination = sequence[0];
    if (combination.key() == Qt::Key_unknown)
        return failure(QStringLiteral("unknown key: ") + name);
    // The name's own modifiers stay and the list adds to them. An unknown modifier fails the
    // command before any key is sent.
    Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    for (const QJsonValue& value : modifierNames) {
        const QString m = value.toString().toLower();
        if (m == QStringLiteral("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (m == QStringLiteral("ctrl") || m == QStringLiteral("control"))
            modifiers |= Qt::ControlModifier;
        else if (m == QStringLiteral("alt"))
            modifiers |= Qt::AltModifier;
        else if (m == QStringLiteral("meta"))
            modifiers |= Qt::MetaModifier;
        else
            return failure(QStringLiteral("unknown modifier: ") + m);
    }
    const int code = int(combination.key());
    // For example, Return gives "\r" and Ctrl+C gives no text.
    const QString text = keyText(code, modifiers);
    window_->requestActivate();
    QWindowSystemInterface::handleKeyEvent<Sync>(window_, ++timestamp_, QEvent::KeyPress, code,
                                                 modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Sync>(window_, ++timestamp_, QEvent::KeyRelease, code,
                                                 modifiers, text);
    return success();
}

QJsonObject TestHook::screenshot(const QString& file) const {
    if (file.isEmpty())
        return failure(QStringLiteral("no file named"));
    // grabWindow renders the window's scene into an image; a null image means it could not.
    const QImage picture = window_->grabWindow();
    if (picture.isNull())
        return failure(QStringLiteral("the window cannot be grabbed"));
    // The image is saved as PNG whatever the file's suffix.
    if (!picture.save(file, "PNG"))
        return failure(QStringLiteral("cannot write ") + file);
    return success(
        {{QStringLiteral("width"), picture.width()}, {QStringLiteral("height"), picture.height()}});
}

QJsonObject TestHook::windowState() const {
    // x and y give the client area's position, while frameX and frameY include the frame.
    // skipTaskbar reads Qt::Tool, the flag setupDesktop sets for TORVO_HIDE_APP_ON_START.
    const QQuickWindow* w = window_;
    const Qt::WindowStates states = w->windowStates();
    return success({
        {QStringLiteral("x"), w->x()},
        {QStringLiteral("y"), w->y()},
        {QStringLiteral("frameX"), w->framePosition().x()},
        {QStringLiteral("frameY"), w->framePosition().y()},
        {QStringLiteral("width"), w->width()},
        {QStringLiteral("height"), w->height()},
        {QStringLiteral("minWidth"), w->minimumWidth()},
        {QStringLiteral("minHeight"), w->minimumHeight()},
        {QStringLiteral("maxWidth"), w->maximumWidth()},
        {QStringLiteral("maxHeight"), w->maximumHeight()},
        {QStringLiteral("title"), w->title()},
        {QStringLiteral("visible"), w->isVisible()},
        {QStringLiteral("exposed"), w->isExposed()},
        {QStringLiteral("active"), w->isActive()},
        {QStringLiteral("minimized"), states.testFlag(Qt::WindowMinimized)},
        {QStringLiteral("maximized"), states.testFlag(Qt::WindowMaximized)},
        {QStringLiteral("fullScreen"), states.testFlag(Qt::WindowFullScreen)},
        {QStringLiteral("alwaysOnTop"), w->flags().testFlag(Qt::WindowStaysOnTopHint)},
        {QStringLiteral("frameless"), w->flags().testFlag(Qt::FramelessWindowHint)},
        {QStringLiteral("skipTaskbar"), w->flags().testFlag(Qt::Tool)},
        {QStringLiteral("opacity"), w->opacity()},
    });
}

// Takes one step per call and schedules the rest. For example, steps 800,600 then 900,700 at
// interval 16 resize, wait 16 ms, resize again, wait 0, then answer with windowState. The timer
// has the hook as context, so a deleted hook never answers.
void TestHook::drag(bool resize, QList<QPoint> steps, int intervalMs,
                    std::function<void(QJsonObject)> reply) {
    if (!window_)
        return reply(failure(QStringLiteral("the window is gone")));
    if (steps.isEmpty())
        return reply(windowState());
    const QPoint step = steps.takeFirst();
    if (resize)
        window_->resize(step.x(), step.y());
    else
        window_->setFramePosition(step);
    QTimer::singleShot(steps.isEmpty() ? 0 : intervalMs, this,
                       [this, resize, steps, intervalMs, reply = std::move(reply)]() mutable {
                           drag(resize, std::move(steps), intervalMs, std::move(reply));
                       });
}

// Lists the nearest ControlItem elements below the control, by their controlId.
QJsonObject TestHook::built(const QString& id) const {
    QString error;
    QQuickItem* item = controlItem(id, &error);
    if (!item)
        return failure(error);
    QJsonArray ids;
    collectBuilt(item, ids);
    return success({{QStringLiteral("count"), ids.size()}, {QStringLiteral("ids"), ids}});
}

} // namespace torvo::shell
