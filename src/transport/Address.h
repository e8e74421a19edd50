#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace torvo {

/// True for loopback and private networks: IPv6 loopback or link-local; IPv4 in 127.0.0.0/8,
/// 192.168.0.0/16, 172.16.0.0/12 or 10.0.0.0/8.
bool isPrivateAddress(const QHostAddress& address);

/// Resolves `host` (an address literal or a name; a name counts by its first address) and calls
/// `done` on the event loop with the answer, or with the error "Cannot resolve host: " + host.
/// Nothing is called once `context` is destroyed.
void isPrivateHost(const QString& host, QObject* context,
                   std::function<void(bool isPrivate, const QString& error)> done);

/// The WebSocket endpoint of a page URL: "ws" (or "wss" for "https") on the same host and port,
/// at the page's path followed by "ws" ("http://h/app/" gives "ws://h/app/ws").
QUrl getWebSocketEndpoint(const QUrl& pageUri);

/// The URL of an asset below the page: the page's scheme, host and port, with `path` (one leading
/// "/" removed) appended to the page's path.
QUrl getAssetUri(const QUrl& pageUri, const QString& path);

/// Only the scheme, host and port of the page URL.
QUrl getBaseUri(const QUrl& pageUri);

/// The page name: the URL's path without one leading and one trailing "/", cut to its first two
/// "/"-separated segments; "" for an empty path.
QString getWebPageName(const QUrl& pageUri);

} // namespace torvo
