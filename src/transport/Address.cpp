/*
 * Turns a page URL into the addresses the transports use, and decides whether a host is local. The
 * URL helpers share originOf, which keeps only the scheme, host and port, and trimOneSlash, which
 * strips at most one slash from each end, so each result is rebuilt from the page path alone.
 * isPrivateAddress matches an address against a fixed table of networks, and isPrivateHost applies
 * it to the first address that a name resolves to.
 */
#include "transport/Address.h"

#include <QHostInfo>
#include <QObject>
#include <QPointer>

namespace torvo {

namespace {

// Only one slash goes from each end: "//a//" gives "/a/".
QString trimOneSlash(QString path) {
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// QUrl reports a missing port as -1, and setting -1 leaves the result without a port.
QUrl originOf(const QUrl& uri) {
    QUrl out;
    out.setScheme(uri.scheme());
    out.setHost(uri.host());
    out.setPort(uri.port());
    return out;
}

} // namespace

bool isPrivateAddress(const QHostAddress& address) {
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return address.isLoopback() || address.isLinkLocal();
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 a = address.toIPv4Address();
    struct Net {
        quint32 network, mask;
    };
    static constexpr Net nets[] = {{0x7f000000, 0xff000000},
                                   {0xc0a80000, 0xffff0000},
                                   {0xac100000, 0xfff00000},
                                   {0x0a000000, 0xff000000}};
    // An IPv4 address is private when its bits under an entry's mask equal that entry's network;
    // the first match returns.
    for (const Net& net : nets) {
        if ((a & net.mask) == net.network)
            return true;
    }
    return false;
}

void isPrivateHost(const QString& host, QObject* context,
                   std::function<void(bool, const QString&)> done) {
    QHostInfo::lookupHost(host, context, [host, done = std::move(done)](const QHostInfo& info) {
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            done(false, QStringLiteral("Cannot resolve host: ") + host);
            return;
        }
        // Only the first resolved address is judged, even when a name resolves to several.
        done(isPrivateAddress(info.addresses().first()), QString());
    });
}

QUrl getWebSocketEndpoint(const QUrl& pageUri) {
    // Example: the path "/app/" trims to "app", becomes "app/ws" and then "/app/ws"; an empty path
    // gives "/ws".
    QString path = trimOneSlash(pageUri.path());
    if (!path.isEmpty())
        path += u'/';
    path += QStringLiteral("ws");
    QUrl out = originOf(pageUri);
    out.setScheme(pageUri.scheme() == QStringLiteral("https") ? QStringLiteral("wss")
                                                              : QStringLiteral("ws"));
    out.setPath(u'/' + path);
    return out;
}

QUrl getAssetUri(const QUrl& pageUri, const QString& path) {
    QString tail = path;
    if (tail.startsWith(u'/'))
        tail.remove(0, 1);
    // Example: page path "/app/" and asset "/img.png" give "/app/img.png"; an empty page path
    // gives "img.png", which the next step makes absolute.
    QString joined = pageUri.path() + tail;
    // A URL with a host needs an absolute path.
    if (!pageUri.host().isEmpty() && !joined.startsWith(u'/'))
        joined.prepend(u'/');
    QUrl out = originOf(pageUri);
    out.setPath(joined);
    return out;
}

QUrl getBaseUri(const QUrl& pageUri) {
    return originOf(pageUri);
}

QString getWebPageName(const QUrl& pageUri) {
    const QString path = trimOneSlash(pageUri.path());
    // Example: "/app/x/y/" trims to "app/x/y" and gives "app/x"; a single segment such as "app" is
    // returned whole.
    const QStringList segments = path.split(u'/');
    if (segments.size() > 1)
        return segments[0] + u'/' + segments[1];
    return path;
}

} // namespace torvo
